// The bilinear row loop eight samples at a time; built with -mavx2 (and without contracting
// multiply-adds, so every lane rounds exactly as the four-wide loop does).
#include <immintrin.h>

#include "framework/graphics/Sampling.h"
#include "framework/graphics/SamplingLanes.h"

namespace Sexy::Sampling {

namespace {

// Fills all eight lanes and stores eight pixels whatever the caller needs, so `us` and `vs` must
// hold eight positions and `out` must have room for eight pixels.
void Bilinear8(const Source& source, const int64_t* us, const int64_t* vs, uint32_t* out) {
    TexelLanes<8> lanes;
    lanes.Fill(source, us, vs, 8);
    const uint32_t* bits = source.bits;
    auto gather = [&](const int64_t* o) {
        return _mm256_setr_epi32(int(bits[o[0]]), int(bits[o[1]]), int(bits[o[2]]), int(bits[o[3]]), int(bits[o[4]]),
                                 int(bits[o[5]]), int(bits[o[6]]), int(bits[o[7]]));
    };
    auto lanesOf = [](const int32_t* v) { return _mm256_setr_epi32(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); };
    // Weights are 0..255 out of 256, and 1/256 is a power of two, so the four products are exact
    // and sum to 1. With weightX 64 and weightY 128, fx is 0.25 and fy 0.5, giving 0.375, 0.125,
    // 0.375 and 0.125.
    const __m256 step = _mm256_set1_ps(1.0f / 256.0f), one = _mm256_set1_ps(1.0f);
    const __m256 fx = _mm256_mul_ps(_mm256_cvtepi32_ps(lanesOf(lanes.weightX)), step);
    const __m256 fy = _mm256_mul_ps(_mm256_cvtepi32_ps(lanesOf(lanes.weightY)), step);
    const __m256 gx = _mm256_sub_ps(one, fx), gy = _mm256_sub_ps(one, fy);
    const __m256 weight[4] = {_mm256_mul_ps(gx, gy), _mm256_mul_ps(fx, gy), _mm256_mul_ps(gx, fy),
                              _mm256_mul_ps(fx, fy)};
    const __m256i byte = _mm256_set1_epi32(255);
    __m256 sumA = _mm256_setzero_ps(), sumR = sumA, sumG = sumA, sumB = sumA;
    for (int t = 0; t < 4; ++t) {
        __m256i p = gather(lanes.at[t]);
        // Colours are summed times weight and alpha. Half opaque red and half clear gives sumA
        // 127.5 and sumR 127.5 * 255, so the division below brings red back to 255 instead of
        // darkening it.
        __m256 wa = _mm256_mul_ps(weight[t], _mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24)));
        sumA = _mm256_add_ps(sumA, wa);
        sumR = _mm256_add_ps(sumR, _mm256_mul_ps(wa, _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 16), byte))));
        sumG = _mm256_add_ps(sumG, _mm256_mul_ps(wa, _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(p, 8), byte))));
        sumB = _mm256_add_ps(sumB, _mm256_mul_ps(wa, _mm256_cvtepi32_ps(_mm256_and_si256(p, byte))));
    }
    // As in the four-wide loop: 0 / 0 for a clear sample packs to transparent black.
    const __m256 inverse = _mm256_div_ps(one, sumA);
    __m256i r = _mm256_cvtps_epi32(_mm256_mul_ps(sumR, inverse)), g = _mm256_cvtps_epi32(_mm256_mul_ps(sumG, inverse));
    __m256i b = _mm256_cvtps_epi32(_mm256_mul_ps(sumB, inverse)), a = _mm256_cvtps_epi32(sumA);
    // Per 128-bit half: bytes b g r a of four samples, then interleaved into pixels.
    __m256i planes = _mm256_packus_epi16(_mm256_packs_epi32(b, g), _mm256_packs_epi32(r, a));
    // Packing and unpacking both stay inside their 128-bit halves, so samples 0..3 end in the low
    // half and 4..7 in the high one, already in order without a permute.
    __m256i bg = _mm256_unpacklo_epi8(planes, _mm256_srli_si256(planes, 4));
    __m256i ra = _mm256_unpacklo_epi8(_mm256_srli_si256(planes, 8), _mm256_srli_si256(planes, 12));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_unpacklo_epi16(bg, ra));
}

} // namespace

void BilinearRowAvx2(const Source& source, Walk walk, int count, uint32_t* out) {
    const uint64_t u = uint64_t(walk.u), v = uint64_t(walk.v), du = uint64_t(walk.du), dv = uint64_t(walk.dv);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        int64_t us[8], vs[8];
        for (int k = 0; k < 8; ++k) {
            us[k] = At(u, du, i + k);
            vs[k] = At(v, dv, i + k);
        }
        Bilinear8(source, us, vs, out + i);
    }
    // The last 1 to 7 samples go to the four-wide loop, which writes no pixel past the row. Its
    // walk starts at sample i, so the positions match those of an unbroken row; a count of 13
    // leaves 5 samples from i = 8.
    if (i < count) BilinearRow(source, Walk{At(u, du, i), At(v, dv, i), walk.du, walk.dv}, count - i, out + i);
}

} // namespace Sexy::Sampling
