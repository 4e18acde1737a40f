#pragma once
// Images are 32-bit ARGB (0xAARRGGBB, straight alpha), kept in memory: the renderer is software.
#include <cstdint>
#include <string>
#include <vector>
#include "framework/graphics/Rect.h"

namespace Sexy {

class Graphics;

class Image {
public:
    Image() = default;
    Image(int width, int height);
    virtual ~Image() = default;
    Image(const Image&) = default;
    Image& operator=(const Image&) = default;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    // Cells: the image is cut into rows x columns equal cells, numbered row-major from 0.
    void SetCells(int rows, int columns);
    int Rows() const { return mRows; }
    int Columns() const { return mColumns; }
    int CellCount() const { return mRows * mColumns; }
    int CellWidth() const { return mColumns > 0 ? mWidth / mColumns : mWidth; }
    int CellHeight() const { return mRows > 0 ? mHeight / mRows : mHeight; }
    // Source rectangle of cell n; an out-of-range cell gives an empty rectangle.
    Rect CellRect(int cell) const;

    const uint32_t* Bits() const { return mPixels.data(); }
    uint32_t PixelAt(int x, int y) const { return mPixels[size_t(y) * mWidth + x]; }
    bool IsEmpty() const { return mWidth <= 0 || mHeight <= 0; }

    // The file or resource the image came from (for error texts and debugging).
    std::string mFilePath;

    // Bumped on every change to the pixels, so caches of derived data can tell they are stale.
    uint64_t ChangeCount() const { return mChangeCount; }

    // True when every pixel has alpha 255 (remembered until the pixels change), which lets the
    // renderer copy rows instead of blending them.
    bool IsFullyOpaque() const;
    // True when the image is known to be fully opaque without looking at its pixels.
    bool KnownOpaque() const { return mOpaqueChecked && mOpaqueCheckedAt == mChangeCount && mOpaque; }

    // Every pixel's colour weighted by its alpha, alpha 255 (0 where clear): what an additive
    // draw adds, so a repeated one is a saturating add. Null the first time it is asked for at a
    // change count (pixels rewritten every frame never pay for the copy), made the second time
    // and kept until the pixels change.
    const uint32_t* AdditiveTerms() const;

protected:
    int mWidth = 0, mHeight = 0;
    int mRows = 1, mColumns = 1;
    std::vector<uint32_t> mPixels;
    uint64_t mChangeCount = 0;
    mutable uint64_t mOpaqueCheckedAt = 0;
    mutable bool mOpaqueChecked = false;
    mutable bool mOpaque = false;
    // A look found a translucent pixel at this change count, and only draws that keep it so have
    // been made since: the renderer need not look again.
    mutable uint64_t mTranslucentAt = ~uint64_t(0);
    mutable std::vector<uint32_t> mAdditiveTerms;
    mutable uint64_t mAdditiveTermsAt = ~uint64_t(0), mAdditiveAskedAt = ~uint64_t(0);
    friend class Graphics;
};

// An image whose pixels the program writes (custom faces, temporary layers, frames).
class MemoryImage : public Image {
public:
    MemoryImage() = default;
    MemoryImage(int width, int height) : Image(width, height) {}

    // Makes the image width x height, every pixel transparent black.
    void CreateBlank(int width, int height);
    void Clear(uint32_t argb = 0);
    uint32_t* Bits() { return mPixels.data(); }
    using Image::Bits;
    void SetPixel(int x, int y, uint32_t argb) { mPixels[size_t(y) * mWidth + x] = argb; }
    // Call after writing through Bits() or SetPixel.
    void BitsChanged() { ++mChangeCount; }
};

} // namespace Sexy
