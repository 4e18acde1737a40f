/*
 * Holds the fast span blenders to slow per-pixel reference versions. Hand-worked pixels first pin
 * down the reference itself; after that random spans go through both versions from identical
 * copies of the destination and must match exactly. Plain blending, solid fills, coverage masks
 * and strided rectangles are compared this way. The generators have fixed seeds, so a round named
 * in a failure message can be reproduced.
 */
#include "framework/graphics/Blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Sexy;

// The range includes 255 * 255 = 65025, the largest product of two 8-bit channels. As 255 is odd,
// x / 255 never falls exactly on a half, so rounding to nearest has no ties to settle: 25600 / 255
// = 100.39 must give 100.
TEST(Blend, Div255RoundsToNearestOverTheWholeRange) {
    for (uint32_t x = 0; x <= 65535; ++x)
        ASSERT_EQ(Blend::Div255(x), uint32_t(std::lround(x / 255.0))) << x;
}

// Pixels are packed as alpha, red, green, blue from the top byte down. Modes run 0 over, 1
// additive, 2 darken, 3 modulate2x.
struct PixelCase {
    const char* what;
    int mode;
    uint32_t dst, src, expected;
};

TEST(Blend, ModesOnKnownPixels) {
    // The translucent case shows that colours are not premultiplied: alpha becomes 128 + 128 * 127
    // / 255 = 192 (C0), red 255 * 128 / 192 = 170 (AA) and blue 255 * 64 / 192 = 85 (55). For
    // darken, 200 * (255 - 128) / 255 = 99.6 rounds to 100 (64).
    const PixelCase cases[] = {
        {"over: half white on black", 0, 0xFF000000, 0x80FFFFFF, 0xFF808080},
        {"over: opaque source replaces", 0, 0xFF204060, 0xFFA0B0C0, 0xFFA0B0C0},
        {"over: transparent source leaves dst", 0, 0xFF204060, 0x00FFFFFF, 0xFF204060},
        {"over: onto transparent keeps colour", 0, 0x00000000, 0x80FF0000, 0x80FF0000},
        {"over: onto translucent weights by alpha", 0, 0x800000FF, 0x80FF0000, 0xC0AA0055},
        {"additive: weighted by source alpha", 1, 0xFF102030, 0x80FFFFFF, 0xFF90A0B0},
        {"additive: saturates", 1, 0xFFF0F0F0, 0xFF202020, 0xFFFFFFFF},
        {"additive: dst alpha unchanged", 1, 0x40102030, 0xFF010101, 0x40112131},
        {"darken: dst times one minus src", 2, 0xFFC8C8C8, 0xFF808080, 0xFF646464},
        {"darken: weighted by src alpha", 2, 0xFFC8C8C8, 0x80FFFFFF, 0xFF646464},
        {"darken: transparent source leaves dst", 2, 0xFFC8C8C8, 0x00FFFFFF, 0xFFC8C8C8},
        {"modulate2x: grey 128 is neutral", 3, 0xFF123456, 0x00808080, 0xFF123456},
        {"modulate2x: white doubles, alpha ignored", 3, 0xFF406080, 0x00FFFFFF, 0xFF80C0FF},
        {"modulate2x: black gives black, dst alpha kept", 3, 0x7F406080, 0xFF000000, 0x7F000000},
    };
    for (const PixelCase& c : cases) {
        EXPECT_EQ(Blend::ReferencePixel(c.dst, c.src, c.mode), c.expected) << c.what;
        // Five equal pixels: each position in the span must give the reference's result, not just
        // the first.
        uint32_t fast[5] = {c.dst, c.dst, c.dst, c.dst, c.dst};
        uint32_t src[5] = {c.src, c.src, c.src, c.src, c.src};
        Blend::BlendSpan(fast, src, 5, c.mode, Blend::kNoTint);
        for (uint32_t p : fast) EXPECT_EQ(p, c.expected) << c.what << " (fast loop)";
    }
}

TEST(Blend, TintMultipliesEveryChannelIncludingAlpha) {
    EXPECT_EQ(Blend::ReferenceTint(0xFFFFFFFF, 0x80FF0000), 0x80FF0000u);
    // 128 * 128 / 255 = 64.25, which rounds to 64 (40), while the full alphas stay full.
    EXPECT_EQ(Blend::ReferenceTint(0xFF808080, 0xFF808080), 0xFF404040u);
    EXPECT_EQ(Blend::ReferenceTint(0x12345678, Blend::kNoTint), 0x12345678u);
    // Half-alpha tint over black halves a white image.
    uint32_t dst[1] = {0xFF000000}, src[1] = {0xFFFFFFFF};
    // The tint is applied to the source before blending: opaque white becomes 0x80FFFFFF, which
    // over black leaves 128 in each colour channel.
    Blend::BlendSpan(dst, src, 1, 0, 0x80FFFFFF);
    EXPECT_EQ(dst[0], 0xFF808080u);
}

TEST(Blend, Modulate2xMatchesReferenceForEveryChannelPair) {
    std::vector<uint32_t> dst(256), src(256), expected(256);
    for (uint32_t s = 0; s < 256; ++s) {
        for (uint32_t d = 0; d < 256; ++d) {
            // The destination is refilled on each pass because BlendSpan writes in place. Green
            // runs opposite to red and blue, and source blue opposite to source red, so a loop
            // that swapped channels would not match.
            dst[d] = 0xFF000000u | (d << 16) | ((255 - d) << 8) | d;
            src[d] = (s << 16) | (s << 8) | (255 - s);
            expected[d] = Blend::ReferencePixel(dst[d], src[d], 3);
        }
        Blend::BlendSpan(dst.data(), src.data(), 256, 3, Blend::kNoTint);
        ASSERT_EQ(dst, expected) << "source channel " << s;
    }
}

namespace {
// Pixels of the kinds that take different paths: fully opaque, fully transparent, anything.
uint32_t RandomPixel(std::mt19937& rng) {
    uint32_t p = rng();
    switch (rng() % 4) {
    case 0: return p | 0xFF000000u;
    case 1: return p & 0x00FFFFFFu;
    default: return p;
    }
}
} // namespace

TEST(Blend, FastLoopsEqualTheReferenceOnRandomPixels) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 0 to 36, which takes in the empty span and many that are no multiple of
        // a group size.
        int count = int(rng() % 37);
        int mode = int(rng() % 5); // 4 is unknown and must act as 0
        bool opaqueDst = rng() % 2 == 0;
        uint32_t tint = rng() % 3 == 0 ? Blend::kNoTint : rng();
        // Runs of equal alpha class too, so whole groups take the opaque and clear shortcuts.
        bool uniformSrc = rng() % 3 == 0;
        // Used when uniformSrc is set: the whole source run is then opaque or clear, with the
        // colours still random.
        uint32_t uniformMask = rng() % 2 ? 0xFF000000u : 0;
        std::vector<uint32_t> src(count), dst(count);
        std::vector<uint8_t> coverage(count);
        for (int i = 0; i < count; ++i) {
            src[i] = uniformSrc ? ((rng() & 0x00FFFFFFu) | uniformMask) : RandomPixel(rng);
            dst[i] = opaqueDst ? (rng() | 0xFF000000u) : RandomPixel(rng);
            // At least a third of the coverage bytes are zero, where a glyph mask leaves the
            // destination untouched.
            coverage[i] = rng() % 3 == 0 ? 0 : uint8_t(rng());
        }
        std::vector<uint32_t> fast = dst, reference = dst;
        Blend::BlendSpan(fast.data(), src.data(), count, mode, tint);
        Blend::ReferenceBlendSpan(reference.data(), src.data(), count, mode, tint);
        ASSERT_EQ(fast, reference) << "blend, round " << round << " mode " << mode;

        uint32_t color = RandomPixel(rng);
        fast = dst;
        reference = dst;
        Blend::FillSpan(fast.data(), count, color, mode);
        // A fill has to equal blending a span of one repeated colour without a tint, so the blend
        // reference serves for fills too.
        std::vector<uint32_t> solid(count, color);
        Blend::ReferenceBlendSpan(reference.data(), solid.data(), count, mode, Blend::kNoTint);
        ASSERT_EQ(fast, reference) << "fill, round " << round << " mode " << mode;

        // All three comparisons start again from the same dst, since the calls before have
        // overwritten both copies.
        fast = dst;
        reference = dst;
        Blend::CoverageSpan(fast.data(), coverage.data(), count, color, mode);
        Blend::ReferenceCoverageSpan(reference.data(), coverage.data(), count, color, mode);
        ASSERT_EQ(fast, reference) << "coverage, round " << round << " mode " << mode;
    }
}

TEST(Blend, RectangleFillsEqualTheReference) {
    std::mt19937 rng(99);
    const int stride = 40, rows = 6;
    for (int round = 0; round < 200; ++round) {
        int width = int(rng() % 30), height = int(rng() % rows), mode = int(rng() % 4);
        uint32_t color = RandomPixel(rng);
        // The buffer is larger than the filled part: columns start at 3 and are at most 29 wide
        // out of 40, and at most 5 of the 6 rows are used. Comparing the whole buffer thus also
        // catches writes outside the rectangle. Width and height may be 0, which must change
        // nothing.
        std::vector<uint32_t> fast(stride * rows);
        for (uint32_t& p : fast) p = RandomPixel(rng);
        std::vector<uint32_t> reference = fast;
        Blend::FillRows(fast.data() + 3, stride, width, height, color, mode);
        std::vector<uint32_t> solid(width, color);
        for (int y = 0; y < height; ++y)
            Blend::ReferenceBlendSpan(reference.data() + 3 + y * stride, solid.data(), width, mode, Blend::kNoTint);
        ASSERT_EQ(fast, reference) << "round " << round << " mode " << mode << " width " << width;
    }
}

TEST(Blend, FillLongerThanOneBlock) {
    std::vector<uint32_t> dst(1000, 0xFF000000u);
    // Adding white at alpha 128 to black gives 128 in each colour channel. The result is also the
    // starting point of the darkening fill below, which multiplies by one minus zero.
    Blend::FillSpan(dst.data(), 1000, 0x80FFFFFFu, 1);
    for (uint32_t p : dst) ASSERT_EQ(p, 0xFF808080u);
    Blend::FillSpan(dst.data(), 1000, 0xFF000000u, 2); // black darkens nothing
    for (uint32_t p : dst) ASSERT_EQ(p, 0xFF808080u);
}
