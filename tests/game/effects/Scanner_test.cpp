// The scanner beam on the manual clock: its sweeps, its sound, its fade at the edges, its trail
// and its tint.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "res/Res.h"
#include "tests/game/effects/EffectTestSupport.h"
#include "ui/EffectIds.h"
#include "ui/ScannerEffect.h"

using namespace Sexy;
using namespace effecttest;

namespace {

// Sums red, green and blue and leaves alpha out, so the result runs from 0 for black to 765 for
// white.
int Brightness(uint32_t argb) { return int((argb >> 16) & 255) + int((argb >> 8) & 255) + int(argb & 255); }

} // namespace

TEST_F(EffectTest, TheScannerSweepsRightThenLeftAndSoundsOnceAtTheRightEdge) {
    auto* scanner = new ScannerEffect(stage.get(), Color(100, 100, 255));
    EXPECT_TRUE(scanner->mBlocking);
    EXPECT_TRUE(scanner->mNotifyEachUpdate);
    stage->effects.AddEffect(scanner);
    struct Sample {
        double beam, alpha, trail, direction;
        int passes;
        Color colour;
    };
    std::vector<Sample> frames;
    bool inFrame = false; // the update ticks leave the beam alone
    stage->onUpdated = [&](Effect* e) {
        auto* s = static_cast<ScannerEffect*>(e);
        // The manager reports in update ticks as well as in frames. Keeping only the latter makes
        // each entry of frames one displayed frame, which the index comparisons below rely on.
        if (inFrame)
            frames.push_back({s->BeamX(), s->BeamAlpha(), s->TrailLength(), s->Direction(), s->PassesDone(), s->BeamColour()});
    };
    // The bound of 5000 stops a beam that never finishes from hanging the test; the ASSERT after
    // the loop then fails.
    for (int frame = 0; frame < 5000 && !stage->Has("finished 2"); ++frame) {
        h.Tick();
        inFrame = true;
        h.Frame();
        inFrame = false;
    }
    ASSERT_TRUE(stage->Has("finished 2"));

    ASSERT_GT(frames.size(), 10u);
    // The first frame: the beam starts at the edge at its slowest, faded out, with a short trail.
    EXPECT_DOUBLE_EQ(frames[0].beam, 0.4);
    // Alpha climbs with the distance from the edge and would reach 255 at 50 pixels: 0.4 pixels
    // in, it is 2.04. The trail there is about 21 pixels long.
    EXPECT_DOUBLE_EQ(frames[0].alpha, 0.4 * 255 / 50);
    EXPECT_NEAR(frames[0].trail, 0.4 / 11.4 * 600, 1e-9);

    size_t rightEdge = 0, leftEdge = 0;
    double longestTrail = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Sample& s = frames[i];
        EXPECT_GE(s.beam, 0.0);
        EXPECT_LE(s.beam, 800.0);
        longestTrail = std::max(longestTrail, s.trail);
        for (int channel : {s.colour.r, s.colour.g, s.colour.b}) {
            EXPECT_GE(channel, ScannerEffect::kColourMin);
            EXPECT_LE(channel, ScannerEffect::kColourMax);
        }
        // Zero stands for "not found yet", so only the first frame with each pass count is kept.
        // The ASSERTs below rule out frame 0 as a real answer.
        if (s.passes == 1 && !rightEdge) rightEdge = i;
        if (s.passes == 2 && !leftEdge) leftEdge = i;
    }
    ASSERT_GT(rightEdge, 0u);
    ASSERT_GT(leftEdge, rightEdge);
    // In the turning frame the beam sits exactly on 800 rather than past it, is fully faded and
    // already points left.
    EXPECT_EQ(frames[rightEdge].beam, 800.0);
    EXPECT_EQ(frames[rightEdge].alpha, 0.0);
    EXPECT_EQ(frames[rightEdge].direction, -1.0);
    EXPECT_EQ(frames[leftEdge].beam, 0.0);
    EXPECT_EQ(leftEdge, frames.size() - 1) << "the left edge ends it";
    // The way back takes as long as the way out.
    EXPECT_NEAR(double(leftEdge - rightEdge), double(rightEdge), 2.0);
    EXPECT_GT(longestTrail, 700.0);
    // The trail grows with the beam's step, 600 pixels for a step of 11.4, so a step of 13.4 caps
    // it at about 705.
    EXPECT_LT(longestTrail, 13.4 / 11.4 * 600 + 1e-9);
    EXPECT_EQ(Played("SOUND_SCANNER"), 1);
    EXPECT_EQ(stage->log, (std::vector<std::string>{"started 2", "ended 2", "finished 2"}));
}

TEST_F(EffectTest, TheScannerFinishesOnlyOnceItsLastOverlayIsDrawn) {
    ScannerEffect scanner(stage.get(), Color(100, 100, 255));
    scanner.SetBeam(790, 1.0);
    // Even at the 0.4 a frame seen at the start of a sweep, 30 frames cover 12 pixels, more than
    // the 10 left to the edge. The 10 frames below cover 4 of the 3 needed.
    scanner.UpdateByFraction(30.0f);
    ASSERT_EQ(scanner.PassesDone(), 1);
    scanner.SetBeam(3, -1.0);
    scanner.UpdateByFraction(10.0f);
    ASSERT_EQ(scanner.PassesDone(), 2);
    // Both passes are done, yet the effect must not count as finished until DrawOnTop has run once
    // more.
    EXPECT_FALSE(scanner.mFinished);
    MemoryImage target(800, 600);
    Graphics g(&target);
    scanner.DrawOnTop(&g);
    EXPECT_TRUE(scanner.mFinished);
}

TEST_F(EffectTest, TheScannerTrailLiesBehindTheMovingBeam) {
    auto* scanner = new ScannerEffect(stage.get(), Color(100, 100, 255));
    stage->effects.AddEffect(scanner);
    // Past 400, the probe 400 pixels behind the beam still lies on the screen.
    ASSERT_TRUE(h.StepUntil([&] { return scanner->BeamX() > 400; }, 2000));
    Save("effects_scanner_right");
    const int beam = int(scanner->BeamX());
    const MemoryImage& frame = h.FrameImage();
    // Bright right behind the beam, fading along the trail, dark ahead of it.
    EXPECT_GT(Brightness(frame.PixelAt(beam - 40, 300)), Brightness(frame.PixelAt(beam - 400, 300)));
    EXPECT_GT(Brightness(frame.PixelAt(beam - 400, 300)), 0);
    // The stage's backdrop is black, so a brightness of 0 means that nothing was drawn there.
    EXPECT_EQ(Brightness(frame.PixelAt(beam + 60, 300)), 0);
    // The tint is the beam's colour: blue leads at the start.
    const uint32_t lit = frame.PixelAt(beam - 40, 300);
    EXPECT_GT(int(lit & 255), 0);

    ASSERT_TRUE(h.StepUntil([&] { return scanner->PassesDone() == 1 && scanner->BeamX() < 400; }, 2000));
    Save("effects_scanner_left");
    const int back = int(scanner->BeamX());
    const MemoryImage& second = h.FrameImage();
    EXPECT_GT(Brightness(second.PixelAt(back + 40, 300)), 0);
    EXPECT_EQ(Brightness(second.PixelAt(back - 60, 300)), 0);
}

TEST_F(EffectTest, TheTrailIsExactlyTheStripsItStandsFor) {
    // The trail's strips drawn one by one, as a reference for the overlay's own drawing.
    auto reference = [](MemoryImage& target, const ScannerEffect& s) {
        Graphics g(&target);
        Color colour = s.BeamColour();
        // Alpha is cut to a whole number before the strips scale it; another order would round
        // differently and break the exact match.
        const int alpha = int(s.BeamAlpha());
        colour.a = alpha;
        g.SetColor(colour);
        g.SetTintImages(true);
        g.SetBlendMode(BLEND_ADDITIVE);
        g.DrawImageSubpixel(EFFECT_SCANNER, float(s.BeamX() - EFFECT_SCANNER->Width() * 0.5), 0.0f);
        for (int b = 0; b < s.TrailLength(); ++b) {
            colour.a = int((s.TrailLength() - b) / s.TrailLength() * alpha);
            g.SetColor(colour);
            // Strip b lies b pixels behind the beam, against its direction. Strips are 2 wide but
            // 1 apart, so neighbours overlap and their light adds up. With a trail of 600 and
            // alpha 255, strip 300 gets 127.
            g.FillRect(int(s.BeamX() - b * s.Direction() + 0.5), 0, 2, 600);
        }
    };
    struct Case {
        double beam, direction;
    };
    // Covers both directions in mid-screen, a beam close to either edge, where it is partly faded,
    // and a beam between two pixels.
    for (Case c : {Case{399, 1}, Case{399, -1}, Case{30, -1}, Case{780, 1}, Case{200.6, 1}}) {
        SCOPED_TRACE(std::to_string(c.beam) + " " + std::to_string(c.direction));
        ScannerEffect scanner(stage.get(), Color(100, 100, 255));
        scanner.SetBeam(c.beam, c.direction);
        // Moves the beam on by one frame; both drawings then read the position, alpha and trail
        // length it leaves.
        scanner.UpdateByFraction(1.0f);
        MemoryImage drawn(800, 600), expected(800, 600);
        // A board-like background with every level of every channel.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) drawn.SetPixel(x, y, 0xff000000u | uint32_t(x * 7 + y * 13) * 2654435761u >> 8);
        // Copied before anything is drawn, so both pictures start from the same pixels.
        expected = drawn;
        Graphics g(&drawn);
        scanner.DrawOnTop(&g);
        reference(expected, scanner);
        int differing = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) differing += drawn.PixelAt(x, y) != expected.PixelAt(x, y);
        // Counting first gives one failure with a total instead of up to 480,000 separate ones.
        EXPECT_EQ(differing, 0);
    }
}
