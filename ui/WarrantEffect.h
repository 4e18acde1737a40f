#pragma once
// The warrant banner, played when a warrant is served: a warrant with the suspect's portrait
// slides in over the darkened screen, the suspect's full name is typed onto it letter by letter,
// and a stamp slams down onto it before it slides out again.
//
// The suspect belongs to the case above the kit, so its creator hands over what the banner shows
// of it (the full name, the portrait image and cell) along with the suspect itself, which the
// banner only keeps to tell its listener whom it was for.
#include <string>

#include "ui/BannerEffect.h"

namespace Sexy {

class Image;
class Suspect;

class WarrantEffect : public BannerEffect {
public:
    static constexpr double kRestX = 68.5;
    static constexpr double kExitX = -700.0;
    static constexpr double kStampStep = 0.05;
    static constexpr int kStampPasses = 10;

    WarrantEffect(Widget* target, Suspect* suspect, std::string fullName, const Image* portraitImage,
                  int portraitCell);

    void DrawOnTop(Graphics* g) override;

    Suspect* Subject() const { return mSuspect; }
    // 1 while the stamp hangs high above the warrant, 0 once it has landed.
    double Stamp() const { return mStamp; }
    // The alpha of the typed character at index i (255 once it has settled).
    int CharacterAlpha(int index) const;
    // The alpha and scale of stamp pass 0..9 at the stamp's present height.
    int StampPassAlpha(int pass) const;
    double StampPassScale(int pass) const;

protected:
    void Flourish() override;

private:
    Suspect* mSuspect;
    const Image* mPortraitImage;
    int mPortraitCell;
    double mStamp = 1.0;
};

} // namespace Sexy
