#pragma once
// The game as the player starts and plays it, without the first logos, on the folders of one
// harness: menu clicks, dialogs waited for, the players on file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainMenu.h"
#include "boards/LocationBoard.h"
#include "boards/hud/GameUI.h"
#include "app/TessaryApp.h"
#include "framework/app/SettingsStore.h"
#include "framework/resources/PakInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/dialogs/LetterDialog.h"
#include "investigation/dialogs/NewCaseDialog.h"
#include "model/PlayerProfile.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/OpenDialogs.h"
#include "ui/ConfirmDialog.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/KestDialog.h"
#include "ui/OptionsDialog.h"

namespace Sexy::badinput {

// The game as the player starts it, without the first logos, on the folders of one harness.
class Game {
public:
    explicit Game(const std::string& dataFolder) {
        Paks().Clear();
        Harness::Options options;
        options.dataFolder = dataFolder;
        h = std::make_unique<Harness>(options);
    }
    ~Game() { Paks().Clear(); }
    void Start() {
        Paks().Clear();
        app = &h->Start<TessaryApp>();
        ASSERT_TRUE(test::WaitForTitleMenu(*h, *app));
        h->Step(60);
    }
    void Stop() {
        h->Stop();
        app = nullptr;
    }
    MainMenu* Menu() const { return app->GetMainMenu(); }
    GameBoard* Board() const { return app->GetGameBoard(); }
    void ClickMenu(int id) {
        KestButton* b = Menu()->FindButton(id);
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->IsDisabled()) << b->mLabel;
        h->ClickWidget(b);
    }
    // Clicks a point where the widget itself takes the mouse (shapes are not always rectangles,
    // and other widgets may lie over parts of it); false when there is none.
    bool ClickOn(const Widget* widget) {
        const Point at = widget->AbsolutePosition();
        for (int dy = 0; dy < widget->mHeight; dy += 2)
            for (int dx = 0; dx < widget->mWidth; dx += 2)
                if (h->Widgets().WidgetAt(at.x + dx, at.y + dy) == widget) {
                    h->Click(at.x + dx, at.y + dy);
                    return true;
                }
        return false;
    }
    // The newest open dialog of that class in a manager, waited for and faded in.
    template <typename T>
    T* WaitForDialog(const DialogManager& manager) {
        T* found = nullptr;
        h->StepUntil(
            [&] {
                found = NewestOpen<T>(manager);
                return found != nullptr;
            },
            3000);
        if (found) h->Step(60);
        return found;
    }
    // The first-case letter of a new career, read and closed.
    void ReadFirstCaseLetter() {
        auto* letter = WaitForDialog<NewGameDialog>(*Board()->GetDialogManager());
        ASSERT_NE(letter, nullptr);
        h->ClickWidget(letter->Button());
    }
    // The case's introduction, read: it takes the player to the crime scene.
    void ReadCaseIntro() {
        auto* intro = WaitForDialog<NewCaseDialog>(*Board()->GetDialogManager());
        ASSERT_NE(intro, nullptr);
        ASSERT_FALSE(intro->Buttons().empty());
        h->ClickWidget(intro->Buttons().front());
    }
    // The topmost open dialog of the screen when it is of that class, waited for and faded in.
    template <typename T>
    T* WaitForTopDialog() {
        T* found = nullptr;
        h->StepUntil(
            [&] {
                found = nullptr;
                for (auto it = h->Widgets().Children().rbegin(); it != h->Widgets().Children().rend(); ++it)
                    if (auto* d = dynamic_cast<KestDialog*>(*it); d && d->IsVisible() && !d->IsFadingOut()) {
                        found = dynamic_cast<T*>(d);
                        break;
                    }
                return found != nullptr;
            },
            3000);
        if (found) h->Step(60);
        return found;
    }
    bool BackAtTheMenu() {
        return h->StepUntil([&] { return Menu()->IsVisible() && !Menu()->IsFadingIn() && !Board()->IsVisible(); }, 3000);
    }
    static void SaveHeader(const PlayerProfile& p) {
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + PlayerProfile(p).GetSaveFileName()));
        ASSERT_TRUE(file.WriteHeaderBlock(&p));
        ASSERT_TRUE(file.Close());
    }
    static void ChoosePlayer(const std::string& saveFileName) {
        SettingsStore settings("Oakhollow\\Pellorin");
        (void)settings.Load();
        settings.WriteString("DefaultProfileName", saveFileName);
        ASSERT_TRUE(settings.Save());
    }

    std::unique_ptr<Harness> h;
    TessaryApp* app = nullptr;
};

inline PlayerProfile Player(const std::string& name, int casesStarted) {
    PlayerProfile p;
    p.name = name;
    p.casesStarted = casesStarted;
    p.showTutorial = false;
    p.GetSaveFileName();
    return p;
}

// A case as the game saves it: a new investigation played to the crime scene, then back to the
// menu through the options, which saves it. The case data's serials belong to the run, so the
// case is made in the run that reads it back.
inline void PlayToTheCrimeSceneAndBack(Game& game) {
    game.ClickMenu(MainMenu::BUTTON_NEW_INVESTIGATION);
    ASSERT_NO_FATAL_FAILURE(game.ReadFirstCaseLetter());
    ASSERT_NO_FATAL_FAILURE(game.ReadCaseIntro());
    ASSERT_TRUE(game.h->StepUntil([&] { return game.app->GetCurrentProfile()->locationsEntered > 0; }, 1000));
    game.h->Step(100);
    GameUI* hud = GameBoard::FindHud(game.Board()->GetLocationBoard());
    ASSERT_NE(hud, nullptr);
    game.h->ClickWidget(hud->FindButton(HUD_BUTTON_OPTIONS));
    auto* options = game.WaitForDialog<OptionsDialog>(*game.Board()->GetDialogManager());
    ASSERT_NE(options, nullptr);
    game.h->ClickWidget(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU));
    auto* sure = game.WaitForTopDialog<ConfirmDialog>();
    ASSERT_NE(sure, nullptr);
    game.h->ClickWidget(sure->Buttons().front()); // "Yes"
    ASSERT_TRUE(game.BackAtTheMenu());
    ASSERT_TRUE(game.app->GetCurrentProfile()->caseInProgress);
}

} // namespace Sexy::badinput
