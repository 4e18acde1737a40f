// Play on a dealt board: the evidence bag, the search for a move and the hint, undo, shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "framework/util/Random.h"
#include "tests/game/boards/BoardTestSupport.h"

using namespace Sexy;
using boardtest::Cell;
using boardtest::CellOf;
using boardtest::Links;
using boardtest::LinksOf;
using boardtest::TestBoard;
using boardtest::TileArt;

namespace {

class RulesTest : public ::testing::Test {
protected:
    // The fixed seed makes the faces and orders that depend on C random the same in each run. A
    // test that needs several sequences seeds again for itself.
    void SetUp() override {
        SeedCRandom(3);
        board.Reset();
        board.bagRule = true;
    }
    TessaryTile* At(const std::string& cell) const {
        for (TessaryTile* t : board.Tiles())
            if (CellOf(t) == cell) return t;
        return nullptr;
    }
    // Takes a tile off the board into the bag, as a click does.
    void Bag(TessaryTile* tile) {
        // Works on the board's collections directly instead of through the click, so no match is
        // played out and a case can fill the bag exactly as listed. Unlinking is a step of its
        // own: without it the neighbours would still count the tile as blocking them.
        ASSERT_NE(tile, nullptr);
        board.RemoveFromTileVector(tile);
        board.PushToBag(tile);
        board.UnlinkTile(tile);
    }
    // Keeps the drawing order and includes bagged tiles, which stay children of the board although
    // they have left Tiles().
    std::vector<const TessaryTile*> TileChildren() const {
        std::vector<const TessaryTile*> out;
        for (const Widget* w : board.Children())
            if (auto* t = dynamic_cast<const TessaryTile*>(w)) out.push_back(t);
        return out;
    }
    // Keyed by grid place and not by tile pointer, so that two boards, or one board before and
    // after a shuffle, can be compared.
    std::map<std::string, Links> LinksByCell(const TessaryBoard& b) const {
        std::map<std::string, Links> out;
        for (const TessaryTile* t : b.Tiles()) out[CellOf(t)] = LinksOf(t);
        return out;
    }
    TileArt art;
    TestBoard board;
};

// Cells far enough apart to be free, unless a case stacks one.
Cell Free(int slot, int face) { return Cell{4 * (slot % 12), 4 * (slot / 12), 1, face}; }

// Each case deals its cells, bags some of them and compares both the answer and the stored pair.
// The two can differ: FindMove may return true with no pair, because setting a free tile aside is
// a move as long as the bag has room.
TEST_F(RulesTest, FindMoveAndTheHintPair) {
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        std::vector<int> bagged; // cell indices, oldest first
        bool result;
        int hintBoard, hintOther; // cell indices of the hint pair, -1 for none
    };
    // The covered tile has the face of the free tile in its case, so only the tile on top of it
    // keeps the two from being a pair.
    const Cell coveredB{40, 8, 1, 2}, onTop{40, 8, 2, 9};
    // Five tiles fill the bag, and then only a match with its top counts: in the second case two
    // free tiles of face 9 lie on the board, yet the answer is false. With four bagged, the same
    // lack of a match gives true. HintTileA is a board tile, and HintTileB its partner in the bag
    // or, in a pair on the board, the one dealt earlier.
    const Case cases[] = {
        {"bag full, its top matches a free tile", {Free(0, 1), Free(1, 2), Free(2, 3), Free(3, 4), Free(4, 5), Free(5, 9), Free(6, 5), Free(7, 8)},
         {0, 1, 2, 3, 4}, true, 6, 4},
        {"bag full, its top matches nothing free, free pair on the board",
         {Free(0, 1), Free(1, 2), Free(2, 3), Free(3, 4), Free(4, 5), Free(5, 9), Free(6, 9), Free(7, 8)},
         {0, 1, 2, 3, 4}, false, -1, -1},
        {"bag full, the match is under the bag's older tiles only",
         {Free(0, 1), Free(1, 2), Free(2, 3), Free(3, 4), Free(4, 5), Free(5, 1), Free(6, 7), Free(7, 8)},
         {0, 1, 2, 3, 4}, false, -1, -1},
        {"bag of four, nothing matches", {Free(0, 1), Free(1, 2), Free(2, 3), Free(3, 4), Free(4, 5), Free(5, 6)},
         {0, 1, 2, 3}, true, -1, -1},
        {"the bag's top is compared first", {Free(0, 1), Free(1, 2), Free(2, 1), Free(3, 2)}, {0}, true, 2, 0},
        {"two free board tiles", {Free(0, 3), Free(1, 4), Free(2, 5), Free(3, 4)}, {}, true, 3, 1},
        {"a covered twin is no move", {Free(0, 2), Free(1, 7), coveredB, onTop}, {}, true, -1, -1},
        {"a special tile does not match an ordinary one of its face",
         {Free(0, 54), Cell{4, 0, 1, 0, TILE_TYPE_TIME_BONUS}, Free(2, 6), Free(3, 8)}, {}, true, -1, -1},
        {"special pairs match", {Cell{0, 0, 1, 0, TILE_TYPE_ALIBI}, Free(1, 5), Cell{8, 0, 1, 0, TILE_TYPE_ALIBI}, Free(3, 6)},
         {}, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boardtest::DealCells(board, c.cells);
        std::vector<TessaryTile*> byCell;
        // The pointers are collected before any tile is bagged, since TileAt no longer finds a
        // tile that has left the board.
        for (const Cell& cell : c.cells) byCell.push_back(board.TileAt(cell.x, cell.y, cell.z));
        for (int i : c.bagged) Bag(byCell[size_t(i)]);
        EXPECT_EQ(board.FindMove(), c.result);
        EXPECT_EQ(board.HintTileA(), c.hintBoard < 0 ? nullptr : byCell[size_t(c.hintBoard)]);
        EXPECT_EQ(board.HintTileB(), c.hintOther < 0 ? nullptr : byCell[size_t(c.hintOther)]);

        // Runs over all dealt tiles and not over Tiles(), because the partner in the hint may be
        // in the bag. In a case without a pair no tile may glow.
        board.ShowHint();
        for (const TessaryTile* t : byCell)
            EXPECT_EQ(t->IsGlowing(), t == board.HintTileA() || t == board.HintTileB()) << CellOf(t);
    }

    // The bag has room here as well, but there is no tile to set aside, so this is not the "true
    // without a pair" of the cases above.
    board.Deal("", 0);
    EXPECT_FALSE(board.FindMove()) << "an empty board";
}

// The two tiles match, so a ShowHint that searched for itself would light them. It may light only
// what FindMove stored, and a new deal has to drop that pair, which belongs to the previous deal's
// tiles.
TEST_F(RulesTest, ShowHintDoesNotSearchAndADealClearsTheHint) {
    boardtest::DealCells(board, {Free(0, 1), Free(1, 1)});
    board.ShowHint();
    for (const TessaryTile* t : board.Tiles()) EXPECT_FALSE(t->IsGlowing());
    ASSERT_TRUE(board.FindMove());
    boardtest::DealCells(board, {Free(0, 1), Free(1, 1)});
    EXPECT_EQ(board.HintTileA(), nullptr);
    board.ShowHint();
    for (const TessaryTile* t : board.Tiles()) EXPECT_FALSE(t->IsGlowing());
}

TEST_F(RulesTest, BagCollectionsAndFlags) {
    boardtest::DealCells(board, {Free(0, 1), Free(1, 2), Free(2, 3), Free(3, 4)});
    TessaryTile* a = board.Tiles()[0];
    TessaryTile* b = board.Tiles()[1];
    EXPECT_EQ(board.PopFromBag(), nullptr);
    // PushToBag is given tiles already taken out of the vector; the two steps are separate, and
    // the caller does both.
    board.RemoveFromTileVector(a);
    board.RemoveFromTileVector(b);
    board.PushToBag(a);
    EXPECT_TRUE(a->IsBagged());
    EXPECT_EQ(board.Children().back(), a) << "raised above everything";
    board.PushToBag(b);
    // The bag is last in, first out: b went in after a, so b is the top and the first to be
    // popped, while a stays the oldest.
    EXPECT_EQ(board.Bag().Top(), b);
    EXPECT_EQ(board.Bag().Oldest(), a);
    EXPECT_EQ(board.PopFromBag(), b);
    EXPECT_FALSE(b->IsBagged());
    board.MoveToRemoved(b);
    EXPECT_TRUE(b->IsRemoved());
    EXPECT_TRUE(b->StaysDisabled());
    EXPECT_FALSE(b->IsFree());
    board.RemoveFromTileVector(b); // not there any more: nothing
    EXPECT_EQ(board.Tiles().size(), 2u);
}

TEST_F(RulesTest, UndoRestoresPlaceLinksAndOrder) {
    // The tile at (13,10) on layer 2 rests on both 12 and 14, so the middle tile is blocked from
    // above as well as from both sides. The left tile is uncovered with an open side and can be
    // clicked.
    boardtest::DealCells(board, {{10, 10, 1, 1}, {12, 10, 1, 2}, {14, 10, 1, 3}, {13, 10, 2, 4}, {30, 10, 1, 5}, {32, 10, 1, 6}});
    boardtest::Land(board);
    TessaryTile* left = board.TileAt(10, 10, 1);
    TessaryTile* middle = board.TileAt(12, 10, 1);
    const auto linksBefore = LinksByCell(board);
    const std::vector<TessaryTile*> vectorBefore = board.Tiles();
    const std::vector<const TessaryTile*> childrenBefore = TileChildren();
    ASSERT_FALSE(middle->IsFree());

    board.OnTileClicked(left);
    ASSERT_TRUE(left->IsBagged());
    EXPECT_TRUE(board.IsUndoAvailable());
    EXPECT_EQ(board.TileAt(10, 10, 1), nullptr);
    EXPECT_TRUE(LinksOf(middle).left.empty());
    boardtest::Land(board);
    EXPECT_EQ(left->mX, 730);
    EXPECT_EQ(left->mY, 549);

    // Switched off on purpose, so that the check below shows that Undo makes the board active
    // again.
    board.SetActive(false);
    board.Undo();
    EXPECT_FALSE(board.IsUndoAvailable());
    EXPECT_TRUE(board.IsActive());
    EXPECT_TRUE(board.Bag().IsEmpty());
    EXPECT_FALSE(left->IsBagged());
    EXPECT_EQ(board.TileAt(10, 10, 1), left);
    // Undo must give back more than the place: the links on both sides, the position in the vector
    // and the position among the children are compared with the state before the click.
    EXPECT_EQ(LinksByCell(board), linksBefore);
    EXPECT_EQ(board.Tiles(), vectorBefore);
    EXPECT_EQ(TileChildren(), childrenBefore);
    EXPECT_TRUE(left->IsSpinning());
    boardtest::Land(board);
    EXPECT_EQ(left->mX, left->GetHomeX());
    EXPECT_EQ(left->mY, left->GetHomeY());
    EXPECT_FALSE(left->IsDisabled());

    // Only once: a second undo finds nothing to take back.
    board.OnTileClicked(board.TileAt(32, 10, 1));
    board.Undo();
    board.Undo();
    EXPECT_TRUE(board.Bag().IsEmpty());
    EXPECT_EQ(board.Tiles().size(), 6u);

    // After a match there is nothing to undo.
    board.OnTileClicked(board.TileAt(30, 10, 1)); // face 5 into the bag
    TessaryTile* bagged = board.Bag().Top();
    TessaryTile* right = board.TileAt(14, 10, 1);
    // Gives the bag's top the face of the right tile, so that from here on only the cover prevents
    // the match.
    bagged->SetFace(right->GetFace());
    board.OnTileClicked(right); // covered: ignored
    EXPECT_EQ(board.Bag().Size(), 1u);
    // Unlinking the cover takes it out of the right tile's list, which is enough to free it, as
    // nothing stands at x = 16.
    board.UnlinkTile(board.TileAt(13, 10, 2));
    board.OnTileClicked(right); // now free, and matches the bag's top
    EXPECT_TRUE(board.Bag().IsEmpty());
    // The earlier bagging must not be undone once the tile has been matched: both tiles stay among
    // the removed ones.
    board.Undo();
    EXPECT_FALSE(bagged->IsBagged());
    EXPECT_TRUE(bagged->IsRemoved());
    EXPECT_EQ(board.RemovedTiles().size(), 2u);
}

TEST_F(RulesTest, UndoneTileIsDrawnInDealOrderAfterAShuffle) {
    // The vector is out of deal order after a shuffle; the undone tile must still be drawn below
    // every later-dealt tile and above every earlier one.
    std::vector<Cell> cells;
    for (int i = 0; i < 14; ++i) cells.push_back({2 * (i % 7), 2 * (i / 7), 1, i / 2});
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        SeedCRandom(seed);
        // An ordinary board has one shuffle, so the counters are set anew for each seed; otherwise
        // only the first seed would shuffle.
        board.InitCounters();
        boardtest::DealCells(board, cells);
        // This is cell 7 of 14, the first of the second row, so tiles dealt before it and after it
        // are both still on the board when it comes back.
        board.OnTileClicked(board.TileAt(0, 2, 1)); // a row end: free
        ASSERT_EQ(board.Bag().Size(), 1u);
        board.Shuffle();
        board.Undo();
        ASSERT_TRUE(board.Bag().IsEmpty());
        const std::vector<const TessaryTile*> children = TileChildren();
        ASSERT_EQ(children.size(), 14u);
        EXPECT_TRUE(std::is_sorted(children.begin(), children.end(), TileDealOrderLess));
    }
}

TEST_F(RulesTest, UndoneTileGoesBelowTheBagWhenNoLaterTileIsLeft) {
    boardtest::DealCells(board, {Free(0, 1), Free(1, 2), Free(2, 3), Free(3, 4)});
    TessaryTile* third = board.Tiles()[2];
    TessaryTile* fourth = board.Tiles()[3];
    // The fourth tile goes first, so that the third is the one Undo takes back. No later-dealt
    // tile is then left on the board to put it below, and the bagged fourth must still be drawn
    // above it.
    board.OnTileClicked(fourth);
    board.OnTileClicked(third);
    board.Undo();
    auto children = TileChildren();
    auto at = std::find(children.begin(), children.end(), third);
    ASSERT_NE(at, children.end());
    ASSERT_NE(at + 1, children.end());
    EXPECT_EQ(*(at + 1), fourth);
    EXPECT_EQ(board.Tiles().back(), third);
}

TEST_F(RulesTest, ShufflePermutesPlacesAndKeepsEverythingElse) {
    std::vector<Cell> cells;
    for (int i = 0; i < 16; ++i) cells.push_back({2 * (i % 8), 2 * (i / 8), 1, i % 5});
    cells.push_back({3, 0, 2, 7});
    cells.push_back({7, 2, 2, 7});
    cells.push_back({5, 1, 2, 8});  // rests on four
    cells.push_back({20, 20, 1, 8});
    boardtest::DealCells(board, cells);
    board.OnTileClicked(board.TileAt(14, 0, 1)); // into the bag
    boardtest::Land(board);
    TessaryTile* bagged = board.Bag().Top();
    ASSERT_NE(bagged, nullptr);

    std::set<std::string> cellsBefore;
    // Face and type are kept by pointer and the cells as a plain set: a shuffle moves the tiles
    // around among the same places but does not change what they are.
    std::map<const TessaryTile*, std::pair<int, int>> kinds;
    for (const TessaryTile* t : board.Tiles()) {
        cellsBefore.insert(CellOf(t));
        kinds[t] = {t->GetFace(), t->GetType()};
    }
    const std::set<TessaryTile*> tilesBefore(board.Tiles().begin(), board.Tiles().end());
    const std::string baggedCell = CellOf(bagged);

    EXPECT_EQ(board.ShufflesLeft(), 1);
    board.Shuffle();
    EXPECT_EQ(board.ShufflesLeft(), 0);

    std::set<std::string> cellsAfter;
    for (TessaryTile* t : board.Tiles()) {
        cellsAfter.insert(CellOf(t));
        EXPECT_EQ(kinds.at(t), (std::pair<int, int>{t->GetFace(), t->GetType()})) << "kind travels with the tile";
        EXPECT_EQ(board.TileAt(t->GetGridX(), t->GetGridY(), t->GetGridZ()), t);
        // The pixel place depends on the layer as well as on the column or row, so a tile that
        // changed layers needs a new home even where its x or y stayed the same.
        EXPECT_EQ(t->GetHomeX(), board.GridPixelX(t->GetGridX(), t->GetGridZ()));
        EXPECT_EQ(t->GetHomeY(), board.GridPixelY(t->GetGridY(), t->GetGridZ()));
    }
    EXPECT_EQ(cellsAfter, cellsBefore);
    EXPECT_EQ(std::set<TessaryTile*>(board.Tiles().begin(), board.Tiles().end()), tilesBefore);
    EXPECT_TRUE(bagged->IsBagged());
    EXPECT_EQ(board.Bag().Top(), bagged);
    EXPECT_EQ(CellOf(bagged), baggedCell);
    EXPECT_TRUE(bagged->Linked().empty());

    // Links as a fresh deal of the same cells makes them, with no duplicates.
    TestBoard fresh;
    fresh.Reset();
    std::vector<Cell> freshCells;
    for (const TessaryTile* t : board.Tiles()) freshCells.push_back({t->GetGridX(), t->GetGridY(), t->GetGridZ(), 0});
    std::sort(freshCells.begin(), freshCells.end(), [](const Cell& a, const Cell& b) { return a.z < b.z; });
    freshCells.push_back({40, 20, 1, 0}); // to an even count
    fresh.Deal(boardtest::LayoutText(freshCells), int(freshCells.size() / 2));
    auto expected = LinksByCell(fresh);
    expected.erase("40,20,1");
    EXPECT_EQ(LinksByCell(board), expected);

    // Drawing order again follows the deal indices on the board, with the bag's tile above them all.
    const auto children = TileChildren();
    ASSERT_EQ(children.size(), board.Tiles().size() + 1);
    EXPECT_EQ(children.back(), bagged);
    // The bagged tile is last and left out of the order check: it is raised above the board
    // whatever its deal index. The index must still be its own, or the order after an undo would
    // be ambiguous.
    EXPECT_TRUE(std::is_sorted(children.begin(), children.end() - 1, TileDealOrderLess));
    std::set<int> indices;
    for (const TessaryTile* t : children) indices.insert(t->GetDealIndex());
    EXPECT_EQ(indices.size(), children.size());

    // Everything glides home.
    boardtest::Land(board);
    for (const TessaryTile* t : board.Tiles()) {
        EXPECT_EQ(t->mX, t->GetHomeX());
        EXPECT_EQ(t->mY, t->GetHomeY());
    }

    // None left: nothing moves.
    const auto linksNow = LinksByCell(board);
    const std::vector<TessaryTile*> orderNow = board.Tiles();
    board.Shuffle();
    EXPECT_EQ(board.Tiles(), orderNow);
    EXPECT_EQ(LinksByCell(board), linksNow);
}

TEST_F(RulesTest, ShufflePairsFirstHalfWithSecondAndTheOddOneWithTileZero) {
    struct Case {
        int tiles;
        std::vector<int> newCellOf; // for shuffled position i: whose old cell it takes
    };
    // For five tiles the second half starts at position 3. Swapping 0 with 3 and 1 with 4 leaves
    // 2, which swaps with 0; tile 0 then holds cell 3, so tile 2 gets cell 3 and tile 0 ends in
    // cell 2. That gives 2, 4, 3, 0, 1.
    const Case cases[] = {
        {5, {2, 4, 3, 0, 1}}, // steps 0-3, 1-4, then 2-0 with tile 0 already moved
        {4, {2, 3, 0, 1}},
        {1, {0}},
        {3, {1, 2, 0}}, // 0-2, then 1-0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles);
        std::vector<Cell> cells;
        const int extra = c.tiles % 2 ? 1 : 2; // bagged, so that the board holds the count
        for (int i = 0; i < c.tiles + extra; ++i) cells.push_back(Free(i, i));
        boardtest::DealCells(board, cells);
        for (int i = 0; i < extra; ++i) board.OnTileClicked(board.Tiles().back());
        ASSERT_EQ(int(board.Tiles().size()), c.tiles);
        board.InitCounters();

        // Predicts the order by shuffling a copy with the same seed, then seeds again for the real
        // call. This holds only while Shuffle draws no other C random number before it orders its
        // tiles.
        std::vector<TessaryTile*> expectedOrder = board.Tiles();
        SeedCRandom(11);
        CRandShuffle(expectedOrder);
        std::vector<std::string> oldCells;
        std::vector<int> oldIndices;
        for (const TessaryTile* t : expectedOrder) {
            oldCells.push_back(CellOf(t));
            oldIndices.push_back(t->GetDealIndex());
        }
        SeedCRandom(11);
        board.Shuffle();
        ASSERT_EQ(board.Tiles(), expectedOrder);
        for (int i = 0; i < c.tiles; ++i) {
            EXPECT_EQ(CellOf(expectedOrder[size_t(i)]), oldCells[size_t(c.newCellOf[size_t(i)])]) << i;
            // The deal index belongs to the place and moves with the cell, unlike the face. That
            // is why sorting by deal index still draws upper tiles over lower ones after a
            // shuffle.
            EXPECT_EQ(expectedOrder[size_t(i)]->GetDealIndex(), oldIndices[size_t(c.newCellOf[size_t(i)])]) << i;
        }
    }
}

TEST_F(RulesTest, NeighboursOfAShuffledRowAreFreedWhenItsEndLeaves) {
    // Relinking after a shuffle links every pair from both sides; removing one tile must still
    // free the tile it blocked.
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        SeedCRandom(seed);
        board.InitCounters();
        boardtest::DealCells(board, {{10, 10, 1, 1}, {12, 10, 1, 2}, {14, 10, 1, 3}, {16, 10, 1, 4}});
        board.Shuffle();
        for (const TessaryTile* t : board.Tiles()) {
            const Links links = LinksOf(t);
            // The set drops repeats, so equal sizes mean that no neighbour is listed twice. A
            // second entry could survive the removal of that neighbour and keep the tile blocked.
            EXPECT_EQ(std::set<std::string>(links.linked.begin(), links.linked.end()).size(), links.linked.size());
        }
        TessaryTile* end = board.TileAt(10, 10, 1);
        TessaryTile* next = board.TileAt(12, 10, 1);
        ASSERT_FALSE(next->IsFree());
        // The four faces differ, so each click puts its tile into the bag and none is matched. The
        // row then opens from the left: 10 frees 12, and 12 frees 14.
        board.OnTileClicked(end);
        EXPECT_TRUE(next->IsFree());
        board.OnTileClicked(next);
        EXPECT_TRUE(board.TileAt(14, 10, 1)->IsFree());
    }
}

TEST_F(RulesTest, ClassicBoardsShuffleFiveHundredTimes) {
    board.SetClassicMode(true);
    board.InitCounters();
    boardtest::DealCells(board, {Free(0, 1), Free(1, 2)});
    for (int i = 0; i < 500; ++i) board.Shuffle();
    EXPECT_EQ(board.ShufflesLeft(), 0);
    // One shuffle more than the 500 allowed must leave the count at 0 and not take it below.
    board.Shuffle();
    EXPECT_EQ(board.ShufflesLeft(), 0);
}

} // namespace
