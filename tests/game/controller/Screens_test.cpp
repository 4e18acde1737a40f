// The controller with its location board: entering and leaving a location, the classic start
// and its end, and the heads-up buttons the controller drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boards/LocationBoard.h"
#include "boards/hud/GameUI.h"
#include "boards/hud/TimeDisplay.h"
#include "investigation/GameBoard.h"
#include "model/CaseTimer.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/controller/ControllerFixture.h"
#include "ui/KestButton.h"
#include "ui/MessageDialog.h"

using namespace Sexy;
using controllertest::ControllerTest;

namespace {

// Adds shortcuts to the controller fixture for the location board, its display and the newest
// dialog. Location() is null until Loaded() has run, so tests call that before they use the board
// or its display.
class ScreensTest : public ControllerTest {
protected:
    LocationBoard* Location() const { return board->GetLocationBoard(); }
    GameUI* LocationHud() const { return GameBoard::FindHud(Location()); }
    // Returns null both when no dialog is listed and when the newest one is not a message, so
    // tests that read the text rely on a message being last.
    const MessageDialog* LastMessage() const {
        if (board->GetDialogManager()->Dialogs().empty()) return nullptr;
        return dynamic_cast<const MessageDialog*>(board->GetDialogManager()->Dialogs().back());
    }
    // The classic dialog's answer, as its buttons give it.
    void ChooseDifficulty(int button) {
        // A temporary dialog carries only the classic id, which is enough for the controller to
        // tell whose answer it is. The real dialog that StartPlay opened is not clicked or closed
        // by this.
        KestDialog answer(DIALOG_CLASSIC, nullptr);
        board->OnDialogResult(&answer, button);
    }
};

// The location board is made hidden and disabled, ready for a later entry. Its display reads the
// controller's own clock object, so both show the same time, and the classic switch is passed on
// to the board.
TEST_F(ScreensTest, TheCaseScreensAreMadeOnceLoaded) {
    Loaded();
    ASSERT_NE(Location(), nullptr);
    EXPECT_EQ(board->GetLocationTileBoard(), Location());
    EXPECT_TRUE(board->HasChild(Location()));
    EXPECT_FALSE(Location()->IsVisible());
    EXPECT_TRUE(Location()->IsDisabled());
    EXPECT_FALSE(Location()->Clips()) << "tiles fly beyond the board";
    EXPECT_EQ(Location()->mWidth, 800);
    ASSERT_NE(LocationHud(), nullptr);
    EXPECT_EQ(LocationHud()->GetTimeDisplay()->Timer(), board->Timer());
    board->SetClassicMode(true);
    EXPECT_TRUE(Location()->IsClassicMode());
}

TEST_F(ScreensTest, EnteringALocationDealsForTheRankUnderItsScene) {
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    p.reputation = 0;
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    board->EnterLocation(9);
    EXPECT_FALSE(Location()->Tiles().empty());
    EXPECT_TRUE(Location()->IsVisible()) << "the board fades in";
    ASSERT_NE(LocationHud()->SceneImage(), nullptr);
    // The expected scene is loaded separately and one pixel is compared, which checks that
    // location 9 shows the lab picture and not merely some picture. The unique_ptr frees the
    // loaded image.
    std::unique_ptr<MemoryImage> lab(app->LoadImageFile("data/scenes/lab_scene"));
    EXPECT_EQ(LocationHud()->SceneImage()->PixelAt(300, 300), lab->PixelAt(300, 300));
    h.Step(60);
    EXPECT_EQ(Location()->Alpha(), 255);
}

// The question is asked only while tiles remain. Result 1 keeps the player at the location, and
// result 0 hides the board after its fade.
TEST_F(ScreensTest, LeavingABoardWithTilesAsksFirst) {
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    p.showTutorial = false; // no tip over the question
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    board->EnterLocation(3);
    h.Step(60);
    board->LeaveLocation();
    ASSERT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_LEAVE_LOCATION});
    EXPECT_EQ(LastMessage()->Text(),
              "Are you sure you want to quit searching for clues in this location? Changing locations will cost "
              "you precious time.");
    // "No" keeps the player here.
    board->GetDialogManager()->Dialogs().back()->CloseWithResult(1);
    h.Step(60);
    EXPECT_TRUE(Location()->IsVisible());
    // "Yes" leaves for the map.
    board->LeaveLocation();
    board->GetDialogManager()->Dialogs().back()->CloseWithResult(0);
    h.Step(60);
    EXPECT_FALSE(Location()->IsVisible());

    // A board without tiles is left at once.
    Location()->DeleteAllTiles();
    board->ShowLocationBoard();
    h.Step(60);
    board->LeaveLocation();
    EXPECT_TRUE(OpenDialogIds().empty());
    h.Step(60);
    EXPECT_FALSE(Location()->IsVisible());
}

// StartPlay clears the table and waits for the answer. Tiles are dealt and the clock starts
// counting up only once a difficulty has been chosen.
TEST_F(ScreensTest, TheClassicDifficultyDealsItsLevelsAndCountsUp) {
    struct Row {
        int button;
        uint32_t draw;
        int difficulty;
        int level;
    };
    // Each difficulty deals from its range of levels; the draw picks within it.
    const Row rows[] = {{4, 2, 0, 3}, {5, 1, 1, 6}, {6, 1, 2, 9}, {6, 4, 2, 8}};
    Loaded();
    board->SetClassicMode(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        ASSERT_TRUE(board->StartPlay());
        EXPECT_TRUE(Location()->Tiles().empty()) << "nothing is dealt before the difficulty";
        EXPECT_EQ(LocationHud()->Mode(), HUD_MODE_CLASSIC);
        // The scripted draw has to be in place before the answer, because the level is picked
        // while the answer is handled.
        ScriptedRandom random({row.draw});
        ChooseDifficulty(row.button);
        EXPECT_EQ(board->ClassicDifficulty(), row.difficulty);
        EXPECT_FALSE(Location()->Tiles().empty());
        const auto& layouts = Location()->Layouts();
        const auto dealt = std::find_if(layouts.begin(), layouts.end(),
                                        [&](const BoardLayout& l) { return l.layoutId == Location()->LastLayoutId(); });
        ASSERT_NE(dealt, layouts.end());
        // The level is not read directly. Instead the layout that was dealt must accept it, with
        // the level lying between the layout's lowest and highest.
        EXPECT_LE(dealt->minLevel, row.level);
        EXPECT_GE(dealt->maxLevel, row.level);
        EXPECT_TRUE(Location()->IsActive());
        EXPECT_TRUE(board->Timer()->IsRunning());
        EXPECT_FALSE(board->Timer()->IsCountingDown());
        board->ExitToMenu();
        EXPECT_FALSE(Location()->IsActive());
        h.Step(60);
    }
}

// The bonus depends on both the difficulty and the minutes taken, and falls to nothing for slow
// games. Five minutes earn 100 on button 4 but 500 on button 5, where the message then shows a
// total of 350 + 500 = 850.
TEST_F(ScreensTest, AClearedClassicBoardTellsScoreAndTimeBonus) {
    struct Row {
        int button;
        int minutes;
        int bonus;
    };
    const Row rows[] = {{4, 5, 100}, {5, 5, 500}, {6, 5, 500}, {6, 12, 0}, {4, 1, 1000}, {5, 8, 100}};
    Loaded();
    board->SetClassicMode(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.button) + " " + std::to_string(row.minutes));
        board->StartPlay();
        ChooseDifficulty(row.button);
        board->AddClassicScore(350);
        // Whole minutes on the classic clock, a second at a time.
        for (int s = 0; s < row.minutes * 60; ++s) {
            h.Clock().Advance(1000);
            board->Timer()->Tick();
        }
        board->OnBoardFinished(true);
        ASSERT_NE(LastMessage(), nullptr);
        EXPECT_EQ(LastMessage()->GetDialogId(), DIALOG_CLASSIC_FINISHED);
        EXPECT_EQ(LastMessage()->Text(),
                  "Congratulations, you've cleared the board\n\nScore:      350\nTime Bonus: " +
                      std::to_string(row.bonus) + "\n\nTotal:      " + std::to_string(350 + row.bonus));
        EXPECT_FALSE(board->Timer()->IsRunning());
        // Closing the dialogs and letting them fade keeps one row's messages from being taken for
        // the next row's.
        board->HideScreens();
        h.Step(60);
    }
    board->StartPlay();
    board->OnBoardFinished(false);
    EXPECT_EQ(LastMessage()->Text(), "You have no moves left.");
    // The answer goes straight to the message's listener, so the return to the menu can be checked
    // at once without waiting for the dialog to close.
    LastMessage()->Listener()->OnDialogResult(board->GetDialogManager()->Dialogs().back(), 2);
    EXPECT_EQ(shell.Count("return to menu"), 1) << "the classic end goes back to the menu";
}

// Clearing the board adds three minutes, taking 60000 to 240000 ms. Closing the message makes the
// map button pulse to show where to go next. The clock is not started here, so the total is still
// exact after the steps.
TEST_F(ScreensTest, AFinishedLocationGivesTimeAndPulsesTheMap) {
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    board->ResetTimer(60000);
    board->OnBoardFinished(true);
    EXPECT_EQ(board->Timer()->Remaining(), 60000 + 180000);
    EXPECT_EQ(LastMessage()->Text(), "Location complete (default).");
    board->GetDialogManager()->Dialogs().back()->CloseWithResult(2);
    EXPECT_TRUE(LocationHud()->FindButton(HUD_BUTTON_MAP)->IsPulsing());
    h.Step(60);
    board->OnBoardFinished(false);
    EXPECT_EQ(board->Timer()->Remaining(), 240000) << "a stuck board gives no time";
    EXPECT_EQ(LastMessage()->Text(), "You are unable to gather any further clues at this location.");
}

// The controller reaches the button through the display, and the pointer fetched once stays in
// use, so each change must act on that same button. It begins disabled and is enabled before the
// pulse is tried.
TEST_F(ScreensTest, ThePhoneButtonIsDrivenOnEveryDisplay) {
    Loaded();
    KestButton* phone = LocationHud()->FindButton(HUD_BUTTON_PHONE);
    EXPECT_TRUE(phone->IsDisabled());
    board->SetPhoneButtonDisabled(false);
    EXPECT_FALSE(phone->IsDisabled());
    board->PulsePhoneButton(-1);
    EXPECT_TRUE(phone->IsPulsing());
    board->SetPhoneButtonDisabled(true);
    EXPECT_TRUE(phone->IsDisabled());
}

} // namespace
