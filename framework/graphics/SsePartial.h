#pragma once
// Loads and stores of 0..4 pixels that touch no memory past the last one (row ends, narrow
// strips). Internal linkage: included by the files of each instruction set.
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

namespace Sexy::Blend {
namespace {

inline __m128i LoadUpTo4(const uint32_t* p, int n) {
    switch (n) {
    case 0: return _mm_setzero_si128();
    case 1: return _mm_cvtsi32_si128(int(p[0]));
    case 2: return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    case 3: return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_cvtsi32_si128(int(p[2])));
    default: return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
}

inline void StoreUpTo4(uint32_t* p, __m128i v, int n) {
    switch (n) {
    case 0: return;
    case 1: p[0] = uint32_t(_mm_cvtsi128_si32(v)); return;
    case 2: _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); return;
    case 3:
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
        p[2] = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
        return;
    default: _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); return;
    }
}

// Lane k is 0xFF000000 when k >= n, else 0: read from kOpaqueTable + 16 - n.
alignas(64) constexpr uint32_t kOpaqueTable[32] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
    0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};

} // namespace
} // namespace Sexy::Blend
