#pragma once
// Shared by the case-file and case-generation tests: the game's own art and fonts, loaded once
// per test program by a harness that stays up for every test; case data read from the shipped
// file or from a small document; profiles at a given point of a career.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/app/SexyAppBase.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/CaseDatabase.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "tests/game/casedata/CaseDataFixture.h"
#include "tests/support/Harness.h"
#include "ui/RandomDistributions.h"

namespace casefiletest {

// Just enough of an application to draw and sound the case file.
class ArtApp : public Sexy::SexyAppBase {
public:
    bool loaded = false;
    void Initialize() override {
        Sexy::SexyAppBase::Initialize();
        Sexy::Paks().AddArchive("data.pak");
        loaded = ParseResourceManifest("properties/resources.xml") && mResourceManager->LoadGroup("Init") &&
                 Sexy::BindInitResources(mResourceManager) && mResourceManager->LoadGroup("Title") &&
                 Sexy::BindTitleResources(mResourceManager) && mResourceManager->LoadGroup("Game") &&
                 Sexy::BindGameResources(mResourceManager);
    }
};

// The program's one harness, started before the first test.
class ArtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        harness = std::make_unique<Sexy::Harness>();
        app = &harness->Start<ArtApp>();
        ASSERT_TRUE(app->loaded) << app->mResourceManager->ErrorText();
    }
    void TearDown() override {
        harness.reset();
        Sexy::Paks().Clear();
    }
    static inline std::unique_ptr<Sexy::Harness> harness;
    static inline ArtApp* app = nullptr;
};

inline Sexy::Harness& TheHarness() { return *ArtEnvironment::harness; }

// Both generators seeded, the cached normal deviate dropped.
inline void Seed(uint32_t seed) {
    Sexy::SeedRandom(seed);
    Sexy::SeedCRandom(seed);
    Sexy::ResetRandomGaussian();
}

inline std::unique_ptr<Sexy::CaseDatabase> ShippedCaseData() {
    std::ifstream in(ShippedCaseDataPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ReadCaseData(text.str());
}

inline Sexy::PlayerProfile Career(int reputation, int casesStarted) {
    Sexy::PlayerProfile profile;
    profile.reputation = reputation;
    profile.casesStarted = casesStarted;
    return profile;
}

} // namespace casefiletest

#include <vector>

#include "boards/GameHost.h"

namespace casefiletest {

// A controller that records the tutorial steps asked for and answers the rest plainly.
class RecordingHost : public Sexy::GameHost {
public:
    RecordingHost() { Sexy::SetTheGameHost(this); }
    ~RecordingHost() override { Sexy::SetTheGameHost(nullptr); }
    std::vector<int> tips;

    Sexy::PlayerProfile* Profile() override { return nullptr; }
    Sexy::CaseTimer* Timer() override { return nullptr; }
    Sexy::LocationBoard* GetLocationBoard() override { return nullptr; }
    bool IsClassicMode() const override { return false; }
    int32_t ClassicScore() const override { return 0; }
    int32_t GetReputation() const override { return 0; }
    int HostWidth() const override { return 800; }
    int HostHeight() const override { return 600; }
    void OpenOptions() override {}
    void OpenCaseFile() override {}
    void AnswerPhone() override {}
    void LeaveLocation() override {}
    void StartTimer() override {}
    void PauseTimer() override {}
    void AddCaseMinutes(int32_t) override {}
    void TouchCaseTimer() override {}
    void AwardClue(int) override {}
    void OnBoardFinished(bool) override {}
    bool ShowTutorialTip(int step, bool) override {
        tips.push_back(step);
        return true;
    }
    void ShowTutorialDialog(int, int) override {}
    void AddClassicScore(int32_t) override {}
    int CountPerpsWithoutDna() const override { return 0; }
    int CountUndiscoveredPerps() const override { return 0; }
    int CountPerpClueSupply() const override { return 0; }
    int CountHiddenSuspects() const override { return 0; }
    int CountAlibiCandidates() const override { return 0; }
    int CountSuspectInfoLeft() const override { return 0; }
    void OnReconstructionDone(Sexy::Suspect*, bool) override {}
    void OnInterrogationDone(Sexy::Suspect*, bool) override {}
    void OnPursuitDone(bool) override {}
    bool IsPerpetrator(const Sexy::Suspect*) const override { return false; }
    void ClearInterrogable(Sexy::Suspect*) override {}
    int CountCluesAvailable() const override { return 0; }
    Sexy::Clue* RevealSuspectInfo(Sexy::Suspect*) override { return nullptr; }
    Sexy::KestDialog* ShowClueDialog(Sexy::DialogManager&, Sexy::Clue*, int) override { return nullptr; }
    Sexy::KestDialog* ShowOwnTutorialDialog(Sexy::DialogManager&, int, int) override { return nullptr; }
};

} // namespace casefiletest
