/*
 * Checks how modal entries on a WidgetManager's stack take flags away from the widgets below them,
 * while the modal widget, its children and whatever lies above keep theirs. Below means earlier in
 * drawing order, so the order in which widgets are added decides who is masked. The tests push an
 * entry, run a tick or a press, and compare the log or the widget hit with what the removed flags
 * allow. They also cover how an entry ends: by a pop, by its widget being disabled, or by its
 * removal from the tree.
 */
#include <gtest/gtest.h>

#include "framework/widgets/WidgetManager.h"
#include "tests/framework/widgets/RecordingWidget.h"

namespace Sexy {
namespace {

// A screen with a button and a hidden panel, then a dialog (with its own button) added on top,
// the way a dialog manager adds one.
class ModalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        manager.AddChild(&screen);
        screen.AddChild(&button);
        screen.AddChild(&hiddenPanel);
        hiddenPanel.SetVisible(false);
        // Added after the screen, which puts the screen and everything in it below the dialog.
        manager.AddChild(&dialog);
        dialog.AddChild(&ok);
    }
    void TearDown() override { manager.RemoveAllChildren(); }

    std::vector<std::string> Updated() {
        // Cleared first, so the result holds one tick's updates in the order they ran.
        log.clear();
        manager.UpdateTick();
        return Only(log, "Update");
    }
    std::vector<std::string> Fractioned() {
        log.clear();
        manager.UpdateByFraction(1.0f);
        return Only(log, "Fraction");
    }
    Widget* PressAt(int x, int y) {
        // Looked up before the press, so the result is the widget under the point at that moment;
        // what the press itself did is in the log.
        Widget* hit = manager.WidgetAt(x, y);
        manager.MouseDown(x, y, MOUSE_LEFT);
        manager.MouseUp(x, y, MOUSE_LEFT);
        return hit;
    }

    std::vector<std::string> log;
    WidgetManager manager{800, 600};
    RecordingWidget screen{"screen", &log, 0, 0, 800, 600};
    RecordingWidget button{"button", &log, 10, 10, 50, 50};
    RecordingWidget hiddenPanel{"hidden", &log, 0, 0, 5, 5};
    RecordingWidget dialog{"dialog", &log, 200, 200, 400, 200};
    RecordingWidget ok{"ok", &log, 10, 10, 80, 30};
    // Parents come before their children, and siblings follow the order of adding.
    const std::vector<std::string> everyone{"screen:Update", "button:Update", "hidden:Update", "dialog:Update",
                                            "ok:Update"};
    const std::vector<std::string> dialogOnly{"dialog:Update", "ok:Update"};
};

TEST_F(ModalFixture, WithoutModalEveryWidgetUpdatesShownOrHiddenParentsFirst) {
    EXPECT_EQ(Updated(), everyone);
    EXPECT_EQ(hiddenPanel.UpdateCount(), 1);
    // Switches off the button alone; its parent and siblings keep updating.
    button.SetUpdateEnabled(false);
    EXPECT_EQ(Updated(), (std::vector<std::string>{"screen:Update", "hidden:Update", "dialog:Update", "ok:Update"}));
}

TEST_F(ModalFixture, FlagsRemovedBelowTheModalWidget) {
    struct Case {
        int flags;
        bool updatesBelow, mouseBelow;
    };
    // The flags are the ones taken away from the widgets below, so a set ALLOW_MOUSE bit means
    // that they get no mouse.
    const Case cases[] = {
        {WIDGETFLAGS_ALLOW_MOUSE, true, false},                     // 16: running but deaf
        {WIDGETFLAGS_UPDATE | WIDGETFLAGS_ALLOW_MOUSE, false, false}, // 17: frozen
        {WIDGETFLAGS_UPDATE, false, true},
    };
    for (const Case& c : cases) {
        manager.PushBaseModal(&dialog, 0, c.flags);
        EXPECT_EQ(Updated(), c.updatesBelow ? everyone : dialogOnly) << c.flags;
        // Fractional updates follow the same UPDATE flag as ticks: all five widgets, or just
        // dialog and ok.
        EXPECT_EQ(Fractioned().size(), c.updatesBelow ? 5u : 2u) << c.flags;
        EXPECT_EQ(PressAt(20, 20), c.mouseBelow ? &button : nullptr) << c.flags;
        EXPECT_EQ(PressAt(5, 500), c.mouseBelow ? &screen : nullptr) << c.flags;
        // ok starts at 200 + 10 = 210 on both axes, so (215, 215) lies in it, while (500, 350)
        // below is past its edges but still in the dialog.
        EXPECT_EQ(PressAt(215, 215), &ok) << c.flags;       // the dialog's own child
        EXPECT_EQ(PressAt(500, 350), &dialog) << c.flags;   // the dialog itself
        EXPECT_EQ(manager.FlagsFor(&button) & WIDGETFLAGS_ALLOW_MOUSE, c.mouseBelow ? WIDGETFLAGS_ALLOW_MOUSE : 0);
        // Without the pop the next case would stack its entry on this one and inherit its mask.
        manager.PopBaseModal(&dialog);
        EXPECT_EQ(Updated(), everyone) << c.flags;
    }
}

TEST_F(ModalFixture, MaskedWidgetsLoseTheHoverAndGetNoClick) {
    manager.MouseMove(20, 20);
    ASSERT_EQ(manager.OverWidget(), &button);
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_ALLOW_MOUSE);
    // Cleared after the push, so the Leave checked below must come from the tick and not from the
    // push.
    log.clear();
    manager.UpdateTick();
    EXPECT_EQ(log.front(), "button:Leave");
    log.clear();
    manager.MouseDown(20, 20, MOUSE_LEFT);
    manager.MouseUp(20, 20, MOUSE_LEFT);
    EXPECT_TRUE(Only(log, "Down").empty());
    EXPECT_TRUE(Only(log, "Release").empty());
}

TEST_F(ModalFixture, AModalOpenedDuringAPressLeavesTheReleaseUnhovered) {
    // A button clicks on release only while hovered: it must see the leave first.
    manager.MouseMove(20, 20);
    manager.MouseDown(20, 20, MOUSE_LEFT);
    // No tick runs between the push and the release, so MouseUp itself has to bring the hover up
    // to date. The button still gets its Release because it holds the capture.
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_ALLOW_MOUSE);
    log.clear();
    manager.MouseUp(20, 20, MOUSE_LEFT);
    EXPECT_EQ(log, (std::vector<std::string>{"button:Leave", "button:Release"}));
}

TEST_F(ModalFixture, WidgetsAddedAboveTheModalKeepTheirFlags) {
    RecordingWidget later("later", &log, 700, 0, 50, 50);
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_UPDATE | WIDGETFLAGS_ALLOW_MOUSE);
    // Added after the push, and so above the dialog: the mask depends on the present order of the
    // tree, not on a list made when the entry was pushed.
    manager.AddChild(&later);
    EXPECT_EQ(Updated(), (std::vector<std::string>{"dialog:Update", "ok:Update", "later:Update"}));
    EXPECT_EQ(PressAt(710, 10), &later);
    manager.RemoveChild(&later);
}

TEST_F(ModalFixture, ADisabledOrRemovedModalStopsMasking) {
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_UPDATE | WIDGETFLAGS_ALLOW_MOUSE);
    ASSERT_EQ(Updated(), dialogOnly);
    // Disabling suspends the entry without dropping it, so the mask returns once the dialog is
    // enabled again. Removal from the tree drops it for good.
    dialog.SetDisabled(true);
    EXPECT_EQ(Updated(), everyone);
    EXPECT_EQ(PressAt(20, 20), &button);
    dialog.SetDisabled(false);
    EXPECT_EQ(Updated(), dialogOnly); // the entry is still on the stack
    manager.RemoveChild(&dialog);
    EXPECT_EQ(Updated(), (std::vector<std::string>{"screen:Update", "button:Update", "hidden:Update"}));
    manager.AddChild(&dialog); // back in the tree, but its entry is gone
    EXPECT_EQ(Updated(), everyone);
    EXPECT_EQ(manager.BaseModalWidget(), nullptr);
}

TEST_F(ModalFixture, WheelAndKeysDoNotReachAFocusedWidgetBelowTheModal) {
    manager.SetFocus(&button);
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_ALLOW_MOUSE);
    log.clear();
    manager.MouseWheel(1);
    manager.KeyDown(38);
    manager.KeyChar('q');
    // Taking away ALLOW_MOUSE stops the keys as well as the wheel. The button keeps the focus
    // meanwhile, as the wheel call after the pop shows.
    EXPECT_TRUE(log.empty());
    manager.PopBaseModal(&dialog);
    manager.MouseWheel(1);
    EXPECT_EQ(log, (std::vector<std::string>{"button:Wheel1"}));
}

TEST_F(ModalFixture, PopActsOnlyOnTheTopEntry) {
    RecordingWidget second("second", &log, 700, 500, 50, 50);
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_ALLOW_MOUSE);
    manager.AddChild(&second);
    manager.PushBaseModal(&second, 0, WIDGETFLAGS_UPDATE | WIDGETFLAGS_ALLOW_MOUSE);
    // The top entry masks the dialog too, although the dialog has an entry of its own.
    EXPECT_EQ(Updated(), (std::vector<std::string>{"second:Update"}));

    manager.PopBaseModal(&dialog); // not on top: nothing happens
    EXPECT_EQ(manager.BaseModalWidget(), &second);
    EXPECT_EQ(Updated(), (std::vector<std::string>{"second:Update"}));

    manager.PopBaseModal(&second);
    EXPECT_EQ(manager.BaseModalWidget(), &dialog);
    // The dialog's remaining entry takes away the mouse but not updates, so all six widgets run
    // again.
    EXPECT_EQ(Updated(), (std::vector<std::string>{"screen:Update", "button:Update", "hidden:Update",
                                                   "dialog:Update", "ok:Update", "second:Update"}));
    EXPECT_EQ(PressAt(20, 20), nullptr); // the dialog still masks the mouse
    manager.PopBaseModal(&dialog);
    EXPECT_EQ(manager.BaseModalWidget(), nullptr);
    manager.RemoveChild(&second);
}

TEST_F(ModalFixture, ADisabledTopEntryHandsOverToTheOneBelow) {
    RecordingWidget second("second", &log, 700, 500, 50, 50);
    manager.PushBaseModal(&dialog, 0, WIDGETFLAGS_ALLOW_MOUSE);
    manager.AddChild(&second);
    manager.PushBaseModal(&second, 0, WIDGETFLAGS_UPDATE | WIDGETFLAGS_ALLOW_MOUSE);
    second.SetDisabled(true); // a dialog at the end of its fade-out
    EXPECT_EQ(manager.BaseModalWidget(), &dialog);
    // The five fixture widgets plus second: being disabled does not stop a widget from updating.
    EXPECT_EQ(Updated().size(), 6u);
    EXPECT_EQ(PressAt(20, 20), nullptr);
    manager.RemoveChild(&second);
}

TEST_F(ModalFixture, AncestorsOfANestedModalAreBelowIt) {
    // A modal child inside the screen: the screen itself is drawn before it.
    RecordingWidget inner("inner", &log, 300, 0, 100, 100);
    screen.AddChild(&inner);
    manager.PushBaseModal(&inner, 0, WIDGETFLAGS_UPDATE);
    // The screen and the siblings added before inner stop. The dialog and its child come later in
    // drawing order and keep running, although they are not inside the modal widget.
    EXPECT_EQ(Updated(), (std::vector<std::string>{"inner:Update", "dialog:Update", "ok:Update"}));
    // The first argument is the one asked about. A parent is below its child, but a child is not
    // below its parent.
    EXPECT_TRUE(manager.IsBelow(&screen, &inner));
    EXPECT_FALSE(manager.IsBelow(&inner, &screen));
    EXPECT_FALSE(manager.IsBelow(&ok, &dialog)); // inside is not below
    EXPECT_TRUE(manager.IsBelow(&button, &ok));
    EXPECT_FALSE(manager.IsBelow(&ok, &button));
    // inner is a local, so it leaves the tree before it is destroyed.
    screen.RemoveChild(&inner);
}

TEST_F(ModalFixture, PushingAWidgetOutsideTheTreeIsIgnored) {
    RecordingWidget stray("stray", &log);
    // Masking depends on a position in the tree, which stray lacks, so no entry is made and all
    // fixture widgets go on updating.
    manager.PushBaseModal(&stray, 0, WIDGETFLAGS_UPDATE);
    EXPECT_EQ(manager.BaseModalWidget(), nullptr);
    EXPECT_EQ(Updated(), everyone);
}

} // namespace
} // namespace Sexy
