#pragma once
// What the tile effects (the centrifuge and the tile flip) need of a board's tile. The tile widget
// of the boards layer implements it, so the effects can live in the kit below the boards.

namespace Sexy {

class Image;
class Widget;

class EffectTile {
public:
    virtual ~EffectTile() = default;

    // The tile's widget: its position on the board and its size.
    virtual Widget* GetWidget() = 0;
    // The tile's pixel for its grid cell.
    virtual int GetHomeX() const = 0;
    virtual int GetHomeY() const = 0;
    // Exact position; the widget sits at the position rounded to the nearest pixel.
    virtual void SetPosition(double x, double y) = 0;
    virtual void SetSpinAngle(float radians) = 0;
    // Glide back to the home pixel, spinning down on the way.
    virtual void FlyToGrid() = 0;

    virtual Image* GetBaseSheet() const = 0;
    virtual int GetShownBaseCell() const = 0;
    virtual Image* GetDrawnFaceSheet() const = 0;
    virtual int GetFace() const = 0;
};

} // namespace Sexy
