// The player's road through the real game, played with clicks and keys at the places where the
// widgets stand: from the logos to the menu and into a first case, classic games at each
// difficulty to a cleared board, the options, changing the player, quitting and starting again.
// Each screen that must appear is waited for, and a frame of it is saved under road/ in the
// build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LogoDisplay.h"
#include "app/MainMenu.h"
#include "app/MusicTracks.h"
#include "app/TessaryApp.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "framework/app/SettingsStore.h"
#include "framework/resources/PakInterface.h"
#include "framework/widgets/EditWidget.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/dialogs/ClassicDialog.h"
#include "investigation/dialogs/LetterDialog.h"
#include "investigation/dialogs/NewProfileDialog.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "model/PlayerProfile.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/game/road/BoardSolver.h"
#include "tests/support/Harness.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/OptionsDialog.h"
#include "ui/StoryDialog.h"

using namespace Sexy;
using roadtest::BoardSolver;

namespace {

class RoadTest : public ::testing::Test {
protected:
    RoadTest() : noLogos({"data/logos/corvane", "data/logos/korvell"}) {
        std::filesystem::create_directories(std::string(PELLORIN_BUILD_DIR) + "/road");
    }
    void TearDown() override {
        h.reset();
        Paks().Clear();
    }
    // The game as the player starts it; without the logos it comes straight to its screens.
    void Start(bool withLogos) {
        Paks().Clear();
        Harness::Options options;
        if (!withLogos) options.dataFolder = noLogos.Path();
        h = std::make_unique<Harness>(options);
        app = &h->Start<TessaryApp>();
    }
    // The same player folders, the program started again.
    void Restart() {
        h->Stop();
        Paks().Clear();
        app = &h->Start<TessaryApp>();
    }
    // A frame drawn after the latest input, saved.
    void Shot(const std::string& name) {
        h->Step(1);
        const std::string path = std::string(PELLORIN_BUILD_DIR) + "/road/" + name + ".png";
        EXPECT_TRUE(h->SaveFrame(path)) << path;
    }
    void WaitFor(const std::function<bool()>& done, const std::string& what, int ticks = 3000) {
        ASSERT_TRUE(h->StepUntil(done, ticks)) << what << " did not appear";
    }
    MainMenu* Menu() const { return app->GetMainMenu(); }
    GameBoard* Board() const { return app->GetGameBoard(); }
    void WaitForMenu() {
        WaitFor([&] { return Menu() && Menu()->IsLoaded(); }, "the main menu");
        WaitFor([&] { return Menu()->IsVisible() && !Menu()->IsFadingIn() && !Board()->IsVisible(); },
                "the menu, faded in, with nothing above it");
    }
    void ClickMenu(int button) {
        KestButton* b = Menu()->FindButton(button);
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->IsDisabled()) << b->mLabel;
        h->ClickWidget(b);
    }
    // The newest dialog of a manager of that class that is still open, waited for.
    template <typename T>
    T* WaitForDialog(const DialogManager& manager, const std::string& what, int id = -1) {
        T* found = nullptr;
        const bool came = h->StepUntil(
            [&] {
                for (auto it = manager.Dialogs().rbegin(); it != manager.Dialogs().rend() && !found; ++it)
                    if (auto* d = dynamic_cast<T*>(*it); d && !d->IsFadingOut() && !d->IsDone() &&
                                                         (id < 0 || d->GetDialogId() == id))
                        found = d;
                return found != nullptr;
            },
            3000);
        EXPECT_TRUE(came) << what << " did not appear";
        if (found) h->Step(60); // faded in
        return found;
    }
    static KestButton* ButtonOf(const KestDialog* dialog, int id) {
        for (KestButton* b : dialog->Buttons())
            if (b->Id() == id) return b;
        return nullptr;
    }
    void ClickButton(KestButton* button, const std::string& what) {
        ASSERT_NE(button, nullptr) << what;
        ASSERT_TRUE(button->IsVisible() && !button->IsDisabled()) << what;
        h->ClickWidget(button);
    }
    LocationBoard* Location() const { return Board()->GetLocationBoard(); }
    bool Settled() const {
        const LocationBoard* board = Location();
        auto still = [](const std::vector<TessaryTile*>& tiles) {
            return std::none_of(tiles.begin(), tiles.end(), [](const TessaryTile* t) { return t->IsMoving(); });
        };
        if (!still(board->Tiles()) || !still(board->Bag().Tiles())) return false;
        for (const TessaryTile* t : board->RemovedTiles())
            if (!t->HasArrived()) return false;
        return board->PendingPairs().empty();
    }
    void ClickTile(const TessaryTile* tile) {
        const Point at = tile->AbsolutePosition();
        h->Click(at.x + tile->mWidth / 2, at.y + tile->mHeight / 2);
    }
    static void SaveProfile(const std::string& name, int casesStarted) {
        PlayerProfile p;
        p.name = name;
        p.casesStarted = casesStarted;
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + p.GetSaveFileName()));
        ASSERT_TRUE(file.WriteHeaderBlock(&p));
        ASSERT_TRUE(file.Close());
    }

    test::DataFolder noLogos;
    std::unique_ptr<Harness> h;
    TessaryApp* app = nullptr;
};

TEST_F(RoadTest, FromTheLogosThroughANewPlayerToTheFirstCase) {
    Start(true);
    LogoDisplay* logos = app->GetLogoDisplay();
    ASSERT_NE(logos, nullptr);
    ASSERT_TRUE(logos->IsRunning());
    h->Step(400);
    Shot("01_logos");
    // The publisher's and the developer's logos give way to a click.
    int ticks = 0;
    WaitFor(
        [&] {
            if (++ticks % 40 == 0 && logos->Timeline() > 760) h->Click(400, 300);
            return !logos->IsRunning();
        },
        "the end of the logos", 1400);

    WaitForMenu();
    EXPECT_EQ(CurrentMusicTrack(), TRACK_MENU);
    EXPECT_EQ(Menu()->Alpha(), 255);
    EXPECT_EQ(app->GetCurrentProfile(), nullptr);
    EXPECT_TRUE(Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled());
    Shot("02_menu");

    // "new investigation" without a player asks for one.
    ClickMenu(MainMenu::BUTTON_NEW_INVESTIGATION);
    auto* profiles = WaitForDialog<ProfileDialog>(*Menu()->Dialogs(), "the profile dialog", 8);
    ASSERT_NE(profiles, nullptr);
    EXPECT_TRUE(profiles->ProfileButtons().empty());
    Shot("03_profiles");
    ClickButton(profiles->NewProfileButton(), "New Profile");
    auto* ask = WaitForDialog<NewProfileDialog>(profiles->Dialogs(), "the new-profile dialog");
    ASSERT_NE(ask, nullptr);
    h->Type("Ada Moss");
    EXPECT_EQ(ask->NameField()->GetText(), "Ada Moss");
    Shot("04_new_profile");
    ClickButton(ButtonOf(ask, NEW_PROFILE_CREATE), "Create Profile");
    h->Step(60);
    ASSERT_EQ(profiles->ProfileButtons().size(), 1u);
    EXPECT_EQ(profiles->ProfileButtons()[0]->mLabel, "Ada Moss");
    EXPECT_TRUE(profiles->ProfileButtons()[0]->IsHighlighted());
    EXPECT_EQ(app->mDefaultProfileName, "Ada_Moss.sav");
    Shot("05_profile_created");

    // Closing it goes on to the investigation: the game loads over the fading menu.
    ClickButton(ButtonOf(profiles, PROFILE_CLOSE), "Close");
    ASSERT_NE(app->GetCurrentProfile(), nullptr);
    EXPECT_EQ(app->GetCurrentProfile()->name, "Ada Moss");
    EXPECT_TRUE(Board()->IsVisible());
    EXPECT_FALSE(Board()->IsClassicMode());
    h->Step(3);
    Shot("06_loading");

    // A first case opens with its letter.
    auto* letter = WaitForDialog<NewGameDialog>(*Board()->GetDialogManager(), "the first-case letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_FALSE(Menu()->IsVisible());
    Shot("07_first_case_letter");
    ClickButton(letter->Button(), "the letter's button");
    h->Step(60);
    const PlayerProfile* player = app->GetCurrentProfile();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->casesStarted, 1);
    EXPECT_TRUE(player->caseInProgress);
    ASSERT_NE(Board()->GetCaseFile(), nullptr);
    EXPECT_GE(Board()->GetCaseFile()->CountPerps(), 1) << "a case was made";
    Shot("08_case_started");
}

TEST_F(RoadTest, ClassicGamesAtEachDifficultyToAClearedBoardAndItsBonus) {
    Start(false);
    WaitForMenu();
    struct Level {
        int button;
        const char* name;
    };
    bool first = true;
    for (const Level level : {Level{CLASSIC_EASY, "easy"}, Level{CLASSIC_MEDIUM, "medium"}, Level{CLASSIC_HARD, "hard"}}) {
        SCOPED_TRACE(level.name);
        const std::string name = std::string("classic_") + level.name;
        ClickMenu(MainMenu::BUTTON_CLASSIC);
        EXPECT_TRUE(Board()->IsVisible());
        EXPECT_TRUE(Board()->IsClassicMode());
        EXPECT_TRUE(Menu()->IsVisible()) << "the menu stays below a classic game";
        auto* difficulty = WaitForDialog<ClassicDialog>(*Board()->GetDialogManager(), "the difficulty dialog");
        ASSERT_NE(difficulty, nullptr);
        if (first) Shot("10_classic_difficulty");
        ClickButton(ButtonOf(difficulty, level.button), level.name);
        WaitFor([&] { return Location()->IsActive() && !Location()->Tiles().empty() && Settled(); }, "a dealt board");
        h->Step(60);
        Shot(name + "_dealt");

        GameUI* hud = Location()->GetGameUI();
        ASSERT_NE(hud, nullptr);
        if (first) {
            // The options in play, and back to the board.
            ClickButton(hud->FindButton(HUD_BUTTON_OPTIONS), "Options");
            auto* options = WaitForDialog<OptionsDialog>(*Board()->GetDialogManager(), "the options in play", 14);
            ASSERT_NE(options, nullptr);
            EXPECT_FALSE(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU)->IsDisabled());
            Shot("11_options_in_play");
            ClickButton(options->FindButton(OptionsDialog::BUTTON_CLOSE), "CLOSE");
            WaitFor([&] { return Board()->GetDialogManager()->IsEmpty(); }, "the options closed");
        }

        const std::vector<const TessaryTile*> plan = BoardSolver(*Location()).Solve();
        ASSERT_FALSE(plan.empty()) << "no way through this deal";
        for (size_t i = 0; i < plan.size(); ++i) {
            ASSERT_TRUE(plan[i]->IsFree()) << "move " << i;
            ClickTile(plan[i]);
            WaitFor([&] { return Settled(); }, "the tiles at rest", 1000);
            if (i == plan.size() / 2) Shot(name + "_half");
        }
        EXPECT_GT(Board()->ClassicScore(), 0);
        auto* cleared =
            WaitForDialog<StoryDialog>(*Board()->GetDialogManager(), "the cleared board's score", DIALOG_CLASSIC_FINISHED);
        ASSERT_NE(cleared, nullptr);
        EXPECT_EQ(cleared->Text().rfind("Congratulations, you've cleared the board\n\nScore:", 0), 0u) << cleared->Text();
        EXPECT_NE(cleared->Text().find("Time Bonus: "), std::string::npos);
        EXPECT_NE(cleared->Text().find("Total:"), std::string::npos);
        Shot(name + "_cleared");
        ClickButton(ButtonOf(cleared, 2), "Ok");
        WaitForMenu();
        first = false;
    }

    // In a classic game "MAIN MENU" goes back at once.
    ClickMenu(MainMenu::BUTTON_CLASSIC);
    auto* difficulty = WaitForDialog<ClassicDialog>(*Board()->GetDialogManager(), "the difficulty dialog");
    ASSERT_NE(difficulty, nullptr);
    ClickButton(ButtonOf(difficulty, CLASSIC_EASY), "easy");
    WaitFor([&] { return Location()->IsActive() && Settled(); }, "a dealt board");
    ClickButton(Location()->GetGameUI()->FindButton(HUD_BUTTON_OPTIONS), "Options");
    auto* options = WaitForDialog<OptionsDialog>(*Board()->GetDialogManager(), "the options in play", 14);
    ASSERT_NE(options, nullptr);
    ClickButton(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU), "MAIN MENU");
    WaitForMenu();
    Shot("12_back_from_classic");
}

TEST_F(RoadTest, OptionsAndChangingPlayerFromTheMenuThenQuitAndStartAgain) {
    Start(false);
    h->Stop();
    SaveProfile("Ada", 2);
    SaveProfile("Bo", 0);
    {
        SettingsStore settings("Oakhollow\\Pellorin");
        (void)settings.Load();
        settings.WriteString("DefaultProfileName", "Ada.sav");
        ASSERT_TRUE(settings.Save());
    }
    Restart();
    WaitForMenu();
    EXPECT_EQ(Menu()->GreetingText(), "Welcome Back, Detective Ada");
    EXPECT_FALSE(Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled());
    Shot("20_menu_greeting");

    ClickMenu(MainMenu::BUTTON_OPTIONS);
    auto* options = WaitForDialog<OptionsDialog>(*Menu()->Dialogs(), "the options", 6);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU)->IsDisabled());
    KestButton* tutorial = options->FindButton(OptionsDialog::BUTTON_TUTORIAL);
    ASSERT_NE(tutorial, nullptr) << "a player has a tutorial switch";
    EXPECT_EQ(tutorial->mLabel, "HIDE TUTORIAL");
    KestButton* mute = options->FindButton(OptionsDialog::BUTTON_MUTE);
    ClickButton(mute, "MUTE ALL");
    EXPECT_TRUE(app->IsMuted());
    EXPECT_EQ(mute->mLabel, "UNMUTE ALL");
    Shot("21_options");
    ClickButton(mute, "UNMUTE ALL");
    EXPECT_FALSE(app->IsMuted());
    ClickButton(options->FindButton(OptionsDialog::BUTTON_CLOSE), "CLOSE");
    WaitFor([&] { return Menu()->Dialogs()->IsEmpty(); }, "the options closed");

    ClickMenu(MainMenu::BUTTON_CHANGE_PLAYER);
    auto* profiles = WaitForDialog<ProfileDialog>(*Menu()->Dialogs(), "the profile dialog", 7);
    ASSERT_NE(profiles, nullptr);
    ASSERT_EQ(profiles->ProfileButtons().size(), 2u);
    EXPECT_TRUE(profiles->ProfileButtons()[0]->IsHighlighted()) << "the current player";
    ClickButton(profiles->ProfileButtons()[1], "Bo");
    Shot("22_change_player");
    ClickButton(ButtonOf(profiles, PROFILE_CLOSE), "Close");
    h->Step(60);
    EXPECT_EQ(Menu()->GreetingText(), "Welcome Back, Detective Bo");
    EXPECT_TRUE(Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled()) << "Bo has no case to continue";
    Shot("23_new_greeting");

    ClickMenu(MainMenu::BUTTON_QUIT);
    EXPECT_TRUE(app->IsShuttingDown());

    // The next start remembers the player.
    Restart();
    WaitForMenu();
    EXPECT_EQ(Menu()->GreetingText(), "Welcome Back, Detective Bo");
}

} // namespace
