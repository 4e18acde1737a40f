#pragma once
// The scalar part of the bilinear row loops: where each sample's texels are and its weights.
// Internal linkage: included by the sampler of each instruction set.
#include <cstdint>
#include "framework/graphics/Sampling.h"

namespace Sexy::Sampling {
namespace {

inline int ClampIndex(int64_t i, int limit) {
    int64_t below = i < 0 ? 0 : i;
    return int(below >= limit ? limit - 1 : below);
}

// Positions step in unsigned arithmetic: a step past the last sample may wrap, harmlessly.
inline int64_t At(uint64_t start, uint64_t step, int i) { return int64_t(start + step * uint64_t(i)); }

template <int N>
struct TexelLanes {
    // Offsets of each sample's four texels (top left, top right, bottom left, bottom right)
    // and its weights out of 256. Lanes past `n` repeat the last sample.
    int64_t at[4][N];
    int32_t weightX[N], weightY[N];

    void Fill(const Source& source, const int64_t* us, const int64_t* vs, int n) {
        // Half a pixel back to the texel corners, plus half a weight step so the weights round.
        const int64_t shift = (int64_t(1) << (kFractionBits - 1)) - (int64_t(1) << (kFractionBits - 9));
        for (int k = 0; k < N; ++k) {
            int j = k < n ? k : n - 1;
            int64_t fu = us[j] - shift, fv = vs[j] - shift;
            int64_t xi = fu >> kFractionBits, yi = fv >> kFractionBits;
            // The top eight fraction bits.
            weightX[k] = int32_t(uint32_t(fu >> (kFractionBits - 8)) & 255u);
            weightY[k] = int32_t(uint32_t(fv >> (kFractionBits - 8)) & 255u);
            int64_t x0 = ClampIndex(xi, source.width), x1 = ClampIndex(xi + 1, source.width);
            int64_t row0 = int64_t(ClampIndex(yi, source.height)) * source.stride;
            int64_t row1 = int64_t(ClampIndex(yi + 1, source.height)) * source.stride;
            at[0][k] = row0 + x0;
            at[1][k] = row0 + x1;
            at[2][k] = row1 + x0;
            at[3][k] = row1 + x1;
        }
    }
};

} // namespace
} // namespace Sexy::Sampling
