// The board: layouts and the choice of one, the deal, placement in the grid, home pixels, links,
// the board's fades, and what it lets go of when its tiles are removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <set>

#include "res/Res.h"
#include "boards/LocationLayouts.h"
#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/boards/BoardTestSupport.h"
#include "ui/Effect.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"

using namespace Sexy;
using boardtest::Cell;
using boardtest::CellOf;
using boardtest::Links;
using boardtest::LinksOf;
using boardtest::TestBoard;
using boardtest::TileArt;

namespace {

// The test framework builds a new fixture for each test, so no tile, layout or counter carries
// over from one test to the next. The art is declared before the board and is therefore destroyed
// after it, which keeps sheets taken from it alive as long as the board.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Face shuffle, tile shuffle and start positions all draw on rand, so a fixed seed makes
        // every test start from the same sequence.
        SeedCRandom(7);
        board.Reset();
    }
    TileArt art;
    TestBoard board;

    // A refused tile stays in Tiles() with grid layer 0. Real layers start at 1, so 0 can serve as
    // the mark for a tile that is in no cell.
    std::vector<TessaryTile*> Unplaced() const {
        std::vector<TessaryTile*> out;
        for (TessaryTile* t : board.Tiles())
            if (t->GetGridZ() == 0) out.push_back(t);
        return out;
    }
    // Counts filled cells by asking the grid itself, while Unplaced asks the tiles. Tests that use
    // both would notice a tile that believes it is placed although no cell holds it.
    int Occupied() const {
        int n = 0;
        for (int z = 0; z < TessaryBoard::kGridLayers; ++z)
            for (int y = 0; y < TessaryBoard::kGridHeight; ++y)
                for (int x = 0; x < TessaryBoard::kGridWidth; ++x) n += board.TileAt(x, y, z) != nullptr;
        return n;
    }
};

// The expected values follow x = 10 + 15.5 * column - 4 * (layer - 1) and y = 48 + 21.5 * row - 3
// * (layer - 1), cut to whole pixels. For 1,1,3 that gives 10 + 15.5 - 8 = 17.5, so 17, and 48 +
// 21.5 - 6 = 63.5, so 63.
TEST_F(BoardTest, HomePixelsTruncateTowardZero) {
    struct Case {
        int x, y, z;
        int px, py;
    };
    const Case cases[] = {
        {4, 5, 1, 72, 155}, // 21.5 x 5 = 107.5 loses its half
        {4, 5, 2, 68, 152},
        {0, 0, 1, 10, 48},
        {0, 0, 2, 6, 45},   // 4 and 3 more to the left and up per layer
        {1, 1, 1, 25, 69},  // 15.5 -> 15, 21.5 -> 21
        {1, 1, 3, 17, 63},
        {48, 20, 1, 754, 478},
        {3, 3, 6, 36, 97},  // 46.5 - 20 = 26.5 -> 26; 64.5 - 15 = 49.5 -> 49
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.GridPixelX(c.x, c.z), c.px) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(board.GridPixelY(c.y, c.z), c.py) << c.x << "," << c.y << "," << c.z;
    }
    // The deal must hand the same pixels on to the tiles. Home is read from the lower tile and the
    // glide target from the upper one, before any update has moved them.
    board.Deal("4,5,1|4,5,2", 1);
    TessaryTile* low = board.TileAt(4, 5, 1);
    TessaryTile* high = board.TileAt(4, 5, 2);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(low->GetHomeX(), 72);
    EXPECT_EQ(low->GetHomeY(), 155);
    EXPECT_EQ(high->GetTargetX(), 68);
    EXPECT_EQ(high->GetTargetY(), 152);

    // The new origin replaces the default 10,48 and is not added to it: x becomes 100 + 62 = 162,
    // and y becomes 0 + 107.5, cut to 107.
    board.SetGridOrigin(100, 0);
    EXPECT_EQ(board.GridPixelX(4, 1), 162);
    EXPECT_EQ(board.GridPixelY(5, 1), 107);
}

// A tile spans two cells each way, so two tiles of one layer collide when both column and row
// differ by less than two. An entry sinks until a tile within one cell lies on the layer below it,
// or else to layer 1. If an overlapping tile already occupies the layer where it comes to rest,
// the entry is refused; it does not climb to a higher one.
TEST_F(BoardTest, TilesDropToTheLayerTheyRestOnOrAreRefused) {
    struct Case {
        const char* name;
        std::string layout;      // the tested entry comes last
        std::string landsIn;     // grid cell, or "" when refused
    };
    const Case cases[] = {
        {"on a layer-1 tile within one cell", "10,10,1|11,11,3", "11,11,2"},
        {"exactly over a tile", "10,10,1|10,10,2", "10,10,2"},
        {"nothing below", "30,10,1|10,10,3", "10,10,1"},
        {"two cells away is not below", "10,10,1|12,12,3", "12,12,1"},
        {"held by layer 2, stays on 3", "10,10,1|10,10,2|11,10,3", "11,10,3"},
        {"own layer taken next door", "10,10,1|11,10,1", ""},
        {"own layer taken diagonally", "10,10,1|11,11,1", ""},
        {"own upper layer taken", "10,10,1|10,10,2|11,11,2", ""},
        {"held by a half-step neighbour on layer 2", "10,10,1|11,10,2|30,0,1|11,11,3", "11,11,3"},
        {"a row too far from it drops to 1", "10,10,1|11,10,2|30,0,1|11,12,3", "11,12,1"},
        {"same cell twice", "10,10,1|10,10,1", ""},
        {"half a tile across on top", "10,10,1|12,10,1|11,10,2", "11,10,2"},
        {"layer 6", "5,5,1|5,5,2|5,5,3|5,5,4|5,5,5|5,5,6", "5,5,6"},
        {"corner of the grid", "0,0,1|99,99,1", "99,99,1"},
    };
    for (const Case& c : cases) {
        // Tiles are made in pairs, so the number of entries is rounded up to whole pairs. Three
        // entries have two separators, which gives 3 entries and (3 + 1) / 2 = 2 pairs.
        const int entries = int(std::count(c.layout.begin(), c.layout.end(), '|')) + 1;
        const int pairs = (entries + 1) / 2;
        // An odd layout would leave one tile without an entry, and that tile would look like a
        // refused one. The extra entry at 40,0,1 uses it up, far enough from the other cells to
        // neither support nor block them.
        board.Deal(c.layout + (entries % 2 ? "|40,0,1" : ""), pairs);
        // The tested entry's tile: the one not in a cell, or the one in the expected cell.
        if (c.landsIn.empty()) {
            EXPECT_EQ(Unplaced().size(), 1u) << c.name;
            // Exactly one tile may be lost. A refusal must not cost a neighbour its cell, so the
            // remaining 2 * pairs - 1 tiles are still in the grid.
            EXPECT_EQ(Occupied(), 2 * pairs - 1) << c.name;
        } else {
            EXPECT_TRUE(Unplaced().empty()) << c.name;
            bool found = false;
            // The deal shuffles the tiles and then sorts them by place, so the last entry's tile
            // cannot be found by index. Its cell is what identifies it.
            for (TessaryTile* t : board.Tiles()) found |= CellOf(t) == c.landsIn;
            EXPECT_TRUE(found) << c.name;
        }
    }
}

TEST_F(BoardTest, AnUnplacedTileGlidesToTheCornerAndCountsAsFree) {
    // The two cells overlap on layer 1, so the second entry is refused.
    board.Deal("10,10,1|11,10,1", 1);
    ASSERT_EQ(Unplaced().size(), 1u);
    TessaryTile* lost = Unplaced()[0];
    // This is the off-screen spot where CreateTile puts a tile. A placed tile gets a random start
    // position instead.
    EXPECT_EQ(lost->mX, -100);
    EXPECT_EQ(lost->mY, -100);
    EXPECT_EQ(lost->GetTargetX(), 0);
    EXPECT_EQ(lost->GetTargetY(), 0);
    EXPECT_TRUE(lost->Linked().empty());
    // Being free depends on neighbours and on the bagged and removed marks, not on having a cell.
    // A tile without links is therefore free even outside the grid.
    EXPECT_TRUE(lost->IsFree());
    boardtest::Land(board);
    EXPECT_EQ(lost->mX, 0);
    EXPECT_EQ(lost->mY, 0);
}

// Where a case has a bad entry, a good one follows it, so the parser has to carry on past the bad
// one for the count to come out right.
TEST_F(BoardTest, LayoutEntriesOutsideTheGridOrMalformedAreSkipped) {
    struct Case {
        const char* name;
        std::string layout;
        int pairs;
        // One pair means two tiles. With "10,10|20,10,1|30,10,1" both are placed, which shows that
        // the short entry did not use one up. "ab,cd,1" is read as 0,0,1, a legal cell, so it
        // counts as placed.
        int placed;
    };
    const Case cases[] = {
        {"x past the grid", "100,10,1|10,10,1", 1, 1},
        {"negative y", "10,-1,1|10,10,1", 1, 1},
        {"layer 0", "10,10,0|20,10,1", 1, 1},
        {"layer 7", "10,10,7|20,10,1", 1, 1},
        {"a number too big for an int", "99999999999999999999,1,1|20,10,1", 1, 1},
        {"two fields only: no tile used", "10,10|20,10,1|30,10,1", 1, 2},
        {"text reads as 0", "ab,cd,1|20,10,1", 1, 2},
        {"empty entries", "||20,10,1||30,10,1|", 1, 2},
        {"a single entry without a separator", "20,10,1", 1, 1},
        {"nothing at all", "", 1, 0},
    };
    for (const Case& c : cases) {
        board.Deal(c.layout, c.pairs);
        EXPECT_EQ(Occupied(), c.placed) << c.name;
        // The number of tiles follows the pair count alone. Even the empty layout makes two tiles
        // and leaves both out of the grid.
        EXPECT_EQ(int(board.Tiles().size()), 2 * c.pairs) << c.name;
    }
}

TEST_F(BoardTest, PlacementStopsWhenTheTilesRunOut) {
    // More entries than tiles: pairs counted but never made for want of a face sheet, or a layout
    // longer than its pair count.
    struct Case {
        const char* name;
        int pairs;
        bool ordinarySheet, specialSheet;
        // Each item holds a face and a type. Special pairs come out of the total and are not added
        // to it: with 2 pairs asked and one special pair that cannot be made, one ordinary pair
        // remains, so 2 tiles. With three special pairs and 2 asked, two are made and the third is
        // dropped, so 4 tiles.
        std::vector<TestBoard::SpecialPair> special;
        size_t tiles;
    };
    const Case cases[] = {
        {"layout longer than its pairs", 1, true, true, {}, 2},
        {"special pairs counted without a sheet", 2, true, false, {{54, 7}, {53, 8}}, 0},
        {"one special pair short", 2, true, false, {{54, 7}}, 2},
        {"no ordinary sheet", 2, false, true, {}, 0},
        {"special pairs made, more asked than fit", 2, true, true, {{54, 7}, {53, 8}, {60, 6}}, 4},
    };
    for (const Case& c : cases) {
        // Reset restores the default sheets. Without it, a null sheet set by one case would still
        // be in force in the next.
        board.Reset();
        // One null sheet out of the two is enough to keep tiles of that kind from being made.
        if (!c.ordinarySheet) board.SetOrdinaryFaceSheets(art.Faces(), nullptr);
        if (!c.specialSheet) board.SetSpecialFaceSheets(art.Faces(), nullptr);
        board.specialPairs = c.special;
        // The four entries are far apart and never outnumbered by the tiles, so each tile that was
        // made must find a cell.
        board.Deal("10,10,1|20,10,1|30,10,1|40,10,1", c.pairs);
        EXPECT_EQ(board.Tiles().size(), c.tiles) << c.name;
        EXPECT_EQ(Occupied(), int(c.tiles)) << c.name;
        for (const TessaryTile* t : board.Tiles()) EXPECT_NE(t->GetGridZ(), 0) << c.name;
    }
}

// Type 0 takes the ordinary sheets with base cells 0 and 1, and the special type takes the special
// sheets with cells 2 and 3. The second value of each pair is the base shown under the mouse.
TEST_F(BoardTest, CreateTileChoosesSheetsAndCellsByType) {
    TessaryTile* ordinary = board.CreateTile(5, 0);
    ASSERT_NE(ordinary, nullptr);
    EXPECT_EQ(ordinary->GetFace(), 5);
    EXPECT_EQ(ordinary->GetNormalBaseCell(), 0);
    EXPECT_EQ(ordinary->GetHoverBaseCell(), 1);
    EXPECT_EQ(ordinary->GetDrawnFaceSheet(), TILE_FACES_DEFAULT_MINI);
    EXPECT_EQ(ordinary->GetLargeFaceSheet(), TILE_FACES_DEFAULT);
    EXPECT_EQ(ordinary->mX, -100);
    EXPECT_EQ(ordinary->mY, -100);
    // CreateTile enters the tile in the board's list but does not make it a child widget. After a
    // deal the tiles are children as well.
    EXPECT_EQ(ordinary->Parent(), nullptr);

    MemoryImage otherSheet;
    // The sheet is cut into 62 cells because a tile refuses a face outside its sheet, and face 57
    // has to fit. Using a sheet different from the default shows which of the two kinds was
    // chosen.
    otherSheet.CreateBlank(62, 2);
    otherSheet.SetCells(1, 62);
    board.SetSpecialFaceSheets(&otherSheet, &otherSheet);
    TessaryTile* special = board.CreateTile(57, TILE_TYPE_NEW_SUSPECT);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->GetDrawnFaceSheet(), &otherSheet);
    EXPECT_EQ(special->GetNormalBaseCell(), 2);
    EXPECT_EQ(special->GetHoverBaseCell(), 3);
    EXPECT_TRUE(special->IsSpecial());

    EXPECT_EQ(board.CreateTile(1, -1), nullptr);
    board.SetSpecialFaceSheets(&otherSheet, nullptr);
    EXPECT_EQ(board.CreateTile(57, 2), nullptr);
    // The two refused calls left nothing in the list. Only the ordinary and the first special tile
    // are there.
    EXPECT_EQ(board.Tiles().size(), 2u);
}

// Of 107 pairs, 10 are special, which leaves 97 ordinary pairs for 26 faces. 97 = 3 * 26 + 19, so
// going round the faces gives 19 of them a fourth pair and leaves 7 with three.
TEST_F(BoardTest, ManyPairsRepeatTheFirst19FacesFourTimesAndTheOthersThrice) {
    board.specialPairs.assign(10, {58, TILE_TYPE_PERP_INFO});
    std::vector<Cell> cells;
    // 214 cells are needed for 107 pairs. Steps of two columns and two rows keep the tiles from
    // overlapping on layer 1, with 25 in a row, so that none is refused.
    for (int i = 0; i < 214; ++i) cells.push_back({2 * (i % 25), 2 * (i / 25), 1, 0});
    const std::string layout = boardtest::LayoutText(cells);
    // The seed changes which faces are drawn, but the number of pairs per face must stay the same.
    for (unsigned seed : {1u, 2u, 3u}) {
        SeedCRandom(seed);
        board.Deal(layout, 107);
        std::map<int, int> ordinaryTiles;
        int special = 0;
        for (const TessaryTile* t : board.Tiles()) {
            if (t->GetType() == 0) ++ordinaryTiles[t->GetFace()];
            else ++special;
        }
        EXPECT_EQ(special, 20);
        ASSERT_EQ(ordinaryTiles.size(), 26u) << "faces drawn from 26 of the 53";
        std::map<int, int> facesByPairs;
        for (auto [face, tiles] : ordinaryTiles) {
            // Ordinary faces are 0 to 52. The faces from 53 upwards belong to the special types.
            EXPECT_LT(face, 53);
            ++facesByPairs[tiles / 2];
        }
        EXPECT_EQ(facesByPairs, (std::map<int, int>{{3, 7}, {4, 19}})) << seed;
    }
}

// The entries are deliberately out of order. The deal sorts by layer first, then row, then column,
// so 20,6,2 comes last although 8,8,1 lies further down. Deal index, list position and child order
// must all agree, because the child order decides which tile is drawn on top.
TEST_F(BoardTest, DealOrdersTilesByLayerRowAndColumnAndStartsThemOffScreen) {
    const std::string layout = "30,4,1|20,6,1|10,4,1|20,6,2|8,8,1|40,2,1";
    board.Deal(layout, 3);
    const std::vector<std::string> order = {"40,2,1", "10,4,1", "30,4,1", "20,6,1", "8,8,1", "20,6,2"};
    ASSERT_EQ(board.Tiles().size(), order.size());
    std::vector<const Widget*> children(board.Children().begin(), board.Children().end());
    for (size_t i = 0; i < order.size(); ++i) {
        const TessaryTile* t = board.Tiles()[i];
        EXPECT_EQ(CellOf(t), order[i]);
        EXPECT_EQ(t->GetDealIndex(), int(i));
        EXPECT_EQ(children[i], t) << "drawn in deal order";
        EXPECT_TRUE(t->IsMoving());
        EXPECT_TRUE(t->IsDisabled());
        // The offset is 0 to 199, so a start at the left lies in -300 to -101 and one at the right
        // in 820 to 1019. The vertical ranges are -300 to -101 and 620 to 819.
        const bool left = t->mX >= -300 && t->mX < -100, right = t->mX >= 820 && t->mX < 1020;
        const bool above = t->mY >= -300 && t->mY < -100, below = t->mY >= 620 && t->mY < 820;
        EXPECT_TRUE(left || right) << t->mX;
        EXPECT_TRUE(above || below) << t->mY;
    }

    // The start positions are four draws of rand per tile, in placement order (x side, x offset,
    // y side, y offset); the deal before them draws for the faces and the tile shuffle.
    SeedCRandom(99);
    board.Deal(layout, 3);
    SeedCRandom(99);
    // Shuffling n items takes n - 1 draws: 52 for the 53 faces and 5 for the 6 tiles. Any draw
    // added to or dropped from the deal shifts everything after it and breaks the comparison
    // below.
    for (int i = 0; i < 52 + 5; ++i) std::rand(); // the face shuffle, then the tile shuffle
    std::vector<std::pair<int, int>> expected;
    for (int i = 0; i < 6; ++i) {
        // The declarators of one statement are evaluated from left to right, so the draws happen
        // in the stated order. As arguments of a single call their order would be unspecified.
        const int xs = std::rand(), xo = std::rand() % 200, ys = std::rand(), yo = std::rand() % 200;
        expected.emplace_back((xs % 2 == 0 ? -300 : 820) + xo, (ys % 2 == 0 ? -300 : 620) + yo);
    }
    std::vector<std::pair<int, int>> placedOrder; // tiles in the order their entries were placed
    // Tiles() is already sorted by place, so the layout's own order is restored by looking up each
    // cell in turn.
    for (const char* cell : {"30,4,1", "20,6,1", "10,4,1", "20,6,2", "8,8,1", "40,2,1"})
        for (const TessaryTile* t : board.Tiles())
            if (CellOf(t) == cell) placedOrder.emplace_back(t->mX, t->mY);
    EXPECT_EQ(placedOrder, expected);
}

TEST_F(BoardTest, LinksAfterADeal) {
    //   A(10,10,1) B(12,11,1) C(14,10,1)     D(20,10,1)
    //   E(11,10,2) on A and B                F(30,10,1) alone
    board.Deal("10,10,1|12,11,1|14,10,1|20,10,1|11,10,2|30,10,1", 3);
    // The four lists in links are linked, left, right and above. A tile's linked list names the
    // tiles that have it in one of their own lists: E has A and B there because both list E as
    // above, while A does not name E.
    struct Want {
        std::string cell;
        Links links;
        bool free;
    };
    const Want wants[] = {
        {"10,10,1", {{"12,11,1"}, {}, {"12,11,1"}, {"11,10,2"}}, false},
        {"12,11,1", {{"10,10,1", "14,10,1"}, {"10,10,1"}, {"14,10,1"}, {"11,10,2"}}, false},
        {"14,10,1", {{"12,11,1"}, {"12,11,1"}, {}, {}}, true},
        {"20,10,1", {{}, {}, {}, {}}, true},
        {"11,10,2", {{"10,10,1", "12,11,1"}, {}, {}, {}}, true},
        {"30,10,1", {{}, {}, {}, {}}, true},
    };
    // The table also shows what counts as a side neighbour: two columns apart and at most one row
    // off, as A and B are. A is blocked by E alone although its left side is open, while C has one
    // neighbour at the side and stays free.
    for (const Want& w : wants) {
        TessaryTile* t = nullptr;
        for (TessaryTile* c : board.Tiles())
            if (CellOf(c) == w.cell) t = c;
        ASSERT_NE(t, nullptr) << w.cell;
        EXPECT_EQ(LinksOf(t), w.links) << w.cell;
        EXPECT_EQ(t->IsFree(), w.free) << w.cell;
    }
}

TEST_F(BoardTest, UnlinkFreesTheNeighboursAndClearsTheCell) {
    // The middle tile is blocked twice, by the tile on top and by having neighbours on both sides.
    // Removing the blocks one at a time shows that each is enough on its own.
    board.Deal("10,10,1|12,10,1|14,10,1|12,10,2", 2);
    TessaryTile* middle = board.TileAt(12, 10, 1);
    TessaryTile* top = board.TileAt(12, 10, 2);
    TessaryTile* left = board.TileAt(10, 10, 1);
    EXPECT_FALSE(middle->IsFree());
    // UnlinkTile takes the tile out of the grid and out of its neighbours' lists but does not
    // delete it, so top can still be queried afterwards.
    board.UnlinkTile(top);
    EXPECT_EQ(board.TileAt(12, 10, 2), nullptr);
    EXPECT_TRUE(top->Linked().empty());
    EXPECT_FALSE(middle->IsFree()) << "still between two";
    board.UnlinkTile(left);
    EXPECT_TRUE(middle->IsFree());
    EXPECT_TRUE(LinksOf(middle).left.empty());
}

TEST_F(BoardTest, LevelChoiceNeverRepeatsTheLastLayoutWhileAnotherQualifies) {
    board.ClearLayouts();
    // The numbers after the text are pairs, lowest level, highest level and layout id. Level 1
    // fits only 101 and level 4 only 102, while levels 2 and 3 have two and three candidates.
    // Layout 109 is out of reach for the levels tried here.
    board.AddLayout("10,10,1|12,10,1", 1, 1, 3, 101);
    board.AddLayout("10,10,1|12,10,1|14,10,1|16,10,1", 2, 2, 5, 102);
    board.AddLayout("10,10,1|12,10,1|14,10,1|16,10,1|18,10,1|20,10,1", 3, 3, 3, 103);
    board.AddLayout("10,12,1|12,12,1", 1, 9, 9, 109);
    const std::map<int, size_t> tilesOf = {{101, 2}, {102, 4}, {103, 6}, {109, 2}};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SeedCRandom(seed);
        // The board is shared by all seeds, so the last id carries over. Seed 2 ends on level 4
        // and seed 3 starts on level 4, where 102 was the last layout, so that deal has to fall
        // back to the default.
        int last = board.LastLayoutId();
        for (int deal = 0; deal < 6; ++deal) {
            const int level = 1 + int(seed + unsigned(deal)) % 4; // levels 1..4
            board.DealForLevel(level);
            const int now = board.LastLayoutId();
            const BoardLayout* chosen = nullptr;
            for (const BoardLayout& l : board.Layouts())
                if (l.layoutId == now) chosen = &l;
            ASSERT_NE(chosen, nullptr);
            if (now != last) {
                EXPECT_TRUE(chosen->minLevel <= level && level <= chosen->maxLevel);
                EXPECT_EQ(board.Tiles().size(), tilesOf.at(now));
            } else {
                // Nothing else fitted: the one-pair default, and the last id stays.
                EXPECT_EQ(level == 1 || level == 4, true) << "level " << level << " had another layout";
                EXPECT_EQ(board.Tiles().size(), 2u);
                // Layout 101 has two tiles as well, so the count cannot tell it from the default.
                // These two cells are used by the default and by none of the layouts added above.
                EXPECT_NE(board.TileAt(15, 15, 1), nullptr);
                EXPECT_NE(board.TileAt(17, 15, 1), nullptr);
            }
            last = now;
        }
    }
}

TEST_F(BoardTest, NoLayoutForTheLevelDealsTheDefault) {
    board.ClearLayouts();
    board.AddLayout("10,10,1|12,10,1|14,10,1|16,10,1", 2, 4, 4, 44);
    // The first deal takes the single candidate and records its id. The default dealt afterwards
    // leaves that id as it is, so 44 stays excluded until another layout is dealt.
    board.DealForLevel(4);
    EXPECT_EQ(board.LastLayoutId(), 44);
    EXPECT_EQ(board.Tiles().size(), 4u);
    board.DealForLevel(4); // the only one for level 4 was dealt last
    EXPECT_EQ(board.LastLayoutId(), 44);
    EXPECT_EQ(board.Tiles().size(), 2u);
    EXPECT_NE(board.TileAt(15, 15, 1), nullptr);
    // No layout covers level 7, which leads to the same default as having every candidate
    // excluded.
    board.DealForLevel(7);
    EXPECT_EQ(board.Tiles().size(), 2u);
}

TEST_F(BoardTest, EveryBuiltInLayoutDealsWholeOnItsOwnLayers) {
    const std::vector<BoardLayout> layouts = LocationBoardLayouts();
    ASSERT_EQ(layouts.size(), 24u);
    // The highest layer expected for each layout id. An id that is not in this table makes at()
    // throw, so a new layout needs an entry here and a new total above.
    const std::map<int, int> topLayer = {{4, 4},  {7, 2},  {8, 3},  {1, 3},  {2, 2},  {5, 2},  {6, 3},  {10, 2},
                                         {12, 3}, {13, 3}, {11, 2}, {14, 2}, {15, 2}, {9, 2},  {19, 3}, {16, 3},
                                         {17, 3}, {30, 4}, {31, 6}, {20, 2}, {21, 5}, {22, 6}, {23, 4}, {24, 5}};
    std::map<int, int> perLevel;
    std::set<int> ids;
    for (const BoardLayout& l : layouts) {
        SCOPED_TRACE("layout " + std::to_string(l.layoutId));
        EXPECT_TRUE(ids.insert(l.layoutId).second);
        for (int level = l.minLevel; level <= l.maxLevel; ++level) ++perLevel[level];
        std::vector<std::string> entries;
        std::string rest = l.text;
        // Each round cuts off the text before the next separator. The piece after the last
        // separator is not reached by the loop and is added once it ends.
        for (size_t at; (at = rest.find('|')) != std::string::npos; rest = rest.substr(at + 1))
            entries.push_back(rest.substr(0, at));
        entries.push_back(rest);
        EXPECT_EQ(int(entries.size()), 2 * l.pairs);
        int highest = 0;
        for (const std::string& e : entries) {
            int x, y, z;
            ASSERT_EQ(std::sscanf(e.c_str(), "%d,%d,%d", &x, &y, &z), 3) << e;
            // These limits are tighter than the grid, which accepts 99,99,1. They keep tiles on
            // the screen: column 48 on layer 1 starts at pixel 754 and ends at 789, and row 20
            // ends at 478 + 46 = 524.
            EXPECT_TRUE(x >= 0 && x <= 48 && y >= 0 && y <= 20 && z >= 1 && z <= 6) << e;
            highest = std::max(highest, z);
        }
        EXPECT_EQ(highest, topLayer.at(l.layoutId));

        board.Deal(l.text, l.pairs);
        EXPECT_TRUE(Unplaced().empty());
        // Multisets ignore order but keep duplicates, so a layout that names one cell twice would
        // also fail the comparison.
        std::multiset<std::string> landed, asked(entries.begin(), entries.end());
        for (const TessaryTile* t : board.Tiles()) landed.insert(CellOf(t));
        EXPECT_EQ(landed, asked) << "no tile dropped below its layer";
        for (const TessaryTile* t : board.Tiles()) {
            // Every layer shifts a tile 4 pixels left, so a low column can leave the screen on a
            // high layer: column 0 on layer 4 would be at 10 - 12 = -2.
            EXPECT_GE(t->GetHomeX(), 0);
            EXPECT_LE(t->GetHomeX() + 35, 800);
            EXPECT_LE(t->GetHomeY() + 46, 540) << "clear of the evidence bag";
        }
    }
    // Six or more candidates per level mean that excluding the last layout still leaves a choice,
    // so the default is not needed for levels 1 to 10.
    for (int level = 1; level <= 10; ++level) EXPECT_GE(perLevel[level], 6) << "level " << level;
}

// An effect that keeps tiles, as the breakthrough effects do.
struct TileHoldingEffect : Effect {
    // The list is taken by value, so the effect keeps the old tile pointers even after the board
    // has replaced its own list. The flag belongs to the test and has to outlive the effect.
    TileHoldingEffect(Widget* board, std::vector<TessaryTile*> held, bool* deleted)
        : Effect(EFFECT_ID_SCANNER, board), tiles(std::move(held)), gone(deleted) {}
    // The effect cannot be asked anything once it has been deleted, so its destructor reports
    // through the test's flag.
    ~TileHoldingEffect() override { *gone = true; }
    void Update() override {
        for (TessaryTile* t : tiles) t->SetGlow(); // would touch freed tiles after a re-deal
    }
    std::vector<TessaryTile*> tiles;
    bool* gone;
};

TEST_F(BoardTest, ARedealLetsGoOfEveryReferenceToTheOldTiles) {
    WidgetManager widgets(800, 600);
    widgets.AddChild(&board);
    board.Deal("10,10,1|12,10,1|20,10,1|22,10,1", 2);
    // Tiles in flight are disabled, so they have to land before the mouse can hover over one or
    // press it.
    boardtest::Land(board);
    TessaryTile* hovered = board.TileAt(10, 10, 1);
    const Point at = hovered->AbsolutePosition();
    // Moving makes the tile the hovered widget and pressing makes it the pressed one. The manager
    // now holds two references that the next deal has to clear.
    widgets.MouseMove(at.x + 3, at.y + 3);
    widgets.MouseDown(at.x + 3, at.y + 3, MOUSE_LEFT);
    ASSERT_EQ(widgets.OverWidget(), hovered);

    bool effectGone = false;
    board.GetEffectManager()->AddEffect(new TileHoldingEffect(&board, board.Tiles(), &effectGone));
    // Together with the effect, the pending pair and the hint tiles, each kind of reference to an
    // old tile is now in place. All four tiles are free, since none has more than one side
    // neighbour, so FindMove is bound to find a pair.
    board.AddPendingPair(board.Tiles()[2], board.Tiles()[3]);
    ASSERT_TRUE(board.FindMove());
    ASSERT_NE(board.HintTileA(), nullptr);
    const int forgetsBefore = board.forgetCalls;

    // Clears what was recorded so far, so that the list holds just what the second deal causes.
    board.effectEnds.clear();
    board.Deal("30,10,1|32,10,1", 1);
    EXPECT_TRUE(effectGone);
    // Told as if it had run out, after the board has forgotten its tiles.
    EXPECT_EQ(board.effectEnds, (std::vector<std::string>{"ended 2", "forget", "finished 2"}));
    EXPECT_EQ(widgets.OverWidget(), nullptr);
    EXPECT_EQ(widgets.PressedWidget(), nullptr);
    EXPECT_EQ(board.HintTileA(), nullptr);
    EXPECT_EQ(board.HintTileB(), nullptr);
    EXPECT_TRUE(board.PendingPairs().empty());
    EXPECT_GT(board.forgetCalls, forgetsBefore);
    EXPECT_EQ(board.Children().size(), 2u);
    for (int i = 0; i < 5; ++i) board.Update(); // nothing left to touch the old tiles
    // The button was pressed on a tile that no longer exists. Its release must not be reported as
    // a click, neither for the old tile nor for a new one.
    widgets.MouseUp(at.x + 3, at.y + 3, MOUSE_LEFT);
    for (const std::string& e : board.events) EXPECT_EQ(e.rfind("click", 0), std::string::npos) << e;
    // The manager is local and is destroyed before the board, which belongs to the fixture, so the
    // board is detached first.
    widgets.RemoveAllChildren();
}

TEST_F(BoardTest, ARedealDuringAFadeOutStillHidesTheBoard) {
    board.SetVisible(true);
    board.FadeOut();
    bool effectGone = false;
    board.GetEffectManager()->AddEffect(new TileHoldingEffect(&board, {}, &effectGone));
    // The deal removes the running effects, and the fade is one of them. It has to be finished on
    // removal and not just dropped, or the board would stay visible and half faded. No update runs
    // between the deal and the checks.
    board.Deal("10,10,1|12,10,1", 1);
    EXPECT_TRUE(effectGone);
    EXPECT_EQ(board.Alpha(), 0);
    EXPECT_FALSE(board.IsVisible());
    EXPECT_TRUE(board.IsDisabled());
}

TEST_F(BoardTest, FadesShowAndHideTheBoard) {
    board.SetVisible(false);
    board.SetDisabled(true);
    board.FadeOut(); // hidden: nothing to fade
    EXPECT_TRUE(board.GetEffectManager()->Effects().empty());
    // The board is made visible and enabled at once and starts from alpha 0. Fading out works the
    // other way round: hiding and disabling come at the end.
    board.FadeIn();
    EXPECT_TRUE(board.IsVisible());
    EXPECT_FALSE(board.IsDisabled());
    EXPECT_EQ(board.Alpha(), 0);
    board.FadeIn(); // already shown
    EXPECT_EQ(board.GetEffectManager()->Effects().size(), 1u);
    // 52 updates are enough for a whole fade, after which the effect has removed itself from the
    // manager.
    for (int i = 0; i < 52; ++i) board.Update();
    EXPECT_EQ(board.Alpha(), 255);
    EXPECT_TRUE(board.GetEffectManager()->Effects().empty());

    board.FadeOut();
    for (int i = 0; i < 52; ++i) board.Update();
    EXPECT_EQ(board.Alpha(), 0);
    EXPECT_FALSE(board.IsVisible());
    EXPECT_TRUE(board.IsDisabled());
}

TEST_F(BoardTest, ResetAndCountersFollowTheMode) {
    // Null sheets and an available undo give Reset something to put back. The checks below would
    // otherwise pass on a board that was already in its default state.
    board.SetOrdinaryFaceSheets(nullptr, nullptr);
    board.Deal("10,10,1|12,10,1", 1);
    board.SetUndoAvailable(true);
    board.Reset();
    EXPECT_TRUE(board.Tiles().empty());
    EXPECT_EQ(board.OrdinaryLargeFaces(), TILE_FACES_DEFAULT);
    EXPECT_EQ(board.SpecialLargeFaces(), TILE_FACES_DEFAULT);
    EXPECT_EQ(board.OrdinaryDrawnFaces(), TILE_FACES_DEFAULT_MINI);
    EXPECT_EQ(board.SpecialDrawnFaces(), TILE_FACES_DEFAULT_MINI);
    EXPECT_EQ(board.OrdinaryBaseCell(), 0);
    EXPECT_EQ(board.SecondOrdinaryBaseCell(), 1);
    EXPECT_FALSE(board.IsUndoAvailable());
    EXPECT_EQ(board.ShufflesLeft(), 1);
    // The mode has to be set before InitCounters, which reads it to choose between 1 shuffle and
    // 500.
    board.SetClassicMode(true);
    board.InitCounters();
    EXPECT_EQ(board.ShufflesLeft(), 500);
}

// The layout's entries again, each tile listed as soon as one tile it rests on is: upper tiles
// then come before part of the layer under them.
std::vector<Cell> UpperTilesEarly(const std::vector<Cell>& cells, int* lowerAfterUpper) {
    // Picks, round by round, the highest entry that already has support. From 10,10,1, 12,10,1 and
    // 11,10,2 it lists 10,10,1, then 11,10,2, which rests on it, then 12,10,1, and the counter
    // goes up by one because the upper tile also rests on that last one.
    std::vector<Cell> rest = cells, out;
    // This is the same reach the deal uses for support: one layer down and at most one cell away
    // in each direction.
    auto restsOn = [](const Cell& upper, const Cell& lower) {
        return lower.z == upper.z - 1 && std::abs(lower.x - upper.x) <= 1 && std::abs(lower.y - upper.y) <= 1;
    };
    while (!rest.empty()) {
        // The size of the list stands for "nothing picked yet". It is tested before rest[pick] is
        // read, since that index would be out of range.
        size_t pick = rest.size();
        for (size_t i = 0; i < rest.size(); ++i) {
            // An entry without support would sink to a lower layer when dealt, so it has to wait
            // until one of the tiles under it is listed.
            const bool supported = rest[i].z == 1 || std::any_of(out.begin(), out.end(), [&](const Cell& c) {
                                       return restsOn(rest[i], c);
                                   });
            if (supported && (pick == rest.size() || rest[i].z > rest[pick].z)) pick = i;
        }
        // The result is then shorter than the input, which the caller notices by comparing the
        // sizes.
        if (pick == rest.size()) break; // nothing supported: not a layout of whole stacks
        // Adds one for each tile already listed that rests on the one being added. The counter is
        // not cleared here, so it sums over all the calls and the caller has to start it at zero.
        for (const Cell& c : out) *lowerAfterUpper += restsOn(c, rest[pick]);
        out.push_back(rest[pick]);
        rest.erase(rest.begin() + std::ptrdiff_t(pick));
    }
    return out;
}

TEST_F(BoardTest, TheOrderOfALayoutsEntriesDoesNotChangeWhatCoversWhat) {
    int lowerAfterUpper = 0;
    for (const BoardLayout& l : LocationBoardLayouts()) {
        SCOPED_TRACE("layout " + std::to_string(l.layoutId));
        std::vector<Cell> cells;
        std::string rest = l.text;
        // The start value 0 just lets the loop begin. When no separator is left, find returns
        // npos, substr takes the whole remainder, and the loop ends after that entry.
        for (size_t at = 0; at != std::string::npos;) {
            at = rest.find('|');
            Cell c{};
            ASSERT_EQ(std::sscanf(rest.substr(0, at).c_str(), "%d,%d,%d", &c.x, &c.y, &c.z), 3);
            cells.push_back(c);
            if (at != std::string::npos) rest = rest.substr(at + 1);
        }
        const std::vector<Cell> reordered = UpperTilesEarly(cells, &lowerAfterUpper);
        ASSERT_EQ(reordered.size(), cells.size());

        // The results are keyed by cell, because tiles of the two deals are different objects and
        // their faces are shuffled anew. Cells, links and the free state are what must not depend
        // on the order.
        std::map<std::string, std::pair<Links, bool>> seen[2];
        for (int pass = 0; pass < 2; ++pass) {
            board.Deal(boardtest::LayoutText(pass == 0 ? cells : reordered), l.pairs);
            for (const TessaryTile* t : board.Tiles()) seen[pass][CellOf(t)] = {LinksOf(t), t->IsFree()};
        }
        ASSERT_EQ(seen[0].size(), cells.size()) << "every tile landed in its own cell";
        for (const auto& [cell, state] : seen[0]) {
            ASSERT_TRUE(seen[1].count(cell)) << cell;
            EXPECT_EQ(seen[1].at(cell).first, state.first) << cell;
            EXPECT_EQ(seen[1].at(cell).second, state.second) << cell << " free";
        }
    }
    EXPECT_GT(lowerAfterUpper, 0) << "the second order must list some tile after one resting on it";
}

TEST_F(BoardTest, DestroyingADealtBoardInATreeLeavesTheTreeClean) {
    WidgetManager widgets(800, 600);
    // The board is destroyed while the manager is still alive, so its destructor has to take it
    // out of the tree and clear the manager's pointer to the hovered tile.
    auto doomed = std::make_unique<TestBoard>();
    doomed->Reset();
    widgets.AddChild(doomed.get());
    doomed->Deal("10,10,1|12,10,1|20,10,1|22,10,1", 2);
    boardtest::Land(*doomed);
    TessaryTile* t = doomed->Tiles()[0];
    doomed->PlayTile(t);
    // The position is read again after PlayTile, so the mouse goes to where the board's first tile
    // is at that moment.
    const Point at = doomed->Tiles()[0]->AbsolutePosition();
    widgets.MouseMove(at.x + 2, at.y + 2);
    doomed.reset();
    EXPECT_EQ(widgets.OverWidget(), nullptr);
    EXPECT_TRUE(widgets.Children().empty());
}

} // namespace
