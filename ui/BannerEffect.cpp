/*
 * Slides a banner in from the right edge of its target while the screen darkens, types out a text,
 * then slides the banner away as the screen clears. UpdateByFraction moves the clock, and Update
 * compares the new time with the previous one to take its steps and start sounds. Update does
 * nothing until the clock has moved.
 */
#include "ui/BannerEffect.h"

#include <algorithm>
#include <cmath>

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Widget.h"
#include "res/Res.h"

namespace Sexy {

BannerEffect::BannerEffect(int id, Widget* target, std::string text, const Image* banner, double restX, double exitX)
    : Effect(id, target), mText(std::move(text)), mRestX(restX), mExitX(exitX) {
    mBlocking = true;
    const int targetWidth = target ? target->mWidth : 0;
    const int targetHeight = target ? target->mHeight : 0;
    mBannerX = targetWidth;
    mBannerY = (targetHeight - (banner ? banner->Height() : 0)) * 0.5;
}

std::string BannerEffect::TypedText() const {
    return mText.substr(0, size_t(std::clamp(mTyped, 0, int(mText.size()))));
}

// The span excludes mPreviousT and includes mT, so spans that follow each other hit a point once:
// 9 to 10 crosses 10, 10 to 11 does not. A point at zero counts while mPreviousT is still zero or
// less.
bool BannerEffect::Crossed(double point) const {
    if (point <= 0.0) return mPreviousT <= 0.0;
    return mPreviousT < point && point <= mT;
}

void BannerEffect::PlayBannerSound(int soundId) {
    if (gSexyAppBase && gSexyAppBase->mSoundManager) gSexyAppBase->PlaySound(soundId);
}

void BannerEffect::UpdateByFraction(float ticks) {
    mPreviousT = mT;
    mT += ticks;
}

void BannerEffect::Update() {
    // Before the first frame, and between the ticks of a frame of no length, nothing moves.
    if (mT == mPreviousT) return;

    if (mT < kLeaveStart) {
        mDim = std::min(1.0, mDim + kDimStep);
        if (mBannerX > mRestX) mBannerX = std::max(mRestX, mBannerX - kSlideStep);
        if (Crossed(0.0)) PlayBannerSound(SOUND_TILE_WOOSH);
    } else {
        mDim = std::max(0.0, mDim - kDimStep);
        // Steps of 0.05 leave a trace of rounding that would keep the screen a shade dark.
        if (mDim < 1e-9) mDim = 0.0;
        mBannerX = std::max(mExitX, mBannerX - kSlideStep);
        if (Crossed(kLeaveStart)) PlayBannerSound(SOUND_TILE_WOOSH);
    }

    if (mT >= kTypingStart) {
        const int limit = int(mText.size()) + kTypedOverrun;
        // The count runs past the text by kTypedOverrun, so TypedText has to clamp it.
        if (mTyped < limit) mTyped = std::min(limit, int(std::trunc((mT - kTypingStart) / kTicksPerCharacter)));
        if (Crossed(kTypingStart)) PlayBannerSound(SOUND_WARRANT_TYPING);
    }

    if (mT >= kFlourishStart) Flourish();

    if (mT >= kEnd) mFinished = true;
}

void BannerEffect::FillDarkness(Graphics* g) const {
    g->SetColor(Color(0, 0, 0, int(190 * mDim)));
    if (mTarget) g->FillRect(0, 0, mTarget->mWidth, mTarget->mHeight);
}

} // namespace Sexy
