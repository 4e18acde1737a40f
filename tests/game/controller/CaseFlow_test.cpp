// The controller over a real case: penalties at the end of a case, clues awarded by the board,
// and what the end of the warrant banner decides.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "boards/LocationBoard.h"
#include "boards/hud/GameUI.h"
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/dialogs/ClueDialog.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/StoryDialog.h"
#include "tests/game/controller/ControllerFixture.h"
#include "ui/EffectIds.h"

using namespace Sexy;
using controllertest::ControllerTest;

namespace {

class CaseFlowTest : public controllertest::CaseTest {
protected:
    // A case of two perpetrators, one of them known (three, two known, from 20000 on). The
    // tutorial's tips are left out: they have tests of their own.
    void StartCase(int reputation) {
        PlayerProfile p = MakeProfile(3, false);
        p.reputation = reputation;
        p.showTutorial = false;
        board->SetProfile(&p);
        ASSERT_TRUE(board->NewCase());
        ASSERT_NE(board->GetCaseFile(), nullptr);
    }
    std::vector<Perpetrator*> Perps() const { return board->GetCaseFile()->GetInfoPage()->All(); }
};

TEST_F(CaseFlowTest, EveryPerpetratorLeftFreeCostsFiveHundred) {
    struct Row {
        int reputation;
        int convicted;
        int after;
    };
    const Row rows[] = {{10000, 0, 9000}, {10000, 1, 9500}, {10000, 2, 10000}, {10600, 0, 9600}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.convicted);
        StartCase(row.reputation);
        ASSERT_EQ(board->GetCaseFile()->CountPerps(), 2);
        for (int i = 0; i < row.convicted; ++i) Perps()[size_t(i)]->mIdentified = true;
        board->EndCase();
        EXPECT_EQ(board->Profile()->reputation, row.after);
        EXPECT_EQ(ReadSavedHeader().reputation, row.after) << "saved with the penalty";
        h.Step(60);
    }
    // The reputation never falls below zero.
    StartCase(10000);
    board->Profile()->reputation = 600;
    board->EndCase();
    EXPECT_EQ(board->Profile()->reputation, 0);
}

TEST_F(CaseFlowTest, AMatchedClueTileRevealsItsKindAndAddsToTheReputation) {
    StartCase(1500);
    CluePage* clues = board->GetCaseFile()->GetCluePage();
    const size_t before = clues->Clues().size();
    board->AwardClue(5); // perpetrator information
    EXPECT_EQ(clues->Clues().size(), before + 1);
    EXPECT_EQ(board->Profile()->reputation, 1510);
    EXPECT_EQ(board->Profile()->cluesFound, 1);
    for (int outside : {0, 7, -1}) board->AwardClue(outside);
    EXPECT_EQ(board->Profile()->reputation, 1510);
    EXPECT_EQ(clues->Clues().size(), before + 1);
}

TEST_F(CaseFlowTest, TheWarrantBannersEndRevealsTheNextPerpetratorOrEndsTheCase) {
    struct Row {
        const char* name;
        int convicted; // of the two known, before the confession
        bool confessorIsThird; // the confession comes from the one nobody knew of yet
        int knownAfter;
        bool newPerpDialog;
        bool endPending;
    };
    const Row rows[] = {
        {"one known still free", 0, false, 2, false, false},
        {"every known one convicted: the third comes to light", 1, false, 3, true, false},
        {"the last one convicted: the case ends", 2, true, 2, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartCase(20000);
        CaseFile* file = board->GetCaseFile();
        ASSERT_EQ(file->CountPerps(), 3);
        ASSERT_EQ(file->CountKnownPerps(), 2);
        std::vector<Perpetrator*> known = file->GetInfoPage()->Discovered();
        Perpetrator* confessing = row.confessorIsThird ? file->GetInfoPage()->Undiscovered().front() : known[1];
        for (int i = 0; i < row.convicted; ++i) known[size_t(i)]->mIdentified = true;
        board->HideScreens();
        h.Step(60);

        // A confession, its story answered: the banner is served over the controller.
        board->OnInterrogationDone(confessing->mSuspect, true);
        ASSERT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_CONFESSION});
        board->GetDialogManager()->Dialogs().back()->CloseWithResult(2);
        EXPECT_EQ(board->LastTestedSuspect(), nullptr);
        ASSERT_EQ(board->WarrantBannersRunning(), 1);
        ASSERT_TRUE(h.StepUntil([&] { return board->WarrantBannersRunning() == 0; }, 1000));
        EXPECT_EQ(file->CountKnownPerps(), row.knownAfter);
        EXPECT_EQ(board->EndCasePending(), row.endPending);
        if (row.newPerpDialog) {
            ASSERT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_NEW_PERP});
            const auto* shown = dynamic_cast<const ClueDialog*>(board->GetDialogManager()->Dialogs().back());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->GetClue(), file->GetCluePage()->Clues().back());
            EXPECT_EQ(shown->GetClue()->Type(), CLUE_KIND_NEW_PERP);
        } else {
            EXPECT_TRUE(OpenDialogIds().empty());
        }
        board->SetEndCasePending(false);
        board->HideScreens();
        h.Step(60);
    }
    // An end reported without a banner of this case changes nothing.
    StartCase(20000);
    for (Perpetrator* perp : Perps()) perp->mIdentified = true;
    board->OnEffectFinished(EFFECT_ID_WARRANT);
    EXPECT_FALSE(board->EndCasePending());
    // A banner that ends after its case ran out of time decides nothing more.
    StartCase(20000);
    board->HideScreens();
    h.Step(60);
    // Every known one convicted by it, which would bring the third to light.
    board->GetCaseFile()->GetInfoPage()->Discovered()[0]->mIdentified = true;
    board->OnInterrogationDone(board->GetCaseFile()->GetInfoPage()->Discovered()[1]->mSuspect, true);
    board->GetDialogManager()->Dialogs().back()->CloseWithResult(2);
    ASSERT_EQ(board->WarrantBannersRunning(), 1);
    board->Profile()->caseInProgress = false;
    const size_t shownClues = board->GetCaseFile()->GetCluePage()->Clues().size();
    ASSERT_TRUE(h.StepUntil([&] { return board->WarrantBannersRunning() == 0; }, 1000));
    EXPECT_FALSE(board->EndCasePending());
    EXPECT_EQ(board->GetCaseFile()->GetCluePage()->Clues().size(), shownClues);
    EXPECT_EQ(OpenDialogIds(), std::vector<int>{});
    board->HideScreens();
    h.Step(60);

    // A time-out after the last conviction changes nothing.
    StartCase(20000);
    for (Perpetrator* perp : Perps()) perp->mIdentified = true;
    board->OnTimeOut();
    EXPECT_TRUE(board->Profile()->caseInProgress);
}

TEST_F(CaseFlowTest, ASavedCaseIsContinuedAndADamagedOneChangesNothing) {
    StartCase(10000);
    board->AwardClue(5);
    board->EnterLocation(2); // saves the case
    CaseFile* file = board->GetCaseFile();
    const size_t clues = file->GetCluePage()->Clues().size();
    const int perps = file->CountPerps();
    ASSERT_GT(clues, 0u);
    const std::string path = GetSavesFolder() + "Ada_Moss.sav";

    // Continuing reads the case back into the case file.
    file->Reset();
    ASSERT_TRUE(board->ContinueCase());
    EXPECT_EQ(file->GetCluePage()->Clues().size(), clues);
    EXPECT_EQ(file->CountPerps(), perps);
    EXPECT_TRUE(board->Timer()->IsRunning());
    EXPECT_EQ(board->Profile()->locationsEntered, 0) << "saved before the visit was counted";

    // A file cut short: nothing of it joins the case or the profile.
    std::vector<uint8_t> bytes;
    {
        SaveFile in;
        ASSERT_TRUE(in.OpenForRead(path));
        bytes = in.ReadBytes(1 << 20);
        (void)in.Close();
    }
    {
        SaveFile out;
        ASSERT_TRUE(out.OpenForWrite(path));
        out.WriteBytes(bytes.data(), bytes.size() * 2 / 3);
        ASSERT_TRUE(out.Close());
    }
    board->Profile()->reputation = 4321;
    board->AwardClue(5);
    const size_t cluesNow = file->GetCluePage()->Clues().size();
    EXPECT_FALSE(board->LoadCase());
    EXPECT_EQ(file->GetCluePage()->Clues().size(), cluesNow);
    EXPECT_EQ(file->CountPerps(), perps);
    EXPECT_EQ(board->Profile()->reputation, 4331);
}

TEST_F(CaseFlowTest, MiniGamesComeOnTheirOwnBoardsAndGoWhenFinished) {
    StartCase(10000);
    board->Profile()->showTutorial = false; // no tips holding the games back
    Suspect* suspect = board->GetCaseFile()->GetInfoPage()->All().front()->mSuspect;
    ASSERT_NE(suspect, nullptr);
    board->StartReconstruction(nullptr);
    EXPECT_EQ(board->GetReconBoard(), nullptr) << "no test without a suspect";

    shell.log.clear();
    board->StartReconstruction(suspect);
    board->StartInterrogation(suspect);
    // The fled story's close starts the chase.
    board->GetDialogManager()->ShowStoryDialog("Fled.", DIALOG_SUSPECT_FLED)->CloseWithResult(2);
    ASSERT_TRUE(h.StepUntil([&] { return board->GetPursuitBoard() != nullptr; }, 200));
    EXPECT_EQ(shell.log, (std::vector<std::string>{"music 5", "music 7", "music 6"}));
    ReconBoard* recon = board->GetReconBoard();
    InterrogationBoard* interrogation = board->GetInterrogationBoard();
    PursuitBoard* pursuit = board->GetPursuitBoard();
    ASSERT_TRUE(recon && interrogation && pursuit);
    // Above the case screens, in the order started.
    const std::vector<Widget*> children(board->Children().begin(), board->Children().end());
    ASSERT_GE(children.size(), 3u);
    EXPECT_EQ(children[children.size() - 3], recon);
    EXPECT_EQ(children[children.size() - 2], interrogation);
    EXPECT_EQ(children.back(), pursuit);

    // The phone rings on every display.
    board->SetPhoneButtonDisabled(false);
    board->PulsePhoneButton(-1);
    const std::vector<Widget*> screens = {recon, interrogation, pursuit, board->GetLocationBoard()};
    for (Widget* screen : screens) {
        ASSERT_NE(GameBoard::FindHud(screen), nullptr);
        EXPECT_TRUE(GameBoard::FindHud(screen)->FindButton(HUD_BUTTON_PHONE)->IsPulsing());
    }
    // Time running out freezes the test and stops the chase.
    board->OnTimeOut();
    EXPECT_TRUE(recon->IsPaused());
    // Without its story, whose close would end the case over the boards.
    board->GetDialogManager()->DeleteAll();
    board->HideScreens();
    ASSERT_TRUE(h.StepUntil([&] { return !board->GetReconBoard() && !board->GetInterrogationBoard() &&
                                         !board->GetPursuitBoard(); },
                            400));
    EXPECT_EQ(board->UpdateCount() % 20, 7);
}

TEST_F(CaseFlowTest, AWrongWarrantCostsTimeAndReputation) {
    StartCase(2000);
    board->ResetTimer(600000);
    board->OnWarrantFailed();
    EXPECT_EQ(board->Timer()->Remaining(), 300000);
    EXPECT_EQ(board->Profile()->reputation, 1500);
    EXPECT_EQ(board->Profile()->innocentsAccused, 1);
    board->OnWarrantSucceeded();
    EXPECT_EQ(board->Profile()->reputation, 2500);
    EXPECT_EQ(board->Profile()->perpsConvicted, 1);

    // After the case has ended, a warrant that still reports changes neither clock nor career.
    board->Profile()->caseInProgress = false;
    board->OnWarrantFailed();
    board->OnWarrantSucceeded();
    EXPECT_EQ(board->Timer()->Remaining(), 300000);
    EXPECT_EQ(board->Profile()->reputation, 2500);
    EXPECT_EQ(board->Profile()->innocentsAccused, 1);
    EXPECT_EQ(board->Profile()->perpsConvicted, 1);
}

} // namespace
