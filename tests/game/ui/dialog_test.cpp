/*
 * Follows dialogs through their life in a small widget tree: opened by a DialogManager, faded in,
 * closed by one result or a bare fade, and deleted by a later reaping. The manager passes results
 * and closings on to an owner, whose recorder the tests read. A modal dialog takes flags away from
 * the widgets below it, which a full-size screen shows through its counts of updates and clicks. A
 * fixture tick updates the tree first and reaps second, so a fade that ends in a tick can be
 * reaped in that same tick. Later tests cover layout, scrolling, controls and deletion from inside
 * callbacks.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/ui/UiTestSupport.h"
#include "ui/ConfirmDialog.h"
#include "ui/CreditsDialog.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/StoryDialog.h"

using namespace Sexy;

namespace {

// The screen below the dialogs: counts its updates and the clicks it gets.
class Screen : public Widget {
public:
    // Fills the whole tree, so any click that a dialog lets through is counted, wherever it falls.
    Screen() { Resize(0, 0, 800, 600); }
    void Update() override {
        Widget::Update();
        ++updates;
    }
    void MouseDown(int, int, int) override { ++clicks; }
    int updates = 0;
    int clicks = 0;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { widgets.AddChild(&screen); }
    // The manager goes first because its destruction takes open dialogs out of the tree. The
    // screen is then removed by hand, as it is destroyed before the tree that points to it.
    void TearDown() override {
        manager.reset();
        widgets.RemoveChild(&screen);
    }
    // n update ticks of the whole tree; the owner reaps with the screen's counter, as owners do.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            widgets.UpdateTick();
            // Some tests destroy the manager, and the tree must go on ticking without it. Starting
            // at 1, the count equals the number of the tick, so ticks 14, 34, 54 and so on reap
            // nothing.
            if (manager) manager->ReapClosedDialogs(reapCount++);
        }
    }
    // Goes through the tree, so modal masks and covering widgets apply as they do to a player's
    // mouse. A click may delete the button; its size is last read for the arguments of MouseUp,
    // before that call starts.
    void ClickButton(KestButton* button) {
        const Point at = button->AbsolutePosition();
        widgets.MouseMove(at.x + button->mWidth / 2, at.y + button->mHeight / 2);
        widgets.MouseDown(at.x + button->mWidth / 2, at.y + button->mHeight / 2, MOUSE_LEFT, 1);
        widgets.MouseUp(at.x + button->mWidth / 2, at.y + button->mHeight / 2, MOUSE_LEFT);
    }
    void ClickScreen(int x, int y) {
        widgets.MouseMove(x, y);
        widgets.MouseDown(x, y, MOUSE_LEFT, 1);
        widgets.MouseUp(x, y, MOUSE_LEFT);
    }
    // Also asked about a dialog that has been reaped, so the pointer may be stale and must serve
    // only as a value to look up.
    bool InTree(KestDialog* dialog) const { return widgets.HasChild(dialog); }

    uitest::KitResources resources;
    WidgetManager widgets{800, 600};
    Screen screen;
    uitest::DialogEvents owner;
    // Declared after the tree and the owner whose addresses it takes, so it is destroyed before
    // both.
    std::unique_ptr<DialogManager> manager = std::make_unique<DialogManager>(&owner, &widgets);
    int reapCount = 1; // away from 14 unless a test says otherwise
};

} // namespace

// The fade-in needs 51 ticks from 0 to 255, an average of 5 a tick. This modal mode takes only the
// mouse from the screen, so its update count keeps pace with the ticks.
TEST_F(DialogTest, OpenerFadesInAndTheScreenBelowKeepsRunningButGetsNoMouse) {
    ConfirmDialog* dialog = manager->ShowConfirmDialog("Leave the case?", 4);
    EXPECT_TRUE(InTree(dialog));
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_EQ(dialog->Alpha(), 0);
    EXPECT_EQ(widgets.FlagsFor(&screen) & WIDGETFLAGS_UPDATE, WIDGETFLAGS_UPDATE);
    EXPECT_EQ(widgets.FlagsFor(&screen) & WIDGETFLAGS_ALLOW_MOUSE, 0);
    Tick(51);
    EXPECT_EQ(dialog->Alpha(), 255);
    EXPECT_EQ(screen.updates, 51);
    ClickScreen(5, 5); // the empty part of the dialog
    EXPECT_EQ(screen.clicks, 0);
    EXPECT_TRUE(owner.results.empty());
}

// The first result is final: neither a second CloseWithResult nor a click on the other button
// during the fade-out reaches the owner. The dialog itself lives for 52 more ticks.
TEST_F(DialogTest, AButtonReportsOnceThenTheDialogFadesOutAndIsReaped) {
    ConfirmDialog* dialog = manager->ShowConfirmDialog("Leave the case?", 4);
    Tick(51);
    ClickButton(dialog->Buttons()[1]);
    EXPECT_EQ(owner.results, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_FALSE(dialog->IsModal()); // the result gives the mouse back at once
    EXPECT_NE(widgets.FlagsFor(&screen) & WIDGETFLAGS_ALLOW_MOUSE, 0);
    dialog->CloseWithResult(0);
    ClickButton(dialog->Buttons()[0]);
    EXPECT_EQ(owner.results.size(), 1u);

    Tick(51); // the fade-out's steps
    EXPECT_TRUE(owner.closed.empty());
    EXPECT_FALSE(manager->IsEmpty());
    Tick(1);  // its removal ends the fade and the same tick's reaping deletes the dialog
    EXPECT_EQ(owner.closed, std::vector<int>{4});
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_FALSE(InTree(dialog));
}

// Starting the fade without a result settles the dialog as well, so the later result 2 is dropped.
// Unlike a result, it does not lift the modal mask, and the screen stays deaf for all 52 ticks.
TEST_F(DialogTest, ABareFadeOutReportsNoResultAndKeepsTheScreenDeafUntilItEnds) {
    StoryDialog* dialog = manager->ShowStoryDialog("The suspect has fled.", 9);
    Tick(60);
    dialog->FadeOut();
    dialog->CloseWithResult(2);
    EXPECT_TRUE(owner.results.empty());
    EXPECT_EQ(widgets.FlagsFor(&screen) & WIDGETFLAGS_ALLOW_MOUSE, 0);
    Tick(52);
    EXPECT_EQ(owner.closed, std::vector<int>{9});
    EXPECT_NE(widgets.FlagsFor(&screen) & WIDGETFLAGS_ALLOW_MOUSE, 0);
    EXPECT_TRUE(manager->IsEmpty());
}

// The freeze ends with the result and not with the fade-out: the screen gets its update on the
// very next tick, while the credits are still there.
TEST_F(DialogTest, CreditsFreezeTheScreenBelowUntilTheResult) {
    CreditsDialog* credits = manager->ShowCreditsDialog(24);
    Tick(60);
    EXPECT_EQ(screen.updates, 0);
    ClickButton(credits->Buttons()[0]);
    EXPECT_EQ(owner.results, (std::vector<std::pair<int, int>>{{24, 3}}));
    Tick(1);
    EXPECT_EQ(screen.updates, 1);
}

// The story and the screen both stop at tick 10. When the credits give their result, 41 more ticks
// complete the 51 that the story's fade needs and bring the screen's count to the same number.
TEST_F(DialogTest, ADialogFrozenByTheOneAboveWaitsAndResumes) {
    StoryDialog* lower = manager->ShowStoryDialog("First", 1);
    Tick(10);
    const int lowerAlpha = lower->Alpha();
    CreditsDialog* upper = manager->ShowCreditsDialog(8);
    Tick(60);
    EXPECT_EQ(lower->Alpha(), lowerAlpha); // its fade stopped with the screen
    EXPECT_EQ(screen.updates, 10);
    ClickButton(upper->Buttons()[0]);
    Tick(41);
    EXPECT_EQ(lower->Alpha(), 255);
    EXPECT_EQ(screen.updates, 51);
    EXPECT_EQ(widgets.FlagsFor(&screen) & WIDGETFLAGS_ALLOW_MOUSE, 0); // still below the story
    // These 11 ticks and the 41 before them make up the 52 that a closing dialog needs. Until then
    // the credits lie over the story and would take the click.
    Tick(11); // the credits finish fading out and stop covering the story
    ClickButton(lower->Buttons()[0]);
    EXPECT_EQ(owner.results.back(), std::make_pair(1, 2));
    // The story's fade ends at count 174, which is 14 modulo 20, so it is reaped one tick later.
    // The 60 ticks leave room for that.
    Tick(60);
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_EQ(owner.closed, (std::vector<int>{8, 1}));
}

// The next dialog is added while the manager is still reporting the first one's result, so its
// list grows in the middle of that call. The first stays visible and fades out beneath the new
// one.
TEST_F(DialogTest, TheOwnerMayOpenTheNextDialogFromAResult) {
    struct Chain : uitest::DialogEvents {
        DialogManager* manager = nullptr;
        KestDialog* next = nullptr;
        void OnDialogResult(KestDialog* dialog, int buttonId) override {
            uitest::DialogEvents::OnDialogResult(dialog, buttonId);
            // Only the first dialog leads to another, so the chain ends after one step.
            if (dialog->GetDialogId() == 1) next = manager->ShowStoryDialog("Next", 2);
        }
    } chain;
    // A second manager on the same tree, because the listener is fixed at construction here. It is
    // declared after `chain` and so is destroyed first, taking the open dialog out of the tree.
    auto own = std::make_unique<DialogManager>(&chain, &widgets);
    chain.manager = own.get();
    ConfirmDialog* first = own->ShowConfirmDialog("Go on?", 1);
    Tick(51);
    ClickButton(first->Buttons()[0]);
    ASSERT_NE(chain.next, nullptr);
    EXPECT_EQ(widgets.Children().back(), chain.next); // above the closing one
    EXPECT_TRUE(first->IsVisible());
    for (int i = 0; i < 60; ++i) {
        widgets.UpdateTick();
        own->ReapClosedDialogs(i);
    }
    EXPECT_EQ(own->Dialogs().size(), 1u);
    EXPECT_EQ(own->Dialogs().front(), chain.next);
}

TEST_F(DialogTest, ReapingSkipsTheTickWhoseCountModuloTwentyIs14) {
    StoryDialog* dialog = manager->ShowStoryDialog("", 3);
    Tick(51);
    dialog->CloseWithResult(2);
    // Updates the tree without the fixture's Tick, which would reap the dialog as soon as its fade
    // ended.
    for (int i = 0; i < 52; ++i) widgets.UpdateTick(); // done now, not yet reaped
    ASSERT_TRUE(dialog->IsDone());
    for (int count : {14, 34, 54}) {
        manager->ReapClosedDialogs(count);
        EXPECT_FALSE(manager->IsEmpty()) << count;
    }
    manager->ReapClosedDialogs(55);
    EXPECT_TRUE(manager->IsEmpty());
}

// An unseen dialog has nothing to fade, so closing it reports the end before any tick has run.
// Only its deletion waits for the reaping.
TEST_F(DialogTest, AHiddenDialogFinishesAtOnceOnFadeOut) {
    ConfirmDialog* dialog = manager->ShowConfirmDialog("Hidden?", 6);
    dialog->SetVisible(false);
    manager->CloseAll();
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_TRUE(dialog->IsDisabled());
    EXPECT_EQ(owner.closed, std::vector<int>{6});
    EXPECT_TRUE(owner.results.empty());
    EXPECT_NE(widgets.FlagsFor(&screen) & WIDGETFLAGS_ALLOW_MOUSE, 0); // a disabled modal masks nothing
    dialog->FadeOut();
    manager->CloseAll();
    EXPECT_EQ(owner.closed.size(), 1u); // closed once only
    Tick(1);
    EXPECT_TRUE(manager->IsEmpty());
}

// Unlike CloseAll, this skips the fade and tells the owner nothing. The screen was frozen during
// the five ticks, so its first update comes after the deletion.
TEST_F(DialogTest, DeleteAllRemovesOpenDialogsAtOnce) {
    manager->ShowConfirmDialog("One", 1);
    manager->ShowCreditsDialog(2);
    Tick(5);
    manager->DeleteAll();
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_EQ(widgets.Children().size(), 1u);
    // The constant is used as a mask here: every flag in it must have come back to the screen.
    EXPECT_EQ(widgets.FlagsFor(&screen) & DIALOG_MODAL_FREEZE, DIALOG_MODAL_FREEZE);
    Tick(1);
    EXPECT_EQ(screen.updates, 1);
    EXPECT_TRUE(owner.closed.empty());

    manager->ShowStoryDialog("Two", 3);
    // TearDown resets the manager again, which does nothing on an empty unique_ptr.
    manager.reset(); // an owner deleted with a dialog open
    EXPECT_EQ(widgets.Children().size(), 1u);
}

// In one run the manager is destroyed while it is passing on a result, in the other its dialogs
// are deleted while one of them reports its closing. The callers on the stack must get through
// both without using what is gone.
TEST_F(DialogTest, OwnersMayDeleteDialogsOrTheManagerFromTheirCallbacks) {
    struct Destroyer : uitest::DialogEvents {
        std::unique_ptr<DialogManager>* manager = nullptr;
        bool onResult = false;
        void OnDialogResult(KestDialog* dialog, int buttonId) override {
            uitest::DialogEvents::OnDialogResult(dialog, buttonId);
            // The base handler has already logged the result, so the record survives although the
            // manager and its dialogs do not.
            if (onResult) manager->reset();
        }
        void OnDialogClosed(KestDialog* dialog) override {
            uitest::DialogEvents::OnDialogClosed(dialog);
            if (!onResult && *manager) (*manager)->DeleteAll();
        }
    };
    for (bool onResult : {true, false}) {
        SCOPED_TRACE(onResult ? "from the result" : "from the close");
        Destroyer destroyer;
        destroyer.onResult = onResult;
        auto own = std::make_unique<DialogManager>(&destroyer, &widgets);
        destroyer.manager = &own;
        ConfirmDialog* dialog = own->ShowConfirmDialog("Sure?", 5);
        Tick(51);
        ClickButton(dialog->Buttons()[0]);
        for (int i = 0; i < 60; ++i) {
            widgets.UpdateTick();
            // Null after the run that destroys the manager, where the tree ticks on alone.
            if (own) own->ReapClosedDialogs(i);
        }
        EXPECT_EQ(destroyer.results.size(), 1u);
        EXPECT_EQ(widgets.Children().size(), 1u);
        // A dialog kept alive through its own callback is freed by the next reaping.
        DialogManager other(nullptr, &widgets);
        // This manager never held the dialog, so freeing what was left over cannot depend on the
        // manager that did. A count of 0 is not one that skips reaping.
        other.ReapClosedDialogs(0);
    }
}

// The box is 300 wide, centred at x 400 and y 300, and its height follows the wrapped text. With a
// text height of 16 it would be 96 high, start at y 252 and have its buttons at 252 + 96 - 43 =
// 305.
TEST_F(DialogTest, ConfirmAndStoryGeometry) {
    const std::string question = "Leave the case?";
    // The text wraps at 260, which is 40 less than the width of the box.
    const int lineHeight = Graphics::WrappedStringHeight(resources.Font10(), question, 260);
    ConfirmDialog* confirm = manager->ShowConfirmDialog(question, 1);
    EXPECT_EQ(confirm->Bounds(), Rect(0, 0, 800, 600));
    const Rect box = confirm->Box();
    EXPECT_EQ(box, Rect(250, 300 - (lineHeight + 80) / 2, 300, lineHeight + 80));
    EXPECT_EQ(confirm->FrameRect(), box);
    ASSERT_EQ(confirm->Buttons().size(), 2u);
    const std::pair<int, std::string> expected[] = {{box.x + 100, "Yes"}, {box.x + 200, "No"}};
    for (size_t i = 0; i < 2; ++i) {
        KestButton* button = confirm->Buttons()[i];
        EXPECT_EQ(button->Id(), int(i));
        EXPECT_EQ(button->mLabel, expected[i].second);
        // The two buttons are centred on the thirds of the box, so half of their 60 pixels comes
        // off.
        EXPECT_EQ(button->mX, expected[i].first - 30); // centred, the generic cell's width
        EXPECT_EQ(button->mWidth, 60);
        EXPECT_EQ(button->mY, box.y + box.height - 43);
        EXPECT_TRUE(button->mGlowOn);
        EXPECT_EQ(button->GlowCel(), 0);
    }

    StoryDialog* story = manager->ShowStoryDialog("", 2);
    // An empty text still gets a box 110 high, from y 245 to 355. Its button starts at 245 + 65 =
    // 310.
    EXPECT_EQ(story->Box(), Rect(200, 300 - 55, 400, 110));
    ASSERT_EQ(story->Buttons().size(), 1u);
    EXPECT_EQ(story->Buttons()[0]->Id(), 2);
    EXPECT_EQ(story->Buttons()[0]->mY, story->Box().y + 110 - 45);
    EXPECT_EQ(story->Buttons()[0]->mX + 30, 400);
}

TEST_F(DialogTest, CreditsScrollAndStartAgainOnceThroughTheWindow) {
    CreditsDialog* credits = manager->ShowCreditsDialog(8);
    const Rect box = credits->Box();
    EXPECT_EQ(box, Rect(200, 90, 400, 420));
    EXPECT_EQ(credits->FrameRect(), box);
    KestButton* close = credits->Buttons()[0];
    EXPECT_EQ(close->mLabel, "Close");
    EXPECT_EQ(close->Id(), 3);
    EXPECT_TRUE(close->IsThreeSlice());
    EXPECT_EQ(close->mX + close->mWidth / 2, 400);
    EXPECT_EQ(close->mY, box.y + box.height - 35);
    EXPECT_EQ(credits->Lines().front(), "Created by KORVELL");
    EXPECT_EQ(credits->Lines()[1], "");

    EXPECT_DOUBLE_EQ(credits->ScrollPosition(), box.y + box.height);
    // Ten calls move the text by 4 pixels. Scaled by the fraction of 1.6, they would have moved it
    // by 6.4.
    for (int i = 0; i < 10; ++i) credits->UpdateByFraction(1.6f);
    EXPECT_NEAR(credits->ScrollPosition(), box.y + box.height - 4.0, 1e-9); // 0.4 a frame, whatever f

    uitest::Frame frame;
    const int textBlock = int(credits->Lines().size()) * resources.Font10()->LineSpacing();
    const Rect clip = credits->TextClip();
    // Leaves the end of the text block one pixel below the top of the clip. The second position
    // puts it one pixel above, and there the text starts again at the bottom of the box, y 510. It
    // is Draw that makes the jump, so a position that is only set stays as it is.
    credits->SetScrollPosition(clip.y - textBlock + 1.0);
    credits->Draw(frame.g.get());
    EXPECT_LT(credits->ScrollPosition(), clip.y); // the last line has not passed yet
    credits->SetScrollPosition(clip.y - textBlock - 1.0);
    credits->Draw(frame.g.get());
    EXPECT_DOUBLE_EQ(credits->ScrollPosition(), box.y + box.height);
}

TEST_F(DialogTest, DialogControlsAreOwnedAndPlaced) {
    struct Plain : KestDialog {
        using KestDialog::KestDialog;
    };
    // Created with a bare new because AddDialog hands it to the manager, which deletes it. The
    // manager is also its listener, as it is for the dialogs it opens itself.
    auto* dialog = new Plain(12, manager.get());
    dialog->SetBounds(0, 0, 800, 600);
    manager->AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    Checkbox* box = dialog->AddCheckbox(7, 40, 50);
    EXPECT_EQ(box->Bounds(), Rect(40, 50, 20, 20));
    // The two states sit side by side in the art, the checked one starting 20 pixels to the right.
    EXPECT_EQ(box->mUncheckedRect, Rect(0, 0, 20, 20));
    EXPECT_EQ(box->mCheckedRect, Rect(20, 0, 20, 20));
    EditWidget* edit = dialog->AddEditWidget(60, 70, 200, 22);
    EXPECT_EQ(edit->Bounds(), Rect(60, 70, 200, 22));
    EXPECT_EQ(edit->mMaxChars, 10);
    EXPECT_EQ(edit->mFont, resources.Font10());
    KestButton* image = dialog->AddImageButton(300, 4, UI_ARROWS, 2, 80, true);
    // The x given is a centre: a cell of 16 pixels at 300 starts at 292.
    EXPECT_EQ(image->Bounds(), Rect(292, 80, 16, 16));
    KestButton* list = dialog->AddListButton(5, 120);
    EXPECT_EQ(list->mX, 30);
    EXPECT_EQ(list->mY, 120);
    EXPECT_EQ(dialog->Buttons().size(), 2u);
    // Removal takes the button out of the lists at once but frees it only on a later tick, so the
    // pointer is still good for the second call and for HasChild.
    dialog->RemoveButton(image);
    dialog->RemoveButton(image); // not in the list any more: nothing
    EXPECT_EQ(dialog->Buttons().size(), 1u);
    EXPECT_FALSE(dialog->HasChild(image));
    Tick(1); // frees it
}

TEST_F(DialogTest, DimmingDarkensTheScreenBehind) {
    struct Dimmed : KestDialog {
        Dimmed(KestDialogListener* listener) : KestDialog(1, listener) {
            SetBounds(0, 0, 800, 600);
            mDim = true;
        }
    };
    auto* dialog = new Dimmed(manager.get());
    manager->AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    // The fade-in has to finish first, so that the pixel is read with the dialog at full alpha.
    Tick(51);
    uitest::Frame frame;
    frame.g->SetColor(Color(200, 200, 200));
    frame.g->FillRect(0, 0, 800, 600);
    dialog->Draw(frame.g.get());
    const Color c = Color::FromARGB(frame.At(10, 10));
    EXPECT_NEAR(c.r, 100, 2); // about half as bright
}

// The override does not call the base handler, so the click gives no result and the dialog stays
// open.
TEST_F(DialogTest, AButtonMayBeRemovedFromItsOwnClick) {
    struct SelfRemoving : KestDialog {
        explicit SelfRemoving(KestDialogListener* listener) : KestDialog(20, listener) {
            SetBounds(0, 0, 800, 600);
            button = AddTextButton(400, 6, "Drop", 300, true, true, 0);
        }
        void ButtonClicked(int id) override {
            // Runs inside the button's own click, so the button must stay allocated until that
            // call has returned.
            if (id == 6) RemoveButton(button);
        }
        KestButton* button;
    };
    auto* dialog = new SelfRemoving(manager.get());
    manager->AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    Tick(51);
    ClickButton(dialog->button);
    EXPECT_TRUE(dialog->Buttons().empty());
    EXPECT_TRUE(owner.results.empty());
    Tick(2); // the button is freed on the dialog's next update
    // The point where the button used to be. The dialog must now be the widget under the mouse,
    // with nothing of the button left in the tree.
    widgets.MouseMove(400, 310);
    EXPECT_EQ(widgets.OverWidget(), dialog);
}

TEST_F(DialogTest, AButtonHandlerMayDeleteItsOwnDialog) {
    struct Quitting : KestDialog {
        Quitting(DialogManager* manager) : KestDialog(21, manager), manager(manager) {
            SetBounds(0, 0, 800, 600);
            AddTextButton(400, 1, "Quit", 300, true, true, 0);
        }
        void ButtonClicked(int id) override {
            manager->DeleteAll(); // the screen goes, and its dialogs with it
            // A write to a member after the dialog has left the manager and the tree. It needs the
            // deletion to be put off until the handler has returned.
            handled = id;         // still safe: the dialog outlives its own handler
        }
        DialogManager* manager;
        int handled = -1;
    };
    auto* dialog = new Quitting(manager.get());
    manager->AddDialog(dialog, DIALOG_MODAL_FREEZE);
    Tick(51);
    ClickButton(dialog->Buttons()[0]);
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_EQ(widgets.Children().size(), 1u);
    Tick(1); // the next reaping frees it
    // The freeze held the screen at zero updates through the first 51 ticks, so this one shows
    // that it was lifted.
    EXPECT_EQ(screen.updates, 1);
}
