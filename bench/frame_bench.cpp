// Whole frames as the game draws them, every pixel in software: synthetic scenes of the same
// draw calls. Time per iteration is the time of one 800 x 600 frame on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchImages.h"
#include "framework/graphics/CpuFeatures.h"
#include "framework/graphics/Graphics.h"

using namespace Sexy;

namespace {

constexpr int kWidth = 800, kHeight = 600;

// A location board: the background, 144 tiles of base and face, the HUD's bars over it.
void BM_LocationBoardFrame(benchmark::State& state) {
    MemoryImage screen(kWidth, kHeight);
    MemoryImage background = benchimages::Opaque(kWidth, kHeight);
    MemoryImage bases = benchimages::Sprites(4 * 46, 46, 46, 3); // four base cells
    bases.SetCells(1, 4);
    MemoryImage faces = benchimages::Sprites(8 * 38, 38, 38, 4); // eight faces
    faces.SetCells(1, 8);
    MemoryImage hudBar = benchimages::Sprites(kWidth, 48, 48, 5);
    Graphics g(&screen);
    for (auto _ : state) {
        g.DrawImage(&background, 0, 0);
        for (int tile = 0; tile < 144; ++tile) {
            int col = tile % 12, row = tile / 12;
            int x = 124 + col * 46, y = 40 + row * 44;
            g.DrawImageCel(&bases, x, y, tile % 4);
            if (tile % 7 == 3) { // a few lit tiles, tinted
                g.SetTintImages(true);
                g.SetColor(Color(255, 230, 160, 220));
            }
            g.DrawImageCel(&faces, x + 4, y + 4, tile % 8);
            g.SetTintImages(false);
        }
        g.SetColor(Color(0, 0, 0, 150));
        g.FillRect(0, 0, kWidth, 34);
        g.FillRect(0, kHeight - 40, kWidth, 40);
        g.DrawImage(&hudBar, 0, kHeight - 48);
        g.SetColor(Color(220, 180, 60, 255));
        g.FillRect(20, kHeight - 28, 300, 12); // the timer bar
        benchmark::DoNotOptimize(screen.Bits());
    }
}

// Night vision over a drawn frame: the darkening pass, the doubled modulation by a tint
// picture, and additive noise.
void BM_NightVisionFrame(benchmark::State& state) {
    MemoryImage screen = benchimages::Opaque(kWidth, kHeight, 11);
    MemoryImage modulation = benchimages::Opaque(kWidth, kHeight, 12);
    MemoryImage noise = benchimages::RandomAlpha(200, 200, 13);
    Graphics g(&screen);
    for (auto _ : state) {
        g.SetBlendMode(BLEND_DARKEN);
        g.SetColor(Color(150, 90, 150));
        g.FillRect(0, 0, kWidth, kHeight);
        g.SetBlendMode(BLEND_MODULATE2X);
        g.DrawImage(&modulation, 0, 0);
        g.SetBlendMode(BLEND_ADDITIVE);
        g.SetTintImages(true);
        g.SetColor(Color(90, 255, 90, 60));
        for (int y = 0; y < kHeight; y += 200)
            for (int x = 0; x < kWidth; x += 200) g.DrawImage(&noise, x, y);
        g.SetTintImages(false);
        g.SetBlendMode(BLEND_NORMAL);
        benchmark::DoNotOptimize(screen.Bits());
    }
}

// The scanner's trail: about 700 additive strips two pixels wide, fading along the trail.
void BM_ScannerTrailFrame(benchmark::State& state) {
    MemoryImage screen = benchimages::Opaque(kWidth, kHeight, 21);
    Graphics g(&screen);
    g.SetBlendMode(BLEND_ADDITIVE);
    for (auto _ : state) {
        for (int strip = 0; strip < 700; ++strip) {
            g.SetColor(Color(120, 160, 90, 255 - strip * 255 / 700));
            g.FillRect(50 + strip, 0, 2, kHeight);
        }
        benchmark::DoNotOptimize(screen.Bits());
    }
}

int gContext = [] {
    benchmark::AddCustomContext("simd", SimdLevelName(ActiveSimdLevel()));
    return 0;
}();

} // namespace

BENCHMARK(BM_LocationBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightVisionFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScannerTrailFrame)->Unit(benchmark::kMillisecond);
