/*
 * Tints the target widget, covers it with grain and scan lines, and moves a crosshair over a list
 * of points. UpdateByFraction seeks the current point, starts a lock box and a pause on arrival,
 * and drives the one intensity that scales the look. The target index moves only through
 * AdvanceTarget, so the crosshair holds on a reached point until that is called. Once the index
 * passes the end and the pause is over, the intensity falls to 0 and DrawOnTop marks the effect
 * finished.
 */
#include "ui/NightVisionEffect.h"

#include <algorithm>
#include <cstdlib>

#include "res/Res.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Widget.h"
#include "ui/EffectIds.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

namespace {
// Both steps apply once per UpdateByFraction call, whatever its ticks: a full fade takes about 20
// calls and a lock box about 25 to close.
constexpr double kFadeStep = 0.05;
constexpr double kLockShrink = 0.04;

void PlayEffectSound(int id) {
    if (gSexyAppBase && gSexyAppBase->mSoundManager) gSexyAppBase->PlaySound(id);
}

// One axis of the seek: within reach it lands on the target, otherwise it moves the whole step.
int32_t SeekAxis(int32_t from, int32_t to, float reach) {
    // With reach 4, going from 100 to 110 gives 104, 108, then 110: landing exactly matters,
    // because CrosshairOn compares for equality.
    const int32_t distance = to - from;
    if (std::abs(distance) <= reach) return to;
    // Drops the fraction of the reach, so 6.4 moves 6 pixels and positions stay whole.
    const int32_t step = int32_t(reach);
    return distance > 0 ? from + step : from - step;
}
} // namespace

NightVisionEffect::NightVisionEffect(Widget* target, const std::vector<Widget*>& targets)
    : Effect(EFFECT_ID_NIGHT_VISION, target), mNoise(std::make_unique<MemoryImage>()) {
    mBlocking = true;
    mNotifyEachUpdate = true;
    const int width = target ? std::max(target->mWidth, 0) : 0;
    const int height = target ? std::max(target->mHeight, 0) : 0;
    mNoise->CreateBlank(width, height);
    // Null entries are skipped, so an index into mTargets can differ from the index in the
    // caller's list.
    for (const Widget* tile : targets)
        if (tile) mTargets.push_back(Point{tile->mX + tile->mWidth / 2, tile->mY + tile->mHeight / 2});
    mCrosshairX = width / 2;
    mCrosshairY = height / 2;
}

NightVisionEffect::~NightVisionEffect() = default;

bool NightVisionEffect::CrosshairOn(int index) const {
    if (index < 0 || index >= int(mTargets.size())) return false;
    return mCrosshairX == mTargets[size_t(index)].x && mCrosshairY == mTargets[size_t(index)].y;
}

void NightVisionEffect::Start() { PlayEffectSound(SOUND_INFARED_BACKGROUND); }

void NightVisionEffect::Update() {
    // The grain keeps the intensity it was made with until the next refill, while the other layers
    // read the current one.
    if (mTarget && mTarget->UpdateCount() % kNoiseInterval == 0) RefillNoise();
}

void NightVisionEffect::RefillNoise() {
    const int width = mNoise->Width(), height = mNoise->Height();
    uint32_t* bits = mNoise->Bits();
    // Grain in 2 x 2 blocks; the last block of an odd-sized image is cut to what fits.
    for (int y = 0; y < height; y += 2) {
        const int rows = std::min(2, height - y);
        for (int x = 0; x < width; x += 2) {
            const int v = std::rand() % 1000 - 500;
            // At intensity 1, v from -500 to 499 gives greys from 118 to 137. At intensity 0 each
            // pixel is 128, which doubled modulation leaves practically unchanged.
            const uint32_t grey = uint32_t(int(v / 500.0 * 10.0 * mIntensity + 128.0)) & 255u;
            // Alpha 0: the doubled modulation reads the colour only.
            const uint32_t pixel = (grey << 16) | (grey << 8) | grey;
            const int columns = std::min(2, width - x);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) bits[size_t(y + r) * size_t(width) + size_t(x + c)] = pixel;
        }
    }
    mNoise->BitsChanged();
}

void NightVisionEffect::UpdateByFraction(float ticks) {
    const int count = int(mTargets.size());
    // Seeking stops during the pause and once the point is reached, so one arrival adds one lock
    // box. A point already under the crosshair gets no box, sound or pause of its own.
    if (count > 0 && mWait <= 0 && mCurrentTarget < count && !CrosshairOn(mCurrentTarget)) {
        const Point& aim = mTargets[size_t(mCurrentTarget)];
        // Each axis has this reach to itself, so the crosshair moves diagonally until the nearer
        // axis arrives, then straight.
        const float reach = float(kSeekSpeed) * ticks;
        mCrosshairX = SeekAxis(mCrosshairX, aim.x, reach);
        mCrosshairY = SeekAxis(mCrosshairY, aim.y, reach);
        if (CrosshairOn(mCurrentTarget)) {
            const int half = kLockBoxSize / 2;
            mLockBoxes.push_back(LockBox{aim.x - half, aim.y - half, kLockBoxSize, kLockBoxSize});
            PlayEffectSound(SOUND_INFARED_ZERO_IN);
            mWait = kLockWait;
        }
    }

    if (mWait > 0) {
        // A pause started above already loses this call's ticks: 70 becomes 69 when ticks is 1.
        mWait -= ticks;
        if (mWait < 0) {
            mWait = 0;
            if (mCurrentTarget != count) PlayEffectSound(SOUND_INFARED_BACKGROUND);
        }
    }

    for (LockBox& box : mLockBoxes)
        if (box.progress > 0) box.progress = std::max(0.0, box.progress - kLockShrink);

    // With nothing to seek there is nothing to wait for either: the overlay goes at once.
    const bool allHandled = count == 0 || (mCurrentTarget >= count && CrosshairOn(count - 1));
    // The return below keeps the fade-in at the end from undoing each fade-out step.
    if (allHandled && mWait <= 0) {
        if (mIntensity > 0) mIntensity = std::max(0.0, mIntensity - kFadeStep);
        // Only a request: DrawOnTop sets mFinished after drawing, so the last step still reaches
        // the screen.
        if (mIntensity <= 0) mFinishAfterStep = true;
        return;
    }
    mIntensity = std::min(1.0, mIntensity + kFadeStep);
}

void NightVisionEffect::DrawOnTop(Graphics* g) {
    if (mTarget) {
        g->SaveState();
        RestoreGraphicsState guard(g);
        const int width = mTarget->mWidth, height = mTarget->mHeight;
        const double i = mIntensity;
        const int alpha = int(255 * i);

        // The board loses its red and blue and part of its green.
        g->SetTintImages(false);
        g->SetBlendMode(BLEND_DARKEN);
        g->SetColor(Color(int(255 * i), int(100 * i), int(255 * i)));
        g->FillRect(0, 0, width, height);

        g->SetBlendMode(BLEND_MODULATE2X);
        g->DrawImage(mNoise.get(), 0, 0);

        g->SetBlendMode(BLEND_ADDITIVE);
        g->SetColor(Color(255, 255, 255, alpha));
        for (LockBox& box : mLockBoxes) {
            const double p = box.progress;
            // A box at (100, 80) with p = 0.5 is drawn at (50, 40), 30 + 385 = 415 wide and 30 +
            // 285 = 315 high; at p = 1 it is 800 x 600 from the origin.
            if (p > 0) {
                // Shrinks from the whole screen at p = 1 onto the box at p = 0.
                g->DrawRect(box.x - int(p * box.x), box.y - int(p * box.y), box.width + int(770 * p),
                            box.height + int(570 * p));
                continue;
            }
            if (box.blink) {
                g->SetColor(Color(0, 255, 0, alpha));
                g->FillRect(box.x, box.y, box.width, box.height);
            }
            // Drawing itself flips the state, so a closed box is filled on every second draw and
            // the blink follows the frame rate.
            box.blink = !box.blink;
        }

        // Scan lines in bands of six rows: dark, dark, light, lighter, lighter, light. Each line
        // runs from x = 0 to x = W; rows of one shade side by side go as one strip.
        struct Strip {
            int row, rows, shade;
        };
        static constexpr Strip kBand[] = {{0, 2, -30}, {2, 1, 15}, {3, 2, 30}, {5, 1, 15}};
        g->SetBlendMode(BLEND_MODULATE2X);
        const float fi = float(i);
        for (int band = 0; band <= width / 6 && band * 6 < height; ++band) {
            for (const Strip& strip : kBand) {
                // Shade -30 gives 98 at full intensity and 113 at half; at 0 every strip is the
                // neutral 128, so the lines fade with the rest.
                const int grey = int(128 + float(strip.shade) * fi);
                g->SetColor(Color(grey, grey, grey));
                g->FillRect(0, band * 6 + strip.row, width + 1, strip.rows);
            }
        }

        g->SetBlendMode(BLEND_ADDITIVE);
        g->SetColor(Color(75, 75, 75, alpha));
        g->DrawRect(mCrosshairX - 25, mCrosshairY - 25, 50, 50);
        g->FillRect(0, mCrosshairY - 1, width, 3);
        g->FillRect(mCrosshairX - 1, 0, 3, height);
    }
    if (mFinishAfterStep) mFinished = true;
}

} // namespace Sexy
