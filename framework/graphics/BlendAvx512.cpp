// Sixteen pixels at a time, with masked loads and stores for the ends of rows; built with
// -mavx512f -mavx512bw and only called when the processor has both.
#include <immintrin.h>

#include "framework/graphics/SsePartial.h"

namespace Sexy::Blend {
namespace {

struct Avx512 {
    using R = __m512i;
    static constexpr int kPixels = 16;
    static __mmask16 FirstN(int n) { return __mmask16((1u << n) - 1u); }
    static R Load(const uint32_t* p) { return _mm512_loadu_si512(p); }
    static void Store(uint32_t* p, R v) { _mm512_storeu_si512(p, v); }
    static R LoadPartial(const uint32_t* p, int n) { return _mm512_maskz_loadu_epi32(FirstN(n), p); }
    static void StorePartial(uint32_t* p, R v, int n) { _mm512_mask_storeu_epi32(p, FirstN(n), v); }
    static R OpaqueBeyond(int n) { return Load(kOpaqueTable + 16 - n); }
    static R Set32(uint32_t v) { return _mm512_set1_epi32(int(v)); }
    static R Set16(int v) { return _mm512_set1_epi16(short(v)); }
    static R Lo8(R v) { return _mm512_unpacklo_epi8(v, _mm512_setzero_si512()); }
    static R Hi8(R v) { return _mm512_unpackhi_epi8(v, _mm512_setzero_si512()); }
    static R Pack16(R lo, R hi) { return _mm512_packus_epi16(lo, hi); }
    static R Add16(R a, R b) { return _mm512_add_epi16(a, b); }
    static R Sub16(R a, R b) { return _mm512_sub_epi16(a, b); }
    static R MulLo16(R a, R b) { return _mm512_mullo_epi16(a, b); }
    static R MulHi16(R a, R b) { return _mm512_mulhi_epu16(a, b); }
    template <int k> static R Srli16(R a) { return _mm512_srli_epi16(a, k); }
    template <int k> static R Slli16(R a) { return _mm512_slli_epi16(a, k); }
    static R CmpGt16(R a, R b) { return _mm512_movm_epi16(_mm512_cmpgt_epi16_mask(a, b)); }
    static R And(R a, R b) { return _mm512_and_si512(a, b); }
    static R Or(R a, R b) { return _mm512_or_si512(a, b); }
    static R AddSat8(R a, R b) { return _mm512_adds_epu8(a, b); }
    static R Zero() { return _mm512_setzero_si512(); }
    static R Add8(R a, R b) { return _mm512_add_epi8(a, b); }
    static R Sub8(R a, R b) { return _mm512_sub_epi8(a, b); }
    static R SubSat8(R a, R b) { return _mm512_subs_epu8(a, b); }
    static R CmpEq8(R a, R b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
    static R Xor(R a, R b) { return _mm512_xor_si512(a, b); }
    // Each pixel's alpha in both 16-bit lanes of it, or in the low one only.
    static R AlphaPair(R v) {
        return _mm512_shuffle_epi8(v, _mm512_set4_epi32(int(0xFF0FFF0Fu), int(0xFF0BFF0Bu), int(0xFF07FF07u), int(0xFF03FF03u)));
    }
    static bool AllAlphaFFAt(const uint32_t* p) { return AllAlphaFF(Load(p)); }
    static bool AllAlphaZeroAt(const uint32_t* p) { return AllAlphaZero(Load(p)); }
    static constexpr bool kWidenForProducts = false;
    static R AlphaLow(R v) {
        return _mm512_shuffle_epi8(v, _mm512_set4_epi32(int(0xFFFFFF0Fu), int(0xFFFFFF0Bu), int(0xFFFFFF07u), int(0xFFFFFF03u)));
    }
    // The same byte choice in each 128-bit lane: `first` into the four 16-bit lanes of the
    // lane's first widened pixel, `second` into its second's.
    static R Pick(int first, int second) {
        const uint32_t f = 0xFF00FF00u | uint32_t(first) << 16 | uint32_t(first);
        const uint32_t s = 0xFF00FF00u | uint32_t(second) << 16 | uint32_t(second);
        return _mm512_set4_epi32(int(s), int(s), int(f), int(f));
    }
    static R AlphaLo(R v) { return _mm512_shuffle_epi8(v, Pick(3, 7)); }
    static R AlphaHi(R v) { return _mm512_shuffle_epi8(v, Pick(11, 15)); }
    // The alpha lane of each widened pixel into all four of its lanes.
    static R Alpha16(R wide) {
        const uint32_t first = 0x07060706u, second = 0x0F0E0F0Eu;
        return _mm512_shuffle_epi8(wide, _mm512_set4_epi32(int(second), int(second), int(first), int(first)));
    }
    static bool AllAlphaFF(R v) {
        R m = Set32(0xFF000000u);
        return _mm512_cmpeq_epi32_mask(_mm512_and_si512(v, m), m) == 0xFFFF;
    }
    static bool AllAlphaZero(R v) { return _mm512_test_epi32_mask(v, Set32(0xFF000000u)) == 0; }
};

} // namespace
} // namespace Sexy::Blend

#include "framework/graphics/BlendVector.h"

namespace Sexy::Blend {

const Kernels& Avx512Kernels() {
    static const Kernels kernels{SimdLevel::Avx512, &Loops<Avx512>::BlendSpan, &Loops<Avx512>::BlendSpanOnOpaque,
                                  &Loops<Avx512>::AddTerms,
                                  &Loops<Avx512>::FillRows,
                                  &Sampling::BilinearRowAvx2};
    return kernels;
}

} // namespace Sexy::Blend
