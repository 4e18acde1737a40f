#pragma once
// Helpers for the mini-game tests: the application with the game's art, and a controller that
// records what the boards ask of it and answers as told.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boards/GameHost.h"
#include "framework/app/SexyAppBase.h"
#include "model/PlayerProfile.h"
#include "tests/support/Harness.h"

namespace minitest {

// The archive, the manifest and the groups the boards draw and sound from.
class MiniApp : public Sexy::SexyAppBase {
public:
    bool loaded = false;
    void Initialize() override;
};

// Stands in for the controller. Suspects and clues are opaque here: the host hands out fixed
// addresses for them. Tutorial and clue dialogs open as story dialogs with the id asked for.
class RecordingHost : public Sexy::GameHost {
public:
    std::vector<std::string> log;
    std::unique_ptr<Sexy::PlayerProfile> profile; // none unless a test makes one
    std::set<int> dueTips;
    bool perpetrator = false;
    int cluesAvailable = 10;
    int cluesToReveal = 10;
    int revealed = 0;
    bool clueDialogsOpen = true; // false: ShowClueDialog opens nothing

    // "recon done 1", "interrogation done 0", "pursuit done 1", "tip 23 show 0", ...
    bool Logged(const std::string& entry) const;
    int Count(const std::string& entry) const;

    Sexy::PlayerProfile* Profile() override { return profile.get(); }
    Sexy::CaseTimer* Timer() override { return nullptr; }
    Sexy::LocationBoard* GetLocationBoard() override { return nullptr; }
    bool IsClassicMode() const override { return false; }
    int32_t ClassicScore() const override { return 0; }
    int32_t GetReputation() const override { return profile ? profile->reputation : 0; }
    int HostWidth() const override { return 800; }
    int HostHeight() const override { return 600; }
    void OpenOptions() override { log.push_back("options"); }
    void OpenCaseFile() override { log.push_back("case file"); }
    void AnswerPhone() override { log.push_back("phone"); }
    void LeaveLocation() override { log.push_back("leave"); }
    void StartTimer() override { log.push_back("start timer"); }
    void PauseTimer() override { log.push_back("pause timer"); }
    void AddCaseMinutes(int32_t n) override { log.push_back("minutes " + std::to_string(n)); }
    void TouchCaseTimer() override {}
    void AwardClue(int) override {}
    void OnBoardFinished(bool) override {}
    void ShowTutorialDialog(int dialogId, int step) override {
        log.push_back("host tutorial " + std::to_string(dialogId) + " step " + std::to_string(step));
    }
    void AddClassicScore(int32_t) override {}
    int CountPerpsWithoutDna() const override { return 0; }
    int CountUndiscoveredPerps() const override { return 0; }
    int CountPerpClueSupply() const override { return 0; }
    int CountHiddenSuspects() const override { return 0; }
    int CountAlibiCandidates() const override { return 0; }
    int CountSuspectInfoLeft() const override { return 0; }
    bool ShowTutorialTip(int step, bool show) override;
    Sexy::KestDialog* ShowOwnTutorialDialog(Sexy::DialogManager& manager, int dialogId, int step) override;
    void OnReconstructionDone(Sexy::Suspect* suspect, bool completed) override;
    void OnInterrogationDone(Sexy::Suspect* suspect, bool confessed) override;
    void OnPursuitDone(bool caught) override;
    bool IsPerpetrator(const Sexy::Suspect*) const override { return perpetrator; }
    void ClearInterrogable(Sexy::Suspect* suspect) override;
    int CountCluesAvailable() const override { return cluesAvailable; }
    Sexy::Clue* RevealSuspectInfo(Sexy::Suspect* suspect) override;
    Sexy::KestDialog* ShowClueDialog(Sexy::DialogManager& manager, Sexy::Clue* clue, int dialogId) override;
};

// The suspect every test hands to its board.
Sexy::Suspect* TheSuspect();

// A harness with the application started and a host; dialogs are answered at their buttons.
class MiniGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int Played(const std::string& sound) const;
    // The newest open dialog of a manager, or null.
    Sexy::KestDialog* TopDialog(const Sexy::DialogManager& manager) const;
    // Clicks the first button of the newest dialog of the manager once it has faded in; false
    // when there was none.
    bool AnswerDialog(const Sexy::DialogManager& manager);
    // Answers each dialog the manager opens, one after another, until no further one follows;
    // returns their ids in order.
    std::vector<int> AnswerEach(const Sexy::DialogManager& manager);
    // Writes the frame under the build folder and returns the path.
    std::string Save(const std::string& name);

    Sexy::Harness h;
    MiniApp* app = nullptr;
    std::unique_ptr<RecordingHost> host;
};

} // namespace minitest
