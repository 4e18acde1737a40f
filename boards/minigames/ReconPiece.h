#pragma once
// One two-cell piece of the DNA reconstruction: cell A and cell B, each with its colour, the
// angle at which B lies from A, and the motion with which it slides into its row and turns.
// The piece reads and writes its board's grid; the board owns it.

namespace Sexy {

class Graphics;
class ReconBoard;

class ReconPiece {
public:
    enum State {
        STATE_NEXT = 0,     // waiting in the preview
        STATE_FALLING = 1,  // under the player's control
        STATE_ONLY_A = 2,   // landed, cell B gone
        STATE_ONLY_B = 3,   // landed, cell A gone
        STATE_LANDED = 4,   // landed whole
        STATE_GONE = 5,
    };
    static constexpr int kColours = 5;
    static constexpr int kStartCellA = 4;   // row 0, column 4
    static constexpr int kStartCellB = 13;  // row 1, column 4

    // Colours drawn from NextRandom, A first.
    explicit ReconPiece(ReconBoard* board);
    ReconPiece(ReconBoard* board, int colourA, int colourB);

    // Where cell B lies for cell A at an angle: 0 below, 90 left, 180 above, 270 right.
    static int PartnerCell(int cellA, int angle);
    // Screen y of a row's cells.
    static float RowY(int row);

    // Enters both cells in the grid; false when either is taken.
    bool Place();
    // Each returns whether the piece moved (or turned).
    bool MoveLeft();
    bool MoveRight();
    void DropRow();
    bool RotateClockwise();
    bool RotateCounterClockwise();
    // Moves the piece's present cells so that cell A (cell B for a lone B) lands on `cell`.
    void MoveTo(int cell);
    void RemoveCell(int cell);
    // Colour of the piece at a cell, -1 when the cell is not the piece's.
    int ColourAt(int cell) const;
    // One tick of sliding and turning.
    void Animate();
    void Draw(Graphics* g);

    // Something lies under the piece (its own cells aside), or it is a lone half.
    bool RestsOnSomething() const;
    bool IsLanded() const { return mState == STATE_ONLY_A || mState == STATE_ONLY_B || mState == STATE_LANDED; }
    // Below its target y, still sliding down.
    bool IsMovingDown() const { return mState != STATE_GONE && mTargetY > mY; }

    int Angle() const { return mAngle; }
    double DrawnAngle() const { return mDrawnAngle; }
    int CellA() const { return mCellA; }
    int CellB() const { return mCellB; }
    int ColourA() const { return mColourA; }
    int ColourB() const { return mColourB; }
    int GetState() const { return mState; }
    void SetState(int state) { mState = state; }
    // Sets the angle and the drawn angle at once, without moving cell B (set up before placing).
    void SetAngle(int angle) { mAngle = angle; mDrawnAngle = angle; }
    // Sets the cells without touching the grid (set up before placing).
    void SetCells(int cellA, int cellB) { mCellA = cellA; mCellB = cellB; }
    bool IsAnimating() const { return mAnimating; }
    float Y() const { return mY; }
    float TargetY() const { return mTargetY; }
    // Puts the piece at rest at its target.
    void SnapToTarget();
    float FallSpeed() const { return mFallSpeed; }
    bool TurnsClockwise() const { return mTurningClockwise; }

private:
    bool TryTurn(int newAngle);
    // The cell the piece's drawing and y follow: A, or B when only B is left.
    int PresentCell() const { return mState == STATE_ONLY_B ? mCellB : mCellA; }
    void SetTargetForCell(int cell);

    ReconBoard* mBoard;
    int mAngle = 0;
    double mDrawnAngle = 0;
    int mCellA = kStartCellA;
    int mCellB = kStartCellB;
    int mColourA = 0;
    int mColourB = 0;
    int mState = STATE_NEXT;
    bool mAnimating = false;
    float mY = -25;
    float mTargetY = -25;
    float mFallSpeed = 0;
    float mTurnSpeed = 0;
    bool mTurningClockwise = true;
};

} // namespace Sexy
