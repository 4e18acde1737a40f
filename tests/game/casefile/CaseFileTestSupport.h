#pragma once
// Shared by the case-file and case-generation tests: the game's own art and fonts, loaded once
// per test program by a harness that stays up for every test; case data read from the shipped
// file or from a small document; profiles at a given point of a career.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/CaseDatabase.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "tests/game/casedata/CaseDataFixture.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/GameArtApp.h"
#include "tests/support/Harness.h"
#include "ui/RandomDistributions.h"

namespace casefiletest {

using ArtApp = Sexy::GameArtApp;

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

// The program-wide controller while it lives (see FakeGameHost); every tip is shown.
class RecordingHost : public Sexy::FakeGameHost {
public:
    RecordingHost() {
        everyTipDue = true;
        Sexy::SetTheGameHost(this);
    }
    ~RecordingHost() override { Sexy::SetTheGameHost(nullptr); }
};

} // namespace casefiletest
