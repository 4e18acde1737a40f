#pragma once
// Helpers for the tile-board tests: tile sheets made in the test, a concrete board that plays the
// evidence-bag rule and records what its tiles report, and fixtures dealt cell by cell.
#include <memory>
#include <string>
#include <vector>

#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "framework/graphics/Image.h"
#include "tests/support/TileCells.h"

namespace boardtest {

// Colour of each cell of the made-up sheets, so a drawn frame tells which cell was drawn.
uint32_t BaseCellColour(int cell);
uint32_t FaceCellColour(int cell);

// Sheets sized like the game's (bases: 4 cells of 35 x 46; faces: 2 rows of 31 cells), installed
// in the tile handles for the test's lifetime.
class TileArt {
public:
    TileArt();
    ~TileArt();
    TileArt(const TileArt&) = delete;
    TileArt& operator=(const TileArt&) = delete;
    Sexy::MemoryImage* Bases() const { return mBases.get(); }
    Sexy::MemoryImage* Faces() const { return mFaces.get(); }
    Sexy::MemoryImage* MiniFaces() const { return mMini.get(); }

private:
    std::unique_ptr<Sexy::MemoryImage> mBases, mFaces, mMini;
    Sexy::MemoryImage *mOldBases, *mOldFaces, *mOldMini;
};

// A board of the whole screen. The special pairs it makes are scripted; with the bag rule on, a
// click plays the tile as the location board does (match the bag's top, or go into the bag).
class TestBoard : public Sexy::TessaryBoard {
public:
    TestBoard();

    struct SpecialPair {
        int face;
        int type;
    };
    std::vector<SpecialPair> specialPairs;
    std::vector<std::string> events; // "enter 3", "leave 3", "click 3" by deal index
    int forgetCalls = 0;
    std::vector<std::string> effectEnds; // "ended 2", "finished 2", "forget"
    bool bagRule = false;
    bool finished = false;  // the no-move test ended the board
    bool cleared = false;

    int CreateSpecialPairs(int pairs) override;
    void OnTileEnter(Sexy::TessaryTile* tile) override;
    void OnTileLeave(Sexy::TessaryTile* tile) override;
    void OnTileClicked(Sexy::TessaryTile* tile) override;
    void ProcessMatchedPairs() override;
    void Update() override;
    void BuildLayouts() override;
    void OnEffectEnded(Sexy::Effect* effect) override;
    void OnEffectFinished(int effectId) override;

    // The bag rule on one tile.
    void PlayTile(Sexy::TessaryTile* tile);
    void AddLayout(const std::string& text, int pairs, int minLevel, int maxLevel, int id) {
        mLayouts.emplace_back(text, pairs, minLevel, maxLevel, id);
    }
    void ClearLayouts() { mLayouts.clear(); }
    void AddPendingPair(Sexy::TessaryTile* a, Sexy::TessaryTile* b) { mPendingPairs.emplace_back(a, b); }
    void PlaySoundForTest(int id) const { PlayBoardSound(id); }

protected:
    void ForgetTiles() override {
        ++forgetCalls;
        effectEnds.push_back("forget");
    }
};

using Cell = Sexy::TileCell;
using Sexy::LayoutText;
// See DealTileCells.
inline void DealCells(TestBoard& board, const std::vector<Cell>& cells) { Sexy::DealTileCells(board, cells); }
// Glides every tile of the board to its target, one tick per frame.
void Land(Sexy::TessaryBoard& board);
// Frames of one tick until the tile has stopped; returns the frames taken.
int LandTile(Sexy::TessaryTile& tile, int maxFrames = 1000);

// Grid coordinates, for messages and comparisons.
std::string CellOf(const Sexy::TessaryTile* tile);
// The tile's neighbours as sorted "x,y,z" strings, one list per kind.
struct Links {
    std::vector<std::string> linked, left, right, above;
    bool operator==(const Links&) const = default;
};
Links LinksOf(const Sexy::TessaryTile* tile);

} // namespace boardtest
