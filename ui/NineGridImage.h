#pragma once
// A frame image cut into 3 x 3 cells and drawn at any size: corners as they are, edges and centre
// tiled (with a partial tile where the size does not divide evenly).
#include <cstdint>

#include "framework/graphics/Rect.h"

namespace Sexy {

class Graphics;
class Image;

class NineGridImage {
public:
    explicit NineGridImage(const Image* image);

    // Takes a new image; the layout stays until the next SetSize.
    void SetImage(const Image* image);
    void SetSize(int width, int height);
    // Draws with the top-left corner at (x, y). alpha 0..255.
    void Draw(int alpha, int x, int y, Graphics* g) const;

    // The part, relative to the top-left corner, that a full-alpha Draw paints with opaque pixels
    // (the tiled centre when its slice has no translucent pixel, or the opaque middle of an image
    // drawn whole); empty when there is none.
    Rect OpaqueCentre() const;

    int CornerWidth() const { return mCornerWidth; }
    int CornerHeight() const { return mCornerHeight; }
    int MiddleTilesAcross() const { return mMiddleTilesAcross; }
    int RemainderAcross() const { return mRemainderAcross; }
    int MiddleTilesDown() const { return mMiddleTilesDown; }
    int RemainderDown() const { return mRemainderDown; }
    bool IsTiled() const { return mTiled; }
    const Image* GetImage() const { return mImage; }

private:
    int mCornerWidth = 0;
    int mCornerHeight = 0;
    int mMiddleTilesAcross = 0;
    int mRemainderAcross = 0;
    int mMiddleTilesDown = 0;
    int mRemainderDown = 0;
    const Image* mImage;
    int mCel = 0;
    bool mTiled = false;
    // The centre cell's look, kept for the image and pixels it was taken from.
    mutable const Image* mCentreCheckedImage = nullptr;
    mutable uint64_t mCentreCheckedAt = 0;
    mutable int mCentreCheckedCel = -1;
    mutable bool mCentreCheckedWhole = false;
    mutable Rect mCentreOpaqueRect;
};

} // namespace Sexy
