// The whole game on the headless display, with the build's data.pak: start-up to the first logo
// frame, the "Title" and "Game" groups with the case data loaded, the busiest frames of the menu, the city map, the case file and a
// dialog over the board, and the CPU a still screen costs: the menu and a board left alone, with
// every pass drawn as the reference and only changed frames drawn as the game does.
//
// Goals on this machine: start-up < 150 ms; groups and case data < 300 ms; a frame <= 1 ms on one
// core; a still screen < 3 % of one core (the counter cpu_percent).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <vector>
#include <thread>

#include "app/LogoDisplay.h"
#include "app/MainMenu.h"
#include "app/TessaryApp.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "framework/resources/PakInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/dialogs/LetterDialog.h"
#include "investigation/dialogs/NewCaseDialog.h"
#include "investigation/map/CityMap.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/Harness.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/KestDialog.h"

using namespace Sexy;

namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The staged data without the logos, for runs that start at the menu.
const std::string& NoLogos() {
    static test::DataFolder folder({"data/logos/corvane", "data/logos/korvell"});
    static const std::string path = folder.Path();
    return path;
}

void BM_StartupToFirstLogoFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Paks().Clear();
        auto h = std::make_unique<Harness>();
        state.ResumeTiming();
        TessaryApp& app = h->Start<TessaryApp>();
        h->Frame();
        state.PauseTiming();
        const bool shown = app.GetLogoDisplay() && h->Backend().FramesPresented() >= 1;
        h.reset();
        if (!shown) {
            state.SkipWithError("no logo frame");
            break;
        }
        state.ResumeTiming();
    }
}

// From the screens' creation, when the menu starts its loader, to "Title" bound and "Game" with the
// case data loaded behind it, as for a player who starts a game as soon as the menu is up.
void BM_TitleAndGameGroupsWithCaseData(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Paks().Clear();
        Harness::Options options;
        options.dataFolder = NoLogos();
        auto h = std::make_unique<Harness>(options);
        TessaryApp& app = h->Start<TessaryApp>();
        state.ResumeTiming();
        // The screens come with the first tick when there are no logos.
        while (!app.GetMainMenu()) h->Tick();
        MainMenu* menu = app.GetMainMenu();
        GameBoard* board = app.GetGameBoard();
        bool started = false;
        for (int i = 0; !(menu->IsLoaded() && board->IsLoaded()) && i < 100000 && !app.HadFatalError(); ++i) {
            if (!started && menu->IsLoaded()) {
                board->StartLoading();
                started = true;
            }
            h->Tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.PauseTiming();
        const bool loaded = board->IsLoaded() && !app.HadFatalError();
        h.reset();
        if (!loaded) {
            state.SkipWithError("the groups did not load");
            break;
        }
        state.ResumeTiming();
    }
}

// One game, at the menu, then in a first case; the screens are shown through the controller.
class Game {
public:
    Game() {
        Paks().Clear();
        Harness::Options options;
        options.dataFolder = NoLogos();
        h = std::make_unique<Harness>(options);
        AutoPlayer::SeedPlayer({"Bench Player", 0, 0, false});
        app = &h->Start<TessaryApp>();
        h->StepUntil([&] { return app->GetMainMenu() && app->GetMainMenu()->IsLoaded(); }, 100000);
        h->Step(200);
    }
    // Starts a case and plays to its first board, the letters read.
    bool StartCase() {
        if (inCase) return true;
        if (!app->GetCurrentProfile()) return false;
        app->StartNewInvestigation();
        for (int i = 0; i < 40 && !(Board()->GetLocationBoard() && Board()->GetLocationBoard()->IsActive()); ++i) {
            h->Step(50);
            CloseDialogs();
        }
        h->Step(100);
        CloseDialogs();
        inCase = Board()->GetLocationBoard() && Board()->GetLocationBoard()->IsActive();
        return inCase;
    }
    void CloseDialogs() {
        for (int round = 0; round < 4; ++round) {
            bool any = false;
            // A copy: a click may open or close dialogs.
            const auto dialogs = Board()->GetDialogManager()->Dialogs();
            for (KestDialog* d : dialogs)
                if (!d->IsFadingOut() && !d->IsDone() && !d->Buttons().empty()) {
                    h->ClickWidget(d->Buttons().front());
                    any = true;
                }
            h->Step(80);
            if (!any) break;
        }
    }
    GameBoard* Board() const { return app->GetGameBoard(); }
    // A frame drawn whole, as after a change anywhere on the screen.
    void DrawWhole() {
        h->Widgets().MarkDirty();
        h->Frame();
    }

    std::unique_ptr<Harness> h;
    TessaryApp* app = nullptr;
    bool inCase = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

void FrameLoop(benchmark::State& state, Game& g) {
    for (auto _ : state) g.DrawWhole();
}

// The menu faded in, the mouse on a button so that it glows.
void BM_MenuFrame(benchmark::State& state) {
    Game& g = TheGame();
    KestButton* button = g.app->GetMainMenu()->FindButton(MainMenu::BUTTON_CLASSIC);
    g.h->MoveMouse(Harness::CentreOf(button).x, Harness::CentreOf(button).y);
    g.h->Step(50);
    FrameLoop(state, g);
}

void BM_CityMapFrame(benchmark::State& state) {
    Game& g = TheGame();
    if (!g.StartCase()) return state.SkipWithError("no case");
    g.Board()->HideLocationBoard();
    g.Board()->ShowCityMap();
    g.h->Step(100);
    g.h->MoveMouse(400, 300);
    g.h->Step(20);
    FrameLoop(state, g);
}

void BM_CaseFileFrame(benchmark::State& state) {
    Game& g = TheGame();
    if (!g.StartCase()) return state.SkipWithError("no case");
    g.Board()->OpenCaseFile();
    g.h->Step(100);
    FrameLoop(state, g);
    g.Board()->CloseCaseFile();
    g.h->Step(100);
}

// The options over a board: the dimmed board under a dialog.
void BM_OptionsOverBoardFrame(benchmark::State& state) {
    Game& g = TheGame();
    if (!g.StartCase()) return state.SkipWithError("no case");
    g.Board()->HideCityMap();
    g.Board()->ShowLocationBoard();
    g.h->Step(100);
    g.Board()->OpenOptions();
    g.h->Step(100);
    FrameLoop(state, g);
    g.CloseDialogs();
}

// One second of a still screen as the main loop runs it at 60 passes a second. Arg 0: every pass
// drawn and presented (the reference); arg 1: only frames that changed, as the game runs.
void IdleSecond(benchmark::State& state, Game& g) {
    const bool onlyChanged = state.range(0) == 1;
    const int presentedBefore = g.h->Backend().FramesPresented();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state)
        for (int pass = 0; pass < 60; ++pass) {
            const uint32_t ms = (pass + 1) * 1000 / 60 - pass * 1000 / 60;
            if (onlyChanged) {
                g.h->RunLoopAfter(ms);
            } else {
                // The same ticks, and a frame drawn and presented on every pass.
                g.h->Tick(((pass + 1) * 100 / 60) - (pass * 100 / 60));
                g.h->Frame();
            }
        }
    const double seconds = double(state.iterations());
    state.counters["cpu_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / seconds;
    state.counters["frames_per_second"] = double(g.h->Backend().FramesPresented() - presentedBefore) / seconds;
}

void BM_IdleMenu(benchmark::State& state) {
    Game& g = TheGame();
    // The pointer off the window, as for a player away from the keyboard.
    g.h->MoveMouse(5, 595);
    g.h->Step(200);
    IdleSecond(state, g);
}

void BM_IdleBoard(benchmark::State& state) {
    Game& g = TheGame();
    if (!g.StartCase()) return state.SkipWithError("no case");
    g.CloseDialogs();
    g.h->MoveMouse(5, 300);
    g.h->Step(800); // the pulses of a fresh board run out
    IdleSecond(state, g);
}

} // namespace

BENCHMARK(BM_StartupToFirstLogoFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_TitleAndGameGroupsWithCaseData)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CityMapFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaseFileFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OptionsOverBoardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
