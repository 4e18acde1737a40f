// Every instruction set's pixel loops against the scalar reference, pixel for pixel: the spans
// themselves, then whole draws through Graphics with each set swapped in.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/graphics/Blend.h"
#include "framework/graphics/BlendKernels.h"
#include "framework/graphics/CpuFeatures.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Sampling.h"
#include "tests/framework/graphics/GraphicsTestUtil.h"

using namespace Sexy;

namespace {

// The scalar reference is not in the list, since it is what these are measured against.
const SimdLevel kLevels[] = {SimdLevel::Sse2, SimdLevel::Avx2, SimdLevel::Avx512};

// Sources shaped like the game's: opaque and clear runs with soft edges, or anything at all.
enum class Pattern { Random, Sprite, Opaque, Clear };

// The index i matters only for Sprite; the other patterns depend on the generator alone. Clear
// pixels keep a random colour under their zero alpha, so a loop that lets that colour through is
// caught.
uint32_t PatternPixel(Pattern pattern, std::mt19937& rng, int i) {
    uint32_t rgb = rng() & 0x00FFFFFFu;
    switch (pattern) {
    case Pattern::Opaque: return rgb | 0xFF000000u;
    case Pattern::Clear: return rgb;
    case Pattern::Sprite: {
        // Runs are 11 pixels long: 0 to 10 opaque, 11 to 21 clear, 22 to 32 with random alpha,
        // then opaque again. As 11 is no multiple of 4, 8 or 16, the runs change in the middle of
        // vectors, where a shortcut for an all-opaque or all-clear group must not be taken.
        int phase = (i / 11) % 3;
        if (phase == 0) return rgb | 0xFF000000u;
        if (phase == 1) return rgb;
        return rgb | ((rng() & 255u) << 24);
    }
    default: {
        uint32_t kind = rng() % 4;
        if (kind == 0) return rgb | 0xFF000000u;
        if (kind == 1) return rgb;
        return rng();
    }
    }
}

std::string Hex(uint32_t v) {
    // Eight digits and the terminator need 9 bytes, so 16 is enough for any value.
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

// First index where the two differ, or -1.
int FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // The length comes from a alone, so b must be at least as long. The callers pass copies of one
    // buffer, which keeps the sizes equal.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return int(i);
    return -1;
}

// Runs each TEST_P once per level. SetUp fetches that level's loops and the tests either call them
// directly or swap them in for Graphics.
class SimdLevels : public ::testing::TestWithParam<SimdLevel> {
protected:
    void SetUp() override {
        kernels = Blend::KernelsFor(GetParam());
        // A skip here keeps the test body from running, so the bodies can use kernels without a
        // null check.
        if (!kernels) GTEST_SKIP() << SimdLevelName(GetParam()) << " is not supported by this processor";
        // Were another level's set handed back, the comparisons could pass without ever running
        // the loops named by the parameter.
        ASSERT_EQ(kernels->level, GetParam());
    }
    // GoogleTest calls this after a skipped or failed test as well, so clearing the override does
    // not hang on the body reaching its end.
    void TearDown() override { Blend::UseKernels(nullptr); }
    const Blend::Kernels* kernels = nullptr;
};

// The level's name becomes the end of the test's name, so SimdLevelName must give distinct names
// made only of letters, digits and underscores for these levels.
INSTANTIATE_TEST_SUITE_P(Each, SimdLevels, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(SimdLevelName(info.param)); });

// Spans of every length around the vector widths, at every misalignment, into a buffer whose
// margins must stay untouched.
TEST_P(SimdLevels, BlendSpansEqualTheReference) {
    std::mt19937 rng(2024);
    // 0xFFFFFFFE is one step short of white in blue alone, which shows up a test for white that is
    // too loose. The others include zero alpha and an alpha of 1.
    const uint32_t tints[] = {Blend::kNoTint, 0xFFFFFFFFu - 1, 0x80FF8040u, 0xFF808080u, 0x00FFFFFFu, 0x01020304u};
    const Pattern patterns[] = {Pattern::Random, Pattern::Sprite, Pattern::Opaque, Pattern::Clear};
    // More than the 16 pixels of a 512-bit register, so a whole vector written just past the span
    // still lands inside the buffer and is seen by the comparison.
    constexpr int kMargin = 19;
    for (int mode = 0; mode <= 4; ++mode)
        for (uint32_t tint : tints)
            for (Pattern pattern : patterns)
                for (int dstKind = 0; dstKind < 3; ++dstKind) // opaque, translucent, mixed
                    for (int count = 0; count <= 53; count += (count < 35 ? 1 : 9)) {
                        // Lengths run through 0 to 35 one by one, then 44 and 53. The two offsets
                        // are drawn apart, so source and target are usually misaligned by
                        // different amounts.
                        int srcOffset = int(rng() % 16), dstOffset = int(rng() % 16);
                        std::vector<uint32_t> src(size_t(count + srcOffset + kMargin));
                        for (int i = 0; i < int(src.size()); ++i) src[i] = PatternPixel(pattern, rng, i);
                        std::vector<uint32_t> dst(size_t(count + dstOffset + kMargin));
                        for (uint32_t& p : dst) {
                            p = rng();
                            // For the mixed kind, three pixels in four are made opaque; the rest
                            // keep whatever alpha they drew.
                            if (dstKind == 0 || (dstKind == 2 && rng() % 4)) p |= 0xFF000000u;
                        }
                        // Both copies must be taken before any blending, as the three runs have to
                        // start from the same pixels.
                        std::vector<uint32_t> expected = dst, onOpaque = dst;
                        Blend::ReferenceBlendSpan(expected.data() + dstOffset, src.data() + srcOffset, count, mode, tint);
                        kernels->blendSpan(dst.data() + dstOffset, src.data() + srcOffset, count, mode, tint);
                        // The whole buffers are compared, not just the span, so a stray write
                        // before dstOffset or after the last pixel counts as a difference.
                        int at = FirstDifference(dst, expected);
                        // The values after << are evaluated only when the assertion fails, so
                        // dst[at] is never read with at equal to -1.
                        ASSERT_EQ(at, -1) << "mode " << mode << " tint " << Hex(tint) << " pattern " << int(pattern)
                                          << " dst kind " << dstKind << " count " << count << " offset " << dstOffset
                                          << ": at " << at << " got " << Hex(dst[at]) << " want " << Hex(expected[at]);
                        // blendSpanOnOpaque may be given only targets whose alpha is 255
                        // throughout, which kind 0 alone guarantees.
                        if (dstKind != 0) continue;
                        // The margins are opaque too, so the loops for a known opaque target may run here.
                        kernels->blendSpanOnOpaque(onOpaque.data() + dstOffset, src.data() + srcOffset, count, mode, tint);
                        at = FirstDifference(onOpaque, expected);
                        ASSERT_EQ(at, -1) << "on opaque: mode " << mode << " tint " << Hex(tint) << " pattern "
                                          << int(pattern) << " count " << count << " offset " << dstOffset << ": at " << at
                                          << " got " << Hex(onOpaque[at]) << " want " << Hex(expected[at]);
                    }
}

// A picture's additive terms, added by each set's loop, give what the additive blend of the
// picture itself gives, at every length and misalignment, margins untouched.
TEST_P(SimdLevels, AddedTermsEqualTheAdditiveReference) {
    std::mt19937 rng(77);
    constexpr int kMargin = 19;
    for (Pattern pattern : {Pattern::Random, Pattern::Sprite, Pattern::Opaque, Pattern::Clear})
        for (bool opaqueDst : {true, false})
            for (int count = 0; count <= 53; count += (count < 35 ? 1 : 9)) {
                int srcOffset = int(rng() % 16), dstOffset = int(rng() % 16);
                // One row, long enough for the offset and a margin, so that the terms can be read
                // from a shifted start just like the pixels.
                MemoryImage picture(count + srcOffset + kMargin, 1);
                for (int i = 0; i < picture.Width(); ++i) picture.SetPixel(i, 0, PatternPixel(pattern, rng, i));
                // Must follow the last SetPixel and come before the terms are asked for, because
                // they have to be made from the finished pixels.
                picture.BitsChanged();
                (void)picture.AdditiveTerms();
                // Only this second answer is checked and used, so the test does not demand that a
                // first request already yields terms.
                const uint32_t* terms = picture.AdditiveTerms();
                ASSERT_NE(terms, nullptr);
                std::vector<uint32_t> dst(size_t(count + dstOffset + kMargin));
                for (uint32_t& p : dst) p = opaqueDst ? rng() | 0xFF000000u : rng();
                std::vector<uint32_t> expected = dst;
                // Mode 1 is the additive blend. Pixels and terms are shifted by the same
                // srcOffset, so each term meets the pixel it was made from.
                Blend::ReferenceBlendSpan(expected.data() + dstOffset, picture.Bits() + srcOffset, count, 1, Blend::kNoTint);
                kernels->addTerms(dst.data() + dstOffset, terms + srcOffset, count);
                int at = FirstDifference(dst, expected);
                ASSERT_EQ(at, -1) << "pattern " << int(pattern) << " opaque " << opaqueDst << " count " << count << ": at "
                                  << at << " got " << Hex(dst[at]) << " want " << Hex(expected[at]);
            }
}

// Every pair of channel values, so no rounding corner of any formula is missed.
TEST_P(SimdLevels, EveryChannelPairEqualsTheReference) {
    std::vector<uint32_t> src(256 * 256), dstOpaque(256 * 256), dstTranslucent(256 * 256);
    for (uint32_t s = 0; s < 256; ++s)
        for (uint32_t d = 0; d < 256; ++d) {
            // Source value s and target value d meet at one index of their own: s 3 and d 5 sit at
            // 3 * 256 + 5 = 773.
            size_t i = s * 256 + d;
            // Each channel runs through all 256 values as s does, but in its own order, so swapped
            // channels show. For s 100 the pixel is 0x64649BBC: alpha and red 100, green 155, blue
            // 700 & 255 = 188. The factor 7 is odd, so no blue value repeats.
            src[i] = (s << 24) | (s << 16) | ((255 - s) << 8) | ((s * 7) & 255);
            dstOpaque[i] = 0xFF000000u | (d << 16) | (((d * 13) & 255) << 8) | (255 - d);
            // Alpha is d here, so every source alpha also meets every target alpha, which the
            // opaque target cannot offer.
            dstTranslucent[i] = (d << 24) | (((d * 5) & 255) << 16) | (d << 8) | ((d * 3) & 255);
        }
    for (int mode = 0; mode <= 3; ++mode)
        for (uint32_t tint : {Blend::kNoTint, 0xC0FF80FFu})
            for (const auto* base : {&dstOpaque, &dstTranslucent}) {
                std::vector<uint32_t> got = *base, expected = *base;
                kernels->blendSpan(got.data(), src.data(), int(src.size()), mode, tint);
                Blend::ReferenceBlendSpan(expected.data(), src.data(), int(src.size()), mode, tint);
                int at = FirstDifference(got, expected);
                // The target is printed from base, since got has been overwritten by the blend.
                ASSERT_EQ(at, -1) << "mode " << mode << " tint " << Hex(tint) << ": src " << Hex(src[at]) << " dst "
                                  << Hex((*base)[at]) << " got " << Hex(got[at]) << " want " << Hex(expected[at]);
                // The address tells which target this is; the translucent one breaks the
                // precondition of blendSpanOnOpaque.
                if (base != &dstOpaque) continue;
                got = *base;
                kernels->blendSpanOnOpaque(got.data(), src.data(), int(src.size()), mode, tint);
                at = FirstDifference(got, expected);
                ASSERT_EQ(at, -1) << "on opaque: mode " << mode << " tint " << Hex(tint) << ": src " << Hex(src[at])
                                  << " dst " << Hex((*base)[at]) << " got " << Hex(got[at]) << " want " << Hex(expected[at]);
            }
}

TEST_P(SimdLevels, FilledRectanglesEqualTheReference) {
    std::mt19937 rng(77);
    const uint32_t colors[] = {0xFF336699u, 0x00FFFFFFu, 0x80FFFFFFu, 0x01FF00FFu, 0xFE123456u, 0xFF808080u, 0x7F80FF00u};
    constexpr int kStride = 61, kRows = 7;
    for (int mode = 0; mode <= 4; ++mode)
        for (uint32_t color : colors)
            for (int width : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 50})
                for (int dstKind = 0; dstKind < 2; ++dstKind) {
                    // At most 7 + 50 = 57 of the 61 columns and 6 of the 7 rows are filled. The
                    // gap at the end of each row and the last row are therefore left to show stray
                    // writes.
                    int left = int(rng() % 8), height = 1 + int(rng() % (kRows - 1));
                    std::vector<uint32_t> dst(kStride * kRows);
                    for (uint32_t& p : dst) p = dstKind == 0 ? (rng() | 0xFF000000u) : uint32_t(rng());
                    std::vector<uint32_t> expected = dst;
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x) {
                            uint32_t& p = expected[size_t(y) * kStride + left + x];
                            // The expected picture is built with the one-pixel formula,
                            // independent of any row or stride handling.
                            p = Blend::ReferencePixel(p, color, mode);
                        }
                    kernels->fillRows(dst.data() + left, kStride, width, height, color, mode);
                    // The index counts through the whole buffer: 130 means row 2, column 130 - 2 *
                    // 61 = 8, of which the first left columns lie outside the rectangle.
                    int at = FirstDifference(dst, expected);
                    ASSERT_EQ(at, -1) << "mode " << mode << " colour " << Hex(color) << " width " << width
                                      << " dst kind " << dstKind << ": at " << at << " got " << Hex(dst[at]) << " want "
                                      << Hex(expected[at]);
                }
}

// Smooth sampling along rows of every length, starting and running off the picture.
TEST_P(SimdLevels, BilinearRowsEqualTheReference) {
    std::mt19937 rng(31);
    const int w = 13, h = 9;
    std::vector<uint32_t> picture(w * h);
    for (int i = 0; i < w * h; ++i) picture[i] = PatternPixel(Pattern::Random, rng, i);
    const Sampling::Source source{picture.data(), w, w, h};
    auto fixed = [](double v) { return int64_t(v * Sampling::kOne); };
    auto upTo = [&](int n) { return int(rng() % uint32_t(n)); };
    for (int round = 0; round < 400; ++round) {
        // Lengths go round from 1 to 29, so 400 rounds give each one at least 13 different walks.
        int count = 1 + round % 29;
        // Positions start up to 3 texels before the picture and reach nearly 3 past its far edges,
        // with steps of up to about 1.27 texels in either direction.
        Sampling::Walk walk{fixed(-3 + upTo(1900) / 100.0), fixed(-3 + upTo(1500) / 100.0),
                            fixed((upTo(400) - 200) / 157.0), fixed((upTo(400) - 200) / 211.0)};
        // expected is copied from got, so got has to be declared first. The extra last element
        // keeps its filler in both unless a loop writes past the row.
        std::vector<uint32_t> got(size_t(count) + 1, 0xDEADBEEFu), expected(got);
        kernels->bilinearRow(source, walk, count, got.data());
        Blend::ReferenceKernels().bilinearRow(source, walk, count, expected.data());
        int at = FirstDifference(got, expected);
        ASSERT_EQ(at, -1) << "round " << round << " count " << count << ": at " << at << " got " << Hex(got[at])
                          << " want " << Hex(expected[at]);
    }
}

// --- whole draws

MemoryImage MakeSprite(int w, int h, uint32_t seed) {
    MemoryImage image(w, h);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A disc: opaque inside, clear outside, a soft rim.
            double dx = x - w / 2.0 + 0.5, dy = y - h / 2.0 + 0.5, r = std::sqrt(dx * dx + dy * dy);
            // For the 23 by 19 sprite edge is 8: alpha is 255 below radius 7, zero above 9 and
            // falls evenly between, so radius 8 gives 127.
            double edge = std::min(w, h) / 2.0 - 1.5;
            uint32_t alpha = r < edge - 1 ? 255u : (r > edge + 1 ? 0u : uint32_t((edge + 1 - r) * 127.5));
            image.SetPixel(x, y, (rng() & 0x00FFFFFFu) | (alpha << 24));
        }
    // Announces the new pixels once after the loop, before the image is drawn.
    image.BitsChanged();
    return image;
}

MemoryImage MakeOpaque(int w, int h, uint32_t seed) {
    MemoryImage image(w, h);
    std::mt19937 rng(seed);
    // Writes straight through Bits(), so the BitsChanged call after the loop is what tells the
    // image about it.
    for (int i = 0; i < w * h; ++i) image.Bits()[i] = rng() | 0xFF000000u;
    image.BitsChanged();
    return image;
}

MemoryImage MakeTarget(bool translucent) {
    MemoryImage target(97, 61);
    // The seed is fixed because two calls with the same argument must give identical targets: the
    // whole-draw test paints one with each set and compares them.
    std::mt19937 rng(5);
    for (int i = 0; i < target.Width() * target.Height(); ++i)
        target.Bits()[i] = translucent ? uint32_t(rng()) : (rng() | 0xFF000000u);
    target.BitsChanged();
    return target;
}

struct Scene {
    const char* what;
    std::function<void(Graphics&)> draw;
};

// The lambdas use the images and font without capturing them, which works because those are
// static. They also stay alive after this function returns, when the scenes are drawn, and are
// built only once for all levels.
std::vector<Scene> Scenes() {
    static MemoryImage sprite = MakeSprite(23, 19, 1), opaque = MakeOpaque(41, 13, 2), big = MakeSprite(60, 50, 3);
    // This may be null when no font can be loaded, so the caller has to check for one before it
    // draws the text scene.
    static std::unique_ptr<Font> font = gfxtest::LoadTestFont(15);
    std::vector<Scene> scenes = {
        {"sprites at odd places, partly off the edges", [](Graphics& g) {
             // The first sprite starts at -9, -7 and the last at 95, 65, which is wholly below the
             // 61 rows of the target.
             for (int i = 0; i < 9; ++i) g.DrawImage(&sprite, -9 + i * 13, -7 + i * 9);
         }},
        {"opaque rows copied, clipped", [](Graphics& g) {
             g.SetClip(3, 5, 71, 43);
             g.DrawImage(&opaque, -5, 1);
             g.DrawImage(&opaque, 40, 40);
         }},
        {"cells and source parts", [](Graphics& g) {
             g.DrawImage(&big, 7, 3, Rect(5, 7, 33, 21));
             g.DrawImage(&opaque, 50, 30, Rect(1, 1, 3, 9));
         }},
        {"mirrored", [](Graphics& g) {
             g.DrawImageMirrored(&sprite, 11, 5);
             g.DrawImageMirrored(&big, 50, 20, Rect(3, 3, 37, 29));
         }},
        {"stretched, nearest and smooth", [](Graphics& g) {
             g.DrawImageStretched(&sprite, Rect(2, 2, 57, 41));
             // Switched on between the two draws, so the same scene covers nearest sampling first
             // and smooth sampling second.
             g.SetSmoothTransforms(true);
             g.DrawImageStretched(&big, Rect(40, 10, 51, 37));
         }},
        {"rotated, nearest and smooth", [](Graphics& g) {
             g.DrawImageRotatedBy(&big, 10, 4, 0.5236);
             g.SetSmoothTransforms(true);
             g.DrawImageRotatedBy(&big, 40, 8, -1.1, 12.5f, 30.0f);
         }},
        {"subpixel positions, smooth", [](Graphics& g) {
             g.SetSmoothTransforms(true);
             g.DrawImageF(&sprite, 13.37f, 8.61f);
         }},
        {"scaled", [](Graphics& g) {
             g.SetScale(1.7f, 1.3f, 20, 20);
             g.DrawImage(&sprite, 5, 5);
             // Takes its colour from the variation, as this scene sets none.
             g.FillRect(30, 3, 9, 7);
         }},
        {"shapes", [](Graphics& g) {
             // Replaces the variation's colour, so of the variation the blend mode is what still
             // matters to these shapes.
             g.SetColor(Color(200, 40, 90, 130));
             g.FillRect(3, 4, 57, 23);
             g.DrawRect(10, 10, 40, 30);
             g.DrawLine(0, 60, 96, 0);
             g.SetColor(Color(10, 250, 30));
             g.FillRect(60, 30, 2, 29);
         }},
        {"text", [](Graphics& g) {
             g.SetFont(font.get());
             g.SetColor(Color(240, 220, 90, 200));
             g.DrawString("Harbour 11 pm", 3, 20);
             g.SetScale(1.5f, 1.5f, 0, 0);
             g.DrawString("Sly", 2, 35);
         }},
    };
    return scenes;
}

// A Graphics state laid over each scene before it draws; a scene may still set its own colour
// afterwards.
struct Variation {
    const char* what;
    int mode;
    bool tint;
    Color color;
};

const Variation kVariations[] = {
    {"normal", BLEND_NORMAL, false, Color::White()},
    {"normal, tinted", BLEND_NORMAL, true, Color(255, 128, 64, 170)},
    {"additive", BLEND_ADDITIVE, false, Color(90, 200, 255, 140)},
    {"additive, tinted", BLEND_ADDITIVE, true, Color(90, 200, 255, 140)},
    {"darken", BLEND_DARKEN, false, Color(120, 60, 200, 220)},
    {"darken, tinted", BLEND_DARKEN, true, Color(255, 255, 255, 90)},
    {"modulate2x", BLEND_MODULATE2X, false, Color(128, 200, 40, 10)},
    {"modulate2x, tinted", BLEND_MODULATE2X, true, Color(250, 128, 90, 255)},
};

TEST_P(SimdLevels, WholeDrawsEqualTheReference) {
    // Skips the entire test, not just the text scene, and does so before Scenes() can hand out a
    // null font.
    if (!gfxtest::LoadTestFont(15)) GTEST_SKIP() << "no test font";
    for (const Scene& scene : Scenes())
        for (const Variation& variation : kVariations)
            for (bool translucent : {false, true}) {
                // Index 0 is painted by the reference and index 1 by the level under test, in the
                // same order as sets.
                MemoryImage results[2] = {MakeTarget(translucent), MakeTarget(translucent)};
                const Blend::Kernels* sets[2] = {&Blend::ReferenceKernels(), kernels};
                for (int k = 0; k < 2; ++k) {
                    // Swapped in before the Graphics is made and kept until its draws are done, so
                    // a whole scene runs on one set.
                    Blend::UseKernels(sets[k]);
                    Graphics g(&results[k]);
                    g.SetBlendMode(variation.mode);
                    g.SetTintImages(variation.tint);
                    g.SetColor(variation.color);
                    scene.draw(g);
                }
                // Done before the comparisons because a failing ASSERT_EQ returns from the test on
                // the spot.
                Blend::UseKernels(nullptr);
                // Pixels are compared as hex text, so a failure prints the channels in readable
                // form.
                for (int y = 0; y < results[0].Height(); ++y)
                    for (int x = 0; x < results[0].Width(); ++x)
                        ASSERT_EQ(Hex(results[1].PixelAt(x, y)), Hex(results[0].PixelAt(x, y)))
                            << scene.what << ", " << variation.what << (translucent ? ", translucent target" : "")
                            << " at " << x << "," << y;
            }
}

// The reference must itself be what the fast paths skip to: a clear source changes nothing in
// modes 0 to 2, and an opaque one replaces in mode 0.
TEST(SimdReference, ShortcutsHoldInTheReference) {
    // The clear source carries full white under its zero alpha, so a formula that used the colour
    // would change at least the darker targets.
    for (uint32_t dst : {0xFF123456u, 0x40ABCDEFu, 0u})
        for (int mode = 0; mode <= 2; ++mode) EXPECT_EQ(Blend::ReferencePixel(dst, 0x00FFFFFFu, mode), dst) << mode;
    // The target's alpha of 0x40 must vanish too: the result is the source pixel exactly, not a
    // mix.
    EXPECT_EQ(Blend::ReferencePixel(0x40ABCDEFu, 0xFF102030u, 0), 0xFF102030u);
}

// Null and empty both count as no request: the supported level is chosen without a warning. A
// lower level can be asked for, while one that is too high or unknown falls back to the supported
// level and warns.
TEST(CpuFeatures, ChoosingTheLevel) {
    struct Case {
        SimdLevel supported;
        const char* requested;
        SimdLevel chosen;
        bool warns;
    } cases[] = {
        {SimdLevel::Avx2, nullptr, SimdLevel::Avx2, false},
        {SimdLevel::Avx2, "", SimdLevel::Avx2, false},
        {SimdLevel::Avx512, "sse2", SimdLevel::Sse2, false},
        {SimdLevel::Avx512, "avx2", SimdLevel::Avx2, false},
        {SimdLevel::Avx2, "avx512", SimdLevel::Avx2, true},   // never above the processor
        {SimdLevel::Sse2, "avx2", SimdLevel::Sse2, true},
        {SimdLevel::Avx2, "AVX2 ", SimdLevel::Avx2, true},    // unknown names are ignored
        {SimdLevel::Avx512, "neon", SimdLevel::Avx512, true},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so a warning left by one case cannot count for the next.
        std::string warning;
        EXPECT_EQ(ChooseSimdLevel(c.supported, c.requested, &warning), c.chosen) << (c.requested ? c.requested : "null");
        EXPECT_EQ(!warning.empty(), c.warns) << (c.requested ? c.requested : "null");
    }
    // The names must be read back to the same level, so what the test names show can also be used
    // as a request.
    for (SimdLevel level : kLevels) EXPECT_EQ(ParseSimdLevel(SimdLevelName(level)), level);
    // What the renderer runs is always something this processor can run.
    EXPECT_LE(int(ActiveSimdLevel()), int(SupportedSimdLevel()));
    // The check above compares enumerator values, so SimdLevel has to be ordered from weakest to
    // strongest. This one makes sure that at least one set, the one for the supported level, is
    // there to run.
    EXPECT_NE(Blend::KernelsFor(SupportedSimdLevel()), nullptr);
}

} // namespace
