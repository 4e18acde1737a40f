#pragma once
// The target widget turns green and grainy; a crosshair homes on each target point in turn and
// locks on, a box shrinking from the whole screen onto it. The listener handles the target under
// the crosshair and advances to the next; the overlay fades out after the last one.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Rect.h"
#include "ui/Effect.h"

namespace Sexy {

class MemoryImage;

class NightVisionEffect : public Effect {
public:
    static constexpr double kLockWait = 70.0;   // ticks of pause at each target
    static constexpr int kNoiseInterval = 15;   // update ticks between grain refreshes
    static constexpr int kSeekSpeed = 4;        // pixels per tick on each axis
    static constexpr int kLockBoxSize = 30;

    struct LockBox {
        int32_t x, y, width, height;
        double progress = 1.0;
        bool blink = false;
    };

    // targets: the tiles to reveal; the centre of each, in order, is a target.
    NightVisionEffect(Widget* target, const std::vector<Widget*>& targets);
    ~NightVisionEffect() override;

    void Start() override;
    void Update() override;
    void UpdateByFraction(float ticks) override;
    void DrawOnTop(Graphics* g) override;

    double Intensity() const { return mIntensity; }
    int CurrentTarget() const { return mCurrentTarget; }
    // The listener calls this once it has handled the target under the crosshair.
    void AdvanceTarget() { ++mCurrentTarget; }
    const std::vector<Point>& Targets() const { return mTargets; }
    int TargetCount() const { return int(mTargets.size()); }
    int CrosshairX() const { return mCrosshairX; }
    int CrosshairY() const { return mCrosshairY; }
    bool CrosshairOn(int index) const;
    const std::vector<LockBox>& LockBoxes() const { return mLockBoxes; }
    double Wait() const { return mWait; }
    const MemoryImage* Noise() const { return mNoise.get(); }
    // Draws new grain into the noise image at the current intensity.
    void RefillNoise();

private:
    double mIntensity = 0.0;
    std::unique_ptr<MemoryImage> mNoise;
    int32_t mCurrentTarget = 0;
    std::vector<Point> mTargets;
    int32_t mCrosshairX = 0, mCrosshairY = 0;
    std::vector<LockBox> mLockBoxes;
    double mWait = 0.0;
};

} // namespace Sexy
