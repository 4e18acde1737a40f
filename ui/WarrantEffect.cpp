#include "ui/WarrantEffect.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "res/Res.h"
#include "ui/EffectIds.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

namespace {
// The "charged" cell of SUSPECT_STAMPS.
constexpr int kChargedStampCell = 0;
} // namespace

WarrantEffect::WarrantEffect(Widget* target, Suspect* suspect, std::string fullName, const Image* portraitImage,
                             int portraitCell)
    : BannerEffect(EFFECT_ID_WARRANT, target, std::move(fullName), EFFECT_WARRANT, kRestX, kExitX),
      mSuspect(suspect),
      mPortraitImage(portraitImage),
      mPortraitCell(portraitCell) {}

void WarrantEffect::Flourish() {
    if (mStamp <= 0.0) return;
    mStamp = std::max(0.0, mStamp - kStampStep);
    if (mStamp < 1e-9) mStamp = 0.0;
    if (Crossed(kFlourishStart)) PlayBannerSound(SOUND_WARRANT_STAMP);
}

int WarrantEffect::CharacterAlpha(int index) const {
    // The newest letter is faint, the one before it half there.
    const int age = mTyped - 1 - index;
    if (age <= 0) return 100;
    if (age == 1) return 200;
    return 255;
}

int WarrantEffect::StampPassAlpha(int pass) const {
    const double e = 1.0 + 0.1 * pass;
    // The outer passes would ask for more than full cover once the stamp is down.
    return std::clamp(int(e * 255 * (1.0 - mStamp)), 0, 255);
}

double WarrantEffect::StampPassScale(int pass) const {
    const double e = 1.0 + 0.1 * pass;
    return e * 10 * mStamp + 2.5;
}

void WarrantEffect::DrawOnTop(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int x = int(mBannerX);
    const int y = int(mBannerY);
    FillDarkness(g);
    if (EFFECT_WARRANT) g->DrawImage(EFFECT_WARRANT, x, y);
    if (mPortraitImage) g->DrawCell(mPortraitImage, x + 530, y + 230, mPortraitCell);

    if (mT >= kTypingStart && FONT_OCRA_12) {
        g->SetFont(FONT_OCRA_12);
        const std::string shown = TypedText();
        int pen = x + 235;
        for (size_t i = 0; i < shown.size(); ++i) {
            g->SetColor(Color(0, 0, 0, CharacterAlpha(int(i))));
            g->DrawString(std::string(1, shown[i]), pen, y + 215);
            pen += FONT_OCRA_12->CharWidth(static_cast<unsigned char>(shown[i]));
        }
    }

    g->TranslateF(float(x + 95), float(y + 270));
    g->SetTintImages(true);
    if (mT >= kFlourishStart && SUSPECT_STAMPS) {
        const float centreX = SUSPECT_STAMPS->CellWidth() * 0.5f;
        const float centreY = SUSPECT_STAMPS->CellHeight() * 0.5f;
        // A zooming blur that settles into the stamp at two and a half times its size.
        for (int pass = 0; pass < kStampPasses; ++pass) {
            const int alpha = StampPassAlpha(pass);
            if (alpha <= 0) continue; // nothing to see, and a pass high up covers the whole screen
            const float scale = float(StampPassScale(pass));
            g->SetColor(Color(255, 255, 255, alpha));
            g->SetScale(scale, scale, centreX, centreY);
            g->DrawCell(SUSPECT_STAMPS, 0, 0, kChargedStampCell);
        }
    }
}

} // namespace Sexy
