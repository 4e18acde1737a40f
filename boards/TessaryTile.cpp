/*
 * Runs a single board tile from launch to landing and turns mouse input into calls on its board.
 * FlyTo sets a target and disables the tile; UpdateByFraction then steps glide, spin and glow, and
 * Draw paints the result and records the arrival. The exact position is kept in doubles, while the
 * widget's own coordinates are whole pixels derived from it. Neighbour lists hold plain pointers
 * that decide whether the tile is free, and each edit here changes only this tile's side of a
 * link.
 */
#include "boards/TessaryTile.h"

#include <algorithm>
#include <cmath>

#include "boards/TessaryBoard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

namespace {
// 2 pi as the single-precision value the spin works in.
constexpr float kFullTurn = 6.2831855f;
// Both literals round to the same float, so an angle of exactly kFullTurn does not exceed the
// limit.
constexpr float kFullTurnLimit = 6.2831853f;
// Radians taken off per UpdateByFraction call, not scaled by the fraction: a full turn is used up
// on the 13th call.
constexpr float kSpinDecay = 0.5f;

// A missing sheet counts as zero cells, so the setters below reject every index for it.
int CellCountOf(const Image* image) { return image ? image->CellCount() : 0; }
} // namespace

int SpecialTileFace(int type) {
    switch (type) {
    case TILE_TYPE_SUSPECT_INFO: return 56;
    case TILE_TYPE_NEW_SUSPECT: return 57;
    case TILE_TYPE_NEW_PERP: return 59;
    case TILE_TYPE_ALIBI: return 55;
    case TILE_TYPE_PERP_INFO: return 58;
    case TILE_TYPE_DNA: return 60;
    case TILE_TYPE_TIME_BONUS: return 54;
    case TILE_TYPE_BREAKTHROUGH: return 53;
    default: return -1;
    }
}

TessaryTile::TessaryTile(TessaryBoard* board, Image* largeFaces, Image* drawnFaces, Image* bases)
    : mBoard(board), mLargeFaces(largeFaces), mBases(bases), mDrawnFaces(drawnFaces) {
    InitCells();
    // The spin and the glow's enlargement reach beyond the tile's own rectangle.
    SetClip(false);
}

TessaryTile::~TessaryTile() = default;

// Takes the widget's size from one base cell, or 0 by 0 without a base sheet. Type and special
// flag are left as they were.
void TessaryTile::InitCells() {
    mFace = 0;
    mShownBaseCell = mNormalBaseCell = mHoverBaseCell = 0;
    const int w = mBases ? mBases->CellWidth() : 0;
    const int h = mBases ? mBases->CellHeight() : 0;
    Resize(0, 0, w, h);
}

// An index out of range keeps the old face. The check uses the large sheet while DrawTile draws
// from the other one, so both need the same cell numbering.
void TessaryTile::SetFace(int face) {
    if (face < 0 || face >= CellCountOf(mLargeFaces)) return;
    mFace = face;
    RequestRedraw();
}

void TessaryTile::SetType(int type) {
    mType = type;
    mSpecial = type > 0;
}

// The type is checked before anything changes, so a bad one leaves the tile whole. Type 6, for
// example, gives face 60, with base cell 2 at rest and 3 under the mouse.
void TessaryTile::SetSpecialType(int type) {
    const int face = SpecialTileFace(type);
    if (face < 0) return;
    mFace = face;
    SetType(type);
    mShownBaseCell = mNormalBaseCell = 2;
    mHoverBaseCell = 3;
    RequestRedraw();
}

// Changes only the cell on show; the normal cell is kept so that MouseLeave can return to it.
void TessaryTile::SetBaseCell(int cell) {
    if (cell < 0 || cell >= CellCountOf(mBases)) return;
    mShownBaseCell = cell;
    RequestRedraw();
}

void TessaryTile::SetNormalBaseCell(int cell) {
    if (cell < 0 || cell >= CellCountOf(mBases)) return;
    mNormalBaseCell = cell;
    mShownBaseCell = cell;
    RequestRedraw();
}

void TessaryTile::SetHoverBaseCell(int cell) {
    if (cell < 0 || cell >= CellCountOf(mBases)) return;
    mHoverBaseCell = cell;
}

// Only the place data changes hands. Pixel positions, targets and neighbour lists stay, so a tile
// travels to its new home only when it is sent there, as by FlyToGrid.
void TessaryTile::SwapPlaces(TessaryTile* other) {
    if (!other || other == this) return;
    std::swap(mDealIndex, other->mDealIndex);
    std::swap(mHomeX, other->mHomeX);
    std::swap(mHomeY, other->mHomeY);
    std::swap(mGridX, other->mGridX);
    std::swap(mGridY, other->mGridY);
    std::swap(mGridZ, other->mGridZ);
}

// The comparison is with the whole-pixel widget position: with the widget at x 40 and an old
// target of 100, asking for 40 leaves the target at 100.
void TessaryTile::SetTarget(double x, double y) {
    if (x != double(mX)) mTargetX = x;
    if (y != double(mY)) mTargetY = y;
}

// A tile in flight is disabled, which also makes MouseRelease ignore it. On landing, mStayDisabled
// decides whether it becomes usable again.
void TessaryTile::UpdateMovingState() {
    if (AtTarget()) {
        mMoving = false;
        SetDisabled(mStayDisabled);
        mArrived = true;
    } else {
        mMoving = true;
        SetDisabled(true);
        mArrived = false;
    }
}

void TessaryTile::FlyTo(double x, double y) {
    SetTarget(x, y);
    UpdateMovingState();
}

// Only arms the spin; UpdateByFraction turns the tile only if SetSpinAngle has given it a nonzero
// angle.
void TessaryTile::FlyToGrid() {
    FlyTo(mHomeX, mHomeY);
    mSpinning = true;
}

// Calls the base class version on purpose: this class's MoveTo would overwrite the fractional
// position with the rounded one.
void TessaryTile::SetPosition(double x, double y) {
    mPosX = x;
    mPosY = y;
    Widget::MoveTo(int(x + 0.5), int(y + 0.5));
}

void TessaryTile::MoveTo(int x, int y) {
    Widget::MoveTo(x, y);
    mPosX = mPrevX = x;
    mPosY = mPrevY = y;
}

// Only the movement is scaled by f; velocity changes by a fixed step per call. From rest at 0
// towards 100 with f = 1, the position goes 0.7, then 2.1. The limit is tested before adding, so
// speed can climb from 9.8 to 10.5. Past the target, the stronger braking step turns the tile
// round.
void TessaryTile::UpdateAxis(double& position, double target, double& velocity, double& previous, float f) {
    if (position == target && velocity == 0) return;
    if (position < target && velocity < kSpeedLimit) velocity += velocity < 0 ? kBraking : kAcceleration;
    if (position > target && velocity > -kSpeedLimit) velocity -= velocity > 0 ? kBraking : kAcceleration;
    previous = position;
    position += double(f) * velocity;
}

void TessaryTile::UpdateMotion(float f) {
    UpdateAxis(mPosX, mTargetX, mVelX, mPrevX, f);
    UpdateAxis(mPosY, mTargetY, mVelY, mPrevY, f);
    // AtTarget compares doubles exactly, so this snap is what normally ends a glide. Both axes
    // must be near and slow at once: 5 pixels away at speed 2 snaps, 3 pixels away at speed 5
    // flies on.
    if (std::fabs(mPosX - mTargetX) < kSnapRadius && std::fabs(mPosY - mTargetY) < kSnapRadius &&
        std::fabs(mVelX) < kSnapSpeed && std::fabs(mVelY) < kSnapSpeed) {
        mPosX = mTargetX;
        mPosY = mTargetY;
        mVelX = mVelY = 0;
    }
    // Writes the widget coordinates directly, truncated (10.7 becomes 10), because MoveTo would
    // discard the fraction the glide needs.
    if (double(mX) != mPosX || double(mY) != mPosY) {
        mX = int(mPosX);
        mY = int(mPosY);
    }
    // mArrived is not set here; Draw sets it, so the landing is reported only once the tile has
    // been drawn at its target.
    if (AtTarget()) {
        mMoving = false;
        SetDisabled(mStayDisabled);
    }
}

void TessaryTile::SetSpinAngle(float radians) {
    mSpinAngle = radians;
    RequestRedraw();
}

void TessaryTile::SetGlow() {
    mGlowing = true;
    mGlowCounter = 0;
}

// Leaves a running glow alone, whereas SetGlow would restart it from zero.
void TessaryTile::StartHintGlow() {
    if (!mGlowing) SetGlow();
}

// Rises for 75 counts and falls for 75: 30 gives 0.4, 75 gives 1, 105 gives 0.6 and 150 gives 0.
// The 450 counts of a glow thus make three full pulses and end dark.
double TessaryTile::GlowIntensity(int counter) {
    const double t = double(counter % kGlowHalfPeriod) / kGlowHalfPeriod;
    const double c = (counter / kGlowHalfPeriod) % 2 == 0 ? t : 1.0 - t;
    return std::clamp(c, 0.0, 1.0);
}

void TessaryTile::UpdateByFraction(float fraction) {
    if (mMoving) {
        UpdateMotion(fraction);
        RequestRedraw();
    }
    if (mSpinning && mSpinAngle != 0) {
        RequestRedraw();
        // The steps follow each other within one frame: a clamped angle already loses its first 0.5.
        if (mSpinAngle > kFullTurnLimit || mSpinAngle < -kFullTurnLimit) mSpinAngle = kFullTurn;
        // Folds a negative angle into the positive range, so the decay runs one way: -1 becomes
        // about 5.28, then 4.78 in the same call.
        if (mSpinAngle < 0) mSpinAngle += kFullTurn;
        if (mSpinAngle > 0) mSpinAngle -= kSpinDecay;
        if (mSpinAngle < 0) {
            mSpinAngle = 0;
            mSpinning = false;
        }
    }
    if (mGlowing) {
        if (mGlowCounter >= kGlowFrames) {
            mGlowing = false;
        } else {
            ++mGlowCounter;
        }
        RequestRedraw();
    }
}

void TessaryTile::DrawTile(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    // At full opacity the colour state is left alone, so the tint Draw sets for the glow pass
    // stays in force.
    if (alpha < 255) {
        g->SetColor(Color(255, 255, 25, alpha));
        g->SetTintImages(true);
    }
    if (mSpinAngle == 0) {
        g->DrawCell(mBases, 0, 0, mShownBaseCell);
        if (mFaceShown) g->DrawCell(mDrawnFaces, 2, 3, mFace);
        return;
    }
    // Unlike the upright path, this one reads cell rectangles from the sheets itself, so each
    // sheet is checked for null first.
    if (mBases) g->DrawImageRotatedBy(mBases, 0, 0, mSpinAngle, 15, 21, mBases->CellRect(mShownBaseCell));
    if (mFaceShown && mDrawnFaces) {
        const float pivotX = float(int(mDrawnFaces->CellWidth() / 2.0 + 1));
        const float pivotY = float(int(mDrawnFaces->CellHeight() / 2.0 + 1.5));
        g->DrawImageRotatedBy(mDrawnFaces, 2, 3, mSpinAngle, pivotX, pivotY, mDrawnFaces->CellRect(mFace));
    }
}

bool TessaryTile::HiddenFromAbove(const Graphics* g) const {
    // Only a still, unscaled tile stays within the cells it is drawn from.
    const GraphicsState& state = g->State();
    if (mSpinAngle != 0 || mGlowing || !mBases || state.scaleX != 1 || state.scaleY != 1) return false;
    // A fractional offset could spread the tile over neighbouring pixels, so only whole-pixel
    // translations are tested for cover.
    if (state.transX != float(int(state.transX)) || state.transY != float(int(state.transY))) return false;
    const WidgetManager* manager = Manager();
    if (manager == nullptr) return false;
    // The face is drawn at offset 2,3 and may reach past the base, so the tested rectangle covers
    // both: a face 30 wide reaches to 32.
    int right = mBases->CellWidth(), bottom = mBases->CellHeight();
    if (mFaceShown && mDrawnFaces) {
        right = std::max(right, 2 + mDrawnFaces->CellWidth());
        bottom = std::max(bottom, 3 + mDrawnFaces->CellHeight());
    }
    return manager->IsHiddenFromAbove(this, Rect(int(state.transX), int(state.transY), right, bottom));
}

void TessaryTile::Draw(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    // Under a dialog's opaque middle nothing of the tile would show.
    if (!HiddenFromAbove(g)) DrawTile(g);
    // Second pass over the normal tile, reddish and enlarged about its centre. At intensity 0.5
    // the scale is 1.1 and the alpha is halved.
    if (mGlowing) {
        const double c = GlowIntensity(mGlowCounter);
        g->SetTintImages(true);
        g->SetColor(Color(int(255 * c), int(100 * c), int(100 * c), int(EffectiveAlpha() * c)));
        const float scale = float(1.0 + 0.2 * c);
        g->SetScale(scale, scale, mWidth / 2.0f, mHeight / 2.0f);
        DrawTile(g);
    }
    // The board waits for this to learn that a tile has landed.
    if (!mArrived && AtTarget()) mArrived = true;
}

void TessaryTile::AddOnce(std::vector<TessaryTile*>& list, TessaryTile* tile) {
    if (!tile || std::find(list.begin(), list.end(), tile) != list.end()) return;
    list.push_back(tile);
}

void TessaryTile::ClearLinks() {
    mLinked.clear();
    mLeft.clear();
    mRight.clear();
    mAbove.clear();
}

// Leaves mLinked alone, so the tile can still find those it was linked with; RemoveLinked edits
// that list.
void TessaryTile::RemoveNeighbour(const TessaryTile* other) {
    for (std::vector<TessaryTile*>* list : {&mRight, &mLeft, &mAbove})
        list->erase(std::remove(list->begin(), list->end(), other), list->end());
}

void TessaryTile::RemoveLinked(const TessaryTile* other) {
    mLinked.erase(std::remove(mLinked.begin(), mLinked.end(), other), mLinked.end());
}

// One open side is enough, but nothing may lie on top.
bool TessaryTile::IsFree() const {
    if (!mLeft.empty() && !mRight.empty()) return false;
    return mAbove.empty() && !mBagged && !mRemoved;
}

// A tile matches itself, so callers looking for a pair must rule out the same tile.
bool TessaryTile::Matches(const TessaryTile* other) const {
    return other && other->mFace == mFace && other->mType == mType;
}

void TessaryTile::MouseEnter() {
    if (IsFree()) SetBaseCell(mHoverBaseCell);
    if (mBoard) mBoard->OnTileEnter(this);
}

// Restores the normal cell without asking IsFree, since the tile may have become blocked while it
// was highlighted.
void TessaryTile::MouseLeave() {
    SetBaseCell(mNormalBaseCell);
    if (mBoard) mBoard->OnTileLeave(this);
}

void TessaryTile::MouseDown(int x, int y, int button, int clickCount) {
    (void)x;
    (void)y;
    (void)clickCount;
    if (button == MOUSE_LEFT) mPressed = true;
}

void TessaryTile::MouseRelease(int x, int y) {
    (void)x;
    (void)y;
    if (!mPressed) return;
    // Cleared before the checks, so a release that is ignored cannot count as a click later.
    mPressed = false;
    // The framework also releases a tile that loses the mouse by being removed, hidden or disabled
    // (a shuffle, a deal, a take-off); that is no click.
    if (!Manager() || IsDisabled() || !IsVisible()) return;
    // Kept last: nothing of the tile is touched after the board has handled the click.
    if (mBoard) mBoard->OnTileClicked(this);
}

} // namespace Sexy
