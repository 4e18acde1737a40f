// A case replaced while something of it is still on the screen: a new case started, or a saved
// one continued, over an open dialog that shows the old case's clues, suspects or perpetrators.
// Nothing of the old case may be drawn or acted on afterwards (the sanitizer builds catch a
// touch of freed memory in the frames stepped after the change).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boards/minigames/InterrogationBoard.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/dialogs/ClueDialog.h"
#include "investigation/dialogs/EndCaseDialog.h"
#include "investigation/dialogs/IssueWarrantDialog.h"
#include "tests/game/controller/ControllerFixture.h"
#include "ui/DialogManager.h"

using namespace Sexy;
using controllertest::CaseTest;

namespace {

class CaseResetTest : public CaseTest {
protected:
    CaseFile* File() const { return board->GetCaseFile(); }
    Suspect* ShownSuspect() const {
        for (Suspect* s : File()->GetSuspectPage()->AllSuspects())
            if (s->mRevealed) return s;
        return nullptr;
    }
};

TEST_F(CaseResetTest, ANewOrContinuedCaseOverAnOpenDialogLeavesNothingOfTheOldCaseBehind) {
    struct Opener {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Opener> openers = {
        {"a clue of the clue page", [&] { board->RevealClue(CaseFile::CATEGORY_PERP_INFO); }},
        {"the warrant screen", [&] { board->OpenWarrantScreen(); }},
        {"the end of the case", [&] { ShowEndCaseDialog(*board->GetDialogManager(), board.get()); }},
        {"a suspect's menu", [&] { File()->GetSuspectPage()->OpenSuspectDialog(ShownSuspect()); }},
        {"a clue of the interrogation",
         [&] {
             Suspect* suspect = ShownSuspect();
             board->StartInterrogation(suspect);
             ASSERT_NE(board->GetInterrogationBoard(), nullptr);
             Clue* clue = board->RevealSuspectInfo(suspect);
             ASSERT_NE(clue, nullptr);
             ShowClueDialog(*board->GetInterrogationBoard()->GetDialogManager(), clue, 4);
         }},
        {"a chase", [&] { board->StartPursuit(); }},
        {"a new perpetrator's clue",
         [&] {
             Clue* clue = File()->RevealNewPerp(1);
             ShowClueDialog(*board->GetDialogManager(), clue, DIALOG_NEW_PERP);
         }},
    };
    for (bool continued : {false, true}) {
        for (const Opener& opener : openers) {
            SCOPED_TRACE(std::string(opener.name) + (continued ? ", a saved case continued" : ", a new case"));
            StartCase(20000);
            if (continued) board->SaveCase();
            opener.open();
            if (HasFatalFailure()) return;
            h.Step(continued ? 30 : 80); // fading in, or in full view
            ASSERT_FALSE(board->GetDialogManager()->IsEmpty() &&
                         File()->GetSuspectPage()->Dialogs().IsEmpty() && !board->GetInterrogationBoard() &&
                         !board->GetPursuitBoard())
                << "something is open";
            if (continued) {
                ASSERT_TRUE(board->ContinueCase());
            } else {
                ASSERT_TRUE(board->NewCase());
            }
            // Frames over the new case, long enough for any fade-out left behind to finish.
            h.Step(120);
            EXPECT_TRUE(File()->GetSuspectPage()->Dialogs().IsEmpty());
            EXPECT_EQ(board->GetInterrogationBoard(), nullptr);
            EXPECT_EQ(board->GetPursuitBoard(), nullptr);
            EXPECT_EQ(OpenDialogIds(), continued ? std::vector<int>{} : std::vector<int>{DIALOG_CASE_INTRO});
            EXPECT_EQ(board->LastTestedSuspect(), nullptr);
            board->HideScreens();
            h.Step(60);
        }
    }
}

} // namespace

namespace {

// The clue page emptied while clue dialogs still show its clues (on the screen, or fading out
// after the screens were hidden): each dialog goes on with a copy of what it showed.
TEST_F(CaseResetTest, AClueDialogOutlivesTheClueItShows) {
    for (bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "fading out" : "on the screen");
        StartCase(20000);
        Clue* clue = board->RevealClue(CaseFile::CATEGORY_PERP_INFO);
        ASSERT_NE(clue, nullptr);
        const std::string text = clue->Text();
        const int type = clue->Type();
        auto* dialog = dynamic_cast<ClueDialog*>(board->GetDialogManager()->Dialogs().back());
        ASSERT_NE(dialog, nullptr);
        h.Step(20);
        if (fading) board->HideScreens();
        h.Step(5);
        File()->Reset();
        ASSERT_TRUE(File()->GetCluePage()->Clues().empty());
        if (!fading) {
            EXPECT_TRUE(dialog->OwnsClue());
            EXPECT_EQ(dialog->GetClue()->Text(), text);
            EXPECT_EQ(dialog->GetClue()->Type(), type);
        }
        h.Step(80); // drawn on, or to the end of its fade
        EXPECT_EQ(OpenDialogIds(), fading ? std::vector<int>{} : std::vector<int>{DIALOG_CLUE});
        board->HideScreens();
        h.Step(60);
        EXPECT_TRUE(board->GetDialogManager()->IsEmpty());
    }
}

} // namespace
