#include "ui/ScannerEffect.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

ScannerEffect::~ScannerEffect() = default;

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
        DrawTrail(g, colour, alpha, height);
    }
    if (mFinishAfterStep) mFinished = true;
}

// Strips two pixels wide and as high as the target behind the beam, fading towards the trail's
// end. Every row of the trail is the same, and what an additive strip adds does not depend on
// what lies below it, so the strips are summed into one row that is then added to every row:
// the same pixels as drawing each strip, in a fraction of the time.
void ScannerEffect::DrawTrail(Graphics* g, Color colour, int alpha, int height) {
    if (mTrailLength <= 0 || height <= 0) return;
    const int strips = int(std::ceil(mTrailLength));
    auto stripX = [this](int b) { return int(mBeamX - b * mDirection + 0.5); };
    const int first = stripX(0), last = stripX(strips - 1);
    const int left = std::min(first, last), right = std::max(first, last) + 2;
    if (!mTrailRow) mTrailRow = std::make_unique<MemoryImage>();
    if (mTrailRow->Width() != right - left) mTrailRow->CreateBlank(right - left, 1);
    mTrailRow->Clear(0xff000000u);
    Graphics row(mTrailRow.get());
    row.SetBlendMode(BLEND_ADDITIVE);
    for (int b = 0; b < mTrailLength; ++b) {
        colour.a = int((mTrailLength - b) / mTrailLength * alpha);
        row.SetColor(colour);
        row.FillRect(stripX(b) - left, 0, 2, 1);
    }
    mTrailRow->BitsChanged();
    g->SetTintImages(false);
    for (int y = 0; y < height; ++y) g->DrawImage(mTrailRow.get(), left, y);
}

} // namespace Sexy
