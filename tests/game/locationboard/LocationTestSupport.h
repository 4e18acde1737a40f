#pragma once
// The location-board tests' fixture: the real application's art and sounds from data.pak, a
// controller that writes down every call the board makes of it, and helpers that deal chosen
// faces into chosen cells and play tiles by clicking them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boards/GameHost.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "framework/app/SexyAppBase.h"
#include "model/CaseTimer.h"
#include "model/PlayerProfile.h"
#include "framework/util/Random.h"
#include "tests/support/Harness.h"
#include "ui/KestButton.h"

namespace locationtest {

class ArtApp : public Sexy::SexyAppBase {
public:
    bool loaded = false;
    void Initialize() override;
};

// What the case file would answer.
struct CaseCounts {
    int perpsWithoutDna = 0;
    int undiscoveredPerps = 0;
    int perpClueSupply = 0;
    int hiddenSuspects = 0;
    int alibiCandidates = 0;
    int suspectInfoLeft = 0;
};

// A controller that records each call as a line ("clue 5", "minutes 2", "tip 19", "finished 1",
// "tutorial 10 12", "pause", "touch", "score 50") and answers from its fields.
class RecordingHost : public Sexy::GameHost {
public:
    std::vector<std::string> calls;
    Sexy::PlayerProfile* profile = nullptr;
    Sexy::LocationBoard* board = nullptr;
    bool classic = false;
    int32_t classicScore = 0;
    CaseCounts counts;
    // Tiles the board had made when each case-file count was asked for.
    std::vector<size_t> tilesAtCountQuery;

    // The calls since the last Take, and forget them.
    std::vector<std::string> Take();

    Sexy::PlayerProfile* Profile() override { return profile; }
    Sexy::CaseTimer* Timer() override { return nullptr; }
    Sexy::LocationBoard* GetLocationBoard() override { return board; }
    Sexy::TessaryBoard* GetLocationTileBoard() override;
    bool IsClassicMode() const override { return classic; }
    int32_t ClassicScore() const override { return classicScore; }
    int32_t GetReputation() const override { return profile ? profile->reputation : 0; }
    int HostWidth() const override { return 800; }
    int HostHeight() const override { return 600; }
    void OpenOptions() override { calls.push_back("options"); }
    void OpenCaseFile() override { calls.push_back("case file"); }
    void AnswerPhone() override { calls.push_back("phone"); }
    void LeaveLocation() override { calls.push_back("leave"); }
    void StartTimer() override { calls.push_back("start"); }
    void PauseTimer() override { calls.push_back("pause"); }
    void AddCaseMinutes(int32_t n) override { calls.push_back("minutes " + std::to_string(n)); }
    void TouchCaseTimer() override { calls.push_back("touch"); }
    void AwardClue(int event) override { calls.push_back("clue " + std::to_string(event)); }
    void OnBoardFinished(bool cleared) override { calls.push_back(std::string("finished ") + (cleared ? "1" : "0")); }
    bool ShowTutorialTip(int step, bool) override {
        calls.push_back("tip " + std::to_string(step));
        return true;
    }
    void ShowTutorialDialog(int dialogId, int step) override {
        calls.push_back("tutorial " + std::to_string(dialogId) + " " + std::to_string(step));
    }
    void AddClassicScore(int32_t points) override {
        classicScore += points;
        calls.push_back("score " + std::to_string(points));
    }
    int CountPerpsWithoutDna() const override { return Counted(counts.perpsWithoutDna); }
    int CountUndiscoveredPerps() const override { return Counted(counts.undiscoveredPerps); }
    int CountPerpClueSupply() const override { return Counted(counts.perpClueSupply); }
    int CountHiddenSuspects() const override { return Counted(counts.hiddenSuspects); }
    int CountAlibiCandidates() const override { return Counted(counts.alibiCandidates); }
    int CountSuspectInfoLeft() const override { return Counted(counts.suspectInfoLeft); }
    void OnReconstructionDone(Sexy::Suspect*, bool) override {}
    void OnInterrogationDone(Sexy::Suspect*, bool) override {}
    void OnPursuitDone(bool) override {}
    bool IsPerpetrator(const Sexy::Suspect*) const override { return false; }
    void ClearInterrogable(Sexy::Suspect*) override {}
    int CountCluesAvailable() const override { return 0; }
    Sexy::Clue* RevealSuspectInfo(Sexy::Suspect*) override { return nullptr; }
    Sexy::KestDialog* ShowClueDialog(Sexy::DialogManager&, Sexy::Clue*, int) override { return nullptr; }
    Sexy::KestDialog* ShowOwnTutorialDialog(Sexy::DialogManager&, int, int) override { return nullptr; }

private:
    int Counted(int value) const;
};

struct Cell {
    int x, y, z;
    int face;
    int type = 0;
};

// Each cell's neighbourhood must be free on its own layer.
std::string LayoutText(const std::vector<Cell>& cells);

// NextRandom answers these values in turn (then 0), and counts how many were asked for.
class ScriptedRandom : public Sexy::RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> values);
    ~ScriptedRandom() override;
    uint32_t Next() override;
    size_t Drawn() const { return mDrawn; }

private:
    std::vector<uint32_t> mValues;
    size_t mDrawn = 0;
};

class LocationBoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Deals the cells (an even number) and gives each cell's tile that cell's face and type.
    void DealCells(const std::vector<Cell>& cells);
    // Steps until no tile moves and no matched pair waits; fails the test otherwise.
    void Settle(int maxTicks = 3000);
    bool Settled() const;
    void ClickTile(const Sexy::TessaryTile* tile);
    Sexy::TessaryTile* At(int x, int y, int z = 1) const { return board->TileAt(x, y, z); }
    int Played(const std::string& sound) const;
    // Steps to the board's next 20-tick check, and through it.
    void StepToCheck();
    Sexy::KestButton* Button(int id) const;
    // A frame saved beside the build, for a look.
    void Save(const std::string& name);

    Sexy::Harness h;
    ArtApp* app = nullptr;
    Sexy::PlayerProfile profile;
    RecordingHost host;
    std::unique_ptr<Sexy::LocationBoard> board;
};

} // namespace locationtest
