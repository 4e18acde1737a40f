#pragma once
// A coloured beam sweeps across its target widget and back, trailing a fading glow; its tint
// drifts as it goes. The listener reads the beam's position after every step.
#include <cstdint>
#include <memory>

#include "framework/graphics/Color.h"
#include "ui/Effect.h"

namespace Sexy {

class MemoryImage;

class ScannerEffect : public Effect {
public:
    static constexpr int kPasses = 2;
    static constexpr int kColourMin = 20;
    static constexpr int kColourMax = 170;
    static constexpr double kEdgeFade = 50.0;

    ScannerEffect(Widget* target, const Color& colour);

    void UpdateByFraction(float ticks) override;
    void DrawOnTop(Graphics* g) override;

    // Pixels from the target's left edge.
    double BeamX() const { return mBeamX; }
    double Direction() const { return mDirection; }
    double BeamAlpha() const { return mAlpha; }
    double TrailLength() const { return mTrailLength; }
    int PassesDone() const { return mPassesDone; }
    const Color& BeamColour() const { return mColour; }
    // Test hook: puts the beam somewhere and sends it a way.
    void SetBeam(double x, double direction) {
        mBeamX = x;
        mDirection = direction;
    }

    ~ScannerEffect() override;

private:
    void Drift(int& channel, int32_t& velocity);
    void DrawTrail(Graphics* g, Color colour, int alpha, int height);

    int32_t mPasses = kPasses;
    int32_t mPassesDone = 0;
    double mDirection = 1.0;
    double mBeamX = 0.0;
    double mAlpha = 255.0;
    double mTrailLength = 0.0;
    Color mColour;
    int32_t mRedVelocity;
    int32_t mBlueVelocity;
    int32_t mGreenVelocity;
    std::unique_ptr<MemoryImage> mTrailRow; // one row of the trail, drawn anew each overlay
};

} // namespace Sexy
