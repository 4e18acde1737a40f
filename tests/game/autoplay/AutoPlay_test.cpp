// Careers played by the autoplayer on the real game: a short one in every test run (under the
// sanitizers too), and the soak's careers, which scripts/soak.sh runs one process each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "app/TessaryApp.h"
#include "framework/resources/PakInterface.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

struct Career {
    uint32_t seed;
    int actions;
    AutoPlayer::SeedProfile player;
};

AutoPlayer::Report PlayCareer(const Career& career) {
    test::DataFolder data({"data/logos/corvane", "data/logos/korvell"});
    Paks().Clear();
    Harness::Options options;
    options.dataFolder = data.Path();
    options.seed = career.seed;
    AutoPlayer::Report report;
    {
        Harness h(options);
        AutoPlayer::SeedPlayer(career.player);
        TessaryApp& app = h.Start<TessaryApp>();
        if (!test::WaitForTitleMenu(h, app)) {
            report.faults.push_back("the title menu never came");
            return report;
        }
        AutoPlayer::Options play;
        play.seed = career.seed;
        play.actions = career.actions;
        AutoPlayer player(h, app, play);
        report = player.Play();
        h.Stop();
    }
    Paks().Clear();
    return report;
}

void PrintTo(const Career& c, std::ostream* os) { *os << c.player.name << ", seed " << c.seed; }

class ShortCareer : public ::testing::TestWithParam<Career> {};

// A new detective and one further up the ranks (DNA tests, interrogations and chases open up
// with reputation): each plays a short career and the game holds together throughout.
TEST_P(ShortCareer, KeepsTheGameWhole) {
    const Career& c = GetParam();
    const AutoPlayer::Report r = PlayCareer(c);
    std::cout << "autoplay seed " << c.seed << ": " << r.Summary() << "\n";
    EXPECT_TRUE(r.faults.empty()) << r.Summary();
    EXPECT_FALSE(r.stuck);
    EXPECT_GT(r.clicks, c.actions / 2) << "the player found things to click";
}

INSTANTIATE_TEST_SUITE_P(AutoPlay, ShortCareer,
                         ::testing::Values(Career{11, 250, {"Ann Lee", 0, 0, true}},
                                           Career{12, 250, {"Bo Lind", 30000, 6, false}}),
                         [](const auto& info) { return "Seed" + std::to_string(info.param.seed); });

// One career of the soak: PELLORIN_SOAK_SEED picks the career (its seed, the player's standing),
// PELLORIN_SOAK_ACTIONS its length. Run by scripts/soak.sh, not by the test run.
TEST(AutoPlay, DISABLED_SoakCareer) {
    const char* seedText = std::getenv("PELLORIN_SOAK_SEED");
    const char* actionsText = std::getenv("PELLORIN_SOAK_ACTIONS");
    const uint32_t seed = seedText ? uint32_t(std::strtoul(seedText, nullptr, 10)) : 1;
    const int actions = actionsText ? std::atoi(actionsText) : 3000;
    static const int32_t standings[] = {0, 0, 1500, 5000, 12000, 30000, 60000};
    Career career{seed, actions, {}};
    career.player.name = "Soak " + std::to_string(seed);
    career.player.reputation = standings[seed % 7];
    career.player.casesStarted = career.player.reputation > 0 ? 3 + int(seed % 5) : 0;
    career.player.showTutorial = seed % 3 == 0;
    const AutoPlayer::Report r = PlayCareer(career);
    std::cout << "soak: seed " << seed << " cases " << r.casesEnded << " started " << r.casesStarted << " classic "
              << r.classicGames << " steps " << r.actions << " ticks " << r.ticks << " stuck " << (r.stuck ? 1 : 0)
              << " faults " << r.faults.size() << "\n"
              << r.Summary() << "\n";
    EXPECT_TRUE(r.faults.empty());
}

} // namespace
} // namespace Sexy
