#pragma once
// Brings a PcmSource to the mixer's rate by linear interpolation, frame by frame, so that music
// can be decoded as it is pulled instead of all at once.
#include <cstdint>
#include <memory>
#include <vector>
#include "framework/audio/AudioDecoder.h"

namespace Sexy {

class ResamplingStream {
public:
    ResamplingStream(std::unique_ptr<PcmSource> source, int outputRate);

    int OutputRate() const { return mOutputRate; }
    // Up to `frames` interleaved stereo frames at the output rate; fewer only at the end of the
    // source (or when it turned out to be corrupt, see Failed).
    int Read(int16_t* stereo, int frames);
    bool Rewind();
    bool SeekMilliseconds(int64_t ms);
    bool Failed() const { return mFailed; }

private:
    bool NextSourceFrame(int16_t frame[2]);
    void Reset();

    std::unique_ptr<PcmSource> mSource;
    int mOutputRate;
    double mStep;            // source frames per output frame
    std::vector<int16_t> mBuffer;
    int mBufferFrames = 0, mBufferPos = 0;
    bool mSourceEnded = false, mFailed = false;
    bool mPrimed = false, mEnded = false;
    int16_t mPrev[2] = {0, 0}, mCur[2] = {0, 0};
    double mPhase = 0;
};

} // namespace Sexy
