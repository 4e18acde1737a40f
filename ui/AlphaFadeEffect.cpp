#include "ui/AlphaFadeEffect.h"

#include "framework/widgets/Widget.h"

namespace Sexy {

namespace {
// The curve's quadratic term is a single-precision 0.1 used in double arithmetic; the alphas of a
// 500 ms fade depend on that exact value.
constexpr double kCurve = static_cast<double>(0.1f);
} // namespace

AlphaFadeEffect::AlphaFadeEffect(int id, bool fadeIn, Widget* target, double durationMs)
    : Effect(id, target), mFadeIn(fadeIn) {
    const double ticks = durationMs / 10.0;
    mRamp = ticks > 0 ? (255.0 - kCurve * ticks * ticks) / ticks : 255.0;
    if (mTarget != nullptr) mTarget->SetAlpha(fadeIn ? 0 : 255);
}

void AlphaFadeEffect::Update() {
    mSteps += 1.0;
    double alpha = mFadeIn ? mRamp * mSteps + kCurve * mSteps * mSteps
                           : 255.0 - mRamp * mSteps - kCurve * mSteps * mSteps;
    if (alpha < 0.0) {
        alpha = 0.0;
        mFinishAfterStep = true;
    } else if (alpha > 255.0) {
        alpha = 255.0;
        mFinishAfterStep = true;
    }
    if (mTarget != nullptr) mTarget->SetAlpha(static_cast<int>(alpha));
    if (mFinishAfterStep) mFinished = true;
}

} // namespace Sexy
