#pragma once
// A frame image cut into 3 x 3 cells and drawn at any size: corners as they are, edges and centre
// tiled (with a partial tile where the size does not divide evenly).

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
};

} // namespace Sexy
