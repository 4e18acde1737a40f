#pragma once
// The location-board tests' fixture: the real application's art and sounds from data.pak, a
// controller that writes down every call the board makes of it, and helpers that deal chosen
// faces into chosen cells and play tiles by clicking them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "model/CaseTimer.h"
#include "model/PlayerProfile.h"
#include "framework/util/Random.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/GameArtApp.h"
#include "tests/support/Harness.h"
#include "tests/support/TileCells.h"
#include "ui/KestButton.h"

namespace locationtest {

using ArtApp = Sexy::GameArtApp;
using CaseCounts = Sexy::FakeGameHost::CaseCounts;

// The controller: every call written down (see FakeGameHost), every tip shown.
class RecordingHost : public Sexy::FakeGameHost {
public:
    RecordingHost() { everyTipDue = true; }
    // Tiles the board had made when each case-file count was asked for.
    std::vector<size_t> tilesAtCountQuery;

protected:
    int Counted(int value) const override;
};

using Cell = Sexy::TileCell;
// Each cell's neighbourhood must be free on its own layer.
using Sexy::LayoutText;

class LocationBoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Deals the cells (an even number) and gives each cell's tile that cell's face and type.
    void DealCells(const std::vector<Cell>& cells);
    // Steps until no tile moves and no matched pair waits; fails the test otherwise.
    void Settle(int maxTicks = 3000);
    bool Settled() const;
    void ClickTile(const Sexy::TessaryTile* tile);
    Sexy::TessaryTile* At(int x, int y, int z = 1) const { return board->TileAt(x, y, z); }
    int Played(const std::string& sound) const;
    // Steps to the board's next 20-tick check, and through it.
    void StepToCheck();
    Sexy::KestButton* Button(int id) const;
    // A frame saved beside the build, for a look.
    void Save(const std::string& name);

    Sexy::Harness h;
    ArtApp* app = nullptr;
    Sexy::PlayerProfile profile;
    RecordingHost host;
    std::unique_ptr<Sexy::LocationBoard> board;
};

} // namespace locationtest
