// The warrant banner's six seconds on the game clock: the slide, the darkness, the typing, the
// stamp and the sounds at their moments, and what it draws.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "tests/game/warrant/WarrantTestSupport.h"
#include "ui/EffectIds.h"
#include "ui/WarrantEffect.h"

using namespace Sexy;

namespace {

class WarrantBannerTest : public warranttest::CaseTest {};

// What to check at one tick; an empty field is not checked. The values dim and stamp run from 0 to
// 1, and a stamp of 1 is fully raised while 0 is on the paper.
struct Moment {
    std::optional<double> x, dim, stamp;
    std::optional<int> typed;
};

TEST_F(WarrantBannerTest, FollowsItsTimelineOnTheGameClock) {
    warranttest::BannerStage stage;
    h.Widgets().AddChild(&stage);
    // Created with a bare new because the effect list takes it over in AddEffect. The pointer may
    // be used only until the effect has finished.
    auto* banner = new WarrantEffect(&stage, nullptr, "Ann Ash", SUSPECT_PORTRAITS, 1);
    EXPECT_EQ(banner->BannerX(), 800);
    EXPECT_EQ(banner->BannerY(), (600 - EFFECT_WARRANT->Height()) * 0.5);
    stage.effects.AddEffect(banner);
    EXPECT_EQ(stage.effects.BlockingCount(), 1);

    // The state after the update tick taken at each point of the timeline (one frame = one tick).
    const std::map<int, Moment> expected = {
        {0, {800.0, 0.0, 1.0, 0}},     {1, {770.0, 0.05, {}, {}}},   {20, {200.0, 1.0, {}, {}}},
        {24, {80.0, {}, {}, {}}},      {25, {68.5, 1.0, {}, {}}},    {99, {{}, {}, {}, 0}},
        {104, {{}, {}, {}, 0}},        {105, {{}, {}, {}, 1}},       {145, {{}, {}, {}, 9}},
        {299, {68.5, 1.0, 1.0, 9}},    {300, {{}, {}, 0.95, {}}},    {309, {{}, {}, 0.5, {}}},
        {319, {{}, {}, 0.0, {}}},      {499, {68.5, 1.0, 0.0, 9}},   {500, {38.5, 0.95, {}, {}}},
        {519, {{}, 0.0, {}, {}}},      {524, {-681.5, {}, {}, {}}},  {525, {-700.0, {}, {}, {}}},
        {600, {-700.0, 0.0, 0.0, 9}},
    };
    std::vector<std::pair<std::string, int>> sounds;
    // Starts at the number of sounds already played, so that only the banner's own are collected.
    size_t heard = h.PlayedSounds().size();
    int tick = 0;
    for (; stage.finished.empty() && tick < 700; ++tick) {
        // Tick and Frame are called separately so that the banner is read between them: the frame
        // after the end removes it, and reading it later would touch a deleted object.
        h.Tick();
        ASSERT_DOUBLE_EQ(banner->T(), tick);
        if (auto found = expected.find(tick); found != expected.end()) {
            SCOPED_TRACE(tick);
            const Moment& m = found->second;
            if (m.x) {
                EXPECT_DOUBLE_EQ(banner->BannerX(), *m.x);
            }
            if (m.dim) {
                EXPECT_NEAR(banner->Dim(), *m.dim, 1e-9);
            }
            if (m.stamp) {
                EXPECT_NEAR(banner->Stamp(), *m.stamp, 1e-9);
            }
            if (m.typed) {
                EXPECT_EQ(banner->Typed(), *m.typed);
            }
        }
        // (115 - 100) / 5 = 3 letters have been typed.
        if (tick == 115) {
            // "Ann": the newest letter faint, the one before half there, the rest settled.
            EXPECT_EQ(banner->TypedText(), "Ann");
            EXPECT_EQ(banner->CharacterAlpha(0), 255);
            EXPECT_EQ(banner->CharacterAlpha(1), 200);
            EXPECT_EQ(banner->CharacterAlpha(2), 100);
        }
        if (tick == 145) {
            EXPECT_EQ(banner->TypedText(), "Ann Ash") << "typing runs on, the text does not";
            for (int i = 0; i < 7; ++i) EXPECT_EQ(banner->CharacterAlpha(i), 255);
        }
        const std::vector<std::string> now = h.PlayedSounds();
        // Each sound that is new since the last look is noted with the current tick, which gives
        // the cue times compared below.
        for (; heard < now.size(); ++heard) sounds.emplace_back(now[heard], tick);
        h.Frame();
    }
    EXPECT_EQ(tick, 601) << "finished at 600, gone with the next frame";
    EXPECT_EQ(stage.finished, std::vector<int>{EFFECT_ID_WARRANT});
    const std::vector<std::pair<std::string, int>> cues = {
        {"SOUND_TILE_WOOSH", 1}, {"SOUND_WARRANT_TYPING", 100}, {"SOUND_WARRANT_STAMP", 300}, {"SOUND_TILE_WOOSH", 500}};
    EXPECT_EQ(sounds, cues);
    // The stage lives on this function's stack, so it has to leave the widget tree before the
    // function returns.
    h.Widgets().RemoveChild(&stage);
}

TEST_F(WarrantBannerTest, TheStampSettlesAtTwoAndAHalfTimesItsSizeAndItsGlareIsCapped) {
    // Moved by hand and never drawn, so it does without a stage or a portrait.
    WarrantEffect banner(nullptr, nullptr, "", nullptr, 0);
    for (int pass = 0; pass < WarrantEffect::kStampPasses; ++pass) {
        EXPECT_EQ(banner.StampPassAlpha(pass), 0) << "high up, nothing shows";
        EXPECT_NEAR(banner.StampPassScale(pass), (1.0 + 0.1 * pass) * 10 + 2.5, 1e-9);
    }
    // Down it comes: 300 is reached and twenty ticks take the stamp to the warrant.
    banner.UpdateByFraction(300);
    struct Row {
        int ticks;
        int pass;
        int alpha;
        double scale;
    };
    // The rows build on each other, and one with 0 ticks looks at another pass at the same moment.
    // After ten ticks the stamp is at 0.5: pass 0 has scale 0.5 * 10 + 2.5 = 7.5 and alpha 127,
    // pass 9 has 0.5 * 1.9 * 10 + 2.5 = 12 and alpha 242. Once down, pass 9 would exceed 255 and
    // is capped.
    const Row rows[] = {{10, 0, 127, 7.5}, {0, 9, 242, 12.0}, {10, 0, 255, 2.5}, {0, 9, 255, 2.5}};
    for (const Row& row : rows) {
        for (int i = 0; i < row.ticks; ++i) banner.Update();
        EXPECT_EQ(banner.StampPassAlpha(row.pass), row.alpha) << row.pass;
        EXPECT_NEAR(banner.StampPassScale(row.pass), row.scale, 1e-9);
    }
    EXPECT_EQ(banner.Stamp(), 0.0);
}

TEST_F(WarrantBannerTest, AFrameOfNoLengthMovesNothing) {
    WarrantEffect banner(nullptr, nullptr, "Benedict Birchwood", nullptr, 0);
    // An update tick without a frame before it has no time to add, so even the starting position
    // is not set yet.
    banner.Update();
    EXPECT_EQ(banner.BannerX(), 0.0) << "nothing before the first frame";
    EXPECT_EQ(banner.Dim(), 0.0);
    banner.UpdateByFraction(150);
    banner.Update();
    const double x = banner.BannerX(), dim = banner.Dim();
    const int typed = banner.Typed();
    // A frame of zero length replaces the earlier one of 150, so the updates after it must not add
    // that time again.
    banner.UpdateByFraction(0);
    for (int i = 0; i < 5; ++i) banner.Update();
    EXPECT_EQ(banner.BannerX(), x);
    EXPECT_EQ(banner.Dim(), dim);
    EXPECT_EQ(banner.Typed(), typed);
    EXPECT_EQ(banner.Typed(), 10) << "trunc((150 - 100) / 5)";
}

// On a 60 Hz display every frame stands for 1 2/3 ticks of game time.
TEST(WarrantBannerClock, RunsOnDrawnFramesWhateverTheirLength) {
    Harness h;
    auto& app = h.Start<warranttest::ArtApp>();
    ASSERT_TRUE(app.loaded);
    warranttest::BannerStage stage;
    h.Widgets().AddChild(&stage);
    stage.effects.AddEffect(new WarrantEffect(&stage, nullptr, "Ann Ash", SUSPECT_PORTRAITS, 1));
    int frames = 0;
    // The limit of 1000 frames ends the loop if the banner never finishes.
    while (stage.finished.empty() && frames < 1000) {
        h.Step();
        ++frames;
    }
    // 600 ticks at 5/3 a frame are 360 frames, and the banner is gone one frame later.
    EXPECT_NEAR(frames, 361, 2);
    std::map<std::string, int> heard;
    // A frame longer than a tick can step over the exact moment of a cue, so each sound is counted
    // to show that it is neither lost nor repeated.
    for (const std::string& sound : h.PlayedSounds()) ++heard[sound];
    EXPECT_EQ(heard["SOUND_TILE_WOOSH"], 2);
    EXPECT_EQ(heard["SOUND_WARRANT_TYPING"], 1);
    EXPECT_EQ(heard["SOUND_WARRANT_STAMP"], 1);
    h.Widgets().RemoveChild(&stage);
}

} // namespace
