#include "app/LogoDisplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/BlankWidget.h"
#include "app/TessaryApp.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/resources/PakInterface.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

class LogoTest : public ::testing::Test {
protected:
    void TearDown() override { Paks().Clear(); }
    // Frames until the timeline passes t (1 tick per frame at 100 Hz).
    static void RunTo(Harness& h, LogoDisplay* logos, double t) {
        h.StepUntil([&] { return logos->Timeline() >= t || !logos->IsRunning(); }, 2000);
    }
};

TEST_F(LogoTest, TimelineShowsEachLogoInItsSpanWithTheOverlayRamp) {
    Harness::Options options;
    options.refreshRate = 100;  // one tick of timeline per frame
    Harness h(options);
    TessaryApp& app = h.Start<TessaryApp>();
    LogoDisplay* logos = app.GetLogoDisplay();
    ASSERT_NE(logos, nullptr);

    RunTo(h, logos, 40);
    EXPECT_DOUBLE_EQ(logos->Overlay(), 1.0);  // black until t = 50
    const MemoryImage* rating = logos->CurrentLogo();
    ASSERT_NE(rating, nullptr);
    RunTo(h, logos, 450);
    EXPECT_DOUBLE_EQ(logos->Overlay(), 0.0);  // faded in by then
    RunTo(h, logos, 520);
    const MemoryImage* portal = logos->CurrentLogo();
    EXPECT_NE(portal, rating);
    RunTo(h, logos, 760);
    const MemoryImage* publisher = logos->CurrentLogo();
    EXPECT_NE(publisher, portal);

    // A click skips the publisher's logo; the developer's starts from black.
    h.Click(400, 300);
    EXPECT_DOUBLE_EQ(logos->Timeline(), 1000);
    EXPECT_DOUBLE_EQ(logos->Overlay(), 1.0);
    h.Step(1);
    EXPECT_NE(logos->CurrentLogo(), publisher);

    // A click during the developer's logo ends the sequence on the next frame.
    h.Step(10);
    h.Click(400, 300);
    EXPECT_TRUE(logos->IsRunning());
    h.Step(1);
    EXPECT_FALSE(logos->IsRunning());
    EXPECT_NE(app.GetBackdrop(), nullptr);
}

TEST_F(LogoTest, ClicksDuringRatingAndPortalDoNothing) {
    Harness::Options options;
    options.refreshRate = 100;
    Harness h(options);
    TessaryApp& app = h.Start<TessaryApp>();
    LogoDisplay* logos = app.GetLogoDisplay();
    RunTo(h, logos, 300);
    double t = logos->Timeline();
    h.Click(400, 300);
    EXPECT_DOUBLE_EQ(logos->Timeline(), t);
    RunTo(h, logos, 600);
    t = logos->Timeline();
    h.Click(400, 300);
    EXPECT_DOUBLE_EQ(logos->Timeline(), t);
}

TEST_F(LogoTest, WithoutPortalTheRatingIsFollowedByThePublisher) {
    test::DataFolder data({"data/logos/portal"});
    Harness::Options options = data.HarnessOptions();
    options.refreshRate = 100;
    Harness h(options);
    TessaryApp& app = h.Start<TessaryApp>();
    LogoDisplay* logos = app.GetLogoDisplay();
    RunTo(h, logos, 499);
    const MemoryImage* rating = logos->CurrentLogo();
    h.StepUntil([&] { return logos->Timeline() >= 500; });
    EXPECT_DOUBLE_EQ(logos->Timeline(), 750);  // the portal's span is jumped
    EXPECT_EQ(logos->CurrentLogo(), rating);   // and the rating stays for that frame
    h.Step(1);
    EXPECT_NE(logos->CurrentLogo(), rating);
}

TEST_F(LogoTest, WithoutRatingTheSequenceEndsOnItsFirstFrame) {
    test::DataFolder data({"data/logos/esrb"});
    Harness h(data.HarnessOptions());
    TessaryApp& app = h.Start<TessaryApp>();
    EXPECT_TRUE(app.GetLogoDisplay()->IsRunning());
    h.Step(1);
    EXPECT_FALSE(app.GetLogoDisplay()->IsRunning());
    ASSERT_NE(app.GetBackdrop(), nullptr);

    // Over, the logos leave the screen to the black backdrop that now covers them.
    MemoryImage white;
    white.CreateBlank(800, 600);
    white.Clear(0xffffffffu);
    Graphics g(&white);
    app.GetLogoDisplay()->Draw(&g);
    EXPECT_TRUE(std::all_of(white.Bits(), white.Bits() + 800 * 600, [](uint32_t p) { return p == 0xffffffffu; }));
    h.Widgets().MarkDirty();
    h.Frame();
    const MemoryImage& frame = h.FrameImage();
    EXPECT_TRUE(std::all_of(frame.Bits(), frame.Bits() + 800 * 600, [](uint32_t p) { return p == 0xff000000u; }));
}

// The rating's age sits on a light disc on the card's dark ground, in the ground's own colour, so
// any ink past the disc's rim vanishes. The disc's light edge on every row must be a circle's:
// ink crossing the rim would bite into it.
TEST_F(LogoTest, TheRatingDiscHoldsTheWholeAge) {
    Harness h;
    TessaryApp& app = h.Start<TessaryApp>();
    std::unique_ptr<MemoryImage> rating(app.LoadImageFile("data/logos/esrb"));
    ASSERT_NE(rating, nullptr);
    auto light = [&](int x, int y) {
        uint32_t p = rating->PixelAt(x, y);
        return ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3 > 0x90;
    };
    // Inside the card's border, between the heading and the lines below the disc.
    const int left = 100, right = 260, top = 80, bottom = 200;
    std::vector<std::pair<int, int>> spans; // the light run's ends on each row that has one
    int first = -1;
    for (int y = top; y < bottom; ++y) {
        int l = -1, r = -1;
        for (int x = left; x < right; ++x)
            if (light(x, y)) {
                if (l < 0) l = x;
                r = x;
            }
        if (l < 0) continue;
        if (first < 0) first = y;
        spans.push_back({l, r});
    }
    ASSERT_GT(spans.size(), 60u);
    const double radius = spans.size() / 2.0;
    const double cy = first + radius - 0.5;
    const double cx = (spans[spans.size() / 2].first + spans[spans.size() / 2].second) / 2.0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const double dy = first + double(i) - cy;
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        EXPECT_NEAR(spans[i].first, cx - half, 2.5) << "row " << first + int(i);
        EXPECT_NEAR(spans[i].second, cx + half, 2.5) << "row " << first + int(i);
    }
}

} // namespace
} // namespace Sexy
