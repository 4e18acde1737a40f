// Whole frames as the game makes them, every pixel in software: the frame cleared, the scene
// drawn, and what changed brought to the copy the window shows (FrameChanges, as the loop does).
// Synthetic scenes of the game's draw calls; the widget screens go through a WidgetManager.
// Time per iteration is the time of one 800 x 600 frame on one core.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "res/Res.h"
#include "bench/BenchImages.h"
#include "framework/graphics/CpuFeatures.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/FrameChanges.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "ui/KestButton.h"

using namespace Sexy;

namespace {

constexpr int kWidth = 800, kHeight = 600;

// The frame the loop draws into and the copy of what the window shows.
struct Screen {
    MemoryImage frame{kWidth, kHeight}, shown{kWidth, kHeight};
    Graphics g{&frame};
    std::vector<Rect> changed;
    void Begin() {
        frame.Clear(0xff000000u);
        g.Reset();
    }
    void Present() { FrameChanges::Bring(frame, shown, changed); }
};

std::unique_ptr<Font> LoadFont(int pixelSize) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Font::FromMemory(std::move(bytes), pixelSize);
}

// A full-screen picture under the widgets.
class Backdrop : public Widget {
public:
    explicit Backdrop(const Image* picture) : mPicture(picture) { Resize(0, 0, kWidth, kHeight); }
    void Draw(Graphics* g) override { g->DrawImage(mPicture, 0, 0); }

private:
    const Image* mPicture;
};

// A story dialog: a dimmed screen, a panel, a long text wrapped in it.
class TextPanel : public Widget {
public:
    TextPanel(const Font* font, std::string text) : mFont(font), mText(std::move(text)) {
        Resize(150, 90, 500, 420);
    }
    void Draw(Graphics* g) override {
        g->SetColor(Color(20, 28, 44, 235));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Color(210, 190, 140));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
        g->SetFont(mFont);
        g->SetColor(Color(235, 230, 215));
        g->DrawWrappedString(mText, Rect(24, 24, mWidth - 48, mHeight - 80), -1, -1);
    }

private:
    const Font* mFont;
    std::string mText;
};

// Button art like the game's: a three-slice face with soft edges and a glow map.
struct ButtonArt {
    MemoryImage face = benchimages::Sprites(60, 24, 24, 31);
    MemoryImage glow = benchimages::Sprites(30, 40, 40, 32);
    std::unique_ptr<Font> font = LoadFont(11);
    ButtonArt() {
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x)
                face.SetPixel(x, y, (y == 0 || y == 23 ? 0x80000000u : 0xff000000u) | (0x2a6040u + uint32_t(y) * 0x010201u));
        face.BitsChanged();
        UI_BTN_GLOWMAP = &glow;
    }
    ~ButtonArt() { UI_BTN_GLOWMAP = nullptr; }
};

std::unique_ptr<KestButton> MakeGlowingButton(ButtonArt& art, const std::string& label, int x, int y) {
    auto button = std::make_unique<KestButton>(&art.face, 0, 1, nullptr);
    button->mFont = art.font.get();
    button->mLabel = label;
    button->SizeToLabel();
    button->SetGlowMap(0);
    button->mGlowOn = true;
    button->mShadowCel = -1;
    button->MoveTo(x, y);
    return button;
}

// A location board: the background, 144 tiles of base and face, the HUD's bars over it.
void BM_LocationBoardFrame(benchmark::State& state) {
    Screen screen;
    Graphics& g = screen.g;
    MemoryImage background = benchimages::Opaque(kWidth, kHeight);
    MemoryImage bases = benchimages::Sprites(4 * 46, 46, 46, 3); // four base cells
    bases.SetCells(1, 4);
    MemoryImage faces = benchimages::Sprites(8 * 38, 38, 38, 4); // eight faces
    faces.SetCells(1, 8);
    MemoryImage hudBar = benchimages::Sprites(kWidth, 48, 48, 5);
    for (auto _ : state) {
        screen.Begin();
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
        screen.Present();
        benchmark::DoNotOptimize(screen.shown.Bits());
    }
}

// Night vision over a drawn frame: the darkening pass, the doubled modulation by a tint
// picture, and additive noise.
void BM_NightVisionFrame(benchmark::State& state) {
    Screen screen;
    Graphics& g = screen.g;
    MemoryImage scene = benchimages::Opaque(kWidth, kHeight, 11);
    MemoryImage modulation = benchimages::Opaque(kWidth, kHeight, 12);
    MemoryImage noise = benchimages::RandomAlpha(200, 200, 13);
    for (auto _ : state) {
        screen.Begin();
        g.DrawImage(&scene, 0, 0);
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
        screen.Present();
        benchmark::DoNotOptimize(screen.shown.Bits());
    }
}

// The scanner's trail: about 700 additive strips two pixels wide, fading along the trail.
void BM_ScannerTrailFrame(benchmark::State& state) {
    Screen screen;
    Graphics& g = screen.g;
    MemoryImage scene = benchimages::Opaque(kWidth, kHeight, 21);
    for (auto _ : state) {
        screen.Begin();
        g.DrawImage(&scene, 0, 0);
        g.SetBlendMode(BLEND_ADDITIVE);
        for (int strip = 0; strip < 700; ++strip) {
            g.SetColor(Color(120, 160, 90, 255 - strip * 255 / 700));
            g.FillRect(50 + strip, 0, 2, kHeight);
        }
        screen.Present();
        benchmark::DoNotOptimize(screen.shown.Bits());
    }
}

// A menu or HUD: eight glowing buttons over a picture, four lit under the mouse, four pulsing.
// Argument 0: the same buttons unlit, to tell the glow's cost; 2: lit with filtered transforms.
void BM_GlowingButtonsFrame(benchmark::State& state) {
    const bool lit = state.range(0) != 0, smooth = state.range(0) == 2;
    Screen screen;
    ButtonArt art;
    MemoryImage background = benchimages::Opaque(kWidth, kHeight);
    WidgetManager widgets(kWidth, kHeight);
    Backdrop backdrop(&background);
    widgets.AddChild(&backdrop);
    const char* labels[] = {"New Case", "Continue", "Options", "Evidence", "Hint", "Shuffle", "Menu", "Quit"};
    std::vector<std::unique_ptr<KestButton>> buttons;
    for (int i = 0; i < 8; ++i) {
        buttons.push_back(MakeGlowingButton(art, labels[i], 80 + (i % 2) * 360, 120 + (i / 2) * 90));
        widgets.AddChild(buttons.back().get());
        buttons.back()->mGlowOn = lit;
        if (i < 4) {
            buttons.back()->MouseEnter();
        } else {
            buttons.back()->StartPulse(-1);
        }
        for (int t = 0; t < 30 + 11 * i; ++t) buttons.back()->Update();
    }
    for (auto _ : state) {
        screen.Begin();
        screen.g.SetSmoothTransforms(smooth);
        widgets.DrawScreen(&screen.g);
        screen.Present();
        widgets.UpdateTick(); // the pulses move on
        benchmark::DoNotOptimize(screen.shown.Bits());
    }
    widgets.RemoveAllChildren();
}

// A dialog over a board: the picture, a panel of about 900 characters wrapped, two buttons.
void BM_WrappedTextDialogFrame(benchmark::State& state) {
    Screen screen;
    ButtonArt art;
    std::unique_ptr<Font> font = LoadFont(14);
    MemoryImage background = benchimages::Opaque(kWidth, kHeight);
    std::string text;
    while (text.size() < 900)
        text += "The constable found the back door unlatched and a muddy print beside the cold hearth, "
                "though nobody in the house would admit to having gone out after the storm began. ";
    text += "\nWho was lying?";
    WidgetManager widgets(kWidth, kHeight);
    Backdrop backdrop(&background);
    TextPanel panel(font.get(), text);
    widgets.AddChild(&backdrop);
    widgets.AddChild(&panel);
    auto ok = MakeGlowingButton(art, "Continue", 200, 350);
    auto back = MakeGlowingButton(art, "Back", 350, 350);
    panel.AddChild(ok.get());
    panel.AddChild(back.get());
    for (auto _ : state) {
        screen.Begin();
        widgets.DrawScreen(&screen.g);
        screen.Present();
        benchmark::DoNotOptimize(screen.shown.Bits());
    }
    widgets.RemoveAllChildren();
}

int gContext = [] {
    benchmark::AddCustomContext("simd", SimdLevelName(ActiveSimdLevel()));
    return 0;
}();

} // namespace

BENCHMARK(BM_LocationBoardFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlowingButtonsFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrappedTextDialogFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightVisionFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScannerTrailFrame)->Unit(benchmark::kMillisecond);
