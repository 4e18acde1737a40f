#include "framework/graphics/Image.h"

#include <algorithm>

#include "framework/graphics/Blend.h"

namespace Sexy {

Image::Image(int width, int height)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)),
      mPixels(size_t(mWidth) * size_t(mHeight), 0u) {}

void Image::SetCells(int rows, int columns) {
    // A sheet always has at least one cell; nonsense counts fall back to the whole image.
    mRows = rows > 0 ? rows : 1;
    mColumns = columns > 0 ? columns : 1;
}

Rect Image::CellRect(int cell) const {
    if (cell < 0 || cell >= CellCount()) return Rect();
    int w = CellWidth(), h = CellHeight();
    return Rect((cell % mColumns) * w, (cell / mColumns) * h, w, h);
}

bool Image::IsFullyOpaque() const {
    if (mOpaqueCheckedAt != mChangeCount || !mOpaqueChecked) {
        // In blocks the compiler can vectorise, stopping at the first block with a translucent pixel.
        mOpaque = true;
        for (size_t at = 0; at < mPixels.size() && mOpaque; at += 256) {
            uint32_t all = 0xFF000000u;
            for (size_t i = at, end = std::min(mPixels.size(), at + 256); i < end; ++i) all &= mPixels[i];
            mOpaque = all >= 0xFF000000u;
        }
        mOpaqueChecked = true;
        mOpaqueCheckedAt = mChangeCount;
    }
    return mOpaque;
}

const uint32_t* Image::AdditiveTerms() const {
    if (mAdditiveTermsAt == mChangeCount) return mAdditiveTerms.data();
    if (mAdditiveAskedAt != mChangeCount || IsEmpty()) {
        mAdditiveAskedAt = mChangeCount;
        return nullptr;
    }
    // Added onto opaque black, each pixel leaves exactly its own term.
    mAdditiveTerms.assign(mPixels.size(), 0xFF000000u);
    for (int y = 0; y < mHeight; ++y) {
        const size_t row = size_t(y) * size_t(mWidth);
        Blend::BlendSpan(mAdditiveTerms.data() + row, mPixels.data() + row, mWidth, 1, Blend::kNoTint);
    }
    // Clear pixels stay clear, so runs of them are still passed over.
    for (size_t i = 0; i < mPixels.size(); ++i)
        if (mPixels[i] < 0x01000000u) mAdditiveTerms[i] = 0;
    mAdditiveTermsAt = mChangeCount;
    return mAdditiveTerms.data();
}

void MemoryImage::CreateBlank(int width, int height) {
    mWidth = std::max(0, width);
    mHeight = std::max(0, height);
    mPixels.assign(size_t(mWidth) * size_t(mHeight), 0u);
    ++mChangeCount;
}

void MemoryImage::Clear(uint32_t argb) {
    std::fill(mPixels.begin(), mPixels.end(), argb);
    ++mChangeCount;
    mOpaque = argb >= 0xFF000000u;
    mOpaqueChecked = true;
    mOpaqueCheckedAt = mChangeCount;
}

} // namespace Sexy
