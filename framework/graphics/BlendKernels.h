#pragma once
// The pixel loops behind Blend.h, once per instruction set. Every set gives exactly the scalar
// reference's pixels; which one runs is chosen once (CpuFeatures), and tests reach each one here.
#include <cstdint>
#include "framework/graphics/CpuFeatures.h"
#include "framework/graphics/Sampling.h"

namespace Sexy::Blend {

struct Kernels {
    SimdLevel level;
    // `tint` is kNoTint or a colour every source pixel is multiplied by first.
    void (*blendSpan)(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint);
    // The same where the caller knows every destination pixel is opaque (the frame).
    void (*blendSpanOnOpaque)(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint);
    // Adds terms (pixels of alpha 255, or all 0) to the colour channels, saturating: an additive
    // draw of Image::AdditiveTerms.
    void (*addTerms)(uint32_t* dst, const uint32_t* terms, int count);
    // `height` rows of `width` pixels, `stride` pixels apart, all blended with one colour.
    void (*fillRows)(uint32_t* dst, int stride, int width, int height, uint32_t color, int mode);
    // Smooth sampling along a row of a transformed draw (Sampling::BilinearRow's pixels).
    void (*bilinearRow)(const Sampling::Source& source, Sampling::Walk walk, int count, uint32_t* out);
};

const Kernels& Sse2Kernels();
const Kernels& Avx2Kernels();
const Kernels& Avx512Kernels();
// The loops of `level`, or null when this processor cannot run them.
const Kernels* KernelsFor(SimdLevel level);
// The scalar reference behind the same interface (its level reads sse2; it needs nothing).
const Kernels& ReferenceKernels();
// The loops the renderer uses.
const Kernels& ActiveKernels();
// Makes the renderer use `kernels` (null: back to the chosen ones). For tests that draw the same
// scene through every set; not meant to be switched while another thread draws.
void UseKernels(const Kernels* kernels);

} // namespace Sexy::Blend
