// Draws whose edges fall exactly on pixel centres, scaled text in every blend mode, and lines cut
// by the clip.
#include "framework/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numbers>

#include "tests/framework/graphics/GraphicsTestUtil.h"

using namespace Sexy;

namespace {

// Opaque black is the background here, and ColourUses takes a pixel of this value as not drawn on.
constexpr uint32_t kBlack = 0xFF000000;

// Every pixel a colour of its own, so a drawn copy shows which source pixel went where.
MemoryImage Numbered(int w, int h) {
    // Green holds the row plus one and blue the column plus one, so no pixel equals the black
    // background: (2, 0) becomes 0xFF000103. Colours stay distinct for sizes up to 255.
    MemoryImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, 0xFF000000u | uint32_t((y + 1) << 8) | uint32_t(x + 1));
    image.BitsChanged();
    return image;
}

// How many times each colour other than black appears.
std::map<uint32_t, int> ColourUses(const Image& target) {
    std::map<uint32_t, int> uses;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (target.PixelAt(x, y) != kBlack) ++uses[target.PixelAt(x, y)];
    return uses;
}

} // namespace

// The positions put edges on pixel centres. For +90 the pivot lands at (15, 12.5), so the turned
// 10-pixel length spans y 7.5 to 17.5. Counting both end centres as inside would draw 11 rows,
// counting neither 9; exactly one end may count.
TEST(GraphicsEdges, TurnedAndFlippedDrawsPlaceEverySourcePixelExactlyOnce) {
    const double quarter = std::numbers::pi / 2;
    struct Case {
        const char* what;
        int w, h;
        int copies; // destination pixels per source pixel
        std::function<void(Graphics&, const Image*)> draw;
    } cases[] = {
        {"+90 about the centre", 10, 4, 1,
         [&](Graphics& g, const Image* im) { g.DrawImageRotatedBy(im, 10, 10, quarter, 5, 2.5f); }},
        {"-90 about the centre", 10, 4, 1,
         [&](Graphics& g, const Image* im) { g.DrawImageRotatedBy(im, 10, 10, -quarter, 5, 2.5f); }},
        {"180 about a half pixel", 7, 5, 1,
         [&](Graphics& g, const Image* im) { g.DrawImageRotatedBy(im, 10, 10, 2 * quarter, 3.25f, 2.25f); }},
        {"mirrored by the scale", 4, 3, 1,
         [](Graphics& g, const Image* im) {
             // Maps x to 20.5 - x, so the 4-pixel image spans 16.5 to 20.5.
             g.SetScale(-1, 1, 10.25f, 0);
             g.DrawImage(im, 0, 2);
         }},
        {"upside down by the scale", 3, 4, 1,
         [](Graphics& g, const Image* im) {
             g.SetScale(1, -1, 0, 10.25f);
             g.DrawImage(im, 2, 0);
         }},
        {"both flipped and doubled", 3, 2, 4,
         [](Graphics& g, const Image* im) {
             // Each source pixel covers 2 x 2 destination pixels, so 3 * 2 * 4 = 24 must be
             // painted.
             g.SetScale(-2, -2, 8.25f, 8.25f);
             g.DrawImage(im, 0, 0);
         }},
    };
    for (const Case& c : cases) {
        for (bool smooth : {false, true}) {
            MemoryImage image = Numbered(c.w, c.h);
            MemoryImage target(40, 40);
            target.Clear(kBlack);
            Graphics g(&target);
            g.SetSmoothTransforms(smooth);
            c.draw(g, &image);
            std::map<uint32_t, int> uses = ColourUses(target);
            int drawn = 0;
            for (const auto& [colour, n] : uses) drawn += n;
            int expected = c.w * c.h * c.copies;
            EXPECT_EQ(drawn, expected) << c.what << (smooth ? " smooth" : "");
            // Smoothing mixes neighbouring colours into ones the source lacks, so per-colour
            // counts mean something just for the unsmoothed draw; the total area must hold for
            // both.
            if (!smooth) {
                EXPECT_EQ(int(uses.size()), c.w * c.h) << c.what;
                for (const auto& [colour, n] : uses) EXPECT_EQ(n, c.copies) << c.what << " " << std::hex << colour;
            }
        }
    }
}

TEST(GraphicsEdges, MirroredStripKeepsItsOrder) {
    MemoryImage strip = Numbered(4, 1); // "1234"
    MemoryImage target(30, 3);
    target.Clear(kBlack);
    Graphics g(&target);
    g.SetScale(-1, 1, 10.25f, 0);
    g.DrawImage(&strip, 0, 1);
    // The strip spans 16.5 .. 20.5: centres 17.5 .. 20.5 show "4321".
    EXPECT_EQ(target.PixelAt(16, 1), kBlack);
    // Centre 17.5 maps back to source x 20.5 - 17.5 = 3.0, the very edge between two source
    // pixels, and must show pixel 3. Centre 16.5 maps to 4.0, which is past the image, so pixel 16
    // stays black.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(target.PixelAt(17 + i, 1), strip.PixelAt(3 - i, 0)) << i;
    EXPECT_EQ(target.PixelAt(21, 1), kBlack);
}

TEST(GraphicsEdges, ScaledTextTouchesOnlyCoveredPixelsInEveryMode) {
    std::unique_ptr<Font> font = gfxtest::LoadTestFont(16);
    // Later steps use the font, so the test stops here if it could not be loaded.
    ASSERT_TRUE(font);
    const uint32_t background = 0xFF4080C0;
    for (int mode : {BLEND_NORMAL, BLEND_ADDITIVE, BLEND_DARKEN, BLEND_MODULATE2X}) {
        for (bool smooth : {false, true}) {
            MemoryImage plain(200, 100), scaled(200, 100);
            plain.Clear(background);
            scaled.Clear(background);
            Graphics gp(&plain), gs(&scaled);
            // Both targets get the same settings, which leaves the scale as the one difference
            // between the two drawings.
            for (Graphics* g : {&gp, &gs}) {
                g->SetFont(font.get());
                g->SetBlendMode(mode);
                g->SetSmoothTransforms(smooth);
                g->SetColor(Color(250, 20, 200));
            }
            gp.DrawString("O o", 20, 40);
            // A scale of one and a bit keeps the glyphs' shapes, so the scaled ink must stay
            // within a pixel of the plain ink, not fill each glyph's box.
            gs.SetScale(1.001f, 1.001f, 20, 40);
            gs.DrawString("O o", 20, 40);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 200; ++x) {
                    if (scaled.PixelAt(x, y) == background) continue;
                    // Looks for plain ink in the 3 x 3 block around the painted pixel, keeping to
                    // the 200 x 100 image. The open middle of the letters makes a filled glyph box
                    // stand out.
                    bool near = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            if (nx >= 0 && ny >= 0 && nx < 200 && ny < 100 && plain.PixelAt(nx, ny) != background)
                                near = true;
                        }
                    ASSERT_TRUE(near) << "mode " << mode << (smooth ? " smooth" : "") << " painted " << x << "," << y;
                }
            // The loop above would pass if the scaled text drew nothing at all, so the ink must
            // also exist and reach the same four edges within a pixel.
            gfxtest::InkBox p = gfxtest::FindInk(plain, background), s = gfxtest::FindInk(scaled, background);
            ASSERT_FALSE(s.Empty()) << "mode " << mode;
            EXPECT_NEAR(s.left, p.left, 1);
            EXPECT_NEAR(s.right, p.right, 1);
            EXPECT_NEAR(s.top, p.top, 1);
            EXPECT_NEAR(s.bottom, p.bottom, 1);
        }
    }
}

// The line is drawn whole once, then again under each clip. Inside the clip the pixels must be
// those of the whole line, so cutting may not shift the steps between rows and columns; outside it
// the target stays black. The lines cover shallow, steep, reversed, level, upright and diagonal
// slopes, and two have ends off the target.
TEST(GraphicsEdges, ClippedLinesCoverExactlyTheUnclippedPixels) {
    struct Line {
        int x1, y1, x2, y2;
    } lines[] = {{0, 0, 39, 13}, {2, 37, 37, 5}, {39, 1, 0, 38}, {5, 0, 17, 39}, {38, 39, 1, 22},
                 {0, 20, 39, 20}, {20, 39, 20, 0}, {0, 0, 39, 39}, {-30, 3, 60, 31}, {3, -50, 29, 80}};
    const Rect clips[] = {Rect(7, 5, 20, 25), Rect(11, 0, 9, 40), Rect(0, 13, 40, 7), Rect(19, 19, 3, 3)};
    for (const Line& l : lines) {
        MemoryImage whole(40, 40);
        whole.Clear(kBlack);
        Graphics gw(&whole);
        gw.SetColor(Color(255, 255, 255));
        gw.DrawLine(l.x1, l.y1, l.x2, l.y2);
        for (const Rect& clip : clips) {
            MemoryImage cut(40, 40);
            cut.Clear(kBlack);
            Graphics gc(&cut);
            gc.SetColor(Color(255, 255, 255));
            gc.SetClip(clip);
            gc.DrawLine(l.x1, l.y1, l.x2, l.y2);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    uint32_t expected = clip.Contains(x, y) ? whole.PixelAt(x, y) : kBlack;
                    ASSERT_EQ(cut.PixelAt(x, y), expected)
                        << "line " << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2 << " clip " << clip.x << ","
                        << clip.y << " " << clip.width << "x" << clip.height << " at " << x << "," << y;
                }
        }
    }
}
