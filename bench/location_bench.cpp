// The real location board drawn as the game draws it: the game's art from data.pak, a dealt
// board of the largest layout with its heads-up display, and the breakthrough overlays drawn by
// their own classes. Time per iteration is one 800 x 600 frame on one core.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "boards/LocationBoard.h"
#include "boards/LocationLayouts.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "framework/app/SexyAppBase.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "model/PlayerProfile.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/GameArtApp.h"
#include "ui/EffectManager.h"
#include "ui/NightVisionEffect.h"
#include "ui/ScannerEffect.h"

using namespace Sexy;

namespace {

using ArtApp = GameArtApp;

// The folder holding data.pak: the build folder, which holds this program's folder.
std::string DataFolder() {
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::filesystem::path dir = n > 0 ? std::filesystem::path(std::string(self, size_t(n))).parent_path() : ".";
    for (int up = 0; up < 3; ++up, dir = dir.parent_path())
        if (std::filesystem::exists(dir / "data.pak")) return dir.string() + "/";
    return "./";
}

// The application with a board of the largest layout, landed, with its display and a scene.
class Scene {
public:
    Scene() {
        // Settings the application writes go to a scratch folder, not the user's.
        mScratch = std::filesystem::temp_directory_path() / ("pellorin_bench_" + std::to_string(getpid()));
        std::filesystem::create_directories(mScratch);
        setenv("XDG_CONFIG_HOME", mScratch.c_str(), 1);
        setenv("XDG_DATA_HOME", mScratch.c_str(), 1);
        SeedRandom(7);
        SeedCRandom(7);
        app = std::make_unique<ArtApp>();
        app->SetBackend(std::make_unique<HeadlessBackend>());
        app->mPakBaseFolder = DataFolder();
        app->Initialize();
        if (!app->loaded) return;
        profile.reputation = 2000;
        profile.locationsEntered = 3;
        host.profile = &profile;
        host.counts = {1, 1, 3, 4, 5, 6};
        board = std::make_unique<LocationBoard>(&host);
        board->Reset();
        board->GetGameUI()->SetSceneBackground(2);
        board->GetGameUI()->SetCaption("Blue Anchor Bar");
        app->mWidgetManager->AddChild(board.get());
        for (const BoardLayout& layout : LocationBoardLayouts())
            if (layout.layoutId == 17) board->Deal(layout.text, layout.pairs);
        for (TessaryTile* tile : board->Tiles()) tile->MoveTo(tile->GetHomeX(), tile->GetHomeY());
        for (TessaryTile* tile : board->Tiles()) tile->UpdateByFraction(1.0f);
        screen.CreateBlank(800, 600);
    }
    ~Scene() {
        if (app && board) app->mWidgetManager->RemoveAllChildren();
        board.reset();
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(mScratch, ignored);
    }
    bool Ready() const { return app && app->loaded && board; }
    void Draw() {
        screen.Clear(0xff000000u);
        Graphics g(&screen);
        app->mWidgetManager->DrawScreen(&g);
        benchmark::DoNotOptimize(screen.Bits());
    }

    std::unique_ptr<ArtApp> app;
    PlayerProfile profile;
    // Answers what the board asks while it is drawn; nothing is played.
    FakeGameHost host;
    std::unique_ptr<LocationBoard> board;
    MemoryImage screen;

private:
    std::filesystem::path mScratch;
};

void BM_RealLocationBoardFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.Ready()) {
        state.SkipWithError("data.pak not found or not loaded");
        return;
    }
    for (auto _ : state) scene.Draw();
}

// The scanner in the middle of its sweep, where its trail is longest.
void BM_RealLocationBoardScannerFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.Ready()) {
        state.SkipWithError("data.pak not found or not loaded");
        return;
    }
    auto* scanner = new ScannerEffect(scene.board.get(), Color(100, 100, 255));
    scanner->SetBeam(399, 1.0);
    scanner->UpdateByFraction(1.0f);
    scene.board->GetEffectManager()->AddEffect(scanner);
    state.counters["trail"] = scanner->TrailLength();
    for (auto _ : state) scene.Draw();
}

// Night vision at full strength with a lock box shrinking onto its target.
void BM_RealLocationBoardNightVisionFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.Ready()) {
        state.SkipWithError("data.pak not found or not loaded");
        return;
    }
    std::vector<Widget*> targets(scene.board->Tiles().begin(), scene.board->Tiles().begin() + 2);
    auto* vision = new NightVisionEffect(scene.board.get(), targets);
    for (int i = 0; i < 40; ++i) vision->UpdateByFraction(1.0f);
    vision->RefillNoise();
    scene.board->GetEffectManager()->AddEffect(vision);
    for (auto _ : state) scene.Draw();
}

} // namespace

BENCHMARK(BM_RealLocationBoardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealLocationBoardScannerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealLocationBoardNightVisionFrame)->Unit(benchmark::kMicrosecond);
