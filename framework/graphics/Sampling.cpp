#include "framework/graphics/Sampling.h"

namespace Sexy::Sampling {

namespace {

inline int ClampIndex(int64_t i, int limit) {
    if (i < 0) return 0;
    if (i >= limit) return limit - 1;
    return int(i);
}

// Colour channels spread 32 bits apart, so weighted sums of two channels share one multiply.
inline uint64_t SpreadRB(uint32_t p) { return (uint64_t(p & 0x00FF0000u) << 16) | (p & 0xFFu); }
inline uint64_t SpreadAG(uint32_t p) { return (uint64_t(p >> 24) << 32) | ((p >> 8) & 0xFFu); }

} // namespace

void NearestRow(const Source& source, Walk walk, int count, uint32_t* out) {
    const int w = source.width, h = source.height;
    if (walk.dv == 0) {
        // Upright, stretched and mirrored draws: one source row for the whole span.
        const uint32_t* row = source.bits + int64_t(ClampIndex(walk.v >> kFractionBits, h)) * source.stride;
        for (int i = 0; i < count; ++i, walk.u += walk.du) out[i] = row[ClampIndex(walk.u >> kFractionBits, w)];
        return;
    }
    for (int i = 0; i < count; ++i, walk.u += walk.du, walk.v += walk.dv) {
        int x = ClampIndex(walk.u >> kFractionBits, w), y = ClampIndex(walk.v >> kFractionBits, h);
        out[i] = source.bits[int64_t(y) * source.stride + x];
    }
}

uint32_t BilinearAt(const Source& source, int64_t u, int64_t v) {
    const int64_t half = int64_t(1) << (kFractionBits - 1);
    int64_t fu = u - half, fv = v - half;
    int64_t xi = fu >> kFractionBits, yi = fv >> kFractionBits;
    // Weights out of 256 from the top eight fraction bits.
    uint32_t wx = uint32_t(fu >> (kFractionBits - 8)) & 255u, wy = uint32_t(fv >> (kFractionBits - 8)) & 255u;
    int x0 = ClampIndex(xi, source.width), x1 = ClampIndex(xi + 1, source.width);
    int y0 = ClampIndex(yi, source.height), y1 = ClampIndex(yi + 1, source.height);
    const uint32_t* r0 = source.bits + int64_t(y0) * source.stride;
    const uint32_t* r1 = source.bits + int64_t(y1) * source.stride;
    const uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
    // Out of 65536 in all.
    const uint32_t weight[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    if ((p[0] & p[1] & p[2] & p[3]) >> 24 == 255) {
        uint64_t rb = 0, ag = 0;
        for (int k = 0; k < 4; ++k) {
            rb += weight[k] * SpreadRB(p[k]);
            ag += weight[k] * SpreadAG(p[k]);
        }
        const uint64_t round = (uint64_t(32768) << 32) | 32768u;
        rb = (rb + round) >> 16;
        ag = (ag + round) >> 16;
        return 0xFF000000u | (uint32_t(rb >> 16) & 0x00FF0000u) | (uint32_t(rb) & 0xFFu) |
               ((uint32_t(ag) & 0xFFu) << 8);
    }
    // Colours weighted by alpha, then divided by the total weight of alpha.
    uint64_t alphaSum = 0, r = 0, g = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
        uint64_t wa = uint64_t(weight[k]) * (p[k] >> 24);
        alphaSum += wa;
        r += wa * ((p[k] >> 16) & 255u);
        g += wa * ((p[k] >> 8) & 255u);
        b += wa * (p[k] & 255u);
    }
    if (alphaSum == 0) return 0;
    uint32_t a = uint32_t((alphaSum + 32768) >> 16);
    if (a == 0) return 0;
    const double inverse = 1.0 / double(alphaSum);
    auto channel = [&](uint64_t sum) {
        uint32_t c = uint32_t(double(sum) * inverse + 0.5);
        return c > 255 ? 255u : c;
    };
    return (a << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

void BilinearRow(const Source& source, Walk walk, int count, uint32_t* out) {
    for (int i = 0; i < count; ++i, walk.u += walk.du, walk.v += walk.dv) out[i] = BilinearAt(source, walk.u, walk.v);
}

} // namespace Sexy::Sampling
