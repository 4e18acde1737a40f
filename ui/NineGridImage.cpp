/*
 * Paints one cel of an image at a requested size by repeating its nine slices, and reports which
 * part of the result is opaque. SetSize works out the whole tiles and leftover pixels that fill
 * the middle; Draw and OpaqueCentre both read that layout, so a new image needs a SetSize call
 * before its own slice sizes count. When the size equals the cell's, or a slice would be empty,
 * the cel is drawn whole.
 */
#include "ui/NineGridImage.h"

#include <vector>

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
    // Cleared first, so a size with no middle does not keep the counts of an earlier one. Draw
    // then still paints both corners, making the result at least two corners across.
    mMiddleTilesAcross = mRemainderAcross = mMiddleTilesDown = mRemainderDown = 0;
    // A cell narrower or lower than 3 pixels has no slices to tile.
    if (mCornerWidth > 0 && width - 2 * mCornerWidth > 0) {
        // A 48-pixel cell has 16-pixel corners; at width 100 the middle is 68, which is 4 whole
        // tiles and a remainder of 4.
        mMiddleTilesAcross = (width - 2 * mCornerWidth) / mCornerWidth;
        mRemainderAcross = (width - 2 * mCornerWidth) % mCornerWidth;
    }
    if (mCornerHeight > 0 && height - 2 * mCornerHeight > 0) {
        mMiddleTilesDown = (height - 2 * mCornerHeight) / mCornerHeight;
        mRemainderDown = (height - 2 * mCornerHeight) % mCornerHeight;
    }
}

namespace {

// The largest rectangle inset by the same margin on every side whose pixels are all opaque.
Rect OpaqueInset(const Image& image, const Rect& area) {
    const int w = area.width, h = area.height;
    if (w <= 0 || h <= 0) return Rect();
    // Translucent pixels counted over every top-left rectangle, so each inset is checked at once.
    std::vector<int> counts(size_t(w + 1) * (h + 1), 0);
    // at(x, y) counts the translucent pixels left of x and above y. The extra row and column stay
    // 0, so the sums need no special case at the edges.
    auto at = [&](int x, int y) -> int& { return counts[size_t(y) * (w + 1) + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int translucent = (image.PixelAt(area.x + x, area.y + y) >> 24) != 0xff ? 1 : 0;
            at(x + 1, y + 1) = translucent + at(x, y + 1) + at(x + 1, y) - at(x, y);
        }
    // Grows the margin until the rectangle inside holds no translucent pixel. A 10 x 10 area with
    // a one-pixel soft border counts 36 at d = 0 and 0 at d = 1, giving (1, 1, 8, 8).
    for (int d = 0; 2 * d < w && 2 * d < h; ++d) {
        const int x1 = w - d, y1 = h - d;
        if (at(x1, y1) - at(d, y1) - at(x1, d) + at(d, d) == 0) return Rect(d, d, w - 2 * d, h - 2 * d);
    }
    return Rect();
}

} // namespace

Rect NineGridImage::OpaqueCentre() const {
    if (mImage == nullptr) return Rect();
    const bool degenerate = mCornerWidth <= 0 || mCornerHeight <= 0;
    const bool whole = !mTiled || degenerate;
    if (mCentreCheckedImage != mImage || mCentreCheckedAt != mImage->ChangeCount() || mCentreCheckedCel != mCel ||
        mCentreCheckedWhole != whole) {
        const Rect cell = mImage->CellRect(mCel);
        if (whole) {
            // Drawn as it is: its opaque middle lands where it stands in the cell.
            mCentreOpaqueRect = OpaqueInset(*mImage, cell);
        } else {
            // Tiled: the centre slice covers the middle when it has no translucent pixel.
            const Rect slice(cell.x + mCornerWidth, cell.y + mCornerHeight, mCornerWidth, mCornerHeight);
            const Rect inset = OpaqueInset(*mImage, slice);
            // The slice must be opaque throughout, since one translucent pixel would be repeated
            // in every tile.
            mCentreOpaqueRect = inset == Rect(0, 0, slice.width, slice.height) ? inset : Rect();
        }
        mCentreCheckedImage = mImage;
        mCentreCheckedAt = mImage->ChangeCount();
        mCentreCheckedCel = mCel;
        mCentreCheckedWhole = whole;
    }
    if (mCentreOpaqueRect.IsEmpty()) return Rect();
    if (whole) return mCentreOpaqueRect;
    // Worked out on each call, because SetSize can change the tile counts while the cached look of
    // the slice still holds.
    const int width = mMiddleTilesAcross * mCornerWidth + mRemainderAcross;
    const int height = mMiddleTilesDown * mCornerHeight + mRemainderDown;
    if (width <= 0 || height <= 0) return Rect();
    return Rect(mCornerWidth, mCornerHeight, width, height);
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
    // Maps a position to a source slice: with 4 middles, 0 is the first corner, 1 to 4 the middle
    // and 5 the last corner.
    auto kind = [](int index, int middles) { return index == 0 ? 0 : (index <= middles ? 1 : 2); };

    int px = x;
    for (int i = 0; i <= nx + 1; ++i) {
        const int column = kind(i, nx);
        int py = y;
        for (int j = 0; j <= ny + 1; ++j) {
            const int row = kind(j, ny);
            g->DrawImagePart(mImage, px, py, Rect(sx + cw * column, sy + ch * row, cw, ch));
            // The partial tile follows the last whole middle. With no whole middles, i == nx is
            // the first corner, so a remainder is still drawn after it.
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
        // Skips the partial tile as well, so the last corner ends flush: at width 100 the fourth
        // middle stands at 64, the partial at 80 and the corner at 84.
        px += cw + (i == nx ? rx : 0);
    }
}

} // namespace Sexy
