/*
 * Shared helpers for the graphics tests: loading a font from a file's bytes, and finding the box
 * of pixels that differ from a background colour.
 */
#pragma once
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"

namespace gfxtest {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that cannot be opened gives an empty vector, not an exception.
inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::unique_ptr<Sexy::Font> LoadTestFont(int pixelSize) {
    return Sexy::Font::FromMemory(ReadFileBytes(kFontPath), pixelSize);
}

// Bounding box of the pixels that differ from `background`; empty when none do.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < left; }
};

inline InkBox FindInk(const Sexy::Image& image, uint32_t background) {
    InkBox box;
    // Left and top start past the far edges, so the first differing pixel sets them through min,
    // as -1 does for right and bottom through max.
    box.left = image.Width();
    box.top = image.Height();
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.PixelAt(x, y) != background) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    // With no ink found, left and top would still hold the image size; resetting gives the usual
    // empty box.
    if (box.right < 0) box = InkBox();
    return box;
}

} // namespace gfxtest
