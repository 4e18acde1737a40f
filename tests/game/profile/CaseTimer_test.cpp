/*
 * Moves a hand-driven clock and ticks the case timer to check how it counts down or up, charges
 * penalties, reports a time-out, formats the time and draws it. The timer reads the global clock
 * that the fixture installs, so a test must advance that clock and then tick for time to be
 * counted. Reset sets the time, Start the direction, and the owner counts the time-outs. The
 * drawing test leaves the clock alone and inspects pixels.
 */
#include "model/CaseTimer.h"

#include <gtest/gtest.h>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Clock.h"
#include "tests/support/TestFiles.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace Sexy {
namespace {

class CountingOwner : public CaseTimerOwner {
public:
    void OnTimeOut() override { ++timeOuts; }
    int timeOuts = 0;
};

class CaseTimerTest : public ::testing::Test {
protected:
    // SetClock hands back the clock it replaces; TearDown restores it so that no later test is
    // left with a pointer to this fixture's clock.
    void SetUp() override { mPrevious = SetClock(&clock); }
    void TearDown() override { SetClock(mPrevious); }
    // Advances the clock and ticks the timer, as one update of the game would.
    void Advance(CaseTimer& timer, uint32_t ms) {
        clock.Advance(ms);
        timer.Tick();
    }
    ManualClock clock{5000};
    CountingOwner owner;

private:
    Clock* mPrevious = nullptr;
};

TEST_F(CaseTimerTest, GapsOverOneSecondAreDropped) {
    struct Case { uint32_t gap; int32_t counted; };
    // A gap of 1000 ms still counts in full; one of 1001 is dropped whole, not cut to 1000, from
    // both remaining and elapsed time.
    const Case cases[] = {{10, 10}, {1000, 1000}, {1001, 0}, {5000, 0}};
    for (const Case& c : cases) {
        CaseTimer timer(&owner);
        timer.Reset(600000);
        timer.Start(true);
        Advance(timer, c.gap);
        EXPECT_EQ(timer.Remaining(), 600000 - c.counted) << c.gap;
        EXPECT_EQ(timer.Elapsed(), c.counted) << c.gap;
        Advance(timer, 10);  // counting goes on normally after a dropped gap
        EXPECT_EQ(timer.Elapsed(), c.counted + 10) << c.gap;
    }
}

TEST_F(CaseTimerTest, CountdownTimesOutOnceWhenItWouldGoBelowZero) {
    CaseTimer timer(&owner);
    timer.Reset(30);
    timer.Start(true);
    Advance(timer, 10);
    Advance(timer, 10);
    Advance(timer, 10);
    EXPECT_EQ(timer.Remaining(), 0);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(owner.timeOuts, 0);  // exactly zero does not end the case
    // This tick would give -10, so the remaining time is held at 0, the timer stops and the owner
    // is told; elapsed still takes the full 10 ms and reaches 40.
    Advance(timer, 10);
    EXPECT_EQ(owner.timeOuts, 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.Remaining(), 0);
    EXPECT_EQ(timer.Elapsed(), 40);
    Advance(timer, 10);
    Advance(timer, 10);
    EXPECT_EQ(owner.timeOuts, 1);
}

TEST_F(CaseTimerTest, ChargeBelowTheTimeLeftTimesOutOnTheNextTick) {
    CaseTimer timer(&owner);
    timer.Reset(120000);
    timer.Start(true);
    // The charge itself is not held at zero: 120000 - 300000 = -180000, and the text puts its
    // padding zero before the minus of -3. The time-out waits for the next tick.
    timer.AddMinutes(-5);
    EXPECT_EQ(timer.Remaining(), -180000);
    EXPECT_EQ(timer.FormatTime(), "0-3:00");
    Advance(timer, 10);
    EXPECT_EQ(owner.timeOuts, 1);
    EXPECT_EQ(timer.Remaining(), 0);
}

TEST_F(CaseTimerTest, NoOwnerMeansNoCallButTheClockStillStops) {
    CaseTimer timer(nullptr);
    timer.Reset(5);
    timer.Start(true);
    Advance(timer, 10);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.Remaining(), 0);
}

TEST_F(CaseTimerTest, CountingUpWithPenaltiesKeepsElapsedApart) {
    CaseTimer timer(&owner);
    timer.Reset(0);
    timer.Start(false);
    // Steps of 600 ms stay under the gap limit, where a single step of 60000 would be dropped.
    for (int i = 0; i < 100; ++i) Advance(timer, 600);
    EXPECT_EQ(timer.Remaining(), 60000);
    timer.AddMinutes(1);
    timer.AddSeconds(5);
    EXPECT_EQ(timer.Remaining(), 125000);
    EXPECT_EQ(timer.ElapsedMinutes(), 1);
    EXPECT_EQ(timer.FormatTime(), "02:05");
    timer.AddMinutes(60);
    EXPECT_EQ(timer.FormatTime(), "01:02:05");
    EXPECT_EQ(owner.timeOuts, 0);
}

TEST_F(CaseTimerTest, StoppedClockLosesNoTimeAndStartDoesNotReset) {
    CaseTimer timer(&owner);
    timer.Reset(420000);
    timer.Start(true);
    Advance(timer, 500);
    timer.Stop();
    clock.Advance(800);  // less than the gap limit, yet not charged: the clock is stopped
    timer.Tick();
    EXPECT_EQ(timer.Remaining(), 419500);
    clock.Advance(900);
    // Start takes the clock afresh. Were the 900 ms of the pause joined to the next 100, the gap
    // of exactly 1000 would count and leave 418500.
    timer.Start(true);
    Advance(timer, 100);
    EXPECT_EQ(timer.Remaining(), 419400);
    EXPECT_EQ(timer.Initial(), 420000);
}

TEST_F(CaseTimerTest, DisplayChangesOnWholeSeconds) {
    CaseTimer timer(&owner);
    timer.Reset(10500);
    timer.Start(true);
    Advance(timer, 400);  // 10100: shown 10 s, first record
    EXPECT_TRUE(timer.DisplayChanged());
    Advance(timer, 50);   // 10050: still 10 s
    EXPECT_FALSE(timer.DisplayChanged());
    Advance(timer, 60);   // 9990: 9 s
    EXPECT_TRUE(timer.DisplayChanged());
    Advance(timer, 10);
    EXPECT_FALSE(timer.DisplayChanged());
}

TEST_F(CaseTimerTest, FormatTimeTable) {
    struct Case { int32_t ms; const char* text; };
    const Case cases[] = {
        {600000, "10:00"}, {59999, "00:59"}, {3725000, "01:02:05"}, {0, "00:00"},
        {-180000, "0-3:00"}, {3600000, "01:00:00"}, {36000000, "10:00:00"}, {61000, "01:01"},
    };
    // Seconds are cut, not rounded (59999 gives 00:59), and hours appear from 3600000 on: 3725000
    // is 1 h, 2 min and 5 s.
    for (const Case& c : cases) {
        CaseTimer timer(&owner);
        timer.Reset(c.ms);
        EXPECT_EQ(timer.FormatTime(), c.text) << c.ms;
    }
}

} // namespace
} // namespace Sexy

namespace Sexy {
namespace {

TEST(CaseTimerDraw, LabelInGreenAboveTheTimeInWhiteBothCentred) {
    std::unique_ptr<Font> font = LoadTestFont(14);
    ASSERT_NE(font, nullptr);
    CaseTimer timer(nullptr);
    timer.SetFont(font.get());
    timer.Reset(600000);

    MemoryImage target(200, 80);
    target.Clear(0xff000000);
    Graphics g(&target);
    // The origin becomes the centre of the label's baseline, which is why the checks below use x =
    // 100 and y = 30.
    g.Translate(100, 30);
    timer.Draw(&g, 255);

    // Inked pixels of each line, told apart by the baseline (the second one is a line lower).
    int minX = 200, maxX = 0, green = 0, white = 0, other = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 200; ++x) {
            Color c = Color::FromARGB(target.PixelAt(x, y));
            if (c.r + c.g + c.b < 120) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            // Rows 31 and 32 count for neither line, so parts of the label hanging below its
            // baseline are not taken for wrongly coloured digits.
            if (y <= 30) {
                // Antialiased edges keep the label's hue: green strongest, then red, then blue.
                if (c.g > c.r && c.r > c.b) ++green; else ++other;
            } else if (y > 30 + 2 && y <= 30 + font->LineSpacing()) {
                if (c.r == c.g && c.g == c.b) ++white; else ++other;
            }
        }
    }
    EXPECT_GT(green, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(other, 0);
    // Centred on x = 100: the ink is spread about evenly on both sides.
    EXPECT_NEAR((minX + maxX) / 2.0, 100.0, 3.0);
    EXPECT_EQ(timer.FormatTime(), "10:00");
}

} // namespace
} // namespace Sexy
