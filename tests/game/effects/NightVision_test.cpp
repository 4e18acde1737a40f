// Night vision on the manual clock: the crosshair's seek and locks, the pauses, the fades, the grain
// and the overlay's colours.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/graphics/Graphics.h"
#include "tests/game/effects/EffectTestSupport.h"
#include "ui/EffectIds.h"
#include "ui/NightVisionEffect.h"

using namespace Sexy;
using namespace effecttest;

namespace {

// Handles the target under the crosshair as the location board does, and says on which frame.
struct Handler {
    std::vector<int> handledAt;
    int frame = 0;
    void operator()(NightVisionEffect* vision) {
        const int current = vision->CurrentTarget();
        if (current < vision->TargetCount() && vision->CrosshairOn(current)) {
            handledAt.push_back(frame);
            vision->AdvanceTarget();
        }
    }
};

} // namespace

TEST_F(EffectTest, TheCrosshairSeeksEachTargetLocksOnAndPausesThenTheOverlayFades) {
    Widget first, second;
    first.Resize(100, 100, 35, 46);  // centre 117, 123
    second.Resize(600, 400, 35, 46); // centre 617, 423
    auto* vision = new NightVisionEffect(stage.get(), {&first, &second});
    EXPECT_TRUE(vision->mBlocking);
    EXPECT_EQ(vision->CrosshairX(), 400);
    EXPECT_EQ(vision->CrosshairY(), 300);
    stage->effects.AddEffect(vision);

    Handler handler;
    struct Sample {
        int x, y;
        double intensity, wait;
        size_t locks;
        double firstLock;
    };
    std::vector<Sample> frames;
    bool inFrame = false;
    stage->onUpdated = [&](Effect* e) {
        if (!inFrame) return; // an update tick: the grain only
        handler(static_cast<NightVisionEffect*>(e));
        const auto& boxes = vision->LockBoxes();
        frames.push_back({vision->CrosshairX(), vision->CrosshairY(), vision->Intensity(), vision->Wait(),
                          boxes.size(), boxes.empty() ? -1.0 : boxes[0].progress});
    };
    int frame = 0;
    while (!stage->Has("finished 3") && frame < 2000) {
        h.Tick();
        handler.frame = ++frame;
        inFrame = true;
        h.Frame();
        inFrame = false;
        if (frame == 200) Save("effects_night_vision");
    }
    ASSERT_TRUE(stage->Has("finished 3"));

    // 283 pixels across at 4 a frame: on the first target in the 71st frame (the last step is 3).
    ASSERT_EQ(handler.handledAt.size(), 2u);
    EXPECT_EQ(handler.handledAt[0], 71);
    EXPECT_EQ(frames[70].x, 117);
    EXPECT_EQ(frames[70].y, 123);
    EXPECT_EQ(frames[69].x, 400 - 4 * 70);
    // Then 70 frames of pause, and 500 pixels to the second target (125 frames).
    EXPECT_EQ(handler.handledAt[1], 71 + 69 + 125);
    for (int f = 71; f < 71 + 69; ++f) EXPECT_EQ(frames[size_t(f)].x, 117) << "paused in frame " << f + 1;
    for (size_t f = 1; f < frames.size(); ++f) {
        EXPECT_LE(std::abs(frames[f].x - frames[f - 1].x), 4);
        EXPECT_LE(std::abs(frames[f].y - frames[f - 1].y), 4);
    }

    // The overlay comes up in 20 frames and goes down in 20 after the last pause.
    EXPECT_DOUBLE_EQ(frames[0].intensity, 0.05);
    EXPECT_EQ(frames[19].intensity, 1.0);
    // The pause after the last lock runs out in its 69th frame after the lock, which starts the fade.
    const size_t fadeStart = size_t(handler.handledAt[1] + 69 - 1);
    EXPECT_EQ(frames[fadeStart - 1].intensity, 1.0);
    EXPECT_NEAR(frames[fadeStart].intensity, 0.95, 1e-12);
    EXPECT_EQ(frames.size() - fadeStart, 20u);
    EXPECT_EQ(frames.back().intensity, 0.0);

    // A lock box per target, shrinking to its place in 25 frames.
    EXPECT_EQ(frames[70].locks, 1u);
    EXPECT_NEAR(frames[70].firstLock, 0.96, 1e-12);
    EXPECT_EQ(frames[70 + 24].firstLock, 0.0);
    EXPECT_EQ(frames.back().locks, 2u);

    EXPECT_EQ(Played("SOUND_INFARED_ZERO_IN"), 2);
    EXPECT_GE(Played("SOUND_INFARED_BACKGROUND"), 1);
}

TEST_F(EffectTest, ATargetUnderTheCrosshairAtTheStartIsHandledAtOnceWithoutALock) {
    Widget centre, other;
    centre.Resize(400 - 17, 300 - 23, 35, 46); // centre 400, 300
    other.Resize(420, 300 - 23, 35, 46);       // 37 pixels to the right
    auto* vision = new NightVisionEffect(stage.get(), {&centre, &other});
    stage->effects.AddEffect(vision);
    Handler handler;
    stage->onUpdated = [&](Effect* e) { handler(static_cast<NightVisionEffect*>(e)); };
    h.Tick();
    EXPECT_EQ(handler.handledAt.size(), 1u);
    EXPECT_TRUE(vision->LockBoxes().empty());
    EXPECT_EQ(vision->Wait(), 0.0);
    h.Frame();
    EXPECT_EQ(vision->CrosshairX(), 404) << "on to the next target at once";
    EXPECT_EQ(Played("SOUND_INFARED_ZERO_IN"), 0);
}

TEST_F(EffectTest, TheGrainIsGreyInTwoByTwoBlocksAndFitsOddSizes) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{800, 600}, Size{5, 3}, Size{1, 1}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Widget target;
        target.Resize(0, 0, size.width, size.height);
        Widget tile;
        tile.Resize(0, 0, 2, 2);
        NightVisionEffect vision(&target, {&tile});
        // Intensity 0 leaves every grain at mid grey.
        vision.RefillNoise();
        const MemoryImage& noise = *vision.Noise();
        ASSERT_EQ(noise.Width(), size.width);
        ASSERT_EQ(noise.Height(), size.height);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) ASSERT_EQ(noise.PixelAt(x, y), 0x00808080u);
        for (int i = 0; i < 20; ++i) vision.UpdateByFraction(1.0f);
        ASSERT_EQ(vision.Intensity(), 1.0);
        vision.RefillNoise();
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const uint32_t p = noise.PixelAt(x, y);
                const uint32_t grey = p & 255;
                ASSERT_EQ(p >> 24, 0u) << "alpha 0";
                ASSERT_EQ(p, grey * 0x010101u);
                ASSERT_GE(grey, 118u);
                ASSERT_LE(grey, 138u);
                ASSERT_EQ(p, noise.PixelAt(x & ~1, y & ~1)) << "one grey per block";
            }
        }
    }
}

TEST_F(EffectTest, TheOverlayTurnsTheBoardGreenWithAWhiteCrosshair) {
    stage->backdrop = Color::White();
    Widget target;
    target.Resize(100, 100, 35, 46);
    auto* vision = new NightVisionEffect(stage.get(), {&target});
    stage->effects.AddEffect(vision);
    h.Step(30);
    ASSERT_EQ(vision->Intensity(), 1.0);
    const MemoryImage& frame = h.FrameImage();
    const int cx = vision->CrosshairX(), cy = vision->CrosshairY();
    // Away from the crosshair and its lines: green only.
    const uint32_t board = frame.PixelAt(cx - 200, cy - 101);
    EXPECT_EQ((board >> 16) & 255, 0u);
    EXPECT_EQ(board & 255, 0u);
    EXPECT_GT((board >> 8) & 255, 100u);
    // The crosshair's lines add grey over it.
    const uint32_t line = frame.PixelAt(cx - 200, cy);
    EXPECT_GT((line >> 16) & 255, 50u);
    EXPECT_GT((line >> 8) & 255, (board >> 8) & 255);
    // Scan lines: the first two rows of a band are darker than the middle two.
    const int band = (cy / 6 + 10) * 6;
    EXPECT_LT((frame.PixelAt(cx - 200, band) >> 8) & 255, (frame.PixelAt(cx - 200, band + 3) >> 8) & 255);
}

TEST_F(EffectTest, NightVisionWithoutTargetsEndsRatherThanHoldingTheBoard) {
    auto* vision = new NightVisionEffect(stage.get(), {});
    stage->effects.AddEffect(vision);
    h.Step(10);
    EXPECT_TRUE(stage->Has("finished 3"));
}
