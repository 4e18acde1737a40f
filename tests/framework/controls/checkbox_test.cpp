/*
 * Tests Checkbox both by direct calls and by clicks sent through a WidgetManager. A Recorder
 * listener notes each notification as an id with 1.0 for ticked and 0.0 for clear. Drawing is
 * checked by painting into a small MemoryImage and reading pixels back.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Checkbox.h"

using namespace Sexy;
using controlstest::Heard;
using controlstest::Recorder;
using controlstest::Screen;

namespace {

// 20 x 10: the clear half red, the ticked half green.
MemoryImage TwoHalves() {
    MemoryImage image(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) image.SetPixel(x, y, x < 10 ? 0xFFFF0000u : 0xFF00FF00u);
    image.BitsChanged();
    return image;
}

} // namespace

TEST(Checkbox, TellsTheListenerOnlyWhenAsked) {
    struct Step {
        const char* what;
        bool checked, tell;
        std::vector<Heard> heard;
    };
    // The steps share one box and run in order, each starting from the state the last one left.
    // The second sets the value it already has and is still reported: the tell flag decides, not
    // whether anything changed.
    const std::vector<Step> steps = {
        {"quiet tick", true, false, {}},
        {"told tick, no change", true, true, {{7, 1.0}}},
        {"told clear", false, true, {{7, 0.0}}},
        {"quiet clear", false, false, {}},
    };
    Recorder listener;
    Checkbox box(nullptr, nullptr, 7, &listener);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        listener.heard.clear();
        box.SetChecked(step.checked, step.tell);
        EXPECT_EQ(box.IsChecked(), step.checked);
        EXPECT_EQ(listener.heard, step.heard);
    }
}

TEST(Checkbox, ALeftClickTogglesAndNotifies) {
    Recorder listener;
    Checkbox box(nullptr, nullptr, 3, &listener);
    // The box needs a size before clicks can hit it, as there is no image to take one from.
    box.Resize(0, 0, 16, 16);
    Screen screen(&box);
    screen.Click(5, 5);
    EXPECT_TRUE(box.mChecked);
    screen.Click(5, 5);
    EXPECT_FALSE(box.mChecked);
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{3, 1.0}, {3, 0.0}}));

    screen.Click(5, 5, MOUSE_RIGHT);
    EXPECT_FALSE(box.mChecked);
    // Disabling keeps the state but ignores the click. The count of 2 below covers this click and
    // the right click together.
    box.SetDisabled(true);
    screen.Click(5, 5);
    EXPECT_FALSE(box.mChecked);
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST(Checkbox, OneImageGivesTheLeftHalfClearAndTheRightHalfTicked) {
    const MemoryImage image = TwoHalves();
    // The same image passed for both states means it holds them side by side: 20 pixels wide gives
    // two 10-pixel halves, and the box takes the size of one half, not of the image.
    Checkbox box(&image, &image, 0, nullptr);
    EXPECT_EQ(box.mUncheckedRect, Rect(0, 0, 10, 10));
    EXPECT_EQ(box.mCheckedRect, Rect(10, 0, 10, 10));
    EXPECT_EQ(box.mWidth, 10);
    EXPECT_EQ(box.mHeight, 10);

    for (bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        box.SetChecked(checked, false);
        MemoryImage target(10, 10);
        Graphics g(&target);
        box.Draw(&g);
        const uint32_t expected = checked ? 0xFF00FF00u : 0xFFFF0000u;
        EXPECT_EQ(target.PixelAt(0, 0), expected);
        // Opposite corners together show that the chosen half covers the whole box and that
        // nothing of the other half spills in.
        EXPECT_EQ(target.PixelAt(9, 9), expected);
    }
}

TEST(Checkbox, WithoutAnImageItStillShows) {
    Checkbox box(nullptr, nullptr, 0, nullptr);
    box.Resize(0, 0, 12, 12);
    for (bool checked : {false, true}) {
        box.SetChecked(checked, false);
        MemoryImage target(12, 12);
        Graphics g(&target);
        box.Draw(&g);
        // The top byte of a pixel is its alpha, so this asks whether anything was drawn there,
        // whatever the colour. It relies on a new MemoryImage being fully transparent.
        EXPECT_NE(target.PixelAt(0, 0) >> 24, 0u) << "outline";
        EXPECT_EQ(target.PixelAt(6, 6) >> 24 != 0, checked) << "filled only when ticked";
    }
}
