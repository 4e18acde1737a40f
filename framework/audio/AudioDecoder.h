#pragma once
// Incremental decoders for the two sound formats we ship: RIFF WAV (PCM, 8 or 16 bits, mono or
// stereo) and Ogg Vorbis (Tremor). Both read from bytes kept in memory and hand out 16-bit
// stereo frames at the file's own rate; ResamplingStream brings them to the mixer's rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {

using AudioBytes = std::shared_ptr<const std::vector<uint8_t>>;

class PcmSource {
public:
    virtual ~PcmSource() = default;
    int Rate() const { return mRate; }
    // Up to maxFrames interleaved stereo frames at Rate(): the count read, 0 at the end, -1 when
    // the data turns out to be corrupt.
    virtual int Read(int16_t* stereo, int maxFrames) = 0;
    // Back to the first frame. False when the stream cannot seek.
    virtual bool Rewind() = 0;
    virtual bool SeekMilliseconds(int64_t ms) = 0;

protected:
    int mRate = 0;
};

// Picks the decoder from the file's signature and checks its headers. Null, with a text in
// *error, when the bytes are neither a valid WAV nor a valid Ogg Vorbis file.
std::unique_ptr<PcmSource> OpenPcmSource(AudioBytes bytes, std::string* error = nullptr);

} // namespace Sexy
