// The real application moving between the menu and the game: a classic board dealt under its
// heads-up display, and investigations that cannot start going back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "app/MusicTracks.h"
#include "app/TessaryApp.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/GameBoard.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"
#include "ui/DialogManager.h"
#include "ui/KestDialog.h"
#include "ui/KestButton.h"

using namespace Sexy;

namespace {

class FlowTest : public ::testing::Test {
protected:
    FlowTest() : data({"data/logos/corvane", "data/logos/korvell"}) {}
    void SetUp() override {
        Paks().Clear();
        Harness::Options options;
        options.dataFolder = data.Path();
        h = std::make_unique<Harness>(options);
        app = &h->Start<TessaryApp>();
        board = app->GetGameBoard();
        ASSERT_NE(board, nullptr) << "the screens come at once without the first logos";
        // The title menu's group, which its own loader brings before the menu can be used.
        ASSERT_TRUE(test::WaitForTitleMenu(*h, *app));
        ASSERT_TRUE(app->mResourceManager->LoadGroup("Title") && BindTitleResources(app->mResourceManager));
    }
    void TearDown() override {
        h.reset();
        Paks().Clear();
    }
    void StepUntilLoaded() { ASSERT_TRUE(h->StepUntil([&] { return board->IsLoaded(); }, 3000)); }

    test::DataFolder data;
    std::unique_ptr<Harness> h;
    TessaryApp* app = nullptr;
    GameBoard* board = nullptr;
};

TEST_F(FlowTest, AClassicGameDealsABoardUnderItsDisplay) {
    EXPECT_EQ(TheGameBoard(), board);
    EXPECT_EQ(TheGameHost(), board);
    app->StartClassicGame();
    EXPECT_TRUE(board->IsVisible());
    EXPECT_TRUE(board->IsClassicMode());
    StepUntilLoaded();
    LocationBoard* location = board->GetLocationBoard();
    ASSERT_NE(location, nullptr);
    EXPECT_TRUE(location->IsVisible());
    GameUI* hud = location->GetGameUI();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->Mode(), HUD_MODE_CLASSIC);
    EXPECT_EQ(hud->Caption(), "Classic Tessary");

    // The classic dialog asks for the difficulty: "Medium".
    h->Step(60);
    ASSERT_EQ(board->GetDialogManager()->Dialogs().size(), 1u);
    KestDialog* classic = board->GetDialogManager()->Dialogs().front();
    EXPECT_EQ(classic->GetDialogId(), DIALOG_CLASSIC);
    const std::string dialogShot = std::string(PELLORIN_BUILD_DIR) + "/controller_classic_dialog.png";
    EXPECT_TRUE(h->SaveFrame(dialogShot)) << dialogShot;
    KestButton* medium = nullptr;
    for (KestButton* b : classic->Buttons())
        if (b->Id() == 5) medium = b;
    ASSERT_NE(medium, nullptr);
    h->ClickWidget(medium);
    EXPECT_EQ(board->ClassicDifficulty(), 1);
    ASSERT_FALSE(location->Tiles().empty());
    h->Step(300);
    const std::string shot = std::string(PELLORIN_BUILD_DIR) + "/controller_classic.png";
    EXPECT_TRUE(h->SaveFrame(shot)) << shot;

    // The bars and the buttons of the classic game are on the screen, the tiles above the scene.
    const MemoryImage& frame = h->FrameImage();
    EXPECT_EQ(frame.PixelAt(20, 5), UI_BOARD_TOP->PixelAt(20, 5));
    EXPECT_EQ(frame.PixelAt(200, 595), UI_BOARD_BOTTOM->PixelAt(200, 35));
    for (int id : {1, 32, 64, 128}) EXPECT_TRUE(hud->FindButton(id)->IsVisible()) << id;
    for (int id : {2, 4, 8, 16}) EXPECT_FALSE(hud->FindButton(id)->IsVisible()) << id;
    const TessaryTile* tile = location->Tiles().front();
    const Point at = tile->AbsolutePosition();
    EXPECT_NE(frame.PixelAt(at.x + 17, at.y + 23), hud->SceneImage()->PixelAt(at.x + 17, at.y + 23 - 48));

    // The hint button costs nothing in a classic game: it adds five seconds to the clock.
    const int32_t before = board->Timer()->Remaining();
    h->ClickWidget(hud->FindButton(HUD_BUTTON_HINT));
    EXPECT_GE(board->Timer()->Remaining(), before + 5000);
    app->ReturnToMenu();
    EXPECT_EQ(CurrentMusicTrack(), TRACK_MENU);
    h->Step(60);
    EXPECT_FALSE(board->IsVisible());
}

TEST_F(FlowTest, AContinueThatCannotStartLeavesTheMenuAlone) {
    // The profile says a case is in progress, but its save file is gone.
    PlayerProfile profile;
    profile.name = "Ada Moss";
    profile.GetSaveFileName();
    profile.casesStarted = 3;
    profile.caseInProgress = true;
    board->SetProfile(&profile);

    // "Game" loads first: the controller shows its progress bar, then goes back to the menu.
    app->ContinueInvestigation();
    EXPECT_TRUE(board->IsVisible());
    StepUntilLoaded();
    h->Step(80);
    EXPECT_FALSE(board->IsVisible());
    EXPECT_EQ(CurrentMusicTrack(), TRACK_MENU);
    EXPECT_TRUE(board->Profile()->caseInProgress) << "the profile is as it was";

    // Loaded already: the controller never comes up.
    app->ContinueInvestigation();
    EXPECT_FALSE(board->IsVisible());
    h->Step(10);
    EXPECT_FALSE(board->IsVisible());

    // An investigation without a profile goes back to the menu the same way.
    board->SetProfile(nullptr);
    app->StartNewInvestigation();
    EXPECT_FALSE(board->IsVisible());
}

TEST_F(FlowTest, AnInvestigationChosenWhileLoadingWithoutAProfileDoesNotStayUp) {
    app->StartNewInvestigation();
    EXPECT_TRUE(board->IsVisible()) << "the progress bar shows over the controller";
    StepUntilLoaded();
    h->Step(80);
    EXPECT_FALSE(board->IsVisible());
    EXPECT_EQ(CurrentMusicTrack(), TRACK_MENU);
}

} // namespace
