#pragma once
// The title menu of the real application, loaded and faded in when a test begins (see
// GameAtTitleMenuTest), with a profile to give it and its dialogs and clicks to read.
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
#include "tests/support/OpenDialogs.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"

namespace Sexy::menutest {

class MenuTest : public test::GameAtTitleMenuTest {
protected:
    void SetUp() override {
        GameAtTitleMenuTest::SetUp();
        if (HasFatalFailure()) return;
        menu = app->GetMainMenu();
        board = app->GetGameBoard();
        ASSERT_NE(menu, nullptr);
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
    std::vector<KestDialog*> OpenDialogs() const { return Sexy::OpenDialogs(*menu->Dialogs()); }
    int Clicks() const {
        int n = 0;
        for (const std::string& sound : h->PlayedSounds()) n += sound == "SOUND_DEFAULT_CLICK";
        return n;
    }

    MainMenu* menu = nullptr;
    GameBoard* board = nullptr;
};

} // namespace Sexy::menutest
