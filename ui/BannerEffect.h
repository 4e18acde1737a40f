#pragma once
// The timeline the rank and warrant banners share: over a darkening screen a banner slides in
// from the right, a text is typed onto it from tick 100, the banner's own flourish runs from
// tick 300, the banner slides out to the left and the screen clears from tick 500, and the
// effect ends at tick 600. Time runs on drawn frames (UpdateByFraction); the steps are taken on
// update ticks, so a frame's crossing of a point acts on the ticks until the next frame.
#include <string>

#include "ui/Effect.h"

namespace Sexy {

class Graphics;
class Image;

class BannerEffect : public Effect {
public:
    static constexpr double kTypingStart = 100.0;
    static constexpr double kFlourishStart = 300.0;
    static constexpr double kLeaveStart = 500.0;
    static constexpr double kEnd = 600.0;
    static constexpr double kDimStep = 0.05;
    static constexpr double kSlideStep = 30.0;
    static constexpr double kTicksPerCharacter = 5.0;
    // Typing goes two characters past the text, so that its last characters fade in fully.
    static constexpr int kTypedOverrun = 2;

    void Update() override;
    void UpdateByFraction(float ticks) override;

    double T() const { return mT; }
    double PreviousT() const { return mPreviousT; }
    double BannerX() const { return mBannerX; }
    double BannerY() const { return mBannerY; }
    double Dim() const { return mDim; }
    int Typed() const { return mTyped; }
    const std::string& Text() const { return mText; }
    // The characters typed so far, never past the end of the text.
    std::string TypedText() const;
    double RestX() const { return mRestX; }
    double ExitX() const { return mExitX; }

protected:
    BannerEffect(int id, Widget* target, std::string text, const Image* banner, double restX, double exitX);

    // The banner's own step from tick 300 on.
    virtual void Flourish() = 0;
    // Whether the last frame moved the timeline onto or past the point.
    bool Crossed(double point) const;
    // The darkened screen behind the banner; leaves the colour set to its black.
    void FillDarkness(Graphics* g) const;
    static void PlayBannerSound(int soundId);

    std::string mText;
    int mTyped = 0;
    double mT = 0.0;
    double mPreviousT = 0.0;
    double mBannerX = 0.0;
    double mBannerY = 0.0;
    double mDim = 0.0;

private:
    double mRestX;
    double mExitX;
};

} // namespace Sexy
