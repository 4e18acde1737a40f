// Whatever the player does with the bag, matches, undo and shuffle, the board keeps three things
// true: a tile is drawn above every tile it rests on, a click at a free tile's centre reaches that
// tile, and every tile's free state is what the grid around it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

#include "boards/LocationLayouts.h"
#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/boards/BoardTestSupport.h"

using namespace Sexy;
using boardtest::Cell;
using boardtest::CellOf;
using boardtest::TestBoard;
using boardtest::TileArt;

namespace {

// Stacks taller than the built-in layouts: a pyramid, a staircase to the top layer, a tower.
std::vector<std::string> TallLayouts() {
    // The pyramid pulls in by one grid unit on each side with each layer, so every upper tile
    // straddles the ones below: layer 1 has 24 cells from (0,0), layer 2 has 15 from (1,1), and
    // layer 4 is down to the row x = 3, 5, 7.
    std::vector<std::vector<Cell>> layouts(3);
    for (int z = 1; z <= 5; ++z)
        for (int y = z - 1; y <= 7 - z; y += 2)
            for (int x = z - 1; x <= 11 - z; x += 2) layouts[0].push_back({x, y, z, 0});
    for (int z = 1; z <= 6; ++z)
        for (int x = z - 1; x <= 13 - z; x += 2) layouts[1].push_back({x, 2, z, 0});
    for (int z = 1; z <= 6; ++z) layouts[2].push_back({20, 6, z, 0});
    for (int x : {16, 24, 28}) layouts[2].push_back({x, 6, 1, 0});
    layouts[2].push_back({26, 6, 2, 0});
    std::vector<std::string> texts;
    for (auto& cells : layouts) {
        // Tiles are dealt in pairs, so the cell count must be even. The staircase has 7+6+5+4+3+2
        // = 27 cells and gets a 28th, far enough away to touch none of the others.
        if (cells.size() % 2) cells.push_back({40, 10, 1, 0});
        texts.push_back(boardtest::LayoutText(cells));
    }
    return texts;
}

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.Reset();
        board.bagRule = true;
        board.SetClassicMode(true); // shuffles to spare
        widgets.AddChild(&board);
    }
    void TearDown() override { widgets.RemoveChild(&board); }

    // Children are drawn in list order, so a higher index means drawn later and on top. The size
    // is read before the insertion, which numbers the first child 0.
    std::map<const Widget*, int> DrawIndices() const {
        std::map<const Widget*, int> order;
        for (const Widget* child : board.Children()) order.emplace(child, int(order.size()));
        return order;
    }
    // The grid's own answer: nothing on it within one cell above, and an open side.
    bool FreeByGrid(const TessaryTile* t) const {
        // Asks TileAt instead of the tile's own neighbour lists, so a list that was not kept up to
        // date shows as a difference from IsFree. A tile is two grid units wide and high: side
        // neighbours stand at x - 2 and x + 2, shifted by up to one row, and a tile one layer up
        // covers this one when it is at most one unit off both ways.
        const int x = t->GetGridX(), y = t->GetGridY(), z = t->GetGridZ();
        bool left = false, right = false;
        for (int r = y - 1; r <= y + 1; ++r) {
            left = left || board.TileAt(x - 2, r, z);
            right = right || board.TileAt(x + 2, r, z);
            for (int c = x - 1; c <= x + 1; ++c)
                if (board.TileAt(c, r, z + 1)) return false;
        }
        return !(left && right);
    }
    void ExpectSound(const std::string& what) {
        SCOPED_TRACE(what);
        // The tiles must have landed first, because the hit test below works on their present
        // pixels and not on their grid places.
        boardtest::Land(board);
        const std::map<const Widget*, int> drawn = DrawIndices();
        for (const TessaryTile* t : board.Tiles()) {
            ASSERT_EQ(t->IsFree(), FreeByGrid(t)) << CellOf(t);
            // Its lists name only tiles still on the board.
            for (const auto* list : {&t->Linked(), &t->Left(), &t->Right(), &t->Above()})
                for (const TessaryTile* n : *list) ASSERT_FALSE(n->IsRemoved() || n->IsBagged()) << CellOf(t);
            for (int cy = t->GetGridY() - 1; cy <= t->GetGridY() + 1; ++cy) {
                for (int cx = t->GetGridX() - 1; cx <= t->GetGridX() + 1; ++cx) {
                    const TessaryTile* below = board.TileAt(cx, cy, t->GetGridZ() - 1);
                    if (!below) continue;
                    ASSERT_GT(drawn.at(t), drawn.at(below)) << CellOf(t) << " over " << CellOf(below);
                }
            }
            // Covered tiles are left out, since another tile may rightly lie over their centre.
            if (t->IsFree()) {
                const Point at = t->AbsolutePosition();
                const Widget* hit = widgets.WidgetAt(at.x + t->mWidth / 2, at.y + t->mHeight / 2);
                const auto* hitTile = dynamic_cast<const TessaryTile*>(hit);
                ASSERT_EQ(hit, t) << CellOf(t) << " is hidden by " << (hitTile ? CellOf(hitTile) : "another widget");
            }
        }
    }

    // Members are destroyed in reverse order: the widget manager goes first, then the board, and
    // the tile sheets outlive both.
    TileArt art;
    TestBoard board;
    WidgetManager widgets{800, 600};
};

TEST_F(DrawOrderTest, BagMatchUndoAndShuffleKeepTheBoardSound) {
    std::vector<std::pair<std::string, int>> layouts;
    for (const BoardLayout& l : LocationBoardLayouts()) layouts.emplace_back(l.text, l.pairs);
    // Cells are separated by bars, so a text has one cell more than it has bars: 27 bars make 28
    // cells and 14 pairs.
    for (const std::string& text : TallLayouts())
        layouts.emplace_back(text, int(std::count(text.begin(), text.end(), '|') + 1) / 2);
    int undosAfterAShuffle = 0;
    for (size_t l = 0; l < layouts.size(); ++l) {
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("layout " + std::to_string(l) + ", seed " + std::to_string(seed));
            SeedCRandom(seed);
            // The moves come from a generator of their own, so choosing them does not disturb the
            // C random sequence seeded for the deal and the shuffles. A failing layout and seed
            // can be replayed exactly.
            std::mt19937 moves(seed * 101 + unsigned(l));
            board.InitCounters();
            board.Deal(layouts[l].first, layouts[l].second);
            ExpectSound("dealt");
            bool shuffled = false;
            for (int step = 0; step < 40 && !board.Tiles().empty(); ++step) {
                // Rolls 0 to 5 play a tile, 6 to 8 undo and 9 shuffles. Of the plays, 0 to 2
                // prefer a match with the bag's top, while 3 to 5 take any free tile and so fill
                // the bag.
                const unsigned roll = moves() % 10;
                std::string what;
                if (roll < 6) {
                    // A free tile: one matching the bag's top when there is one, else any.
                    std::vector<TessaryTile*> free;
                    for (TessaryTile* t : board.Tiles())
                        if (t->IsFree()) free.push_back(t);
                    if (free.empty()) continue;
                    auto match = std::find_if(free.begin(), free.end(),
                                              [&](const TessaryTile* t) { return t->Matches(board.Bag().Top()); });
                    TessaryTile* tile = (match != free.end() && roll < 3) ? *match : free[moves() % free.size()];
                    what = "play " + CellOf(tile);
                    board.OnTileClicked(tile);
                } else if (roll < 9) {
                    what = "undo";
                    // Counted before the call, because Undo uses up the step that IsUndoAvailable
                    // reports.
                    if (shuffled && board.IsUndoAvailable()) ++undosAfterAShuffle;
                    board.Undo();
                } else {
                    what = "shuffle";
                    board.Shuffle();
                    shuffled = true;
                }
                ExpectSound(what);
                // A failed ASSERT returns only from ExpectSound, so the test has to stop itself
                // here.
                if (HasFatalFailure()) return;
            }
        }
    }
    // Guards against an empty pass: if the rolls or layouts change so that undo hardly ever
    // follows a shuffle, the checks above would still succeed without having covered that case.
    EXPECT_GT(undosAfterAShuffle, 20) << "the sequences must reach the case that went wrong";
}

} // namespace
