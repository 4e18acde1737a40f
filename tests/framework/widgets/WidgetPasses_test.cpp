/*
 * Runs whole update and draw passes through a WidgetManager and checks which widgets are reached,
 * in what order and with which pixels. The update tests compare the log that RecordingWidget
 * fills, so an expected list fixes the order of visits as well as the widgets visited. The draw
 * tests let PaintWidget fill plain colours into a MemoryImage and read single pixels back, so
 * translation, clipping and z-order show up as colours. Asker instead queries the manager from
 * inside its own Draw, because nothing counts as hidden outside a drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/RecordingWidget.h"

namespace Sexy {
namespace {

// Each row's change runs from inside a's Update, while the manager is still walking the children.
// The hook stays set for the second tick, so a change must cope with running twice whenever a is
// still updated then.
TEST(UpdatePass, CallbacksThatChangeTheTreeDuringThePass) {
    struct Case {
        const char* what;
        // Runs in a's Update; gets the tree's widgets and may change the tree.
        std::function<void(WidgetManager&, RecordingWidget& a, std::unique_ptr<RecordingWidget>& b,
                           RecordingWidget& c, RecordingWidget& added)> change;
        std::vector<std::string> firstPass, secondPass;
    };
    const Case cases[] = {
        {"remove a later sibling",
         [](WidgetManager& m, RecordingWidget&, std::unique_ptr<RecordingWidget>& b, RecordingWidget&, RecordingWidget&) {
             // bchild drops out of the pass along with its parent. On the second tick b is already
             // outside the tree, and the repeated call must change nothing.
             m.RemoveChild(b.get());
         },
         {"a:Update", "c:Update"}, {"a:Update", "c:Update"}},
        {"delete a later sibling and its child",
         [](WidgetManager&, RecordingWidget&, std::unique_ptr<RecordingWidget>& b, RecordingWidget&, RecordingWidget&) {
             // Destroys b while the pass still has it ahead. bchild is a separate local, so it
             // survives but no longer belongs to the tree. The second tick resets an empty
             // pointer, which does nothing.
             b.reset();
         },
         {"a:Update", "c:Update"}, {"a:Update", "c:Update"}},
        {"add a widget",
         [](WidgetManager& m, RecordingWidget&, std::unique_ptr<RecordingWidget>&, RecordingWidget&, RecordingWidget& added) {
             // Added at the end of the list being walked, yet it gets its first Update on the next
             // tick. The guard keeps the second run from adding it again.
             if (!m.IsInTree(&added)) m.AddChild(&added);
         },
         {"a:Update", "b:Update", "bchild:Update", "c:Update"},
         {"a:Update", "b:Update", "bchild:Update", "c:Update", "added:Update"}},
        {"remove itself",
         [](WidgetManager& m, RecordingWidget& a, std::unique_ptr<RecordingWidget>&, RecordingWidget&, RecordingWidget&) {
             // The pass must still go on to b after the current widget has left the list. On the
             // second tick a is not updated, so this does not run again.
             m.RemoveChild(&a);
         },
         {"a:Update", "b:Update", "bchild:Update", "c:Update"}, {"b:Update", "bchild:Update", "c:Update"}},
        {"open a freezing modal",
         [](WidgetManager& m, RecordingWidget&, std::unique_ptr<RecordingWidget>&, RecordingWidget&, RecordingWidget& added) {
             if (m.IsInTree(&added)) return;
             m.AddChild(&added);
             // The mask takes hold in the middle of the pass: b and c come after a and get no
             // Update in the same tick. From then on only the modal widget is updated.
             m.PushBaseModal(&added, 0, WIDGETFLAGS_UPDATE);
         },
         {"a:Update"}, {"added:Update"}},
    };
    for (const Case& c : cases) {
        // Declared before the widgets so that it outlives them, since they write to it.
        std::vector<std::string> log;
        WidgetManager manager(800, 600);
        RecordingWidget a("a", &log), cw("c", &log), added("added", &log);
        auto b = std::make_unique<RecordingWidget>("b", &log);
        RecordingWidget bchild("bchild", &log);
        manager.AddChild(&a);
        manager.AddChild(b.get());
        b->AddChild(&bchild);
        manager.AddChild(&cw);
        // Here c is the table row, which is why the third widget is called cw. b is passed as the
        // owning pointer so that a change can delete it.
        a.onUpdate = [&] { c.change(manager, a, b, cw, added); };
        manager.UpdateTick();
        EXPECT_EQ(Only(log, "Update"), c.firstPass) << c.what;
        log.clear();
        manager.UpdateTick();
        EXPECT_EQ(Only(log, "Update"), c.secondPass) << c.what;
        manager.RemoveAllChildren();
        // b is null after the row that deletes it. Otherwise it still holds bchild, because
        // emptying the manager leaves subtrees whole.
        if (b) b->RemoveAllChildren();
    }
}

TEST(UpdatePass, BaseUpdateCountsTicksAndDoesNotRecurse) {
    Widget parent, child;
    parent.AddChild(&child);
    parent.Update();
    parent.Update();
    EXPECT_EQ(parent.UpdateCount(), 2);
    // An Update that descended by itself would have left 2 here. Reaching the children is the job
    // of the manager's pass, which would otherwise update them twice.
    EXPECT_EQ(child.UpdateCount(), 0);
    WidgetManager manager(800, 600);
    manager.AddChild(&parent);
    manager.UpdateTick();
    EXPECT_EQ(parent.UpdateCount(), 3);
    EXPECT_EQ(child.UpdateCount(), 1);
    manager.RemoveAllChildren();
}

// Fills its bounds with one colour; on top, a 4 x 4 square of another at its corner.
class PaintWidget : public Widget {
public:
    PaintWidget(uint32_t argb, int x, int y, int w, int h) : mColour(argb) { Resize(x, y, w, h); }
    uint32_t mColour;
    uint32_t mOnTopColour = 0;
    // These run on over all frames of a test, so later expectations are totals, not counts per
    // frame.
    int mDrawn = 0, mOnTopDrawn = 0;
    bool mRequestInDraw = false;
    void Draw(Graphics* g) override {
        ++mDrawn;
        g->SetColor(Color::FromARGB(mColour));
        // Coordinates are the widget's own, so the colour lands in the right place only if the
        // pass has translated g first.
        g->FillRect(0, 0, mWidth, mHeight);
        if (mRequestInDraw) RequestDrawOnTop();
    }
    void DrawOnTop(Graphics* g) override {
        ++mOnTopDrawn;
        g->SetColor(Color::FromARGB(mOnTopColour));
        g->FillRect(0, 0, 4, 4);
    }
};

// All have full alpha, so a pixel holds exactly the colour drawn last and needs no blending
// arithmetic.
constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff,
                   kBlack = 0xff000000;

// On screen, back covers 10..50 both ways, child 40..60, and front is a strip at x 45..55 over the
// full height. front is added last and so lies on top.
class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        frame.CreateBlank(100, 100);
        frame.Clear(kBlack);
        manager.AddChild(&back);
        back.AddChild(&child);
        manager.AddChild(&front);
    }
    void TearDown() override { manager.RemoveAllChildren(); }
    void Draw() {
        // Without this a pixel that is no longer drawn would keep its colour from the previous
        // frame, and the checks for black would fail.
        frame.Clear(kBlack);
        Graphics g(&frame);
        manager.DrawScreen(&g);
    }
    uint32_t At(int x, int y) const { return frame.PixelAt(x, y); }

    MemoryImage frame;
    WidgetManager manager{100, 100};
    PaintWidget back{kRed, 10, 10, 40, 40};
    PaintWidget child{kGreen, 30, 30, 20, 20}; // at 40..60 on screen: half outside its parent
    PaintWidget front{kBlue, 45, 0, 10, 100};
};

TEST_F(DrawFixture, ChildrenDrawTranslatedAndClippedAfterTheirParent) {
    Draw();
    // The points are chosen by overlap: 15,15 is in back alone, 42,42 in back and child, 47,42 in
    // all three. 57,57 is in child but beyond back's edge at 50 and right of the strip, so it
    // shows clipping alone.
    EXPECT_EQ(At(15, 15), kRed);
    EXPECT_EQ(At(42, 42), kGreen);   // child over its parent
    EXPECT_EQ(At(47, 42), kBlue);    // the later sibling over both
    EXPECT_EQ(At(57, 57), kBlack);   // clipped to the parent
    back.SetClip(false);
    Draw();
    EXPECT_EQ(At(57, 57), kGreen);   // reaches outside an unclipped parent
}

TEST_F(DrawFixture, HiddenWidgetsAndTheirChildrenAreNotDrawn) {
    back.SetVisible(false);
    Draw();
    EXPECT_EQ(back.mDrawn, 0);
    // The child is itself visible here; it is skipped because its parent is.
    EXPECT_EQ(child.mDrawn, 0);
    EXPECT_EQ(At(15, 15), kBlack);
    back.SetVisible(true);
    child.SetVisible(false);
    Draw();
    EXPECT_EQ(back.mDrawn, 1);
    EXPECT_EQ(child.mDrawn, 0);
}

TEST_F(DrawFixture, DrawOnTopAfterTheWholeTreeAndOnlyForTheFrameAsked) {
    child.mOnTopColour = kWhite;
    child.RequestDrawOnTop();       // asked before the frame (in an update)
    Draw();
    EXPECT_EQ(child.mOnTopDrawn, 1);
    EXPECT_EQ(At(40, 40), kWhite);  // at the child's place, over everything
    EXPECT_EQ(At(46, 41), kBlue);   // outside the square the front strip is drawn as usual
    Draw();
    EXPECT_EQ(child.mOnTopDrawn, 1); // the request lapsed

    child.mRequestInDraw = true;    // asked while drawing: served in the same frame
    Draw();
    EXPECT_EQ(child.mOnTopDrawn, 2);
    // Left on, it would ask again in each frame that draws the child, and the total could not stay
    // at 2 below.
    child.mRequestInDraw = false;

    back.SetVisible(false);         // a hidden widget's request lapses undrawn
    child.RequestDrawOnTop();
    Draw();
    EXPECT_EQ(child.mOnTopDrawn, 2);
    back.SetVisible(true);

    child.RequestDrawOnTop();       // leaving the tree drops the request, coming back does not revive it
    back.RemoveChild(&child);
    back.AddChild(&child);
    Draw();
    EXPECT_EQ(child.mOnTopDrawn, 2);
}

TEST_F(DrawFixture, DrawOnTopFollowsZOrder) {
    child.mOnTopColour = kWhite;
    front.mOnTopColour = kRed;
    // Puts front's corner where the child's is, 10 + 30 = 40, so both 4 x 4 squares cover 41,41.
    // Served in the order asked, the child's would come last and leave white.
    front.MoveTo(40, 40);
    front.RequestDrawOnTop();       // asked first, but lies above the child
    child.RequestDrawOnTop();
    Draw();
    EXPECT_EQ(At(41, 41), kRed);
}


// A screen whose middle is opaque, and a widget below that asks, while drawn, what is hidden.
class OpaqueMiddle : public PaintWidget {
public:
    OpaqueMiddle() : PaintWidget(kWhite, 20, 20, 60, 60) {}
    bool opaque = true;
    // Given in the widget's own coordinates: 10..50 here becomes 30..70 on screen, with the widget
    // at 20, 20.
    Rect OpaqueArea() const override { return opaque ? Rect(10, 10, 40, 40) : Rect(); }
};

class Asker : public Widget {
public:
    std::vector<Rect> asked;
    std::vector<bool> answers;
    // Paints nothing; it adds one answer for each rectangle, in order. The rectangles are relative
    // to the widget, and g's translation turns them into the screen coordinates the manager
    // expects.
    void Draw(Graphics* g) override {
        for (const Rect& r : asked)
            answers.push_back(Manager()->IsHiddenFromAbove(
                this, Rect(int(g->GetTransX()) + r.x, int(g->GetTransY()) + r.y, r.width, r.height)));
    }
};

TEST(HiddenFromAbove, OnlyWhatLiesWhollyInTheOpaqueAreaOfALaterScreen) {
    MemoryImage frame;
    frame.CreateBlank(100, 100);
    WidgetManager manager(100, 100);
    Widget below;
    below.Resize(0, 0, 100, 100);
    Asker asker;
    asker.Resize(5, 5, 90, 90);
    below.AddChild(&asker);
    OpaqueMiddle middle;
    Asker onTop;
    onTop.Resize(0, 0, 60, 60);
    middle.AddChild(&onTop);
    manager.AddChild(&below);
    manager.AddChild(&middle);
    // The opaque area is 30..70 on screen; the asker stands at 5, 5.
    asker.asked = {Rect(25, 25, 40, 40), Rect(30, 30, 10, 10), Rect(24, 30, 10, 10), Rect(30, 30, 41, 10)};
    // On screen this is 30..40, well inside the opaque area, so only the fact that onTop belongs
    // to that screen makes the answer false.
    onTop.asked = {Rect(10, 10, 10, 10)};
    auto draw = [&] {
        asker.answers.clear();
        onTop.answers.clear();
        Graphics g(&frame);
        manager.DrawScreen(&g);
    };
    draw();
    // With 5 added, the first square is 30..70, exactly the opaque area, and the second 35..45.
    // The third starts at x 29, one pixel too far left, and the fourth ends at 76, past 70.
    EXPECT_EQ(asker.answers, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(onTop.answers, std::vector<bool>{false}) << "a screen does not hide its own widgets";

    middle.opaque = false;
    draw();
    EXPECT_EQ(asker.answers, (std::vector<bool>{false, false, false, false}));
    middle.opaque = true;
    middle.SetVisible(false);
    draw();
    EXPECT_EQ(asker.answers, (std::vector<bool>{false, false, false, false}));
    // Visible and opaque again, so the first two answers would be true if the scale did not rule
    // them out.
    middle.SetVisible(true);
    // A scaled frame maps widgets to pixels inexactly: nothing counts as hidden.
    {
        asker.answers.clear();
        Graphics g(&frame);
        g.SetScale(2, 2, 0, 0);
        manager.DrawScreen(&g);
        EXPECT_EQ(asker.answers, (std::vector<bool>{false, false, false, false}));
    }
    // Outside a drawing nothing is hidden.
    EXPECT_FALSE(manager.IsHiddenFromAbove(&asker, Rect(30, 30, 10, 10)));
    manager.RemoveAllChildren();
}

} // namespace
} // namespace Sexy
