#pragma once
// Reading a source rectangle along one destination row of a transformed draw. Positions are
// fixed point with 32 fraction bits (a 64-bit integer per coordinate), stepped once per pixel, so
// a row costs integer adds instead of a matrix product per pixel.
#include <cstdint>

namespace Sexy::Sampling {

constexpr int kFractionBits = 32;
constexpr double kOne = 4294967296.0; // 1 << kFractionBits

// The source: `width` x `height` pixels, rows `stride` pixels apart.
struct Source {
    const uint32_t* bits;
    int stride, width, height;
};

// A row of `count` samples at (u, v), (u + du, v + dv), ... in source pixels (fixed point).
struct Walk {
    int64_t u, v, du, dv;
};

// The pixel the position falls in (edges clamped).
void NearestRow(const Source& source, Walk walk, int count, uint32_t* out);
// Bilinear between the four pixel centres around the position, edges clamped, weighted by
// alpha so that transparent pixels lend no colour.
void BilinearRow(const Source& source, Walk walk, int count, uint32_t* out);
// BilinearRow eight samples at a time, the same pixels; only for processors with AVX2.
void BilinearRowAvx2(const Source& source, Walk walk, int count, uint32_t* out);
// One bilinear sample, the reference for the row loops.
uint32_t BilinearAt(const Source& source, int64_t u, int64_t v);

} // namespace Sexy::Sampling
