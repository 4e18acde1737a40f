/*
 * Feeds DecodeAudio byte vectors, either built in memory by the WAV helpers or read from the Ogg
 * data files, and compares the PCM it returns. Output is interleaved stereo at the requested rate
 * even for mono input, so frame n sits at samples[2 * n] and samples[2 * n + 1], and frame counts
 * are samples.size() / 2. The damage tests start from a good file and change one thing, so that a
 * wrongly accepted file points at one check in the decoder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio_fixture.h"
#include "framework/audio/SoundManager.h"

using namespace Sexy;
using audiotest::MakeWav;
using audiotest::WavSpec;

namespace {

struct WavCase {
    const char* name;
    WavSpec spec;
    std::vector<int> samples;
    std::vector<int16_t> expected; // interleaved stereo out
};

// Steps through the interleaved samples two at a time from the channel's own index, 0 for left and
// 1 for right. An empty buffer gives 0 instead of a division by zero.
double Rms(const std::vector<int16_t>& samples, int channel) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(channel); i < samples.size(); i += 2, ++n) sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

} // namespace

TEST(WavDecoding, ReadsEachPcmLayoutAtTheMixerRate) {
    // An 8-bit sample v becomes (v - 128) * 256: 192 gives 64 * 256 = 16384, 0 gives -32768 and
    // 255 gives 127 * 256 = 32512, so full positive scale is not quite reached.
    const std::vector<WavCase> cases = {
        {"16-bit mono is copied to both sides", {1, 16, 44100}, {1000, -2000, 32767}, {1000, 1000, -2000, -2000, 32767, 32767}},
        {"16-bit stereo keeps left and right", {2, 16, 44100}, {100, -100, -32768, 5}, {100, -100, -32768, 5}},
        {"8-bit mono is unsigned around 128", {1, 8, 44100}, {128, 192, 0, 255}, {0, 0, 16384, 16384, -32768, -32768, 32512, 32512}},
        {"8-bit stereo", {2, 8, 44100}, {64, 200}, {-16384, 18432}},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        PcmBuffer out;
        std::string error;
        ASSERT_TRUE(DecodeAudio(MakeWav(c.spec, c.samples), 44100, out, &error)) << error;
        EXPECT_EQ(out.sampleRate, 44100);
        EXPECT_EQ(out.samples, c.expected);
    }
}

TEST(WavDecoding, SkipsUnknownChunksIncludingTheirPadByte) {
    // An odd-sized chunk is followed by a pad byte; missing it would misread the data chunk.
    for (uint32_t extra : {0u, 1u, 7u, 64u}) {
        SCOPED_TRACE(extra);
        PcmBuffer out;
        ASSERT_TRUE(DecodeAudio(audiotest::MakeWavWithExtraChunk({1, 16, 44100}, {321, -321}, extra), 44100, out));
        EXPECT_EQ(out.samples, (std::vector<int16_t>{321, 321, -321, -321}));
    }
}

TEST(WavDecoding, ToleratesAnUnwrittenPadByteCountedInTheRiffLength) {
    auto bytes = MakeWav({1, 8, 44100}, {128, 128, 255}); // odd data, no pad byte written
    // The file is 44 header bytes plus 3 data bytes, 47 in all, so the honest RIFF length is 39.
    // Writing 40 counts the absent pad byte and must pass; the 41 written further down must not.
    audiotest::PutU32(bytes, 4, uint32_t(bytes.size() + 1 - 8));
    PcmBuffer out;
    ASSERT_TRUE(DecodeAudio(bytes, 44100, out));
    EXPECT_EQ(out.samples.size(), 6u);
    audiotest::PutU32(bytes, 4, uint32_t(bytes.size() + 2 - 8)); // more than that is a cut file
    EXPECT_FALSE(DecodeAudio(bytes, 44100, out));
}

TEST(WavDecoding, ResamplesLinearlyToTheMixerRate) {
    // 22050 -> 44100: every other output frame falls halfway between two input frames.
    std::vector<int> ramp;
    // The ramp rises by 100 per frame, so an output value tells which input position it was read
    // from.
    for (int i = 0; i < 200; ++i) ramp.push_back(i * 100);
    PcmBuffer out;
    ASSERT_TRUE(DecodeAudio(MakeWav({1, 16, 22050}, ramp), 44100, out));
    const size_t frames = out.samples.size() / 2;
    // The tolerance leaves the resampler free in how it treats the last input frame.
    EXPECT_NEAR(double(frames), 400.0, 3.0);
    EXPECT_EQ(out.samples[0], 0);
    EXPECT_EQ(out.samples[2], 50);   // frame 1: halfway between 0 and 100
    EXPECT_EQ(out.samples[4], 100);  // frame 2: input frame 1
    // Output frame 101 reads input position 50.5, between 5000 and 5100.
    EXPECT_EQ(out.samples[2 * 101], 5050);
    // And down: 44100 -> 22050 keeps every other frame.
    PcmBuffer down;
    ASSERT_TRUE(DecodeAudio(MakeWav({1, 16, 44100}, ramp), 22050, down));
    EXPECT_NEAR(double(down.samples.size() / 2), 100.0, 2.0);
    EXPECT_EQ(down.samples[2 * 10], 2000);
}

TEST(WavDecoding, RejectsDamagedFiles) {
    const std::vector<int> samples = {1, 2, 3, 4};
    const auto good = MakeWav({1, 16, 44100}, samples);
    // Offsets of the two chunk length fields in the plain 44-byte header: the format chunk's at
    // 16, and the data chunk's at 40, after its four-letter id at 36.
    const size_t fmtSize = 16, dataSize = 36 + 4;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Each change works on a fresh copy of the good file, so the damage does not add up from case
    // to case.
    auto with = [&](const char* name, auto change) {
        auto bytes = good;
        change(bytes);
        cases.push_back({name, bytes});
    };
    with("data chunk longer than the file", [&](auto& b) { audiotest::PutU32(b, dataSize, 1000); });
    // Added to the data offset 44 in 32 bits this wraps round to 36, which lies inside the file,
    // so a bounds check done in 32-bit arithmetic would accept it.
    with("data chunk length near 4 GiB", [&](auto& b) { audiotest::PutU32(b, dataSize, 0xFFFFFFF8u); });
    with("format chunk length beyond the file", [&](auto& b) { audiotest::PutU32(b, fmtSize, 0xFFFFFFFFu); });
    with("format chunk too short", [&](auto& b) { audiotest::PutU32(b, fmtSize, 8); });
    with("RIFF length beyond the file", [&](auto& b) { audiotest::PutU32(b, 4, uint32_t(b.size())); });
    // Five of the eight data bytes remain while both lengths still describe the whole file; three
    // missing bytes are more than the one pad byte that is tolerated.
    with("cut inside the data", [&](auto& b) { b.resize(b.size() - 3); });
    with("cut inside the header", [&](auto& b) { b.resize(20); });
    with("not RIFF", [&](auto& b) { b[0] = 'X'; });
    with("not WAVE", [&](auto& b) { b[8] = 'X'; });
    // The RIFF length is set to 36 - 8 = 28 to match the shortened file, which leaves the absent
    // data chunk as the only reason to refuse it.
    with("no data chunk", [&](auto& b) { b.resize(36); audiotest::PutU32(b, 4, 28); });
    // Turns the id "fmt " into "jmt ", an unknown chunk to skip, so the data chunk arrives with no
    // format known.
    with("format chunk missing", [&](auto& b) { b[12] = 'j'; });
    cases.push_back({"float samples", MakeWav({1, 32, 44100, 3}, {})});
    cases.push_back({"24-bit samples", MakeWav({1, 24, 44100}, {})});
    cases.push_back({"three channels", MakeWav({3, 16, 44100}, {1, 2, 3})});
    // 16-bit stereo needs 4 bytes per frame; the header claims 2.
    cases.push_back({"block alignment that does not fit", MakeWav({2, 16, 44100, 1, 2}, {1, 2})});
    cases.push_back({"rate 0", MakeWav({1, 16, 0}, samples)});
    cases.push_back({"no frames", MakeWav({1, 16, 44100}, {})});
    cases.push_back({"empty", {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmBuffer out;
        std::string error;
        EXPECT_FALSE(DecodeAudio(c.bytes, 44100, out, &error));
        // A refusal must also say why: callers pass this text on.
        EXPECT_FALSE(error.empty());
    }
}

TEST(OggDecoding, DecodesMonoToBothSidesAtTheMixerRate) {
    const auto bytes = audiotest::ReadDataFile("tone.ogg"); // 0.25 s, mono, 22050 Hz
    for (int rate : {22050, 44100}) {
        SCOPED_TRACE(rate);
        PcmBuffer out;
        std::string error;
        ASSERT_TRUE(DecodeAudio(bytes, rate, out, &error)) << error;
        EXPECT_EQ(out.sampleRate, rate);
        // A quarter second is about 5512 frames at 22050 Hz and 11025 at 44100 Hz, give or take
        // one hundredth of a second.
        EXPECT_NEAR(double(out.samples.size() / 2), rate * 0.25, rate * 0.01);
        // ASSERT stops at the first differing pair instead of printing thousands of them.
        for (size_t i = 0; i < out.samples.size(); i += 2) ASSERT_EQ(out.samples[i], out.samples[i + 1]) << i;
        // A half-scale sine: RMS about 0.5 / sqrt(2) of full scale.
        EXPECT_NEAR(Rms(out.samples, 0), 0.5 / std::sqrt(2.0) * 32768, 2500);
    }
}

TEST(OggDecoding, KeepsStereoChannelsApart) {
    PcmBuffer out;
    ASSERT_TRUE(DecodeAudio(audiotest::ReadDataFile("left_only.ogg"), 44100, out));
    EXPECT_GT(Rms(out.samples, 0), 8000);
    // Not exactly zero, because Vorbis is lossy and may leave a little noise in the silent
    // channel.
    EXPECT_LT(Rms(out.samples, 1), 400);
}

TEST(OggDecoding, RejectsDamagedStreams) {
    const auto good = audiotest::ReadDataFile("tone.ogg");
    // The cases below cut and overwrite at fixed offsets up to 90, so the file must be longer than
    // that.
    ASSERT_GT(good.size(), 200u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"only the capture pattern", {'O', 'g', 'g', 'S'}});
    cases.push_back({"cut in the first page", std::vector<uint8_t>(good.begin(), good.begin() + 40)});
    auto garbage = good;
    // The first Ogg page header takes 27 bytes plus a one-byte segment table, so the 30-byte
    // identification packet starts at 28. Its type byte comes first and the signature follows at
    // 29 to 34.
    for (size_t i = 28; i < 90 && i < garbage.size(); ++i) garbage[i] = uint8_t(i * 37);
    cases.push_back({"identification header overwritten", garbage});
    auto noVorbis = good;
    for (size_t i = 29; i < 35; ++i) noVorbis[i] = 'x'; // the "vorbis" signature
    cases.push_back({"not a vorbis stream", noVorbis});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmBuffer out;
        std::string error;
        EXPECT_FALSE(DecodeAudio(c.bytes, 44100, out, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(OggDecoding, SurvivesDamageInsideTheAudio) {
    // Damage past the headers: the decoder may keep what it can, but must stay in bounds (the
    // sanitizer build checks) and never hand out more than the stream could hold.
    const auto good = audiotest::ReadDataFile("tone.ogg");
    ASSERT_GT(good.size(), 200u);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto bytes = good;
        // Seeding per round makes a failing round repeatable with the same C library.
        std::srand(seed);
        // Picks places in the second half of the file only. The XOR value lies in 1..255, never 0,
        // so each hit really changes its byte.
        for (int i = 0; i < 40; ++i) bytes[bytes.size() / 2 + size_t(std::rand()) % (bytes.size() / 2)] ^= uint8_t(1 + std::rand() % 255);
        PcmBuffer out;
        if (DecodeAudio(bytes, 22050, out)) {
            // One second of frames, four times what the undamaged tone holds. A refusal is fine
            // too, hence no check when decoding fails.
            EXPECT_LE(out.samples.size() / 2, size_t(22050));
        }
    }
}
