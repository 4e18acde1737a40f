#pragma once
// The real application started without the first logos, so it goes straight to its screens; the
// title menu has loaded and faded in when a test begins.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainMenu.h"
#include "app/TessaryApp.h"
#include "framework/resources/PakInterface.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "model/PlayerProfile.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"

namespace Sexy::menutest {

class MenuTest : public ::testing::Test {
protected:
    MenuTest() : data({"data/logos/corvane", "data/logos/korvell"}) {}
    void SetUp() override {
        Paks().Clear();
        Harness::Options options;
        options.dataFolder = data.Path();
        h = std::make_unique<Harness>(options);
        app = &h->Start<TessaryApp>();
        menu = app->GetMainMenu();
        board = app->GetGameBoard();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(test::WaitForTitleMenu(*h, *app));
    }
    void TearDown() override {
        h.reset();
        Paks().Clear();
    }
    // A profile of the controller, also saved as the player's file.
    void GiveProfile(int casesStarted, bool inProgress = false) {
        PlayerProfile p;
        p.name = "Ada Moss";
        p.GetSaveFileName();
        p.casesStarted = casesStarted;
        p.caseInProgress = inProgress;
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + p.saveFileName));
        ASSERT_TRUE(file.WriteHeaderBlock(&p));
        ASSERT_TRUE(file.Close());
        board->SetProfile(&p);
        menu->RefreshContinueButton();
    }
    KestButton* Button(int id) const { return menu->FindButton(id); }
    // The menu's dialogs still open (not fading out).
    std::vector<KestDialog*> OpenDialogs() const {
        std::vector<KestDialog*> open;
        for (KestDialog* d : menu->Dialogs()->Dialogs())
            if (!d->IsFadingOut() && !d->IsDone()) open.push_back(d);
        return open;
    }
    int Clicks() const {
        int n = 0;
        for (const std::string& sound : h->PlayedSounds()) n += sound == "SOUND_DEFAULT_CLICK";
        return n;
    }

    test::DataFolder data;
    std::unique_ptr<Harness> h;
    TessaryApp* app = nullptr;
    MainMenu* menu = nullptr;
    GameBoard* board = nullptr;
};

} // namespace Sexy::menutest
