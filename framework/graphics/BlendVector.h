#pragma once
// The pixel loops written once over a vector type V, compiled once per instruction set (each
// BlendXxx.cpp defines V and includes this). Everything here has internal linkage, so no code
// built for a wide instruction set can leak into another file's use of a shared inline function.
//
// Four channels are widened to 16-bit lanes, where every product of two channels (at most
// 255 * 255) and every sum below still fits. x / 255 rounded is mulhi(x + 128, 257), exact over
// 0..65535, so it equals Div255.
#include <cstddef>
#include <cstdint>
#include "framework/graphics/Blend.h"
#include "framework/graphics/BlendKernels.h"

namespace Sexy::Blend {
namespace {

template <class V>
struct Loops {
    using R = typename V::R;
    static constexpr int W = V::kPixels;

    static R Div255(R x) { return V::MulHi16(V::Add16(x, V::Set16(128)), V::Set16(257)); }

    // Constants of the span loops, made once per span and kept in registers.
    struct K {
        R c128 = V::Set16(128), c257 = V::Set16(257), c255 = V::Set16(255);
        R alpha = V::Set32(0xFF000000u), colour = V::Set32(0x00FFFFFFu), lowBytes = V::Set32(0x00FF00FFu);
    };
    static R Div255(R x, const K& k) { return V::MulHi16(V::Add16(x, k.c128), k.c257); }

    // floor(2 * s * d / 255) from x = s * d: 2q + (remainder >= 128); q = floor(x / 255) is
    // mulhi(x, 0x8081) >> 7, exact for 16-bit x. Truncating keeps grey 128 neutral.
    static R Doubled(R x) {
        R q = V::template Srli16<7>(V::MulHi16(x, V::Set16(0x8081)));
        R r = V::Sub16(x, V::Sub16(V::template Slli16<8>(q), q));
        R up = V::template Srli16<15>(V::CmpGt16(r, V::Set16(127)));
        return V::Add16(V::Add16(q, q), up);
    }

    // Over on an opaque destination: s * a + d * (255 - a) over 255 is d + (s - d) * a / 255, so
    // one product per channel. It is taken on |s - d| (bytes, so it fits) and its sign put back
    // after the division; rounding to nearest is symmetric here (x / 255 never ends in .5), so
    // this equals the two-product form exactly. The channels are split in place (blue and red,
    // green and alpha, in 16-bit lanes), which needs no unpacking; the alpha lane's weight is 0,
    // so the destination's alpha (255) is kept.
    static R OverOpaque(R d, R s, const K& k) {
        R up = V::SubSat8(s, d), down = V::SubSat8(d, s);
        R diff = V::Or(up, down), step;
        if constexpr (V::kWidenForProducts) {
            // Where byte shuffles are cheap: widened, each pixel's alpha spread by one shuffle.
            R lo = Div255(V::MulLo16(V::Lo8(diff), V::ColourAlphaLo(s)), k);
            R hi = Div255(V::MulLo16(V::Hi8(diff), V::ColourAlphaHi(s)), k);
            step = V::Pack16(lo, hi);
        } else {
            R br = Div255(V::MulLo16(V::And(diff, k.lowBytes), V::AlphaPair(s)), k);
            R ga = Div255(V::MulLo16(V::template Srli16<8>(diff), V::AlphaLow(s)), k);
            step = V::Or(br, V::template Slli16<8>(ga));
        }
        R fall = V::CmpEq8(up, V::Zero()); // -1 where the source is the darker: step down
        return V::Add8(d, V::Sub8(V::Xor(step, fall), fall));
    }

    // Tinted source over an opaque destination without narrowing the tinted pixels back to
    // bytes in between; the tinted alpha lane counts as 255 as above.
    static R TintOverOpaque(R d, R s, R tintWide, const K& k) {
        R alphaLane = V::Lo8(k.alpha);
        R sLo = Div255(V::MulLo16(V::Lo8(s), tintWide), k), sHi = Div255(V::MulLo16(V::Hi8(s), tintWide), k);
        R aLo = V::Alpha16(sLo), aHi = V::Alpha16(sHi);
        R lo = V::Add16(V::MulLo16(V::Or(sLo, alphaLane), aLo), V::MulLo16(V::Lo8(d), V::Sub16(k.c255, aLo)));
        R hi = V::Add16(V::MulLo16(V::Or(sHi, alphaLane), aHi), V::MulLo16(V::Hi8(d), V::Sub16(k.c255, aHi)));
        return V::Pack16(Div255(lo, k), Div255(hi, k));
    }

    // The source colour weighted by its alpha, alpha lane 0 (its weight is 0).
    static R Weighted(R s, const K& k) {
        if constexpr (V::kWidenForProducts) {
            return V::Pack16(Div255(V::MulLo16(V::Lo8(s), V::ColourAlphaLo(s)), k),
                             Div255(V::MulLo16(V::Hi8(s), V::ColourAlphaHi(s)), k));
        } else {
            R br = Div255(V::MulLo16(V::And(s, k.lowBytes), V::AlphaPair(s)), k);
            R ga = Div255(V::MulLo16(V::template Srli16<8>(s), V::AlphaLow(s)), k);
            return V::Or(br, V::template Slli16<8>(ga));
        }
    }

    static R Additive(R d, R s, const K& k) { return V::AddSat8(d, Weighted(s, k)); }

    static R Darken(R d, R s, const K& k) {
        R w = Weighted(s, k);
        R lo = Div255(V::MulLo16(V::Lo8(d), V::Sub16(k.c255, V::Lo8(w))), k);
        R hi = Div255(V::MulLo16(V::Hi8(d), V::Sub16(k.c255, V::Hi8(w))), k);
        return V::Pack16(lo, hi);
    }

    // The alpha lane multiplies by the neutral 128, which keeps the destination's alpha.
    static R Modulate2x(R d, R s) {
        R grey = V::Or(V::And(s, V::Set32(0x00FFFFFFu)), V::Set32(0x80000000u));
        R lo = Doubled(V::MulLo16(V::Lo8(grey), V::Lo8(d)));
        R hi = Doubled(V::MulLo16(V::Hi8(grey), V::Hi8(d)));
        return V::Pack16(lo, hi);
    }

    static R Tint(R s, R tintWide) {
        return V::Pack16(Div255(V::MulLo16(V::Lo8(s), tintWide)), Div255(V::MulLo16(V::Hi8(s), tintWide)));
    }

    static R LoadN(const uint32_t* p, int n) { return n == W ? V::Load(p) : V::LoadPartial(p, n); }
    static void StoreN(uint32_t* p, R v, int n) {
        if (n == W) V::Store(p, v);
        else V::StorePartial(p, v, n);
    }

    // Over where some destination pixels are translucent (scratch layers): pixel by pixel.
    [[gnu::noinline, gnu::cold]] static void OverEach(uint32_t* dst, R s, int n) {
        alignas(64) uint32_t lanes[W];
        V::Store(lanes, s);
        for (int k = 0; k < n; ++k) dst[k] = ReferencePixel(dst[k], lanes[k], 0);
    }

    // n (1..W) pixels. OpaqueDst: the caller knows every destination pixel is opaque.
    template <int Mode, bool Tinted, bool OpaqueDst = false>
    static void Group(uint32_t* dst, const uint32_t* src, int n, R tintWide, const K& k) {
        R s = LoadN(src, n);
        // A tint never raises alpha, so clear stays clear; mode 3 ignores alpha.
        if (Mode != 3 && V::AllAlphaZero(s)) return;
        if constexpr (Mode == 0 && Tinted) {
            R d = LoadN(dst, n);
            R dPadded = n == W ? d : V::Or(d, V::OpaqueBeyond(n));
            if (!OpaqueDst && !V::AllAlphaFF(dPadded)) OverEach(dst, Tint(s, tintWide), n);
            else StoreN(dst, TintOverOpaque(d, s, tintWide, k), n);
            return;
        }
        if constexpr (Tinted) s = Tint(s, tintWide);
        if constexpr (Mode == 0) {
            if (n == W && V::AllAlphaFF(s)) {
                V::Store(dst, s);
                return;
            }
            if (Tinted && V::AllAlphaZero(s)) return;
            R d = LoadN(dst, n);
            R dPadded = n == W ? d : V::Or(d, V::OpaqueBeyond(n));
            if (!OpaqueDst && !V::AllAlphaFF(dPadded)) {
                OverEach(dst, s, n);
                return;
            }
            StoreN(dst, OverOpaque(d, s, k), n);
        } else if constexpr (Mode == 1) {
            R d = LoadN(dst, n);
            if (V::AllAlphaFF(s)) StoreN(dst, V::AddSat8(d, V::And(s, k.colour)), n);
            else StoreN(dst, Additive(d, s, k), n);
        } else if constexpr (Mode == 2) {
            StoreN(dst, Darken(LoadN(dst, n), s, k), n);
        } else {
            StoreN(dst, Modulate2x(LoadN(dst, n), s), n);
        }
    }

    template <int Mode, bool Tinted, bool OpaqueDst = false>
    static void Span(uint32_t* dst, const uint32_t* src, int count, uint32_t tint) {
        R tintWide = V::Lo8(V::Set32(tint));
        const K k;
        int i = 0;
        for (; i + W <= count; i += W) Group<Mode, Tinted, OpaqueDst>(dst + i, src + i, W, tintWide, k);
        if (i < count) Group<Mode, Tinted, OpaqueDst>(dst + i, src + i, count - i, tintWide, k);
    }

    // Untinted over, the most common draw, in a loop of its own: opaque groups are copied on the
    // path that falls straight through, clear ones cost one more test.
    template <bool OpaqueDst>
    static void OverSpan(uint32_t* dst, const uint32_t* src, int count) {
        const K k;
        int i = 0;
        for (; i + W <= count; i += W) {
            R s = V::Load(src + i);
            if (V::AllAlphaFFAt(src + i)) {
                V::Store(dst + i, s);
                continue;
            }
            if (V::AllAlphaZeroAt(src + i)) continue;
            R d = V::Load(dst + i);
            if (OpaqueDst || V::AllAlphaFF(d)) [[likely]]
                V::Store(dst + i, OverOpaque(d, s, k));
            else
                OverEach(dst + i, s, W);
        }
        if (i < count) Group<0, false, OpaqueDst>(dst + i, src + i, count - i, V::Zero(), k);
    }

    template <bool Tinted>
    static void SpanOfMode(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint) {
        switch (mode) {
        case 1: Span<1, Tinted>(dst, src, count, tint); break;
        case 2: Span<2, Tinted>(dst, src, count, tint); break;
        case 3: Span<3, Tinted>(dst, src, count, tint); break;
        default:
            if constexpr (Tinted) Span<0, true>(dst, src, count, tint);
            else OverSpan<false>(dst, src, count);
            break;
        }
    }

    static void BlendSpan(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint) {
        if (count <= 0) return;
        if (tint == kNoTint) SpanOfMode<false>(dst, src, count, mode, tint);
        else SpanOfMode<true>(dst, src, count, mode, tint);
    }

    // Terms are opaque or wholly 0, so adding their colour is all, and runs of 0 are passed over.
    static void AddTerms(uint32_t* dst, const uint32_t* terms, int count) {
        const K k;
        int i = 0;
        for (; i + W <= count; i += W) {
            R t = V::Load(terms + i);
            if (V::AllAlphaZero(t)) continue;
            V::Store(dst + i, V::AddSat8(V::Load(dst + i), V::And(t, k.colour)));
        }
        if (i < count) Group<1, false>(dst + i, terms + i, count - i, V::Zero(), k);
    }

    // Only over reads the destination's alpha; the other modes keep it and need no variant.
    static void BlendSpanOnOpaque(uint32_t* dst, const uint32_t* src, int count, int mode, uint32_t tint) {
        if (count <= 0) return;
        if (mode >= 1 && mode <= 3) return BlendSpan(dst, src, count, mode, tint);
        if (tint == kNoTint) OverSpan<true>(dst, src, count);
        else Span<0, true, true>(dst, src, count, tint);
    }

    // --- one colour over rectangles: the colour's part of each formula is worked out once.

    static constexpr uint32_t Ch(uint32_t p, int shift) { return (p >> shift) & 255u; }

    // Rectangles narrower than a vector (outlines, the scanner's strips): the width is a
    // constant in the loop, so the partial loads and stores lose their branches.
    template <int N, class Op>
    static void NarrowRows(uint32_t* dst, int stride, int width, int height, Op& op) {
        if constexpr (N < W) {
            if (width == N) {
                for (int y = 0; y < height; ++y) op(dst + std::ptrdiff_t(y) * stride, N);
                return;
            }
            NarrowRows<N + 1>(dst, stride, width, height, op);
        }
    }

    template <class Op>
    static void EachGroup(uint32_t* dst, int stride, int width, int height, Op op) {
        if (width < W) {
            NarrowRows<1>(dst, stride, width, height, op);
            return;
        }
        for (int y = 0; y < height; ++y) {
            uint32_t* row = dst + std::ptrdiff_t(y) * stride;
            int i = 0;
            for (; i + W <= width; i += W) op(row + i, W);
            if (i < width) op(row + i, width - i);
        }
    }

    static void FillRows(uint32_t* dst, int stride, int width, int height, uint32_t color, int mode) {
        if (width <= 0 || height <= 0) return;
        uint32_t a = color >> 24;
        if (mode < 1 || mode > 3) mode = 0;
        if (mode != 3 && a == 0) return;
        if (mode == 0 && a == 255) {
            R solid = V::Set32(color);
            EachGroup(dst, stride, width, height, [&](uint32_t* p, int n) { StoreN(p, solid, n); });
            return;
        }
        if (mode == 0) {
            R term = V::MulLo16(V::Lo8(V::Set32(color | 0xFF000000u)), V::Set16(int(a)));
            R keep = V::Set16(int(255 - a));
            R colorVector = V::Set32(color);
            EachGroup(dst, stride, width, height, [&](uint32_t* p, int n) {
                R d = LoadN(p, n);
                R dPadded = n == W ? d : V::Or(d, V::OpaqueBeyond(n));
                if (!V::AllAlphaFF(dPadded)) {
                    OverEach(p, colorVector, n);
                    return;
                }
                R lo = Div255(V::Add16(term, V::MulLo16(V::Lo8(d), keep)));
                R hi = Div255(V::Add16(term, V::MulLo16(V::Hi8(d), keep)));
                StoreN(p, V::Pack16(lo, hi), n);
            });
            return;
        }
        uint32_t weighted = 0;
        for (int shift = 0; shift < 24; shift += 8) weighted |= Div255Scalar(Ch(color, shift) * a) << shift;
        if (mode == 1) {
            R inc = V::Set32(weighted);
            EachGroup(dst, stride, width, height, [&](uint32_t* p, int n) { StoreN(p, V::AddSat8(LoadN(p, n), inc), n); });
        } else if (mode == 2) {
            R keep = V::Sub16(V::Set16(255), V::Lo8(V::Set32(weighted)));
            EachGroup(dst, stride, width, height, [&](uint32_t* p, int n) {
                R d = LoadN(p, n);
                StoreN(p, V::Pack16(Div255(V::MulLo16(V::Lo8(d), keep)), Div255(V::MulLo16(V::Hi8(d), keep))), n);
            });
        } else {
            R grey = V::Lo8(V::Set32((color & 0x00FFFFFFu) | 0x80000000u));
            EachGroup(dst, stride, width, height, [&](uint32_t* p, int n) {
                R d = LoadN(p, n);
                StoreN(p, V::Pack16(Doubled(V::MulLo16(V::Lo8(d), grey)), Doubled(V::MulLo16(V::Hi8(d), grey))), n);
            });
        }
    }

    static constexpr uint32_t Div255Scalar(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
};

} // namespace
} // namespace Sexy::Blend
