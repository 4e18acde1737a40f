#include "framework/graphics/Sampling.h"
#include "framework/graphics/SamplingLanes.h"

#include <emmintrin.h>

namespace Sexy::Sampling {

void NearestRow(const Source& source, Walk walk, int count, uint32_t* out) {
    const int w = source.width, h = source.height;
    const uint64_t u = uint64_t(walk.u), v = uint64_t(walk.v), du = uint64_t(walk.du), dv = uint64_t(walk.dv);
    if (walk.dv == 0) {
        // Upright, stretched and mirrored draws: one source row for the whole span.
        const uint32_t* row = source.bits + int64_t(ClampIndex(walk.v >> kFractionBits, h)) * source.stride;
        for (int i = 0; i < count; ++i) out[i] = row[ClampIndex(At(u, du, i) >> kFractionBits, w)];
        return;
    }
    for (int i = 0; i < count; ++i) {
        int x = ClampIndex(At(u, du, i) >> kFractionBits, w), y = ClampIndex(At(v, dv, i) >> kFractionBits, h);
        out[i] = source.bits[int64_t(y) * source.stride + x];
    }
}

namespace {

// Four bilinear samples at once, channel by channel (the positions' texels are read one by one;
// the arithmetic is shared). Only the first `n` results are written. Every sample goes through
// here, so a position gives the same pixel wherever it falls in a row.
void Bilinear4(const Source& source, const int64_t* us, const int64_t* vs, int n, uint32_t* out) {
    TexelLanes<4> lanes;
    lanes.Fill(source, us, vs, n);
    const int64_t (&at)[4][4] = lanes.at;
    const int32_t* weightX = lanes.weightX;
    const int32_t* weightY = lanes.weightY;
    const uint32_t* bits = source.bits;
    auto gather = [&](const int64_t* o) {
        return _mm_setr_epi32(int(bits[o[0]]), int(bits[o[1]]), int(bits[o[2]]), int(bits[o[3]]));
    };
    const __m128 step = _mm_set1_ps(1.0f / 256.0f), one = _mm_set1_ps(1.0f);
    const __m128 fx = _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(weightX[0], weightX[1], weightX[2], weightX[3])), step);
    const __m128 fy = _mm_mul_ps(_mm_cvtepi32_ps(_mm_setr_epi32(weightY[0], weightY[1], weightY[2], weightY[3])), step);
    const __m128 gx = _mm_sub_ps(one, fx), gy = _mm_sub_ps(one, fy);
    const __m128 weight[4] = {_mm_mul_ps(gx, gy), _mm_mul_ps(fx, gy), _mm_mul_ps(gx, fy), _mm_mul_ps(fx, fy)};
    const __m128i byte = _mm_set1_epi32(255);
    __m128 sumA = _mm_setzero_ps(), sumR = sumA, sumG = sumA, sumB = sumA;
    for (int t = 0; t < 4; ++t) {
        __m128i p = gather(at[t]);
        __m128 wa = _mm_mul_ps(weight[t], _mm_cvtepi32_ps(_mm_srli_epi32(p, 24)));
        sumA = _mm_add_ps(sumA, wa);
        sumR = _mm_add_ps(sumR, _mm_mul_ps(wa, _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 16), byte))));
        sumG = _mm_add_ps(sumG, _mm_mul_ps(wa, _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(p, 8), byte))));
        sumB = _mm_add_ps(sumB, _mm_mul_ps(wa, _mm_cvtepi32_ps(_mm_and_si128(p, byte))));
    }
    // Colours divided by the weight of alpha. With no alpha at all they are 0 / 0, which
    // converts to the most negative integer and so packs to 0: transparent black.
    const __m128 inverse = _mm_div_ps(one, sumA);
    __m128i r = _mm_cvtps_epi32(_mm_mul_ps(sumR, inverse)), g = _mm_cvtps_epi32(_mm_mul_ps(sumG, inverse));
    __m128i b = _mm_cvtps_epi32(_mm_mul_ps(sumB, inverse)), a = _mm_cvtps_epi32(sumA);
    // Saturated to bytes b0..b3 g0..g3 r0..r3 a0..a3, then interleaved into pixels.
    __m128i planes = _mm_packus_epi16(_mm_packs_epi32(b, g), _mm_packs_epi32(r, a));
    __m128i bg = _mm_unpacklo_epi8(planes, _mm_srli_si128(planes, 4));
    __m128i ra = _mm_unpacklo_epi8(_mm_srli_si128(planes, 8), _mm_srli_si128(planes, 12));
    __m128i pixels = _mm_unpacklo_epi16(bg, ra);
    if (n == 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), pixels);
        return;
    }
    alignas(16) uint32_t results[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(results), pixels);
    for (int k = 0; k < n; ++k) out[k] = results[k];
}

} // namespace

uint32_t BilinearAt(const Source& source, int64_t u, int64_t v) {
    uint32_t out;
    Bilinear4(source, &u, &v, 1, &out);
    return out;
}

void BilinearRow(const Source& source, Walk walk, int count, uint32_t* out) {
    const uint64_t u = uint64_t(walk.u), v = uint64_t(walk.v), du = uint64_t(walk.du), dv = uint64_t(walk.dv);
    for (int i = 0; i < count; i += 4) {
        int64_t us[4], vs[4];
        int n = count - i < 4 ? count - i : 4;
        for (int k = 0; k < n; ++k) {
            us[k] = At(u, du, i + k);
            vs[k] = At(v, dv, i + k);
        }
        Bilinear4(source, us, vs, n, out + i);
    }
}

} // namespace Sexy::Sampling
