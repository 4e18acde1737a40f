#pragma once
// The start-up logos on black, one after another on a 1250-tick timeline, each faded in and out
// through a black overlay. A click skips the publisher or the developer logo.
#include <memory>
#include "framework/widgets/Widget.h"

namespace Sexy {

class MemoryImage;
class TessaryApp;

class LogoDisplay : public Widget {
public:
    static constexpr double kEnd = 1250;

    explicit LogoDisplay(TessaryApp* app);
    ~LogoDisplay() override;

    void Start();
    void Finish();
    void Update() override {}
    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;
    void MouseRelease(int x, int y) override;

    bool IsRunning() const { return mRunning; }
    double Timeline() const { return mTimeline; }
    double Overlay() const { return mOverlay; }
    const MemoryImage* CurrentLogo() const { return mCurrentLogo; }

private:
    double OverlayDirection() const;

    TessaryApp* mApp;
    std::unique_ptr<MemoryImage> mPublisherLogo;
    std::unique_ptr<MemoryImage> mDeveloperLogo;
    std::unique_ptr<MemoryImage> mRatingLogo;
    std::unique_ptr<MemoryImage> mPortalLogo;
    const MemoryImage* mCurrentLogo = nullptr;
    double mOverlay = 1.0;
    double mTimeline = 0;
    bool mRunning = false;
};

} // namespace Sexy
