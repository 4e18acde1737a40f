/*
 * Builds a location board inside a running application for each test, and gives tests the helpers
 * to deal, click, wait and save frames. SetUp ties the host, profile and board together by plain
 * pointers, so TearDown has to undo those ties around the board's destruction.
 */
#include "tests/game/locationboard/LocationTestSupport.h"

#include <algorithm>

#include "boards/hud/GameUI.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/Shots.h"

using namespace Sexy;

namespace locationtest {

int RecordingHost::Counted(int value) const {
    // The override is const, so the cast is what lets it log; with no board attached it logs 0.
    const_cast<RecordingHost*>(this)->tilesAtCountQuery.push_back(locationBoard ? locationBoard->Tiles().size() : 0);
    return value;
}

void LocationBoardTest::SetUp() {
    app = &h.Start<ArtApp>();
    ASSERT_TRUE(app->loaded) << "data.pak with the groups Init, Title and Game: " << app->mResourceManager->ErrorText();
    host.profile = &profile;
    board = std::make_unique<LocationBoard>(&host);
    host.locationBoard = board.get();
    host.tileBoard = board.get();
    board->Reset();
    h.Widgets().AddChild(board.get());
}

void LocationBoardTest::TearDown() {
    // The widget tree holds a bare pointer to the board, so it lets go before the board is
    // destroyed.
    if (app) h.Widgets().RemoveAllChildren();
    board.reset();
    host.locationBoard = nullptr;
    host.tileBoard = nullptr;
}

void LocationBoardTest::DealCells(const std::vector<Cell>& cells) {
    // The deal makes no special pairs of its own here (a classic deal makes none): the cells say
    // which tiles are special.
    const bool classic = board->IsClassicMode();
    board->SetClassicMode(true);
    DealTileCells(*board, cells);
    board->SetClassicMode(classic);
}

bool LocationBoardTest::Settled() const { return TilesAtRest(*board); }

void LocationBoardTest::Settle(int maxTicks) {
    // A failure here returns only from this helper; the calling test runs on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(h.StepUntil([this] { return Settled(); }, maxTicks)) << "the tiles never came to rest";
}

void LocationBoardTest::ClickTile(const TessaryTile* tile) { ClickTileCentre(h, tile); }

int LocationBoardTest::Played(const std::string& sound) const {
    const auto sounds = h.PlayedSounds();
    return int(std::count(sounds.begin(), sounds.end(), sound));
}

void LocationBoardTest::StepToCheck() {
    // Stepping once first means a call made on a check tick goes on to the next one, not straight
    // back.
    h.Step(1);
    while (board->UpdateCount() % LocationBoard::kCheckInterval != 0) h.Step(1);
}

KestButton* LocationBoardTest::Button(int id) const { return board->GetGameUI()->FindButton(id); }

void LocationBoardTest::Save(const std::string& name) {
    SaveShot(h, name + ".png");
}

} // namespace locationtest
