#pragma once
// The controller on a running application with the game's art, above a shell that records what
// the controller asks of the application, with a loader whose end the test decides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/SexyAppBase.h"
#include "framework/util/Random.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "tests/support/Harness.h"
#include "tests/support/OpenDialogs.h"
#include "ui/DialogManager.h"

namespace controllertest {

class ArtApp : public Sexy::SexyAppBase {
public:
    bool loaded = false;
    void Initialize() override {
        SexyAppBase::Initialize();
        Sexy::Paks().AddArchive("data.pak");
        loaded = ParseResourceManifest("properties/resources.xml") && mResourceManager->LoadGroup("Init") &&
                 Sexy::BindInitResources(mResourceManager) && mResourceManager->LoadGroup("Title") &&
                 Sexy::BindTitleResources(mResourceManager) && mResourceManager->LoadGroup("Game") &&
                 Sexy::BindGameResources(mResourceManager);
    }
};

class FakeLoader : public Sexy::Widget, public Sexy::GameLoader {
public:
    bool reported = false;
    int starts = 0;
    Widget* LoaderWidget() override { return this; }
    void Start() override { ++starts; }
    bool LoadingReported() const override { return reported; }
};

class RecordingShell : public Sexy::GameShell {
public:
    std::vector<std::string> log;
    FakeLoader* loader = nullptr;
    void ShowMainMenu() override { log.push_back("menu"); }
    void ReturnToMenu() override { log.push_back("return to menu"); }
    void PlayMusic(int track) override { log.push_back("music " + std::to_string(track)); }
    void ResumeMusic() override { log.push_back("resume music"); }
    std::unique_ptr<Sexy::GameLoader> CreateGameLoader(Sexy::GameBoard&) override {
        auto made = std::make_unique<FakeLoader>();
        loader = made.get();
        return made;
    }
    void UnloadGameResources() override { log.push_back("unload"); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : log) n += e == entry;
        return n;
    }
};

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start<ArtApp>();
        ASSERT_TRUE(app->loaded) << app->mResourceManager->ErrorText();
        board = std::make_unique<Sexy::GameBoard>(&shell);
        h.Widgets().AddChild(board.get());
    }
    void TearDown() override {
        if (app) h.Widgets().RemoveAllChildren();
        board.reset();
        Sexy::Paks().Clear(); // the next test may start from other data
    }
    // "Game" has loaded: the case screens exist.
    void Loaded() {
        shell.loader->reported = true;
        board->CreateCaseScreens();
    }
    static Sexy::PlayerProfile MakeProfile(int casesStarted, bool inProgress) {
        Sexy::PlayerProfile p;
        p.name = "Ada Moss";
        p.GetSaveFileName();
        p.casesStarted = casesStarted;
        p.reputation = 1500;
        p.ResetForCase();
        p.caseInProgress = inProgress;
        return p;
    }
    Sexy::PlayerProfile ReadSavedHeader() {
        Sexy::PlayerProfile p;
        Sexy::SaveFile file;
        EXPECT_TRUE(file.OpenForRead(Sexy::GetSavesFolder() + "Ada_Moss.sav"));
        EXPECT_TRUE(file.ReadHeaderBlock(&p));
        (void)file.Close();
        return p;
    }
    std::vector<int> OpenDialogIds() const {
        std::vector<int> ids;
        for (const Sexy::KestDialog* d : Sexy::OpenDialogs(*board->GetDialogManager())) ids.push_back(d->GetDialogId());
        return ids;
    }
    // Steps until the controller's update counter is at `residue` modulo 20.
    void StepToResidue(int residue) {
        while (board->UpdateCount() % 20 != residue) h.Step(1);
    }

    Sexy::Harness h;
    ArtApp* app = nullptr;
    RecordingShell shell;
    std::unique_ptr<Sexy::GameBoard> board;
};

// The controller with a new case of the shipped case data under way.
class CaseTest : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        if (HasFatalFailure()) return;
        Sexy::LoadCaseDatabase();
        ASSERT_FALSE(Sexy::CaseData().Crimes.empty()) << "the shipped case data";
        Loaded();
    }
    void TearDown() override {
        ControllerTest::TearDown();
        Sexy::FreeCaseDatabase();
    }
    // A new case with its letter put away; the clock is left stopped. The tutorial stays out
    // unless asked for (its tips pause the clock and lie over the screens).
    void StartCase(int reputation, bool tutorial = false) {
        Sexy::PlayerProfile p = MakeProfile(3, false);
        p.reputation = reputation;
        p.showTutorial = tutorial;
        board->SetProfile(&p);
        ASSERT_TRUE(board->NewCase());
        board->HideScreens();
        h.Step(60);
    }
    // The newest dialog of the controller that is neither closing nor closed.
    Sexy::KestDialog* TopDialog() const { return Sexy::TopDialog(*board->GetDialogManager()); }
};

// NextRandom answers a script first and then an ordinary sequence (a constant answer could keep
// a draw-until-different loop going for ever).
class ScriptThenRandom : public Sexy::RandomSource {
public:
    explicit ScriptThenRandom(std::vector<uint32_t> script) : mScript(std::move(script)) {
        Sexy::SetRandomSource(this);
    }
    ~ScriptThenRandom() override { Sexy::SetRandomSource(nullptr); }
    ScriptThenRandom(const ScriptThenRandom&) = delete;
    ScriptThenRandom& operator=(const ScriptThenRandom&) = delete;
    uint32_t Next() override {
        if (mNext < mScript.size()) return mScript[mNext++];
        mState = mState * 1103515245u + 12345u;
        return mState >> 8;
    }

private:
    std::vector<uint32_t> mScript;
    size_t mNext = 0;
    uint32_t mState = 7;
};

} // namespace controllertest
