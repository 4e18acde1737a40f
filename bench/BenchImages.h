#pragma once
// Pictures shared by the renderer benchmarks.
#include <cmath>
#include <cstdint>
#include <random>

#include "framework/graphics/Image.h"

namespace benchimages {

// Everything in between: every pixel a random colour and a random alpha (the worst case).
inline Sexy::MemoryImage RandomAlpha(int w, int h, uint32_t seed = 7) {
    Sexy::MemoryImage image(w, h);
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) image.Bits()[i] = rng();
    image.BitsChanged();
    return image;
}

inline Sexy::MemoryImage Opaque(int w, int h, uint32_t seed = 8) {
    Sexy::MemoryImage image(w, h);
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) image.Bits()[i] = rng() | 0xFF000000u;
    image.BitsChanged();
    return image;
}

// Like the game's sprites: round shapes, opaque inside, clear outside, soft rims, laid out in
// cells of `cell` pixels.
inline Sexy::MemoryImage Sprites(int w, int h, int cell, uint32_t seed = 9) {
    Sexy::MemoryImage image(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x % cell) - cell / 2.0 + 0.5, dy = (y % cell) - cell / 2.0 + 0.5;
            double r = std::sqrt(dx * dx + dy * dy), edge = cell / 2.0 - 2;
            uint32_t alpha = r < edge - 1 ? 255u : (r > edge + 1 ? 0u : uint32_t((edge + 1 - r) * 127.5));
            image.SetPixel(x, y, (rng() & 0x00FFFFFFu) | (alpha << 24));
        }
    image.BitsChanged();
    return image;
}

} // namespace benchimages
