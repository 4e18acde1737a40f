// Eight pixels at a time; built with -mavx2 and only called when the processor has it.
#include <immintrin.h>

#include "framework/graphics/SsePartial.h"

namespace Sexy::Blend {
namespace {

// The vector type that Loops in BlendVector.h is compiled with here. Unpacks, packs and byte
// shuffles work within each 128-bit half, so Lo8 holds pixels 0, 1, 4, 5 and Hi8 holds 2, 3, 6, 7;
// Pack16 undoes exactly that order. A new helper for widened pixels has to follow the same split.
struct Avx2 {
    using R = __m256i;
    static constexpr int kPixels = 8;
    static R Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint32_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    // For n from 1 to 7: n = 6 takes four pixels into the low half and two into the high one, and
    // n = 4 asks the helper for 0 pixels above.
    static R LoadPartial(const uint32_t* p, int n) {
        if (n >= 4) return _mm256_inserti128_si256(_mm256_castsi128_si256(LoadUpTo4(p, 4)), LoadUpTo4(p + 4, n - 4), 1);
        // The zero-extending cast matters: a plain cast leaves the upper half undefined, and
        // AllAlphaZero looks at all eight pixels.
        return _mm256_zextsi128_si256(LoadUpTo4(p, n));
    }
    static void StorePartial(uint32_t* p, R v, int n) {
        if (n >= 4) {
            StoreUpTo4(p, _mm256_castsi256_si128(v), 4);
            StoreUpTo4(p + 4, _mm256_extracti128_si256(v, 1), n - 4);
        } else {
            StoreUpTo4(p, _mm256_castsi256_si128(v), n);
        }
    }
    // For n = 3 this reads table entries 13 to 20, so the padding starts at the fourth pixel.
    // Group ORs it onto a short load so that lanes past the row pass the opaque test.
    static R OpaqueBeyond(int n) { return Load(kOpaqueTable + 16 - n); }
    static R Set32(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    static R Set16(int v) { return _mm256_set1_epi16(short(v)); }
    static R Lo8(R v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static R Hi8(R v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    // Saturation does real work here: Loops::Doubled can reach 510, which this caps at 255 as the
    // reference does. Lanes are read as signed, so 32768 and up would turn into 0.
    static R Pack16(R lo, R hi) { return _mm256_packus_epi16(lo, hi); }
    static R Add16(R a, R b) { return _mm256_add_epi16(a, b); }
    static R Sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
    static R MulLo16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    // Must be the unsigned form: x + 128 in Div255 goes up to 65153, past the signed range.
    static R MulHi16(R a, R b) { return _mm256_mulhi_epu16(a, b); }
    template <int k> static R Srli16(R a) { return _mm256_srli_epi16(a, k); }
    template <int k> static R Slli16(R a) { return _mm256_slli_epi16(a, k); }
    static R CmpGt16(R a, R b) { return _mm256_cmpgt_epi16(a, b); }
    static R And(R a, R b) { return _mm256_and_si256(a, b); }
    static R Or(R a, R b) { return _mm256_or_si256(a, b); }
    static R AddSat8(R a, R b) { return _mm256_adds_epu8(a, b); }
    static R Zero() { return _mm256_setzero_si256(); }
    static R Add8(R a, R b) { return _mm256_add_epi8(a, b); }
    static R Sub8(R a, R b) { return _mm256_sub_epi8(a, b); }
    static R SubSat8(R a, R b) { return _mm256_subs_epu8(a, b); }
    static R CmpEq8(R a, R b) { return _mm256_cmpeq_epi8(a, b); }
    static R Xor(R a, R b) { return _mm256_xor_si256(a, b); }
    // Each pixel's alpha in both 16-bit lanes of it, or in the low one only.
    static R AlphaPair(R v) {
        const R pick = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1,
                                        3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
        return _mm256_shuffle_epi8(v, pick);
    }
    static R AlphaLow(R v) { return _mm256_srli_epi32(v, 24); }
    static bool AllAlphaFFAt(const uint32_t* p) { return AllAlphaFF(Load(p)); }
    static bool AllAlphaZeroAt(const uint32_t* p) { return AllAlphaZero(Load(p)); }
    // Sends OverOpaque and Weighted down their widened branch, the one that calls ColourAlphaLo
    // and ColourAlphaHi.
    static constexpr bool kWidenForProducts = true;
    // AlphaLo and AlphaHi with 0 in the alpha lane.
    static R ColourAlphaLo(R v) {
        // Byte 3 is the first pixel's alpha and byte 7 the second's; -1 writes 0, the weight that
        // keeps the destination's alpha. The indices repeat because the shuffle cannot cross the
        // 128-bit halves.
        const R pick = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, -1, -1, 7, -1, 7, -1, 7, -1, -1, -1,
                                        3, -1, 3, -1, 3, -1, -1, -1, 7, -1, 7, -1, 7, -1, -1, -1);
        return _mm256_shuffle_epi8(v, pick);
    }
    static R ColourAlphaHi(R v) {
        const R pick = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, -1, -1, 15, -1, 15, -1, 15, -1, -1, -1,
                                        11, -1, 11, -1, 11, -1, -1, -1, 15, -1, 15, -1, 15, -1, -1, -1);
        return _mm256_shuffle_epi8(v, pick);
    }
    // Each pixel's alpha byte into the four 16-bit lanes of its widened form.
    static R AlphaLo(R v) {
        const R pick = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                        3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
        return _mm256_shuffle_epi8(v, pick);
    }
    static R AlphaHi(R v) {
        const R pick = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,
                                        11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
        return _mm256_shuffle_epi8(v, pick);
    }
    // The alpha lane of each widened pixel into all four of its lanes.
    static R Alpha16(R wide) {
        // The input is already 16 bits wide, so both bytes of the alpha lane are copied: 6 and 7
        // for the first pixel, 14 and 15 for the second.
        const R pick = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,
                                        6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
        return _mm256_shuffle_epi8(wide, pick);
    }
    static bool AllAlphaFF(R v) { return _mm256_testc_si256(v, Set32(0xFF000000u)); }
    static bool AllAlphaZero(R v) { return _mm256_testz_si256(v, Set32(0xFF000000u)); }
};

} // namespace
} // namespace Sexy::Blend

#include "framework/graphics/BlendVector.h"

namespace Sexy::Blend {

const Kernels& Avx2Kernels() {
    // Filled by position: the two span entries have one type, so swapping them would still compile
    // and let translucent destinations skip their alpha test.
    static const Kernels kernels{SimdLevel::Avx2, &Loops<Avx2>::BlendSpan, &Loops<Avx2>::BlendSpanOnOpaque,
                                  &Loops<Avx2>::AddTerms,
                                  &Loops<Avx2>::FillRows,
                                  &Sampling::BilinearRowAvx2};
    return kernels;
}

} // namespace Sexy::Blend
