/*
 * Builds small WAV files in memory for the audio tests and moves test bytes from and to disk. Both
 * public makers share one builder, which writes the header fields as the spec gives them, so a
 * test can also ask for headers that contradict their samples.
 */
#include "audio_fixture.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace audiotest {

namespace {

void Append(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// Low byte first, as RIFF wants it whatever the host's byte order: 16 becomes 10 00 00 00.
void AppendU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void AppendU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

std::vector<uint8_t> Build(const WavSpec& spec, const std::vector<int>& samples, bool extra, uint32_t extraBytes) {
    std::vector<uint8_t> data;
    for (int s : samples) {
        // 8-bit samples go out as unsigned bytes, with 128 as silence; 16-bit ones are signed, so
        // -1 is stored as ff ff.
        if (spec.bits == 8) data.push_back(uint8_t(s));
        else AppendU16(data, uint32_t(uint16_t(int16_t(s))));
    }
    // A negative blockAlign asks for the matching value, such as 2 channels * 16 bits / 8 = 4.
    // Zero or more is written as it stands and also feeds the byte rate below.
    const int blockAlign = spec.blockAlign >= 0 ? spec.blockAlign : spec.channels * spec.bits / 8;
    std::vector<uint8_t> out;
    Append(out, "RIFF");
    AppendU32(out, 0); // patched below
    Append(out, "WAVE");
    Append(out, "fmt ");
    AppendU32(out, 16);
    AppendU16(out, uint32_t(spec.formatTag));
    AppendU16(out, uint32_t(spec.channels));
    AppendU32(out, uint32_t(spec.rate));
    AppendU32(out, uint32_t(spec.rate * blockAlign));
    AppendU16(out, uint32_t(blockAlign));
    AppendU16(out, uint32_t(spec.bits));
    if (extra) {
        Append(out, "LIST");
        AppendU32(out, extraBytes);
        // RIFF chunks start at even offsets, but the size field leaves the padding out: 5 extra
        // bytes are announced as 5 and written as 6.
        out.insert(out.end(), extraBytes + (extraBytes & 1), uint8_t('x'));
    }
    Append(out, "data");
    AppendU32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field itself: two 16-bit mono samples without
    // an extra chunk make 48 bytes, so 40 is stored.
    PutU32(out, 4, uint32_t(out.size() - 8));
    return out;
}

} // namespace

std::vector<uint8_t> MakeWav(const WavSpec& spec, const std::vector<int>& samples) {
    return Build(spec, samples, false, 0);
}

std::vector<uint8_t> MakeWavWithExtraChunk(const WavSpec& spec, const std::vector<int>& samples, uint32_t extraBytes) {
    return Build(spec, samples, true, extraBytes);
}

// Overwrites in place and does not grow the vector, so at + 4 must not exceed its size.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

std::vector<uint8_t> ReadDataFile(const std::string& name) {
    return Sexy::ReadTestFile(std::string(PELLORIN_TEST_DATA_DIR) + "/audio/" + name);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed ASSERT leaves just this function; the calling test runs on.
    ASSERT_TRUE(out.good()) << path;
}

} // namespace audiotest
