/*
 * Builds the whole file in memory, a 44-byte header followed by interleaved left and right
 * samples, and writes it in one go. The numbers go through PutLE because WAV stores the low byte
 * first.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace soundgen {

namespace {

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// Clamps before narrowing, so a sample beyond full scale sticks at the limit and does not wrap
// round: 1.2 becomes 32767.
int16_t ToPcm(float sample) {
    const long v = std::lround(double(sample) * 32767.0);
    return int16_t(std::clamp(v, -32767L, 32767L));
}

} // namespace

void WriteWav(const StereoBuffer& buffer, const std::string& path) {
    const uint32_t frames = uint32_t(buffer.Frames());
    const uint32_t dataBytes = frames * 4;
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    PutLE(bytes, 36 + dataBytes, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(bytes, 16, 4);
    PutLE(bytes, 1, 2); // PCM
    PutLE(bytes, 2, 2); // stereo
    PutLE(bytes, uint32_t(buffer.sampleRate), 4);
    PutLE(bytes, uint32_t(buffer.sampleRate) * 4, 4);
    PutLE(bytes, 4, 2);
    PutLE(bytes, 16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    PutLE(bytes, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        PutLE(bytes, uint16_t(ToPcm(buffer.left[i])), 2);
        PutLE(bytes, uint16_t(ToPcm(buffer.right[i])), 2);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot create " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so a full disk shows up in the test below and not
    // after returning.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace soundgen
