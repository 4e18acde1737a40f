/*
 * Exercises the drawing context on small images and reads back the exact pixels. Most tests make
 * an opaque black target, set some state on a Graphics over it (colour, clip, translation, scale,
 * blend mode), draw, then compare single pixels or the bounding box of what is no longer black.
 * The later tests take on the facts kept about an image between draws, namely its opacity and its
 * additive terms: the pixels change in several ways, and the next draw must still match the
 * reference blender applied to a copy taken beforehand.
 */
#include "framework/graphics/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/graphics/Blend.h"
#include "tests/framework/graphics/GraphicsTestUtil.h"

using namespace Sexy;

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                   kBlue = 0xFF0000FF;

// The target is opaque, so results of blending onto it keep alpha FF and can be compared as whole
// pixels.
MemoryImage BlackTarget(int w = 20, int h = 20) {
    MemoryImage target(w, h);
    target.Clear(kBlack);
    return target;
}

MemoryImage Solid(int w, int h, uint32_t argb) {
    MemoryImage image(w, h);
    image.Clear(argb);
    return image;
}

// One row as wide as the list, with BitsChanged called once after the last pixel is written.
MemoryImage Row(std::initializer_list<uint32_t> pixels) {
    MemoryImage image(int(pixels.size()), 1);
    int x = 0;
    for (uint32_t p : pixels) image.SetPixel(x++, 0, p);
    image.BitsChanged();
    return image;
}

// The pixels of a rectangle that are not black.
gfxtest::InkBox Ink(const Image& target) { return gfxtest::FindInk(target, kBlack); }

// The four edges are inclusive. Just the bounding box is checked, so tests that care about the
// inside read pixels as well.
void ExpectInk(const Image& target, int left, int top, int right, int bottom, const char* what) {
    gfxtest::InkBox box = Ink(target);
    EXPECT_EQ(box.left, left) << what;
    EXPECT_EQ(box.top, top) << what;
    EXPECT_EQ(box.right, right) << what;
    EXPECT_EQ(box.bottom, bottom) << what;
}

} // namespace

TEST(Graphics, StateStackRestoresEverythingAndToleratesEmptyPops) {
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    g.RestoreState(); // nothing saved: no effect
    EXPECT_EQ(g.GetColor(), Color::White());

    g.SetColor(Color(10, 20, 30, 40));
    g.SetBlendMode(BLEND_ADDITIVE);
    g.SetTintImages(true);
    g.Translate(3, 4);
    g.SetClip(0, 0, 5, 5);
    // One save covers all that is changed below: colour, blend mode, tinting, translation, clip
    // and scale.
    g.SaveState();
    g.SetColor(Color(1, 2, 3));
    g.SetBlendMode(BLEND_DARKEN);
    g.SetTintImages(false);
    g.TranslateF(0.5f, 0.5f);
    g.ClearClip();
    g.SetScale(2, 2, 0, 0);
    g.RestoreState();
    EXPECT_EQ(g.GetColor(), Color(10, 20, 30, 40));
    EXPECT_EQ(g.GetBlendMode(), BLEND_ADDITIVE);
    EXPECT_TRUE(g.GetTintImages());
    EXPECT_EQ(g.GetTransX(), 3.0f);
    EXPECT_EQ(g.GetClip(), Rect(0, 0, 5, 5));
    EXPECT_EQ(g.State().scaleX, 1.0f);
    // The one saved state is already used up, so two more restores must leave the current state as
    // it is.
    g.RestoreState();
    g.RestoreState();
    EXPECT_EQ(g.GetColor(), Color(10, 20, 30, 40));
}

TEST(Graphics, ColourComponentsAreClamped) {
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    Color wild;
    wild.r = 300;
    wild.g = -5;
    wild.b = 128;
    wild.a = 999;
    // Values beyond 0 to 255 go to the nearer end: 300 to 255, -5 to 0, 999 to 255. The fill below
    // then paints with those clamped components.
    g.SetColor(wild);
    EXPECT_EQ(g.GetColor(), Color(255, 0, 128, 255));
    g.FillRect(0, 0, 1, 1);
    EXPECT_EQ(target.PixelAt(0, 0), 0xFFFF0080u);
}

TEST(Graphics, FloatTranslationRoundsPositionsDown) {
    struct Case {
        float tx, ty;
        int x, y;
        int expectX, expectY;
    } cases[] = {
        {2.7f, 3.5f, 0, 0, 2, 3},
        {-0.5f, -0.25f, 3, 3, 2, 2}, // 2.5 and 2.75 round down
        {-0.5f, 0.0f, 0, 5, -1, 5},  // -0.5 goes to -1, not 0
        {0.999f, 0.0f, 10, 10, 10, 10},
    };
    // Fills and images go through the same table, so both must round the same sum of translation
    // and position down: 3 - 0.5 = 2.5 lands on 2.
    for (const Case& c : cases) {
        MemoryImage target = BlackTarget();
        Graphics g(&target);
        g.TranslateF(c.tx, c.ty);
        g.FillRect(c.x, c.y, 2, 1);
        // A position of -1 leaves just the right half of the 2-pixel shape on the target, so ink
        // starts at 0 and ends at -1 + 1 = 0.
        int left = std::max(0, c.expectX);
        ExpectInk(target, left, c.expectY, c.expectX + 1, c.expectY, "fill");

        MemoryImage image = Solid(2, 1, kWhite);
        MemoryImage target2 = BlackTarget();
        Graphics g2(&target2);
        g2.TranslateF(c.tx, c.ty);
        g2.DrawImage(&image, c.x, c.y);
        ExpectInk(target2, left, c.expectY, c.expectX + 1, c.expectY, "image");
    }
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    MemoryImage dot = Solid(1, 1, kWhite);
    g.DrawImageF(&dot, 3.7f, 4.2f);
    ExpectInk(target, 3, 4, 3, 4, "float position");
}

TEST(Graphics, ClipIsInTranslatedCoordinatesAndWithinTheTarget) {
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    g.Translate(5, 5);
    g.SetClip(0, 0, 4, 3);
    EXPECT_EQ(g.GetClip(), Rect(0, 0, 4, 3));
    // The clip's origin is moved by the translation, so its 4 x 3 pixels lie at x 5 to 8 and y 5
    // to 7 of the target.
    g.FillRect(-10, -10, 100, 100);
    ExpectInk(target, 5, 5, 8, 7, "clipped fill");

    // The new rectangle spans x 2 to 11 and y -5 to 4. Against the old clip's x 0 to 3 and y 0 to
    // 2, that leaves x 2 to 3 and y 0 to 2, which is Rect(2, 0, 2, 3).
    g.ClipRect(Rect(2, -5, 10, 10)); // intersects with the clip already set
    EXPECT_EQ(g.GetClip(), Rect(2, 0, 2, 3));

    g.Translate(-5, -5);
    g.SetClip(-5, -5, 100, 100); // replaces, but never beyond the target
    EXPECT_EQ(g.GetClip(), Rect(0, 0, 20, 20));

    MemoryImage clippedImage = BlackTarget();
    Graphics g2(&clippedImage);
    g2.SetClip(3, 3, 2, 2);
    MemoryImage big = Solid(10, 10, kWhite);
    g2.DrawImage(&big, 0, 0);
    ExpectInk(clippedImage, 3, 3, 4, 4, "clipped image");
}

TEST(Graphics, ScaleWorksAboutItsCentre) {
    {
        MemoryImage target = BlackTarget();
        Graphics g(&target);
        g.SetScale(2, 2, 10, 10);
        g.FillRect(8, 8, 4, 4); // 4x4 around the centre becomes 8x8 around it
        ExpectInk(target, 6, 6, 13, 13, "scaled fill");
    }
    {
        MemoryImage target = BlackTarget();
        Graphics g(&target);
        MemoryImage quad(2, 2);
        quad.SetPixel(0, 0, kRed);
        quad.SetPixel(1, 0, kGreen);
        quad.SetPixel(0, 1, kBlue);
        quad.SetPixel(1, 1, kWhite);
        quad.BitsChanged();
        g.SetScale(2, 2, 10, 10);
        // Position 9 goes to 10 + 2 * (9 - 10) = 8 and the far edge 11 goes to 12, so each source
        // pixel becomes a 2 x 2 block within 8 to 11.
        g.DrawImage(&quad, 9, 9);
        ExpectInk(target, 8, 8, 11, 11, "scaled image");
        EXPECT_EQ(target.PixelAt(8, 8), kRed);
        EXPECT_EQ(target.PixelAt(9, 9), kRed);
        EXPECT_EQ(target.PixelAt(10, 8), kGreen);
        EXPECT_EQ(target.PixelAt(8, 11), kBlue);
        EXPECT_EQ(target.PixelAt(11, 11), kWhite);
    }
    {
        // The centre is fixed where it was given; a later translation moves the drawing.
        MemoryImage target = BlackTarget();
        Graphics g(&target);
        g.Translate(3, 0);
        g.SetScale(2, 2, 0, 0);
        // The centre (0, 0) was given under a translation of 3, so it lies at target x 3. The
        // square's left edge at 1 is at 4 on the target, and scaling moves it to 3 + 2 * (4 - 3) =
        // 5.
        g.FillRect(1, 0, 1, 1);
        ExpectInk(target, 5, 0, 6, 1, "centre after translation");
    }
    {
        MemoryImage target = BlackTarget();
        Graphics g(&target);
        g.SetScale(0.5f, 0.5f, 0, 0);
        // An outline of size 10 reaches pixel 10, so it spans 11 pixels, or 5.5 after halving; the
        // check allows ink up to pixel 6.
        g.DrawRect(0, 0, 10, 10);
        gfxtest::InkBox box = Ink(target);
        EXPECT_LE(box.right, 6);
        EXPECT_LE(box.bottom, 6);
    }
}

TEST(Graphics, CellsDrawTheirPartAndOutOfRangeCellsDrawNothing) {
    MemoryImage sheet(6, 2);
    const uint32_t colours[3] = {kRed, kGreen, kBlue};
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y) sheet.SetPixel(x, y, colours[x / 2]);
    sheet.BitsChanged();
    // Splits the 6 x 2 sheet into one row of three cells, 2 x 2 pixels each and of one colour
    // each: red, green, blue.
    sheet.SetCells(1, 3);

    MemoryImage target = BlackTarget();
    Graphics g(&target);
    g.DrawCell(&sheet, 4, 5, 1);
    ExpectInk(target, 4, 5, 5, 6, "cell 1");
    EXPECT_EQ(target.PixelAt(4, 5), kGreen);
    EXPECT_EQ(target.PixelAt(5, 6), kGreen);

    // A skipped draw must not even mark the target as changed, hence the change count as well as
    // the pixel. The valid cells are 0 to 2, and a null image is ignored.
    uint64_t changes = target.ChangeCount();
    for (int cell : {-1, 3, 99}) g.DrawImageCel(&sheet, 0, 0, cell);
    g.DrawImage(nullptr, 0, 0);
    EXPECT_EQ(target.ChangeCount(), changes);
    EXPECT_EQ(target.PixelAt(0, 0), kBlack);

    // A source rectangle reaching past the image draws only what exists, in place.
    g.DrawImage(&sheet, 10, 10, Rect(4, -1, 5, 5));
    EXPECT_EQ(target.PixelAt(10, 11), kBlue);
    EXPECT_EQ(target.PixelAt(11, 12), kBlue);
    EXPECT_EQ(target.PixelAt(12, 11), kBlack);
    EXPECT_EQ(target.PixelAt(10, 10), kBlack);
}

TEST(Graphics, MirroredAndStretched) {
    MemoryImage rgb = Row({kRed, kGreen, kBlue});
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    g.DrawImageMirrored(&rgb, 1, 1);
    EXPECT_EQ(target.PixelAt(1, 1), kBlue);
    EXPECT_EQ(target.PixelAt(2, 1), kGreen);
    EXPECT_EQ(target.PixelAt(3, 1), kRed);
    // Mirroring happens within the source rectangle: its two pixels, red and green, swap places
    // and the blue outside it does not appear.
    g.DrawImageMirrored(&rgb, 1, 3, Rect(0, 0, 2, 1));
    EXPECT_EQ(target.PixelAt(1, 3), kGreen);
    EXPECT_EQ(target.PixelAt(2, 3), kRed);
    EXPECT_EQ(target.PixelAt(3, 3), kBlack);

    MemoryImage two = Row({kRed, kGreen});
    // A 2 x 1 image on a 4 x 2 area repeats each source pixel as a 2 x 2 block, with nothing drawn
    // beyond the area.
    g.DrawImageStretched(&two, Rect(0, 10, 4, 2));
    for (int y = 10; y < 12; ++y) {
        EXPECT_EQ(target.PixelAt(0, y), kRed);
        EXPECT_EQ(target.PixelAt(1, y), kRed);
        EXPECT_EQ(target.PixelAt(2, y), kGreen);
        EXPECT_EQ(target.PixelAt(3, y), kGreen);
    }
    EXPECT_EQ(target.PixelAt(4, 10), kBlack);
    EXPECT_EQ(target.PixelAt(0, 12), kBlack);
}

TEST(Graphics, RotationTurnsCounterClockwiseAboutThePivot) {
    // An 8x4 bar with a red mark at its right end.
    MemoryImage bar = Solid(8, 4, kWhite);
    bar.SetPixel(7, 1, kRed);
    bar.BitsChanged();
    const double quarter = std::numbers::pi / 2;
    struct Case {
        const char* what;
        float x, y;
        double angle;
        float pivotX, pivotY;
        int markX, markY;
    } cases[] = {
        // Mark centre (7.5, 1.5) relative to the pivot turns by +90 degrees: right becomes up.
        {"+90 about the corner", 10, 10, quarter, 0, 0, 11, 2},
        {"+90 about the centre", 6, 6, quarter, 4, 2, 9, 4},
        {"-90 about the centre", 6, 6, -quarter, 4, 2, 10, 11},
        {"180 about the centre", 6, 6, 2 * quarter, 4, 2, 6, 8},
    };
    for (const Case& c : cases) {
        MemoryImage target = BlackTarget();
        Graphics g(&target);
        g.DrawImageRotatedBy(&bar, c.x, c.y, c.angle, c.pivotX, c.pivotY);
        EXPECT_EQ(target.PixelAt(c.markX, c.markY), kRed) << c.what;
        // The mark must appear once in the whole target: neither lost at an edge nor doubled by
        // the turn.
        int reds = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) reds += target.PixelAt(x, y) == kRed;
        EXPECT_EQ(reds, 1) << c.what;
    }
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    g.DrawImageRotatedBy(&bar, 10, 10, quarter, 0, 0);
    // The bar's 8-pixel length now runs up from the pivot at (10, 10), over rows 2 to 9, and its
    // 4-pixel height becomes columns 10 to 13.
    ExpectInk(target, 10, 2, 13, 9, "turned bar stands upright above its pivot");

    // A cell drawn rotated by 0 lands exactly as an unrotated draw.
    MemoryImage plain = BlackTarget(), turned = BlackTarget();
    Graphics(&plain).DrawImage(&bar, 3, 4, Rect(4, 0, 4, 4));
    // The pivot lies outside the 4 x 4 cell. At angle 0 its offset must cancel out completely, so
    // the position alone decides where the cell lands.
    Graphics(&turned).DrawImageRotatedBy(&bar, 3, 4, 0.0, 15, 21, Rect(4, 0, 4, 4));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(plain.PixelAt(x, y), turned.PixelAt(x, y));
}

TEST(Graphics, TintMultipliesImagesOnlyWhenOn) {
    MemoryImage white = Solid(2, 2, kWhite);
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    g.SetColor(Color(255, 0, 0, 128));
    g.DrawImage(&white, 0, 0);
    // With tinting off, the current colour, its alpha included, has no effect on an image.
    EXPECT_EQ(target.PixelAt(0, 0), kWhite);
    g.SetTintImages(true);
    g.DrawImage(&white, 5, 5);
    // White times the colour is red at alpha 128, and over black that leaves 128 (80) in the red
    // channel.
    EXPECT_EQ(target.PixelAt(5, 5), 0xFF800000u);
    g.SetBlendMode(BLEND_ADDITIVE);
    g.DrawImage(&white, 5, 5);
    // The additive draw adds another 128 to the 128 already there; 256 stops at 255.
    EXPECT_EQ(target.PixelAt(6, 6), 0xFFFF0000u);
}

TEST(Graphics, OutlinesAndLinesTouchEachPixelOnce) {
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    // Additive drawing exposes a pixel touched twice: one pass adds 100 (64), and a second, say at
    // a corner shared by two sides, would leave 200.
    g.SetBlendMode(BLEND_ADDITIVE);
    g.SetColor(Color(100, 100, 100));
    g.DrawRect(2, 2, 4, 3); // covers x 2..6, y 2..5
    ExpectInk(target, 2, 2, 6, 5, "outline");
    for (int x = 2; x <= 6; ++x) {
        EXPECT_EQ(target.PixelAt(x, 2), 0xFF646464u);
        EXPECT_EQ(target.PixelAt(x, 5), 0xFF646464u);
    }
    for (int y = 3; y <= 4; ++y) {
        EXPECT_EQ(target.PixelAt(2, y), 0xFF646464u);
        EXPECT_EQ(target.PixelAt(6, y), 0xFF646464u);
        EXPECT_EQ(target.PixelAt(4, y), kBlack);
    }

    MemoryImage lines = BlackTarget();
    Graphics l(&lines);
    l.SetBlendMode(BLEND_ADDITIVE);
    l.SetColor(Color(100, 100, 100));
    l.DrawLine(1, 1, 9, 5);
    l.DrawLine(0, 15, 25, 15); // runs off the target
    EXPECT_EQ(lines.PixelAt(1, 1), 0xFF646464u);
    EXPECT_EQ(lines.PixelAt(9, 5), 0xFF646464u);
    EXPECT_EQ(lines.PixelAt(19, 15), 0xFF646464u);
    int lit = 0;
    // Rows 0 to 9 hold just the sloping line; the level line at row 15 stays out of the count.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            uint32_t p = lines.PixelAt(x, y);
            EXPECT_TRUE(p == kBlack || p == 0xFF646464u) << x << "," << y;
            lit += p != kBlack;
        }
    EXPECT_EQ(lit, 9); // one pixel per column from x 1 to 9

    // A line reaching far beyond the target is cut to it, not walked to its end.
    MemoryImage far = BlackTarget();
    Graphics f(&far);
    // The line is two billion pixels long and must still paint exactly the 20 pixels of row 10.
    f.DrawLine(-1000000000, 10, 1000000000, 10);
    f.DrawLine(5, -1000000000, 5, -10); // entirely off the target
    ExpectInk(far, 0, 10, 19, 10, "long line");
}

TEST(Graphics, SmoothingBlendsNeighboursOnlyWhenOn) {
    MemoryImage ramp = Row({kBlack, kWhite});
    for (bool smooth : {false, true}) {
        // The red background shows which pixels the draw left alone; pixel 4, just past the
        // stretched area, must stay red.
        MemoryImage target = Solid(8, 1, kRed);
        Graphics g(&target);
        g.SetSmoothTransforms(smooth);
        g.DrawImageStretched(&ramp, Rect(0, 0, 4, 1));
        // The ramp is grey, so one channel gives the level. Centre 1.5 maps to source x 0.75, a
        // quarter of the way from the black centre at 0.5 to the white one at 1.5, or about 64;
        // centre 2.5 gives about 191. The bounds leave room around both. Unsmoothed, the two
        // pixels take black and white whole.
        uint32_t p1 = target.PixelAt(1, 0) & 0xFF, p2 = target.PixelAt(2, 0) & 0xFF;
        EXPECT_EQ(target.PixelAt(0, 0), kBlack);
        EXPECT_EQ(target.PixelAt(3, 0), kWhite);
        if (smooth) {
            EXPECT_GT(p1, 40u);
            EXPECT_LT(p1, 90u);
            EXPECT_GT(p2, 165u);
            EXPECT_LT(p2, 215u);
        } else {
            EXPECT_EQ(p1, 0u);
            EXPECT_EQ(p2, 255u);
        }
        EXPECT_EQ(target.PixelAt(4, 0), kRed);
    }
}

TEST(Graphics, DrawingMarksTheTargetChangedAndNeedsATarget) {
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    uint64_t before = target.ChangeCount();
    g.FillRect(0, 0, 1, 1);
    EXPECT_GT(target.ChangeCount(), before);
    before = target.ChangeCount();
    g.FillRect(50, 50, 1, 1); // entirely clipped
    // A fill that lands wholly outside the target must leave the count alone, so the count tells
    // whether pixels may differ.
    EXPECT_EQ(target.ChangeCount(), before);

    // Without a target the draws must do nothing, and the clip is an empty rectangle.
    Graphics none(nullptr);
    MemoryImage dot = Solid(1, 1, kWhite);
    none.FillRect(0, 0, 5, 5);
    none.DrawImage(&dot, 0, 0);
    none.DrawLine(0, 0, 5, 5);
    EXPECT_EQ(none.GetClip(), Rect());
}

TEST(Graphics, ClearRectWritesTransparentWithinTheClip) {
    MemoryImage target = BlackTarget();
    Graphics g(&target);
    g.SetBlendMode(BLEND_ADDITIVE);
    g.Translate(2, 2);
    g.SetClip(0, 0, 3, 3);
    // Translated, the rectangle covers x 1 to 10 and rows 1 to 2. The clip, x and y 2 to 4 on the
    // target, cuts that to row 2, x 2 to 4. Those pixels become zero despite the additive mode,
    // which would leave black unchanged.
    g.ClearRect(-1, -1, 10, 2);
    EXPECT_EQ(target.PixelAt(2, 2), 0u);
    EXPECT_EQ(target.PixelAt(4, 2), 0u);
    EXPECT_EQ(target.PixelAt(5, 2), kBlack); // outside the clip
    EXPECT_EQ(target.PixelAt(2, 3), kBlack); // below the cleared rows
    EXPECT_EQ(target.PixelAt(1, 1), kBlack);
}

TEST(Graphics, AbsurdTransformsDrawSafely) {
    MemoryImage image = Solid(4, 4, kWhite);
    struct Case {
        const char* what;
        float scale;
        double angle;
        float x;
        bool drawsSomething;
    } cases[] = {
        {"nan angle", 1, std::nan(""), 8, false},
        {"zero scale", 0, 0.3, 8, false},
        {"huge scale covers everything", 1e9f, 0.3, 8, true},
        {"larger than any int", 1e15f, 0.0, 8, true},
        {"far away", 1, 0.3, 3e9f, false},
        {"infinite position", 1, 0.3, INFINITY, false},
    };
    for (const Case& c : cases) {
        MemoryImage target = BlackTarget();
        Graphics g(&target);
        // The scale centre (10, 10) is inside the image drawn from 8 to 12, so a huge scale
        // spreads the image over the whole target, while a scale of 0 shrinks it to nothing.
        g.SetScale(c.scale, c.scale, 10, 10);
        g.DrawImageRotatedBy(&image, c.x, 8, c.angle, 2, 2);
        EXPECT_EQ(!Ink(target).Empty(), c.drawsSomething) << c.what;
        // The two draws below do not use the angle, so in the NaN case they would paint.
        if (std::isnan(c.angle)) continue;
        g.DrawImageF(&image, c.x, 8.5f);
        // Converting a float beyond the range of int is undefined in C++, so 3e9 and infinity are
        // cut to 1e9 first, which is still far off the target.
        g.FillRect(int(std::min(c.x, 1e9f)), 8, 3, 3);
        EXPECT_EQ(!Ink(target).Empty(), c.drawsSomething) << c.what;
    }
}

// The renderer blends onto a target it knows to be opaque without testing each pixel; what it
// knows must not outlive a change that lets a translucent pixel in. Each case makes an opaque
// target, lets a few translucent pixels in, then draws a translucent picture over all of it
// (straight and through the transformed path): every pixel must be what the reference makes.
TEST(Graphics, WhatIsKnownOfAnOpaqueTargetDoesNotOutliveTranslucentPixels) {
    constexpr uint32_t kGlass = 0x80FF4020u, kHalfClear = 0x40102030u;
    struct Case {
        const char* what;
        // A plain function pointer, so the cases can be told apart by address at the end of the
        // loop.
        void (*spoil)(MemoryImage& target, Graphics& g);
    };
    const Case cases[] = {
        {"nothing let in", [](MemoryImage&, Graphics&) {}},
        {"ClearRect", [](MemoryImage&, Graphics& g) { g.ClearRect(3, 4, 5, 6); }},
        {"pixels written and marked",
         [](MemoryImage& target, Graphics&) {
             target.SetPixel(7, 7, kHalfClear);
             target.SetPixel(30, 2, 0);
             target.BitsChanged();
         }},
        {"a translucent image copied in",
         [](MemoryImage& target, Graphics&) {
             MemoryImage layer(target.Width(), target.Height());
             layer.Clear(kHalfClear);
             target = layer;
         }},
    };
    for (const Case& c : cases)
        for (bool transformed : {false, true}) {
            MemoryImage target(40, 40);
            // Gives 0xFF336699, an opaque colour other than black.
            target.Clear(kBlack | 0x336699u);
            Graphics g(&target);
            MemoryImage glass = Solid(40, 40, kGlass);
            g.DrawImage(&glass, 0, 0); // an opaque target, known as such
            ASSERT_TRUE(target.IsFullyOpaque());
            c.spoil(target, g);
            // Keeps the pixels from just before the last draw, as the reference needs them after
            // the target is overwritten.
            MemoryImage before = target;
            // The source is one uniform colour, so stretching a 20 x 20 part of it gives the same
            // expected pixels as the straight draw while taking the transformed path.
            if (transformed) g.DrawImageStretched(&glass, Rect(0, 0, 40, 40), Rect(0, 0, 20, 20));
            else g.DrawImage(&glass, 0, 0);
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(target.PixelAt(x, y), Blend::ReferencePixel(before.PixelAt(x, y), kGlass, 0))
                        << c.what << (transformed ? " (transformed)" : "") << " at " << x << "," << y;
            // Drawing over an opaque pixel keeps it opaque, but glass at alpha 128 cannot make a
            // translucent pixel opaque. So the target stays opaque just in the first case, whose
            // spoil does nothing.
            EXPECT_EQ(target.IsFullyOpaque(), c.spoil == cases[0].spoil) << c.what;
        }
}

// A target once seen translucent and then painted over is opaque again, as asked.
TEST(Graphics, OpacityAskedAfterDrawsIsTheTruth) {
    MemoryImage target(30, 30);
    Graphics g(&target);
    MemoryImage glass = Solid(30, 30, 0x80FFFFFFu);
    g.DrawImage(&glass, 0, 0);
    EXPECT_FALSE(target.IsFullyOpaque());
    g.FillRect(0, 0, 30, 30); // opaque black
    EXPECT_TRUE(target.IsFullyOpaque());
    // One transparent pixel in the far corner is enough to end the opacity established just
    // before.
    g.ClearRect(29, 29, 1, 1);
    EXPECT_FALSE(target.IsFullyOpaque());
}

// Repeated additive draws add kept terms; each must still add exactly what the pixels say now,
// through every way the pixels can change in between, and onto the image itself.
TEST(Graphics, RepeatedAdditiveDrawsAddTheCurrentPixels) {
    uint32_t seed = 12345;
    // Unsigned arithmetic wraps at 32 bits, so the fixed seed gives the same sequence on each run.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    auto randomImage = [&](int w, int h) {
        MemoryImage image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t p = next();
                // Clearing comes before making opaque, so column 0, which meets both conditions,
                // ends up opaque.
                if (x % 7 == 0) p &= 0x00FFFFFFu; // clear runs and opaque ones beside the rest
                if (x % 5 == 0) p |= 0xFF000000u;
                image.SetPixel(x, y, p);
            }
        image.BitsChanged();
        return image;
    };
    MemoryImage target(37, 23);
    for (int i = 0; i < 37 * 23; ++i) target.Bits()[i] = next() | 0xFF000000u;
    target.BitsChanged();
    Graphics g(&target);
    g.SetBlendMode(BLEND_ADDITIVE);
    MemoryImage sprite = randomImage(29, 17);
    auto drawAndCheck = [&](const char* what, int x, int y) {
        MemoryImage before = target;
        // Takes source columns 3 to 26 and rows 2 to 14, the same limits as in the inside test
        // below. A target pixel maps back by taking off the draw position and adding the
        // rectangle's origin (3, 2).
        g.DrawImage(&sprite, x, y, Rect(3, 2, 24, 13));
        for (int ty = 0; ty < target.Height(); ++ty)
            for (int tx = 0; tx < target.Width(); ++tx) {
                const int sx = tx - x + 3, sy = ty - y + 2;
                const bool inside = tx >= x && ty >= y && sx < 27 && sy < 15;
                const uint32_t want = inside ? Blend::ReferencePixel(before.PixelAt(tx, ty), sprite.PixelAt(sx, sy), 1)
                                             : before.PixelAt(tx, ty);
                ASSERT_EQ(target.PixelAt(tx, ty), want) << what << " at " << tx << "," << ty;
            }
    };
    // Three draws in a row, so later ones can use what was kept from the first. The position
    // shifts by a pixel each time, as kept terms belong to the source and not to a place on the
    // target.
    for (int round = 0; round < 3; ++round) drawAndCheck("unchanged", 5 + round, 4);
    // Both pixels lie inside the drawn source rectangle, so terms kept from before the write would
    // show up as wrong sums.
    sprite.SetPixel(10, 7, 0x80FFFFFFu);
    sprite.SetPixel(11, 7, 0);
    sprite.BitsChanged();
    for (int round = 0; round < 3; ++round) drawAndCheck("pixels written", 2, 1 + round);
    sprite = randomImage(29, 17);
    for (int round = 0; round < 3; ++round) drawAndCheck("another image copied in", 9, 6);
    sprite.Clear(0x40FF8000u);
    for (int round = 0; round < 3; ++round) drawAndCheck("cleared", 0, 0);

    // Onto itself, shifted down: each row reads the rows already added to.
    for (int round = 0; round < 3; ++round) {
        MemoryImage self = randomImage(8, 8), want = self;
        // Rows are worked from the top down, and row y reads row y - 1 of want after it was
        // updated, so light added to row 1 carries on into row 2 and further. Row 0 receives
        // nothing, as the image is shifted down by one.
        for (int y = 1; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                want.SetPixel(x, y, Blend::ReferencePixel(want.PixelAt(x, y), want.PixelAt(x, y - 1), 1));
        Graphics onSelf(&self);
        onSelf.SetBlendMode(BLEND_ADDITIVE);
        // Asks for the terms 0, 1 or 2 times before the draw, so the draw onto itself starts with
        // a different number of earlier requests in each round. The result must be the same sum of
        // current pixels in all three.
        for (int earlier = 0; earlier < round; ++earlier) (void)self.AdditiveTerms();
        onSelf.DrawImage(&self, 0, 1);
        for (int i = 0; i < 64; ++i) ASSERT_EQ(self.Bits()[i], want.Bits()[i]) << "onto itself, round " << round;
    }
}
