// Each mini-game started by the controller over a real case, as the suspect dialog and the
// fled story start them, and played to its result: what the controller makes of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boards/TessaryTile.h"
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#include "boards/minigames/ReconPiece.h"
#include "framework/util/Random.h"
#include "framework/widgets/KeyCodes.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/dialogs/NewCaseDialog.h"
#include "tests/game/controller/ControllerFixture.h"
#include "tests/support/FixedRandom.h"
#include "tests/support/OpenDialogs.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/StoryDialog.h"

using namespace Sexy;

namespace {

class MiniGamesOnTheController : public controllertest::CaseTest {
protected:
    void SetUp() override {
        CaseTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerProfile p = MakeProfile(3, false);
        p.reputation = 2000; // rank 3
        p.showTutorial = false; // the games start at once, without their tips
        board->SetProfile(&p);
        ASSERT_TRUE(board->NewCase());
        board->Show(); // as the application shows the controller over the menu
        h.Step(60);
        // The case's letter comes first; read, it takes the player to the crime scene.
        ASSERT_NE(dynamic_cast<NewCaseDialog*>(Sexy::TopDialog(*board->GetDialogManager())), nullptr);
        Answer(*board->GetDialogManager());
        h.Step(60);
        perpetrator = board->GetCaseFile()->GetInfoPage()->All().front()->mSuspect;
        ASSERT_NE(perpetrator, nullptr);
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        CaseTest::TearDown();
    }
    static std::string Text(const KestDialog* dialog) {
        auto* story = dynamic_cast<const StoryDialog*>(dialog);
        return story ? story->Text() : "";
    }
    // Waits for a dialog of the manager, answers it at its button, and returns its text.
    std::string Answer(const DialogManager& manager) {
        EXPECT_TRUE(h.StepUntil([&] { return Sexy::TopDialog(manager) != nullptr; }, 2000));
        KestDialog* dialog = Sexy::TopDialog(manager);
        if (!dialog) return "";
        const std::string text = Text(dialog);
        h.Step(60);
        h.ClickWidget(dialog->Buttons().front());
        return text;
    }
    // Turns a tile of the interrogation and waits until it is face up.
    void Turn(TessaryTile* tile) {
        h.ClickWidget(tile);
        ASSERT_TRUE(h.StepUntil([&] { return tile->IsFaceShown() && tile->IsVisible(); }, 200));
    }

    Suspect* perpetrator = nullptr;
};

TEST_F(MiniGamesOnTheController, TheDnaOfAPerpetratorIsReconstructedAndMatched) {
    // A sample of the perpetrator's DNA is on file: the test is there to match it.
    board->GetCaseFile()->GetInfoPage()->All().front()->mDnaOnFile = true;
    FixedRandom zeros(0); // every piece 0 and 0
    SetRandomSource(&zeros);
    board->StartReconstruction(perpetrator);
    ReconBoard* recon = board->GetReconBoard();
    ASSERT_NE(recon, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return recon->FallingPiece() != nullptr; }, 200));
    EXPECT_EQ(recon->MatchesRequired(), 32);
    // Rows 9-12 of 0s but for two cells at the right of row 9: the first piece closes a group
    // of 36, steered there with the keys the controller hands to the board.
    for (int cell = 9 * 9; cell < ReconBoard::kCells; ++cell) {
        if (cell == 9 * 9 + 7 || cell == 9 * 9 + 8) continue;
        auto lone = std::make_unique<ReconPiece>(recon, 0, 0);
        lone->SetCells(cell, -1);
        lone->SetState(ReconPiece::STATE_ONLY_A);
        recon->Occupy(cell, lone.get());
        lone->SnapToTarget();
        recon->AdoptPiece(std::move(lone));
    }
    ReconPiece* piece = recon->FallingPiece();
    h.Key(KEYCODE_DOWN);
    for (int i = 0; i < 3; ++i) h.Key(KEYCODE_UP);
    for (int i = 0; i < 3; ++i) h.Key(KEYCODE_RIGHT);
    ASSERT_EQ(piece->Angle(), 270);
    ASSERT_EQ(ReconBoard::Column(piece->CellB()), 8);
    h.Step(100);
    EXPECT_TRUE(h.SaveFrame(std::string(PELLORIN_BUILD_DIR) + "/recon_on_the_controller.png"));
    ASSERT_TRUE(h.StepUntil([&] { return !recon->IsRunning(); }, 6000));
    EXPECT_EQ(recon->MatchesMade(), 36);
    SetRandomSource(nullptr);
    EXPECT_EQ(Answer(*recon->GetDialogManager()), "Reconstruction Complete.");
    EXPECT_EQ(Answer(*board->GetDialogManager()),
              "DNA testing has shown " + perpetrator->FullName() + " to be one of the perpetrators.");
    EXPECT_EQ(board->Profile()->reputation, 3000);
    ASSERT_TRUE(h.StepUntil([&] { return board->GetReconBoard() == nullptr; }, 400)) << "deleted once finished";
}

TEST_F(MiniGamesOnTheController, AnInterrogatedPerpetratorConfesses) {
    // Everything about this suspect is known already: the interrogation can only bring the
    // confession, and the clues it earns find nothing more to say.
    while (Clue* known = board->GetCaseFile()->GetSuspectPage()->RevealSuspectInfo(perpetrator)) delete known;
    board->StartInterrogation(perpetrator);
    InterrogationBoard* interrogation = board->GetInterrogationBoard();
    ASSERT_NE(interrogation, nullptr);
    EXPECT_FALSE(perpetrator->mInterrogable) << "once per suspect";
    ASSERT_TRUE(h.StepUntil([&] {
        return !interrogation->Tiles().empty() &&
               std::none_of(interrogation->Tiles().begin(), interrogation->Tiles().end(),
                            [](const TessaryTile* t) { return t->IsMoving(); });
    }, 600));
    const std::vector<TessaryTile*> tiles = interrogation->Tiles();
    EXPECT_EQ(interrogation->QuestionsLeft(), int(tiles.size()) / 2 + 3);
    const int infoLeft = board->GetCaseFile()->GetSuspectPage()->CountSuspectInfoLeft();
    FixedRandom certain(0);
    for (TessaryTile* tile : tiles) {
        if (tile->IsRemoved()) continue;
        auto mate = std::find_if(tiles.begin(), tiles.end(), [&](const TessaryTile* t) {
            return t != tile && !t->IsRemoved() && t->GetFace() == tile->GetFace();
        });
        ASSERT_NE(mate, tiles.end());
        if (interrogation->MatchedTiles() + 2 == int(tiles.size())) SetRandomSource(&certain);
        Turn(tile);
        Turn(*mate);
    }
    ASSERT_TRUE(interrogation->IsRoundOver());
    SetRandomSource(nullptr);
    EXPECT_TRUE(interrogation->Confessed());
    EXPECT_EQ(Answer(*interrogation->GetDialogManager()),
              "You have no more questions for this suspect.\nYou have gained additional clues.");
    EXPECT_EQ(Answer(*board->GetDialogManager()),
              "Your interrogation has caused " + perpetrator->FullName() + " to break down and confess to the crime.");
    EXPECT_EQ(board->GetCaseFile()->GetSuspectPage()->CountSuspectInfoLeft(), infoLeft);
    EXPECT_GE(board->Profile()->reputation, 3000) << "a conviction";
    ASSERT_TRUE(h.StepUntil([&] { return board->GetInterrogationBoard() == nullptr; }, 400));
}

TEST_F(MiniGamesOnTheController, AFleeingSuspectIsCaughtAndANewSuspectComesToLight) {
    const int hidden = board->GetCaseFile()->GetSuspectPage()->CountHiddenSuspects();
    ASSERT_GT(hidden, 0);
    board->GetDialogManager()->ShowStoryDialog("Fled.", DIALOG_SUSPECT_FLED)->CloseWithResult(2);
    ASSERT_TRUE(h.StepUntil([&] { return board->GetPursuitBoard() != nullptr; }, 200));
    PursuitBoard* pursuit = board->GetPursuitBoard();
    // Rank 3 deals no pursuit layout: the one-pair board.
    ASSERT_TRUE(h.StepUntil([&] { return pursuit->IsRunning(); }, 200));
    ASSERT_EQ(pursuit->Tiles().size(), 2u);
    const std::vector<TessaryTile*> pair = pursuit->Tiles();
    ASSERT_TRUE(h.StepUntil([&] {
        return std::count_if(pursuit->RoadQueue().begin(), pursuit->RoadQueue().end(),
                             [](const TessaryTile* t) { return t; }) == 2;
    }, 3000));
    for (TessaryTile* tile : pair) {
        ASSERT_TRUE(h.StepUntil([&] { return tile->IsFree() && !tile->IsMoving(); }, 100));
        h.ClickWidget(tile);
    }
    EXPECT_EQ(Answer(*pursuit->GetDialogManager()), "You have successfully apprehended the suspect.");
    EXPECT_EQ(board->GetCaseFile()->GetSuspectPage()->CountHiddenSuspects(), hidden - 1);
    ASSERT_TRUE(h.StepUntil([&] { return board->GetPursuitBoard() == nullptr; }, 400));
}

} // namespace
