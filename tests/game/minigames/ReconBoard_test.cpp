// The DNA reconstruction: piece rules, matches and gravity on small wells, the drop timeline on
// the manual clock, one result per game, and whole games played with the arrow keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boards/hud/GameUI.h"
#include "boards/minigames/ReconBoard.h"
#include "boards/minigames/ReconPiece.h"
#include "framework/util/Random.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/minigames/MiniGameTestSupport.h"
#include "tests/support/FixedRandom.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/KestDialog.h"

using namespace Sexy;
using minitest::TheSuspect;

namespace {

class ReconTest : public minitest::MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        if (HasFatalFailure()) return;
        board = std::make_unique<ReconBoard>(host.get(), TheSuspect());
        h.Widgets().AddChild(board.get());
        board->Reset();
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        MiniGameTest::TearDown();
        board.reset();
    }

    // A piece at rest with its cell A at a cell and its cell B at the angle's partner.
    ReconPiece* Put(int cellA, int angle, int colourA, int colourB, int state = ReconPiece::STATE_LANDED) {
        auto piece = std::make_unique<ReconPiece>(board.get(), colourA, colourB);
        piece->SetAngle(angle);
        piece->SetCells(cellA, ReconPiece::PartnerCell(cellA, angle));
        piece->SetState(state);
        EXPECT_TRUE(piece->Place()) << "cell " << cellA << " angle " << angle;
        piece->SnapToTarget();
        return board->AdoptPiece(std::move(piece));
    }
    // A lone half left of a piece, at rest.
    ReconPiece* Lone(int cell, int colour) {
        auto piece = std::make_unique<ReconPiece>(board.get(), colour, colour);
        piece->SetCells(cell, -1);
        piece->SetState(ReconPiece::STATE_ONLY_A);
        board->Occupy(cell, piece.get());
        piece->SnapToTarget();
        return board->AdoptPiece(std::move(piece));
    }
    // One row of lone halves: a digit is a colour, anything else an empty cell.
    void Fill(int row, const std::string& cells) {
        for (int column = 0; column < int(cells.size()) && column < ReconBoard::kColumns; ++column)
            if (cells[size_t(column)] >= '0' && cells[size_t(column)] <= '4')
                Lone(row * ReconBoard::kColumns + column, cells[size_t(column)] - '0');
    }
    // What the grid holds, row by row: the colour at each cell, '.' for none.
    std::string Row(int row) const {
        std::string out;
        for (int column = 0; column < ReconBoard::kColumns; ++column) {
            const int cell = row * ReconBoard::kColumns + column;
            const ReconPiece* piece = board->PieceAt(cell);
            out += piece ? char('0' + piece->ColourAt(cell)) : '.';
        }
        return out;
    }
    // Runs the board's update until nothing is pending or moving (the board must be running).
    void Settle(int maxTicks = 2000) {
        for (int i = 0; i < maxTicks; ++i) {
            board->Update();
            bool moving = false;
            for (const auto& piece : board->Pieces()) moving = moving || piece->IsMovingDown() || piece->IsAnimating();
            if (!board->IsSettlePending() && !board->IsGravityPending() && !moving) return;
        }
        ADD_FAILURE() << "the well did not come to rest";
    }
    int StoryDialogs() const { return int(board->GetDialogManager()->Dialogs().size()); }

    std::unique_ptr<ReconBoard> board;
};

// ------------------------------------------------------------------ piece rules

TEST_F(ReconTest, CellBLiesBelowLeftAboveOrRightOfCellA) {
    EXPECT_EQ(ReconPiece::PartnerCell(40, 0), 49);
    EXPECT_EQ(ReconPiece::PartnerCell(40, 90), 39);
    EXPECT_EQ(ReconPiece::PartnerCell(40, 180), 31);
    EXPECT_EQ(ReconPiece::PartnerCell(40, 270), 41);
    EXPECT_FLOAT_EQ(ReconPiece::RowY(0), -25.0f);
    EXPECT_FLOAT_EQ(ReconPiece::RowY(1), 19.0f);
    EXPECT_FLOAT_EQ(ReconPiece::RowY(12), 503.0f);
    EXPECT_TRUE(board->IsBlocked(-1));
    EXPECT_TRUE(board->IsBlocked(ReconBoard::kCells));
    EXPECT_FALSE(board->IsBlocked(0));
}

TEST_F(ReconTest, MovesStopAtTheWallsAndAtTakenCells) {
    struct Case {
        int cellA, angle, blocker;
        bool left, right;
    } cases[] = {
        {45, 0, -1, false, true},   // column 0
        {45, 270, -1, false, true}, // B to the right: A is the left cell
        {53, 90, -1, true, false},  // column 8 with B to the left: A is the right cell
        {53, 0, -1, true, false},
        {49, 0, 57, false, true},   // B's left neighbour taken
        {49, 0, 50, true, false},   // A's right neighbour taken
        {49, 180, 47, true, true},  // a taken cell beyond the neighbours
    };
    for (const Case& c : cases) {
        board->Reset();
        if (c.blocker >= 0) Lone(c.blocker, 4);
        ReconPiece* piece = Put(c.cellA, c.angle, 0, 1, ReconPiece::STATE_FALLING);
        EXPECT_EQ(piece->MoveLeft(), c.left) << c.cellA << "/" << c.angle;
        if (c.left) {
            EXPECT_EQ(piece->CellA(), c.cellA - 1);
            EXPECT_EQ(piece->CellB(), ReconPiece::PartnerCell(c.cellA - 1, c.angle));
            EXPECT_EQ(board->PieceAt(c.cellA - 1), piece);
            piece->MoveRight();
        }
        EXPECT_EQ(piece->CellA(), c.cellA);
        EXPECT_EQ(piece->MoveRight(), c.right) << c.cellA << "/" << c.angle;
        if (!c.right) {
            EXPECT_EQ(piece->CellA(), c.cellA);
        }
        // A move takes both cells along and leaves nothing behind.
        int held = 0;
        for (int cell = 0; cell < ReconBoard::kCells; ++cell) held += board->PieceAt(cell) == piece;
        EXPECT_EQ(held, 2);
    }
}

TEST_F(ReconTest, TurnsFallBackAnticlockwiseAndNeverWrapOrEnterTakenCells) {
    struct Case {
        int cellA, angle, blocker;
        int angleAfter, cellBAfter;
        bool spun, clockwise;
    } cases[] = {
        {53, 0, -1, 90, 52, true, true},
        {53, 90, -1, 180, 44, true, true},
        {49, 180, -1, 270, 50, true, true},
        {49, 270, -1, 0, 58, true, true},
        {45, 0, -1, 270, 46, true, false},  // column 0: 90 would wrap to column 8 of the row above
        {53, 180, -1, 90, 52, true, false}, // column 8: 270 would wrap to column 0 of the row below
        {4, 90, -1, 0, 13, true, false},    // row 0: 180 lies outside the well
        {49, 0, 48, 270, 50, true, false},  // the clockwise cell is taken
        {45, 0, 46, 0, 54, false, true},    // both refused: nothing turns, nothing sounds
    };
    for (const Case& c : cases) {
        board->Reset();
        if (c.blocker >= 0) Lone(c.blocker, 4);
        ReconPiece* piece = Put(c.cellA, c.angle, 0, 1, ReconPiece::STATE_FALLING);
        const int spins = Played("SOUND_LAB_SPIN");
        EXPECT_EQ(piece->RotateClockwise(), c.spun) << c.cellA << "/" << c.angle;
        EXPECT_EQ(piece->CellA(), c.cellA) << "cell A never moves in a turn";
        EXPECT_EQ(piece->Angle(), c.angleAfter) << c.cellA << "/" << c.angle;
        EXPECT_EQ(piece->CellB(), c.cellBAfter) << c.cellA << "/" << c.angle;
        EXPECT_EQ(board->PieceAt(c.cellBAfter), piece);
        EXPECT_EQ(Played("SOUND_LAB_SPIN") - spins, c.spun ? 1 : 0);
        if (c.spun) {
            EXPECT_EQ(piece->TurnsClockwise(), c.clockwise);
            // An anticlockwise turn is drawn at once; a clockwise one is still to be drawn.
            EXPECT_EQ(piece->DrawnAngle() == c.angleAfter, !c.clockwise);
            const int oldB = ReconPiece::PartnerCell(c.cellA, c.angle);
            if (oldB != c.blocker) {
                EXPECT_EQ(board->PieceAt(oldB), nullptr);
            }
        }
    }
}

TEST_F(ReconTest, AClockwiseQuarterTurnIsDrawnInNineteenTicksAlsoPastThreeSixty) {
    ReconPiece* piece = Put(49, 270, 0, 1, ReconPiece::STATE_FALLING);
    ASSERT_TRUE(piece->RotateClockwise());
    ASSERT_EQ(piece->Angle(), 0);
    int ticks = 0;
    double last = piece->DrawnAngle();
    while (piece->DrawnAngle() != 0 && ticks < 100) {
        piece->Animate();
        ++ticks;
        if (piece->DrawnAngle() != 0) {
            EXPECT_GT(piece->DrawnAngle(), last) << "the drawn angle only grows";
            last = piece->DrawnAngle();
        }
    }
    EXPECT_EQ(ticks, 19);
    ASSERT_TRUE(piece->RotateClockwise());
    ticks = 0;
    while (piece->DrawnAngle() != 90 && ticks < 100) {
        piece->Animate();
        ++ticks;
    }
    EXPECT_EQ(ticks, 19);
}

TEST_F(ReconTest, APieceLandsWhenTheCellUnderEitherHalfIsTaken) {
    struct Case {
        int cellA, angle, blocker;
        bool lands;
    } cases[] = {
        {40, 0, 58, true},    // under B
        {40, 0, -1, false},
        {40, 180, 49, true},  // under A, B above it
        {40, 90, 48, true},   // under B, to the left
        {40, 90, 49, true},   // under A
        {40, 270, 50, true},  // under B, to the right
        {40, 270, 48, false}, // beside, not under
        {99, 0, -1, true},    // B in the bottom row
    };
    for (const Case& c : cases) {
        board->Reset();
        board->Start();
        if (c.blocker >= 0) Lone(c.blocker, 4);
        ReconPiece* piece = Put(c.cellA, c.angle, 0, 1, ReconPiece::STATE_FALLING);
        ASSERT_EQ(board->FallingPiece(), piece);
        piece->DropRow();
        if (c.lands) {
            EXPECT_EQ(piece->GetState(), ReconPiece::STATE_LANDED) << c.cellA << "/" << c.angle;
            EXPECT_EQ(piece->CellA(), c.cellA);
            EXPECT_EQ(board->FallingPiece(), nullptr);
        } else {
            EXPECT_EQ(piece->GetState(), ReconPiece::STATE_FALLING) << c.cellA << "/" << c.angle;
            EXPECT_EQ(piece->CellA(), c.cellA + ReconBoard::kColumns);
            EXPECT_EQ(board->PieceAt(ReconPiece::PartnerCell(c.cellA + ReconBoard::kColumns, c.angle)), piece);
            EXPECT_TRUE(piece->IsMovingDown());
        }
    }
}

TEST_F(ReconTest, TheDownKeyHurriesTheSlideButNeverSkipsARow) {
    board->Start();
    board->Freeze();
    ReconPiece* piece = Put(4, 0, 0, 1, ReconPiece::STATE_FALLING);
    int plain = 0;
    piece->DropRow();
    while (piece->IsMovingDown()) {
        piece->Animate();
        ++plain;
    }
    EXPECT_EQ(plain, 13) << "44 pixels at 0.5 more each tick";
    EXPECT_EQ(Played("SOUND_LAB_LAND"), 0) << "nothing under it yet";

    piece->DropRow();
    piece->Animate();
    const int cell = piece->CellA();
    board->KeyDown(KEYCODE_DOWN); // still sliding: three more steps, same row
    EXPECT_EQ(piece->CellA(), cell);
    int rest = 0;
    while (piece->IsMovingDown()) {
        piece->Animate();
        ++rest;
    }
    EXPECT_EQ(rest, 13 - 1 - 3);
    board->KeyDown(KEYCODE_DOWN); // at rest: one row at once
    EXPECT_EQ(piece->CellA(), cell + ReconBoard::kColumns);
    EXPECT_EQ(board->LastDrop(), GetTickCount());
}

// ------------------------------------------------------------------ matches and gravity

TEST_F(ReconTest, ALandingCompletesAGroupThroughEachHalf) {
    board->Start();
    Fill(12, "111..2222");
    // A and B both land in row 12: A (colour 1) joins the 1s, B (colour 2) the 2s.
    ReconPiece* piece = Put(102, 270, 1, 2, ReconPiece::STATE_FALLING);
    piece->DropRow();
    piece->DropRow();
    EXPECT_EQ(piece->GetState(), ReconPiece::STATE_GONE);
    EXPECT_EQ(board->MatchesMade(), 4 + 5);
    EXPECT_EQ(Played("SOUND_LAB_MATCH"), 1);
    EXPECT_TRUE(board->IsGravityPending());
    EXPECT_EQ(Row(12), ".........");
}

TEST_F(ReconTest, GroupsOfThreeStayAndTheHiddenRowsAreReachedOnlyFromAbove) {
    board->Start();
    // A column of 1s from row 1 down to row 4.
    for (int row = 1; row <= 4; ++row) Lone(row * 9, 1);
    EXPECT_EQ(board->FloodFill(36, 1), 3) << "from the visible well the flood stops at row 2";
    board->ResolveMatches(board->PieceAt(36));
    EXPECT_EQ(board->MatchesMade(), 0);
    board->ResolveMatches(board->PieceAt(9));
    EXPECT_EQ(board->MatchesMade(), 4) << "from row 1 it runs down into the well";
    EXPECT_EQ(board->PieceAt(9), nullptr);

    // A lone half's missing cell has no group and reads nothing outside the grid.
    ReconPiece* lone = Lone(100, 3);
    EXPECT_EQ(board->FloodFill(-1, 3), 0);
    board->ResolveMatches(lone);
    EXPECT_EQ(lone->GetState(), ReconPiece::STATE_ONLY_A);
}

TEST_F(ReconTest, ThePieceUnderControlIsNoPartOfAGroup) {
    board->Start();
    Fill(12, "111......");
    ReconPiece* falling = Put(11 * 9 + 3, 0, 1, 1, ReconPiece::STATE_FALLING); // B beside the 1s
    ReconPiece* landed = board->PieceAt(110);
    board->ResolveMatches(landed);
    EXPECT_EQ(board->MatchesMade(), 0);
    EXPECT_EQ(falling->GetState(), ReconPiece::STATE_FALLING);
    EXPECT_EQ(board->FallingPiece(), falling);
}

TEST_F(ReconTest, GravityDropsHalvesStraightAndWholePiecesByTheirSecondCell) {
    board->Start();
    board->Freeze();
    Fill(12, "2.3......");
    ReconPiece* lone = Lone(5 * 9 + 4, 0);                // mid-air
    ReconPiece* upright = Put(5 * 9 + 0, 0, 1, 0);      // A above B, over the 2
    ReconPiece* flipped = Put(6 * 9 + 2, 180, 4, 1);    // B above A, over the 3
    ReconPiece* flat = Put(5 * 9 + 7, 90, 3, 4);        // B at column 6: both need support
    Fill(12, ".......4.");                               // only column 7 has a floor
    board->ApplyGravity();
    EXPECT_TRUE(board->IsSettlePending());
    EXPECT_EQ(lone->CellA(), 12 * 9 + 4);
    EXPECT_EQ(upright->CellA(), 10 * 9 + 0);
    EXPECT_EQ(upright->CellB(), 11 * 9 + 0);
    EXPECT_EQ(flipped->CellA(), 11 * 9 + 2);
    EXPECT_EQ(flipped->CellB(), 10 * 9 + 2);
    EXPECT_EQ(flat->CellA(), 11 * 9 + 7) << "the higher landing row holds both cells";
    EXPECT_EQ(flat->CellB(), 11 * 9 + 6);
    Settle();
    EXPECT_EQ(Row(10), "1.1......");
    EXPECT_EQ(Row(11), "0.4...43.");
    EXPECT_EQ(Row(12), "2.3.0..4.");
    EXPECT_EQ(board->MatchesMade(), 0);
}

TEST_F(ReconTest, FallenCellsCompleteGroupsOnceTheyRest) {
    board->Start();
    board->Freeze();
    Fill(12, "1113332..");
    Fill(11, "...1.....");
    // The 3s go, and the 1 that stood on them falls into the row of 1s.
    ReconPiece* trigger = Put(11 * 9 + 4, 270, 3, 3);
    board->ResolveMatches(trigger);
    EXPECT_EQ(board->MatchesMade(), 5);
    Settle();
    EXPECT_EQ(board->MatchesMade(), 5 + 4);
    EXPECT_EQ(Row(11), ".........");
    EXPECT_EQ(Row(12), "......2..");
    EXPECT_EQ(Played("SOUND_LAB_MATCH"), 2);
}

TEST_F(ReconTest, SettlingPiecesAboveTheWellStillReachTheirTarget) {
    board->Start();
    board->Freeze();
    ReconPiece* lone = Lone(4, 2); // row 0: y = -25
    Fill(12, "....0....");
    board->ApplyGravity();
    EXPECT_EQ(lone->CellA(), 11 * 9 + 4);
    Settle(500);
    EXPECT_FLOAT_EQ(lone->Y(), ReconPiece::RowY(11));
}

// ------------------------------------------------------------------ timeline and results

TEST_F(ReconTest, PiecesDropOnTheClockAtTheProfilesInterval) {
    struct Case {
        int reputation; // -1: no profile
        double interval;
        int required;
    } cases[] = {{-1, 500, 20}, {0, 600, 30}, {50000, 400, 90}};
    for (const Case& c : cases) {
        host->profile = nullptr;
        if (c.reputation >= 0) {
            NewProfile();
            host->profile->reputation = c.reputation;
        }
        board->Reset();
        EXPECT_EQ(board->FallInterval(), c.interval);
        EXPECT_EQ(board->MatchesRequired(), c.required);
    }
    host->profile = nullptr;
    board->Reset();
    board->Start();
    // The first piece enters at the first update; later steps come when more than 500 ms
    // have passed, 51 ticks of 10 ms apart.
    std::vector<int> stepTicks, cells;
    uint32_t last = board->LastDrop();
    const ReconPiece* first = nullptr;
    for (int tick = 1; tick <= 800 && stepTicks.size() < 15; ++tick) {
        h.Tick();
        if (board->LastDrop() == last) continue;
        last = board->LastDrop();
        stepTicks.push_back(tick);
        const ReconPiece* falling = board->FallingPiece();
        if (!first) first = falling;
        cells.push_back(!falling ? -1 : falling == first ? falling->CellA() : 1000);
    }
    ASSERT_EQ(stepTicks.size(), 15u);
    EXPECT_EQ(stepTicks[0], 1);
    for (size_t i = 1; i < stepTicks.size(); ++i) EXPECT_EQ(stepTicks[i] - stepTicks[i - 1], 51) << "step " << i;
    // Spawned in rows 0-1, eleven drops bring B to row 12, the next step lands it and the one
    // after brings the next piece.
    for (int i = 0; i <= 11; ++i) EXPECT_EQ(cells[size_t(i)], 4 + 9 * i) << "step " << i;
    EXPECT_EQ(cells[12], -1);
    EXPECT_EQ(cells[13], 1000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetState(), ReconPiece::STATE_LANDED);
    EXPECT_EQ(ReconBoard::Row(first->CellB()), 12);

    // Frozen: no more steps, but the keys still move the piece.
    board->Freeze();
    ReconPiece* falling = board->FallingPiece();
    ASSERT_NE(falling, nullptr);
    const int cell = falling->CellA();
    h.Tick(200);
    EXPECT_EQ(falling->CellA(), cell);
    board->KeyDown(KEYCODE_LEFT);
    EXPECT_EQ(falling->CellA(), cell - 1);
}

TEST_F(ReconTest, OverflowAfterOverflowAndCompletionAfterOverflowGiveOneResult) {
    board->Start();
    board->Freeze();
    // Rows 10-12 of 0s in columns 0-5 waiting for the last two cells (20 in all), a 3 on top
    // that falls once they are gone, and two pillars in columns 7 and 8 (a checkerboard of 1s
    // and 2s) each carrying a piece in rows 0-1.
    Fill(12, "000000...");
    Fill(11, "000000...");
    Fill(10, "000000...");
    Fill(9, "3........");
    for (int row = 2; row <= 12; ++row) {
        Lone(row * 9 + 7, 1 + row % 2);
        Lone(row * 9 + 8, 1 + (row + 1) % 2);
    }
    Put(7, 0, 3, 4);
    Put(8, 0, 4, 3);
    ReconPiece* piece = Put(9 * 9 + 4, 270, 0, 0, ReconPiece::STATE_FALLING);
    piece->DropRow();
    ASSERT_EQ(board->MatchesMade(), 20);
    ASSERT_GE(board->MatchesMade(), board->MatchesRequired());
    Settle();
    EXPECT_FALSE(board->IsRunning());
    ASSERT_EQ(StoryDialogs(), 1) << "one result, however many endings the pass found";
    EXPECT_EQ(Played("SOUND_LAB_END_FAIL"), 1);
    EXPECT_EQ(Played("SOUND_LAB_END_SUCCESS"), 0);
    EXPECT_EQ(TopDialog(*board->GetDialogManager())->GetDialogId(), ReconBoard::kFailedDialogId);

    // Nothing more after the end: neither keys nor the abandon button.
    board->ButtonClicked(ReconBoard::kAbandonButtonId);
    EXPECT_EQ(StoryDialogs(), 1);
    ASSERT_TRUE(AnswerDialog(*board->GetDialogManager()));
    EXPECT_EQ(host->Count("recon done 0"), 1);
    EXPECT_EQ(host->Count("recon done 1"), 0);
}

TEST_F(ReconTest, KeysAfterTheEndMoveNothing) {
    board->Start();
    board->SpawnPiece();
    ReconPiece* falling = board->FallingPiece();
    ASSERT_NE(falling, nullptr);
    board->SetVisible(true);
    h.ClickWidget(board->AbandonButton());
    EXPECT_FALSE(board->IsRunning());
    const int cell = falling->CellA();
    for (int key : {KEYCODE_LEFT, KEYCODE_RIGHT, KEYCODE_UP, KEYCODE_DOWN}) board->KeyDown(key);
    EXPECT_EQ(falling->CellA(), cell);
    EXPECT_EQ(falling->Angle(), 0);
    EXPECT_EQ(StoryDialogs(), 1);
}

// ------------------------------------------------------------------ whole games

class ReconGameTest : public ReconTest {
protected:
    // Shows the board as the controller does and answers the tip when it is due.
    void Open() {
        h.Widgets().SetFocus(board.get());
        board->Reset();
        board->Show();
        h.Step(60);
    }
};

TEST_F(ReconGameTest, TheTipHoldsTheGameUntilItIsAnswered) {
    host->dueTips = {ReconBoard::kTutorialStep};
    Open();
    EXPECT_TRUE(host->Logged("tip 23 quiet"));
    EXPECT_TRUE(host->Logged("own tutorial 2 step 23"));
    EXPECT_TRUE(host->Logged("pause timer"));
    EXPECT_FALSE(board->IsRunning());
    h.Step(100);
    EXPECT_EQ(board->FallingPiece(), nullptr);
    ASSERT_TRUE(AnswerDialog(*board->GetDialogManager()));
    EXPECT_TRUE(host->Logged("start timer"));
    EXPECT_TRUE(board->IsRunning());
    h.Step(2);
    EXPECT_NE(board->FallingPiece(), nullptr) << "the first piece enters at once";
    EXPECT_EQ(board->GetUI()->Mode(), HUD_MODE_RECONSTRUCTION);
}

TEST_F(ReconGameTest, PlayedWithTheArrowKeysToAFailureAndAway) {
    Open();
    ASSERT_TRUE(board->IsRunning()) << "no tip due: the game starts at the end of the fade-in";
    // Steer each piece: one to the left wall, one turned and to the right, the rest dropped.
    for (int n = 0; n < 6; ++n) {
        ASSERT_TRUE(h.StepUntil([&] { return board->FallingPiece() && board->FallingPiece()->CellA() >= 9; }, 300));
        ReconPiece* piece = board->FallingPiece();
        if (n % 3 == 0) {
            for (int i = 0; i < 5; ++i) h.Key(KEYCODE_LEFT);
        }
        if (n % 3 == 1) {
            if (n == 4) {
                ASSERT_TRUE(h.StepUntil([&] { return ReconBoard::Row(piece->CellA()) >= 4; }, 300));
            }
            h.Key(KEYCODE_UP);
            if (n == 4) {
                h.Step(8); // mid-play, the turn still being drawn
                Save("recon_midplay.png");
            }
            for (int i = 0; i < 5; ++i) h.Key(KEYCODE_RIGHT);
        }
        ASSERT_TRUE(h.StepUntil([&] {
            if (board->FallingPiece() == piece && !piece->IsMovingDown()) h.Key(KEYCODE_DOWN);
            return board->FallingPiece() != piece;
        }, 3000));
        EXPECT_TRUE(piece->IsLanded() || piece->GetState() == ReconPiece::STATE_GONE);
    }
    EXPECT_EQ(board->PieceAt(12 * 9 + 0) != nullptr, true) << "the first piece went to the left wall";
    h.ClickWidget(board->AbandonButton());
    ASSERT_TRUE(AnswerDialog(*board->GetDialogManager()));
    EXPECT_EQ(host->calls.back(), "recon done 0");
    ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 200));
    EXPECT_TRUE(board->Pieces().empty()) << "reset at the end of the fade-out";
}

TEST_F(ReconGameTest, AGroupOfTwentyCompletesTheReconstruction) {
    FixedRandom zeros(0); // every piece 0 and 0
    SetRandomSource(&zeros);
    Open();
    ASSERT_TRUE(board->IsRunning());
    Fill(12, "00000000.");
    Fill(11, "000000...");
    Fill(10, "0000.....");
    // The first piece: down one row, turned so that B lies right of A, to columns 6 and 7.
    ASSERT_TRUE(h.StepUntil([&] { return board->FallingPiece() != nullptr; }, 10));
    ReconPiece* piece = board->FallingPiece();
    h.Key(KEYCODE_DOWN);
    for (int i = 0; i < 3; ++i) h.Key(KEYCODE_UP);
    ASSERT_EQ(piece->Angle(), 270);
    h.Key(KEYCODE_RIGHT);
    h.Key(KEYCODE_RIGHT);
    ASSERT_EQ(ReconBoard::Column(piece->CellA()), 6);
    ASSERT_TRUE(h.StepUntil([&] { return !board->IsRunning(); }, 6000));
    EXPECT_EQ(board->MatchesMade(), 20);
    ASSERT_TRUE(AnswerDialog(*board->GetDialogManager()));
    EXPECT_EQ(host->calls.back(), "recon done 1");
    EXPECT_EQ(Played("SOUND_LAB_END_SUCCESS"), 1);
    ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 200));
}

} // namespace
