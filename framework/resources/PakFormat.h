#pragma once
// Constants of our archive layout, shared by the reader (PakInterface.cpp, where the layout is
// described) and the writer (PakWriter.cpp).
#include <cstddef>
#include <cstdint>

namespace Sexy::PakFormat {

inline constexpr uint8_t kMagic[4] = {'P', 'L', 'P', 'K'};
inline constexpr uint32_t kVersion = 1;
inline constexpr size_t kHeaderSize = 16;

inline constexpr uint8_t kStored = 0;
inline constexpr uint8_t kDeflated = 1;

// Fixed part of an index entry: name length (2), method (1), offset, size, stored size (8 each).
inline constexpr size_t kEntryFixedSize = 2 + 1 + 8 + 8 + 8;

// Caps that keep a damaged index from making us allocate or loop without bound.
inline constexpr uint32_t kMaxEntries = 1u << 20;
inline constexpr size_t kMaxNameLength = 1024;
inline constexpr uint64_t kMaxInflatedSize = uint64_t(1) << 30;
// deflate cannot expand data by more than about 1032:1; a larger claim is a damaged index.
inline constexpr uint64_t kMaxDeflateRatio = 1040;

inline void PutU16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
inline void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void PutU64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline uint16_t GetU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t GetU32(const uint8_t* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
inline uint64_t GetU64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

} // namespace Sexy::PakFormat
