#pragma once
// Every tile of a board spins about a fixed centre, faster and faster, while it is flung out to a
// ring; after four seconds all of them fly home. The listener acts when it sees it finished.
#include <vector>

#include "framework/util/AffineMatrix.h"
#include "ui/Effect.h"

namespace Sexy {

class EffectTile;

class Centrifuge : public Effect {
public:
    static constexpr float kCentreX = 382.0f;
    static constexpr float kCentreY = 275.0f;
    static constexpr float kRingRadius = 220.0f;

    // tiles: the board's tiles at the start; they must outlive the effect.
    Centrifuge(Widget* target, const std::vector<EffectTile*>& tiles);

    void UpdateByFraction(float ticks) override;

    // Seconds of game time so far.
    float Progress() const { return mProgress; }
    float Angle() const { return mAngle; }
    const std::vector<EffectTile*>& Tiles() const { return mTiles; }

private:
    float mProgress = 0.0f;
    std::vector<EffectTile*> mTiles;
    float mAngle = 0.0f;
    AffineMatrix mRotation;
};

} // namespace Sexy
