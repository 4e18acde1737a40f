// What the controller does with the events of a case: clue pairs matched on the board, the
// results of the mini-games, and the answer and the close of every dialog it opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boards/LocationBoard.h"
#include "boards/hud/GameUI.h"
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#include "investigation/CaseDatabase.h"
#include "investigation/DelayedClueQueue.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/dialogs/ClueDialog.h"
#include "investigation/dialogs/TutorialDialog.h"
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#include "model/CaseTimer.h"
#include "tests/game/controller/ControllerFixture.h"
#include "ui/KestButton.h"
#include "ui/MessageDialog.h"

using namespace Sexy;
using controllertest::CaseTest;
using controllertest::ScriptThenRandom;

namespace {

// Groups the helpers the tests share on top of CaseTest. The tests call the controller's entry
// points directly on the board, then read the result from the dialog on top, the case file, the
// profile, the timer and the shell's log.
class EventsTest : public CaseTest {
protected:
    // Null both when no dialog is open and when the top one is of another type, because
    // dynamic_cast passes a null pointer through. Tests therefore assert non-null before they read
    // a text or an id from it.
    const MessageDialog* TopMessage() const { return dynamic_cast<const MessageDialog*>(TopDialog()); }
    const ClueDialog* TopClue() const { return dynamic_cast<const ClueDialog*>(TopDialog()); }
    CaseFile* File() const { return board->GetCaseFile(); }
    size_t CluesOnPage() const { return File()->GetCluePage()->Clues().size(); }
    // The HUD that belongs to the location board. The city map has its own, reached through
    // CityMap::HUD(), and the crime scene's caption is checked on both.
    GameUI* LocationHud() const { return GameBoard::FindHud(board->GetLocationBoard()); }
    // Needs a case in which at least one perpetrator is already discovered, since front() of an
    // empty list is undefined.
    Perpetrator* KnownPerp() const { return File()->GetInfoPage()->Discovered().front(); }
    // A suspect who is none of the perpetrators.
    Suspect* Innocent() const {
        // Takes the first match in page order. The result is null when all suspects are
        // perpetrators, so a caller has to check it before use.
        for (Suspect* s : File()->GetSuspectPage()->AllSuspects())
            if (!s->mIsPerpetrator) return s;
        return nullptr;
    }
    // A clue waiting on the phone, the phone ringing on the location board.
    void CallWaiting(int kind) {
        // The timer has to run before the clue is queued, because the due time is counted from the
        // time elapsed on it.
        board->StartTimer();
        board->GetDelayedClueQueue()->AddDelayedClue(kind);
        // A clue falls due 45000 to 119999 ms after it is queued, as the lab rows below work out.
        // 121 ticks of 1000 ms make 121000, past the longest wait, so the clue is ready whatever
        // delay was drawn.
        for (int s = 0; s < 121; ++s) {
            h.Clock().Advance(1000);
            board->Timer()->Tick();
        }
        // Elapsed time alone does not make a clue ready here: the queue is ticked as well, after
        // the timer, before its ready count is read.
        board->GetDelayedClueQueue()->Tick();
        // A failed assertion returns from this helper only, not from the test that called it. The
        // dialog answer test looks at HasFatalFailure after its setup for that reason.
        ASSERT_EQ(board->GetDelayedClueQueue()->ReadyCount(), 1u);
    }
    // Only this tip is still to be shown.
    void OnlyTipLeft(int step) {
        PlayerProfile* p = board->Profile();
        p->showTutorial = true;
        // Clears the whole range first, so that a tip which then appears can only be the one
        // marked pending on the last line.
        for (int i = 0; i < PlayerProfile::kTipCount; ++i) p->ClearTip(i);
        p->tipPending[size_t(step)] = true;
    }
    void Settle() {
        // Hiding starts the clean-up and the 60 steps let it play out. A mini-game board can need
        // longer to go away, which is why one test below waits for that separately.
        board->HideScreens();
        h.Step(60);
    }
};

TEST_F(EventsTest, AMatchedClueIsToldByItsKindOrFleesOrComesLaterAndAlwaysCountsTen) {
    // The four outcomes: a clue dialog at once, a flight that leads to a chase, a note that the
    // lab will report later, or no reaction at all.
    enum Path { TOLD, FLED, LAB, NOTHING };
    struct Row {
        const char* name;
        int event;
        // Values are used up in the order of the controller's draws. Only event 2 makes the flee
        // roll, so for other events the lab roll comes first. When the lab roll succeeds, two more
        // draws follow: which note to show, then how long the clue is delayed.
        std::vector<uint32_t> script; // the flee roll (event 2), then the lab roll
        Path path;
        int kind;
    };
    // The rows pin both thresholds from each side. A flee roll of 76 flees and 75 does not; a lab
    // roll of 86 goes to the lab and 85 does not. Events 0 and 7 lie just outside the valid range
    // of 1 to 6.
    const Row rows[] = {
        {"suspect information", 1, {0}, TOLD, CLUE_KIND_SUSPECT_INFO},
        {"a new suspect", 2, {0, 0}, TOLD, CLUE_KIND_NEW_SUSPECT},
        {"a new perpetrator", 3, {0}, TOLD, CLUE_KIND_NEW_PERP},
        {"an alibi", 4, {0}, TOLD, CLUE_KIND_ALIBI},
        {"perpetrator information", 5, {0}, TOLD, CLUE_KIND_PERP_INFO},
        {"DNA", 6, {0}, TOLD, CLUE_KIND_DNA},
        {"the suspect flees", 2, {76}, FLED, -1},
        {"a flee roll that fails", 2, {75, 0}, TOLD, CLUE_KIND_NEW_SUSPECT},
        {"perpetrator information from the lab", 5, {86, 2, 5000}, LAB, CLUE_KIND_PERP_INFO},
        {"a new suspect from the lab", 2, {0, 99, 0, 0}, LAB, CLUE_KIND_NEW_SUSPECT},
        {"a lab roll that fails", 4, {85}, TOLD, CLUE_KIND_ALIBI},
        {"event 0", 0, {}, NOTHING, -1},
        {"event 7", 7, {}, NOTHING, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartCase(20000); // three perpetrators, two known: every kind has something to give
        board->StartTimer();
        h.Step(5);
        // Taken before the award, since the expectations below are differences from these values
        // and not totals.
        const size_t clues = CluesOnPage();
        const int32_t reputation = board->Profile()->reputation;
        const int found = board->Profile()->cluesFound;
        {
            // The braces confine the scripted random source to the one call, so the steps before
            // and after it do not use up its values.
            ScriptThenRandom random(row.script);
            board->AwardClue(row.event);
        }
        // A suspect who flees and a clue sent to the lab earn the ten points and the count
        // straight away, just like a clue told at once. Only an unknown event earns nothing.
        const bool counted = row.path != NOTHING;
        EXPECT_EQ(board->Profile()->reputation, reputation + (counted ? 10 : 0));
        EXPECT_EQ(board->Profile()->cluesFound, found + (counted ? 1 : 0));
        // The page grows only when the clue is told at once. For a lab result the real clue is
        // still in the queue, and a flight has produced none yet.
        EXPECT_EQ(CluesOnPage(), clues + (row.path == TOLD ? 1 : 0));
        switch (row.path) {
        case TOLD:
            ASSERT_NE(TopClue(), nullptr);
            EXPECT_EQ(TopClue()->GetDialogId(), DIALOG_CLUE);
            // The dialog shows the very object at the back of the clue page, not a copy. The page
            // keeps ownership, so the dialog must not delete it, which is what OwnsClue being
            // false expresses.
            EXPECT_EQ(TopClue()->GetClue(), File()->GetCluePage()->Clues().back());
            EXPECT_EQ(TopClue()->GetClue()->Type(), row.kind);
            EXPECT_FALSE(TopClue()->OwnsClue());
            break;
        case FLED:
            ASSERT_NE(TopMessage(), nullptr);
            EXPECT_EQ(TopMessage()->GetDialogId(), DIALOG_SUSPECT_FLED);
            EXPECT_EQ(TopMessage()->Text(),
                      "The suspect you are attempting to bring in for questioning has fled! There are no units in "
                      "the immediate vicinity and it is up to you to stop the suspect. Dispatch has authorized the "
                      "use of high speed tactical maneuvers in the apprehension of this suspect. The chase is on, "
                      "Detective!");
            EXPECT_TRUE(board->Profile()->suspectFled);
            // The flight replaces the clue; nothing may also be left in the queue to ring the
            // phone later.
            EXPECT_TRUE(board->GetDelayedClueQueue()->Pending().empty());
            break;
        case LAB: {
            ASSERT_NE(TopClue(), nullptr);
            EXPECT_EQ(TopClue()->GetDialogId(), DIALOG_DELAYED_CLUE);
            EXPECT_EQ(TopClue()->GetClue()->Type(), CLUE_KIND_LAB_PENDING);
            // The pending note is made for this dialog and never enters the clue page, so the
            // dialog is its owner. Without that nobody on the page's side would free it.
            EXPECT_TRUE(TopClue()->OwnsClue());
            const std::vector<ClueDef*>& notes = CaseData().DelayedClues;
            ASSERT_FALSE(notes.empty());
            // Event 2 has spent two draws on the flee and lab rolls, so its note is picked by the
            // draw at index 2; the other events pick at index 1. The remainder wraps the draw into
            // the list: with two notes, a draw of 2 would give the first.
            const uint32_t pick = row.script[row.event == 2 ? 2 : 1];
            EXPECT_EQ(TopClue()->GetClue()->Text(), notes[pick % notes.size()]->text);
            ASSERT_EQ(board->GetDelayedClueQueue()->Pending().size(), 1u);
            const DelayedClueEvent* queued = board->GetDelayedClueQueue()->Pending().front();
            // The note's own type is only the placeholder; the kind the player will finally get is
            // carried by the queued event.
            EXPECT_EQ(queued->clueKind, row.kind);
            // The delay follows the pick in the script. The draw 5000 makes the clue due 45000 +
            // 5000 = 50000 ms from now, and the draw 0 gives the minimum of 45000. The remainder
            // by 75000 keeps the longest wait at 119999 ms.
            const uint32_t spread = row.script[row.event == 2 ? 3 : 2];
            EXPECT_EQ(queued->dueTime, board->Timer()->Elapsed() + 45000 + int32_t(spread % 75000));
            break;
        }
        case NOTHING:
            EXPECT_EQ(TopDialog(), nullptr);
            break;
        }
        Settle();
    }

    // Nothing of a case is told once it has ended, and its reputation stays as it was.
    StartCase(20000);
    // The flag alone marks the case as ended, while its case file is still in place, so the check
    // cannot pass merely for want of something to tell.
    board->Profile()->caseInProgress = false;
    const size_t clues = CluesOnPage();
    board->AwardClue(5);
    EXPECT_EQ(CluesOnPage(), clues);
    EXPECT_EQ(board->Profile()->reputation, 20000);
    EXPECT_EQ(TopDialog(), nullptr);

    // Without case data for the lab's note, the default note is shown.
    StartCase(20000);
    CaseData().DelayedClues.clear();
    {
        // Event 1 makes no flee roll, so the single scripted value is the lab roll, and 99 is over
        // the threshold. Whatever is drawn after it is random and does not affect the text.
        ScriptThenRandom random({99});
        board->AwardClue(1);
    }
    ASSERT_NE(TopClue(), nullptr);
    EXPECT_EQ(TopClue()->GetClue()->Text(), "Delayed Clue Text (default)");
}

// Covers the valid events 0 to 3, one value outside the range on either side, and the floor at
// zero.
TEST_F(EventsTest, ReputationEventsMoveTheCareerAndNeverBelowNothing) {
    struct Row {
        int event;
        int32_t before;
        int32_t after;
        int convicted, found, accused; // counters gained
    };
    // Event 0 adds 1000 and a conviction, event 1 adds 10 and a clue, events 2 and 3 take away
    // 500, and event 3 also counts an accused innocent. From 300 a loss of 500 ends at 0 and not
    // at -200. At 0 the accusation is still counted although no points are left to lose.
    const Row rows[] = {
        {0, 1200, 2200, 1, 0, 0}, {1, 1200, 1210, 0, 1, 0}, {2, 1200, 700, 0, 0, 0}, {3, 1200, 700, 0, 0, 1},
        {2, 300, 0, 0, 0, 0},     {3, 0, 0, 0, 0, 1},       {-1, 1200, 1200, 0, 0, 0}, {4, 1200, 1200, 0, 0, 0},
    };
    StartCase(1500);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.event);
        PlayerProfile* p = board->Profile();
        p->reputation = row.before;
        // A copy by value, because the one profile is used for all rows and its counters keep
        // growing; the row's gains are measured against this snapshot.
        const PlayerProfile was = *p;
        board->ApplyReputationEvent(row.event);
        EXPECT_EQ(board->GetReputation(), row.after);
        EXPECT_EQ(p->perpsConvicted, was.perpsConvicted + row.convicted);
        EXPECT_EQ(p->cluesFound, was.cluesFound + row.found);
        EXPECT_EQ(p->innocentsAccused, was.innocentsAccused + row.accused);
    }
    // Without a profile there is no career to move.
    board->SetProfile(nullptr);
    board->ApplyReputationEvent(0);
    EXPECT_EQ(board->GetReputation(), 0);
}

TEST_F(EventsTest, TheClassicTimeBonusFallsAtEachDifficultysMinutes) {
    struct Row {
        int difficulty;
        int minutes;
        int bonus;
    };
    // The limits are inclusive and in whole minutes. For difficulty d the rows put them at d + 1
    // for 1000, 2d + 3 for 500 and 3d + 5 for 100, after which the bonus is 0. For difficulty 1
    // that is 2, 5 and 8 minutes, so minute 9 earns nothing.
    const Row rows[] = {
        {0, 0, 1000}, {0, 1, 1000}, {0, 2, 500}, {0, 3, 500}, {0, 4, 100}, {0, 5, 100}, {0, 6, 0}, {0, 60, 0},
        {1, 2, 1000}, {1, 3, 500},  {1, 5, 500}, {1, 6, 100}, {1, 8, 100}, {1, 9, 0},
        {2, 3, 1000}, {2, 4, 500},  {2, 7, 500}, {2, 8, 100}, {2, 11, 100}, {2, 12, 0},
    };
    // The bonus is a static function of its two arguments, so no case has to be started for this
    // test.
    for (const Row& row : rows)
        EXPECT_EQ(GameBoard::ClassicTimeBonus(row.difficulty, row.minutes), row.bonus)
            << row.difficulty << " " << row.minutes;
}

TEST_F(EventsTest, AFinishedLocationTellsOneOfTheCaseDatasTexts) {
    StartCase(1500);
    // The shipped data has texts of its own for this; the test draws from two it knows.
    ASSERT_FALSE(CaseData().LocationCompleteBlobs.empty());
    CaseData().LocationCompleteBlobs.clear();
    struct Row {
        bool cleared;
        uint32_t draw;
        std::string text;
        int32_t minutes;
    };
    // The order of the rows matters: the first two run while the list is empty and show the
    // default text, the rest run once two texts have been added. The text for a board that was not
    // cleared is fixed, whatever the list holds.
    const Row rows[] = {
        {true, 0, "Location complete (default).", 3},
        {false, 0, "You are unable to gather any further clues at this location.", 0},
        {true, 1, "The place is clean.", 3},
        {true, 4, "Nothing more here.", 3},
        {false, 1, "You are unable to gather any further clues at this location.", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Runs once, at the third row. The last row also draws 1, but by then the list is no
        // longer empty, so the texts are not added twice. With two texts, draw 1 gives the second
        // and draw 4 gives 4 % 2 = 0, the first.
        if (row.draw == 1 && CaseData().LocationCompleteBlobs.empty()) {
            CaseData().AddBlob(std::make_unique<BlobDef>("done1", BLOB_LOCATION_COMPLETE))->SetText("Nothing more here.");
            CaseData().AddBlob(std::make_unique<BlobDef>("done2", BLOB_LOCATION_COMPLETE))->SetText("The place is clean.");
        }
        // Puts the clock back to the same start for each row; otherwise the three minutes won by
        // one row would carry into the next.
        board->ResetTimer(100000);
        {
            ScriptThenRandom random({row.draw});
            board->OnBoardFinished(row.cleared);
        }
        ASSERT_NE(TopMessage(), nullptr);
        EXPECT_EQ(TopMessage()->GetDialogId(), DIALOG_LOCATION_FINISHED);
        EXPECT_EQ(TopMessage()->Text(), row.text);
        // A cleared board gives three minutes, so 100000 becomes 280000 ms. One that was not
        // cleared leaves the clock as it was.
        EXPECT_EQ(board->Timer()->Remaining(), 100000 + row.minutes * 60000);
        Settle();
    }

    // A board that runs out after its case has ended tells nothing and gives no time.
    board->ResetTimer(100000);
    board->Profile()->caseInProgress = false;
    board->OnBoardFinished(true);
    EXPECT_EQ(TopDialog(), nullptr);
    EXPECT_EQ(board->Timer()->Remaining(), 100000);
}

TEST_F(EventsTest, WhatAnInterrogationBringsOutGoesOnTheCluePage) {
    StartCase(5000);
    Suspect* talking = nullptr;
    // Has to be a suspect the player already knows and about whom something is still unknown;
    // otherwise the first row could not yield a clue. If several fit, the last one is used.
    for (Suspect* s : File()->GetSuspectPage()->AllSuspects())
        if (s->mRevealed && s->HasInfoLeft()) talking = s;
    ASSERT_NE(talking, nullptr);
    // Built with the case's page but not listed among its suspects, which is what makes it a
    // stranger to the case.
    Suspect stranger(File()->GetSuspectPage());
    struct Row {
        const char* name;
        Suspect* suspect;
        bool clue;
    };
    const Row rows[] = {
        {"a suspect with something left to tell", talking, true},
        {"nobody", nullptr, false},
        {"someone of no case", &stranger, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const size_t clues = CluesOnPage();
        Clue* clue = board->RevealSuspectInfo(row.suspect);
        EXPECT_EQ(clue != nullptr, row.clue);
        // The count is checked for refusals too, so a null result must also leave the page
        // untouched.
        ASSERT_EQ(CluesOnPage(), clues + (row.clue ? 1 : 0));
        if (clue) {
            EXPECT_EQ(File()->GetCluePage()->Clues().back(), clue);
            EXPECT_EQ(clue->Type(), CLUE_KIND_SUSPECT_INFO);
        }
    }
    // Once everything about the suspect is known, nothing more comes, and nothing is added.
    while (talking->HasInfoLeft()) ASSERT_NE(board->RevealSuspectInfo(talking), nullptr);
    const size_t clues = CluesOnPage();
    EXPECT_EQ(board->RevealSuspectInfo(talking), nullptr);
    EXPECT_EQ(CluesOnPage(), clues);
}

TEST_F(EventsTest, EachMiniGameResultTellsWhatItFoundAndGivesTheMusicBack) {
    enum Game { DNA, INTERROGATION, PURSUIT };
    enum Who { PERP, INNOCENT, NOBODY, STRANGER };
    // One result as the game reports it. The flag is passed on as it stands, and the suspect is
    // not used for a pursuit, which has none.
    struct Row {
        const char* name;
        Game game;
        Who who;
        bool flag; // completed, confessed, caught
        int dialog; // 0: none
        int reputation;
        bool lastTested;
    };
    // A positive result needs both the flag and a perpetrator of this case; only then are 1000
    // points given and the suspect remembered as last tested. An innocent who finishes a DNA test
    // gets a dialog of its own, while an innocent's confession is passed over without one.
    const Row rows[] = {
        {"a perpetrator's DNA matches", DNA, PERP, true, DIALOG_DNA_MATCH, 1000, true},
        {"an innocent's DNA matches nothing", DNA, INNOCENT, true, DIALOG_NO_DNA_MATCH, 0, false},
        {"a test given up", DNA, PERP, false, 0, 0, false},
        {"a test of nobody", DNA, NOBODY, true, 0, 0, false},
        {"a test of someone of no case", DNA, STRANGER, true, 0, 0, false},
        {"a perpetrator confesses", INTERROGATION, PERP, true, DIALOG_CONFESSION, 1000, true},
        {"an innocent confesses to nothing", INTERROGATION, INNOCENT, true, 0, 0, false},
        {"a perpetrator holds out", INTERROGATION, PERP, false, 0, 0, false},
        {"a confession of someone of no case", INTERROGATION, STRANGER, true, 0, 0, false},
        {"the fleeing suspect caught", PURSUIT, NOBODY, true, DIALOG_CLUE, 0, false},
        {"the fleeing suspect lost", PURSUIT, NOBODY, false, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartCase(5000);
        // Made anew for each row, since it refers to the page of the case just started, and alive
        // until the row's checks are done.
        Suspect stranger(File()->GetSuspectPage());
        stranger.mFirstName = "Nobody";
        Suspect* suspect = nullptr;
        switch (row.who) {
        case PERP: suspect = KnownPerp()->mSuspect; break;
        case INNOCENT: suspect = Innocent(); break;
        case NOBODY: break;
        case STRANGER: suspect = &stranger; break;
        }
        // Innocent() may find nobody. Without this check such a row would quietly turn into a test
        // of a null suspect.
        if (row.who == INNOCENT) {
            ASSERT_NE(suspect, nullptr);
        }
        // The match depends on a sample being on file for the perpetrator, so it is set here and
        // not left to what the new case happened to contain.
        KnownPerp()->mDnaOnFile = true;
        const int32_t reputation = board->Profile()->reputation;
        const size_t clues = CluesOnPage();
        // Cleared after the case has started, so that the log holds only what the result itself
        // asks of the shell.
        shell.log.clear();
        switch (row.game) {
        case DNA: board->OnReconstructionDone(suspect, row.flag); break;
        case INTERROGATION: board->OnInterrogationDone(suspect, row.flag); break;
        case PURSUIT: board->OnPursuitDone(row.flag); break;
        }
        // Expected in all rows, including the lost, abandoned and refused ones: the music must
        // come back however the game ended, and exactly once.
        EXPECT_EQ(shell.log, std::vector<std::string>{"resume music"});
        EXPECT_EQ(board->Profile()->reputation, reputation + row.reputation);
        // Only a proven perpetrator is remembered. The warrant banner later depends on this, as
        // the dialog answer test shows.
        EXPECT_EQ(board->LastTestedSuspect(), row.lastTested ? suspect : nullptr);
        if (row.dialog == 0) {
            EXPECT_EQ(TopDialog(), nullptr);
        } else {
            ASSERT_NE(TopDialog(), nullptr);
            EXPECT_EQ(TopDialog()->GetDialogId(), row.dialog);
        }
        const std::string name = suspect ? suspect->FullName() : "";
        switch (row.dialog) {
        case DIALOG_DNA_MATCH:
            EXPECT_EQ(TopMessage()->Text(), "DNA testing has shown " + name + " to be one of the perpetrators.");
            // The perpetrator's own record is marked as well, not just the message shown.
            EXPECT_TRUE(KnownPerp()->mIdentified);
            break;
        case DIALOG_NO_DNA_MATCH:
            EXPECT_EQ(TopMessage()->Text(), "This suspect's DNA did not match any samples that were found.");
            break;
        case DIALOG_CONFESSION:
            EXPECT_EQ(TopMessage()->Text(),
                      "Your interrogation has caused " + name + " to break down and confess to the crime.");
            EXPECT_TRUE(KnownPerp()->mIdentified);
            break;
        // Catching the one who fled pays out the new-suspect clue that the flight had held back,
        // and it goes on the clue page.
        case DIALOG_CLUE:
            ASSERT_NE(TopClue(), nullptr);
            EXPECT_EQ(CluesOnPage(), clues + 1);
            EXPECT_EQ(TopClue()->GetClue()->Type(), CLUE_KIND_NEW_SUSPECT);
            break;
        default:
            EXPECT_EQ(CluesOnPage(), clues);
            break;
        }
        Settle();
    }
}

// Starts each game twice in a row, with a different suspect where the game has one.
TEST_F(EventsTest, AMiniGameStartedAgainPlaysOnTheBoardItAlreadyHas) {
    StartCase(5000);
    const std::vector<Suspect*> suspects = File()->GetSuspectPage()->AllSuspects();
    ASSERT_GE(suspects.size(), 2u);
    Suspect* first = suspects[0];
    Suspect* second = suspects[1];
    struct Row {
        const char* name;
        std::function<void(Suspect*)> start;
        // A getter and not a stored pointer, so that the board is looked up again after the second
        // start. Inside the lambdas, board is the fixture's game board and not this member.
        std::function<Widget*()> board;
        // A std::function made from a null pointer is empty and tests as false, which lets the
        // pursuit skip the suspect checks.
        std::function<Suspect*()> suspect; // null: the game has none
        std::string music;
    };
    const std::vector<Row> rows = {
        {"DNA", [&](Suspect* s) { board->StartReconstruction(s); }, [&] { return board->GetReconBoard(); },
         [&] { return board->GetReconBoard()->GetSuspect(); }, "music 5"},
        {"interrogation", [&](Suspect* s) { board->StartInterrogation(s); },
         [&] { return board->GetInterrogationBoard(); }, [&] { return board->GetInterrogationBoard()->GetSuspect(); },
         "music 7"},
        {"pursuit", [&](Suspect*) { board->StartPursuit(); }, [&] { return board->GetPursuitBoard(); }, nullptr,
         "music 6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        shell.log.clear();
        row.start(first);
        Widget* made = row.board();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Parent(), board.get());
        if (row.suspect) {
            EXPECT_EQ(row.suspect(), first);
        }
        h.Step(10);
        row.start(second);
        // The pointer is the same, yet the suspect is the new one: the second start re-deals in
        // place and must not stack a second board over the first.
        EXPECT_EQ(row.board(), made) << "the same board, dealt afresh";
        if (row.suspect) {
            EXPECT_EQ(row.suspect(), second);
        }
        // The music is requested on both starts, even though the board was already there.
        EXPECT_EQ(shell.log, (std::vector<std::string>{row.music, row.music}));
        EXPECT_TRUE(made->IsVisible());
    }
    // The DNA test is played with the keys.
    EXPECT_EQ(h.Widgets().FocusWidget(), board->GetReconBoard());
    // A DNA test or an interrogation of nobody starts nothing.
    Settle();
    // The boards go away some time after they are hidden, hence the limit of 400 steps. They have
    // to be gone first, or the null checks below would see the old ones and not whether a new one
    // was made.
    ASSERT_TRUE(h.StepUntil([&] { return !board->GetReconBoard() && !board->GetInterrogationBoard(); }, 400));
    shell.log.clear();
    board->StartReconstruction(nullptr);
    board->StartInterrogation(nullptr);
    EXPECT_EQ(board->GetReconBoard(), nullptr);
    EXPECT_EQ(board->GetInterrogationBoard(), nullptr);
    EXPECT_TRUE(shell.log.empty());
}

// Each answer of each dialog the controller opens, as its button gives it.
TEST_F(EventsTest, EveryDialogsAnswerDoesWhatItsIdAsks) {
    // The before function prepares the state and check reads the outcome. An answer without a
    // check is held to the general comparison in the loop, which demands that nothing moved.
    struct Row {
        const char* name;
        int id;
        int button;
        std::function<void()> before;
        std::function<void()> check; // null: the answer changes nothing
    };
    // Shared by a row's two functions, which capture by reference: before fills these in and check
    // compares against them.
    Suspect* confessed = nullptr;
    int cases = 0;
    auto timerRuns = [&] { EXPECT_TRUE(board->Timer()->IsRunning()); };
    const std::vector<Row> rows = {
        {"leave the location: yes", DIALOG_LEAVE_LOCATION, 0, nullptr,
         [&] { EXPECT_TRUE(board->GetCityMap()->IsVisible()); }},
        {"leave the location: no", DIALOG_LEAVE_LOCATION, 1, nullptr, nullptr},
        {"the case's letter: the clock and the crime scene", DIALOG_CASE_INTRO, 2, nullptr,
         [&] {
             // Closing the letter is what starts the clock and opens the first location, so both
             // the map's current location and the tiles on the board are checked.
             timerRuns();
             CityMap* map = board->GetCityMap();
             ASSERT_NE(map->CrimeScene(), nullptr);
             EXPECT_EQ(map->GetCurrentLocation(), map->CrimeScene());
             EXPECT_TRUE(board->GetLocationBoard()->IsVisible());
             EXPECT_FALSE(board->GetLocationBoard()->Tiles().empty());
             EXPECT_EQ(LocationHud()->Caption(), map->CrimeScene()->GetName());
             EXPECT_EQ(map->HUD()->Caption(), map->CrimeScene()->GetName());
             EXPECT_EQ(board->Profile()->locationsEntered, 1);
         }},
        {"location finished: the map button pulses", DIALOG_LOCATION_FINISHED, 2, nullptr,
         [&] { EXPECT_TRUE(LocationHud()->FindButton(HUD_BUTTON_MAP)->IsPulsing()); }},
        {"classic finished: back to the menu", DIALOG_CLASSIC_FINISHED, 2, nullptr,
         [&] { EXPECT_EQ(shell.log, std::vector<std::string>{"return to menu"}); }},
        {"tutorial, the case-file pointer", DIALOG_TUTORIAL, TUTORIAL_POINTER_CASE_FILE, nullptr,
         [&] {
             timerRuns();
             EXPECT_TRUE(File()->IsVisible());
         }},
        {"tutorial, the phone pointer", DIALOG_TUTORIAL, TUTORIAL_POINTER_PHONE,
         [&] { CallWaiting(CaseFile::CATEGORY_PERP_INFO); },
         [&] {
             timerRuns();
             ASSERT_NE(TopClue(), nullptr);
             EXPECT_EQ(TopClue()->GetClue()->Type(), CLUE_KIND_PERP_INFO);
             EXPECT_EQ(board->GetDelayedClueQueue()->ReadyCount(), 0u);
         }},
        {"tutorial, the phone pointer with two calls waiting: both are taken", DIALOG_TUTORIAL,
         TUTORIAL_POINTER_PHONE,
         [&] {
             // Spelled out here because CallWaiting insists on exactly one ready clue. Both are
             // queued at the same time, so 121 seconds cover the longest delay of either.
             board->StartTimer();
             board->GetDelayedClueQueue()->AddDelayedClue(CaseFile::CATEGORY_PERP_INFO);
             board->GetDelayedClueQueue()->AddDelayedClue(CaseFile::CATEGORY_NEW_SUSPECT);
             for (int s = 0; s < 121; ++s) {
                 h.Clock().Advance(1000);
                 board->Timer()->Tick();
             }
             board->GetDelayedClueQueue()->Tick();
             ASSERT_EQ(board->GetDelayedClueQueue()->ReadyCount(), 2u);
         },
         [&] {
             timerRuns();
             // One press opens two dialogs, one per call. The phone button must then go dead, as
             // nothing is left to pick up.
             EXPECT_EQ(OpenDialogIds(), (std::vector<int>{DIALOG_CLUE, DIALOG_CLUE}));
             EXPECT_EQ(board->GetDelayedClueQueue()->ReadyCount(), 0u);
             EXPECT_TRUE(LocationHud()->FindButton(HUD_BUTTON_PHONE)->IsDisabled());
         }},
        {"tutorial, the phone pointer with a disabled phone", DIALOG_TUTORIAL, TUTORIAL_POINTER_PHONE,
         [&] {
             CallWaiting(CaseFile::CATEGORY_PERP_INFO);
             // Disabled only once the call is waiting. The tutorial's pointer still takes the
             // call, so its answer does not depend on the button being enabled.
             board->SetPhoneButtonDisabled(true);
         },
         [&] {
             ASSERT_NE(TopClue(), nullptr);
             EXPECT_EQ(TopClue()->GetClue()->Type(), CLUE_KIND_PERP_INFO);
             EXPECT_EQ(board->GetDelayedClueQueue()->ReadyCount(), 0u);
         }},
        {"tutorial, the map pointer", DIALOG_TUTORIAL, TUTORIAL_POINTER_MAP,
         [&] {
             // Leaving can only be asked about from inside a location, so one is entered first and
             // given time to settle.
             board->EnterLocation(4);
             h.Step(60);
         },
         [&] {
             timerRuns();
             ASSERT_NE(TopMessage(), nullptr);
             EXPECT_EQ(TopMessage()->GetDialogId(), DIALOG_LEAVE_LOCATION);
         }},
        {"tutorial, ok", DIALOG_TUTORIAL, TUTORIAL_OK, nullptr, timerRuns},
        {"classic difficulty: medium", DIALOG_CLASSIC, 5,
         [&] {
             // The mode has to be set before play starts, since it decides what StartPlay leads
             // to. The check function sets it back for the rows that follow.
             board->SetClassicMode(true);
             board->StartPlay();
         },
         [&] {
             EXPECT_EQ(board->ClassicDifficulty(), 1);
             EXPECT_FALSE(board->GetLocationBoard()->Tiles().empty());
             EXPECT_TRUE(board->GetLocationBoard()->IsActive());
             // In classic mode the clock measures the time used and does not run down.
             EXPECT_FALSE(board->Timer()->IsCountingDown());
             board->SetClassicMode(false);
         }},
        {"classic difficulty: a button of none", DIALOG_CLASSIC, 3,
         [&] {
             board->SetClassicMode(true);
             board->StartPlay();
         },
         [&] {
             // A button that names no difficulty deals no tiles and leaves both the board and the
             // clock at rest.
             EXPECT_TRUE(board->GetLocationBoard()->Tiles().empty());
             EXPECT_FALSE(board->GetLocationBoard()->IsActive());
             EXPECT_FALSE(board->Timer()->IsRunning());
             board->SetClassicMode(false);
         }},
        {"end of the case: next case", DIALOG_END_CASE, 2, nullptr,
         [&] { EXPECT_TRUE(board->NewCasePending()); }},
        {"end of the case: quit", DIALOG_END_CASE, 3, [&] { board->StartTimer(); },
         [&] {
             EXPECT_EQ(shell.log, std::vector<std::string>{"menu"});
             EXPECT_FALSE(board->Timer()->IsRunning());
         }},
        {"end of the case at rank 10: the end of the game, whatever the button", DIALOG_END_CASE, 2,
         [&] { board->Profile()->highestRank = 10; },
         [&] {
             EXPECT_FALSE(board->NewCasePending());
             ASSERT_NE(TopDialog(), nullptr);
             EXPECT_EQ(TopDialog()->GetDialogId(), DIALOG_END_GAME);
         }},
        {"end of the case at rank 10, quit", DIALOG_END_CASE, 3, [&] { board->Profile()->highestRank = 10; },
         [&] {
             EXPECT_TRUE(shell.log.empty());
             ASSERT_NE(TopDialog(), nullptr);
             EXPECT_EQ(TopDialog()->GetDialogId(), DIALOG_END_GAME);
         }},
        {"rank 10 reached in the case just ended: the end of the game now", DIALOG_END_CASE, 2,
         [&] {
             // The recorded rank is still 9, so only the reputation tells that rank 10 has been
             // reached. The threshold itself counts as reached; one point less leads to the next
             // case, as the following row shows.
             board->Profile()->highestRank = 9;
             board->Profile()->reputation = RankThreshold(10);
         },
         [&] {
             EXPECT_FALSE(board->NewCasePending());
             ASSERT_NE(TopDialog(), nullptr);
             EXPECT_EQ(TopDialog()->GetDialogId(), DIALOG_END_GAME);
         }},
        {"a point short of rank 10: the next case", DIALOG_END_CASE, 2,
         [&] {
             board->Profile()->highestRank = 9;
             board->Profile()->reputation = RankThreshold(10) - 1;
         },
         [&] {
             EXPECT_TRUE(board->NewCasePending());
             EXPECT_EQ(TopDialog(), nullptr);
         }},
        {"DNA match: the warrant banner", DIALOG_DNA_MATCH, 2,
         [&] {
             KnownPerp()->mDnaOnFile = true;
             confessed = KnownPerp()->mSuspect;
             // The banner is for the suspect remembered from a real result, so one is reported
             // first. Its dialog is then cleared away, and the assertion makes sure that the
             // suspect is still remembered.
             board->OnReconstructionDone(confessed, true);
             Settle();
             ASSERT_EQ(board->LastTestedSuspect(), confessed);
         },
         [&] {
             EXPECT_EQ(board->WarrantBannersRunning(), 1);
             // The answer uses up the remembered suspect, so answering again could not raise a
             // second banner for the same result. With nobody remembered, the same answer does
             // nothing, as a later row shows.
             EXPECT_EQ(board->LastTestedSuspect(), nullptr);
         }},
        {"confession: the warrant banner", DIALOG_CONFESSION, 2,
         [&] {
             board->OnInterrogationDone(KnownPerp()->mSuspect, true);
             Settle();
         },
         [&] {
             EXPECT_EQ(board->WarrantBannersRunning(), 1);
             EXPECT_EQ(board->LastTestedSuspect(), nullptr);
         }},
        {"a DNA story without anyone tested", DIALOG_DNA_MATCH, 2, nullptr, nullptr},
        {"the new-game letter: the first case", DIALOG_NEW_GAME, 3, [&] { cases = board->Profile()->casesStarted; },
         [&] {
             EXPECT_EQ(board->Profile()->casesStarted, cases + 1);
             ASSERT_NE(TopDialog(), nullptr);
             EXPECT_EQ(TopDialog()->GetDialogId(), DIALOG_CASE_INTRO);
         }},
        {"the end-game letter: the credits", DIALOG_END_GAME, 3, nullptr,
         [&] {
             ASSERT_NE(TopDialog(), nullptr);
             EXPECT_EQ(TopDialog()->GetDialogId(), DIALOG_CREDITS);
         }},
        {"out of time", DIALOG_OUT_OF_TIME, 2, nullptr, nullptr},
        {"a clue", DIALOG_CLUE, 2, nullptr, nullptr},
        {"the warrant screen", DIALOG_WARRANT, 3, nullptr, nullptr},
        {"the options", DIALOG_OPTIONS, 2, nullptr, nullptr},
        {"a suspect fled", DIALOG_SUSPECT_FLED, 2, nullptr, nullptr},
        {"a lab result on its way", DIALOG_DELAYED_CLUE, 2, nullptr, nullptr},
        {"no DNA match", DIALOG_NO_DNA_MATCH, 2, nullptr, nullptr},
        {"the credits", DIALOG_CREDITS, 2, nullptr, nullptr},
        {"a new perpetrator", DIALOG_NEW_PERP, 2, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartCase(5000);
        if (row.before) row.before();
        // An assertion that fails inside a lambda or a helper returns from that function alone, so
        // the failure has to be picked up here or the row would go on with a half-made setup.
        if (HasFatalFailure()) return;
        shell.log.clear();
        // Snapshots taken after the setup, since some rows open dialogs or start the clock there.
        // They serve the rows that expect no change.
        const std::vector<int> dialogs = OpenDialogIds();
        const bool running = board->Timer()->IsRunning();
        const int32_t reputation = board->Profile()->reputation;
        const bool mapShown = board->GetCityMap()->IsVisible();
        // A bare dialog with nothing but the id, never put on the screen: the controller is
        // expected to act on the id and the button alone.
        KestDialog answered(row.id, nullptr);
        board->OnDialogResult(&answered, row.button);
        if (row.check) {
            row.check();
        } else {
            EXPECT_EQ(OpenDialogIds(), dialogs);
            EXPECT_EQ(board->Timer()->IsRunning(), running);
            EXPECT_TRUE(shell.log.empty());
            EXPECT_EQ(board->Profile()->reputation, reputation);
            EXPECT_EQ(board->GetCityMap()->IsVisible(), mapShown);
            EXPECT_FALSE(board->NewCasePending());
            EXPECT_FALSE(board->EndCasePending());
            EXPECT_EQ(board->WarrantBannersRunning(), 0);
        }
        // Reset before Settle steps the board, so that the request for a new case left by some
        // rows is not still standing while the board runs on.
        board->SetNewCasePending(false);
        Settle();
    }
}

// What follows the close of each dialog the controller opens.
TEST_F(EventsTest, EveryDialogsCloseDoesWhatItsIdAsks) {
    // Closing is a separate event from answering. Out of time, a fled suspect and the credits do
    // nothing when answered and act only here, while the case's letter and the DNA match act on
    // the answer and must do nothing here.
    struct Row {
        const char* name;
        int id;
        int tip; // the only tip left to show, or -1; -2: the case has ended
        std::function<void()> check; // null: the close changes nothing
    };
    auto tipShown = [&](int step) {
        // The step is captured by value because the returned lambda outlives the call that
        // received it; the rest is captured by reference.
        return [&, step] {
            auto* tip = dynamic_cast<const TutorialDialog*>(TopDialog());
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->Step(), step);
            // A tip is taken off the pending list as it is shown, so it does not come up a second
            // time.
            EXPECT_FALSE(board->Profile()->tipPending[size_t(step)]);
            EXPECT_FALSE(board->Timer()->IsRunning()) << "the tip holds the clock";
        };
    };
    // Several rows without a check leave a tip pending on purpose: closing the case's letter, for
    // example, must not bring up the case-file tip that closing a clue does.
    const std::vector<Row> rows = {
        {"out of time: the case ends", DIALOG_OUT_OF_TIME, -1,
         [&] {
             EXPECT_FALSE(board->Profile()->caseInProgress);
             ASSERT_NE(TopDialog(), nullptr);
             EXPECT_EQ(TopDialog()->GetDialogId(), DIALOG_END_CASE);
         }},
        {"location finished: its tip", DIALOG_LOCATION_FINISHED, 11, tipShown(11)},
        {"a clue: the case-file tip", DIALOG_CLUE, 10, tipShown(10)},
        {"a suspect fled: the chase", DIALOG_SUSPECT_FLED, -1,
         [&] {
             ASSERT_NE(board->GetPursuitBoard(), nullptr);
             EXPECT_TRUE(board->GetPursuitBoard()->IsVisible());
             EXPECT_EQ(shell.log, std::vector<std::string>{"music 6"});
         }},
        {"a suspect fled after the case ran out: no chase", DIALOG_SUSPECT_FLED, -2,
         [&] {
             EXPECT_EQ(board->GetPursuitBoard(), nullptr);
             EXPECT_TRUE(shell.log.empty());
         }},
        {"the credits: back to the menu", DIALOG_CREDITS, -1,
         [&] {
             EXPECT_EQ(shell.log, std::vector<std::string>{"menu"});
             EXPECT_FALSE(board->Timer()->IsRunning());
             // Read back from the saved game and not from the live profile, so it proves that the
             // save was written before the player left for the menu.
             EXPECT_TRUE(ReadSavedHeader().caseInProgress) << "the case was saved on the way";
         }},
        {"leave the location", DIALOG_LEAVE_LOCATION, 11, nullptr},
        {"the case's letter", DIALOG_CASE_INTRO, 10, nullptr},
        {"classic finished", DIALOG_CLASSIC_FINISHED, -1, nullptr},
        {"the end of the case", DIALOG_END_CASE, -1, nullptr},
        {"a lab result on its way", DIALOG_DELAYED_CLUE, 10, nullptr},
        {"DNA match", DIALOG_DNA_MATCH, -1, nullptr},
        {"a new perpetrator", DIALOG_NEW_PERP, 10, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartCase(5000);
        // The clock runs before each close, so that both a stop and a clock left running can be
        // told apart.
        board->StartTimer();
        if (row.tip >= 0) OnlyTipLeft(row.tip);
        // Ended by the flag only, as when time runs out while the dialog is still open; the close
        // must then not start a chase.
        if (row.tip == -2) board->Profile()->caseInProgress = false;
        shell.log.clear();
        KestDialog closed(row.id, nullptr);
        board->OnDialogClosed(&closed);
        if (row.check) {
            row.check();
        } else {
            // With a tip still pending in some of these rows, an empty dialog stack shows that
            // this close does not trigger it.
            EXPECT_EQ(TopDialog(), nullptr);
            EXPECT_TRUE(board->Timer()->IsRunning());
            EXPECT_TRUE(shell.log.empty());
            EXPECT_TRUE(board->Profile()->caseInProgress);
            EXPECT_EQ(board->GetPursuitBoard(), nullptr);
        }
        Settle();
    }
}

} // namespace
