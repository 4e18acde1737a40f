// The rank banner's six seconds on the game clock, and what it draws of the rank and the name.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/warrant/WarrantTestSupport.h"
#include "ui/EffectIds.h"
#include "ui/RankEffect.h"

using namespace Sexy;

namespace {

class RankBannerTest : public warranttest::CaseTest {
protected:
    static PlayerProfile Detective(const std::string& name, int reputation) {
        PlayerProfile profile;
        profile.name = name;
        profile.reputation = reputation;
        return profile;
    }
    // The frame drawn with a banner for the profile at tick `at` (800 pixels a row).
    using Frame = std::vector<uint32_t>;
    // The banner keeps a pointer to the profile, so the profile has to live until this returns; a
    // temporary in the call does. The pixels are copied out, so frames from several calls can be
    // compared with each other.
    Frame FrameAt(const PlayerProfile& profile, int at) {
        warranttest::BannerStage stage;
        h.Widgets().AddChild(&stage);
        stage.effects.AddEffect(new RankEffect(&stage, EFFECT_ID_RANK_BUTTON_2, &profile));
        h.Step(at);
        const Image& shown = h.FrameImage();
        Frame frame(shown.Bits(), shown.Bits() + size_t(shown.Width()) * shown.Height());
        // The stage is a local variable, so it must leave the widget tree before it goes out of
        // scope.
        h.Widgets().RemoveChild(&stage);
        return frame;
    }
    // The area is in screen coordinates and pixel (x, y) is at y * 800 + x. There is no clipping,
    // so the area must lie within the frame.
    static int CountPixels(const Frame& frame, const Rect& area, bool (*test)(uint32_t)) {
        int n = 0;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x) n += test(frame[size_t(y) * 800 + x]);
        return n;
    }
    static bool Differ(const Frame& a, const Frame& b, const Rect& area) {
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                if (a[size_t(y) * 800 + x] != b[size_t(y) * 800 + x]) return true;
        return false;
    }
    // Where the banner rests: trunc(101.5) and (600 - 380) / 2.
    static Rect Around(int dx, int dy, int width, int height) { return Rect(101 + dx, 110 + dy, width, height); }
};

TEST_F(RankBannerTest, FollowsItsTimelineOnTheGameClock) {
    const PlayerProfile profile = Detective("Ada Moss", 8000);
    warranttest::BannerStage stage;
    h.Widgets().AddChild(&stage);
    auto* banner = new RankEffect(&stage, EFFECT_ID_RANK_OTHER, &profile);
    EXPECT_EQ(banner->Text(), "Ada Moss");
    EXPECT_EQ(banner->BannerY(), (600 - EFFECT_AWARD->Height()) * 0.5);
    stage.effects.AddEffect(banner);

    struct Moment {
        double x, dim, badge;
        int typed;
    };
    // The banner moves 30 pixels a tick: at tick 23 it is at 800 - 690 = 110, and the next step
    // would pass 101.5, so it stops there. It leaves the same way from tick 500 and stops at -597.
    // The dimming changes by 0.05 a tick. Letters come every five ticks from tick 100, so tick 140
    // gives 8, and the count stops at 10, two more than the eight characters of the name. The
    // badge grows by 0.01 a tick from tick 300.
    const std::map<int, Moment> expected = {
        {0, {800.0, 0.0, 0.0, 0}},      {1, {770.0, 0.05, 0.0, 0}},     {23, {110.0, 1.0, 0.0, 0}},
        {24, {101.5, 1.0, 0.0, 0}},     {140, {101.5, 1.0, 0.0, 8}},    {150, {101.5, 1.0, 0.0, 10}},
        {299, {101.5, 1.0, 0.0, 10}},   {300, {101.5, 1.0, 0.01, 10}},  {349, {101.5, 1.0, 0.5, 10}},
        {399, {101.5, 1.0, 1.0, 10}},   {500, {71.5, 0.95, 1.0, 10}},   {522, {-588.5, 0.0, 1.0, 10}},
        {523, {-597.0, 0.0, 1.0, 10}},  {600, {-597.0, 0.0, 1.0, 10}},
    };
    std::vector<std::pair<std::string, int>> sounds;
    // Sounds played before the banner's first tick are skipped, so only its own cues are
    // collected.
    size_t heard = h.PlayedSounds().size();
    int tick = 0;
    // The first update is tick 0. The limit of 700 ends the loop if the banner never reports its
    // end.
    for (; stage.finished.empty() && tick < 700; ++tick) {
        h.Tick();
        if (auto found = expected.find(tick); found != expected.end()) {
            SCOPED_TRACE(tick);
            EXPECT_DOUBLE_EQ(banner->BannerX(), found->second.x);
            EXPECT_NEAR(banner->Dim(), found->second.dim, 1e-9);
            EXPECT_NEAR(banner->Badge(), found->second.badge, 1e-9);
            EXPECT_EQ(banner->Typed(), found->second.typed);
        }
        // New sounds are collected between the tick and the frame, so each one is booked to the
        // tick that has just run.
        const std::vector<std::string> now = h.PlayedSounds();
        for (; heard < now.size(); ++heard) sounds.emplace_back(now[heard], tick);
        h.Frame();
    }
    // The last pass ran at tick 600 and the loop then counted once more, which makes 601 updates
    // in all.
    EXPECT_EQ(tick, 601);
    EXPECT_EQ(stage.finished, std::vector<int>{EFFECT_ID_RANK_OTHER});
    const std::vector<std::pair<std::string, int>> cues = {
        {"SOUND_TILE_WOOSH", 1}, {"SOUND_WARRANT_TYPING", 100}, {"SOUND_RANK_UP", 300}, {"SOUND_TILE_WOOSH", 500}};
    EXPECT_EQ(sounds, cues);
    h.Widgets().RemoveChild(&stage);
}

TEST_F(RankBannerTest, AnEmptyNameTypesNothingButStillSoundsTheTyping) {
    const PlayerProfile profile = Detective("", 1500);
    warranttest::BannerStage stage;
    h.Widgets().AddChild(&stage);
    auto* banner = new RankEffect(&stage, EFFECT_ID_RANK_BUTTON_2, &profile);
    stage.effects.AddEffect(banner);
    h.Step(200);
    // The count runs two past the length of the name, so an empty name still reaches 2 while the
    // typed text stays empty.
    EXPECT_EQ(banner->Typed(), 2);
    EXPECT_EQ(banner->TypedText(), "");
    const std::vector<std::string> sounds = h.PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SOUND_WARRANT_TYPING"), 1);
    h.Widgets().RemoveChild(&stage);
}

TEST_F(RankBannerTest, TheFirstRankHasNoBadgeNorTitleButTheNameShows) {
    // The three areas are compared at step 450, when the badge is fully faded in (tick 399) and
    // the banner has not yet begun to leave (tick 500).
    const Rect badge = Around(71, 232, 80, 80);
    const Rect title = Around(163, 242, 390, 40);
    const Rect name = Around(150, 195, 300, 25);
    // The first rank ends at 1000 points, so 500 is in it and 1500 is in the second.
    const Frame first = FrameAt(Detective("Ada Moss", 500), 450);
    const Frame second = FrameAt(Detective("Ada Moss", 1500), 450);
    const Frame firstOther = FrameAt(Detective("Bo Lind", 500), 450);
    EXPECT_TRUE(Differ(first, second, badge));
    EXPECT_TRUE(Differ(first, second, title));
    EXPECT_FALSE(Differ(first, second, name)) << "the same name either way";
    // Another name changes this area, which proves that the name is really drawn there and that
    // the equality above means something.
    EXPECT_TRUE(Differ(first, firstOther, name));
}

TEST_F(RankBannerTest, ColourCodesInAPlayersNameAreShownAsTyped) {
    // Drawn as codes, the name would come out red.
    const auto red = [](uint32_t argb) {
        // Splits the pixel into its colour channels. Only a strong red with little green and blue
        // counts, so pale or grey edges of letters do not.
        const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
        return r > 150 && g < 90 && b < 90;
    };
    const Rect name = Around(150, 195, 300, 25);
    const Frame coded = FrameAt(Detective("^ff0000^Red Fox", 1500), 450);
    const Frame plain = FrameAt(Detective("Red Fox", 1500), 450);
    // The same words in both names must give the same amount of red. If the code were obeyed, the
    // coded name would have more.
    EXPECT_EQ(CountPixels(coded, name, red), CountPixels(plain, name, red));
    EXPECT_TRUE(Differ(coded, plain, name)) << "the code's letters are there";
}

} // namespace
