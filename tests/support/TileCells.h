#pragma once
// Boards dealt by hand in tests: chosen faces and types in chosen cells of the grid, played by
// clicking tiles and waited on until they come to rest.
#include <string>
#include <vector>

namespace Sexy {

class Harness;
class TessaryBoard;
class TessaryTile;

// A tile wanted in a cell: its place on the grid, its face, and a special type (0 for none,
// when the face counts).
struct TileCell {
    int x, y, z;
    int face;
    int type = 0;
};

// "x,y,z|x,y,z|...".
std::string LayoutText(const std::vector<TileCell>& cells);
// Deals the cells as a layout (an even number of them) and gives the tile that lands in each
// cell that cell's face and type. The cells must not drop or be refused.
void DealTileCells(TessaryBoard& board, const std::vector<TileCell>& cells);
// No tile moves on the board or in the bag, every removed tile has arrived, and no matched pair
// waits.
bool TilesAtRest(const TessaryBoard& board);
// A click at the tile's centre on the screen.
void ClickTileCentre(Harness& h, const TessaryTile* tile);

} // namespace Sexy
