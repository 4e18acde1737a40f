// The tutorial in the real application: which steps the controller shows and when, each step's
// box and controls, the "SHOW TUTORIALS" switch, and the pointer steps that press the heads-up
// button they point at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/TessaryApp.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/Checkbox.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/dialogs/TutorialDialog.h"
#include "investigation/dialogs/TutorialSteps.h"
#include "model/CaseTimer.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/OpenDialogs.h"
#include "tests/support/Shots.h"
#include "tests/support/TileCells.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/MessageDialog.h"

using namespace Sexy;

namespace {

// Takes the application from the title menu to a visible game board with a named profile, in a
// game that is not classic. Tests then offer steps through the board, as the game does, and look
// at the dialogs that open.
class TutorialTest : public test::GameAtTitleMenuTest {
protected:
    void SetUp() override {
        GameAtTitleMenuTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would go on with an application that may not have started.
        if (HasFatalFailure()) return;
        ResourceManager* resources = app->mResourceManager;
        // Images and fonts must be loaded and bound before the case screens are created. Binding
        // is tried only if loading succeeded.
        ASSERT_TRUE(resources->LoadGroup("Game") && BindGameResources(resources)) << resources->ErrorText();
        board = app->GetGameBoard();
        board->CreateCaseScreens();
        board->SetClassicMode(false);
        PlayerProfile p;
        p.name = "Ada Moss";
        p.GetSaveFileName();
        board->SetProfile(&p);
        board->Show();
        h->Step(60);
    }
    // Tests must change the profile through the board: the local one filled in SetUp is gone by
    // the time they run.
    PlayerProfile& Profile() { return *board->Profile(); }
    // Other dialogs can be open at the same time, so they are filtered out by type.
    std::vector<TutorialDialog*> OpenSteps() const {
        std::vector<TutorialDialog*> open;
        for (KestDialog* d : OpenDialogs(*board->GetDialogManager()))
            if (auto* t = dynamic_cast<TutorialDialog*>(d)) open.push_back(t);
        return open;
    }
    // Opens a step through the controller and lets it fade in.
    TutorialDialog* Offer(int step) {
        // A null result means the controller refused the step. Tests use that as the sign that
        // nothing was offered.
        if (!board->ShowTutorialTip(step)) return nullptr;
        h->Step(60);
        const std::vector<TutorialDialog*> open = OpenSteps();
        return open.empty() ? nullptr : open.back();
    }
    std::string Shot(const std::string& name) const { return SaveShot(*h, name); }

    GameBoard* board = nullptr;
};

TEST_F(TutorialTest, AStepIsOfferedOncePerProfileAndNeverInAClassicGame) {
    // offered is the return value and opens is whether a dialog appears. They differ when show is
    // false: the step is spent, but the caller has to display it.
    struct Case {
        const char* what;
        int step;
        bool classic, profile, tipsOn, show;
        bool offered, opens;
    };
    // Order matters: the first row spends step 3 and the second finds it spent. The last row lies
    // just past the profile's thirty tips, numbered 0 to 29, and must be refused.
    const Case cases[] = {
        {"pending", 3, false, true, true, true, true, true},
        {"already shown", 3, false, true, true, true, false, false},
        {"the caller shows it", 22, false, true, true, false, true, false},
        {"classic game", 4, true, true, true, true, false, false},
        {"no profile", 5, false, false, true, true, false, false},
        {"tips switched off", 6, false, true, false, true, false, false},
        {"step 30 and above", 30, false, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dialogs left by the previous row would be counted as this row's.
        board->GetDialogManager()->DeleteAll();
        board->SetClassicMode(c.classic);
        if (!c.profile) {
            board->SetProfile(nullptr);
        } else if (!board->Profile()) {
            // The row without a profile removed it, so the next one gets a new profile, with step
            // 3 marked as seen as before.
            PlayerProfile p;
            p.name = "Ada Moss";
            p.ClearTip(3);
            board->SetProfile(&p);
        }
        if (board->Profile()) board->Profile()->showTutorial = c.tipsOn;
        // Restarted for every row, so a stopped clock afterwards can only be the work of this
        // call.
        board->Timer()->Start(true);
        EXPECT_EQ(board->ShowTutorialTip(c.step, c.show), c.offered);
        EXPECT_EQ(OpenSteps().size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(OpenSteps()[0]->GetDialogId(), 10);
            EXPECT_EQ(OpenSteps()[0]->Step(), c.step);
        }
        EXPECT_EQ(board->Timer()->IsRunning(), !c.opens) << "a step shown pauses the clock";
        // The guard also keeps the row without a profile from reaching through a null pointer.
        if (c.offered) {
            EXPECT_FALSE(board->Profile()->tipPending[size_t(c.step)]) << "offered is spent";
        }
    }
    // The case file's first step also spends the pointer at the case file.
    board->SetClassicMode(false);
    board->Profile()->showTutorial = true;
    ASSERT_TRUE(board->ShowTutorialTip(13, false));
    EXPECT_FALSE(board->ShowTutorialTip(10));
}

TEST_F(TutorialTest, EveryStepFitsItsBoxWithItsControls) {
    // Icon type by step number, -1 for none: steps 3 to 9 have one, for example type 0 on step 4.
    // A new step needs an entry here, since a missing one would be zero and so expect an icon.
    const int iconOf[kTutorialStepCount] = {-1, -1, -1, 3, 0, 2, 4, 1, 5, 6, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    const Font* font = FONT_OCRA_9;
    for (int step = 0; step < kTutorialStepCount; ++step) {
        SCOPED_TRACE(step);
        // Built directly and not offered, so neither the profile's pending tips nor the tutorial
        // switch has a say.
        TutorialDialog dialog(10, step, board->GetDialogManager());
        const Rect base = TutorialStepAt(step).box;
        const Rect box = dialog.Box();
        EXPECT_EQ(box.x, base.x);
        EXPECT_EQ(box.y, base.y);
        EXPECT_EQ(box.width, base.width);
        const int textHeight = Graphics::WrappedStringHeight(font, dialog.Text(), box.width - 40);
        // The height follows the wrapped text, and an icon adds 70. With 100 pixels of text and no
        // icon the box is 175 high: the text ends 120 below the top and the button starts at 175 -
        // 45 = 130, leaving a gap of 10. With an icon both move down by 70 and the gap stays.
        EXPECT_EQ(box.height, textHeight + (iconOf[step] >= 0 ? 145 : 75));
        ASSERT_EQ(dialog.Icon() != nullptr, iconOf[step] >= 0);
        if (dialog.Icon()) {
            EXPECT_EQ(dialog.Icon()->Type(), iconOf[step]);
        }
        EXPECT_EQ(dialog.FrameRect(), box);
        // On the screen, and the text above the controls.
        EXPECT_LE(box.x + box.width, 800);
        EXPECT_LE(box.y + box.height, 600);
        const int textBottom = box.y + 20 + (dialog.Icon() ? 70 : 0) + textHeight;
        // Pointer steps have a single button and no tick box, so the layout checks below don't
        // apply to them.
        if (IsPointerStep(step)) {
            EXPECT_EQ(dialog.ShowCheckbox(), nullptr);
            EXPECT_EQ(dialog.Buttons().size(), 1u);
            continue;
        }
        const KestButton* ok = dialog.CloseButton();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->Id(), 2);
        EXPECT_EQ(ok->mLabel, "Ok");
        EXPECT_EQ(ok->mX, box.x + 30);
        EXPECT_EQ(ok->mY, box.y + box.height - 45);
        EXPECT_LE(textBottom, ok->mY);
        const Checkbox* tick = dialog.ShowCheckbox();
        ASSERT_NE(tick, nullptr);
        EXPECT_TRUE(tick->IsChecked());
        EXPECT_EQ(tick->mX, ok->mX + ok->mWidth + 10);
        EXPECT_EQ(tick->mY, ok->mY + 3);
        // The label starts 10 to the right of the tick box and must end at least 10 before the
        // box's edge, so a longer label or a narrower box fails here.
        const int labelRight = tick->mX + tick->mWidth + 10 + font->StringWidth(TutorialDialog::kShowLabel);
        EXPECT_LE(labelRight, box.x + box.width - 10);
        EXPECT_LE(ok->mY + ok->mHeight, box.y + box.height);
    }
}

TEST_F(TutorialTest, TheFirstStepGreetsThePlayerByName) {
    TutorialDialog* step = Offer(0);
    ASSERT_NE(step, nullptr);
    // rfind with position 0 tests only for a prefix. The name is the one SetUp gave the profile.
    EXPECT_EQ(step->Text().rfind("Welcome to Pellorin, Detective Ada Moss. ", 0), 0u) << step->Text();
    const std::string end = "Give it a try now.";
    EXPECT_EQ(step->Text().substr(step->Text().size() - end.size()), end);
    Shot("tutorial_step0.png");
    // Step 8 is one of those with an icon, so the two pictures show both layouts.
    TutorialDialog* icon = Offer(8);
    ASSERT_NE(icon, nullptr);
    Shot("tutorial_step8_icon.png");
}

TEST_F(TutorialTest, UntickingAndOkTurnsTipsOffButTheStepClosesNormally) {
    TutorialDialog* step = Offer(1);
    ASSERT_NE(step, nullptr);
    // Ticked "Ok" keeps tips on.
    h->ClickWidget(step->CloseButton());
    EXPECT_TRUE(Profile().showTutorial);
    EXPECT_TRUE(board->Timer()->IsRunning()) << "the answer restarts the clock";
    // Lets the closed step finish fading, so that it is out of the way when the next one is
    // offered.
    h->Step(80);

    step = Offer(3);
    ASSERT_NE(step, nullptr);
    h->ClickWidget(step->ShowCheckbox());
    EXPECT_FALSE(step->ShowCheckbox()->IsChecked());
    EXPECT_TRUE(Profile().showTutorial) << "only \"Ok\" takes the choice";
    Shot("tutorial_unticked.png");
    h->ClickWidget(step->CloseButton());
    EXPECT_FALSE(Profile().showTutorial);
    // Turning tips off doesn't cut the current step short: it fades out and restarts the clock
    // like any other.
    EXPECT_TRUE(step->IsFadingOut());
    EXPECT_TRUE(board->Timer()->IsRunning());
    h->Step(80);
    EXPECT_TRUE(board->GetDialogManager()->IsEmpty());
    // The switch is checked before the step is marked as shown, which is why tip 4 is still
    // pending afterwards.
    EXPECT_EQ(Offer(4), nullptr) << "no more steps";
    EXPECT_TRUE(Profile().tipPending[4]) << "still pending for when tips come back";
}

TEST_F(TutorialTest, PointerStepsCloseOnlyThroughTheButtonTheyPointAt) {
    // A location with tiles on it, its own first steps already seen.
    for (int seen : {0, 1, 24}) Profile().ClearTip(seen);
    board->EnterLocation(3);
    h->Step(80);
    LocationBoard* location = board->GetLocationBoard();
    ASSERT_FALSE(location->Tiles().empty());
    GameUI* hud = location->GetGameUI();
    ASSERT_NE(hud, nullptr);
    // Clears whatever entering the location may have opened.
    board->GetDialogManager()->DeleteAll();

    // buttonId belongs to the button inside the dialog and hudButton to the real one beneath it;
    // image is the face the dialog's button must share with the real one.
    struct Case {
        int step, buttonId, hudButton;
        Image* image;
    };
    const Case cases[] = {{10, 7, HUD_BUTTON_CASE_FILE, UI_BTN_CASE},
                          {11, 9, HUD_BUTTON_MAP, UI_BTN_MAP},
                          {20, 8, HUD_BUTTON_PHONE, UI_BTN_PHONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The pass for step 10 leaves the case file open, and the pass for step 11 leaves the
        // question about leaving the location. Both have to go before the next step is offered.
        board->CloseCaseFile();
        h->Step(80);
        board->GetDialogManager()->DeleteAll();
        // The real button is set pulsing beforehand, so that finding it still after the click
        // shows the press got through to it.
        hud->PulseButton(c.hudButton, -1);
        TutorialDialog* step = Offer(c.step);
        ASSERT_NE(step, nullptr);
        EXPECT_FALSE(board->Timer()->IsRunning());
        KestButton* pointer = step->CloseButton();
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->Id(), c.buttonId);
        EXPECT_EQ(pointer->FaceImage(), c.image);
        const KestButton* real = hud->FindButton(c.hudButton);
        EXPECT_EQ(pointer->AbsolutePosition(), real->AbsolutePosition()) << "over the real button";
        EXPECT_TRUE(pointer->IsPulsing());
        EXPECT_EQ(step->ShowCheckbox(), nullptr);
        Shot("tutorial_pointer_" + std::to_string(c.step) + ".png");

        // Anywhere else does nothing: not the box, not a tile below.
        const size_t tiles = location->Tiles().size();
        // Clicks the middle of the box and then a tile. The step must swallow both: it stays open,
        // the case file stays shut and no tile disappears.
        h->Click(step->Box().x + step->Box().width / 2, step->Box().y + step->Box().height / 2);
        const TessaryTile* tile = location->Tiles().back();
        ClickTileCentre(*h, tile);
        EXPECT_FALSE(step->IsFadingOut());
        EXPECT_FALSE(board->GetCaseFile()->IsVisible());
        EXPECT_EQ(location->Tiles().size(), tiles);

        // One click has to do three things: close the step, restart the clock and press the real
        // button.
        h->ClickWidget(pointer);
        EXPECT_TRUE(step->IsFadingOut());
        EXPECT_TRUE(board->Timer()->IsRunning());
        // For the case file the proof of the press is that it opens; for the other two it is that
        // the real button has stopped pulsing.
        if (c.step == 10) {
            EXPECT_TRUE(board->GetCaseFile()->IsVisible());
        } else {
            EXPECT_FALSE(real->IsPulsing()) << "the real button was pressed";
        }
        if (c.step == 11) {
            // The map button asks before leaving a board with tiles.
            bool asked = false;
            // A question that is already fading out doesn't count, only one still waiting for an
            // answer.
            for (KestDialog* d : board->GetDialogManager()->Dialogs())
                asked = asked || (d->GetDialogId() == DIALOG_LEAVE_LOCATION && !d->IsFadingOut());
            EXPECT_TRUE(asked);
        }
        h->Step(80);
    }
}

} // namespace
