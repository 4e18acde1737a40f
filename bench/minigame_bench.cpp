// One busy frame of each mini-game, drawn through the widget tree with the game's own art (the
// data.pak of the build folder): the board, its heads-up display and everything on it. Time per
// iteration is the time of one 800 x 600 frame on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "boards/TessaryTile.h"
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#include "boards/minigames/ReconPiece.h"
#include "framework/app/SexyAppBase.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/GameArtApp.h"

using namespace Sexy;

namespace {

using BenchApp = GameArtApp;

// The application, once: benches live in the build folder's bench/, data.pak one level up.
BenchApp* App() {
    static std::unique_ptr<BenchApp> app = [] {
        auto made = std::make_unique<BenchApp>();
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) made->mPakBaseFolder = exe.parent_path().parent_path().string() + "/";
        made->SetBackend(std::make_unique<HeadlessBackend>());
        made->Initialize();
        SeedRandom(5);
        SeedCRandom(5);
        return made;
    }();
    return app->loaded ? app.get() : nullptr;
}

void LandTiles(const std::vector<TessaryTile*>& tiles) {
    for (TessaryTile* tile : tiles)
        for (int i = 0; i < 1000 && tile->IsMoving(); ++i) tile->UpdateByFraction(1.0f);
}

// Draws the whole tree the way a frame does.
void DrawFrames(benchmark::State& state, Widget& board) {
    BenchApp* app = App();
    app->mWidgetManager->AddChild(&board);
    MemoryImage screen(800, 600);
    for (auto _ : state) {
        Graphics g(&screen);
        app->mWidgetManager->DrawScreen(&g);
        benchmark::DoNotOptimize(screen.Bits());
    }
    app->mWidgetManager->RemoveChild(&board);
}

// A well two thirds full of halves and whole pieces, a piece turning, the preview.
void BM_ReconstructionFrame(benchmark::State& state) {
    if (!App()) {
        state.SkipWithError("no data.pak next to the bench folder");
        return;
    }
    ReconBoard board(nullptr, nullptr);
    board.Reset();
    board.SetVisible(true);
    board.Start();
    for (int row = 5; row <= 12; ++row) {
        for (int column = 0; column < ReconBoard::kColumns; column += 2) {
            auto piece = std::make_unique<ReconPiece>(&board, (row + column) % 5, (row + column + 2) % 5);
            piece->SetAngle(270);
            piece->SetCells(row * 9 + column, row * 9 + column + 1);
            if (column == 8) piece->SetCells(row * 9 + column, -1);
            piece->SetState(column == 8 ? ReconPiece::STATE_ONLY_A : ReconPiece::STATE_LANDED);
            board.Occupy(piece->CellA(), piece.get());
            board.Occupy(piece->CellB(), piece.get());
            piece->SnapToTarget();
            board.AdoptPiece(std::move(piece));
        }
    }
    board.SpawnPiece();
    ReconPiece* falling = board.FallingPiece();
    falling->DropRow();
    falling->DropRow();
    falling->RotateClockwise();
    for (int i = 0; i < 25; ++i) falling->Animate(); // in the well, half-way through the turn
    falling->RotateClockwise();
    for (int i = 0; i < 10; ++i) falling->Animate();
    DrawFrames(state, board);
}

// The largest layout, some tiles face up and two turning over.
void BM_InterrogationFrame(benchmark::State& state) {
    if (!App()) {
        state.SkipWithError("no data.pak next to the bench folder");
        return;
    }
    InterrogationBoard board(nullptr, nullptr);
    board.Reset();
    board.SetVisible(true);
    board.DealForLevel(10);
    LandTiles(board.Tiles());
    for (size_t i = 0; i < board.Tiles().size(); ++i) board.Tiles()[i]->SetFaceShown(i % 3 == 0);
    for (TessaryTile* tile : board.Tiles())
        if (!tile->IsFaceShown() && board.FlipsRunning() < 2) board.OnTileClicked(tile);
    board.UpdateByFraction(30.0f); // both flips past their middle
    DrawFrames(state, board);
}

// The largest layout, a full road of tiles between the cars.
void BM_PursuitFrame(benchmark::State& state) {
    if (!App()) {
        state.SkipWithError("no data.pak next to the bench folder");
        return;
    }
    PursuitBoard board(nullptr);
    board.Reset();
    board.SetVisible(true);
    // Without a profile the level is drawn at random; the low ones deal a single pair.
    for (int i = 0; i < 200 && board.Tiles().size() <= 2; ++i) board.DealBoard();
    LandTiles(board.Tiles());
    board.SetRunning(true);
    for (int i = 0; i < 20000 && board.RoadQueue().size() < 22; ++i) board.UpdateByFraction(5.0f);
    board.SetCars(-60, 0);
    board.UpdateByFraction(0.01f);
    DrawFrames(state, board);
}

BENCHMARK(BM_ReconstructionFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InterrogationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PursuitFrame)->Unit(benchmark::kMicrosecond);

} // namespace
