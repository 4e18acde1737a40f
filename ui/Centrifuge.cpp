/*
 * Each drawn frame advances t, which runs from 0 to 1 over 400 ticks, and recomputes every tile's
 * place from its home, so placement errors do not add up between frames.
 */
#include "ui/Centrifuge.h"

#include <algorithm>
#include <cmath>

#include "ui/EffectIds.h"
#include "ui/EffectTile.h"

namespace Sexy {

namespace {
constexpr float kHalfTurn = 3.14159f;
constexpr float kFullTurn = 6.28318f;
} // namespace

Centrifuge::Centrifuge(Widget* target, const std::vector<EffectTile*>& tiles)
    : Effect(EFFECT_ID_CENTRIFUGE, target), mTiles(tiles) {
    mNotifyEachUpdate = true;
    mTiles.erase(std::remove(mTiles.begin(), mTiles.end(), nullptr), mTiles.end());
}

void Centrifuge::UpdateByFraction(float ticks) {
    mProgress += ticks / 100.0f;
    const float t = mProgress * 0.25f;
    // The effect only marks itself finished here and sends the tiles home; the manager removes it
    // on a later step.
    if (t > 1.0f) {
        mFinished = true;
        for (EffectTile* tile : mTiles) tile->FlyToGrid();
        return;
    }

    mAngle = 30.0f * t * t + 6.28f * t;
    mRotation.Identity();
    mRotation.Rotate(mAngle);
    // Out to the ring by t = 2/3.
    const float spread = std::min(1.0f, std::pow(1.5f * t, 3.0f));
    float spin = mAngle;
    if (spin > kHalfTurn) spin -= kFullTurn;
    else if (spin < -kHalfTurn) spin += kFullTurn;

    for (EffectTile* tile : mTiles) {
        const float vx = float(tile->GetHomeX()) - kCentreX;
        const float vy = float(tile->GetHomeY()) - kCentreY;
        // The factor k moves the distance linearly from length to kRingRadius: at length 110 and
        // spread 0.5 it is 1.5, which gives 165, halfway to 220.
        const float length = std::sqrt(vx * vx + vy * vy);
        // A tile whose home is the centre has no way out; it turns where it is.
        const float k = length > 0 ? 1.0f + spread * (kRingRadius / length - 1.0f) : 0.0f;
        const Vector2 w = mRotation.MultiplyVector(double(k * vx), double(k * vy));
        tile->SetPosition(w.x + kCentreX, w.y + kCentreY);
        tile->SetSpinAngle(spin);
    }
}

} // namespace Sexy
