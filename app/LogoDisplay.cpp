#include "app/LogoDisplay.h"

#include <algorithm>

#include "app/TessaryApp.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Sexy {

LogoDisplay::LogoDisplay(TessaryApp* app) : mApp(app) {
    mPublisherLogo.reset(app->LoadImageFile("data/logos/corvane"));
    mDeveloperLogo.reset(app->LoadImageFile("data/logos/korvell"));
    mRatingLogo.reset(app->LoadImageFile("data/logos/esrb"));
    mPortalLogo.reset(app->LoadImageFile("data/logos/portal"));
    SetBounds(0, 0, 800, 600);
}

LogoDisplay::~LogoDisplay() = default;

void LogoDisplay::Start() {
    mTimeline = 0;
    mRunning = true;
    mCurrentLogo = nullptr;
    mOverlay = 1.0;
    if (!mPublisherLogo) {
        mTimeline = 1000;
        if (!mDeveloperLogo) Finish();
    }
}

void LogoDisplay::Finish() {
    // Acts once: a second call in the same frame would build the screens twice.
    if (!mRunning) return;
    mRunning = false;
    mApp->CreateScreens();
}

// -1 fades the logo in, +1 fades it out, 0 holds.
double LogoDisplay::OverlayDirection() const {
    const double t = mTimeline;
    if (t <= 50) return 0;
    if (t <= 450) return -1;
    if (t <= 500) return +1;
    if (t <= 700) return -1;
    if (t <= 750) return +1;
    if (t <= 950) return -1;
    if (t <= 1000) return +1;
    if (t < 1200) return -1;
    return +1;
}

void LogoDisplay::UpdateByFraction(float fraction) {
    if (!mRunning) return;
    RequestRedraw(); // the logos fade all along
    mTimeline += fraction;
    if (mTimeline >= kEnd) {
        Finish();
        return;
    }
    mOverlay = std::clamp(mOverlay + OverlayDirection() * 0.02 * fraction, 0.0, 1.0);

    const MemoryImage* chosen;
    if (mTimeline < 500) {
        chosen = mRatingLogo.get();
    } else if (mTimeline < 750) {
        if (!mPortalLogo) {
            mTimeline = 750;
            return;
        }
        chosen = mPortalLogo.get();
    } else if (mTimeline < 1000) {
        chosen = mPublisherLogo.get();
    } else {
        chosen = mDeveloperLogo.get();
    }
    if (!chosen) {
        Finish();
        return;
    }
    mCurrentLogo = chosen;
}

void LogoDisplay::MouseRelease(int, int) {
    if (mTimeline < 750) return;
    if (mTimeline > 750 && mTimeline < 1000) {
        mTimeline = 1000;
        mOverlay = 1.0;
    }
    if (mTimeline > 1000 && mTimeline < kEnd) {
        mTimeline = kEnd;
        mOverlay = 1.0;
    }
}

void LogoDisplay::Draw(Graphics* g) {
    // Once the logos are over the screens are up, and their black backdrop covers this whole
    // widget: drawing it would only cost each frame two full-screen fills nobody sees.
    if (!mRunning) return;
    g->SaveState();
    g->SetColor(Color::Black());
    g->FillRect(0, 0, mWidth, mHeight);
    if (mCurrentLogo)
        g->DrawImage(mCurrentLogo, mWidth / 2 - mCurrentLogo->Width() / 2, mHeight / 2 - mCurrentLogo->Height() / 2);
    if (mOverlay > 0) {
        g->SetColor(Color(0, 0, 0, int(mOverlay * 255)));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    g->RestoreState();
}

} // namespace Sexy
