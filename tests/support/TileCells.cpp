/*
 * Deals a board from a list of cells, then overwrites the tiles so a test knows what each cell
 * holds. The ASSERT checks leave only the helper they stand in, so after a failure the calling
 * test still continues, possibly with a half-prepared board.
 */
#include "tests/support/TileCells.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "tests/support/Harness.h"

namespace Sexy {

std::string LayoutText(const std::vector<TileCell>& cells) {
    std::string text;
    for (const TileCell& c : cells) {
        if (!text.empty()) text += "|";
        text += std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z);
    }
    return text;
}

void DealTileCells(TessaryBoard& board, const std::vector<TileCell>& cells) {
    ASSERT_EQ(cells.size() % 2, 0u);
    // The second argument is half the number of cells, so six cells pass 3; the even-size check
    // above keeps a tile from being lost in the division.
    board.Deal(LayoutText(cells), int(cells.size() / 2));
    ASSERT_EQ(board.Tiles().size(), cells.size());
    for (const TileCell& c : cells) {
        TessaryTile* tile = board.TileAt(c.x, c.y, c.z);
        ASSERT_NE(tile, nullptr) << "nothing landed in " << c.x << "," << c.y << "," << c.z;
        if (c.type > 0) {
            tile->SetSpecialType(c.type);
        } else {
            tile->SetType(0);
            tile->SetFace(c.face);
        }
    }
}

bool TilesAtRest(const TessaryBoard& board) {
    auto still = [](const std::vector<TessaryTile*>& tiles) {
        return std::none_of(tiles.begin(), tiles.end(), [](const TessaryTile* t) { return t->IsMoving(); });
    };
    // The bag is checked as well as the board; removed tiles are judged by arrival instead of
    // movement.
    if (!still(board.Tiles()) || !still(board.Bag().Tiles())) return false;
    for (const TessaryTile* t : board.RemovedTiles())
        if (!t->HasArrived()) return false;
    return board.PendingPairs().empty();
}

void ClickTileCentre(Harness& h, const TessaryTile* tile) {
    ASSERT_NE(tile, nullptr);
    const Point at = tile->AbsolutePosition();
    h.Click(at.x + tile->mWidth / 2, at.y + tile->mHeight / 2);
}

} // namespace Sexy
