// Our draw paths against the same operations through pixman, on the same pixels, in one run.
// Each iteration times both, one after the other, so clock changes hit both alike; the
// counters are the medians, and "ratio" is pixman's time over ours (above 1: we are faster).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "bench/BenchImages.h"
#include "framework/graphics/CpuFeatures.h"
#include "framework/graphics/Graphics.h"

using namespace Sexy;

namespace {

constexpr int kWidth = 800, kHeight = 600;

pixman_image_t* Wrap(MemoryImage& image) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, image.Width(), image.Height(), image.Bits(),
                                    image.Width() * int(sizeof(uint32_t)));
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs `ours` and `theirs` once per iteration; `pixels` is what one call draws.
void Compare(benchmark::State& state, double pixels, const std::function<void()>& ours,
             const std::function<void()>& theirs) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ourTimes, theirTimes;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours();
        auto t1 = Clock::now();
        theirs();
        auto t2 = Clock::now();
        ourTimes.push_back(std::chrono::duration<double>(t1 - t0).count());
        theirTimes.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double mine = Median(ourTimes), pixman = Median(theirTimes);
    state.counters["ours_Mpx/s"] = pixels / mine / 1e6;
    state.counters["pixman_Mpx/s"] = pixels / pixman / 1e6;
    state.counters["ratio"] = pixman / mine;
}

struct Targets {
    MemoryImage ours = benchimages::Opaque(kWidth, kHeight, 1);
    MemoryImage theirs = ours;
    pixman_image_t* wrapped = Wrap(theirs);
    ~Targets() { pixman_image_unref(wrapped); }
};

// 0: sprite-like source (opaque and clear runs), 1: random alpha everywhere.
MemoryImage Source(int kind) {
    return kind == 0 ? benchimages::Sprites(kWidth, kHeight, 48) : benchimages::RandomAlpha(kWidth, kHeight);
}

void BM_Over(benchmark::State& state) {
    MemoryImage src = Source(int(state.range(0)));
    pixman_image_t* psrc = Wrap(src);
    Targets t;
    Graphics g(&t.ours);
    Compare(state, kWidth * kHeight, [&] { g.DrawImage(&src, 0, 0); },
            [&] { pixman_image_composite32(PIXMAN_OP_OVER, psrc, nullptr, t.wrapped, 0, 0, 0, 0, 0, 0, kWidth, kHeight); });
    pixman_image_unref(psrc);
}

void BM_TintedOver(benchmark::State& state) {
    MemoryImage src = Source(int(state.range(0)));
    pixman_image_t* psrc = Wrap(src);
    const pixman_color_t grey = {0xB4B4, 0xB4B4, 0xB4B4, 0xB4B4}; // alpha 180
    pixman_image_t* mask = pixman_image_create_solid_fill(&grey);
    Targets t;
    Graphics g(&t.ours);
    g.SetTintImages(true);
    g.SetColor(Color(255, 200, 100, 180));
    Compare(state, kWidth * kHeight, [&] { g.DrawImage(&src, 0, 0); },
            [&] { pixman_image_composite32(PIXMAN_OP_OVER, psrc, mask, t.wrapped, 0, 0, 0, 0, 0, 0, kWidth, kHeight); });
    pixman_image_unref(mask);
    pixman_image_unref(psrc);
}

void BM_Additive(benchmark::State& state) {
    MemoryImage src = Source(int(state.range(0)));
    pixman_image_t* psrc = Wrap(src);
    Targets t;
    Graphics g(&t.ours);
    g.SetBlendMode(BLEND_ADDITIVE);
    Compare(state, kWidth * kHeight, [&] { g.DrawImage(&src, 0, 0); },
            [&] { pixman_image_composite32(PIXMAN_OP_ADD, psrc, nullptr, t.wrapped, 0, 0, 0, 0, 0, 0, kWidth, kHeight); });
    pixman_image_unref(psrc);
}

// A 400 x 400 picture turned 30 degrees about its centre, bilinear, over the target.
void BM_Rotate30Bilinear(benchmark::State& state) {
    const int size = 400;
    MemoryImage src = state.range(0) == 0 ? benchimages::Sprites(size, size, 50) : benchimages::RandomAlpha(size, size);
    pixman_image_t* psrc = Wrap(src);
    const double angle = M_PI / 6, c = std::cos(angle), s = std::sin(angle);
    // The turned square's bounding box, placed at (x0, y0).
    const int box = int(std::ceil(size * (c + s))), x0 = 100, y0 = 20;
    // pixman maps destination to source: the inverse turn about the centres.
    const double half = box / 2.0, centre = size / 2.0;
    pixman_transform_t transform = {{{pixman_double_to_fixed(c), pixman_double_to_fixed(-s),
                                      pixman_double_to_fixed(centre - c * half + s * half)},
                                     {pixman_double_to_fixed(s), pixman_double_to_fixed(c),
                                      pixman_double_to_fixed(centre - s * half - c * half)},
                                     {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(psrc, &transform);
    pixman_image_set_filter(psrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    Targets t;
    Graphics g(&t.ours);
    g.SetSmoothTransforms(true);
    const float at = float(half - centre);
    Compare(state, double(size) * size, [&] { g.DrawImageRotatedBy(&src, float(x0) + at, float(y0) + at, angle); },
            [&] { pixman_image_composite32(PIXMAN_OP_OVER, psrc, nullptr, t.wrapped, 0, 0, 0, 0, x0, y0, box, box); });
    pixman_image_unref(psrc);
}

int gContext = [] {
    benchmark::AddCustomContext("simd", SimdLevelName(ActiveSimdLevel()));
    return 0;
}();

} // namespace

BENCHMARK(BM_Over)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(BM_TintedOver)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(BM_Additive)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(BM_Rotate30Bilinear)->Arg(0)->Arg(1)->UseManualTime();
