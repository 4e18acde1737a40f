/*
 * Moves a two-cell piece through its board's grid and lets the picture catch up. The grid changes
 * at once in MoveTo, TryTurn and RemoveCell, while Animate brings mY and the drawn angle to the
 * new place over later ticks; the column has no slide, so a sideways move shows in the next frame.
 * The state decides which half MoveTo carries and Draw shows. Place has to enter the cells before
 * the piece moves, because a move vacates the old cells and occupies new ones.
 */
#include "boards/minigames/ReconPiece.h"

#include <algorithm>
#include <cmath>

#include "boards/minigames/ReconBoard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "res/Res.h"

namespace Sexy {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Added to the fall speed each tick. From rest the speeds run 0.5, 1, 1.5 and so on, so a row of
// 44 pixels takes 13 ticks: 39 after 12, then 45.5, cut back to 44.
constexpr float kFallAcceleration = 0.5f;
// Settling pieces fall faster the lower they are: 0.5 × y / 1905 per tick.
constexpr float kSettleAccelerationDivisor = 1905.0f;
constexpr float kTurnAcceleration = 0.5f;

int RowOf(int cell) { return ReconBoard::Row(cell); }
int ColumnOf(int cell) { return ReconBoard::Column(cell); }

} // namespace

ReconPiece::ReconPiece(ReconBoard* board) : mBoard(board) {
    // Two statements: colour A is drawn first.
    mColourA = int(NextRandom() % kColours);
    mColourB = int(NextRandom() % kColours);
}

ReconPiece::ReconPiece(ReconBoard* board, int colourA, int colourB)
    : mBoard(board), mColourA(colourA), mColourB(colourB) {}

// Plain arithmetic without a check: the result may lie outside the grid or wrap into the next row.
// Cell 9 at angle 90 gives 8, the far end of the row above; TryTurn tests for both.
int ReconPiece::PartnerCell(int cellA, int angle) {
    switch (angle) {
    case 90: return cellA - 1;
    case 180: return cellA - ReconBoard::kColumns;
    case 270: return cellA + 1;
    default: return cellA + ReconBoard::kColumns;
    }
}

// Hidden rows come out above the well: row 0 gives -2 × 44 + 63 = -25, row 2 gives 63.
float ReconPiece::RowY(int row) {
    return float((row - ReconBoard::kHiddenRows) * ReconBoard::kCellSize + ReconBoard::kWellTop);
}

bool ReconPiece::Place() {
    // Both cells are tested before either is written, so a refused piece leaves the grid
    // untouched.
    if (mBoard->IsBlocked(mCellA) || mBoard->IsBlocked(mCellB)) return false;
    mBoard->Occupy(mCellA, this);
    mBoard->Occupy(mCellB, this);
    return true;
}

bool ReconPiece::MoveLeft() {
    // The cell whose left neighbour is its own partner needs no test.
    const bool testA = mAngle != 90;
    const bool testB = mAngle != 270;
    // The column test is needed beside the grid test: cell 9 is column 0 of row 1, and 9 - 1 = 8
    // is a real cell at the right end of row 0.
    if (testA && (ColumnOf(mCellA) == 0 || mBoard->IsBlocked(mCellA - 1))) return false;
    if (testB && (ColumnOf(mCellB) == 0 || mBoard->IsBlocked(mCellB - 1))) return false;
    MoveTo(mCellA - 1);
    return true;
}

bool ReconPiece::MoveRight() {
    const bool testA = mAngle != 270;
    const bool testB = mAngle != 90;
    const int last = ReconBoard::kColumns - 1;
    if (testA && (ColumnOf(mCellA) == last || mBoard->IsBlocked(mCellA + 1))) return false;
    if (testB && (ColumnOf(mCellB) == last || mBoard->IsBlocked(mCellB + 1))) return false;
    MoveTo(mCellA + 1);
    return true;
}

void ReconPiece::DropRow() {
    if (mState != STATE_FALLING) return;
    // A cell whose lower neighbour is its partner is not tested.
    const bool blockedA = mAngle != 0 && mBoard->IsBlocked(mCellA + ReconBoard::kColumns);
    const bool blockedB = mAngle != 180 && mBoard->IsBlocked(mCellB + ReconBoard::kColumns);
    if (blockedA || blockedB) {
        // The state changes before the board is told, so IsLanded already holds inside
        // PieceLanded.
        mState = STATE_LANDED;
        mBoard->PieceLanded(this);
        return;
    }
    MoveTo(mCellA + ReconBoard::kColumns);
}

bool ReconPiece::TryTurn(int newAngle) {
    const int newB = PartnerCell(mCellA, newAngle);
    // A partner more than one column away has wrapped round to the other side of the well.
    if (!ReconBoard::InGrid(newB) || std::abs(ColumnOf(newB) - ColumnOf(mCellA)) >= 2 || mBoard->IsBlocked(newB))
        return false;
    mBoard->Vacate(mCellB, this);
    mCellB = newB;
    mBoard->Occupy(mCellB, this);
    mAngle = newAngle;
    return true;
}

// Steps the angle 0, 90, 180, 270, 0. When the clockwise side is taken the piece turns the other
// way instead, so false means that both sides are blocked. On a clockwise turn only mAngle jumps;
// mDrawnAngle follows in Animate.
bool ReconPiece::RotateClockwise() {
    const int newAngle = mAngle == 270 ? 0 : mAngle + 90;
    if (!TryTurn(newAngle)) return RotateCounterClockwise();
    mTurningClockwise = true;
    mBoard->PlayGameSound(SOUND_LAB_SPIN);
    return true;
}

bool ReconPiece::RotateCounterClockwise() {
    const int newAngle = mAngle == 0 ? 270 : mAngle - 90;
    if (!TryTurn(newAngle)) return false;
    mDrawnAngle = newAngle;
    mTurnSpeed = 0;
    mTurningClockwise = false;
    mBoard->PlayGameSound(SOUND_LAB_SPIN);
    return true;
}

void ReconPiece::MoveTo(int cell) {
    int moved = cell;
    switch (mState) {
    case STATE_ONLY_A:
        mBoard->Vacate(mCellA, this);
        mCellA = cell;
        mBoard->Occupy(mCellA, this);
        break;
    case STATE_ONLY_B:
        mBoard->Vacate(mCellB, this);
        mCellB = cell;
        mBoard->Occupy(mCellB, this);
        break;
    case STATE_FALLING:
    case STATE_LANDED:
        // Both old cells are vacated first because old and new overlap: an upright piece at 4 and
        // 13 drops to 13 and 22, and vacating 13 last would wipe out the new cell A.
        mBoard->Vacate(mCellA, this);
        mBoard->Vacate(mCellB, this);
        mCellA = cell;
        mCellB = PartnerCell(cell, mAngle);
        mBoard->Occupy(mCellA, this);
        mBoard->Occupy(mCellB, this);
        break;
    default:
        return;
    }
    SetTargetForCell(moved);
}

void ReconPiece::SetTargetForCell(int cell) {
    mTargetY = RowY(RowOf(cell));
    if (mY != mTargetY) mAnimating = true;
}

void ReconPiece::SnapToTarget() {
    mTargetY = RowY(RowOf(PresentCell() < 0 ? 0 : PresentCell()));
    mY = mTargetY;
    mFallSpeed = 0;
    mAnimating = false;
}

void ReconPiece::RemoveCell(int cell) {
    // A half already removed holds -1, so without this test a call with -1 would match it.
    if (cell < 0) return;
    if (cell == mCellA) {
        mBoard->Vacate(mCellA, this);
        mCellA = -1;
        if (mCellB < 0) {
            mState = STATE_GONE;
        } else {
            mState = STATE_ONLY_B;
            // mY followed cell A until now. B may lie in another row, so the height jumps to B's
            // row instead of sliding there.
            mY = mTargetY = RowY(RowOf(mCellB));
        }
    } else if (cell == mCellB) {
        mBoard->Vacate(mCellB, this);
        mCellB = -1;
        mState = mCellA < 0 ? STATE_GONE : STATE_ONLY_A;
    }
}

int ReconPiece::ColourAt(int cell) const {
    if (cell < 0) return -1;
    if (cell == mCellA) return mColourA;
    if (cell == mCellB) return mColourB;
    return -1;
}

bool ReconPiece::RestsOnSomething() const {
    if (mState == STATE_ONLY_A || mState == STATE_ONLY_B) return true;
    return (mAngle != 0 && mBoard->IsBlocked(mCellA + ReconBoard::kColumns)) ||
           (mAngle != 180 && mBoard->IsBlocked(mCellB + ReconBoard::kColumns));
}

void ReconPiece::Animate() {
    if (mState == STATE_GONE) return;

    // Drawn at its target since the last tick: it is at rest, even when no frame came between.
    if (mY == mTargetY && mAnimating && mFallSpeed == 0) mAnimating = false;

    if (mTargetY > mY) {
        if (mState == STATE_FALLING) {
            mFallSpeed += kFallAcceleration;
        } else {
            // Above the visible well y is small or negative and would give no pull at all; such
            // a piece settles as one at the well's top does.
            const float y = std::max(mY, float(ReconBoard::kWellTop));
            mFallSpeed += kFallAcceleration * y / kSettleAccelerationDivisor;
        }
        mY += mFallSpeed;
        if (mY >= mTargetY) {
            mY = mTargetY;
            mFallSpeed = 0;
            // Reaching the target is not yet landing: a falling piece with free cells below it
            // makes no sound here and waits for the next DropRow.
            if (RestsOnSomething()) mBoard->PlayGameSound(SOUND_LAB_LAND);
        }
        mBoard->RequestRedraw();
    } else if (mTargetY < mY) {
        // Nothing moves a piece up; should a target ever lie above, it is taken at once.
        mY = mTargetY;
        mFallSpeed = 0;
    }

    if (mDrawnAngle != mAngle) {
        if (!mTurningClockwise) {
            mDrawnAngle = mAngle;
            mTurnSpeed = 0;
        } else {
            // Going from 270 to 0, the difference of -270 becomes 90 degrees left. With the speed
            // growing by 0.5 a tick, a quarter turn from rest ends on the 19th tick.
            mTurnSpeed += kTurnAcceleration;
            // Clockwise the drawn angle only grows; the way left to go wraps past 360 to 0.
            double left = double(mAngle) - mDrawnAngle;
            while (left <= 0) left += 360.0;
            if (mTurnSpeed >= left) {
                mDrawnAngle = mAngle;
                mTurnSpeed = 0;
            } else {
                mDrawnAngle += mTurnSpeed;
                // Needed when a second turn begins before the first is drawn out: at 355, heading
                // for 90 with speed 9, the angle becomes 364 and is kept as 4.
                if (mDrawnAngle >= 360.0) mDrawnAngle -= 360.0;
            }
        }
        mBoard->RequestRedraw();
    }
}

void ReconPiece::Draw(Graphics* g) {
    if (mState == STATE_GONE || mState == STATE_NEXT) return;
    const bool lone = mState == STATE_ONLY_A || mState == STATE_ONLY_B;
    const Image* body = lone ? MINI_SINGLE_TILE : MINI_DOUBLE_TILE;
    const int present = PresentCell();
    const int x = ColumnOf(present) * ReconBoard::kCellSize + ReconBoard::kWellLeft;
    const float y = mY;
    const double theta = mDrawnAngle * kPi / 180.0;
    const int half = ReconBoard::kCellSize / 2;

    if (body) {
        if (!lone && mDrawnAngle != 0)
            g->DrawImageRotatedBy(body, float(x), y, -theta, float(half), float(half));
        else
            g->DrawImageF(body, float(x), y);
    }

    const Image* faces = MINI_DNA_FACES;
    if (faces) {
        const int cw = faces->CellWidth(), ch = faces->CellHeight();
        const int left = x + half - cw / 2;
        const int top = int(y + float(half) - float(ch) / 2.0f + 0.5f);
        if (mState != STATE_ONLY_B) g->DrawCell(faces, left, top, mColourA);
        if (mState == STATE_ONLY_B) {
            g->DrawCell(faces, left, top, mColourB);
        } else if (mState != STATE_ONLY_A) {
            // B's face moves on a circle of one cell's radius round A: angle 0 gives (0, 44) and
            // 90 gives (-44, 0), matching PartnerCell. Only its position turns; the face stays
            // upright.
            const int dx = int(-double(ReconBoard::kCellSize) * std::sin(theta));
            const int dy = int(double(ReconBoard::kCellSize) * std::cos(theta));
            g->DrawCell(faces, left + dx, top + dy, mColourB);
        }
    }
    if (mY == mTargetY) mAnimating = false;
}

} // namespace Sexy
