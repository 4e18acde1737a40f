/*
 * Blends straight-alpha pixels in four modes, first with plain scalar functions, then through
 * tables of function pointers to the vector loops. The span functions at the end ask ActiveKernels
 * for a table on each call, so one set with UseKernels applies from the next call on; with none
 * set, the table picked on first use stays. CoverageSpan has no table entry of its own: it turns
 * coverage into source pixels and sends them through blendSpan.
 */
#include "framework/graphics/Blend.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "framework/graphics/BlendKernels.h"

namespace Sexy::Blend {

namespace {

constexpr uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255u; }

// Straight-alpha "over". On an opaque destination this is src * a + dst * (1 - a); on a
// translucent one (scratch images) the colours are weighted by their alphas, so a picture drawn
// onto a transparent layer keeps its colours instead of darkening toward black.
uint32_t Over(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    // Besides saving work, this keeps outA above 0: with both alphas 0 the division below would be
    // by zero.
    if (a == 0) return dst;
    uint32_t dA = dst >> 24;
    uint32_t wd = Div255(dA * (255 - a));
    uint32_t outA = a + wd;
    uint32_t out = outA << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        // Adding outA / 2 rounds to nearest. Source 200 at alpha 128 over opaque 100: wd = 127,
        // outA = 255, (25600 + 12700 + 127) / 255 = 150. Over a clear pixel wd is 0 and the source
        // colour comes out unchanged.
        uint32_t c = (Channel(src, shift) * a + Channel(dst, shift) * wd + outA / 2) / outA;
        out |= c << shift;
    }
    return out;
}

// The destination's alpha is kept. Source 200 at alpha 128 adds 100, so a channel of 200 stops at
// 255.
uint32_t Additive(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    uint32_t out = dst & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t c = std::min<uint32_t>(255, Channel(dst, shift) + Div255(Channel(src, shift) * a));
        out |= c << shift;
    }
    return out;
}

// Opaque white gives k = 255 and turns the pixel black; black or alpha 0 gives k = 0 and leaves it
// as it was.
uint32_t Darken(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    uint32_t out = dst & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t k = Div255(Channel(src, shift) * a);
        out |= Div255(Channel(dst, shift) * (255 - k)) << shift;
    }
    return out;
}

uint32_t Modulate2x(uint32_t dst, uint32_t src) {
    uint32_t out = dst & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // Truncating keeps grey 128 exactly neutral.
        uint32_t c = std::min<uint32_t>(255, 2 * Channel(src, shift) * Channel(dst, shift) / 255);
        out |= c << shift;
    }
    return out;
}

} // namespace

uint32_t ReferenceTint(uint32_t src, uint32_t tint) {
    if (tint == kNoTint) return src;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= Div255(Channel(src, shift) * Channel(tint, shift)) << shift;
    return out;
}

uint32_t ReferencePixel(uint32_t dst, uint32_t src, int mode) {
    switch (mode) {
    case 1: return Additive(dst, src);
    case 2: return Darken(dst, src);
    case 3: return Modulate2x(dst, src);
    default: return Over(dst, src);
    }
}

void ReferenceBlendSpan(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint) {
    for (int i = 0; i < count; ++i) dst[i] = ReferencePixel(dst[i], ReferenceTint(src[i], tint), mode);
}

void ReferenceCoverageSpan(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color, int mode) {
    for (int i = 0; i < count; ++i) {
        if (coverage[i] == 0) continue;
        uint32_t a = Div255((color >> 24) * coverage[i]);
        dst[i] = ReferencePixel(dst[i], (color & 0x00FFFFFFu) | (a << 24), mode);
    }
}

// ---------------------------------------------------------------------------------------------
// Fast loops: one set per instruction set (BlendSse2/Avx2/Avx512.cpp), chosen once.

const Kernels* KernelsFor(SimdLevel level) {
    // The numeric compare needs SimdLevel's values to rise with what the processor must support.
    if (int(level) > int(SupportedSimdLevel())) return nullptr;
    switch (level) {
    case SimdLevel::Avx512: return &Avx512Kernels();
    case SimdLevel::Avx2: return &Avx2Kernels();
    default: return &Sse2Kernels();
    }
}

namespace {
// Terms have alpha 255 or are all 0, so mode 1 adds their colour at full weight or not at all.
void ReferenceAddTerms(uint32_t* dst, const uint32_t* terms, int count) { ReferenceBlendSpan(dst, terms, count, 1, kNoTint); }

void ReferenceFillRows(uint32_t* dst, int stride, int width, int height, uint32_t color, int mode) {
    for (int y = 0; y < height; ++y) {
        uint32_t* row = dst + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x) row[x] = ReferencePixel(row[x], color, mode);
    }
}

// Sample by sample.
void ReferenceBilinearRow(const Sampling::Source& source, Sampling::Walk walk, int count, uint32_t* out) {
    for (int i = 0; i < count; ++i) {
        out[i] = Sampling::BilinearAt(source, walk.u, walk.v);
        // Stepping in unsigned arithmetic makes an overflow wrap, where signed addition would be
        // undefined. The walk is a copy, so the caller's own does not move.
        walk.u = int64_t(uint64_t(walk.u) + uint64_t(walk.du));
        walk.v = int64_t(uint64_t(walk.v) + uint64_t(walk.dv));
    }
}

std::atomic<const Kernels*> gOverride{nullptr};
} // namespace

const Kernels& ReferenceKernels() {
    static const Kernels kernels{SimdLevel::Sse2, &ReferenceBlendSpan, &ReferenceBlendSpan, &ReferenceAddTerms,
                                 &ReferenceFillRows,
                                 &ReferenceBilinearRow};
    return kernels;
}

const Kernels& ActiveKernels() {
    if (const Kernels* chosen = gOverride.load(std::memory_order_relaxed)) return *chosen;
    // Set once, on the first call that finds no override; the dereference needs ActiveSimdLevel()
    // to stay within what KernelsFor accepts.
    static const Kernels* active = KernelsFor(ActiveSimdLevel());
    return *active;
}

// Only the pointer is kept, so the table must outlive its use here.
void UseKernels(const Kernels* kernels) { gOverride.store(kernels, std::memory_order_relaxed); }

namespace {
constexpr int kBlock = 256;
} // namespace

void BlendSpan(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint) {
    ActiveKernels().blendSpan(dst, src, count, mode, tint);
}

void BlendSpanOnOpaque(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint) {
    ActiveKernels().blendSpanOnOpaque(dst, src, count, mode, tint);
}

void FillSpan(uint32_t* dst, int count, uint32_t color, int mode) {
    ActiveKernels().fillRows(dst, count, count, 1, color, mode);
}

void FillRows(uint32_t* dst, int stride, int width, int height, uint32_t color, int mode) {
    ActiveKernels().fillRows(dst, stride, width, height, color, mode);
}

void CoverageSpan(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color, int mode) {
    uint32_t block[kBlock];
    uint32_t alpha = color >> 24, rgb = color & 0x00FFFFFFu;
    int i = 0;
    while (i < count) {
        while (i < count && coverage[i] == 0) ++i;
        int start = i;
        // A run ends at a gap, at the end of the span or at a full block: 300 covered pixels in a
        // row go out as 256 and 44.
        while (i < count && coverage[i] != 0 && i - start < kBlock) {
            block[i - start] = rgb | (Div255(alpha * coverage[i]) << 24);
            ++i;
        }
        // Nothing was gathered if the span ended in zeros. No tint is passed because the coverage
        // is already in the block's alpha.
        if (i > start) ActiveKernels().blendSpan(dst + start, block, i - start, mode, kNoTint);
    }
}

} // namespace Sexy::Blend
