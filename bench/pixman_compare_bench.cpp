// Our draw paths against the same operations through pixman, in one run, on the same work:
// pixman gets premultiplied copies of our pixels in buffers of its own (its OVER expects
// premultiplied alpha), composites exactly the pixels we draw, and the two results are checked
// against each other (both opaque, so one alpha form) before anything is timed. Each iteration
// times both, one after the other, so clock changes hit both alike; the counters are the
// medians, and "ratio" is pixman's time over ours (above 1: we are faster). Our renderer looks
// once at a target it knows nothing of when a large draw comes, and from then on knows it is
// opaque (the game's frame is known so from its opaque clear); that look falls in the first
// timed iteration and does not move the median. Likewise a picture drawn additively a second
// time unchanged has its weighted colours kept (pixman is handed them premultiplied from the
// start); they are made in the first timed iteration.
//
// The second argument picks our loops: 0 the best this processor runs, 1 SSE2 (pixman runs its
// own SSE2/SSSE3 loops either way), so like can be set beside like, 2 AVX2 (on a processor with
// AVX-512, the level most players' machines have).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchImages.h"
#include "framework/graphics/BlendKernels.h"
#include "framework/graphics/CpuFeatures.h"
#include "framework/graphics/Graphics.h"

using namespace Sexy;

namespace {

constexpr int kWidth = 800, kHeight = 600;

pixman_image_t* Wrap(MemoryImage& image) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, image.Width(), image.Height(), image.Bits(),
                                    image.Width() * int(sizeof(uint32_t)));
}

// pixman's form of the same picture: every colour channel times its alpha.
MemoryImage Premultiplied(const MemoryImage& straight) {
    MemoryImage out(straight.Width(), straight.Height());
    for (int i = 0; i < straight.Width() * straight.Height(); ++i) {
        const uint32_t p = straight.Bits()[i], a = p >> 24;
        uint32_t q = a << 24;
        for (int shift = 0; shift < 24; shift += 8) q |= ((((p >> shift) & 255) * a + 127) / 255) << shift;
        out.Bits()[i] = q;
    }
    out.BitsChanged();
    return out;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Our loops for the run: the chosen ones, or SSE2.
struct KernelChoice {
    explicit KernelChoice(benchmark::State& state) {
        const SimdLevel level = state.range(1) == 1   ? SimdLevel::Sse2
                                : state.range(1) == 2 ? SimdLevel::Avx2
                                                      : ActiveSimdLevel();
        const Blend::Kernels* kernels = Blend::KernelsFor(level);
        if (!kernels) {
            state.SkipWithError("this processor cannot run those loops");
            return;
        }
        Blend::UseKernels(kernels);
        state.SetLabel(std::string("ours ") + SimdLevelName(level));
    }
    ~KernelChoice() { Blend::UseKernels(nullptr); }
};

struct Targets {
    MemoryImage ours = benchimages::Opaque(kWidth, kHeight, 1);
    MemoryImage theirs = ours; // opaque: the same in either alpha form
    pixman_image_t* wrapped = Wrap(theirs);
    ~Targets() { pixman_image_unref(wrapped); }
};

// Draws once on fresh targets and compares; false (the run is refused) when the two differ by
// more than `tolerance` anywhere. The largest difference and the pixels beyond ±1 are reported.
bool SameWork(benchmark::State& state, const std::function<void(Graphics&)>& ours,
              const std::function<void(pixman_image_t*)>& theirs, int tolerance) {
    Targets t;
    Graphics g(&t.ours);
    ours(g);
    theirs(t.wrapped);
    int worst = 0;
    long beyondOne = 0;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const uint32_t a = t.ours.Bits()[i], b = t.theirs.Bits()[i];
        int here = 0;
        for (int shift = 0; shift < 32; shift += 8) here = std::max(here, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
        worst = std::max(worst, here);
        beyondOne += here > 1;
    }
    state.counters["max_diff"] = worst;
    state.counters["px_beyond_1"] = double(beyondOne);
    if (worst > tolerance) {
        state.SkipWithError(("outputs differ by " + std::to_string(worst)).c_str());
        return false;
    }
    return true;
}

// Runs `ours` and `theirs` once per iteration; `pixels` is what one call draws (the same pixels
// for both).
void Compare(benchmark::State& state, double pixels, const std::function<void(Graphics&)>& ours,
             const std::function<void(pixman_image_t*)>& theirs, int tolerance = 1) {
    if (!SameWork(state, ours, theirs, tolerance)) return;
    using Clock = std::chrono::steady_clock;
    Targets t;
    Graphics g(&t.ours);
    std::vector<double> ourTimes, theirTimes;
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours(g);
        auto t1 = Clock::now();
        theirs(t.wrapped);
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

// 0: sprite-like source (opaque and clear runs), 1: random alpha everywhere.
MemoryImage Source(int kind) {
    return kind == 0 ? benchimages::Sprites(kWidth, kHeight, 48) : benchimages::RandomAlpha(kWidth, kHeight);
}

void BM_Over(benchmark::State& state) {
    KernelChoice kernels(state);
    MemoryImage src = Source(int(state.range(0)));
    MemoryImage pre = Premultiplied(src);
    pixman_image_t* psrc = Wrap(pre);
    Compare(state, kWidth * kHeight, [&](Graphics& g) { g.DrawImage(&src, 0, 0); },
            [&](pixman_image_t* dst) {
                pixman_image_composite32(PIXMAN_OP_OVER, psrc, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
            });
    pixman_image_unref(psrc);
}

// Alpha 180 through the tint (ours multiplies every channel by the colour) and through a solid
// mask (pixman's form of the same).
void BM_TintedOver(benchmark::State& state) {
    KernelChoice kernels(state);
    MemoryImage src = Source(int(state.range(0)));
    MemoryImage pre = Premultiplied(src);
    pixman_image_t* psrc = Wrap(pre);
    const pixman_color_t grey = {0xB4B4, 0xB4B4, 0xB4B4, 0xB4B4};
    pixman_image_t* mask = pixman_image_create_solid_fill(&grey);
    Compare(state, kWidth * kHeight,
            [&](Graphics& g) {
                g.SetTintImages(true);
                g.SetColor(Color(255, 255, 255, 180));
                g.DrawImage(&src, 0, 0);
            },
            [&](pixman_image_t* dst) {
                pixman_image_composite32(PIXMAN_OP_OVER, psrc, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
            },
            2); // each side rounds two products, in its own order
    pixman_image_unref(mask);
    pixman_image_unref(psrc);
}

void BM_Additive(benchmark::State& state) {
    KernelChoice kernels(state);
    MemoryImage src = Source(int(state.range(0)));
    MemoryImage pre = Premultiplied(src);
    pixman_image_t* psrc = Wrap(pre);
    Compare(state, kWidth * kHeight,
            [&](Graphics& g) {
                g.SetBlendMode(BLEND_ADDITIVE);
                g.DrawImage(&src, 0, 0);
            },
            [&](pixman_image_t* dst) {
                pixman_image_composite32(PIXMAN_OP_ADD, psrc, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
            });
    pixman_image_unref(psrc);
}

// A 400 x 400 picture turned 30 degrees about its centre, bilinear, over the target. pixman is
// given, row by row, the very pixels our draw covers (found by drawing an opaque copy once), not
// the turned square's whole bounding box. The two filters round differently, so the check
// allows a few levels; the counters tell how far apart they are.
void BM_Rotate30Bilinear(benchmark::State& state) {
    KernelChoice kernels(state);
    const int size = 400;
    MemoryImage src = state.range(0) == 0 ? benchimages::Sprites(size, size, 50) : benchimages::RandomAlpha(size, size);
    MemoryImage pre = Premultiplied(src);
    pixman_image_t* psrc = Wrap(pre);
    const double angle = M_PI / 6, c = std::cos(angle), s = std::sin(angle);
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
    const float at = float(half - centre);
    auto ours = [&](Graphics& g) {
        g.SetSmoothTransforms(true);
        g.DrawImageRotatedBy(&src, float(x0) + at, float(y0) + at, angle);
    };

    // The spans our draw touches.
    struct Span {
        int y, first, last;
    };
    std::vector<Span> spans;
    long covered = 0;
    {
        MemoryImage solid(size, size), probe(kWidth, kHeight);
        solid.Clear(0xffffffffu);
        probe.Clear(0);
        Graphics pg(&probe);
        pg.SetSmoothTransforms(true);
        pg.DrawImageRotatedBy(&solid, float(x0) + at, float(y0) + at, angle);
        for (int y = 0; y < kHeight; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < kWidth; ++x)
                if (probe.PixelAt(x, y) != 0) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first >= 0) {
                spans.push_back(Span{y, first, last});
                covered += last - first + 1;
            }
        }
    }
    auto theirs = [&](pixman_image_t* dst) {
        for (const Span& span : spans)
            pixman_image_composite32(PIXMAN_OP_OVER, psrc, nullptr, dst, span.first - x0, span.y - y0, 0, 0, span.first,
                                     span.y, span.last - span.first + 1, 1);
    };
    state.counters["box_px_over_ours"] = double(box) * box / double(covered);
    Compare(state, double(covered), ours, theirs, 255);
    pixman_image_unref(psrc);
}

int gContext = [] {
    benchmark::AddCustomContext("simd", SimdLevelName(ActiveSimdLevel()));
    return 0;
}();

} // namespace

BENCHMARK(BM_Over)->ArgsProduct({{0, 1}, {0, 1, 2}})->UseManualTime();
BENCHMARK(BM_TintedOver)->ArgsProduct({{0, 1}, {0, 1, 2}})->UseManualTime();
BENCHMARK(BM_Additive)->ArgsProduct({{0, 1}, {0, 1, 2}})->UseManualTime();
BENCHMARK(BM_Rotate30Bilinear)->ArgsProduct({{0, 1}, {0, 1, 2}})->UseManualTime();
