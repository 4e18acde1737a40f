#include "framework/graphics/Blend.h"

#include <algorithm>
#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Sexy::Blend {

namespace {

constexpr uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255u; }

// Straight-alpha "over". On an opaque destination this is src * a + dst * (1 - a); on a
// translucent one (scratch images) the colours are weighted by their alphas, so a picture drawn
// onto a transparent layer keeps its colours instead of darkening toward black.
uint32_t Over(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    if (a == 0) return dst;
    uint32_t dA = dst >> 24;
    uint32_t wd = Div255(dA * (255 - a));
    uint32_t outA = a + wd;
    uint32_t out = outA << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t c = (Channel(src, shift) * a + Channel(dst, shift) * wd + outA / 2) / outA;
        out |= c << shift;
    }
    return out;
}

uint32_t Additive(uint32_t dst, uint32_t src) {
    uint32_t a = src >> 24;
    uint32_t out = dst & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t c = std::min<uint32_t>(255, Channel(dst, shift) + Div255(Channel(src, shift) * a));
        out |= c << shift;
    }
    return out;
}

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
// Fast loops. SSE2 is part of every x86-64, so it needs no dispatch; four pixels are widened to
// 16-bit lanes, where every product of two channels (at most 255 * 255) still fits.

namespace {

#if defined(__SSE2__)

inline __m128i Div255x8(__m128i x) {
    __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each pixel's alpha copied into its four 16-bit lanes.
inline __m128i SpreadAlpha(__m128i wide) {
    wide = _mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Over on four pixels whose destination is opaque: div255(s * a + d * (255 - a)) per channel,
// with the source alpha lane read as 255 so the result's alpha comes out as 255 as well.
inline __m128i OverOpaque4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    __m128i sFull = _mm_or_si128(s, _mm_set1_epi32(int(0xFF000000u)));
    __m128i result[2];
    for (int half = 0; half < 2; ++half) {
        __m128i sw = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
        __m128i sfw = half ? _mm_unpackhi_epi8(sFull, zero) : _mm_unpacklo_epi8(sFull, zero);
        __m128i dw = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
        __m128i a = SpreadAlpha(sw);
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(sfw, a), _mm_mullo_epi16(dw, _mm_sub_epi16(k255, a)));
        result[half] = Div255x8(x);
    }
    return _mm_packus_epi16(result[0], result[1]);
}

inline __m128i Additive4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    __m128i sColour = _mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF));
    __m128i inc[2];
    for (int half = 0; half < 2; ++half) {
        __m128i sw = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
        __m128i cw = half ? _mm_unpackhi_epi8(sColour, zero) : _mm_unpacklo_epi8(sColour, zero);
        inc[half] = Div255x8(_mm_mullo_epi16(cw, SpreadAlpha(sw)));
    }
    return _mm_adds_epu8(d, _mm_packus_epi16(inc[0], inc[1]));
}

inline __m128i Darken4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255);
    __m128i sColour = _mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF));
    __m128i result[2];
    for (int half = 0; half < 2; ++half) {
        __m128i sw = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
        __m128i cw = half ? _mm_unpackhi_epi8(sColour, zero) : _mm_unpacklo_epi8(sColour, zero);
        __m128i dw = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
        __m128i k = Div255x8(_mm_mullo_epi16(cw, SpreadAlpha(sw)));
        result[half] = Div255x8(_mm_mullo_epi16(dw, _mm_sub_epi16(k255, k)));
    }
    return _mm_packus_epi16(result[0], result[1]);
}

inline __m128i Modulate2x4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k127 = _mm_set1_epi16(127);
    // The alpha lane multiplies by the neutral 128, which keeps the destination's alpha.
    __m128i sGrey = _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)), _mm_set1_epi32(int(0x80000000u)));
    __m128i result[2];
    for (int half = 0; half < 2; ++half) {
        __m128i sw = half ? _mm_unpackhi_epi8(sGrey, zero) : _mm_unpacklo_epi8(sGrey, zero);
        __m128i dw = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
        __m128i x = _mm_mullo_epi16(sw, dw);
        // floor(2x / 255) = 2q + (r >= 128), with q = floor(x / 255) and r the remainder.
        __m128i x1 = _mm_add_epi16(x, _mm_set1_epi16(1));
        __m128i q = _mm_srli_epi16(_mm_add_epi16(x1, _mm_srli_epi16(x, 8)), 8);
        __m128i r = _mm_sub_epi16(x, _mm_mullo_epi16(q, k255));
        __m128i roundUp = _mm_srli_epi16(_mm_cmpgt_epi16(r, k127), 15);
        result[half] = _mm_add_epi16(_mm_add_epi16(q, q), roundUp);
    }
    return _mm_packus_epi16(result[0], result[1]);
}

inline __m128i Tint4(__m128i s, __m128i tintWide) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tintWide));
    __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tintWide));
    return _mm_packus_epi16(lo, hi);
}

void BlendUntinted(uint32_t* dst, const uint32_t* src, int count, int mode) {
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        __m128i s = Load(src + i);
        __m128i d = Load(dst + i);
        switch (mode) {
        case 1: Store(dst + i, Additive4(d, s)); break;
        case 2: Store(dst + i, Darken4(d, s)); break;
        case 3: Store(dst + i, Modulate2x4(d, s)); break;
        default: {
            __m128i sAlpha = _mm_and_si128(s, alphaMask);
            int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(sAlpha, alphaMask));
            if (opaque == 0xFFFF) { Store(dst + i, s); break; }
            int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(sAlpha, _mm_setzero_si128()));
            if (clear == 0xFFFF) break;
            int dstOpaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alphaMask), alphaMask));
            if (dstOpaque == 0xFFFF) {
                Store(dst + i, OverOpaque4(d, s));
            } else {
                for (int k = 0; k < 4; ++k) dst[i + k] = ReferencePixel(dst[i + k], src[i + k], 0);
            }
            break;
        }
        }
    }
    for (; i < count; ++i) dst[i] = ReferencePixel(dst[i], src[i], mode);
}

void TintInto(uint32_t* out, const uint32_t* src, int count, uint32_t tint) {
    const __m128i zero = _mm_setzero_si128();
    __m128i tintWide = _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), zero);
    int i = 0;
    for (; i + 4 <= count; i += 4) Store(out + i, Tint4(Load(src + i), tintWide));
    for (; i < count; ++i) out[i] = ReferenceTint(src[i], tint);
}

#else

void BlendUntinted(uint32_t* dst, const uint32_t* src, int count, int mode) {
    for (int i = 0; i < count; ++i) dst[i] = ReferencePixel(dst[i], src[i], mode);
}

void TintInto(uint32_t* out, const uint32_t* src, int count, uint32_t tint) {
    for (int i = 0; i < count; ++i) out[i] = ReferenceTint(src[i], tint);
}

#endif

constexpr int kBlock = 256;

} // namespace

void BlendSpan(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint) {
    if (count <= 0) return;
    if (tint == kNoTint) {
        BlendUntinted(dst, src, count, mode);
        return;
    }
    uint32_t tinted[kBlock];
    for (int done = 0; done < count; done += kBlock) {
        int n = std::min(kBlock, count - done);
        TintInto(tinted, src + done, n, tint);
        BlendUntinted(dst + done, tinted, n, mode);
    }
}

void FillSpan(uint32_t* dst, int count, uint32_t color, int mode) {
    if (count <= 0) return;
    bool normal = mode < 1 || mode > 3;
    if (normal && (color >> 24) == 255) {
        std::fill(dst, dst + count, color);
        return;
    }
    if ((normal || mode == 1 || mode == 2) && (color >> 24) == 0) return;
    if (count < 16) {
        // Narrow strips (outlines, lines, the scanner's trail) are not worth a block.
        for (int i = 0; i < count; ++i) dst[i] = ReferencePixel(dst[i], color, mode);
        return;
    }
    uint32_t block[kBlock];
    std::fill(block, block + std::min(kBlock, count), color);
    for (int done = 0; done < count; done += kBlock) BlendUntinted(dst + done, block, std::min(kBlock, count - done), mode);
}

void FillRows(uint32_t* dst, int stride, int width, int height, uint32_t color, int mode) {
    if (width <= 0 || height <= 0) return;
    if (width >= 16 || mode < 1 || mode > 3) {
        for (int y = 0; y < height; ++y) FillSpan(dst + std::ptrdiff_t(y) * stride, width, color, mode);
        return;
    }
    // Narrow and tall (strips, outlines): the source is one colour, so its part of the formula
    // is worked out once, not per pixel.
    uint32_t a = color >> 24;
    uint32_t term[3];
    for (int c = 0; c < 3; ++c) term[c] = Div255(Channel(color, 8 * c) * a);
    if (mode != 3 && a == 0) return;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = dst + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t d = row[x], out = d & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                uint32_t dc = Channel(d, 8 * c), v;
                if (mode == 1) v = std::min<uint32_t>(255, dc + term[c]);
                else if (mode == 2) v = Div255(dc * (255 - term[c]));
                else v = std::min<uint32_t>(255, 2 * Channel(color, 8 * c) * dc / 255);
                out |= v << (8 * c);
            }
            row[x] = out;
        }
    }
}

void CoverageSpan(uint32_t* dst, const uint8_t* coverage, int count, uint32_t color, int mode) {
    uint32_t block[kBlock];
    uint32_t alpha = color >> 24, rgb = color & 0x00FFFFFFu;
    int i = 0;
    while (i < count) {
        while (i < count && coverage[i] == 0) ++i;
        int start = i;
        while (i < count && coverage[i] != 0 && i - start < kBlock) {
            block[i - start] = rgb | (Div255(alpha * coverage[i]) << 24);
            ++i;
        }
        if (i > start) BlendUntinted(dst + start, block, i - start, mode);
    }
}

} // namespace Sexy::Blend
