// Speed of the software renderer on an 800 x 600 target, in pixels written per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/graphics/CpuFeatures.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

using namespace Sexy;

namespace {

constexpr int kWidth = 800, kHeight = 600;

// One target shared by the benchmarks here, built on the first call. The background is painted
// only then, so each draw lands on what earlier iterations and benchmarks left behind.
MemoryImage& Screen() {
    static MemoryImage screen = [] {
        MemoryImage s(kWidth, kHeight);
        s.Clear(0xFF203040);
        return s;
    }();
    return screen;
}

// A picture with every kind of pixel: opaque, clear and in between.
MemoryImage MakeImage(int w, int h, bool opaque) {
    MemoryImage image(w, h);
    // The fixed seed gives the same colours on every run, and the opaque and translucent pictures
    // of one size differ only in alpha.
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = rng() & 0x00FFFFFFu;
            // Alpha climbs from left to right: at width 800, x = 0 gives 0, x = 400 gives 127 and
            // x = 799 gives 255. The max keeps a picture one pixel wide from dividing by zero.
            uint32_t alpha = opaque ? 255u : uint32_t((x * 255) / std::max(1, w - 1));
            image.SetPixel(x, y, rgb | (alpha << 24));
        }
    image.BitsChanged();
    return image;
}

// Call it after the timing loop, when iterations() holds the full count. kIsRate divides the total
// by the measured time: 480,000 pixels drawn 1000 times in half a second report 960 million px/s.
void Report(benchmark::State& state, double pixelsPerDraw) {
    state.counters["px/s"] = benchmark::Counter(pixelsPerDraw * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Same colours, size and position as BM_AlphaImage but with alpha 255 throughout, so the gap
// between the two is the price of translucent pixels.
void BM_OpaqueImage(benchmark::State& state) {
    MemoryImage image = MakeImage(kWidth, kHeight, true);
    Graphics g(&Screen());
    for (auto _ : state) g.DrawImage(&image, 0, 0);
    Report(state, kWidth * kHeight);
}

void BM_AlphaImage(benchmark::State& state) {
    MemoryImage image = MakeImage(kWidth, kHeight, false);
    Graphics g(&Screen());
    for (auto _ : state) g.DrawImage(&image, 0, 0);
    Report(state, kWidth * kHeight);
}

void BM_AdditiveImage(benchmark::State& state) {
    MemoryImage image = MakeImage(kWidth, kHeight, false);
    Graphics g(&Screen());
    g.SetBlendMode(BLEND_ADDITIVE);
    for (auto _ : state) g.DrawImage(&image, 0, 0);
    Report(state, kWidth * kHeight);
}

void BM_TintedImage(benchmark::State& state) {
    MemoryImage image = MakeImage(kWidth, kHeight, false);
    Graphics g(&Screen());
    g.SetTintImages(true);
    g.SetColor(Color(255, 200, 100, 180));
    for (auto _ : state) g.DrawImage(&image, 0, 0);
    Report(state, kWidth * kHeight);
}

// 0: nearest, 1: smooth.
void BM_RotatedImage(benchmark::State& state) {
    MemoryImage image = MakeImage(400, 400, false);
    Graphics g(&Screen());
    g.SetSmoothTransforms(state.range(0) != 0);
    // The turn is 0.5 radians about the picture's own centre, which lands on the target's centre
    // (400, 300). The turned square reaches about 271 pixels each way, so nothing is clipped and
    // the full 400 x 400 area counts.
    for (auto _ : state) g.DrawImageRotatedBy(&image, 200, 100, 0.5, 200, 200);
    Report(state, 400.0 * 400.0);
}

void BM_ScaledImage(benchmark::State& state) {
    MemoryImage image = MakeImage(400, 300, false);
    Graphics g(&Screen());
    g.SetSmoothTransforms(state.range(0) != 0);
    // Doubling 400 x 300 fills the target exactly, which is why the report counts 800 x 600
    // written pixels and not the 120,000 read.
    g.SetScale(2, 2, 0, 0);
    for (auto _ : state) g.DrawImage(&image, 0, 0);
    Report(state, kWidth * kHeight);
}

void BM_DarkenPass(benchmark::State& state) {
    Graphics g(&Screen());
    g.SetBlendMode(BLEND_DARKEN);
    g.SetColor(Color(200, 100, 200));
    for (auto _ : state) g.FillRect(0, 0, kWidth, kHeight);
    Report(state, kWidth * kHeight);
}

void BM_Modulate2xPass(benchmark::State& state) {
    MemoryImage noise = MakeImage(kWidth, kHeight, false);
    Graphics g(&Screen());
    g.SetBlendMode(BLEND_MODULATE2X);
    for (auto _ : state) g.DrawImage(&noise, 0, 0);
    Report(state, kWidth * kHeight);
}

// The scanner's trail: hundreds of additive strips two pixels wide, every frame.
void BM_NarrowAdditiveStrips(benchmark::State& state) {
    Graphics g(&Screen());
    g.SetBlendMode(BLEND_ADDITIVE);
    for (auto _ : state) {
        for (int b = 0; b < 700; ++b) {
            // Alpha fades from 255 at b = 0 through 128 at b = 350 to 1 at b = 699, so no strip is
            // wholly transparent.
            g.SetColor(Color(120, 160, 90, 255 - b * 255 / 700));
            g.FillRect(50 + b, 0, 2, kHeight);
        }
    }
    // Strips start one pixel apart but are two wide, so neighbours overlap. Pixels are counted as
    // often as they are written: 840,000 per frame, over only 701 columns.
    Report(state, 700.0 * 2 * kHeight);
}

void BM_Text(benchmark::State& state) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    // A missing file raises no error here, it just leaves the bytes empty; the null check on the
    // font turns a failed load into a skipped run. The extra parentheses keep the line from being
    // parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<Font> font = Font::FromMemory(bytes, 13);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    const std::string line = "The suspect was last seen near the harbour at 11 pm.";
    Graphics g(&Screen());
    g.SetFont(font.get());
    g.SetColor(Color(230, 230, 230, 220));
    for (auto _ : state)
        for (int row = 0; row < 30; ++row) g.DrawString(line, 10, 20 + row * 19);
    // Counts the box of each line, width times height, not the glyph pixels actually touched, so
    // compare this rate only with other text runs.
    Report(state, 30.0 * font->StringWidth(line) * font->Height());
}

// Wrapping one long paragraph of `range(0)` characters, without any cache: the cost of a first
// wrap, which grows with the text's length and not with its square.
void BM_WrapParagraph(benchmark::State& state) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<Font> font = Font::FromMemory(bytes, 14);
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    // Grows by whole 45-character phrases, so it ends slightly past the request: 1035 characters
    // for 1000, 4005 for 4000.
    std::string text;
    while (text.size() < size_t(state.range(0))) text += "a witness saw ^c08040^nothing^ffffff^ at all ";
    for (auto _ : state) benchmark::DoNotOptimize(Graphics::WrapLines(font.get(), text, 2000000));
    state.SetComplexityN(state.range(0));
}

// The variable exists for its initialiser, which runs before main and so records the SIMD level in
// time for the report's header.
int gContext = [] {
    benchmark::AddCustomContext("simd", SimdLevelName(ActiveSimdLevel()));
    return 0;
}();

} // namespace

BENCHMARK(BM_OpaqueImage);
BENCHMARK(BM_AlphaImage);
BENCHMARK(BM_AdditiveImage);
BENCHMARK(BM_TintedImage);
BENCHMARK(BM_RotatedImage)->Arg(0)->Arg(1);
BENCHMARK(BM_ScaledImage)->Arg(0)->Arg(1);
BENCHMARK(BM_DarkenPass);
BENCHMARK(BM_Modulate2xPass);
BENCHMARK(BM_NarrowAdditiveStrips);
BENCHMARK(BM_WrapParagraph)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Text);
