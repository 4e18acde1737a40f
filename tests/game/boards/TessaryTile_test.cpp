// The tile widget: its glide, spin and glow, its cells and kinds, the free and match rules, the
// neighbour lists and what it reports of the mouse.
#include <gtest/gtest.h>

#include <cmath>

#include "res/Res.h"
#include "boards/TessaryTile.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/boards/BoardTestSupport.h"

using namespace Sexy;
using boardtest::TestBoard;
using boardtest::TileArt;

namespace {

// The tiles made here stand alone: the test owns them through a unique_ptr, and the board neither
// lists them nor has them as children. The board is passed in as the receiver of what a tile
// reports.
class TileTest : public ::testing::Test {
protected:
    TileArt art;
    TestBoard board;
    std::unique_ptr<TessaryTile> NewTile() {
        return std::make_unique<TessaryTile>(&board, art.Faces(), art.MiniFaces(), art.Bases());
    }
};

TEST_F(TileTest, StartsAsTheBoardExpects) {
    auto tile = NewTile();
    EXPECT_EQ(tile->mWidth, 35);
    EXPECT_EQ(tile->mHeight, 46);
    // The glow draws an enlarged copy that reaches beyond the tile's rectangle, which clipping
    // would cut off.
    EXPECT_FALSE(tile->Clips());
    // A tile that has not flown yet counts as arrived, so a new tile is not mistaken for one still
    // on its way.
    EXPECT_TRUE(tile->HasArrived());
    EXPECT_TRUE(tile->IsFaceShown());
    EXPECT_FALSE(tile->IsMoving());
    EXPECT_EQ(tile->GetType(), 0);
    EXPECT_TRUE(tile->IsFree());
}

// The tile speeds up toward its target, runs past it by about 26 pixels, swings back and is then
// set exactly onto it. While it moves it is disabled, so it cannot be clicked in flight.
TEST_F(TileTest, GlideFromRestOvershootsThenSnapsOnFrame39) {
    auto tile = NewTile();
    // At rest on its old target row: a y equal to the widget's keeps that target.
    tile->MoveTo(100, 0);
    tile->FlyTo(200, 0);
    EXPECT_TRUE(tile->IsMoving());
    EXPECT_TRUE(tile->IsDisabled());
    EXPECT_FALSE(tile->HasArrived());

    double peak = 0, fastest = 0;
    int snapFrame = 0;
    bool passedBack = false;
    // The limit of 100 frames ends the test with a failure, not an endless loop, should the tile
    // keep swinging around its target.
    for (int frame = 1; frame <= 100 && tile->IsMoving(); ++frame) {
        tile->UpdateByFraction(1.0f);
        peak = std::max(peak, tile->GetPositionX() - 200);
        fastest = std::max(fastest, std::fabs(tile->GetVelocityX()));
        if (peak > 0 && tile->GetPositionX() < 200) passedBack = true;
        // The widget follows the exact position, truncated.
        EXPECT_EQ(tile->mX, int(tile->GetPositionX())) << frame;
        EXPECT_EQ(tile->mY, 0);
        if (!tile->IsMoving()) snapFrame = frame;
    }
    EXPECT_EQ(int(peak), 26);
    EXPECT_TRUE(passedBack);
    // A frame adds 0.7 to the speed. At 9.8 the tile is still under 10 and gets one more push to
    // 10.5, after which no further push is given.
    EXPECT_NEAR(fastest, 10.5, 1e-9); // never pushed past the limit once at 10
    EXPECT_EQ(snapFrame, 39);
    EXPECT_EQ(tile->GetPositionX(), 200);
    EXPECT_EQ(tile->GetVelocityX(), 0);
    EXPECT_EQ(tile->mX, 200);
    // Landing enables the tile in the update itself, but the arrival flag waits for the next Draw.
    // Code that asks HasArrived between the two still gets false.
    EXPECT_FALSE(tile->IsDisabled());
    // Arrival is noticed when the tile is drawn.
    EXPECT_FALSE(tile->HasArrived());
    MemoryImage frame(100, 100);
    Graphics g(&frame);
    tile->Draw(&g);
    EXPECT_TRUE(tile->HasArrived());
}

TEST_F(TileTest, LongerFramesMoveFurtherPerStep) {
    auto slow = NewTile(), fast = NewTile();
    for (auto* t : {slow.get(), fast.get()}) {
        t->MoveTo(0, 0);
        t->FlyTo(300, 0);
    }
    slow->UpdateByFraction(1.0f);
    // The fraction scales the step: 0.7 * 1.5 = 1.05. The previous position is the one before the
    // step, here 0.
    fast->UpdateByFraction(1.5f);
    EXPECT_DOUBLE_EQ(slow->GetPositionX(), 0.7);
    EXPECT_DOUBLE_EQ(fast->GetPositionX(), 1.05);
    EXPECT_DOUBLE_EQ(fast->GetPreviousX(), 0);
}

TEST_F(TileTest, MatchedTileStaysDisabledAfterLanding) {
    auto tile = NewTile();
    tile->MoveTo(0, 0);
    // Set before the flight, because landing would otherwise enable the tile again, as it does in
    // the glide test.
    tile->SetStayDisabled(true);
    tile->FlyTo(40, 30);
    EXPECT_GT(boardtest::LandTile(*tile), 0);
    EXPECT_EQ(tile->mX, 40);
    EXPECT_EQ(tile->mY, 30);
    EXPECT_TRUE(tile->IsDisabled());
}

// Each axis is compared on its own with the widget's integer position, and a match means "leave
// this axis as it was". A tile at x 10 with target 5 that is sent to x 10 therefore still glides
// to 5.
TEST_F(TileTest, SetTargetKeepsACoordinateEqualToTheWidgetsOwn) {
    struct Case {
        int widgetX, widgetY;
        double oldTargetX, oldTargetY;
        double newX, newY;
        double wantX, wantY;
    };
    const Case cases[] = {
        {10, 20, 0, 0, 50, 60, 50, 60},
        {10, 20, 5, 6, 10, 60, 5, 60},   // x equals the widget's: old target x stays
        {10, 20, 5, 6, 50, 20, 50, 6},
        {10, 20, 5, 6, 10, 20, 5, 6},
        {10, 20, 5, 6, 10.5, 20, 10.5, 6}, // compared exactly with the integer position
    };
    for (const Case& c : cases) {
        auto tile = NewTile();
        // The old target is set while the tile stands one pixel off, so that it cannot be taken
        // for the widget's own position. Moving the tile afterwards leaves the target alone.
        tile->MoveTo(c.widgetX + 1, c.widgetY + 1);
        tile->SetTarget(c.oldTargetX, c.oldTargetY);
        ASSERT_EQ(tile->GetTargetX(), c.oldTargetX);
        tile->MoveTo(c.widgetX, c.widgetY);
        tile->SetTarget(c.newX, c.newY);
        EXPECT_EQ(tile->GetTargetX(), c.wantX) << c.newX << "," << c.newY;
        EXPECT_EQ(tile->GetTargetY(), c.wantY) << c.newX << "," << c.newY;
    }
}

// SetPosition rounds, so 10.5 becomes 11 and 20.49 becomes 20, whereas the glide truncates. The
// exact value is kept beside the pixel in both cases.
TEST_F(TileTest, PositionRoundsToTheNearestPixelAndMoveToResetsTheMotionOrigin) {
    struct Case {
        double x, y;
        int wantX, wantY;
    };
    const Case cases[] = {{10.4, 20.5, 10, 21}, {10.5, 20.49, 11, 20}, {0, 0, 0, 0}, {99.999, 7.2, 100, 7}};
    auto tile = NewTile();
    for (const Case& c : cases) {
        tile->SetPosition(c.x, c.y);
        EXPECT_EQ(tile->mX, c.wantX) << c.x;
        EXPECT_EQ(tile->mY, c.wantY) << c.y;
        EXPECT_EQ(tile->GetPositionX(), c.x);
    }
    tile->SetTarget(300, 400);
    // MoveTo also sets the previous position, so no leftover movement remains from where the tile
    // was before.
    tile->MoveTo(-100, -100);
    EXPECT_EQ(tile->GetPositionX(), -100);
    EXPECT_EQ(tile->GetPreviousY(), -100);
    EXPECT_EQ(tile->GetTargetX(), 300); // placing does not change where it glides to
}

// A negative angle is first brought up by a full turn: -1 becomes 5.283, and at 0.5 per frame that
// takes 11 frames. Both 7 and -7 end up at a full turn, 6.283, which takes 13.
TEST_F(TileTest, SpinDecaysHalfARadianPerFrame) {
    struct Case {
        float start;
        int framesToStop;
        float afterFirst;
    };
    const Case cases[] = {
        {7.0f, 13, 6.2831855f - 0.5f},   // clamped to a full turn, then decays in the same frame
        {-7.0f, 13, 6.2831855f - 0.5f},
        {0.3f, 1, 0.0f},
        {1.0f, 2, 0.5f},
        {-1.0f, 11, -1.0f + 6.2831855f - 0.5f},
    };
    for (const Case& c : cases) {
        auto tile = NewTile();
        tile->SetSpinAngle(c.start);
        tile->UpdateByFraction(1.0f);
        // Setting an angle does not start the spin. FlyToGrid starts it and keeps the angle that
        // was set, so the angle has to be set first.
        EXPECT_FLOAT_EQ(tile->GetSpinAngle(), c.start) << "no spin before FlyToGrid";
        tile->FlyToGrid();
        ASSERT_TRUE(tile->IsSpinning());
        tile->UpdateByFraction(1.0f);
        EXPECT_FLOAT_EQ(tile->GetSpinAngle(), c.afterFirst) << c.start;
        int frames = 1;
        // The exact comparison with 0 works because the last step stops at 0 and does not go past
        // it: 0.3 is less than one step and ends after a single frame.
        while (tile->GetSpinAngle() != 0 && frames < 100) {
            tile->UpdateByFraction(1.0f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToStop) << c.start;
        EXPECT_EQ(tile->GetSpinAngle(), 0.0f);
    }
}

// One wave lasts 150 frames and peaks at 75. At 90 it is 15 frames past the peak, so 1 - 15 / 75 =
// 0.8; 449 is frame 149 of the third wave, so 1 / 75.
TEST_F(TileTest, GlowIsATriangleWaveThatEndsAfter450Frames) {
    struct Case {
        int counter;
        double intensity;
    };
    const Case cases[] = {{0, 0}, {15, 0.2}, {74, 74.0 / 75}, {75, 1}, {90, 0.8}, {150, 0}, {225, 1}, {300, 0}, {449, 1.0 / 75}};
    for (const Case& c : cases) EXPECT_NEAR(TessaryTile::GlowIntensity(c.counter), c.intensity, 1e-12) << c.counter;

    auto tile = NewTile();
    tile->SetGlow();
    int frames = 0;
    while (tile->IsGlowing() && frames < 1000) {
        tile->UpdateByFraction(1.0f);
        ++frames;
        if (frames == 100) {
            tile->StartHintGlow(); // a hint on a glowing tile does not restart it
            EXPECT_EQ(tile->GetGlowCounter(), 100);
        }
    }
    // Each update adds one to the counter. After 450 updates the glow is still on, and the next
    // update switches it off, which makes 451.
    EXPECT_EQ(frames, 451);
    tile->StartHintGlow();
    EXPECT_TRUE(tile->IsGlowing());
    EXPECT_EQ(tile->GetGlowCounter(), 0);
}

TEST_F(TileTest, SpecialTypesShowTheirFaces) {
    // Indexed by type. The types 1 to 8 use the faces 53 to 60 once each, but not in order. Types
    // 0 and 9 are not special, and -1 marks that the call must change nothing.
    const int faces[] = {-1, 56, 57, 59, 55, 58, 60, 54, 53, -1};
    for (int type = 0; type <= 9; ++type) {
        auto tile = NewTile();
        // Face 7 belongs to no special type, so finding it afterwards proves that the call left
        // the tile alone.
        tile->SetFace(7);
        tile->SetSpecialType(type);
        if (faces[type] < 0) {
            EXPECT_EQ(tile->GetFace(), 7) << type;
            EXPECT_EQ(tile->GetType(), 0) << type;
            EXPECT_EQ(tile->GetNormalBaseCell(), 0) << type;
        } else {
            EXPECT_EQ(tile->GetFace(), faces[type]) << type;
            EXPECT_EQ(tile->GetType(), type);
            EXPECT_TRUE(tile->IsSpecial());
            EXPECT_EQ(tile->GetShownBaseCell(), 2);
            EXPECT_EQ(tile->GetNormalBaseCell(), 2);
            EXPECT_EQ(tile->GetHoverBaseCell(), 3);
        }
    }
}

// The face sheet has cells 0 to 61 and the base sheet 0 to 3. A value outside is ignored and the
// last good one stays, so drawing does not get a cell that its sheet lacks.
TEST_F(TileTest, FaceAndBaseCellsOutsideTheirSheetsAreRefused) {
    auto tile = NewTile();
    tile->SetFace(61);
    EXPECT_EQ(tile->GetFace(), 61);
    for (int bad : {62, -1, 1000}) {
        tile->SetFace(bad);
        EXPECT_EQ(tile->GetFace(), 61);
    }
    tile->SetNormalBaseCell(3);
    tile->SetNormalBaseCell(4);
    tile->SetHoverBaseCell(-1);
    tile->SetBaseCell(9);
    EXPECT_EQ(tile->GetNormalBaseCell(), 3);
    // Setting the normal base cell also changes the one being shown, which is why this is 3
    // although SetBaseCell was refused.
    EXPECT_EQ(tile->GetShownBaseCell(), 3);
    EXPECT_EQ(tile->GetHoverBaseCell(), 0);
}

// A tile is free when nothing lies on it, at least one side is open, and it is neither bagged nor
// removed. One side neighbour is allowed; two on opposite sides are not.
TEST_F(TileTest, FreeAndMatchRules) {
    struct Case {
        bool left, right, above, bagged, removed;
        bool free;
    };
    const Case cases[] = {
        {false, false, false, false, false, true}, {true, false, false, false, false, true},
        {false, true, false, false, false, true},  {true, true, false, false, false, false},
        {false, false, true, false, false, false}, {true, false, true, false, false, false},
        {false, false, false, true, false, false}, {false, false, false, false, true, false},
    };
    auto other = NewTile();
    for (const Case& c : cases) {
        auto tile = NewTile();
        if (c.left) tile->AddLeft(other.get());
        if (c.right) tile->AddRight(other.get());
        if (c.above) tile->AddAbove(other.get());
        tile->SetBagged(c.bagged);
        tile->SetRemoved(c.removed);
        EXPECT_EQ(tile->IsFree(), c.free) << c.left << c.right << c.above << c.bagged << c.removed;
    }

    // A match needs the same face and the same type. SetType changes the type alone, which allows
    // a pair with equal faces that still does not match.
    auto a = NewTile(), b = NewTile();
    a->SetFace(4);
    b->SetFace(4);
    EXPECT_TRUE(a->Matches(b.get()));
    b->SetType(TILE_TYPE_ALIBI);
    EXPECT_FALSE(a->Matches(b.get())) << "same face, other type";
    b->SetType(0);
    b->SetFace(5);
    EXPECT_FALSE(a->Matches(b.get()));
    EXPECT_FALSE(a->Matches(nullptr));
}

TEST_F(TileTest, RemoveNeighbourDropsEveryOccurrence) {
    auto tile = NewTile(), n = NewTile(), keep = NewTile();
    // Lists as a relink over already linked tiles used to leave them: the same neighbour twice.
    for (int i = 0; i < 2; ++i) {
        tile->AddLeft(n.get());
        tile->AddAbove(n.get());
    }
    tile->AddRight(keep.get());
    // One call has to clear the neighbour from each list. A single entry left in the above list
    // would keep the tile covered by something that is gone.
    tile->RemoveNeighbour(n.get());
    EXPECT_TRUE(tile->Left().empty());
    EXPECT_TRUE(tile->Above().empty());
    ASSERT_EQ(tile->Right().size(), 1u);
    EXPECT_TRUE(tile->IsFree());
    tile->ClearLinks();
    EXPECT_TRUE(tile->Right().empty());
}

// Grid cell, home pixel and deal index belong to the place and are exchanged. Face and type belong
// to the tile and stay, so a now has the cell 7,8,1 but still shows face 3.
TEST_F(TileTest, SwapPlacesExchangesPlaceNotKind) {
    auto a = NewTile(), b = NewTile();
    a->SetFace(3);
    b->SetSpecialType(TILE_TYPE_DNA);
    a->SetGridCoords(1, 2, 3);
    a->SetGridPixel(10, 20);
    a->SetDealIndex(4);
    b->SetGridCoords(7, 8, 1);
    b->SetGridPixel(70, 80);
    b->SetDealIndex(9);
    a->SwapPlaces(b.get());
    EXPECT_EQ(boardtest::CellOf(a.get()), "7,8,1");
    EXPECT_EQ(boardtest::CellOf(b.get()), "1,2,3");
    EXPECT_EQ(a->GetHomeX(), 70);
    EXPECT_EQ(b->GetHomeY(), 20);
    EXPECT_EQ(a->GetDealIndex(), 9);
    EXPECT_EQ(a->GetFace(), 3);
    EXPECT_EQ(b->GetType(), TILE_TYPE_DNA);
}

// The face is drawn at offset 2,3 and covers the pixels up to 28,39, so the points just outside it
// show the base. At 40,50 the frame lies outside the 35 by 46 tile and stays empty.
TEST_F(TileTest, DrawsBaseAndFaceCellsAtTheirOffsets) {
    auto tile = NewTile();
    tile->SetFace(12);
    MemoryImage frame(60, 60);
    Graphics g(&frame);
    tile->Draw(&g);
    EXPECT_EQ(frame.PixelAt(0, 0), boardtest::BaseCellColour(0));
    EXPECT_EQ(frame.PixelAt(1, 2), boardtest::BaseCellColour(0));
    EXPECT_EQ(frame.PixelAt(2, 3), boardtest::FaceCellColour(12));
    EXPECT_EQ(frame.PixelAt(28, 39), boardtest::FaceCellColour(12));
    EXPECT_EQ(frame.PixelAt(29, 40), boardtest::BaseCellColour(0));
    EXPECT_EQ(frame.PixelAt(40, 50), 0u);

    frame.Clear();
    tile->SetFaceShown(false);
    tile->Draw(&g);
    EXPECT_EQ(frame.PixelAt(10, 10), boardtest::BaseCellColour(0));

    // A spun tile is drawn rotated: the corner of its rectangle is no longer covered.
    frame.Clear();
    tile->SetFaceShown(true);
    tile->SetSpinAngle(0.7f);
    // A second Graphics is used so that the shift does not affect g. With the tile at 10,5, the
    // point 17,22 further in is close to its centre, which stays covered at any angle.
    Graphics g2(&frame);
    g2.Translate(10, 5);
    tile->Draw(&g2);
    EXPECT_EQ(frame.PixelAt(10, 5), 0u);
    EXPECT_NE(frame.PixelAt(10 + 17, 5 + 22), 0u);
}

TEST_F(TileTest, GlowPassDrawsAnEnlargedTintedCopy) {
    auto tile = NewTile();
    MemoryImage plain(60, 60), glowing(60, 60);
    Graphics gp(&plain), gg(&glowing);
    gp.Translate(10, 5);
    gg.Translate(10, 5);
    tile->Draw(&gp);
    tile->SetGlow();
    // After 75 updates the counter is at the top of the wave, where the intensity is 1 and the
    // tint is strongest.
    for (int i = 0; i < 75; ++i) tile->UpdateByFraction(1.0f); // brightest
    tile->Draw(&gg);
    // Outside the tile's own rectangle only the enlarged copy reaches.
    EXPECT_EQ(plain.PixelAt(8, 3), 0u);
    EXPECT_NE(glowing.PixelAt(8, 3), 0u);
    for (auto [x, y] : {std::pair{25, 25}, std::pair{27, 30}}) {
        const Color before = Color::FromARGB(plain.PixelAt(x, y));
        const Color after = Color::FromARGB(glowing.PixelAt(x, y));
        EXPECT_EQ(after.r, before.r) << x; // tinted by (255, 100, 100): red kept, the rest dimmed
        EXPECT_LT(after.g, before.g) << x;
    }
}

// The mouse, through a real widget tree.
class TileMouseTest : public TileTest {
protected:
    // Builds the chain manager, board, tile. The tile covers 100 to 134 across and 100 to 145
    // down, so 110,110 is on it and 300,300 is off it. Its deal index 7 is the number that appears
    // in the recorded events.
    void SetUp() override {
        widgets.AddChild(&board);
        tile = NewTile();
        tile->MoveTo(100, 100);
        board.AddChild(tile.get());
        tile->SetDealIndex(7);
        tile->SetHoverBaseCell(1);
    }
    // The fixture owns the tile and destroys it before the board, so the links in the tree are
    // undone first. Otherwise the board would be left with a child that no longer exists.
    void TearDown() override {
        board.RemoveAllChildren();
        widgets.RemoveAllChildren();
    }
    WidgetManager widgets{800, 600};
    std::unique_ptr<TessaryTile> tile;
};

TEST_F(TileMouseTest, LeftPressThenReleaseIsAClick) {
    widgets.MouseMove(110, 110);
    EXPECT_EQ(tile->GetShownBaseCell(), 1);
    widgets.MouseDown(110, 110, MOUSE_LEFT);
    // The press alone reports nothing. So far there is just the enter event, and the click follows
    // on release.
    EXPECT_TRUE(board.events.size() == 1u);
    widgets.MouseUp(110, 110, MOUSE_LEFT);
    widgets.MouseMove(300, 300);
    EXPECT_EQ(tile->GetShownBaseCell(), 0);
    EXPECT_EQ(board.events, (std::vector<std::string>{"enter 7", "click 7", "leave 7"}));
}

TEST_F(TileMouseTest, OtherButtonsAndBareReleasesReportNothing) {
    widgets.MouseMove(110, 110);
    widgets.MouseDown(110, 110, MOUSE_RIGHT);
    widgets.MouseUp(110, 110, MOUSE_RIGHT);
    // Called directly, without a press before it. A release counts as a click only if the tile was
    // pressed first.
    tile->MouseRelease(5, 5);
    EXPECT_EQ(board.events, (std::vector<std::string>{"enter 7"}));
}

// Hovering changes the base cell only on a tile that is free to play. Enter and leave are still
// passed to the board, whatever state the tile is in.
TEST_F(TileMouseTest, CoveredOrBaggedTileShowsNoHoverButStillReports) {
    TessaryTile other(&board, art.Faces(), art.MiniFaces(), art.Bases());
    tile->AddAbove(&other);
    widgets.MouseMove(110, 110);
    EXPECT_EQ(tile->GetShownBaseCell(), 0);
    widgets.MouseMove(300, 300);
    // The cover is taken away so that the bagged mark alone has to suppress the hover. It also
    // removes the pointer to other, which is destroyed at the end of this test.
    tile->ClearLinks();
    tile->SetBagged(true);
    widgets.MouseMove(110, 110);
    EXPECT_EQ(tile->GetShownBaseCell(), 0);
    widgets.MouseMove(300, 300);
    EXPECT_EQ(board.events, (std::vector<std::string>{"enter 7", "leave 7", "enter 7", "leave 7"}));
}

TEST_F(TileMouseTest, LosingThePressToARemovalOrAFlightIsNoClick) {
    widgets.MouseMove(110, 110);
    widgets.MouseDown(110, 110, MOUSE_LEFT);
    // Removing the tile from the tree while the button is down drops the press, so the release
    // finds nothing to click.
    board.RemoveChild(tile.get()); // as a shuffle does
    widgets.MouseUp(110, 110, MOUSE_LEFT);
    board.AddChild(tile.get());

    // Leaving and coming back makes the manager find the tile again after it was put back into the
    // tree.
    widgets.MouseMove(300, 300);
    widgets.MouseMove(110, 110);
    widgets.MouseDown(110, 110, MOUSE_LEFT);
    // A flight disables the tile, and that cancels the press as well. The release at the old spot
    // is therefore no click, and the tile does not stay marked as pressed.
    tile->FlyTo(400, 400); // takes off: disabled
    widgets.MouseUp(110, 110, MOUSE_LEFT);
    for (const std::string& e : board.events) EXPECT_NE(e, "click 7");
    EXPECT_FALSE(tile->IsPressed());
}

} // namespace
