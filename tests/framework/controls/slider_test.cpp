/*
 * Checks how a slider turns pointer positions into a fraction from 0 to 1 and when it tells its
 * listener. SliderScreen holds the two images, a Recorder, the slider and the Screen that delivers
 * pointer events to it. The thumb's left edge divided by its travel (track width less thumb width)
 * gives the value. Setting the value from code stays silent, while dragging reports changes and
 * the release reports once more.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls_fixture.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Slider.h"

using namespace Sexy;
using controlstest::Heard;
using controlstest::Recorder;
using controlstest::Screen;

namespace {

// Track 110 wide, thumb 10 wide: the thumb's left edge moves over 0..100, one pixel a per cent.
struct SliderScreen {
    SliderScreen() : slider(&track, &thumb, 5, &listener), screen(&slider) {}
    // The images come before the slider, which is given their addresses, so they exist when it is
    // constructed and outlive it.
    MemoryImage track{110, 12};
    MemoryImage thumb{10, 16};
    Recorder listener;
    Slider slider;
    Screen screen;
};

} // namespace

// Values outside 0 to 1 go to the nearer end, and NaN, which has no nearer end, becomes 0.
TEST(Slider, IsSizedToItsTrackAndClampsItsValue) {
    SliderScreen s;
    EXPECT_EQ(s.slider.mWidth, 110);
    EXPECT_EQ(s.slider.mHeight, 12);
    for (auto [given, kept] : {std::pair{0.25, 0.25}, {1.5, 1.0}, {-0.5, 0.0}, {std::nan(""), 0.0}}) {
        s.slider.SetValue(given);
        EXPECT_EQ(s.slider.GetValue(), kept);
    }
    EXPECT_TRUE(s.listener.heard.empty()) << "setting the value tells nobody";
}

TEST(Slider, DraggingTheThumbReportsTheFractionAndOnceMoreOnRelease) {
    struct Case {
        int dragTo;      // pointer x, grabbing the thumb 5 px in from its left edge
        double fraction;
    };
    // The 5-pixel grab offset is taken off first: pointer 55 puts the left edge at 50 of 100, so
    // 0.5. Pointer 500 would put it at 495 and stops at 100.
    for (Case c : {Case{55, 0.5}, Case{30, 0.25}, Case{500, 1.0}, Case{-80, 0.0}}) {
        SCOPED_TRACE(c.dragTo);
        SliderScreen s;
        s.screen.Press(5, 6);
        EXPECT_TRUE(s.slider.IsDragging());
        EXPECT_TRUE(s.listener.heard.empty()) << "grabbing the thumb moves nothing";
        s.screen.MoveTo(c.dragTo, 30); // off the track vertically: still dragging
        EXPECT_DOUBLE_EQ(s.slider.GetValue(), c.fraction);
        s.screen.Release(c.dragTo, 30);
        EXPECT_FALSE(s.slider.IsDragging());
        // The move reports a change of value and the release reports regardless. Dragging to -80
        // leaves the value at 0, so there the release is the single report.
        const std::vector<Heard> expected =
            c.fraction == 0.0 ? std::vector<Heard>{{5, 0.0}} : std::vector<Heard>{{5, c.fraction}, {5, c.fraction}};
        EXPECT_EQ(s.listener.heard, expected);
    }
}

TEST(Slider, APressOnTheTrackMovesTheThumbThere) {
    SliderScreen s;
    s.screen.Press(80, 6); // the thumb centres on x 80: its left edge at 75
    EXPECT_DOUBLE_EQ(s.slider.GetValue(), 0.75);
    EXPECT_EQ(s.listener.heard, (std::vector<Heard>{{5, 0.75}}));
    s.screen.MoveTo(45, 6); // and goes on as a drag
    EXPECT_DOUBLE_EQ(s.slider.GetValue(), 0.40);
    // The release adds the third report, after the press at 0.75 and the move at 0.40, though the
    // value does not change again.
    s.screen.Release(45, 6);
    EXPECT_EQ(s.slider.ThumbX(), 40);
    EXPECT_EQ(s.listener.heard.size(), 3u);
}

// Travel is 10 - 10 = 0 pixels, the divisor when a pointer position becomes a fraction. The thumb
// stays at 0 whatever the value, and neither the value nor a report may become infinite or NaN.
TEST(Slider, AThumbAsWideAsTheTrackDoesNotDivideByZero) {
    MemoryImage track(10, 10), thumb(10, 10);
    Recorder listener;
    Slider slider(&track, &thumb, 1, &listener);
    Screen screen(&slider);
    slider.SetValue(0.6);
    EXPECT_EQ(slider.ThumbX(), 0);
    screen.Press(2, 2);
    screen.MoveTo(9, 2);
    screen.Release(9, 2);
    EXPECT_TRUE(std::isfinite(slider.GetValue()));
    for (const Heard& h : listener.heard) EXPECT_TRUE(std::isfinite(h.value));
}
