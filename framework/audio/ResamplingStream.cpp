/*
 * Converts a source's frames to the output rate, keeping its place between calls to Read.
 * NextSourceFrame refills a block buffer from the source and deals out single frames; Read copies
 * them, or blends the two neighbours mPrev and mCur by mPhase. Once the end is reached, reads give
 * nothing until Rewind or SeekMilliseconds resets the state.
 */
#include "framework/audio/ResamplingStream.h"

#include <algorithm>

namespace Sexy {

namespace {
constexpr int kBufferFrames = 1024;
}

ResamplingStream::ResamplingStream(std::unique_ptr<PcmSource> source, int outputRate)
    : mSource(std::move(source)), mOutputRate(outputRate > 0 ? outputRate : 44100),
      mStep(double(mSource->Rate()) / double(mOutputRate)), mBuffer(size_t(kBufferFrames) * 2) {}

bool ResamplingStream::NextSourceFrame(int16_t frame[2]) {
    if (mBufferPos >= mBufferFrames) {
        if (mSourceEnded) return false;
        const int got = mSource->Read(mBuffer.data(), kBufferFrames);
        // A failure also counts as the end, so callers must ask Failed to tell the two apart.
        if (got < 0) mFailed = true;
        if (got <= 0) {
            mSourceEnded = true;
            return false;
        }
        mBufferFrames = got;
        mBufferPos = 0;
    }
    frame[0] = mBuffer[size_t(mBufferPos) * 2];
    frame[1] = mBuffer[size_t(mBufferPos) * 2 + 1];
    ++mBufferPos;
    return true;
}

int ResamplingStream::Read(int16_t* out, int frames) {
    int produced = 0;
    if (mSource->Rate() == mOutputRate) {
        // Same rate: copy straight through.
        int16_t frame[2];
        while (produced < frames && NextSourceFrame(frame)) {
            out[2 * produced] = frame[0];
            out[2 * produced + 1] = frame[1];
            ++produced;
        }
        return produced;
    }
    if (mEnded) return 0;
    if (!mPrimed) {
        if (!NextSourceFrame(mPrev)) {
            mEnded = true;
            return 0;
        }
        // A source of a single frame is blended with itself.
        if (!NextSourceFrame(mCur)) {
            mCur[0] = mPrev[0];
            mCur[1] = mPrev[1];
        }
        mPrimed = true;
        mPhase = 0;
    }
    while (produced < frames) {
        // A loop, because a step above 1 passes several source frames: 96000 to 48000 Hz advances
        // two per output frame.
        while (mPhase >= 1.0) {
            mPrev[0] = mCur[0];
            mPrev[1] = mCur[1];
            if (!NextSourceFrame(mCur)) {
                mEnded = true;
                return produced;
            }
            mPhase -= 1.0;
        }
        // With mPrev 100, mCur 200 and a phase of 0.25 the result is 125.
        for (int c = 0; c < 2; ++c)
            out[2 * produced + c] = int16_t(mPrev[c] + (mCur[c] - mPrev[c]) * mPhase);
        ++produced;
        mPhase += mStep;
    }
    return produced;
}

void ResamplingStream::Reset() {
    // Buffered frames belong to the old position and would otherwise be heard after the seek.
    mBufferFrames = mBufferPos = 0;
    mSourceEnded = mFailed = false;
    mPrimed = mEnded = false;
    mPhase = 0;
}

bool ResamplingStream::Rewind() {
    Reset();
    return mSource->Rewind();
}

bool ResamplingStream::SeekMilliseconds(int64_t ms) {
    Reset();
    return mSource->SeekMilliseconds(ms);
}

} // namespace Sexy
