#pragma once
// One tile turns over, face up or face down, drawn squeezed across its width above the board
// while its own widget is hidden by the board.
#include "ui/Effect.h"

namespace Sexy {

class EffectTile;

class TileFlipEffect : public Effect {
public:
    static constexpr double kDegreesPerTick = 4.0;

    // faceUp: true turns the tile face up (0 to 180 degrees), false face down (180 to 360).
    TileFlipEffect(Widget* target, bool faceUp, EffectTile* tile);

    void UpdateByFraction(float ticks) override;
    void DrawOnTop(Graphics* g) override;

    EffectTile* Tile() const { return mTile; }
    double Angle() const { return mAngle; }
    bool TurnsFaceUp() const { return mFaceUp; }

private:
    EffectTile* mTile;
    double mAngle;
    bool mFaceUp;
};

} // namespace Sexy
