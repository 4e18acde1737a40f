/*
 * Checks the structure of the widget tree and what hangs on it: inherited alpha, child order,
 * absolute positions, and the clean-up when widgets leave. The later tests first point the
 * manager's hover, press, focus and modal state at widgets deep in a subtree, then detach or
 * destroy something above or around them and check that both sides have let go. Widgets are owned
 * by the tests, not by the tree, so either a widget or its manager may be destroyed first, and
 * both orders are covered.
 */
#include <gtest/gtest.h>

#include <memory>
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/RecordingWidget.h"

namespace Sexy {
namespace {

// Copies the list, lowest child first, to const pointers so that it can be compared with a literal
// list.
std::vector<const Widget*> ChildrenOf(const WidgetContainer& c) {
    return std::vector<const Widget*>(c.Children().begin(), c.Children().end());
}

TEST(WidgetTree, EffectiveAlphaMultipliesDownTheChain) {
    struct Case {
        int grandparent, parent, child, expected;
    };
    // Integer division at each level: 128 * 128 / 255 = 64, then 64 * 255 / 255 = 64.
    const Case cases[] = {
        {255, 255, 255, 255}, {255, 128, 255, 128}, {128, 128, 255, 64},
        {255, 255, 0, 0},     {0, 255, 255, 0},     {200, 100, 50, 15}, // 200*100/255 = 78, 78*50/255 = 15
    };
    for (const Case& c : cases) {
        WidgetManager manager(800, 600);
        Widget grandparent, parent, child;
        manager.AddChild(&grandparent);
        grandparent.AddChild(&parent);
        parent.AddChild(&child);
        // Set after the tree is linked, so the result has to come from the current chain and not
        // from values taken when a child was added.
        grandparent.SetAlpha(c.grandparent);
        parent.SetAlpha(c.parent);
        child.SetAlpha(c.child);
        EXPECT_EQ(child.EffectiveAlpha(), c.expected) << c.grandparent << " " << c.parent << " " << c.child;
        manager.RemoveAllChildren();
    }
}

TEST(WidgetTree, EffectiveAlphaFollowsAFadingParent) {
    WidgetManager manager(800, 600);
    Widget parent, child;
    manager.AddChild(&parent);
    parent.AddChild(&child);
    child.SetAlpha(200);
    // Above any alpha, so the first comparison, with 200, passes.
    int previous = 256;
    // 255 is 17 steps of 15, so the fade ends exactly on 0. One step in, a is 240 and the child
    // gets 200 * 240 / 255 = 188.
    for (int a = 255; a >= 0; a -= 15) {
        parent.SetAlpha(a);
        EXPECT_EQ(child.EffectiveAlpha(), 200 * a / 255);
        EXPECT_LE(child.EffectiveAlpha(), previous);
        previous = child.EffectiveAlpha();
    }
    parent.SetAlpha(999); // clamped
    EXPECT_EQ(parent.Alpha(), 255);
    manager.RemoveAllChildren();
}

TEST(WidgetTree, ZOrderOperations) {
    WidgetManager manager(800, 600);
    Widget a, b, c;
    manager.AddChild(&a);
    manager.AddChild(&b);
    manager.AddChild(&c);
    EXPECT_EQ(ChildrenOf(manager), (std::vector<const Widget*>{&a, &b, &c}));
    manager.RaiseChild(&a);
    EXPECT_EQ(ChildrenOf(manager), (std::vector<const Widget*>{&b, &c, &a}));
    // The first argument is the one that moves, to just under the second. b is lowest at this
    // point, so a returns to the bottom.
    manager.PlaceChildBelow(&a, &b);
    EXPECT_EQ(ChildrenOf(manager), (std::vector<const Widget*>{&a, &b, &c}));
    manager.AddChild(&b); // adding again puts it on top
    EXPECT_EQ(ChildrenOf(manager), (std::vector<const Widget*>{&a, &c, &b}));

    // Moving a widget to another parent takes it out of the first.
    a.AddChild(&c);
    EXPECT_EQ(ChildrenOf(manager), (std::vector<const Widget*>{&a, &b}));
    EXPECT_EQ(c.Parent(), &a);
    EXPECT_EQ(c.Manager(), &manager);
    // A widget cannot become its own descendant's child.
    c.AddChild(&a);
    EXPECT_EQ(a.Parent(), &manager);
    EXPECT_TRUE(c.Children().empty());
    manager.RemoveAllChildren();
    EXPECT_EQ(c.Manager(), nullptr);
    EXPECT_EQ(c.Parent(), &a); // the subtree stays whole; only the manager lets it go
}

TEST(WidgetTree, AbsolutePositionAddsTheParents) {
    WidgetManager manager(800, 600);
    Widget a, b;
    a.Resize(100, 50, 300, 300);
    b.Resize(-20, 30, 10, 10);
    manager.AddChild(&a);
    a.AddChild(&b);
    // 100 - 20 = 80 across and 50 + 30 = 80 down; a child may start left of its parent.
    EXPECT_EQ(b.AbsolutePosition(), (Point{80, 80}));
    // Written past Resize and MoveTo, so a position stored by those calls would now be stale. The
    // sum has to be made when asked: 0 - 20 = -20.
    a.mX = 0; // the fields are writable
    EXPECT_EQ(b.AbsolutePosition(), (Point{-20, 80}));
    manager.RemoveAllChildren();
}

TEST(WidgetTree, RemovalClearsEveryReferenceToTheSubtree) {
    std::vector<std::string> log;
    WidgetManager manager(800, 600);
    RecordingWidget screen("screen", &log, 0, 0, 800, 600);
    RecordingWidget panel("panel", &log, 100, 100, 200, 200);
    RecordingWidget button("button", &log, 10, 10, 50, 50);
    RecordingWidget dialog("dialog", &log, 500, 0, 100, 100);
    manager.AddChild(&screen);
    screen.AddChild(&panel);
    panel.AddChild(&button);
    panel.AddChild(&dialog); // a modal widget inside the subtree
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_UPDATE);

    // The button stands at 100 + 10 = 110 and is 50 wide, so 120,120 hits it. The modal entry
    // masks updates only, and the mouse still gets through.
    manager.MouseMove(120, 120);
    manager.MouseDown(120, 120, MOUSE_LEFT);
    ASSERT_EQ(manager.OverWidget(), &button);
    ASSERT_EQ(manager.PressedWidget(), &button);
    manager.SetFocus(&button);
    button.RequestDrawOnTop();
    ASSERT_EQ(manager.BaseModalWidget(), &dialog);

    log.clear();
    // Every reference set up above is to the button or the dialog, not to the panel being removed,
    // so the clean-up has to cover the whole subtree.
    screen.RemoveChild(&panel);
    EXPECT_EQ(manager.OverWidget(), nullptr);
    EXPECT_EQ(manager.PressedWidget(), nullptr);
    EXPECT_EQ(manager.FocusWidget(), nullptr);
    EXPECT_EQ(manager.BaseModalWidget(), nullptr);
    EXPECT_FALSE(manager.IsInTree(&button));
    EXPECT_FALSE(button.IsMouseOver());
    EXPECT_FALSE(button.IsMouseDown());
    EXPECT_FALSE(button.HasFocus());
    EXPECT_EQ(button.Manager(), nullptr);
    // The button is told about each loss, in this order, and nothing else is logged. Code that
    // tidies up in these callbacks can depend on them.
    EXPECT_EQ(log, (std::vector<std::string>{"button:Leave", "button:Release", "button:LostFocus"}));

    // The modal entry is gone for good: putting the dialog back does not mask again.
    screen.AddChild(&panel);
    EXPECT_EQ(manager.BaseModalWidget(), nullptr);
    log.clear();
    // The button is back under this point, so a press that was still remembered would be released
    // here.
    manager.MouseUp(120, 120, MOUSE_LEFT); // the press was forgotten: no stray release
    EXPECT_TRUE(Only(log, "Release").empty());
    manager.RemoveAllChildren();
}

TEST(WidgetTree, DeletingAWidgetInTheTreeRemovesItFirst) {
    std::vector<std::string> log;
    WidgetManager manager(800, 600);
    RecordingWidget parent("parent", &log, 0, 0, 400, 400);
    manager.AddChild(&parent);
    auto child = std::make_unique<RecordingWidget>("child", &log, 0, 0, 100, 100);
    auto grandchild = std::make_unique<RecordingWidget>("grandchild", &log, 0, 0, 50, 50);
    parent.AddChild(child.get());
    child->AddChild(grandchild.get());
    // All three widgets cover 10,10, and the deepest one takes the hover. It is not the one
    // deleted below, but it leaves the tree with its parent.
    manager.MouseMove(10, 10);
    ASSERT_EQ(manager.OverWidget(), grandchild.get());
    manager.SetFocus(child.get());
    manager.PushBaseModal(child.get(), 0, WIDGETFLAGS_ALLOW_MOUSE);

    // No RemoveChild comes first: destruction alone must unlink the widget from its parent and
    // from the manager's focus, hover and modal state.
    child.reset();
    EXPECT_EQ(ChildrenOf(parent), (std::vector<const Widget*>{}));
    EXPECT_EQ(manager.OverWidget(), nullptr);
    EXPECT_EQ(manager.FocusWidget(), nullptr);
    EXPECT_EQ(manager.BaseModalWidget(), nullptr);
    EXPECT_EQ(grandchild->Parent(), nullptr); // orphaned, not dangling
    EXPECT_FALSE(manager.IsInTree(grandchild.get()));
    // The tree still runs.
    log.clear();
    manager.UpdateTick();
    // The grandchild is still alive but gets no Update, as it no longer hangs under the manager.
    EXPECT_EQ(Only(log, "Update"), (std::vector<std::string>{"parent:Update"}));

    // Deleting a parent leaves its children parentless too.
    auto box = std::make_unique<Widget>();
    Widget inner;
    box->AddChild(&inner);
    // No manager is involved here, so the parent link must be cleared by the destructor itself.
    box.reset();
    EXPECT_EQ(inner.Parent(), nullptr);
    manager.RemoveAllChildren();
}

TEST(WidgetTree, ManagerDestroyedBeforeItsWidgets) {
    Widget a, b;
    {
        WidgetManager manager(800, 600);
        manager.AddChild(&a);
        a.AddChild(&b);
        // The manager is left holding both its children and a focused widget, with no
        // RemoveAllChildren before it goes.
        manager.SetFocus(&b);
    }
    EXPECT_EQ(a.Parent(), nullptr);
    // b is two levels down, so the manager has to be forgotten throughout the subtree, not just by
    // its direct children.
    EXPECT_EQ(b.Manager(), nullptr);
    EXPECT_FALSE(b.HasFocus());
    b.RequestDrawOnTop(); // must not reach the dead manager
}

} // namespace
} // namespace Sexy
