#pragma once
// Shared by the warrant and end-of-case tests: the controller on a running application with the
// game's art, a case of the test's own making in the controller's case file, a stage that runs a
// banner effect the way a screen does, and helpers to find and press the dialogs' buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/CaseDatabase.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "model/CaseTimer.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "tests/support/GameArtApp.h"
#include "tests/support/Harness.h"
#include "tests/support/OpenDialogs.h"
#include "ui/DialogManager.h"
#include "ui/Effect.h"
#include "ui/EffectManager.h"
#include "ui/KestButton.h"
#include "ui/KestDialog.h"

namespace warranttest {

using ArtApp = Sexy::GameArtApp;

class ReadyLoader : public Sexy::Widget, public Sexy::GameLoader {
public:
    Widget* LoaderWidget() override { return this; }
    void Start() override {}
    bool LoadingReported() const override { return true; }
};

// Writes down what the controller asks of the application.
class RecordingShell : public Sexy::GameShell {
public:
    std::vector<std::string> log;
    void ShowMainMenu() override { log.push_back("menu"); }
    void ReturnToMenu() override { log.push_back("return to menu"); }
    void PlayMusic(int track) override { log.push_back("music " + std::to_string(track)); }
    void ResumeMusic() override { log.push_back("resume music"); }
    std::unique_ptr<Sexy::GameLoader> CreateGameLoader(Sexy::GameBoard&) override {
        return std::make_unique<ReadyLoader>();
    }
    void UnloadGameResources() override {}
    int Count(const std::string& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
};

// A widget that runs effects the way the game's screens do and writes down which ended.
class BannerStage : public Sexy::Widget, public Sexy::EffectListener {
public:
    BannerStage() : effects(this, this) { Resize(0, 0, 800, 600); }
    ~BannerStage() override { effects.DeleteAllEffects(); }
    void Update() override {
        Widget::Update();
        effects.Update();
    }
    void UpdateByFraction(float ticks) override { effects.UpdateByFraction(ticks); }
    void Draw(Sexy::Graphics* g) override { effects.Draw(g); }
    void DrawOnTop(Sexy::Graphics* g) override { effects.DrawOnTop(g); }
    void OnEffectFinished(int id) override { finished.push_back(id); }

    Sexy::EffectManager effects;
    std::vector<int> finished;
};

inline Sexy::KestButton* ButtonOf(const Sexy::KestDialog* dialog, int id) {
    for (Sexy::KestButton* button : dialog->Buttons())
        if (button->Id() == id) return button;
    return nullptr;
}

// The controller with its case screens, a profile in the middle of a case, and a case of the
// test's making. Every frame counts one tick of game time (a 100 Hz display).
class CaseTest : public ::testing::Test {
protected:
    static Sexy::Harness::Options HundredHertz() {
        Sexy::Harness::Options options;
        options.refreshRate = 100;
        return options;
    }
    CaseTest() : h(HundredHertz()) {}

    void SetUp() override {
        app = &h.Start<ArtApp>();
        ASSERT_TRUE(app->loaded) << app->mResourceManager->ErrorText();
        board = std::make_unique<Sexy::GameBoard>(&shell);
        h.Widgets().AddChild(board.get());
        Sexy::SetTheGameBoard(board.get());
        board->CreateCaseScreens();
        Sexy::PlayerProfile p;
        p.name = "Ada Moss";
        p.GetSaveFileName();
        p.casesStarted = 3;
        p.reputation = 5000;
        p.ResetForCase();
        p.caseInProgress = true;
        p.showTutorial = false; // no tips over the screens; a test of one turns them on
        board->SetProfile(&p);
        board->ResetTimer(20 * 60000);
        file = board->GetCaseFile();
        file->Reset();
    }
    void TearDown() override {
        if (board) board->GetDialogManager()->DeleteAll();
        if (app) h.Widgets().RemoveAllChildren();
        Sexy::SetTheGameBoard(nullptr);
        board.reset();
        Sexy::FreeCaseDatabase();
    }

    Sexy::PlayerProfile& Profile() { return *board->Profile(); }
    Sexy::SuspectPage* Suspects() { return file->GetSuspectPage(); }
    Sexy::InfoPage* Perps() { return file->GetInfoPage(); }

    // A revealed suspect with portrait `cell` (its gender as the portrait shows it).
    Sexy::Suspect* AddSuspect(const std::string& first, const std::string& last, int cell, bool revealed = true) {
        auto* suspect = new Sexy::Suspect(Suspects());
        suspect->mFirstName = first;
        suspect->mLastName = last;
        suspect->mGender = Sexy::PortraitGender(cell);
        suspect->mPortraitImage = Sexy::SUSPECT_PORTRAITS;
        suspect->mPortraitCell = cell;
        suspect->mRevealed = revealed;
        Suspects()->AdoptSuspect(suspect);
        return suspect;
    }
    // The suspect's perpetrator, known to the player (numbered) or not yet.
    Sexy::Perpetrator* AddPerp(Sexy::Suspect* suspect, bool discovered) {
        suspect->mIsPerpetrator = true;
        auto* perp = new Sexy::Perpetrator(suspect, Perps());
        Perps()->AddPerp(perp, !discovered);
        if (discovered) Perps()->DiscoverPerp(perp);
        Perps()->LayoutPerps();
        return perp;
    }
    void AddBlob(int type, const std::string& text) {
        auto blob = std::make_unique<Sexy::BlobDef>("blob " + text, type);
        blob->SetText(text);
        Sexy::CaseData().AddBlob(std::move(blob));
    }
    // The one open dialog of a manager, or null (and a failure) when there is not exactly one.
    static Sexy::KestDialog* OnlyOpen(const Sexy::DialogManager& manager) {
        const std::vector<Sexy::KestDialog*> open = Sexy::OpenDialogs(manager);
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }
    // Clicks a button of a dialog that has faded in.
    void Press(const Sexy::KestDialog* dialog, int id) {
        Sexy::KestButton* button = dialog ? ButtonOf(dialog, id) : nullptr;
        ASSERT_NE(button, nullptr) << "button " << id;
        h.ClickWidget(button);
    }
    void FadeIn() { h.Step(60); }

    Sexy::Harness h;
    ArtApp* app = nullptr;
    RecordingShell shell;
    std::unique_ptr<Sexy::GameBoard> board;
    Sexy::CaseFile* file = nullptr;
};

} // namespace warranttest
