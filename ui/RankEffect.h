#pragma once
// The rank banner, played when a case has raised the player's rank: a certificate slides in over
// the darkened screen, the player's name is typed onto it, the new rank's badge flashes, and the
// certificate slides out again.
#include <memory>

#include "ui/BannerEffect.h"

namespace Sexy {

class MemoryImage;
class PlayerProfile;

class RankEffect : public BannerEffect {
public:
    static constexpr double kRestX = 101.5;
    static constexpr double kExitX = -597.0;
    static constexpr double kBadgeStep = 0.01;

    // id: 6 or 7, as the end-of-case dialog tells its buttons apart. The profile is read while
    // the banner runs and must outlive it.
    RankEffect(Widget* target, int id, const PlayerProfile* profile);
    ~RankEffect() override;

    void DrawOnTop(Graphics* g) override;

    const PlayerProfile* Profile() const { return mProfile; }
    double Badge() const { return mBadge; }

protected:
    void Flourish() override;

private:
    void DrawFlashingBadge(Graphics* g, int cell, int x, int y);

    const PlayerProfile* mProfile;
    double mBadge = 0.0;
    std::unique_ptr<MemoryImage> mFlash; // the badge and its glow, made on the first flashing frame
};

} // namespace Sexy
