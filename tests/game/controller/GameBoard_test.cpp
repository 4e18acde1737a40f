// The controller's case flow: starting play, new and continued cases, visits, music, the
// periodic step, the clock and the profile, time-out and the end of a case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boards/GameHost.h"
#include "investigation/CaseDatabase.h"
#include "investigation/GameBoard.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/controller/ControllerFixture.h"
#include "ui/EffectManager.h"
#include "ui/MessageDialog.h"

using namespace Sexy;
using controllertest::ControllerTest;

namespace {

// None of the steps here call Loaded(), so this pins the state between construction and the
// arrival of the "Game" resources. The loader is already a child of the board, while the clock is
// still null.
TEST_F(ControllerTest, StartsHiddenWithItsManagersAndLoader) {
    EXPECT_FALSE(board->IsVisible());
    EXPECT_EQ(board->mWidth, 800);
    EXPECT_EQ(board->mHeight, 600);
    ASSERT_NE(shell.loader, nullptr);
    EXPECT_TRUE(board->HasChild(shell.loader));
    EXPECT_NE(board->GetDialogManager(), nullptr);
    EXPECT_NE(board->GetEffectManager(), nullptr);
    EXPECT_EQ(board->Timer(), nullptr) << "no case screens before \"Game\" has loaded";
    EXPECT_EQ(board->LastMusicPick(), -1);
    EXPECT_FALSE(board->IsClassicMode());
    // Operations on screens that do not exist yet do nothing.
    board->HideScreens();
    // These calls run while Timer() is null, so each must check for its screen before using it.
    // The empty "menu" count afterwards shows that entering and leaving a location at this stage
    // does not send the player back to the menu either.
    board->StartTimer();
    board->AddCaseMinutes(-3);
    board->EnterLocation(4);
    board->LeaveLocation();
    board->PulsePhoneButton(-1);
    EXPECT_EQ(shell.Count("menu"), 0);
}

// Each row builds a fresh controller, puts it in one state and checks which way StartPlay goes. A
// false result goes with a trip back to the menu. The unloaded row returns true because the loader
// has been started instead, and its case count stays at 2 until loading is done.
TEST_F(ControllerTest, StartPlayTakesTheBranchTheStateAsksFor) {
    enum Profile { NONE, NO_CASES, CAN_CONTINUE, BETWEEN_CASES };
    struct Row {
        const char* name;
        bool loaded;
        bool classic;
        Profile profile;
        bool result;
        int loaderStarts;
        bool backToMenu;
        int casesStarted; // after; -1 without a profile
        std::vector<int> dialogs;
    };
    // The columns are name, loaded, classic, profile, result, loader starts, back to menu, cases
    // afterwards and open dialogs. For instance, "between cases" starts from a profile with 2
    // cases and ends with 3, because StartPlay has begun a new one.
    const Row rows[] = {
        {"not loaded", false, false, BETWEEN_CASES, true, 1, false, 2, {}},
        {"classic: the difficulty", true, true, NONE, true, 0, false, -1, {DIALOG_CLASSIC}},
        {"no cases: the new-game letter", true, false, NO_CASES, true, 0, false, 0, {DIALOG_NEW_GAME}},
        // The save file is missing, so the case cannot be continued.
        {"can continue", true, false, CAN_CONTINUE, false, 0, true, 2, {}},
        {"between cases: a new case, told in its letter", true, false, BETWEEN_CASES, true, 0, false, 3,
         {DIALOG_CASE_INTRO}},
        {"no profile", true, false, NONE, false, 0, true, -1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous controller is torn down before the log is cleared, so what its destruction
        // logs is not counted in this row.
        TearDown();
        shell.log.clear();
        board = std::make_unique<GameBoard>(&shell);
        h.Widgets().AddChild(board.get());
        if (row.loaded) Loaded();
        board->SetClassicMode(row.classic);
        if (row.profile != NONE) {
            // The profile p lives only inside this block, so every later check reads
            // board->Profile(). CAN_CONTINUE is the one state that sets the case-in-progress flag,
            // and no save file is written for it.
            PlayerProfile p = MakeProfile(row.profile == NO_CASES ? 0 : 2, row.profile == CAN_CONTINUE);
            board->SetProfile(&p);
        }
        EXPECT_EQ(board->StartPlay(), row.result);
        EXPECT_EQ(shell.loader->starts, row.loaderStarts);
        EXPECT_EQ(shell.Count("menu"), row.backToMenu ? 1 : 0);
        EXPECT_EQ(board->Profile() ? board->Profile()->casesStarted : -1, row.casesStarted);
        EXPECT_EQ(OpenDialogIds(), row.dialogs);
        if (row.profile == BETWEEN_CASES && row.loaded) {
            EXPECT_TRUE(board->Profile()->caseInProgress);
            // A new case puts its full limit on the clock without starting it, so reading the
            // letter costs the player no time.
            EXPECT_EQ(board->Timer()->Remaining(), board->Profile()->caseTimeLimitMs);
            EXPECT_FALSE(board->Timer()->IsRunning()) << "the clock waits for the case introduction";
            EXPECT_TRUE(board->TimerHoldsProfileCase());
        }
        if (row.profile == CAN_CONTINUE) {
            EXPECT_TRUE(board->Profile()->caseInProgress) << "the profile is kept";
        }
        if (row.classic) {
            // Classic play starts its clock and score at zero, and the clock does not belong to a
            // profile's case. That keeps classic time out of the profile.
            EXPECT_EQ(board->Timer()->Remaining(), 0);
            EXPECT_EQ(board->ClassicScore(), 0);
            EXPECT_FALSE(board->TimerHoldsProfileCase());
        }
    }
}

// Here the save file exists but cannot be read, unlike the missing file in the StartPlay table.
// Values such as 7000 and 123000 are set beforehand so that a partly applied load would show up as
// a changed field.
TEST_F(ControllerTest, AContinueThatFailsLeavesTheProfileAsItWas) {
    Loaded();
    PlayerProfile p = MakeProfile(4, true);
    p.reputation = 7000;
    p.caseTimeLeftMs = 123000;
    board->SetProfile(&p);
    // A save whose header does not read.
    {
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + "Ada_Moss.sav"));
        // Two bytes are too few to hold a profile's fields, so reading the header fails after the
        // file itself has opened.
        file.BeginBlock(SAVE_BLOCK_HEADER, 2);
        file.WriteByte(1);
        file.WriteByte(2);
        ASSERT_TRUE(file.Close());
    }
    // The controller is shown first because only a visible board has something to fade out when
    // the failed continue returns to the menu.
    board->Show();
    EXPECT_FALSE(board->ContinueCase());
    EXPECT_EQ(board->Profile()->reputation, 7000);
    EXPECT_EQ(board->Profile()->casesStarted, 4);
    EXPECT_EQ(board->Profile()->caseTimeLeftMs, 123000);
    EXPECT_TRUE(board->Profile()->caseInProgress);
    EXPECT_EQ(shell.Count("menu"), 1);
    h.Step(60);
    EXPECT_FALSE(board->IsVisible()) << "the controller fades out over the menu";
    EXPECT_TRUE(board->IsDisabled());
}

// The live profile starts with 1 case and the saved one has 5, so a count of 5 afterwards can only
// come from the file. LoadCase succeeds with a header alone and needs a profile to load into,
// returning false when there is none.
TEST_F(ControllerTest, ASavedHeaderWithoutACaseLoadsIntoTheProfile) {
    Loaded();
    PlayerProfile saved = MakeProfile(5, false);
    saved.reputation = 2500;
    {
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + "Ada_Moss.sav"));
        ASSERT_TRUE(file.WriteHeaderBlock(&saved));
        ASSERT_TRUE(file.Close());
    }
    PlayerProfile live = MakeProfile(1, true);
    board->SetProfile(&live);
    EXPECT_TRUE(board->LoadCase());
    EXPECT_EQ(board->Profile()->reputation, 2500);
    EXPECT_EQ(board->Profile()->casesStarted, 5);
    EXPECT_EQ(board->Profile()->saveFileName, "Ada_Moss.sav");
    board->SetProfile(nullptr);
    EXPECT_FALSE(board->LoadCase());
}

// The save is written on entry before the visit is counted or charged. On the third visit the file
// holds 2 locations and the full time, while the live profile holds 3 locations and 120000 ms
// less.
TEST_F(ControllerTest, TheThirdAndLaterVisitsCostTwoMinutesEachSavedBeforeTheCharge) {
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    // The clock is not started in this test, so the visits are the only thing that changes the
    // time and exact comparisons hold.
    const int32_t start = board->Profile()->caseTimeLeftMs;
    ASSERT_GT(start, 0);
    // The first two visits are free. The third takes 2 minutes, 120000 ms, and the fourth takes
    // another 2, which makes 240000 ms in total.
    const int32_t expectedLeft[] = {start, start, start - 120000, start - 240000};
    for (int visit = 1; visit <= 4; ++visit) {
        SCOPED_TRACE(visit);
        const int32_t before = board->Profile()->caseTimeLeftMs;
        board->EnterLocation(visit);
        EXPECT_EQ(board->Profile()->locationsEntered, visit);
        EXPECT_EQ(board->Profile()->caseTimeLeftMs, expectedLeft[visit - 1]);
        EXPECT_EQ(board->Timer()->Remaining(), expectedLeft[visit - 1]);
        const PlayerProfile saved = ReadSavedHeader();
        EXPECT_EQ(saved.locationsEntered, visit - 1);
        EXPECT_EQ(saved.caseTimeLeftMs, before);
        EXPECT_TRUE(saved.caseInProgress);
    }
}

// A pick that equals the last one is thrown away and drawn again, so a visit may use several
// random numbers. The draw counts are checked as well as the tracks, because the right track could
// also come from a wrong number of draws.
TEST_F(ControllerTest, TheBackgroundTrackNeverRepeatsBetweenLocations) {
    // Draws of NextRandom modulo 3: the first location takes 2; the next refuses 2 twice and takes
    // 0; and so on, so each visit plays a track different from the one before.
    ScriptedRandom random({2, 5, 2, 3, 9, 4, 4, 7, 6, 8});
    struct Visit {
        int track;
        size_t draws;
    };
    // Each row gives the track and the running total of draws. The track is the pick plus 2: the
    // first draw, 2, plays track 4. Then 5 and 2 both reduce to 2 and are refused, and 3 reduces
    // to 0, so track 2 plays after 4 draws in total.
    const Visit visits[] = {{4, 1}, {2, 4}, {3, 6}, {2, 9}, {4, 10}};
    for (const Visit& v : visits) {
        shell.log.clear();
        board->EnterLocation(0);
        EXPECT_EQ(shell.log, std::vector<std::string>{"music " + std::to_string(v.track)});
        EXPECT_EQ(random.Draws(), v.draws);
    }
    // With 1 as the pick to avoid, the four ones are refused and the fifth draw gives 0.
    ScriptedRandom same({1, 1, 1, 1, 0});
    EXPECT_EQ(GameBoard::PickMusic(1), 0);
    EXPECT_EQ(same.Draws(), 5u);
}

// The pending flags are requests that the periodic step acts on when UpdateCount modulo 20 is 7.
// Setting a flag therefore changes nothing at once, and the work may wait for almost a full round.
TEST_F(ControllerTest, PendingWorkWaitsForTheSeventhTickOfTwenty) {
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    // Starting just past the seventh tick gives the longest wait: 18 steps run through residue 6
    // without effect, and the nineteenth reaches 7.
    StepToResidue(8);
    board->SetEndCasePending(true);
    h.Step(18); // residues 9..19, 0..6
    EXPECT_TRUE(board->EndCasePending());
    EXPECT_TRUE(board->Profile()->caseInProgress);
    h.Step(1);  // 7
    EXPECT_FALSE(board->EndCasePending());
    EXPECT_FALSE(board->Profile()->caseInProgress) << "the case has ended";

    EXPECT_EQ(OpenDialogIds().back(), DIALOG_END_CASE) << "the end of the case is told";

    // A new case waits until no dialog is open; the open ones are closed first.
    board->GetDialogManager()->ShowStoryDialog("Case closed.", DIALOG_END_CASE);
    board->SetNewCasePending(true);
    const int cases = board->Profile()->casesStarted;
    // One step moves off residue 7, so stepping to 7 again goes through a whole round and reaches
    // the next tick that handles pending work.
    h.Step(1);
    StepToResidue(7);
    EXPECT_TRUE(board->NewCasePending());
    EXPECT_EQ(board->Profile()->casesStarted, cases);
    // Dialogs() still lists the dialogs that are closing, while OpenDialogIds() leaves them out. A
    // new case waits for the first list to empty, so this tick only begins the closing and a later
    // seventh tick starts the case.
    ASSERT_FALSE(board->GetDialogManager()->Dialogs().empty());
    EXPECT_TRUE(OpenDialogIds().empty()) << "all of them closing";
    ASSERT_TRUE(h.StepUntil([&] { return !board->NewCasePending(); }, 200));
    EXPECT_EQ(board->UpdateCount() % 20, 7);
    EXPECT_EQ(board->Profile()->casesStarted, cases + 1);
    EXPECT_TRUE(board->Profile()->caseInProgress);
}

// The case is marked as over as soon as time runs out, before the story is closed. Closing the
// story then stops the clock and writes the header with no case in progress.
TEST_F(ControllerTest, TimeOutTellsTheStoryAndItsCloseEndsTheCase) {
    Loaded();
    // Classic games have no time-out.
    board->SetClassicMode(true);
    board->OnTimeOut();
    EXPECT_TRUE(OpenDialogIds().empty());
    board->SetClassicMode(false);

    PlayerProfile p = MakeProfile(2, false);
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    h.Step(60);
    // The introduction letter has to be gone before the time-out, or the check for a single open
    // dialog would find it too.
    board->HideScreens(); // the case's letter
    h.Step(60);
    board->StartTimer();
    board->OnTimeOut();
    EXPECT_FALSE(board->Profile()->caseInProgress);
    ASSERT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_OUT_OF_TIME});
    const auto* story = dynamic_cast<const MessageDialog*>(board->GetDialogManager()->Dialogs().back());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->Text(), "Out of Time (default)");
    board->GetDialogManager()->Dialogs().back()->CloseWithResult(2);
    h.Step(80);
    EXPECT_FALSE(board->Timer()->IsRunning()) << "closing the story ended the case";
    EXPECT_FALSE(ReadSavedHeader().caseInProgress);

    // With stories of time running out in the case data, one of them is told.
    CaseData().AddBlob(std::make_unique<BlobDef>("late1", BLOB_OUT_OF_TIME))->SetText("The trail went cold.");
    CaseData().AddBlob(std::make_unique<BlobDef>("late2", BLOB_OUT_OF_TIME))->SetText("Too slow, Detective.");
    // With two stories in the case data, a draw of 3 modulo 2 gives index 1, the second one added.
    ScriptedRandom random({3});
    board->OnTimeOut();
    story = dynamic_cast<const MessageDialog*>(board->GetDialogManager()->Dialogs().back());
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->Text(), "Too slow, Detective.");
    // The case data is reached without going through the board, so the added stories are removed
    // here. Otherwise they could replace the default text that other tests expect.
    FreeCaseDatabase();
}

// NewCase raises the count from 2 to 3, and the saved header must carry that 3 with the case flag
// cleared. In classic mode EndCase leaves the profile alone.
TEST_F(ControllerTest, EndingACaseSavesTheHeaderOnlyAndNeverInClassic) {
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    board->StartTimer();
    board->EndCase();
    EXPECT_FALSE(board->Timer()->IsRunning());
    EXPECT_FALSE(board->Profile()->caseInProgress);
    EXPECT_FALSE(board->TimerHoldsProfileCase());
    const PlayerProfile saved = ReadSavedHeader();
    EXPECT_FALSE(saved.caseInProgress);
    EXPECT_EQ(saved.casesStarted, 3);

    // The earlier save is deleted so that the last check, which tries to open the file, can only
    // succeed if the classic game has written one.
    std::remove((GetSavesFolder() + "Ada_Moss.sav").c_str());
    board->SetClassicMode(true);
    // The flag is set by hand because the first EndCase cleared it. Without this, a classic
    // EndCase that wrongly cleared it would go unnoticed.
    board->Profile()->caseInProgress = true;
    board->EndCase();
    EXPECT_TRUE(board->Profile()->caseInProgress);
    board->ExitToMenu();
    SaveFile file;
    EXPECT_FALSE(file.OpenForRead(GetSavesFolder() + "Ada_Moss.sav")) << "a classic game writes no save";
}

// Periodic steps copy the remaining time into the profile only while the clock belongs to that
// profile's case. Without this rule, choosing another profile at the menu would overwrite its
// saved time with the old case's.
TEST_F(ControllerTest, TheClockFeedsOnlyItsOwnProfilesCase) {
    Loaded();
    PlayerProfile mine = MakeProfile(2, false);
    board->SetProfile(&mine);
    ASSERT_TRUE(board->NewCase());
    board->StartTimer();
    h.Step(100);
    const int32_t left = board->Profile()->caseTimeLeftMs;
    EXPECT_EQ(left, board->Timer()->Remaining());
    EXPECT_LT(left, board->Profile()->caseTimeLimitMs);

    // Another profile chosen at the menu while the old case's clock still runs keeps its time.
    PlayerProfile other = MakeProfile(6, true);
    other.name = "Bo Reyes";
    other.saveFileName = "";
    other.caseTimeLeftMs = 999000;
    board->SetProfile(&other);
    h.Step(100);
    EXPECT_EQ(board->Profile()->caseTimeLeftMs, 999000);

    // Minutes of a classic game touch only the classic clock.
    board->SetClassicMode(true);
    // The classic clock starts from 0 and adding one minute makes it 60000 ms, while the profile
    // keeps its 999000. Back in case mode, minus 5 minutes takes 300000 off the profile and leaves
    // 699000.
    board->ResetTimer(0);
    board->AddCaseMinutes(1);
    EXPECT_EQ(board->Timer()->Remaining(), 60000);
    EXPECT_EQ(board->Profile()->caseTimeLeftMs, 999000);
    board->SetClassicMode(false);
    board->AddCaseMinutes(-5);
    EXPECT_EQ(board->Profile()->caseTimeLeftMs, 999000 - 300000);
}

// The switch is saved at once, so the choice survives without waiting for a later save. The first
// SaveCase puts a header with the tutorial on into the file, which gives the second read something
// to differ from.
TEST_F(ControllerTest, TheTutorialSwitchRewritesTheSavedHeader) {
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    board->SetProfile(&p);
    board->SaveCase();
    EXPECT_TRUE(ReadSavedHeader().showTutorial);
    board->SetShowTutorial(false);
    EXPECT_FALSE(board->Profile()->showTutorial);
    EXPECT_FALSE(ReadSavedHeader().showTutorial);
    board->SetProfile(nullptr);
    board->SetShowTutorial(true); // no profile: nothing
}

// Show makes the board visible at alpha 0 and lets an effect raise it. Hide works the other way
// round: the board stays visible until its fade ends, which falls between 25 and 60 steps.
TEST_F(ControllerTest, ShowFadesInAndHideFadesOutToHidden) {
    board->Show();
    EXPECT_TRUE(board->IsVisible());
    EXPECT_EQ(board->Alpha(), 0);
    h.Step(60);
    EXPECT_EQ(board->Alpha(), 255);
    board->Hide();
    h.Step(25);
    EXPECT_TRUE(board->IsVisible()) << "still fading";
    h.Step(35);
    EXPECT_FALSE(board->IsVisible());
    EXPECT_TRUE(board->IsDisabled());
    board->Hide(); // hidden already: nothing to fade
    // A second Hide on a hidden board must not add an effect, since a new fade would have nothing
    // to act on.
    EXPECT_TRUE(board->GetEffectManager()->Effects().empty());
}

TEST_F(ControllerTest, TheProgramWideHostIsClearedWithTheController) {
    SetTheGameBoard(board.get());
    SetTheGameHost(board.get());
    EXPECT_EQ(TheGameHost(), board.get());
    // The board is taken out of the widget tree before it is destroyed, so the tree is not left
    // holding a dangling pointer. Destroying it then clears both global pointers and asks the
    // shell to unload once.
    h.Widgets().RemoveChild(board.get());
    board.reset();
    EXPECT_EQ(TheGameHost(), nullptr);
    EXPECT_EQ(TheGameBoard(), nullptr);
    EXPECT_EQ(shell.Count("unload"), 1);
}

} // namespace
