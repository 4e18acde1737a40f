/*
 * Animates the flip as one angle: UpdateByFraction advances it, and DrawOnTop folds it into a tilt
 * from 0 (flat) to 90 (edge-on) and squeezes the tile's base and face to match. The step that
 * reaches the end only sets mFinishAfterStep; the following draw raises mFinished, so the last
 * angle still gets its draw.
 */
#include "ui/TileFlipEffect.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Widget.h"
#include "ui/EffectIds.h"
#include "ui/EffectTile.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

TileFlipEffect::TileFlipEffect(Widget* target, bool faceUp, EffectTile* tile)
    : Effect(EFFECT_ID_TILE_FLIP, target), mTile(tile), mAngle(faceUp ? 0.0 : 180.0), mFaceUp(faceUp) {
    mBlocking = true;
}

void TileFlipEffect::UpdateByFraction(float ticks) {
    mAngle += kDegreesPerTick * ticks;
    // 45 ticks a flip: the turn ends on the tick that reaches its last angle.
    const double end = mFaceUp ? 180.0 : 360.0;
    if (mAngle >= end) {
        mAngle = end;
        mFinishAfterStep = true;
    }
}

void TileFlipEffect::DrawOnTop(Graphics* g) {
    Widget* widget = mTile ? mTile->GetWidget() : nullptr;
    if (widget) {
        g->SaveState();
        RestoreGraphicsState guard(g);
        const double c = widget->mWidth;
        // The back shows up to 90 degrees and past 270, the face in between: at 135 degrees a is
        // 45, at 300 it is 60.
        const bool backSide = mAngle <= 90.0 || mAngle > 270.0;
        double a;
        if (backSide) a = mAngle > 270.0 ? 360.0 - mAngle : mAngle;
        else a = mAngle <= 180.0 ? 180.0 - mAngle : mAngle - 180.0;

        // The base narrows about the tile's centre.
        const double d = c - a * c / 90.0;
        // For a tile 40 wide, a = 45 gives d = 20 and a left edge 10 pixels in.
        const int x = int(widget->mX + c / 2.0 - d / 2.0 + 0.5);
        Image* bases = mTile->GetBaseSheet();
        if (bases) {
            g->DrawImageStretched(bases, Rect(x, widget->mY, int(d + 0.5), widget->mHeight),
                                  bases->CellRect(mTile->GetShownBaseCell()));
        }
        Image* faces = mTile->GetDrawnFaceSheet();
        if (!backSide && faces) {
            // The face keeps to the base's left edge.
            const double cw = faces->CellWidth();
            g->DrawImageStretched(faces, Rect(x + 2, widget->mY + 3, int(cw - cw * a / 90.0 + 0.5), faces->CellHeight()),
                                  faces->CellRect(mTile->GetFace()));
        }
    }
    if (mFinishAfterStep) mFinished = true;
}

} // namespace Sexy
