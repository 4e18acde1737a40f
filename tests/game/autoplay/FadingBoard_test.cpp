// Clicks on a board that is fading out after the player left it for the menu: nothing is played,
// no tip opens over the menu, and the case clock stays stopped there.
#include <gtest/gtest.h>

#include <list>

#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "investigation/GameBoard.h"
#include "model/CaseTimer.h"
#include "tests/game/badinput/BadInputFixture.h"

namespace Sexy {
namespace {

using badinput::Game;

TEST(FadingBoard, TakesNoClicksAfterThePlayerLeftForTheMenu) {
    test::DataFolder data({"data/logos/corvane", "data/logos/korvell"});
    Game game(data.Path());
    PlayerProfile player = badinput::Player("Ada Moss", 2);
    player.showTutorial = true; // the first click's tip is still to come
    player.tipPending.fill(false);
    player.tipPending[LocationBoard::kTipFirstClick] = true;
    Game::SaveHeader(player);
    Game::ChoosePlayer("Ada_Moss.sav");
    game.Start();
    game.ClickMenu(MainMenu::BUTTON_CONTINUE);
    ASSERT_NO_FATAL_FAILURE(game.ReadCaseIntro());
    LocationBoard* board = game.Board()->GetLocationBoard();
    ASSERT_TRUE(game.h->StepUntil([&] { return board->IsActive(); }, 1000));
    game.h->Step(100);
    for (KestDialog* d : std::list<KestDialog*>(game.Board()->GetDialogManager()->Dialogs()))
        if (!d->Buttons().empty()) game.h->ClickWidget(d->Buttons().front());
    game.h->Step(100);
    ASSERT_TRUE(game.app->GetCurrentProfile()->IsTipPending(LocationBoard::kTipFirstClick));

    const TessaryTile* free = nullptr;
    for (const TessaryTile* t : board->Tiles())
        if (t->IsFree() && game.h->Widgets().WidgetAt(Harness::CentreOf(t).x, Harness::CentreOf(t).y) == t) free = t;
    ASSERT_NE(free, nullptr);
    const Point at = Harness::CentreOf(free);

    // The way out the options take once their question is answered.
    game.Board()->ExitToMenu();
    game.h->Step(5);
    ASSERT_TRUE(board->IsVisible()) << "still fading";
    game.h->Click(at.x, at.y);
    EXPECT_TRUE(board->Bag().Tiles().empty()) << "the tile was played";
    ASSERT_TRUE(game.BackAtTheMenu());
    game.h->Step(200);
    EXPECT_TRUE(game.Board()->GetDialogManager()->Dialogs().empty()) << "a tip over the menu";
    EXPECT_FALSE(game.Board()->Timer()->IsRunning()) << "the case clock runs at the menu";
    EXPECT_TRUE(game.app->GetCurrentProfile()->IsTipPending(LocationBoard::kTipFirstClick));
}

} // namespace
} // namespace Sexy
