// The effects that move and draw tiles, on the manual clock: the centrifuge's spin and spread, and
// the tile flip's turn and squeezed drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "tests/game/effects/EffectTestSupport.h"
#include "ui/Centrifuge.h"
#include "ui/EffectIds.h"
#include "ui/TileFlipEffect.h"

using namespace Sexy;
using namespace effecttest;

namespace {

double DistanceFromCentre(const PlainTile& tile) {
    return std::hypot(tile.posX - Centrifuge::kCentreX, tile.posY - Centrifuge::kCentreY);
}

} // namespace

TEST_F(EffectTest, TheCentrifugeFlingsEveryTileToTheRingWhileTurningThemThenSendsThemHome) {
    PlainTile near(382 + 100, 275), far(382, 275 - 300), centre(382, 275);
    auto* spin = new Centrifuge(stage.get(), {&near, &far, &centre});
    EXPECT_FALSE(spin->mBlocking);
    EXPECT_TRUE(spin->mNotifyEachUpdate);
    stage->effects.AddEffect(spin);
    int finishedSeen = 0;
    stage->onUpdated = [&](Effect* e) { finishedSeen += e->mFinished ? 1 : 0; };

    h.Step(1);
    // Barely out yet: each tile keeps its distance.
    EXPECT_NEAR(DistanceFromCentre(near), 100.0, 0.01);
    EXPECT_NEAR(DistanceFromCentre(far), 300.0, 0.01);

    h.Step(99); // t = 0.25
    const float t = spin->Progress() * 0.25f;
    ASSERT_NEAR(t, 0.25f, 1e-4f);
    const float angle = 30.0f * t * t + 6.28f * t;
    EXPECT_FLOAT_EQ(spin->Angle(), angle);
    // Above half a turn the tile's own angle is taken a full turn back.
    EXPECT_FLOAT_EQ(near.spin, angle - 6.28318f);
    // Counter-clockwise on screen: the tile to the right of the centre moves up first.
    const double k = 1.0 + std::pow(1.5 * t, 3.0) * (220.0 / 100.0 - 1.0);
    EXPECT_NEAR(near.posX, 382 + k * 100 * std::cos(angle), 0.01);
    EXPECT_NEAR(near.posY, 275 - k * 100 * std::sin(angle), 0.01);

    h.Step(170); // t past 2/3: on the ring
    EXPECT_NEAR(DistanceFromCentre(near), 220.0, 0.01);
    EXPECT_NEAR(DistanceFromCentre(far), 220.0, 0.01);
    // The tile at the very centre has no way out and stays there.
    EXPECT_EQ(centre.posX, 382.0);
    EXPECT_EQ(centre.posY, 275.0);
    EXPECT_EQ(near.flownHome, 0);

    int frames = 270;
    while (!stage->Has("finished 8") && frames < 500) {
        h.Step(1);
        ++frames;
    }
    EXPECT_GE(frames, 400);
    EXPECT_LE(frames, 402);
    EXPECT_EQ(finishedSeen, 1) << "the listener sees it finished in exactly one update";
    for (const PlainTile* tile : {&near, &far, &centre}) EXPECT_EQ(tile->flownHome, 1);
}

TEST_F(EffectTest, AFlipTurnsInFortyFiveTicksAndEndsOnItsLastAngle) {
    struct Case {
        bool faceUp;
        double start, end;
    };
    for (Case c : {Case{true, 0, 180}, Case{false, 180, 360}}) {
        SCOPED_TRACE(c.faceUp ? "face up" : "face down");
        PlainTile tile(300, 200);
        auto* flip = new TileFlipEffect(stage.get(), c.faceUp, &tile);
        EXPECT_TRUE(flip->mBlocking);
        EXPECT_EQ(flip->Angle(), c.start);
        EXPECT_EQ(flip->Tile(), &tile);
        stage->effects.AddEffect(flip);
        EffectTile* endedWith = nullptr;
        double endAngle = -1;
        stage->onEnded = [&](Effect* e) {
            endedWith = static_cast<TileFlipEffect*>(e)->Tile();
            endAngle = static_cast<TileFlipEffect*>(e)->Angle();
        };
        stage->log.clear();
        h.Step(44);
        EXPECT_FALSE(stage->Has("finished 4"));
        EXPECT_EQ(flip->Angle(), c.start + 4 * 44);
        h.Step(2); // the 45th frame draws the last turn; the next update removes it
        EXPECT_TRUE(stage->Has("finished 4"));
        EXPECT_EQ(endedWith, &tile);
        EXPECT_EQ(endAngle, c.end);
    }
}

TEST_F(EffectTest, AFlippingTileIsDrawnSqueezedAboutItsCentre) {
    // With the angle given in ticks of 4 degrees: what is drawn at the tile's place.
    struct Case {
        bool faceUp;
        float ticks;    // turned so far
        int baseLeft;   // from the tile's x; -1: nothing drawn
        int baseWidth;
        int faceWidth;  // 0: the back is shown
    };
    const Case cases[] = {
        {true, 0, 0, 35, 0},     // 0 degrees: the whole back
        {true, 11.25f, 9, 18, 0}, // 45: half as wide, centred
        {true, 22.5f, -1, 0, 0},  // 90: edge on
        {true, 33.75f, 9, 18, 14}, // 135: the face side, half wide, face at the base's left
        {true, 45, 0, 35, 27},    // 180: face up
        {false, 11.25f, 9, 18, 14}, // 225
        {false, 45, 0, 35, 0},    // 360: face down again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.faceUp) + " " + std::to_string(c.ticks));
        PlainTile tile(300, 200);
        TileFlipEffect flip(stage.get(), c.faceUp, &tile);
        if (c.ticks > 0) flip.UpdateByFraction(c.ticks);
        MemoryImage target(800, 600);
        Graphics g(&target);
        flip.DrawOnTop(&g);

        const uint32_t base = PlainTile::BaseColour(tile.baseCell);
        const uint32_t face = PlainTile::FaceColour(tile.face);
        // A row through the base below the face.
        int left = -1, width = 0;
        for (int x = 280; x < 360; ++x) {
            if (target.PixelAt(x, 200 + 44) != base) continue;
            if (left < 0) left = x - 300;
            ++width;
        }
        EXPECT_EQ(left, c.baseLeft);
        EXPECT_EQ(width, c.baseWidth);
        int faceWidth = 0, faceLeft = -1;
        for (int x = 280; x < 360; ++x) {
            if (target.PixelAt(x, 200 + 20) != face) continue;
            if (faceLeft < 0) faceLeft = x - 300;
            ++faceWidth;
        }
        EXPECT_EQ(faceWidth, c.faceWidth);
        if (c.faceWidth > 0) { EXPECT_EQ(faceLeft, c.baseLeft + 2); }
        EXPECT_EQ(target.PixelAt(300 + 17, 200 + 2) == 0, c.baseWidth == 0);
    }
}
