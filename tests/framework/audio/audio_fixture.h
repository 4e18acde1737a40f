#pragma once
// Small hand-built sound files for the audio tests.
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

struct WavSpec {
    int channels = 1;
    int bits = 16;
    int rate = 44100;
    int formatTag = 1;
    int blockAlign = -1; // -1: the right value
};

// A RIFF WAV with the given interleaved samples (8-bit samples are given unsigned, 0..255).
std::vector<uint8_t> MakeWav(const WavSpec& spec, const std::vector<int>& samples);
// The same with a chunk of `extraBytes` (odd sizes get their pad byte) before the data chunk.
std::vector<uint8_t> MakeWavWithExtraChunk(const WavSpec& spec, const std::vector<int>& samples, uint32_t extraBytes);

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
std::vector<uint8_t> ReadDataFile(const std::string& name); // from tests/data/audio
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace audiotest
