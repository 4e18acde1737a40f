/*
 * Draws the rank certificate and drives the badge's flash on top of the sliding and typing that
 * BannerEffect provides. Flourish advances mBadge from 0 to 1, and DrawOnTop reads it together
 * with mT to choose between the plain badge and the flashing one. The rank is read from the
 * profile on each draw, so a change there shows at the next one.
 */
#include "ui/RankEffect.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

RankEffect::RankEffect(Widget* target, int id, const PlayerProfile* profile)
    : BannerEffect(id, target, profile ? profile->name : std::string(), EFFECT_AWARD, kRestX, kExitX),
      mProfile(profile) {}

RankEffect::~RankEffect() = default;

void RankEffect::Flourish() {
    if (mBadge >= 1.0) return;
    // About a hundred calls take mBadge from 0 to 1; the clamp lets the test above end it.
    mBadge = std::min(1.0, mBadge + kBadgeStep);
    if (Crossed(kFlourishStart)) PlayBannerSound(SOUND_RANK_UP);
}

void RankEffect::DrawFlashingBadge(Graphics* g, int cell, int x, int y) {
    const int width = EFFECT_BADGES->CellWidth();
    const int height = EFFECT_BADGES->CellHeight();
    // The buffer is reused while the cell size holds, so it must be wiped or the last frame would
    // show through.
    if (!mFlash || mFlash->Width() != width || mFlash->Height() != height) {
        mFlash = std::make_unique<MemoryImage>();
        mFlash->CreateBlank(width, height);
    } else {
        mFlash->Clear();
    }
    // The glow swells to the badge's middle and fades again.
    const double m = mBadge <= 0.5 ? 2.0 * mBadge : 2.0 * (1.0 - mBadge);
    // At mBadge 0.25 the glow is half up: m is 0.5, v 127 and the alpha 50.
    const int v = int(255 * m);
    Graphics flash(mFlash.get());
    flash.DrawCell(EFFECT_BADGES, 0, 0, cell);
    flash.SetSmoothTransforms(true);
    flash.SetBlendMode(BLEND_ADDITIVE);
    flash.SetTintImages(true);
    flash.SetColor(Color(v, v, v, int(100 * m)));
    flash.DrawCell(EFFECT_BADGES, 0, 0, cell);
    mFlash->BitsChanged();
    g->DrawImage(mFlash.get(), x, y);
}

void RankEffect::DrawOnTop(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int x = int(mBannerX);
    const int y = int(mBannerY);
    FillDarkness(g);
    if (EFFECT_AWARD) g->DrawImage(EFFECT_AWARD, x, y);

    const int rank = mProfile ? mProfile->RankFromReputation() : 1;
    if (rank > 1) {
        // Rank 1 has no award; rank 2 takes cell 0 of both sheets, rank 3 cell 1.
        const int cell = rank - 2;
        if (EFFECT_AWARD_TEXT) g->DrawCell(EFFECT_AWARD_TEXT, x + 163, y + 242, cell);
        if (EFFECT_BADGES) {
            if (mT >= kFlourishStart && mBadge < 1.0)
                DrawFlashingBadge(g, cell, x + 71, y + 232);
            else
                g->DrawCell(EFFECT_BADGES, x + 71, y + 232, cell);
        }
    }

    if (mT >= kTypingStart && FONT_OCRA_12) {
        // A player's name is shown as typed: colour codes in it are letters like any other.
        const std::string shown = TypedText();
        g->SetFont(FONT_OCRA_12);
        g->DrawString(shown, x + 300 - FONT_OCRA_12->StringWidth(shown) / 2, y + 215);
    }
}

} // namespace Sexy
