#include "ui/ScannerEffect.h"

#include <cmath>

#include "res/Res.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "framework/widgets/Widget.h"
#include "ui/EffectIds.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

namespace {
constexpr float kPi = 3.14159265f;

int32_t RisingVelocity() { return int32_t(NextRandom() % 10) + 2; }

void PlayScannerSound() {
    if (gSexyAppBase && gSexyAppBase->mSoundManager) gSexyAppBase->PlaySound(SOUND_SCANNER);
}
} // namespace

ScannerEffect::ScannerEffect(Widget* target, const Color& colour)
    : Effect(EFFECT_ID_SCANNER, target), mColour(colour) {
    mBlocking = true;
    mNotifyEachUpdate = true;
    // Drawn in field order: red, blue, green.
    mRedVelocity = RisingVelocity();
    mBlueVelocity = RisingVelocity();
    mGreenVelocity = RisingVelocity();
}

void ScannerEffect::Drift(int& channel, int32_t& velocity) {
    channel += velocity;
    if (channel < kColourMin) {
        channel = kColourMin;
        velocity = RisingVelocity();
    } else if (channel > kColourMax) {
        channel = kColourMax;
        velocity = -int32_t(NextRandom() % 10) - 2;
    }
}

void ScannerEffect::UpdateByFraction(float ticks) {
    const double width = mTarget ? mTarget->mWidth : 0;
    // The beam is slow at the edges and fast in the middle.
    const float angle = width > 0 ? kPi * float(mBeamX) / float(width) : 0.0f;
    const float sine = std::sin(angle);
    const double speed = sine * 13 + 0.4;
    mBeamX += speed * mDirection * ticks;

    mAlpha = 255.0;
    if (mBeamX > width || mBeamX < 0) {
        mBeamX = mBeamX > width ? width : 0.0;
        ++mPassesDone;
        mDirection = -mDirection;
        if (mPassesDone < mPasses) PlayScannerSound();
        else mFinishAfterStep = true;
    }
    if (mBeamX < kEdgeFade) mAlpha = mBeamX * 255.0 / kEdgeFade;
    else if (mBeamX > width - kEdgeFade) mAlpha = (width - mBeamX) * 255.0 / kEdgeFade;

    mTrailLength = speed / 11.4 * 600.0;

    Drift(mColour.r, mRedVelocity);
    Drift(mColour.g, mGreenVelocity);
    Drift(mColour.b, mBlueVelocity);
}

void ScannerEffect::DrawOnTop(Graphics* g) {
    if (mTarget) {
        g->SaveState();
        RestoreGraphicsState guard(g);
        const int height = mTarget->mHeight;
        const int alpha = int(mAlpha);
        Color colour = mColour;
        colour.a = alpha;
        g->SetColor(colour);
        g->SetTintImages(true);
        g->SetBlendMode(BLEND_ADDITIVE);
        if (EFFECT_SCANNER)
            g->DrawImageSubpixel(EFFECT_SCANNER, float(mBeamX - EFFECT_SCANNER->Width() * 0.5), 0.0f);
        // Strips two pixels wide behind the beam, fading towards the trail's end.
        for (int b = 0; mTrailLength > 0 && b < mTrailLength; ++b) {
            colour.a = int((mTrailLength - b) / mTrailLength * alpha);
            g->SetColor(colour);
            g->FillRect(int(mBeamX - b * mDirection + 0.5), 0, 2, height);
        }
    }
    if (mFinishAfterStep) mFinished = true;
}

} // namespace Sexy
