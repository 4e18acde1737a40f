#pragma once
// Helpers for checking decoded sound: levels, edges and loop seams.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/audio/SoundManager.h"
#include "tests/support/TestFiles.h"

namespace soundtest {

inline std::vector<uint8_t> ReadBytes(const std::string& path) { return Sexy::ReadTestFile(path); }

struct Decoded {
    bool ok = false;
    std::string error;
    Sexy::PcmBuffer pcm;
    size_t Frames() const { return pcm.samples.size() / 2; }
    double Seconds() const { return double(Frames()) / pcm.sampleRate; }
    double At(size_t frame, int channel) const { return pcm.samples[frame * 2 + size_t(channel)] / 32768.0; }
};

inline Decoded DecodeFile(const std::string& path) {
    Decoded d;
    const std::vector<uint8_t> bytes = ReadBytes(path);
    if (bytes.empty()) {
        d.error = "missing or empty: " + path;
        return d;
    }
    d.ok = Sexy::DecodeAudio(bytes, 44100, d.pcm, &d.error);
    return d;
}

inline double PeakDb(const Decoded& d) {
    int peak = 0;
    for (int16_t s : d.pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return peak ? 20.0 * std::log10(peak / 32768.0) : -200.0;
}

inline double RmsDb(const Decoded& d, size_t firstFrame, size_t frames) {
    double sum = 0.0;
    size_t n = 0;
    for (size_t f = firstFrame; f < std::min(d.Frames(), firstFrame + frames); ++f)
        for (int c = 0; c < 2; ++c) {
            sum += d.At(f, c) * d.At(f, c);
            ++n;
        }
    return n && sum > 0 ? 10.0 * std::log10(sum / double(n)) : -200.0;
}

// How far the step from the last frame back to the first strays from a smooth continuation,
// against the same measure inside the file: a seam at or below the 99.9th percentile of the
// file's own second differences does not click.
struct SeamReport {
    double seam = 0.0, typical = 0.0;
};
inline SeamReport LoopSeam(const Decoded& d, int channel) {
    const size_t n = d.Frames();
    std::vector<double> bends;
    bends.reserve(n);
    for (size_t i = 1; i + 1 < n; ++i)
        bends.push_back(std::fabs(d.At(i + 1, channel) - 2.0 * d.At(i, channel) + d.At(i - 1, channel)));
    SeamReport r;
    if (bends.empty()) return r;
    const size_t k = std::min(bends.size() - 1, size_t(double(bends.size()) * 0.999));
    std::nth_element(bends.begin(), bends.begin() + std::ptrdiff_t(k), bends.end());
    r.typical = bends[k];
    const double a = d.At(n - 2, channel), b = d.At(n - 1, channel), c = d.At(0, channel), e = d.At(1, channel);
    r.seam = std::max(std::fabs(c - 2.0 * b + a), std::fabs(e - 2.0 * c + b));
    return r;
}

} // namespace soundtest
