/*
 * Checks four separate sets of UI helpers: string splitting, frames drawn from nine image slices,
 * a guard that restores graphics state, and random numbers up to heights and weights. The drawing
 * tests read single pixels of a frame, with one colour per slice to show which slice landed where.
 * The random tests either script the generator's values or seed it. The installed source and the
 * spare Gaussian deviate outlast a single call, so a fixture clears both after each test.
 */
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "tests/game/ui/UiTestSupport.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/NineGridImage.h"
#include "ui/RandomDistributions.h"
#include "ui/StringSplit.h"

using namespace Sexy;

TEST(SplitString, CutsAtEverySeparator) {
    struct Case {
        std::string text, separator;
        bool keepEmpty;
        // Separators found, whether or not empty pieces are kept. With keepEmpty and at least one
        // separator, there is one piece more than this.
        int separators;
        std::vector<std::string> pieces;
    };
    // The search resumes right after the separator just found. In "a--b----c" the four dashes are
    // therefore two separators with an empty piece between them.
    const Case cases[] = {
        {"alpha,beta", ",", false, 1, {"alpha", "beta"}},
        {"a,,b", ",", true, 2, {"a", "", "b"}},
        {"a,,b", ",", false, 2, {"a", "b"}},
        {"a,b,", ",", true, 2, {"a", "b", ""}},
        {",a", ",", true, 1, {"", "a"}},
        {"one\n\ntwo", "\n", true, 2, {"one", "", "two"}},
        {"a--b----c", "--", true, 3, {"a", "b", "", "c"}},
        {"aaa", "aa", true, 1, {"", "a"}},   // occurrences do not overlap
        {"no separator", ",", true, 0, {}},  // nothing at all, not the whole text
        {"", ",", true, 0, {}},
        {"text", "", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" separator \"" + c.separator + "\"");
        std::vector<std::string> out = {"kept"};
        EXPECT_EQ(SplitString(c.text, c.separator, out, c.keepEmpty), c.separators);
        std::vector<std::string> expected = {"kept"}; // pieces are appended
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected);
    }
}

namespace {
// Nine distinct colours, one per 10 x 10 slice of a 30 x 30 frame cell.
const std::vector<uint32_t> kSliceColours = {0xff100000, 0xff200000, 0xff300000, 0xff400000, 0xff500000,
                                             0xff600000, 0xff700000, 0xff800000, 0xff900000};

// Builds the image from 3 x 3 coloured blocks, then sets its layout to 1 x 1 so that all 30 x 30
// pixels count as one frame cell.
std::unique_ptr<MemoryImage> MakeFrameCell() {
    auto image = uitest::MakeCellImage(10, 10, 3, 3, kSliceColours);
    image->SetCells(1, 1);
    return image;
}
} // namespace

TEST(NineGridImage, LaysOutCornersMiddlesAndRemainders) {
    auto image = MakeFrameCell();
    struct Case {
        int width, height;
        bool tiled;
        int across, restAcross, down, restDown;
    };
    // The corners take 20 pixels off each side and the rest is cut into tiles of 10: 47 leaves 27,
    // which is 2 tiles and 7 over, while 33 leaves 13, which is 1 tile and 3 over.
    const Case cases[] = {
        {30, 30, false, 1, 0, 1, 0}, // its own cell
        {50, 40, true, 3, 0, 2, 0},
        {47, 33, true, 2, 7, 1, 3},
        {20, 20, true, 0, 0, 0, 0},  // two corners only
        {12, 8, true, 0, 0, 0, 0},   // smaller than the corners: no negative counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        NineGridImage grid(image.get());
        grid.SetSize(c.width, c.height);
        EXPECT_EQ(grid.IsTiled(), c.tiled);
        EXPECT_EQ(grid.CornerWidth(), 10);
        EXPECT_EQ(grid.CornerHeight(), 10);
        EXPECT_EQ(grid.MiddleTilesAcross(), c.across);
        EXPECT_EQ(grid.RemainderAcross(), c.restAcross);
        EXPECT_EQ(grid.MiddleTilesDown(), c.down);
        EXPECT_EQ(grid.RemainderDown(), c.restDown);
    }
}

TEST(NineGridImage, DrawsAFrameOfExactlyTheRequestedSize) {
    auto image = MakeFrameCell();
    const uint32_t empty = 0;
    // The sizes cover whole tiles, remainders on both axes, the cell's own size, and a height of
    // 21 that leaves a single row for the middle.
    for (auto [width, height] : {std::pair{50, 40}, std::pair{47, 33}, std::pair{30, 30}, std::pair{64, 21}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        uitest::Frame frame(100, 100);
        NineGridImage grid(image.get());
        grid.SetSize(width, height);
        grid.Draw(255, 5, 7, frame.g.get());
        // These are the last pixels inside the frame, hence the -1: at 50 x 40 it spans 5 to 54
        // across and 7 to 46 down.
        const int left = 5, top = 7, right = 5 + width - 1, bottom = 7 + height - 1;
        // Corners at the four extremes, edges along them, the centre in the middle.
        EXPECT_EQ(frame.At(left, top), kSliceColours[0]);
        EXPECT_EQ(frame.At(right, top), kSliceColours[2]);
        EXPECT_EQ(frame.At(left, bottom), kSliceColours[6]);
        EXPECT_EQ(frame.At(right, bottom), kSliceColours[8]);
        EXPECT_EQ(frame.At(left + width / 2, top), kSliceColours[1]);
        EXPECT_EQ(frame.At(left, top + height / 2), kSliceColours[3]);
        EXPECT_EQ(frame.At(right, top + height / 2), kSliceColours[5]);
        EXPECT_EQ(frame.At(left + width / 2, bottom), kSliceColours[7]);
        EXPECT_EQ(frame.At(left + width / 2, top + height / 2), kSliceColours[4]);
        // Nothing outside.
        EXPECT_EQ(frame.At(right + 1, top), empty);
        EXPECT_EQ(frame.At(left, bottom + 1), empty);
        EXPECT_EQ(frame.At(right + 1, bottom + 1), empty);
        // The far corner slices are whole: 10 pixels of the right column, 10 of the bottom row.
        EXPECT_EQ(frame.At(right - 9, top), kSliceColours[2]);
        // One pixel further in belongs to the top edge: at width 50 the corner covers 45 to 54 and
        // the edge ends at 44.
        EXPECT_EQ(frame.At(right - 10, top), kSliceColours[1]);
        EXPECT_EQ(frame.At(left, bottom - 9), kSliceColours[6]);
        EXPECT_EQ(frame.At(left, bottom - 10), kSliceColours[3]);
    }
}

TEST(NineGridImage, FadesWithAlphaAndSurvivesTinyCells) {
    auto image = MakeFrameCell();
    uitest::Frame frame(100, 100);
    NineGridImage grid(image.get());
    grid.SetSize(40, 40);
    grid.Draw(0, 0, 0, frame.g.get());
    EXPECT_EQ(frame.At(0, 0), 0u); // alpha 0 leaves the target untouched
    EXPECT_FALSE(frame.g->GetTintImages()); // and the state is restored

    // A cell of 2 x 2 has no slices: it is drawn plainly instead of dividing by zero.
    auto tiny = uitest::MakeSolidImage(2, 2, 0xff00ff00);
    NineGridImage small(tiny.get());
    small.SetSize(40, 40);
    EXPECT_EQ(small.MiddleTilesAcross(), 0);
    small.Draw(255, 50, 50, frame.g.get());
    EXPECT_EQ(frame.At(51, 51), 0xff00ff00u);

    // Without an image there is nothing to compare; the calls just have to return.
    NineGridImage none(nullptr);
    none.SetSize(40, 40);
    none.Draw(255, 0, 0, frame.g.get());
}

TEST(RestoreGraphicsState, RestoresOnEveryWayOut) {
    uitest::Frame frame(10, 10);
    Graphics* g = frame.g.get();
    g->SetColor(Color(1, 2, 3));
    auto draw = [g](bool leaveEarly) {
        g->SaveState();
        RestoreGraphicsState guard(g);
        g->SetColor(Color(200, 100, 50));
        g->SetBlendMode(BLEND_ADDITIVE);
        g->Translate(4, 4);
        if (leaveEarly) return;
        g->SetTintImages(true);
    };
    // The state is checked after both calls, yet a leak in the first would still show: the second
    // would save the leaked state and bring it back.
    draw(true);
    draw(false);
    EXPECT_EQ(g->GetColor(), Color(1, 2, 3));
    EXPECT_EQ(g->GetBlendMode(), BLEND_NORMAL);
    EXPECT_EQ(g->GetTransX(), 0.0f);
    EXPECT_FALSE(g->GetTintImages());
}

namespace {
// Hands out the given values in order and then zeros. Every call counts in draws, even past the
// end of the list.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<uint32_t> values) : mValues(std::move(values)) {}
    uint32_t Next() override {
        ++draws;
        if (mValues.empty()) return 0;
        uint32_t v = mValues.front();
        mValues.pop_front();
        return v;
    }
    int draws = 0;

private:
    std::deque<uint32_t> mValues;
};

// The generator value that RandomUniform turns into u.
uint32_t ValueFor(double u) {
    // Rounds to the nearest integer, so u = 0.5 gives 1073741824, and u = 1 gives the top value,
    // 2147483647.
    return static_cast<uint32_t>(std::llround(u * 2147483647.0));
}

class RandomTest : public ::testing::Test {
protected:
    // A deviate left waiting by an earlier draw would be returned without asking the new source,
    // and the scripted values would no longer line up.
    void SetUp() override { ResetRandomGaussian(); }
    // The source a test installs is a local of its body and is gone by now, so the global pointer
    // has to be dropped before anything draws again.
    void TearDown() override {
        SetRandomSource(nullptr);
        ResetRandomGaussian();
    }
};
} // namespace

TEST_F(RandomTest, UniformCoversZeroToOne) {
    ScriptedRandom source({0, 2147483647u, 1073741824u});
    SetRandomSource(&source);
    EXPECT_EQ(RandomUniform(), 0.0);
    EXPECT_EQ(RandomUniform(), 1.0);
    // The scripted value is half a unit above the exact middle, an error of about 2.3e-10, hence
    // the tolerance.
    EXPECT_NEAR(RandomUniform(), 0.5, 1e-9);
}

TEST_F(RandomTest, GaussianRejectsPointsOutsideTheCircleAndKeepsTheSecondDeviate) {
    // (1, 1) lies outside the unit circle and is drawn again; then p = 0.6, q = -0.3.
    ScriptedRandom source({2147483647u, 2147483647u, ValueFor(0.8), ValueFor(0.35), ValueFor(0.6), ValueFor(0.6)});
    SetRandomSource(&source);
    const double first = RandomGaussian();
    EXPECT_EQ(source.draws, 4);
    const double second = RandomGaussian();
    EXPECT_EQ(source.draws, 4); // the waiting deviate costs no draw
    // With p = 0.6 and q = -0.3, s is 0.45 and m about 1.884. The q deviate comes out first, about
    // -0.565, and the p deviate waits for the second call, about 1.130.
    const double s = 0.6 * 0.6 + 0.3 * 0.3;
    const double m = std::sqrt(-2.0 * std::log(s) / s);
    EXPECT_NEAR(first, -0.3 * m, 1e-6);
    EXPECT_NEAR(second, 0.6 * m, 1e-6);
    RandomGaussian();
    EXPECT_EQ(source.draws, 6); // a fresh pair
}

TEST_F(RandomTest, GaussianIsStandardNormal) {
    SeedRandom(12345);
    const int n = 40000;
    double sum = 0, sumSquares = 0;
    int negatives = 0;
    for (int i = 0; i < n; ++i) {
        const double v = RandomGaussian();
        sum += v;
        sumSquares += v * v;
        negatives += v < 0 ? 1 : 0;
    }
    const double mean = sum / n;
    // The standard error of the mean over 40000 draws is 1 / 200 = 0.005, so the tolerance is six
    // times that and a sound generator passes with room to spare.
    EXPECT_NEAR(mean, 0.0, 0.03);
    EXPECT_NEAR(std::sqrt(sumSquares / n - mean * mean), 1.0, 0.03);
    EXPECT_NEAR(double(negatives) / n, 0.5, 0.02);
}

TEST_F(RandomTest, WeightHoldsTheBodyMassIndexTo18Through40) {
    struct Case {
        // With p near 0 the deviate's size is sqrt(-2 ln q^2), so a smaller q lands further out:
        // -0.1 gives about -3.03 and 0.01 about 4.29.
        double q; // the deviate's sign and size come from q with p near 0
        double expectedWeight;
    };
    // A 70-inch man: an index far below 18 weighs 18 x 70^2 / 703, far above 40 weighs 40 x ...
    const Case cases[] = {
        {-0.1, 18.0 * 4900.0 / 703.0},
        {0.01, 40.0 * 4900.0 / 703.0},
    };
    for (const Case& c : cases) {
        // Each weight uses one deviate of a pair and leaves the other waiting. Without the reset
        // the second case would get that leftover, which is close to 0, and miss the upper limit.
        ResetRandomGaussian();
        ScriptedRandom source({1073741824u, ValueFor((c.q + 1.0) / 2.0)});
        SetRandomSource(&source);
        EXPECT_NEAR(RandomWeight(false, 70.0), c.expectedWeight, 1e-6) << "q " << c.q;
        // The source ends with this pass of the loop, so it is uninstalled first.
        SetRandomSource(nullptr);
    }
}

TEST_F(RandomTest, HeightsAndWeightsFollowTheirMeans) {
    SeedRandom(99);
    double men = 0, women = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        men += RandomHeight(false);
        women += RandomHeight(true);
    }
    EXPECT_NEAR(men / n, 70.0, 0.1);
    EXPECT_NEAR(women / n, 63.7, 0.1);
    for (int i = 0; i < 1000; ++i) {
        const double w = RandomWeight(i % 2 == 0, 66.0);
        // At 66 inches the limits are about 111.5 and 247.9 pounds. Held weights lie right on a
        // limit, so a little slack allows for rounding.
        EXPECT_GE(w, 18.0 * 66 * 66 / 703 - 1e-9);
        EXPECT_LE(w, 40.0 * 66 * 66 / 703 + 1e-9);
    }
}
