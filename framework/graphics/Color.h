/*
 * Keeps a colour as four separate integers and converts it to and from one packed 32-bit value.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace Sexy {

// A colour with components 0..255; larger values given to the constructor are clamped.
struct Color {
    int r = 0, g = 0, b = 0, a = 255;

    constexpr Color() = default;
    constexpr Color(int red, int green, int blue, int alpha = 255)
        : r(Clamp(red)), g(Clamp(green)), b(Clamp(blue)), a(Clamp(alpha)) {}
    // From 0xAARRGGBB.
    static constexpr Color FromARGB(uint32_t argb) {
        // 0x80FF0000 gives r 255, g 0, b 0 and a 128.
        return Color(int((argb >> 16) & 255), int((argb >> 8) & 255), int(argb & 255), int(argb >> 24));
    }
    constexpr uint32_t ToARGB() const {
        // The bytes are joined without masking, so each component must be within 0..255; the
        // fields are public and can be set past the clamp.
        return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return Color(255, 255, 255); }
    static constexpr Color Black() { return Color(0, 0, 0); }

private:
    static constexpr int Clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
};

} // namespace Sexy
