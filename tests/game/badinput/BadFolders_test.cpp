// Folders the game cannot write, as a player meets them: the settings folder, the data folder,
// and a save that cannot be written in the middle of a case. The game keeps running and says what
// was not kept; nothing it had is overwritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/MainMenu.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/dialogs/ClassicDialog.h"
#include "investigation/dialogs/NewProfileDialog.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#include "tests/game/badinput/BadInputFixture.h"
#include "ui/KestButton.h"

namespace Sexy {
namespace {

namespace fs = std::filesystem;
using badinput::Game;
using badinput::Player;

// A plain file where the folder should be: no one, not even root, can write below it.
void BlockFolder(const std::string& folder) {
    // A stream cannot open a path where a directory stands, so the folder goes first; remove_all
    // is also content when there is nothing to remove.
    fs::remove_all(folder);
    std::ofstream(folder) << "not a folder";
}

// The data folder is a member so that it outlives the Game each test makes as a local and points
// at it.
class BadFolderTest : public ::testing::Test {
protected:
    BadFolderTest() : data({"data/logos/corvane", "data/logos/korvell"}) {}
    test::DataFolder data;
};

TEST_F(BadFolderTest, WithoutASettingsFolderTheGamePlaysAndSaysTheSettingsAreNotKept) {
    Game game(data.Path());
    // Only a constructed Game has a harness to ask for the folder, and the block has to be in
    // place before Start runs the app.
    BlockFolder(game.h->ConfigHome());
    // Capturing from before Start until after Stop catches the line whether it is written at
    // start-up, in play or at shutdown.
    testing::internal::CaptureStderr();
    game.Start();
    game.ClickMenu(MainMenu::BUTTON_CLASSIC);
    EXPECT_NE(game.WaitForDialog<ClassicDialog>(*game.Board()->GetDialogManager()), nullptr);
    game.Stop();
    const std::string said = testing::internal::GetCapturedStderr();
    // Stop clears only the app pointer; the harness lives on, so its message boxes and folder
    // paths can still be read here.
    EXPECT_TRUE(game.h->MessageBoxes().empty());
    const std::string line = "Settings could not be written to " + game.h->ConfigHome() + "/Oakhollow/Pellorin/settings";
    EXPECT_NE(said.find(line), std::string::npos) << said;
}

TEST_F(BadFolderTest, WithoutADataFolderANewPlayerIsRefusedAndClassicGamesStillPlay) {
    Game game(data.Path());
    BlockFolder(game.h->DataHome());
    game.Start();
    game.ClickMenu(MainMenu::BUTTON_NEW_INVESTIGATION);
    auto* profiles = game.WaitForDialog<ProfileDialog>(*game.Menu()->Dialogs());
    ASSERT_NE(profiles, nullptr);
    game.h->ClickWidget(profiles->NewProfileButton());
    auto* ask = game.WaitForDialog<NewProfileDialog>(profiles->Dialogs());
    ASSERT_NE(ask, nullptr);
    game.h->Type("Ada Moss");
    for (KestButton* b : ask->Buttons())
        if (b->Id() == NEW_PROFILE_CREATE) game.h->ClickWidget(b);
    game.h->Step(60);
    // Exactly one box is required before it is indexed, and the same count is checked again at the
    // end to show that the classic game added none.
    ASSERT_EQ(game.h->MessageBoxes().size(), 1u);
    EXPECT_EQ(game.h->MessageBoxes()[0].text, "Error creating new profile.");
    EXPECT_TRUE(profiles->ProfileButtons().empty());
    EXPECT_EQ(game.app->GetCurrentProfile(), nullptr);
    for (KestButton* b : profiles->Buttons())
        if (b->Id() == PROFILE_CLOSE) game.h->ClickWidget(b);
    game.h->Step(60);
    EXPECT_FALSE(game.Board()->IsVisible()) << "no investigation without a player";

    game.ClickMenu(MainMenu::BUTTON_CLASSIC);
    EXPECT_NE(game.WaitForDialog<ClassicDialog>(*game.Board()->GetDialogManager()), nullptr);
    EXPECT_EQ(game.h->MessageBoxes().size(), 1u);
}

TEST_F(BadFolderTest, ACaseThatCannotBeSavedIsToldAndPlayGoesOn) {
    Game game(data.Path());
    Game::SaveHeader(Player("Ada Moss", 0));
    Game::ChoosePlayer("Ada_Moss.sav");
    game.Start();
    // The save is first written normally, with its place still free; only the next write, after
    // the map is open, is made to fail.
    badinput::PlayToTheCrimeSceneAndBack(game);
    game.ClickMenu(MainMenu::BUTTON_CONTINUE);
    CityMap* map = game.Board()->GetCityMap();
    // The map must both take clicks and be fully opaque, or the click on a marker below could come
    // too early.
    ASSERT_TRUE(game.h->StepUntil([&] { return map->AcceptsClicks() && map->Alpha() == 255; }, 3000));
    ASSERT_TRUE(game.h->MessageBoxes().empty());

    // The save's place taken under the running game: a folder where the file was.
    const std::string path = GetSavesFolder() + "Ada_Moss.sav";
    // The file has to go first, since create_directory does not replace a file with a folder.
    fs::remove(path);
    fs::create_directory(path);
    MapLocation* next = nullptr;
    // The last marker that is not the player's own place wins; with none, next stays null and the
    // test stops.
    for (MapLocation* marker : map->ShownMarkers())
        if (!marker->IsCurrentLocation()) next = marker;
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(game.ClickOn(next));
    // No steps are run between the click and this check, so the failed save must already be told
    // when ClickOn returns.
    ASSERT_EQ(game.h->MessageBoxes().size(), 1u);
    EXPECT_EQ(game.h->MessageBoxes()[0].caption, "FATAL ERROR");
    EXPECT_EQ(game.h->MessageBoxes()[0].text, "Your case could not be saved to " + path + ".");
    // The caption says FATAL ERROR, yet here the box must not end the run.
    EXPECT_FALSE(game.app->IsShuttingDown());
    EXPECT_TRUE(game.h->StepUntil([&] { return game.Board()->GetLocationBoard()->IsVisible(); }, 300))
        << "the player goes on to the place";
}

} // namespace
} // namespace Sexy
