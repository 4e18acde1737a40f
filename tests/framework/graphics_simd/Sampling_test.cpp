/*
 * Checks the bilinear and nearest samplers on small pictures held in memory. A Picture owns its
 * pixels and lends them to a sampler as a Source, while positions and steps are written in texels
 * and turned to fixed point by Fixed. One test uses the single-sample function as the measure for
 * whole bilinear rows, and another pins that function to values worked out by hand, so the two
 * together cover the rows. Nearest rows are compared directly with listed texels. The random
 * inputs come from fixed seeds, so a failing round comes back on the next run.
 */
#include "framework/graphics/Sampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace Sexy;
using Sampling::kOne;

namespace {

// The cast cuts toward zero, so a negative position that is not a whole number of fixed-point
// units lands slightly to the right.
int64_t Fixed(double v) { return int64_t(v * kOne); }

struct Picture {
    std::vector<uint32_t> pixels;
    int width, height;
    // The result points into pixels, so it is good only while this Picture lives and the vector is
    // not resized. Width goes in twice because the rows are packed without padding.
    Sampling::Source Source() const { return {pixels.data(), width, width, height}; }
};

Picture RandomPicture(int w, int h, uint32_t seed) {
    Picture p{std::vector<uint32_t>(size_t(w) * h), w, h};
    std::mt19937 rng(seed);
    for (uint32_t& px : p.pixels) {
        px = rng();
        // A third of the pixels become opaque and two ninths clear. The clear ones keep their
        // random colour, so colour leaking out of them would show.
        if (rng() % 3 == 0) px |= 0xFF000000u;
        else if (rng() % 3 == 0) px &= 0x00FFFFFFu;
    }
    return p;
}

// The row loops work four samples at a time: every sample, at any place in a row, in a row of
// any length, must be what a lone sample at that position gives.
TEST(Sampling, RowsEqualSingleSamplesWhereverTheyFall) {
    Picture picture = RandomPicture(9, 7, 3);
    std::mt19937 rng(8);
    for (int round = 0; round < 300; ++round) {
        int count = 1 + int(rng() % 13);
        // Walks that start and run off the picture too, so clamping is covered.
        auto upTo = [&](int n) { return int(rng() % uint32_t(n)); };
        // Here u starts between -2 and 10.99 on a picture 9 wide, and a step reaches about 1.64
        // texels either way.
        Sampling::Walk walk{Fixed(-2 + upTo(1300) / 100.0), Fixed(-2 + upTo(1100) / 100.0), Fixed((upTo(200) - 100) / 61.0),
                            Fixed((upTo(200) - 100) / 73.0)};
        std::vector<uint32_t> row(size_t(count) + 1, 0xDEADBEEFu);
        Sampling::BilinearRow(picture.Source(), walk, count, row.data());
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(row[i], Sampling::BilinearAt(picture.Source(), walk.u + walk.du * i, walk.v + walk.dv * i))
                << "round " << round << " sample " << i << " of " << count;
        EXPECT_EQ(row[count], 0xDEADBEEFu) << "wrote past the row";
    }
}

TEST(Sampling, BilinearValues) {
    // Opaque black | white, one row; transparent | opaque red; a clear picture.
    Picture ramp{{0xFF000000u, 0xFFFFFFFFu}, 2, 1};
    // The clear texel is green on purpose. Halfway, alpha is 127.5, rounded to 0x80, and the
    // colour must stay pure red because the green has no weight.
    Picture edge{{0x0000FF00u, 0xFFFF0000u}, 2, 1};
    Picture clear{{0x00FFFFFFu, 0x00123456u}, 2, 1};
    struct Case {
        const char* what;
        const Picture* picture;
        double u, v;
        uint32_t expected;
    } cases[] = {
        {"a texel centre is the texel", &ramp, 0.5, 0.5, 0xFF000000u},
        {"the other centre", &ramp, 1.5, 0.5, 0xFFFFFFFFu},
        {"halfway", &ramp, 1.0, 0.5, 0xFF808080u},
        {"a quarter", &ramp, 0.75, 0.5, 0xFF404040u},
        {"beyond the edge holds the edge", &ramp, 5.0, -3.0, 0xFFFFFFFFu},
        {"a clear neighbour lends no colour", &edge, 1.0, 0.5, 0x80FF0000u},
        {"nothing but clear is transparent black", &clear, 1.0, 0.5, 0u},
    };
    // Texel centres lie at .5, so u 0.75 is a quarter of the way from black to white: 255 * 0.25 =
    // 63.75, which rounds to 0x40.
    for (const Case& c : cases)
        EXPECT_EQ(Sampling::BilinearAt(c.picture->Source(), Fixed(c.u), Fixed(c.v)), c.expected) << c.what;
}

TEST(Sampling, NearestWalksMirroredAndTurnedRows) {
    Picture picture{{1, 2, 3, 4, 5, 6}, 3, 2};
    struct Case {
        const char* what;
        double u, v, du, dv;
        std::vector<uint32_t> expected;
    } cases[] = {
        {"left to right", 0.5, 0.5, 1, 0, {1, 2, 3}},
        {"mirrored", 2.5, 1.5, -1, 0, {6, 5, 4}},
        {"stretched twice", 0.25, 0.5, 0.5, 0, {1, 1, 2, 2}},
        {"diagonal", 0.5, 0.5, 1, 1, {1, 5}},
        {"clamped at both ends", -3, 7, 2.5, 0, {4, 4, 6, 6}}, // u -3, -0.5, 2, 4.5
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> row(c.expected.size());
        // Nearest takes the floor of the position: u 0.25, 0.75, 1.25, 1.75 picks columns 0, 0, 1,
        // 1.
        Sampling::NearestRow(picture.Source(), {Fixed(c.u), Fixed(c.v), Fixed(c.du), Fixed(c.dv)}, int(row.size()),
                             row.data());
        EXPECT_EQ(row, c.expected) << c.what;
    }
}

} // namespace
