// The baseline loops: SSE2 is part of every x86-64, four pixels at a time.
#include <emmintrin.h>

#include <cstring>

#include "framework/graphics/SsePartial.h"

namespace Sexy::Blend {
namespace {

// The four-pixel vector type for Loops. SSE2 has no general byte shuffle, so alphas are moved by
// shifts and 16-bit shuffles. With a single 128-bit lane, Lo8 holds pixels 0 and 1 and Hi8 holds 2
// and 3.
struct Sse2 {
    using R = __m128i;
    static constexpr int kPixels = 4;
    static R Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint32_t* p, R v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static R LoadPartial(const uint32_t* p, int n) { return LoadUpTo4(p, n); }
    static void StorePartial(uint32_t* p, R v, int n) { StoreUpTo4(p, v, n); }
    static R OpaqueBeyond(int n) { return Load(kOpaqueTable + 16 - n); }
    static R Set32(uint32_t v) { return _mm_set1_epi32(int(v)); }
    static R Set16(int v) { return _mm_set1_epi16(short(v)); }
    static R Lo8(R v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static R Hi8(R v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    static R Pack16(R lo, R hi) { return _mm_packus_epi16(lo, hi); }
    static R Add16(R a, R b) { return _mm_add_epi16(a, b); }
    static R Sub16(R a, R b) { return _mm_sub_epi16(a, b); }
    static R MulLo16(R a, R b) { return _mm_mullo_epi16(a, b); }
    static R MulHi16(R a, R b) { return _mm_mulhi_epu16(a, b); }
    template <int k> static R Srli16(R a) { return _mm_srli_epi16(a, k); }
    template <int k> static R Slli16(R a) { return _mm_slli_epi16(a, k); }
    // A signed compare is enough, as Doubled passes remainders of 0 to 254. A true lane is all
    // ones, and its top bit becomes the 1 that Doubled adds.
    static R CmpGt16(R a, R b) { return _mm_cmpgt_epi16(a, b); }
    static R And(R a, R b) { return _mm_and_si128(a, b); }
    static R Or(R a, R b) { return _mm_or_si128(a, b); }
    static R AddSat8(R a, R b) { return _mm_adds_epu8(a, b); }
    static R Zero() { return _mm_setzero_si128(); }
    // Has to wrap, not saturate, because OverOpaque adds negative steps as bytes. Source 50 at
    // alpha 128 over 200 gives a step of 75, negated to 181, and 200 + 181 wraps to 125.
    static R Add8(R a, R b) { return _mm_add_epi8(a, b); }
    static R Sub8(R a, R b) { return _mm_sub_epi8(a, b); }
    static R SubSat8(R a, R b) { return _mm_subs_epu8(a, b); }
    static R CmpEq8(R a, R b) { return _mm_cmpeq_epi8(a, b); }
    static R Xor(R a, R b) { return _mm_xor_si128(a, b); }
    // Each pixel's alpha in both 16-bit lanes of it, or in the low one only.
    static constexpr bool kWidenForProducts = false;
    // The upper 16-bit lane ends up 0. That is the alpha byte's weight when green and alpha are
    // multiplied together, so the destination's alpha survives.
    static R AlphaLow(R v) { return _mm_srli_epi32(v, 24); }
    static R AlphaPair(R v) {
        R a = AlphaLow(v);
        return _mm_or_si128(a, _mm_slli_epi32(a, 16));
    }
    // Lane 3 of each widened pixel is its alpha; one shuffle handles the low pixel, the other the
    // high one.
    static R Spread(R wide) {
        wide = _mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
        return _mm_shufflehi_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3));
    }
    static R AlphaLo(R v) { return Spread(Lo8(v)); }
    static R Alpha16(R wide) { return Spread(wide); }
    static R AlphaHi(R v) { return Spread(Hi8(v)); }
    // The same questions asked of the pixels in memory with general registers, which are idle
    // while the vector units blend.
    static constexpr uint64_t kAlphas = 0xFF000000FF000000ull;
    // Reads four whole pixels, so it suits full groups only; memcpy allows any alignment. A bit
    // survives a & b only if both halves have it, so a single alpha of 254 fails the test.
    static bool AllAlphaFFAt(const uint32_t* p) {
        uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 2, 8);
        return (a & b & kAlphas) == kAlphas;
    }
    static bool AllAlphaZeroAt(const uint32_t* p) {
        uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + 2, 8);
        return ((a | b) & kAlphas) == 0;
    }
    // Byte compares straight on the pixels, the alpha bytes' results picked from the mask.
    static bool AllAlphaFF(R v) { return (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) & 0x8888) == 0x8888; }
    static bool AllAlphaZero(R v) {
        return (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) & 0x8888) == 0x8888;
    }
};

} // namespace
} // namespace Sexy::Blend

#include "framework/graphics/BlendVector.h"

namespace Sexy::Blend {

const Kernels& Sse2Kernels() {
    // A local static, so the table is built on first use and its address stays valid for
    // UseKernels.
    static const Kernels kernels{SimdLevel::Sse2, &Loops<Sse2>::BlendSpan, &Loops<Sse2>::BlendSpanOnOpaque,
                                  &Loops<Sse2>::AddTerms,
                                  &Loops<Sse2>::FillRows,
                                  &Sampling::BilinearRow};
    return kernels;
}

} // namespace Sexy::Blend
