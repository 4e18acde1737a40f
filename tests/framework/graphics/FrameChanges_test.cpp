/*
 * Checks the step that compares a new frame with the one last shown, lists the rectangles that
 * differ and brings the shown copy up to date. Each case alters a copy of a common picture and
 * gives the exact rectangles expected. Their rows are rounded out to whole bands of kBandRows,
 * while their columns stay tight around the changed pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/FrameChanges.h"

using namespace Sexy;

namespace {

void Fill(MemoryImage& image, const Rect& r, uint32_t argb) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) image.SetPixel(x, y, argb);
    // SetPixel alone is followed here by one BitsChanged for the whole rectangle, to mark the
    // image as altered.
    image.BitsChanged();
}

bool SamePixels(const MemoryImage& a, const MemoryImage& b) {
    // Sizes are compared first, so the loop reads b within its bounds.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
    return true;
}

} // namespace

TEST(FrameChanges, OnlyWhatDiffersIsListedAndCopied) {
    // The expected rectangles work out with bands of 16 rows: pixel row 70 lies in band 4, rows 64
    // to 79, and rows 20 to 43 touch bands 1 and 2, rows 16 to 47.
    constexpr int B = FrameChanges::kBandRows;
    struct Case {
        const char* what;
        std::function<void(MemoryImage&)> change;
        std::vector<Rect> expected;
    };
    const Case cases[] = {
        {"nothing", [](MemoryImage&) {}, {}},
        {"one pixel", [](MemoryImage& f) { f.SetPixel(130, 70, 0xff00ff00); }, {Rect(130, 4 * B, 1, B)}},
        {"the first and the last pixel", [](MemoryImage& f) {
             f.SetPixel(0, 0, 1);
             // Row 199 falls in band 12, which starts at row 192. The image ends at 200, so this
             // last band is 8 rows high, not 16.
             f.SetPixel(319, 199, 1);
         }, {Rect(0, 0, 1, B), Rect(319, 12 * B, 1, 200 - 12 * B)}},
        {"a button spanning bands", [](MemoryImage& f) { Fill(f, Rect(40, 20, 60, 24), 0xff204060); },
         {Rect(40, B, 60, 2 * B)}},
        {"two buttons far apart on the same rows", [](MemoryImage& f) {
             Fill(f, Rect(10, 100, 20, 10), 0xff808080);
             // Columns 10 to 29 and 280 to 299 share a band, so the one rectangle runs from 10 to
             // 299, a width of 290.
             Fill(f, Rect(280, 100, 20, 10), 0xff808080);
         }, {Rect(10, 6 * B, 290, B)}}, // one band: one rectangle across
        {"two buttons far apart in a column", [](MemoryImage& f) {
             Fill(f, Rect(10, 0, 20, 10), 0xff808080);
             Fill(f, Rect(250, 32, 60, 10), 0xff808080);
         }, {Rect(10, 0, 20, B), Rect(250, 2 * B, 60, B)}},
        {"a diagonal that would waste too much joined", [](MemoryImage& f) {
             Fill(f, Rect(0, 0, 16, 16), 0xff808080);
             // These bands touch, but a joint rectangle would be 116 x 32 = 3712 pixels against
             // 512 for the two apart, so they stay separate.
             Fill(f, Rect(100, 16, 16, 16), 0xff808080);
         }, {Rect(0, 0, 16, B), Rect(100, B, 16, B)}},
        {"everything", [](MemoryImage& f) { f.Clear(0xffffffff); }, {Rect(0, 0, 320, 200)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both images start out identical, so what the case paints is the whole difference.
        MemoryImage shown(320, 200), frame(320, 200);
        shown.Clear(0xff000000);
        frame.Clear(0xff000000);
        c.change(frame);
        std::vector<Rect> changed{Rect(1, 2, 3, 4)}; // stale entries are dropped
        FrameChanges::Bring(frame, shown, changed);
        EXPECT_EQ(changed, c.expected);
        EXPECT_TRUE(SamePixels(frame, shown));
    }
}

TEST(FrameChanges, AFirstFrameOrANewSizeIsSentWhole) {
    MemoryImage shown, frame(64, 48);
    frame.Clear(0xff102030);
    std::vector<Rect> changed;
    FrameChanges::Bring(frame, shown, changed);
    EXPECT_EQ(changed, (std::vector<Rect>{Rect(0, 0, 64, 48)}));
    EXPECT_TRUE(SamePixels(frame, shown));
    // The first call copied the frame into the empty image, size included, so a second call with
    // the same frame finds nothing to send.
    FrameChanges::Bring(frame, shown, changed);
    EXPECT_TRUE(changed.empty());
}
