/*
 * Supplies the board tests with generated tile art, a scripted board and text helpers. TileArt
 * puts flat-coloured sheets in the shared tile image pointers for as long as it lives. TestBoard
 * records callbacks as strings, and with bagRule set a click on a free tile goes on to PlayTile,
 * which fills the bag or queues a matched pair that Update later sends away. Land brings tiles to
 * rest, and CellOf and LinksOf give text to compare.
 */
#include "tests/game/boards/BoardTestSupport.h"
#include "boards/LocationBoard.h"

#include <algorithm>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/util/Random.h"
#include "ui/Effect.h"

using namespace Sexy;

namespace boardtest {

uint32_t BaseCellColour(int cell) {
    static const uint32_t colours[] = {0xff806040, 0xffa08060, 0xff405080, 0xff6070a0};
    return colours[cell & 3];
}

// Cells 0 to 61 of the two-row face sheets stay in range: cell 61 has red 193, green 78 and blue
// 91. Past cell 81 the red term exceeds 255 and spills into the alpha bits.
uint32_t FaceCellColour(int cell) {
    // Distinct, opaque, never equal to a base colour.
    return 0xff000000u | (uint32_t(10 + cell * 3) << 16) | (uint32_t(200 - cell * 2) << 8) | uint32_t(30 + cell);
}

namespace {
// Cells are numbered along a row first. In the 54 by 74 sheet with 31 columns, pixel (60, 80) is
// row 1, column 1, so it takes the colour of cell 32.
std::unique_ptr<MemoryImage> Sheet(int cellWidth, int cellHeight, int rows, int columns, uint32_t (*colour)(int)) {
    auto image = std::make_unique<MemoryImage>();
    image->CreateBlank(cellWidth * columns, cellHeight * rows);
    for (int y = 0; y < cellHeight * rows; ++y)
        for (int x = 0; x < cellWidth * columns; ++x)
            image->SetPixel(x, y, colour((y / cellHeight) * columns + x / cellWidth));
    image->SetCells(rows, columns);
    image->BitsChanged();
    return image;
}
} // namespace

// The old pointers are copied in the initialiser list, before the body overwrites the globals.
TileArt::TileArt()
    : mBases(Sheet(35, 46, 1, 4, BaseCellColour)),
      mFaces(Sheet(54, 74, 2, 31, FaceCellColour)),
      mMini(Sheet(27, 37, 2, 31, FaceCellColour)),
      mOldBases(TILE_BASES_DEFAULT),
      mOldFaces(TILE_FACES_DEFAULT),
      mOldMini(TILE_FACES_DEFAULT_MINI) {
    TILE_BASES_DEFAULT = mBases.get();
    TILE_FACES_DEFAULT = mFaces.get();
    TILE_FACES_DEFAULT_MINI = mMini.get();
}

// The body runs before the sheets are destroyed, so the globals stop pointing at them first.
TileArt::~TileArt() {
    TILE_BASES_DEFAULT = mOldBases;
    TILE_FACES_DEFAULT = mOldFaces;
    TILE_FACES_DEFAULT_MINI = mOldMini;
}

TestBoard::TestBoard() { Resize(0, 0, 800, 600); }

void TestBoard::BuildLayouts() { mLayouts.clear(); }

void TestBoard::OnEffectEnded(Effect* effect) { effectEnds.push_back("ended " + std::to_string(effect->mId)); }

void TestBoard::OnEffectFinished(int effectId) {
    effectEnds.push_back("finished " + std::to_string(effectId));
    TessaryBoard::OnEffectFinished(effectId);
}

// Returns the pairs made, which is fewer than asked when specialPairs runs out: asking for 3 with
// 2 listed returns 2.
int TestBoard::CreateSpecialPairs(int pairs) {
    int made = 0;
    for (const SpecialPair& pair : specialPairs) {
        if (made == pairs) break;
        CreateTile(pair.face, pair.type);
        CreateTile(pair.face, pair.type);
        ++made;
    }
    return made;
}

void TestBoard::OnTileEnter(TessaryTile* tile) { events.push_back("enter " + std::to_string(tile->GetDealIndex())); }
void TestBoard::OnTileLeave(TessaryTile* tile) { events.push_back("leave " + std::to_string(tile->GetDealIndex())); }

void TestBoard::OnTileClicked(TessaryTile* tile) {
    events.push_back("click " + std::to_string(tile->GetDealIndex()));
    if (bagRule && tile->IsFree()) PlayTile(tile);
}

void TestBoard::PlayTile(TessaryTile* tile) {
    TessaryTile* top = mEvidenceBag.Top();
    if (top && top->Matches(tile)) {
        TessaryTile* bagged = PopFromBag();
        RemoveFromTileVector(tile);
        MoveToRemoved(tile);
        MoveToRemoved(bagged);
        RaiseChild(bagged);
        RaiseChild(tile);
        // Aims at the bagged tile's target, not its current spot, because that tile may still be
        // in flight.
        tile->FlyTo(int(bagged->GetTargetX()) - LocationBoard::kMatchOffsetX, int(bagged->GetTargetY()));
        mUndoAvailable = false;
        UnlinkTile(tile);
        mPendingPairs.emplace_back(tile, bagged);
        return;
    }
    if (mEvidenceBag.IsFull()) return;
    // Read before PushToBag, so a tile entering an empty bag takes slot 0.
    const int k = int(mEvidenceBag.Size());
    tile->FlyTo(LocationBoard::kBagSlotX - LocationBoard::kBagSlotStep * k, LocationBoard::kBagSlotY);
    RemoveFromTileVector(tile);
    PushToBag(tile);
    mUndoAvailable = true;
    UnlinkTile(tile);
}

void TestBoard::ProcessMatchedPairs() {
    for (auto it = mPendingPairs.begin(); it != mPendingPairs.end();) {
        if (!it->first->HasArrived() || !it->second->HasArrived()) {
            ++it;
            continue;
        }
        it->first->FlyTo(mWidth + 20, -300);
        it->second->FlyTo(mWidth + 20, -300);
        it = mPendingPairs.erase(it);
    }
}

void TestBoard::Update() {
    TessaryBoard::Update();
    if (!mActive || mUpdateCnt % 20 != 0) return;
    ProcessMatchedPairs();
    if (FindMove() || !mPendingPairs.empty()) return;
    cleared = mEvidenceBag.IsEmpty() && mTiles.empty();
    // With tiles left and an undo on offer the game is not over, since undoing may open a move.
    if (!cleared && mUndoAvailable && !mTiles.empty()) return;
    mActive = false;
    finished = true;
}

// A result equal to maxFrames may mean the tile is still moving, so Land checks IsMoving
// afterwards.
int LandTile(TessaryTile& tile, int maxFrames) {
    int frames = 0;
    while (tile.IsMoving() && frames < maxFrames) {
        tile.UpdateByFraction(1.0f);
        ++frames;
    }
    return frames;
}

void Land(TessaryBoard& board) {
    std::vector<TessaryTile*> all = board.Tiles();
    all.insert(all.end(), board.Bag().Tiles().begin(), board.Bag().Tiles().end());
    all.insert(all.end(), board.RemovedTiles().begin(), board.RemovedTiles().end());
    for (TessaryTile* tile : all) {
        LandTile(*tile);
        EXPECT_FALSE(tile->IsMoving());
    }
}

std::string CellOf(const TessaryTile* tile) {
    if (!tile) return "none";
    return std::to_string(tile->GetGridX()) + "," + std::to_string(tile->GetGridY()) + "," +
           std::to_string(tile->GetGridZ());
}

// Each list is sorted as text, so tests need not know the link order; "10,0,0" therefore comes
// before "2,0,0".
Links LinksOf(const TessaryTile* tile) {
    auto names = [](const std::vector<TessaryTile*>& list) {
        std::vector<std::string> out;
        for (const TessaryTile* t : list) out.push_back(CellOf(t));
        std::sort(out.begin(), out.end());
        return out;
    };
    return Links{names(tile->Linked()), names(tile->Left()), names(tile->Right()), names(tile->Above())};
}

} // namespace boardtest
