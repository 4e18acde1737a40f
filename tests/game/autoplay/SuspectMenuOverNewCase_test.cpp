// A suspect's menu still open when the next case is dealt (the clock ran out over it, and the
// player chose the next case): the suspects it names are gone, so the menu must go with them.
#include <gtest/gtest.h>

#include <vector>

#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/dialogs/SuspectDialog.h"
#include "tests/game/badinput/BadInputFixture.h"

namespace Sexy {
namespace {

using badinput::Game;

TEST(SuspectMenuOverNewCase, GoesWithTheSuspectsOfTheCaseBefore) {
    test::DataFolder data({"data/logos/corvane", "data/logos/korvell"});
    Game game(data.Path());
    Game::SaveHeader(badinput::Player("Ada Moss", 2));
    Game::ChoosePlayer("Ada_Moss.sav");
    game.Start();
    game.ClickMenu(MainMenu::BUTTON_CONTINUE);
    ASSERT_NO_FATAL_FAILURE(game.ReadCaseIntro());
    game.h->Step(100);

    SuspectPage* page = game.Board()->GetCaseFile()->GetSuspectPage();
    ASSERT_FALSE(page->Revealed().empty());
    page->OpenSuspectDialog(page->Revealed().front());
    auto* menu = game.WaitForDialog<SuspectDialog>(page->Dialogs());
    ASSERT_NE(menu, nullptr);
    KestButton* exclude = menu->FindButton(SuspectDialog::EXCLUDE_BUTTON);
    ASSERT_NE(exclude, nullptr);
    const Point at = Harness::CentreOf(exclude);

    ASSERT_TRUE(game.Board()->NewCase());
    EXPECT_TRUE(page->Dialogs().Dialogs().empty()) << "a menu of a suspect no longer in the case";
    // Where its button was, a click finds the new case's screens, not the old suspect.
    game.h->Click(at.x, at.y);
    game.h->Step(60);
    EXPECT_FALSE(game.app->IsShuttingDown());
}

} // namespace
} // namespace Sexy
