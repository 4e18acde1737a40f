#pragma once
// One tile of a tile board: a base and a face drawn from cell sheets, its place in the board's
// grid and its neighbours, a damped spring glide to wherever the board sends it, a decaying spin,
// a hint glow, and the mouse reported to its board.
#include <vector>

#include "framework/widgets/Widget.h"
#include "ui/EffectTile.h"

namespace Sexy {

class Graphics;
class Image;
class TessaryBoard;

// What a special tile stands for; 0 is an ordinary tile.
enum SpecialTileType {
    TILE_TYPE_ORDINARY = 0,
    TILE_TYPE_SUSPECT_INFO = 1,
    TILE_TYPE_NEW_SUSPECT = 2,
    TILE_TYPE_NEW_PERP = 3,
    TILE_TYPE_ALIBI = 4,
    TILE_TYPE_PERP_INFO = 5,
    TILE_TYPE_DNA = 6,
    TILE_TYPE_TIME_BONUS = 7,
    TILE_TYPE_BREAKTHROUGH = 8,
};

// Face cell a special type shows (53..60), or -1 for a type that is not special (0, or out of 1..8).
int SpecialTileFace(int type);

class TessaryTile : public Widget, public EffectTile {
public:
    // Motion constants; they act per drawn frame scaled by the frame's length in ticks.
    static constexpr double kAcceleration = 0.7;
    static constexpr double kBraking = 2.1;
    static constexpr double kSpeedLimit = 10.0;
    static constexpr double kSnapRadius = 6.6666665;
    static constexpr double kSnapSpeed = 2.2;
    static constexpr int kGlowFrames = 450;
    static constexpr int kGlowHalfPeriod = 75;

    TessaryTile(TessaryBoard* board, Image* largeFaces, Image* drawnFaces, Image* bases);
    ~TessaryTile() override;

    // --- cells and kind
    void InitCells();
    void SetFace(int face);
    int GetFace() const override { return mFace; }
    void SetType(int type);
    int GetType() const { return mType; }
    bool IsSpecial() const { return mSpecial; }
    // Turns the tile into a special tile of type 1..8 (face, type and base cells); other values do nothing.
    void SetSpecialType(int type);
    void SetBaseCell(int cell);
    void SetNormalBaseCell(int cell);
    void SetHoverBaseCell(int cell);
    int GetShownBaseCell() const override { return mShownBaseCell; }
    int GetNormalBaseCell() const { return mNormalBaseCell; }
    int GetHoverBaseCell() const { return mHoverBaseCell; }
    void SetFaceShown(bool shown) { mFaceShown = shown; }
    bool IsFaceShown() const { return mFaceShown; }
    Image* GetLargeFaceSheet() const { return mLargeFaces; }
    Image* GetDrawnFaceSheet() const override { return mDrawnFaces; }
    Image* GetBaseSheet() const override { return mBases; }
    TessaryBoard* GetBoard() const { return mBoard; }
    Widget* GetWidget() override { return this; }

    // --- place on the board
    void SetGridPixel(int x, int y) { mHomeX = x; mHomeY = y; }
    int GetHomeX() const override { return mHomeX; }
    int GetHomeY() const override { return mHomeY; }
    void SetGridCoords(int x, int y, int z) { mGridX = x; mGridY = y; mGridZ = z; }
    int GetGridX() const { return mGridX; }
    int GetGridY() const { return mGridY; }
    int GetGridZ() const { return mGridZ; }
    void SetDealIndex(int index) { mDealIndex = index; }
    int GetDealIndex() const { return mDealIndex; }
    // Exchanges deal index, home pixel and grid cell with the other tile.
    void SwapPlaces(TessaryTile* other);

    // --- motion
    // A coordinate equal to the widget's current one keeps that coordinate of the old target.
    void SetTarget(double x, double y);
    double GetTargetX() const { return mTargetX; }
    double GetTargetY() const { return mTargetY; }
    void UpdateMovingState();
    void FlyTo(double x, double y);
    void FlyToGrid() override;
    // Exact position; the widget sits at the position rounded to the nearest pixel.
    void SetPosition(double x, double y) override;
    double GetPositionX() const { return mPosX; }
    double GetPositionY() const { return mPosY; }
    double GetPreviousX() const { return mPrevX; }
    double GetPreviousY() const { return mPrevY; }
    double GetVelocityX() const { return mVelX; }
    double GetVelocityY() const { return mVelY; }
    // One step of the glide, f = the frame's length in update ticks.
    void UpdateMotion(float f);
    bool IsMoving() const { return mMoving; }
    bool HasArrived() const { return mArrived; }
    void SetStayDisabled(bool stay) { mStayDisabled = stay; }
    bool StaysDisabled() const { return mStayDisabled; }

    // --- spin and glow
    void SetSpinAngle(float radians) override;
    float GetSpinAngle() const { return mSpinAngle; }
    void SetSpinning(bool spinning) { mSpinning = spinning; }
    bool IsSpinning() const { return mSpinning; }
    void SetGlow();
    void StartHintGlow();
    bool IsGlowing() const { return mGlowing; }
    int GetGlowCounter() const { return mGlowCounter; }
    // Brightness of the glow pass at a glow counter: a triangle wave 0..1 of period 150 frames.
    static double GlowIntensity(int counter);

    // --- neighbours
    void AddLinked(TessaryTile* tile) { AddOnce(mLinked, tile); }
    void AddLeft(TessaryTile* tile) { AddOnce(mLeft, tile); }
    void AddRight(TessaryTile* tile) { AddOnce(mRight, tile); }
    void AddAbove(TessaryTile* tile) { AddOnce(mAbove, tile); }
    const std::vector<TessaryTile*>& Linked() const { return mLinked; }
    const std::vector<TessaryTile*>& Left() const { return mLeft; }
    const std::vector<TessaryTile*>& Right() const { return mRight; }
    const std::vector<TessaryTile*>& Above() const { return mAbove; }
    void ClearLinks();
    // Drops every occurrence of the other tile from the left, right and above lists.
    void RemoveNeighbour(const TessaryTile* other);
    // Drops the other tile from the list of every tile this one was linked with.
    void RemoveLinked(const TessaryTile* other);

    // --- rules
    bool IsFree() const;
    bool Matches(const TessaryTile* other) const;

    // --- flags the board sets
    void SetBagged(bool bagged) { mBagged = bagged; }
    bool IsBagged() const { return mBagged; }
    void SetRemoved(bool removed) { mRemoved = removed; }
    bool IsRemoved() const { return mRemoved; }
    bool IsPressed() const { return mPressed; }

    // --- Widget
    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;
    void DrawTile(Graphics* g);
    // Whether a widget drawn later paints opaque pixels over all of this still tile.
    bool HiddenFromAbove(const Graphics* g) const;
    void MoveTo(int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    using Widget::MouseDown;
    void MouseRelease(int x, int y) override;

private:
    static void AddOnce(std::vector<TessaryTile*>& list, TessaryTile* tile);
    void UpdateAxis(double& position, double target, double& velocity, double& previous, float f);
    bool AtTarget() const { return mPosX == mTargetX && mPosY == mTargetY; }

    TessaryBoard* mBoard;
    Image* mLargeFaces;
    Image* mBases;
    Image* mDrawnFaces;
    int mFace = 0;
    int mType = TILE_TYPE_ORDINARY;
    int mShownBaseCell = 0;
    int mNormalBaseCell = 0;
    int mHoverBaseCell = 0;
    bool mMoving = false;
    double mTargetX = 0, mTargetY = 0;
    double mVelX = 0, mVelY = 0;
    double mPosX = 0, mPosY = 0;
    double mPrevX = 0, mPrevY = 0;
    float mSpinAngle = 0;
    bool mGlowing = false;
    int mGlowCounter = 0;
    int mHomeX = 0, mHomeY = 0;
    int mDealIndex = 0;
    bool mStayDisabled = false;
    bool mSpecial = false;
    bool mFaceShown = true;
    std::vector<TessaryTile*> mLinked;
    std::vector<TessaryTile*> mLeft;
    std::vector<TessaryTile*> mRight;
    std::vector<TessaryTile*> mAbove;
    int mGridX = 0, mGridY = 0, mGridZ = 0;
    bool mArrived = true;
    bool mBagged = false;
    bool mRemoved = false;
    bool mPressed = false;
    bool mSpinning = false;
};

} // namespace Sexy
