/*
 * Checks a scrollbar's value arithmetic and pointer handling in two ways: by calling the widget's
 * setters and button callbacks directly, and by feeding presses, moves, releases and ticks through
 * a Screen that holds it. A Recorder passed as listener collects the id and value of the reports,
 * so tests can compare the exact list of changes as well as the final value. BarScreen bundles the
 * three for a bar with a range of 20 and a page of 10, whose value therefore runs from 0 to 10.
 * SnappingBar replaces the clamp to show that a subclass's result is the one kept and reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ScrollbarWidget.h"

using namespace Sexy;
using controlstest::Heard;
using controlstest::Recorder;
using controlstest::Screen;

namespace {

// A vertical bar 16 x 116: arrows of 16 at either end, a track of 84 between them.
struct BarScreen {
    explicit BarScreen(bool horizontal = false) : bar(4, &listener), screen(&bar) {
        bar.MakeHorizontal(horizontal);
        if (horizontal) bar.Resize(bar.mX, bar.mY, 116, 16);
        else bar.Resize(bar.mX, bar.mY, 16, 116);
        bar.SetRangeMax(20);
        bar.SetVisibleSpan(10);
        // Drops anything heard during setup, so a test sees just the reports its own actions
        // cause.
        listener.heard.clear();
    }
    // A point at `along` pixels down (or across) the bar, in the middle of its thickness.
    std::pair<int, int> At(int along) const { return bar.mHorizontal ? std::pair{along, 8} : std::pair{8, along}; }
    void Press(int along) { auto [x, y] = At(along); screen.Press(x, y); }
    void MoveTo(int along) { auto [x, y] = At(along); screen.MoveTo(x, y); }
    void Release(int along) { auto [x, y] = At(along); screen.Release(x, y); }

    // Declaration order matters: the bar is handed the listener's address and the screen the
    // bar's, so each is constructed before the member that points to it and destroyed after it.
    Recorder listener;
    ScrollbarWidget bar;
    Screen screen;
};

// The game's own bar snaps its value to whole lines in its clamp; the base must run the clamp on
// every change and report what the clamp left.
class SnappingBar : public ScrollbarWidget {
public:
    using ScrollbarWidget::ScrollbarWidget;
    // The base clamp runs first, then the value is rounded half up, so the result may lie past the
    // base limit: with a limit of 10.6, floor(10.6 + 0.5) gives 11.
    void ClampValue() override {
        ScrollbarWidget::ClampValue();
        mValue = std::floor(mValue + 0.5);
    }
};

} // namespace

// The upper limit is max less page, but not below zero: 3 less 1 turns a request for 2.5 into 2,
// while 5 less 10 leaves 0 as the one possible value. Where nothing can scroll, the bar is also
// disabled and, with the hide flag on, invisible.
TEST(ScrollbarWidget, HoldsTheValueBetweenZeroAndMaxLessPage) {
    struct Case {
        double max, page, set, value;
        bool scrollable;
    };
    const Case cases[] = {
        {20, 10, 5, 5, true},   {20, 10, 25, 10, true}, {20, 10, -3, 0, true},
        {5, 10, 3, 0, false},   {10, 10, 3, 0, false},  {0, 0, 5, 0, false},
        {0, 1, 2, 0, false},    {3, 1, 2.5, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.page << " " << c.set);
        Recorder listener;
        ScrollbarWidget bar(2, &listener);
        // Set before the range, so the visibility checked below follows from the range and span
        // calls.
        bar.SetHideWhenNoScroll(true);
        bar.SetRangeMax(c.max);
        bar.SetVisibleSpan(c.page);
        bar.SetPosition(c.set);
        EXPECT_DOUBLE_EQ(bar.GetValue(), c.value);
        EXPECT_EQ(bar.CanScroll(), c.scrollable);
        EXPECT_EQ(bar.IsDisabled(), !c.scrollable);
        EXPECT_EQ(bar.IsVisible(), c.scrollable);
        // Every change was reported, and only changes.
        const std::vector<Heard> expected = c.value != 0 ? std::vector<Heard>{{2, c.value}} : std::vector<Heard>{};
        EXPECT_EQ(listener.heard, expected);
    }
}

// Both ends of the limit can pull the value. From 8, a max of 15 gives a limit of 15 - 10 = 5, and
// a page of 12 then gives 15 - 12 = 3; each cut is reported without SetPosition being called.
TEST(ScrollbarWidget, ARangeThatShrinksPullsTheValueBackAndSaysSo) {
    BarScreen s;
    s.bar.SetPosition(8);
    s.bar.SetRangeMax(15);
    s.bar.SetVisibleSpan(12);
    s.bar.SetPosition(3); // already there: no report
    EXPECT_EQ(s.listener.heard, (std::vector<Heard>{{4, 8}, {4, 5}, {4, 3}}));
    EXPECT_TRUE(s.bar.IsVisible()) << "without the hide flag the bar stays";
    // With no range left the bar is disabled, and the value falls from 3 to 0.
    s.bar.SetRangeMax(0);
    EXPECT_TRUE(s.bar.IsDisabled());
    EXPECT_TRUE(s.bar.IsVisible());
}

TEST(ScrollbarWidget, TheClampHookRunsOnEveryChangeAndItsResultIsReported) {
    Recorder listener;
    SnappingBar bar(1, &listener);
    // Max and page set the base limit to 11.6 - 1 = 10.6. The value stays 0 through both calls, so
    // neither adds a report to the list compared at the end.
    bar.SetRangeMax(11.6);
    bar.SetVisibleSpan(1);
    bar.SetPosition(10.6); // max - page; snapped up to 11
    EXPECT_EQ(bar.GetValue(), 11);
    bar.SetPosition(2.4);
    EXPECT_EQ(bar.GetValue(), 2);
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{1, 11}, {1, 2}}));
}

// Button 1 steps forward and button 0 back. A press steps at once, ticks 1 to 24 of holding do
// nothing, and from tick 25 on each tick steps: 1 after the press, 2 at the 25th tick, 3 at the
// 26th. Pressing the other button steps back to 2 and resets the count.
TEST(ScrollbarWidget, ArrowPressesStepAndRepeatFromThe25thTickHeld) {
    // As the game's arrow buttons report it: the press, then one ButtonHeld a tick.
    BarScreen s;
    s.bar.ButtonPressedWithClicks(1, 1);
    EXPECT_EQ(s.bar.GetValue(), 1);
    for (int tick = 1; tick <= 24; ++tick) s.bar.ButtonHeld(1);
    EXPECT_EQ(s.bar.GetValue(), 1);
    s.bar.ButtonHeld(1);
    EXPECT_EQ(s.bar.GetValue(), 2);
    s.bar.ButtonHeld(1);
    EXPECT_EQ(s.bar.GetValue(), 3);
    s.bar.ButtonPressedWithClicks(0, 1); // a new press starts the wait again
    for (int tick = 1; tick <= 24; ++tick) s.bar.ButtonHeld(0);
    EXPECT_EQ(s.bar.GetValue(), 2);
    s.bar.ButtonHeld(0);
    EXPECT_EQ(s.bar.GetValue(), 1);
}

TEST(ScrollbarWidget, ItsOwnArrowAreasRepeatWhileHeldWithTheMouse) {
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal);
        BarScreen s(horizontal);
        // On a 116-pixel bar the far arrow covers 100 to 115, so 110 is inside it in both
        // orientations.
        s.Press(110); // the far arrow
        EXPECT_EQ(s.bar.GetValue(), 1);
        s.screen.Ticks(24);
        EXPECT_EQ(s.bar.GetValue(), 1);
        s.screen.Ticks(1);
        EXPECT_EQ(s.bar.GetValue(), 2);
        s.MoveTo(60); // off the arrow: the repeat waits
        s.screen.Ticks(5);
        EXPECT_EQ(s.bar.GetValue(), 2);
        // Coming back while still held resumes stepping without a second wait: three ticks take
        // the value from 2 to 5.
        s.MoveTo(110);
        s.screen.Ticks(3);
        EXPECT_EQ(s.bar.GetValue(), 5);
        s.Release(110);
        s.screen.Ticks(30);
        EXPECT_EQ(s.bar.GetValue(), 5);
    }
}

TEST(ScrollbarWidget, DraggingTheThumbSetsTheValue) {
    // max 20, page 10: the thumb is half the 84-pixel track (42), with 42 pixels to travel for a
    // value range of 10.
    struct Case {
        int drag;
        double value;
    };
    for (bool horizontal : {false, true}) {
        // The value is drag * 10 / 42: 21 pixels give 5 and 8 give about 1.905, so values need not
        // be whole. Drags of -30 and 300 run past the ends and stop at 0 and 10.
        for (Case c : {Case{21, 5}, Case{42, 10}, Case{-30, 0}, Case{300, 10}, Case{8, 8 * 10 / 42.0}}) {
            SCOPED_TRACE(testing::Message() << "horizontal " << horizontal << " drag " << c.drag);
            BarScreen s(horizontal);
            EXPECT_EQ(s.bar.GetThumbSize(), 42);
            EXPECT_EQ(s.bar.GetThumbPosition(), 16);
            // Grabs the thumb 5 pixels in from its start at 16. The same offset is added to the
            // target of the move, so the thumb must travel by exactly the drag distance and not
            // jump to the pointer.
            s.Press(16 + 5);
            EXPECT_TRUE(s.bar.IsDraggingThumb());
            s.MoveTo(16 + 5 + c.drag);
            EXPECT_NEAR(s.bar.GetValue(), c.value, 1e-9);
            s.Release(16 + 5 + c.drag);
            EXPECT_FALSE(s.bar.IsDraggingThumb());
            // The drag of -30 leaves the value at 0, where it began, so no report is demanded
            // there.
            if (c.value > 0) {
                ASSERT_FALSE(s.listener.heard.empty());
                EXPECT_EQ(s.listener.heard.back(), (Heard{4, s.bar.GetValue()}));
            }
        }
    }
}

// A click beside the thumb moves the value by one page towards the click, here 10 at a time out of
// a limit of 90. By the third click the value is 20 and the thumb has moved down its track, which
// leaves y 17 above it.
TEST(ScrollbarWidget, ClickingTheTrackPages) {
    BarScreen s;
    s.bar.SetRangeMax(100);
    s.bar.SetVisibleSpan(10);
    s.screen.Click(8, 90); // below the thumb
    EXPECT_EQ(s.bar.GetValue(), 10);
    s.screen.Click(8, 90);
    EXPECT_EQ(s.bar.GetValue(), 20);
    s.screen.Click(8, 17); // above it
    EXPECT_EQ(s.bar.GetValue(), 10);
}

// When the page covers the range, the thumb fills the 84-pixel track and has no travel, and travel
// is what a thumb position would be divided by. A thumb position and a NaN value must both leave
// the value at 0 and report nothing.
TEST(ScrollbarWidget, AnEmptyRangeOrAFullThumbDividesNothingByZero) {
    struct Case {
        double max, page;
    };
    for (Case c : {Case{0, 0}, Case{10, 10}, Case{5, 10}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.max << " " << c.page);
        Recorder listener;
        ScrollbarWidget bar(0, &listener);
        bar.Resize(0, 0, 16, 116);
        bar.SetRangeMax(c.max);
        bar.SetVisibleSpan(c.page);
        EXPECT_EQ(bar.GetThumbSize(), bar.GetTrackSize());
        EXPECT_EQ(bar.GetThumbPosition(), 16);
        bar.SetThumbPosition(60);
        bar.SetPosition(std::nan(""));
        EXPECT_EQ(bar.GetValue(), 0.0);
        EXPECT_TRUE(listener.heard.empty());
        MemoryImage target(16, 116);
        Graphics g(&target);
        // Nothing is asserted about the picture; drawing with these degenerate sizes just has to
        // complete.
        bar.Draw(&g);
    }
    // A bar too short for its arrows.
    ScrollbarWidget tiny(0, nullptr);
    // Ten pixels less two arrows of 16 would give a track of -22; the size must stop at 0, and
    // placing the thumb on it must leave the value alone.
    tiny.Resize(0, 0, 16, 10);
    tiny.SetRangeMax(50);
    tiny.SetVisibleSpan(1);
    EXPECT_EQ(tiny.GetTrackSize(), 0);
    tiny.SetThumbPosition(5);
    EXPECT_EQ(tiny.GetValue(), 0.0);
}

TEST(ScrollbarWidget, WithoutSkinItDrawsItsThumb) {
    BarScreen s;
    MemoryImage target(16, 116);
    Graphics g(&target);
    s.bar.Draw(&g);
    // The thumb covers 16 to 57 here, so y 36 samples the thumb and y 76 the bare track. Both must
    // have some alpha and must differ in colour.
    const uint32_t thumb = target.PixelAt(8, 16 + 20), track = target.PixelAt(8, 16 + 60);
    EXPECT_NE(thumb >> 24, 0u);
    EXPECT_NE(track >> 24, 0u);
    EXPECT_NE(thumb, track);
}
