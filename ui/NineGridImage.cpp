#include "ui/NineGridImage.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

NineGridImage::NineGridImage(const Image* image) : mImage(image) {
    if (mImage != nullptr) SetSize(mImage->CellWidth(), mImage->CellHeight());
}

void NineGridImage::SetImage(const Image* image) {
    mImage = image;
    mCel = 0;
}

void NineGridImage::SetSize(int width, int height) {
    if (mImage == nullptr) return;
    const int cellWidth = mImage->CellWidth();
    const int cellHeight = mImage->CellHeight();
    mTiled = width != cellWidth || height != cellHeight;
    mCornerWidth = cellWidth / 3;
    mCornerHeight = cellHeight / 3;
    mMiddleTilesAcross = mRemainderAcross = mMiddleTilesDown = mRemainderDown = 0;
    // A cell narrower or lower than 3 pixels has no slices to tile.
    if (mCornerWidth > 0 && width - 2 * mCornerWidth > 0) {
        mMiddleTilesAcross = (width - 2 * mCornerWidth) / mCornerWidth;
        mRemainderAcross = (width - 2 * mCornerWidth) % mCornerWidth;
    }
    if (mCornerHeight > 0 && height - 2 * mCornerHeight > 0) {
        mMiddleTilesDown = (height - 2 * mCornerHeight) / mCornerHeight;
        mRemainderDown = (height - 2 * mCornerHeight) % mCornerHeight;
    }
}

void NineGridImage::Draw(int alpha, int x, int y, Graphics* g) const {
    if (mImage == nullptr || g == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    FadeImagesByAlpha(g, alpha);
    const bool degenerate = mCornerWidth <= 0 || mCornerHeight <= 0;
    if (!mTiled || degenerate) {
        g->DrawCell(mImage, x, y, mCel);
        return;
    }
    const Rect cell = mImage->CellRect(mCel);
    const int sx = cell.x, sy = cell.y;
    const int cw = mCornerWidth, ch = mCornerHeight;
    const int nx = mMiddleTilesAcross, ny = mMiddleTilesDown;
    const int rx = mRemainderAcross, ry = mRemainderDown;
    auto kind = [](int index, int middles) { return index == 0 ? 0 : (index <= middles ? 1 : 2); };

    int px = x;
    for (int i = 0; i <= nx + 1; ++i) {
        const int column = kind(i, nx);
        int py = y;
        for (int j = 0; j <= ny + 1; ++j) {
            const int row = kind(j, ny);
            g->DrawImagePart(mImage, px, py, Rect(sx + cw * column, sy + ch * row, cw, ch));
            const bool partialColumn = i == nx && rx > 0;
            const bool partialRow = j == ny && ry > 0;
            if (partialColumn)
                g->DrawImagePart(mImage, px + cw, py, Rect(sx + cw, sy + ch * row, rx, ch));
            if (partialRow) {
                g->DrawImagePart(mImage, px, py + ch, Rect(sx + cw * column, sy + ch, cw, ry));
                if (partialColumn)
                    g->DrawImagePart(mImage, px + cw, py + ch, Rect(sx + cw, sy + ch, rx, ry));
            }
            py += ch + (j == ny ? ry : 0);
        }
        px += cw + (i == nx ? rx : 0);
    }
}

} // namespace Sexy
