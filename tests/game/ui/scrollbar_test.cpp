/*
 * Checks the scrollbar, the scrolling area and the scrolling text by setting sizes and values and
 * comparing the resulting geometry, offsets and listener reports with worked numbers. A bar holds
 * a value between 0 and max - page, snaps it to whole steps and reports it through ScrolledTo; the
 * scrolling area receives such reports and shifts its children by the negative offset. Some tests
 * call these methods directly, while others send mouse events and ticks through a WidgetManager.
 * Widgets added to a tree or an area stay owned by the test, which takes them out again before
 * they are destroyed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/ui/UiTestSupport.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"
#include "ui/ScrollingText.h"
#include "ui/ScrollingWidget.h"

using namespace Sexy;

namespace {

// Each report is appended, repeats included, so a test sees how often the bar spoke as well as
// what it said. The id is ignored.
struct ScrollLog : ScrollListener {
    std::vector<double> values;
    void ScrolledTo(int, double value) override { values.push_back(value); }
};

// A vertical bar 16 x 200 with arrows of 16 x 16: a track of 200 - 32 - 4 = 164 pixels.
class ScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = std::make_unique<KestScrollbar>(1, &log);
        bar->MakeHorizontal(false);
        bar->SetBounds(0, 0, 16, 200);
    }
    // Declaration order counts here: the resources and the log are built before the bar and
    // destroyed after it, so the bar's listener pointer stays valid for its whole life.
    uitest::KitResources resources;
    ScrollLog log;
    std::unique_ptr<KestScrollbar> bar;
};

} // namespace

TEST_F(ScrollbarTest, LaysOutArrowsAndTrack) {
    EXPECT_EQ(bar->FirstArrow()->Bounds(), Rect(0, 0, 16, 16));
    EXPECT_EQ(bar->SecondArrow()->Bounds(), Rect(0, 184, 16, 16));
    EXPECT_EQ(bar->FirstArrow()->FaceCel(), 1);
    EXPECT_EQ(bar->SecondArrow()->FaceCel(), 3);
    EXPECT_EQ(bar->TrackImage(), UI_SCROLL_BAR_VERTICAL);
    EXPECT_EQ(bar->TrackLength(), 164);

    KestScrollbar horizontal(0, &log);
    horizontal.MakeHorizontal(true);
    horizontal.SetBounds(0, 0, 120, 16);
    EXPECT_EQ(horizontal.FirstArrow()->FaceCel(), 0);
    EXPECT_EQ(horizontal.SecondArrow()->FaceCel(), 2);
    EXPECT_EQ(horizontal.SecondArrow()->Bounds(), Rect(104, 0, 16, 16));
    EXPECT_EQ(horizontal.TrackImage(), UI_SCROLL_BAR_HORIZONTAL);

    // The arrows and margins need 32 + 4 = 36 pixels, so a height of 20 would give a track of -16.
    // The length stops at 0 instead.
    KestScrollbar squeezed(0, &log);
    squeezed.MakeHorizontal(false);
    squeezed.SetBounds(0, 0, 16, 20);
    EXPECT_EQ(squeezed.TrackLength(), 0);
}

TEST_F(ScrollbarTest, ClampAndSnapTable) {
    struct Case {
        double max, page, set;
        double value;
        std::vector<double> reported;
    };
    const Case cases[] = {
        {100, 20, 50, 50, {50}},
        {100, 20, 200, 80, {80}},
        {100, 20, -5, 0, {0}},       // clamped to 0 and reported once, by the clamp
        {30.6, 20, 10.6, 11, {11}},  // the snap follows the clamp and may pass max - page
        {100, 20, 10.4, 10, {10}},
        {100, 20, 10.5, 11, {11}},   // a half step goes up
        {10, 20, 5, 0, {0}},         // nothing to scroll: the clamp takes the value back
        {0, 0, 3, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max) + " page " + std::to_string(c.page) + " set " +
                     std::to_string(c.set));
        // The bar starts without a listener, which is attached only after range and span are set.
        // The log then holds nothing but the reports made by SetPosition.
        KestScrollbar fresh(1, nullptr);
        fresh.MakeHorizontal(false);
        fresh.SetBounds(0, 0, 16, 200);
        fresh.SetRangeMax(c.max);
        fresh.SetVisibleSpan(c.page);
        fresh.mScrollListener = &log;
        log.values.clear();
        fresh.SetPosition(c.set);
        EXPECT_DOUBLE_EQ(fresh.GetValue(), c.value);
        EXPECT_EQ(log.values, c.reported);
    }
}

TEST_F(ScrollbarTest, NothingToScrollDisablesAndWithTheFlagHidesBarAndArrows) {
    bar->SetHideWhenNoScroll(true);
    bar->SetRangeMax(50);
    bar->SetVisibleSpan(100);
    // The casts give the list one element type; without them the bar and its arrows have different
    // pointer types and the loop's list cannot be deduced.
    for (Widget* w : {static_cast<Widget*>(bar.get()), static_cast<Widget*>(bar->FirstArrow()),
                      static_cast<Widget*>(bar->SecondArrow())}) {
        EXPECT_TRUE(w->IsDisabled());
        EXPECT_FALSE(w->IsVisible());
    }
    // Raising the maximum above the span is enough to bring all three widgets back; no separate
    // refresh call is needed.
    bar->SetRangeMax(500);
    for (Widget* w : {static_cast<Widget*>(bar.get()), static_cast<Widget*>(bar->FirstArrow()),
                      static_cast<Widget*>(bar->SecondArrow())}) {
        EXPECT_FALSE(w->IsDisabled());
        EXPECT_TRUE(w->IsVisible());
    }
}

// With a thumb of 33 the room left is 164 - 33 = 131 pixels. Value 40 of a possible 80 moves the
// thumb 65.5 pixels from 18, giving 83.5, which rounds to 84; value 80 gives 18 + 131 = 149.
TEST_F(ScrollbarTest, ThumbGeometry) {
    struct Case {
        double max, page, value;
        int size, position;
    };
    const Case cases[] = {
        {100, 20, 0, 33, 18},     // 164 x 20 / 100 rounded; 2 pixels inside the track
        {100, 20, 80, 33, 149},   // at the far end
        {100, 20, 40, 33, 84},
        {10000, 20, 0, 8, 18},    // never under 8 pixels
        {50, 100, 0, 164, 17},    // nothing to scroll: the thumb fills the track
        {0, 0, 0, 164, 17},       // and no division by zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max) + " value " + std::to_string(c.value));
        bar->SetRangeMax(c.max);
        bar->SetVisibleSpan(c.page);
        // The position is set last because it is clamped to the range in force. The bar is shared
        // by all cases, so an earlier call would be judged by the previous case's numbers.
        bar->SetPosition(c.value);
        EXPECT_EQ(bar->GetThumbSize(), c.size);
        EXPECT_EQ(bar->GetThumbPosition(), c.position);
    }
}

TEST_F(ScrollbarTest, ValueFromThumbPositionIsGuarded) {
    bar->SetRangeMax(100);
    bar->SetVisibleSpan(20);
    // This direction counts from 17, although GetThumbPosition gives 18 for value 0. Counted from
    // 18, position 148 would give 130 / 131 * 80, about 79.4, and not the full 80.
    bar->SetThumbPosition(17 + 131); // the far end of the room the thumb has
    EXPECT_DOUBLE_EQ(bar->GetValue(), 80);
    bar->SetThumbPosition(17);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0);

    // max = page = 0, and a thumb that fills the track: nothing moves, nothing breaks.
    bar->SetRangeMax(0);
    bar->SetVisibleSpan(0);
    // The thumb fills the track, so the room to divide by is 164 - 164 = 0.
    bar->SetThumbPosition(60);
    EXPECT_EQ(bar->GetValue(), 0);
    KestScrollbar tiny(1, &log);
    tiny.MakeHorizontal(false);
    tiny.SetBounds(0, 0, 16, 40); // track of 4 pixels, thumb of at least 8
    tiny.SetRangeMax(100);
    tiny.SetVisibleSpan(10);
    // Here the room is negative, 4 - 8 = -4, and the value has to stay at 0.
    tiny.SetThumbPosition(20);
    EXPECT_EQ(tiny.GetValue(), 0);
}

namespace {
class ScrollbarInTree : public ScrollbarTest {
protected:
    void SetUp() override {
        ScrollbarTest::SetUp();
        bar->MoveTo(100, 50);
        bar->SetRangeMax(100);
        bar->SetVisibleSpan(20);
        widgets.AddChild(bar.get());
        // Drops anything reported while the range was being set up, so the tests can compare the
        // whole log.
        log.values.clear();
    }
    void TearDown() override { widgets.RemoveChild(bar.get()); }
    WidgetManager widgets{800, 600};
};
} // namespace

TEST_F(ScrollbarInTree, ArrowsStepAndRepeatFromTheTwentyFifthTick) {
    // Screen y 240 is 190 on the bar, inside the second arrow, which covers 184 to 199. The press
    // itself makes the first step; ticks 1 to 24 add nothing, and ticks 25 and 26 add one step
    // each.
    widgets.MouseMove(108, 50 + 190);
    widgets.MouseDown(108, 50 + 190, MOUSE_LEFT, 1);
    EXPECT_EQ(bar->GetValue(), 1);
    for (int i = 0; i < 24; ++i) widgets.UpdateTick();
    EXPECT_EQ(bar->GetValue(), 1);
    widgets.UpdateTick();
    EXPECT_EQ(bar->GetValue(), 2);
    widgets.UpdateTick();
    EXPECT_EQ(bar->GetValue(), 3);
    widgets.MouseUp(108, 50 + 190, MOUSE_LEFT);
    // One more tick after the release shows that the repeat has stopped.
    widgets.UpdateTick();
    EXPECT_EQ(bar->GetValue(), 3);

    widgets.MouseMove(108, 55);
    widgets.MouseDown(108, 55, MOUSE_LEFT, 1);
    widgets.MouseUp(108, 55, MOUSE_LEFT);
    EXPECT_EQ(bar->GetValue(), 2);
    EXPECT_EQ(log.values, (std::vector<double>{1, 2, 3, 2}));
}

TEST_F(ScrollbarInTree, DraggingTheThumbSetsTheValue) {
    // The thumb runs from y 18 to 51 on the bar.
    widgets.MouseMove(108, 50 + 30);
    widgets.MouseDown(108, 50 + 30, MOUSE_LEFT, 1);
    // The thumb was grabbed 12 pixels below its top and keeps that distance, so 131 pixels of
    // mouse travel use up all its room and reach 80. The next move is again measured from the grab
    // point: 65 / 131 * 80 is about 39.7.
    widgets.MouseMove(108, 50 + 30 + 131);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 80);
    widgets.MouseMove(108, 50 + 30 + 65);
    EXPECT_NEAR(bar->GetValue(), 40, 1.0);
    EXPECT_EQ(bar->GetValue(), static_cast<int>(bar->GetValue())); // snapped to whole lines
    widgets.MouseUp(108, 50 + 30 + 65, MOUSE_LEFT);
}

TEST_F(ScrollbarTest, DrawsTheGreenThumbInsideTheTrack) {
    bar->SetRangeMax(100);
    bar->SetVisibleSpan(20);
    uitest::Frame frame(16, 200);
    bar->Draw(frame.g.get());
    EXPECT_EQ(frame.At(8, 18 + 10), Color(44, 109, 48).ToARGB());
    EXPECT_EQ(frame.At(8, 18 + 40), 0u);             // below the thumb, the open track
    EXPECT_EQ(frame.At(0, 100), 0xff707070u);         // the track's frame
    EXPECT_EQ(frame.At(0, 16 + 168 - 1), 0xff707070u); // the track ends at the second arrow
    // Row 184 stays empty because the bar's own Draw does not paint the arrows, which are widgets
    // of their own.
    EXPECT_EQ(frame.At(0, 16 + 168), 0u);
}

// --- scrolling widget

namespace {
class ScrollingTest : public ::testing::Test {
protected:
    void SetUp() override {
        area = std::make_unique<ScrollingWidget>();
        area->SetBounds(50, 40, 200, 100);
    }
    uitest::KitResources resources;
    std::unique_ptr<ScrollingWidget> area;
};
} // namespace

TEST_F(ScrollingTest, BarsSitAlongTheEdgesAndAreHiddenUntilNeeded) {
    // Bar bounds are relative to the area, not to its position at 50, 40. Each bar runs the full
    // length of its edge, so the two overlap in the corner, and the page sizes are the area's full
    // 100 and 200.
    EXPECT_EQ(area->VerticalBar()->Bounds(), Rect(184, 0, 16, 100));
    EXPECT_EQ(area->HorizontalBar()->Bounds(), Rect(0, 84, 200, 16));
    EXPECT_EQ(area->VerticalBar()->GetPageSize(), 100);
    EXPECT_EQ(area->HorizontalBar()->GetPageSize(), 200);
    area->SetContentSize(150, 80);
    // Content smaller than the area is raised to the area's size, here from 150 x 80 to 200 x 100.
    EXPECT_EQ(area->ContentWidth(), 200);
    EXPECT_EQ(area->ContentHeight(), 100);
    EXPECT_FALSE(area->VerticalBar()->IsVisible());
    EXPECT_FALSE(area->HorizontalBar()->IsVisible());
    area->SetContentSize(200, 500);
    EXPECT_TRUE(area->VerticalBar()->IsVisible());
    EXPECT_FALSE(area->HorizontalBar()->IsVisible());
    EXPECT_EQ(area->VerticalBar()->GetMaxValue(), 500);
}

TEST_F(ScrollingTest, ChildrenFollowTheWholePixelOffset) {
    Widget child;
    child.Resize(10, 20, 5, 5);
    area->AddChild(&child);
    area->SetContentSize(400, 500);
    // Fractional values in both directions: the child always sits at content + offset.
    const double values[] = {2.6, 1.4, 0.2, 7.5, 7.4, 3.49, 0.0};
    for (double v : values) {
        area->ScrolledTo(1, v);
        area->ScrolledTo(0, v / 2);
        EXPECT_EQ(area->ContentOffsetY(), -static_cast<int>(v + 0.5)) << v;
        EXPECT_EQ(child.mY, 20 + area->ContentOffsetY()) << v;
        EXPECT_EQ(child.mX, 10 + area->ContentOffsetX()) << v;
    }
    // Other ids change nothing.
    area->ScrolledTo(7, 30);
    EXPECT_EQ(child.mY, 20);
    // The child is a local and dies before the fixture's area, so it must be taken out first.
    area->RemoveChild(&child);
}

TEST_F(ScrollingTest, ChildrenReturnWhenTheContentShrinksToFit) {
    Widget child;
    child.Resize(10, 20, 5, 5);
    area->AddChild(&child);
    area->SetContentSize(area->mWidth, 500);
    area->VerticalBar()->SetPosition(50);
    EXPECT_EQ(child.mY, -30);
    // A content height of 80 fits into 100, so the old offset of -50 is no longer allowed and the
    // child has to move back with it.
    area->SetContentSize(area->mWidth, area->mHeight - 20);
    EXPECT_EQ(area->ContentOffsetY(), 0);
    EXPECT_EQ(child.mY, 20);
    area->RemoveChild(&child);
}

TEST_F(ScrollingTest, ChildrenAddedWhileScrolledAreGivenInContentCoordinates) {
    area->SetContentSize(200, 500);
    area->VerticalBar()->SetPosition(37);
    EXPECT_EQ(area->ContentOffsetY(), -37);
    Widget child;
    child.Resize(10, 60, 5, 5);
    // The y of 60 is read as a content position and shifted on adding: 60 - 37 = 23. Scrolling
    // back to 0 then shows the original 60.
    area->AddChild(&child);
    EXPECT_EQ(child.mY, 23);
    area->VerticalBar()->SetPosition(0);
    EXPECT_EQ(child.mY, 60);
    area->RemoveChild(&child);
}

TEST_F(ScrollingTest, WheelScrollsATenthOfTheContentAndStopsAtTheEnds) {
    area->SetContentSize(200, 500);
    struct Step {
        int notches;
        double value;
    };
    // The steps build on each other. A notch is 500 / 10 = 50 and negative notches scroll down;
    // five notches up from 100 stop at 0, and twenty down stop at 500 - 100 = 400.
    const Step steps[] = {{-1, 50}, {-2, 150}, {1, 100}, {5, 0}, {-20, 400}, {-1, 400}};
    for (const Step& s : steps) {
        area->MouseWheel(s.notches);
        EXPECT_EQ(area->VerticalBar()->GetValue(), s.value) << s.notches;
    }
}

TEST_F(ScrollingTest, EnteringTakesTheFocusSoTheWheelReachesIt) {
    WidgetManager widgets(800, 600);
    widgets.AddChild(area.get());
    area->SetContentSize(200, 500);
    widgets.MouseMove(60, 50);
    EXPECT_EQ(widgets.FocusWidget(), area.get());
    widgets.MouseWheel(-1);
    EXPECT_EQ(area->VerticalBar()->GetValue(), 50);
    widgets.RemoveChild(area.get());
}

// --- scrolling text

namespace {
const char* kLongText =
    "The night shift found the warehouse door open and the ledger gone. Nobody on the street "
    "had seen a thing, which on that street meant everybody had. The dock foreman kept a list of "
    "every truck that came and went; three of them were not on it. The owner was abroad, the "
    "night watchman asleep, and the dog, for once, had not barked at all. Somewhere in the city "
    "someone was reading a ledger that was not theirs.";
} // namespace

TEST_F(ScrollingTest, ShortTextFitsWithoutABar) {
    ScrollingText text("A short note.", resources.Font10());
    text.SetBounds(0, 0, 300, 120);
    EXPECT_EQ(text.ContentHeight(), 120);
    EXPECT_LE(text.VerticalBar()->GetMaxValue(), text.VerticalBar()->GetPageSize());
    // A maximum above 0 shows that the text was measured, so the hidden bar is not just one that
    // never received a range.
    EXPECT_GT(text.VerticalBar()->GetMaxValue(), 0);
    EXPECT_FALSE(text.VerticalBar()->IsVisible());
    EXPECT_TRUE(text.VerticalBar()->IsDisabled());
    EXPECT_EQ(text.ContentOffsetY(), 0);
}

TEST_F(ScrollingTest, LongTextScrollsAndGoesBackToItsStartWhenChanged) {
    ScrollingText text(kLongText, resources.Font10());
    text.SetBounds(0, 0, 200, 60);
    // The text wraps at 200 - 16 = 184 pixels, the width left beside the vertical bar.
    const int height = Graphics::WrappedStringHeight(resources.Font10(), kLongText, 184);
    EXPECT_EQ(text.ContentHeight(), height);
    ASSERT_GT(height, 60);
    EXPECT_TRUE(text.VerticalBar()->IsVisible());

    text.VerticalBar()->SetPosition(25);
    EXPECT_EQ(text.ContentOffsetY(), -25);
    text.AppendText(" The end.");
    EXPECT_EQ(text.ContentOffsetY(), 0);
    EXPECT_EQ(text.VerticalBar()->GetValue(), 0);

    text.VerticalBar()->SetPosition(25);
    // A new width wraps the text differently, so the old offset would point at other lines; the
    // text returns to its start.
    text.SetBounds(0, 0, 220, 60);
    EXPECT_EQ(text.ContentOffsetY(), 0);
    text.SetText("Gone.");
    EXPECT_FALSE(text.VerticalBar()->IsVisible());
}

TEST_F(ScrollingTest, ScrollingTextWithoutAFontMeasuresNothing) {
    ScrollingText text(kLongText, nullptr);
    text.SetBounds(0, 0, 200, 60);
    uitest::Frame frame(200, 60);
    text.Draw(frame.g.get());
    // Without a font the height stays 0 and is not raised to the area's 60, unlike a short text
    // with a font. Draw has to cope with the null font as well.
    EXPECT_EQ(text.ContentHeight(), 0);
}
