/*
 * Feeds mouse and key calls to a WidgetManager and checks which widget hears them, in which order
 * and in whose coordinates. Each RecordingWidget appends "name:Event" to one shared log, so the
 * order of calls across widgets can be compared as a single list. Tests usually bring the pointer,
 * focus or capture into position first, clear the log, and then make the one change they are
 * about. The manager's own view is checked next to it through WidgetAt, OverWidget, PressedWidget
 * and FocusWidget.
 */
#include <gtest/gtest.h>

#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/RecordingWidget.h"

namespace Sexy {
namespace {

// A screen with two buttons side by side and a panel whose child sticks out of it.
class InputFixture : public ::testing::Test {
protected:
    // The order of adding is also the stacking order: later siblings lie on top of earlier ones.
    void SetUp() override {
        manager.AddChild(&screen);
        screen.AddChild(&a);
        screen.AddChild(&b);
        screen.AddChild(&panel);
        panel.AddChild(&outside);
    }
    // Takes the tree apart while all members are still alive. They are destroyed in reverse order
    // of declaration, so the widgets would otherwise go while the manager still held them.
    void TearDown() override { manager.RemoveAllChildren(); }

    // Declared before the widgets that point to it, so it outlives them.
    std::vector<std::string> log;
    WidgetManager manager{800, 600};
    RecordingWidget screen{"screen", &log, 0, 0, 800, 600};
    RecordingWidget a{"a", &log, 100, 100, 50, 50};
    RecordingWidget b{"b", &log, 200, 100, 50, 50};
    RecordingWidget panel{"panel", &log, 400, 400, 100, 100};
    // The panel ends at x = 500, so this child lies wholly beyond its parent's right edge.
    RecordingWidget outside{"outside", &log, 150, 0, 60, 60}; // at 550..610 on screen
};

TEST_F(InputFixture, HitTestingPicksTheTopmostAndReachesOutsideAnUnclippedParent) {
    struct Case {
        int x, y;
        const char* expected; // name, or nullptr for none
    };
    panel.SetClip(false);
    // x = 175 falls in the gap between a (100 to 149) and b (from 200), which leaves the screen.
    // Points outside the 800 by 600 area hit nothing.
    const Case cases[] = {
        {120, 120, "a"},        {220, 120, "b"},     {175, 120, "screen"},
        {560, 410, "outside"},  {450, 450, "panel"}, {810, 10, nullptr},
        {-1, 5, nullptr},
    };
    for (const Case& c : cases) {
        Widget* hit = manager.WidgetAt(c.x, c.y);
        // The cast holds because the widgets in this tree are all RecordingWidgets.
        std::string name = hit ? static_cast<RecordingWidget*>(hit)->mName : "none";
        EXPECT_EQ(name, c.expected ? c.expected : "none") << c.x << "," << c.y;
    }
    // A clipping parent hides its child outside its bounds.
    panel.SetClip(true);
    EXPECT_EQ(manager.WidgetAt(560, 410), &screen);
    // Overlapping siblings: the one added last is on top.
    b.MoveTo(120, 120);
    // After the move b covers 120 to 169 and a covers 100 to 149 on both axes, so (130, 130) lies
    // in both.
    EXPECT_EQ(manager.WidgetAt(130, 130), &b);
    screen.RaiseChild(&a);
    EXPECT_EQ(manager.WidgetAt(130, 130), &a);
}

TEST_F(InputFixture, HiddenOrDisabledWidgetsAndTheirChildrenGetNoMouse) {
    panel.SetClip(false);
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        int x, y;
        Widget* expected;
    };
    // A hidden or disabled widget is looked through, so the hit falls to the screen behind it.
    // With the root disabled nothing is left to hit.
    const Case cases[] = {
        {"hidden", [&] { a.SetVisible(false); }, [&] { a.SetVisible(true); }, 120, 120, &screen},
        {"disabled", [&] { a.SetDisabled(true); }, [&] { a.SetDisabled(false); }, 120, 120, &screen},
        {"hidden parent", [&] { panel.SetVisible(false); }, [&] { panel.SetVisible(true); }, 560, 410, &screen},
        {"disabled parent", [&] { panel.SetDisabled(true); }, [&] { panel.SetDisabled(false); }, 560, 410, &screen},
        {"disabled root", [&] { screen.SetDisabled(true); }, [&] { screen.SetDisabled(false); }, 120, 120, nullptr},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(manager.WidgetAt(c.x, c.y), c.expected) << c.what;
        log.clear();
        manager.MouseDown(c.x, c.y, MOUSE_LEFT);
        manager.MouseUp(c.x, c.y, MOUSE_LEFT);
        std::vector<std::string> wanted;
        if (c.expected) wanted.push_back(static_cast<RecordingWidget*>(c.expected)->mName + ":Down");
        // Only wants a colon right before the event, so an entry such as "a:KeyDown37" would not
        // count as a Down.
        EXPECT_EQ(Only(log, "Down"), wanted) << c.what;
        c.undo();
    }
}

TEST_F(InputFixture, CaptureKeepsThePressAndEnterLeaveFollowTheCursor) {
    manager.MouseMove(120, 120);
    manager.MouseDown(120, 120, MOUSE_LEFT);
    manager.MouseMove(220, 120); // onto b with the button held
    manager.MouseMove(900, 900); // out of every widget
    manager.MouseUp(900, 900, MOUSE_LEFT);
    manager.MouseMove(221, 121); // plain move afterwards
    // Moves without a button leave no entry of their own because logMoves is off. Within one move
    // the Leave and Enter come before the Drag.
    const std::vector<std::string> expected = {
        "a:Enter", "a:GotFocus", "a:Down",
        "a:Leave", "b:Enter", "a:Drag", // the drag still goes to a
        "b:Leave", "a:Drag",
        "a:Release",                    // wherever the pointer is; b never sees the press
        "b:Enter",
    };
    EXPECT_EQ(log, expected);
    // This is 800, far beyond a's width of 50: captured coordinates are not clamped to the widget.
    EXPECT_EQ(a.lastX, 900 - 100);      // release in a's own coordinates
    EXPECT_EQ(manager.PressedWidget(), nullptr);
}

TEST_F(InputFixture, PressingAnotherButtonWhileHeldStaysWithTheCapture) {
    manager.MouseDown(120, 120, MOUSE_LEFT);
    manager.MouseDown(220, 120, MOUSE_RIGHT);
    EXPECT_EQ(Only(log, "Down"), (std::vector<std::string>{"a:Down", "a:Down"}));
    manager.MouseUp(220, 120, MOUSE_LEFT);
    // The capture lasts until the last held button is up, not until the button that started it is.
    EXPECT_EQ(manager.PressedWidget(), &a); // the right button is still down
    manager.MouseUp(220, 120, MOUSE_RIGHT);
    EXPECT_EQ(manager.PressedWidget(), nullptr);
    EXPECT_EQ(Only(log, "Release"), (std::vector<std::string>{"a:Release", "a:Release"}));
}

TEST_F(InputFixture, SignedClickCounts) {
    struct Case {
        int button, clicks, expected;
    };
    // A left press arrives as its click count and a right press as the negative of it, so -2 is a
    // right double click. A single middle click arrives as 3.
    const Case cases[] = {{MOUSE_LEFT, 1, 1}, {MOUSE_LEFT, 2, 2}, {MOUSE_RIGHT, 1, -1},
                          {MOUSE_RIGHT, 2, -2}, {MOUSE_MIDDLE, 1, 3}};
    for (const Case& c : cases) {
        manager.MouseDown(130, 140, c.button, c.clicks);
        manager.MouseUp(130, 140, c.button);
        EXPECT_EQ(a.lastClickCount, c.expected) << c.button << " " << c.clicks;
        EXPECT_EQ(a.lastX, 30);
        EXPECT_EQ(a.lastY, 40);
    }
}

TEST_F(InputFixture, HidingDisablingOrRemovingTakesThePointerAway) {
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"hide", [&] { a.SetVisible(false); }, [&] { a.SetVisible(true); }},
        {"disable", [&] { a.SetDisabled(true); }, [&] { a.SetDisabled(false); }},
        {"hide parent", [&] { screen.SetVisible(false); }, [&] { screen.SetVisible(true); }},
        {"remove", [&] { screen.RemoveChild(&a); }, [&] { screen.AddChild(&a); }},
    };
    for (const Case& c : cases) {
        manager.MouseMove(120, 120);
        manager.MouseDown(120, 120, MOUSE_LEFT);
        ASSERT_EQ(manager.PressedWidget(), &a) << c.what;
        log.clear();
        c.change();
        // Guards the begin() + 2 below. Entries after the first two are not compared, so other
        // calls may follow the Leave and Release.
        ASSERT_GE(log.size(), 2u) << c.what;
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
                  (std::vector<std::string>{"a:Leave", "a:Release"})) << c.what;
        EXPECT_EQ(manager.OverWidget(), nullptr) << c.what;
        EXPECT_FALSE(a.IsMouseDown()) << c.what;
        log.clear();
        manager.MouseUp(120, 120, MOUSE_LEFT); // the real release reaches nobody
        EXPECT_TRUE(Only(log, "Release").empty()) << c.what;
        c.undo();
        // Moves the pointer onto bare screen, so the next case starts with a fresh hover over a.
        manager.MouseMove(0, 599);
    }
}

TEST_F(InputFixture, APressedWidgetThatLeavesTheTreeInItsLeaveStillGetsItsRelease) {
    // Hiding a sends its Leave first, and this callback then pulls a out of the tree before the
    // Release has been sent. The capture has to survive that, or a would go on believing it is
    // pressed.
    a.onLeave = [&] { screen.RemoveChild(&a); };
    manager.MouseMove(120, 120);
    manager.MouseDown(120, 120, MOUSE_LEFT);
    log.clear();
    a.SetVisible(false);
    EXPECT_EQ(Only(log, "Release"), (std::vector<std::string>{"a:Release"}));
    EXPECT_EQ(manager.PressedWidget(), nullptr);
    EXPECT_FALSE(a.IsMouseDown());
    // Cleared before a goes back, so a later Leave does not remove it again.
    a.onLeave = nullptr;
    a.SetVisible(true);
    screen.AddChild(&a);
}

TEST_F(InputFixture, WheelAndKeysGoToTheFocusedWidget) {
    manager.SetFocus(&b);
    manager.MouseMove(120, 120); // the pointer over a does not matter
    // Drops the focus and hover entries made by the two calls above.
    log.clear();
    manager.MouseWheel(-2);
    manager.KeyDown(KEYCODE_LEFT);
    manager.KeyUp(KEYCODE_LEFT);
    manager.KeyChar('x');
    EXPECT_EQ(log, (std::vector<std::string>{"b:Wheel-2", "b:KeyDown37", "b:KeyUp37", "b:Charx"}));
    // A hidden focus widget hears nothing; pressing another widget takes the focus.
    b.SetVisible(false);
    log.clear();
    manager.KeyDown(KEYCODE_UP);
    EXPECT_TRUE(log.empty());
    b.SetVisible(true);
    manager.MouseDown(120, 120, MOUSE_LEFT);
    manager.MouseUp(120, 120, MOUSE_LEFT);
    EXPECT_EQ(manager.FocusWidget(), &a);
    EXPECT_FALSE(b.HasFocus());
    EXPECT_TRUE(a.HasFocus());
}

TEST_F(InputFixture, PointerLeavingTheWindowEndsTheHover) {
    manager.MouseMove(120, 120);
    log.clear();
    manager.MouseExit();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Leave"}));
    // A tick looks again at what lies under a resting pointer, so the manager must not go on using
    // the last position after MouseExit.
    manager.UpdateTick(); // a tick does not bring it back
    EXPECT_EQ(manager.OverWidget(), nullptr);
}

TEST_F(InputFixture, AWidgetAppearingUnderTheStillPointerGetsItOnTheNextTick) {
    manager.MouseMove(120, 120);
    RecordingWidget cover("cover", &log, 0, 0, 800, 600);
    manager.AddChild(&cover);
    log.clear();
    // The pointer has not moved; the tick itself finds the new widget. The hover change is logged
    // ahead of the tick's updates.
    manager.UpdateTick();
    EXPECT_EQ(log.front(), "a:Leave");
    EXPECT_EQ(log[1], "cover:Enter");
    // cover is a local and dies before TearDown runs, so it has to leave the tree here.
    manager.RemoveChild(&cover);
}

} // namespace
} // namespace Sexy
