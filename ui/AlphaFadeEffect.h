#pragma once
// Fades its target widget's alpha in or out on a slightly accelerating ramp, one step per update
// tick.
#include "ui/Effect.h"

namespace Sexy {

class AlphaFadeEffect : public Effect {
public:
    // Sets the target's alpha at once (0 to fade in, 255 to fade out), so a widget shown and
    // faded in on the same tick never flashes at full alpha.
    AlphaFadeEffect(int id, bool fadeIn, Widget* target, double durationMs);

    void Update() override;

    double RampConstant() const { return mRamp; }
    double Steps() const { return mSteps; }
    bool FadesIn() const { return mFadeIn; }

private:
    double mRamp;       // c
    double mSteps = 0;  // t
    bool mFadeIn;
};

} // namespace Sexy
