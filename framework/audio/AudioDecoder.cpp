/*
 * Turns the bytes of a sound file held in memory into 16-bit stereo frames, a block at a time.
 * OpenPcmSource looks at the first four bytes and hands the shared buffer to one of two sources,
 * whose Open checks the headers and returns null with a text on failure. The WAV source remembers
 * where its samples lie and converts them as Read asks; the Ogg source lets Tremor pull bytes
 * through callbacks. A source keeps its own unlocked read position, which Read advances and Rewind
 * or SeekMilliseconds moves, so calls on one source must not overlap.
 */
#include "framework/audio/AudioDecoder.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Sexy {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Assembles a little-endian value byte by byte, so neither alignment nor the host's byte order
// matters: 44 AC 00 00 gives 0xAC44, which is 44100. The caller must already have checked that
// four bytes are there.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

// Rates outside this range are not audio anyone authored; they only make the resampler absurd.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// ---------------------------------------------------------------------------------------------
class WavSource : public PcmSource {
public:
    static std::unique_ptr<WavSource> Open(AudioBytes bytes, std::string* error) {
        const std::vector<uint8_t>& b = *bytes;
        if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
            SetError(error, "not a RIFF WAVE file");
            return nullptr;
        }
        // The RIFF length counts what follows its own field, hence the 8. The sum is done in 64
        // bits so that a length near 4 GB cannot wrap to a small, plausible end.
        uint64_t riffEnd = 8 + uint64_t(ReadU32(b.data() + 4));
        // Some writers count the pad byte of an odd last chunk without writing it.
        if (riffEnd == b.size() + 1) riffEnd = b.size();
        if (riffEnd > b.size() || riffEnd < 12) {
            SetError(error, "WAV file is truncated (RIFF length beyond the end of the file)");
            return nullptr;
        }
        // The chunks may come in any order, so the walk only records what it finds, and the frame
        // count waits until both have been seen.
        bool haveFormat = false, haveData = false;
        int channels = 0, bits = 0, rate = 0, blockAlign = 0;
        uint64_t dataOffset = 0, dataBytes = 0;
        uint64_t pos = 12;
        while (pos + 8 <= riffEnd) {
            const uint8_t* chunk = b.data() + pos;
            const uint64_t size = ReadU32(chunk + 4);
            // The loop condition guarantees pos + 8 <= riffEnd, so this subtraction cannot wrap.
            // Passing the test means the whole chunk body lies inside the buffer, which the reads
            // below and later in Read depend on.
            if (size > riffEnd - pos - 8) {
                SetError(error, "WAV chunk length runs past the end of the file");
                return nullptr;
            }
            const uint8_t* body = chunk + 8;
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                if (size < 16) {
                    SetError(error, "WAV format chunk is too short");
                    return nullptr;
                }
                uint16_t tag = ReadU16(body);
                if (tag == 0xFFFE) {
                    // Extensible format: the sub-format's first two bytes carry the real tag.
                    if (size < 40) {
                        SetError(error, "WAV extensible format chunk is too short");
                        return nullptr;
                    }
                    tag = ReadU16(body + 24);
                }
                if (tag != 1) {
                    SetError(error, "WAV data is not PCM");
                    return nullptr;
                }
                channels = ReadU16(body + 2);
                const uint32_t rate32 = ReadU32(body + 4);
                blockAlign = ReadU16(body + 12);
                bits = ReadU16(body + 14);
                if (channels < 1 || channels > 2) {
                    SetError(error, "WAV has an unsupported channel count");
                    return nullptr;
                }
                if (bits != 8 && bits != 16) {
                    SetError(error, "WAV has an unsupported sample size");
                    return nullptr;
                }
                if (rate32 < uint32_t(kMinRate) || rate32 > uint32_t(kMaxRate)) {
                    SetError(error, "WAV has an unsupported sample rate");
                    return nullptr;
                }
                rate = int(rate32);
                // Read steps through the data by channels * bits / 8, so a file with any other
                // spacing would be read out of step. For 16-bit stereo the value must be 4.
                if (blockAlign != channels * bits / 8) {
                    SetError(error, "WAV block alignment does not match its format");
                    return nullptr;
                }
                haveFormat = true;
            } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
                dataOffset = pos + 8;
                dataBytes = size;
                haveData = true;
            }
            // Chunks start on even offsets, so an odd size is followed by a pad byte: a 5-byte
            // chunk at 36 puts the next one at 36 + 8 + 5 + 1 = 50.
            pos += 8 + size + (size & 1);
        }
        if (!haveFormat || !haveData) {
            SetError(error, haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk");
            return nullptr;
        }
        // A partial frame at the end is dropped: 1001 bytes at 4 per frame give 250 frames. The
        // division is reached only with a checked format, so blockAlign is not zero.
        const uint64_t frames = dataBytes / uint64_t(blockAlign);
        if (frames == 0) {
            SetError(error, "WAV file holds no audio");
            return nullptr;
        }
        auto source = std::unique_ptr<WavSource>(new WavSource());
        source->mBytes = std::move(bytes);
        source->mRate = rate;
        source->mChannels = channels;
        source->mBits = bits;
        source->mDataOffset = dataOffset;
        source->mFrames = frames;
        return source;
    }

    int Read(int16_t* out, int maxFrames) override {
        if (maxFrames <= 0 || mPos >= mFrames) return 0;
        const int n = int(std::min<uint64_t>(uint64_t(maxFrames), mFrames - mPos));
        const uint8_t* p = mBytes->data() + mDataOffset + mPos * uint64_t(mChannels * mBits / 8);
        for (int i = 0; i < n; ++i) {
            int16_t left, right;
            if (mBits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128
                // becomes 0 and 255 becomes 32512. A mono sample goes to both sides.
                left = int16_t((int(p[0]) - 128) * 256);
                right = mChannels == 2 ? int16_t((int(p[1]) - 128) * 256) : left;
                p += mChannels;
            } else {
                left = int16_t(ReadU16(p));
                right = mChannels == 2 ? int16_t(ReadU16(p + 2)) : left;
                p += 2 * mChannels;
            }
            out[2 * i] = left;
            out[2 * i + 1] = right;
        }
        mPos += uint64_t(n);
        return n;
    }

    bool Rewind() override {
        mPos = 0;
        return true;
    }

    bool SeekMilliseconds(int64_t ms) override {
        if (ms < 0) return false;
        // Rounds down to a whole frame: 1500 ms at 22050 Hz is frame 33075. A time past the end is
        // clamped to mFrames, so the seek succeeds and the next Read returns 0.
        const uint64_t frame = uint64_t(ms) * uint64_t(mRate) / 1000;
        mPos = std::min(frame, mFrames);
        return true;
    }

private:
    WavSource() = default;
    AudioBytes mBytes;
    int mChannels = 0, mBits = 0;
    uint64_t mDataOffset = 0, mFrames = 0, mPos = 0;
};

// ---------------------------------------------------------------------------------------------
class OggSource : public PcmSource {
public:
    static std::unique_ptr<OggSource> Open(AudioBytes bytes, std::string* error) {
        // The object must have its final address before the stream is opened, because Tremor keeps
        // this pointer and passes it to the callbacks later on.
        auto source = std::unique_ptr<OggSource>(new OggSource());
        source->mBytes = std::move(bytes);
        ov_callbacks callbacks{&OggSource::ReadCallback, &OggSource::SeekCallback, &OggSource::CloseCallback,
                               &OggSource::TellCallback};
        const int rc = ov_open_callbacks(source.get(), &source->mFile, nullptr, 0, callbacks);
        if (rc != 0) {
            SetError(error, "not a valid Ogg Vorbis stream");
            return nullptr;
        }
        // Set only after a successful open, since a failed one leaves nothing for ov_clear to
        // free, but before the checks below, so that their early returns still release the
        // decoder.
        source->mOpen = true;
        vorbis_info* info = ov_info(&source->mFile, -1);
        if (!info || info->channels < 1 || info->channels > 2) {
            SetError(error, "Ogg Vorbis stream has an unsupported channel count");
            return nullptr;
        }
        if (info->rate < kMinRate || info->rate > kMaxRate) {
            SetError(error, "Ogg Vorbis stream has an unsupported sample rate");
            return nullptr;
        }
        source->mChannels = info->channels;
        source->mRate = int(info->rate);
        return source;
    }

    ~OggSource() override {
        // Runs before the members are destroyed, so mBytes is still alive should Tremor use a
        // callback while clearing.
        if (mOpen) ov_clear(&mFile);
    }

    int Read(int16_t* out, int maxFrames) override {
        int done = 0;
        int holes = 0;
        while (done < maxFrames) {
            int16_t buffer[2048];
            // Asks for whole frames only, limited by both the caller's room and the local buffer:
            // 1024 stereo or 2048 mono frames per pass. Tremor takes and returns lengths in bytes,
            // hence the factor 2 for each 16-bit sample.
            const int wantFrames = std::min(maxFrames - done, int(sizeof(buffer) / sizeof(buffer[0])) / mChannels);
            int link = 0;
            const long got = ov_read(&mFile, reinterpret_cast<char*>(buffer), wantFrames * mChannels * 2, &link);
            if (got == OV_HOLE) {
                // A gap in the stream: skip it, but a stream made only of gaps is corrupt.
                if (++holes > 64) return done > 0 ? done : -1;
                continue;
            }
            // Frames decoded before the error are handed over first; -1 is returned only when this
            // call has nothing to give.
            if (got < 0) return done > 0 ? done : -1;
            if (got == 0) break;
            // A chained stream that changes its format is not something we play: stop there.
            vorbis_info* info = ov_info(&mFile, link);
            if (!info || info->channels != mChannels || info->rate != mRate) break;
            const int frames = int(got / (2 * mChannels));
            for (int i = 0; i < frames; ++i) {
                const int16_t left = buffer[i * mChannels];
                const int16_t right = mChannels == 2 ? buffer[i * 2 + 1] : left;
                out[2 * (done + i)] = left;
                out[2 * (done + i) + 1] = right;
            }
            done += frames;
        }
        return done;
    }

    bool Rewind() override { return ov_pcm_seek(&mFile, 0) == 0; }

    bool SeekMilliseconds(int64_t ms) override {
        if (ms < 0) return false;
        // Tremor's integer interface takes this time in milliseconds, so no conversion is needed.
        return ov_time_seek(&mFile, ogg_int64_t(ms)) == 0;
    }

private:
    OggSource() { std::memset(&mFile, 0, sizeof(mFile)); }

    // Follows fread: only whole items are copied and the number of items is returned. With 10
    // bytes left and items of 4, two are copied and the position moves by 8. The zero test also
    // protects the division by size.
    static size_t ReadCallback(void* ptr, size_t size, size_t nmemb, void* datasource) {
        auto* self = static_cast<OggSource*>(datasource);
        if (size == 0 || nmemb == 0) return 0;
        const size_t available = self->mBytes->size() - self->mReadPos;
        const size_t items = std::min(nmemb, available / size);
        std::memcpy(ptr, self->mBytes->data() + self->mReadPos, items * size);
        self->mReadPos += items * size;
        return items;
    }

    static int SeekCallback(void* datasource, ogg_int64_t offset, int whence) {
        auto* self = static_cast<OggSource*>(datasource);
        const int64_t size = int64_t(self->mBytes->size());
        int64_t base = 0;
        if (whence == SEEK_CUR) base = int64_t(self->mReadPos);
        else if (whence == SEEK_END) base = size;
        else if (whence != SEEK_SET) return -1;
        // Any position from 0 to size is accepted, the end included, so ReadCallback can subtract
        // mReadPos from the size without wrapping. The first test catches a large positive offset
        // before base + offset could overflow.
        if ((offset > 0 && base > size - offset) || base + offset < 0 || base + offset > size) return -1;
        self->mReadPos = size_t(base + offset);
        return 0;
    }

    // There is nothing to close: the bytes belong to mBytes and are released with the source.
    static int CloseCallback(void*) { return 0; }

    static long TellCallback(void* datasource) {
        return long(static_cast<OggSource*>(datasource)->mReadPos);
    }

    AudioBytes mBytes;
    size_t mReadPos = 0;
    OggVorbis_File mFile;
    bool mOpen = false;
    int mChannels = 0;
};

} // namespace

std::unique_ptr<PcmSource> OpenPcmSource(AudioBytes bytes, std::string* error) {
    if (!bytes || bytes->empty()) {
        SetError(error, "empty sound file");
        return nullptr;
    }
    // The signature settles the choice. A file that starts with RIFF but fails the WAV checks is
    // not tried as Ogg, and the error text comes from the decoder that refused it.
    if (bytes->size() >= 4 && std::memcmp(bytes->data(), "RIFF", 4) == 0) return WavSource::Open(std::move(bytes), error);
    if (bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0) return OggSource::Open(std::move(bytes), error);
    SetError(error, "unknown sound format (neither WAV nor Ogg Vorbis)");
    return nullptr;
}

} // namespace Sexy
