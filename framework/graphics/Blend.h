#pragma once
// Per-pixel loops of the renderer. Pixels are 0xAARRGGBB with straight alpha. Every fast loop
// here must give exactly the result of the scalar reference next to it (tests hold them to it),
// so a wider instruction set can be added behind the same functions.
#include <cstdint>

namespace Sexy::Blend {

constexpr uint32_t kNoTint = 0xFFFFFFFFu;

// x / 255 rounded to nearest, exact for 0 <= x <= 65535.
constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// --- scalar reference
// Multiplies every channel (alpha included) by the tint's.
uint32_t ReferenceTint(uint32_t src, uint32_t tint);
// One already tinted source pixel through blend mode 0..3 (anything else counts as 0).
uint32_t ReferencePixel(uint32_t dst, uint32_t src, int mode);
void ReferenceBlendSpan(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint);
void ReferenceCoverageSpan(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color, int mode);

// --- fast loops, equal to the reference
void BlendSpan(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint);
// BlendSpan where every destination pixel is opaque (the caller knows; it saves the test).
void BlendSpanOnOpaque(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint);
void FillSpan(uint32_t* dst, int count, uint32_t color, int mode);
// A rectangle of `height` rows of `width` pixels, rows `stride` pixels apart.
void FillRows(uint32_t* dst, int stride, int width, int height, uint32_t color, int mode);
// Antialiased text: the colour's alpha times the coverage; pixels with coverage 0 are never
// touched (mode 3 ignores alpha, so it must not paint the glyph's empty box).
void CoverageSpan(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color, int mode);

} // namespace Sexy::Blend
