// Leaving for the menu a moment after matching a clue pair: the pair's clue is paid as the board
// fades, and it must be in the save the exit writes, or "continue case" loses it.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "model/PlayerProfile.h"
#include "tests/game/badinput/BadInputFixture.h"
#include "tests/support/BoardSolver.h"
#include "ui/ConfirmDialog.h"
#include "ui/OptionsDialog.h"

namespace Sexy {
namespace {

using badinput::Game;

bool IsClue(const TessaryTile* t) { return t->GetType() >= TILE_TYPE_SUSPECT_INFO && t->GetType() <= TILE_TYPE_DNA; }

TEST(LeaveMidPair, AClueMatchedJustBeforeGoingToTheMenuIsInTheSave) {
    test::DataFolder data({"data/logos/corvane", "data/logos/korvell"});
    Game game(data.Path());
    Game::SaveHeader(badinput::Player("Ada Moss", 0));
    Game::ChoosePlayer("Ada_Moss.sav");
    game.Start();
    game.ClickMenu(MainMenu::BUTTON_NEW_INVESTIGATION);
    ASSERT_NO_FATAL_FAILURE(game.ReadFirstCaseLetter());
    ASSERT_NO_FATAL_FAILURE(game.ReadCaseIntro());
    LocationBoard* board = game.Board()->GetLocationBoard();
    ASSERT_TRUE(game.h->StepUntil([&] { return board->IsActive(); }, 1000));
    // The case's letter, and whatever a clue paid on the way brings, is read and closed.
    auto readDialogs = [&] {
        for (int i = 0; i < 5; ++i) {
            game.h->Step(60);
            const auto dialogs = game.Board()->GetDialogManager()->Dialogs(); // a copy: clicks change it
            for (KestDialog* d : dialogs)
                if (!d->IsFadingOut() && !d->IsDone() && !d->Buttons().empty()) game.h->ClickWidget(d->Buttons().front());
        }
        game.h->Step(60);
    };
    readDialogs();

    // Played by the solver's plan up to the click that completes a clue pair.
    const std::vector<const TessaryTile*> plan = BoardSolver(*board).Solve();
    ASSERT_FALSE(plan.empty());
    bool matched = false;
    for (const TessaryTile* tile : plan) {
        const TessaryTile* top = board->Bag().Top();
        const bool completesClue = top && IsClue(tile) && top->GetFace() == tile->GetFace() && top->GetType() == tile->GetType();
        const Point at = Harness::CentreOf(tile);
        Widget* there = game.h->Widgets().WidgetAt(at.x, at.y);
        ASSERT_EQ(there, tile) << (there ? typeid(*there).name() : "nothing") << " lies over the tile";
        game.h->Click(at.x, at.y);
        if (completesClue) {
            matched = true;
            break;
        }
        readDialogs();
    }
    ASSERT_TRUE(matched) << "the board has a clue pair";

    // Straight to the options and back to the menu, before the board has paid the pair.
    GameUI* hud = GameBoard::FindHud(board);
    game.h->ClickWidget(hud->FindButton(HUD_BUTTON_OPTIONS));
    auto* options = game.WaitForDialog<OptionsDialog>(*game.Board()->GetDialogManager());
    ASSERT_NE(options, nullptr);
    game.h->ClickWidget(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU));
    auto* sure = game.WaitForTopDialog<ConfirmDialog>();
    ASSERT_NE(sure, nullptr);
    game.h->ClickWidget(sure->Buttons().front());
    ASSERT_TRUE(game.BackAtTheMenu());
    game.h->Step(100);

    const PlayerProfile* live = game.app->GetCurrentProfile();
    ASSERT_NE(live, nullptr);
    EXPECT_GT(live->cluesFound, 0);
    SaveFile file;
    PlayerProfile onFile;
    ASSERT_TRUE(file.OpenForRead(GetSavesFolder() + "Ada_Moss.sav"));
    ASSERT_TRUE(file.ReadHeaderBlock(&onFile));
    EXPECT_EQ(onFile.cluesFound, live->cluesFound);
    EXPECT_EQ(onFile.reputation, live->reputation);
    game.Stop();
}

} // namespace
} // namespace Sexy
