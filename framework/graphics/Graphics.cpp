#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/graphics/Blend.h"
#include "framework/graphics/BlendKernels.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Sampling.h"
#include "framework/graphics/TextLayout.h"
#include "framework/util/AffineMatrix.h"

namespace Sexy {

namespace {

// Far beyond any target; keeps the conversions to int defined for absurd coordinates.
constexpr double kCoordinateLimit = 1 << 29; // so that a width between two limits still fits an int

// std::floor is a library call on plain x86-64; this stays inline.
inline int FloorToInt(double v) {
    if (!(v > -kCoordinateLimit)) v = -kCoordinateLimit; // NaN too
    if (v > kCoordinateLimit) v = kCoordinateLimit;
    int i = int(v);
    return i - (v < double(i) ? 1 : 0);
}

inline int CeilToInt(double v) { return -FloorToInt(-v); }

// Small slack so that a pixel centre lying exactly on an edge is decided the same way as in
// exact arithmetic, whatever rounding the transform picked up.
constexpr double kEdgeSlack = 1e-7;

// The range of pixel indices whose centres fall in [lo, hi).
void CentreRange(double lo, double hi, int* first, int* last) {
    *first = CeilToInt(lo - 0.5 - kEdgeSlack);
    *last = CeilToInt(hi - 0.5 - kEdgeSlack) - 1;
}

// Narrows [lo, hi] towards the x where 0 <= base + slope * x < limit (the ends are only
// approximate; false when no x qualifies on a level row).
bool NarrowToInside(double base, double slope, double limit, double* lo, double* hi) {
    if (std::fabs(slope) < 1e-12) return base >= -kEdgeSlack && base < limit - kEdgeSlack;
    double t0 = (0 - base) / slope, t1 = (limit - base) / slope;
    if (t0 > t1) std::swap(t0, t1);
    *lo = std::max(*lo, t0);
    *hi = std::min(*hi, t1);
    return true;
}

// A position or step in source pixels as the samplers' fixed point, to the nearest unit (a
// step of 1 - 1e-16 from a rotation's rounding must stay 1, or it drifts along the row). Absurd
// values are held where the arithmetic stays defined.
int64_t ToFixed(double v) {
    double scaled = v * Sampling::kOne + 0.5;
    constexpr double kLimit = 4611686018427387904.0; // 2^62
    if (!(scaled > -kLimit)) scaled = -kLimit;
    if (scaled > kLimit) scaled = kLimit;
    int64_t i = int64_t(scaled);
    return i - (scaled < double(i) ? 1 : 0);
}

} // namespace

Graphics::Graphics(MemoryImage* destination) : mDest(destination) { ClearClip(); }

// ----------------------------------------------------------------------------------- state

void Graphics::Reset() {
    mState = GraphicsState();
    mStack.clear();
    ClearClip();
}

void Graphics::SaveState() { mStack.push_back(mState); }

void Graphics::RestoreState() {
    if (mStack.empty()) return;
    mState = mStack.back();
    mStack.pop_back();
}

void Graphics::SetColor(const Color& color) { mState.color = Color(color.r, color.g, color.b, color.a); }

void Graphics::SetScale(float sx, float sy, float cx, float cy) {
    mState.scaleX = sx;
    mState.scaleY = sy;
    // Kept in destination pixels, so later translations move what is drawn, not the centre.
    mState.scaleOrigX = mState.transX + cx;
    mState.scaleOrigY = mState.transY + cy;
}

Rect Graphics::TargetBounds() const { return mDest ? Rect(0, 0, mDest->Width(), mDest->Height()) : Rect(); }

void Graphics::SetClip(const Rect& clip) {
    Rect absolute(FloorToInt(mState.transX + clip.x), FloorToInt(mState.transY + clip.y), clip.width, clip.height);
    mState.clip = absolute.Intersection(TargetBounds());
}

void Graphics::ClipRect(const Rect& clip) {
    Rect absolute(FloorToInt(mState.transX + clip.x), FloorToInt(mState.transY + clip.y), clip.width, clip.height);
    mState.clip = absolute.Intersection(mState.clip);
}

void Graphics::ClearClip() { mState.clip = TargetBounds(); }

// The clip as drawn: also inside the target as it is now, should it have been made smaller since
// the clip was set.
Rect Graphics::DrawClip() const { return mState.clip.Intersection(TargetBounds()); }

Rect Graphics::GetClip() const {
    return Rect(mState.clip.x - FloorToInt(mState.transX), mState.clip.y - FloorToInt(mState.transY),
                mState.clip.width, mState.clip.height);
}

bool Graphics::IsScaled() const { return mState.scaleX != 1.0f || mState.scaleY != 1.0f; }

double Graphics::DeviceX(double x) const {
    return mState.scaleOrigX + (mState.transX + x - mState.scaleOrigX) * double(mState.scaleX);
}

double Graphics::DeviceY(double y) const {
    return mState.scaleOrigY + (mState.transY + y - mState.scaleOrigY) * double(mState.scaleY);
}

uint32_t Graphics::ImageTint() const { return mState.tintImages ? mState.color.ToARGB() : Blend::kNoTint; }

void Graphics::MarkChanged(bool keepsOpacity) {
    const bool opaque = mDest->KnownOpaque(), translucent = mDest->mTranslucentAt == mDest->mChangeCount;
    ++mDest->mChangeCount;
    if (opaque && keepsOpacity) {
        mDest->mOpaqueCheckedAt = mDest->mChangeCount;
    } else if (translucent || opaque) {
        mDest->mTranslucentAt = mDest->mChangeCount; // what ClearRect leaves is translucent
    }
}

bool Graphics::DestinationOpaque(const Rect& area) const {
    if (mDest->KnownOpaque()) return true;
    if (mDest->mTranslucentAt == mDest->mChangeCount) return false;
    if (int64_t(area.width) * area.height * 4 < int64_t(mDest->Width()) * mDest->Height()) return false;
    if (mDest->IsFullyOpaque()) return true;
    mDest->mTranslucentAt = mDest->mChangeCount;
    return false;
}

// ----------------------------------------------------------------------------------- shapes

Rect Graphics::DeviceRect(double x, double y, double w, double h) const {
    if (!IsScaled()) {
        // Unscaled shapes keep their integer size; the position rounds down.
        return Rect(FloorToInt(mState.transX + x), FloorToInt(mState.transY + y), int(w), int(h));
    }
    double x0 = DeviceX(x), x1 = DeviceX(x + w), y0 = DeviceY(y), y1 = DeviceY(y + h);
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    int firstX, lastX, firstY, lastY;
    CentreRange(x0, x1, &firstX, &lastX);
    CentreRange(y0, y1, &firstY, &lastY);
    return Rect(firstX, firstY, lastX - firstX + 1, lastY - firstY + 1);
}

void Graphics::FillDeviceRect(const Rect& device, uint32_t color, int mode) {
    Rect r = device.Intersection(DrawClip());
    if (r.IsEmpty()) return;
    Blend::FillRows(mDest->Bits() + size_t(r.y) * mDest->Width() + r.x, mDest->Width(), r.width, r.height, color, mode);
    MarkChanged();
}

void Graphics::FillRect(int x, int y, int w, int h) {
    if (!mDest || w <= 0 || h <= 0) return;
    FillDeviceRect(DeviceRect(x, y, w, h), mState.color.ToARGB(), mState.blendMode);
}

void Graphics::DrawRect(int x, int y, int w, int h) {
    if (!mDest || w < 0 || h < 0) return;
    // Nothing on screen is that large; the limit keeps the sums below in range.
    w = std::min(w, 1 << 29);
    h = std::min(h, 1 << 29);
    // Four pieces that never overlap, so additive outlines do not brighten their corners.
    FillRect(x, y, w + 1, 1);
    if (h > 0) FillRect(x, y + h, w + 1, 1);
    if (h > 1) {
        FillRect(x, y + 1, 1, h - 1);
        if (w > 0) FillRect(x + w, y + 1, 1, h - 1);
    }
}

void Graphics::ClearRect(int x, int y, int w, int h) {
    if (!mDest || w <= 0 || h <= 0) return;
    Rect r = DeviceRect(x, y, w, h).Intersection(DrawClip());
    if (r.IsEmpty()) return;
    for (int row = r.y; row < r.y + r.height; ++row) {
        uint32_t* p = mDest->Bits() + size_t(row) * mDest->Width() + r.x;
        std::fill(p, p + r.width, 0u);
    }
    MarkChanged(false);
}

namespace {
// Smallest integer >= a / b, for b > 0.
int64_t CeilDiv(int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }
} // namespace

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
    if (!mDest) return;
    const Rect clip = DrawClip();
    if (clip.IsEmpty()) return;
    const int64_t ax = FloorToInt(DeviceX(x1)), ay = FloorToInt(DeviceY(y1));
    const int64_t bx = FloorToInt(DeviceX(x2)), by = FloorToInt(DeviceY(y2));
    // Stepped along the longer axis; at step i the shorter axis has moved
    // floor((2 * minorLength * i + majorLength) / (2 * majorLength)), both ends drawn, every
    // pixel once. Being a formula of i, the walk can start where the line enters the clip, and a
    // cut line keeps exactly the pixels of the whole one.
    const bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
    const int64_t majorStart = xMajor ? ax : ay, minorStart = xMajor ? ay : ax;
    const int64_t majorEnd = xMajor ? bx : by, minorEnd = xMajor ? by : bx;
    const int64_t majorLength = std::abs(majorEnd - majorStart), minorLength = std::abs(minorEnd - minorStart);
    const int64_t majorStep = majorEnd >= majorStart ? 1 : -1, minorStep = minorEnd >= minorStart ? 1 : -1;
    const int64_t majorClipLo = xMajor ? clip.x : clip.y, majorClipHi = majorClipLo + (xMajor ? clip.width : clip.height) - 1;
    const int64_t minorClipLo = xMajor ? clip.y : clip.x, minorClipHi = minorClipLo + (xMajor ? clip.height : clip.width) - 1;
    // The clip as a range of offsets from the start along a direction.
    auto offsets = [](int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t* first, int64_t* last) {
        *first = step > 0 ? lo - start : start - hi;
        *last = step > 0 ? hi - start : start - lo;
    };
    int64_t first, last, minorFirst, minorLast;
    offsets(majorStart, majorStep, majorClipLo, majorClipHi, &first, &last);
    offsets(minorStart, minorStep, minorClipLo, minorClipHi, &minorFirst, &minorLast);
    first = std::max<int64_t>(first, 0);
    last = std::min(last, majorLength);
    if (minorLength == 0) {
        if (minorFirst > 0 || minorLast < 0) return;
    } else {
        // minor(i) >= minorFirst and minor(i) <= minorLast, solved for i.
        const int64_t twoMajor = 2 * majorLength, twoMinor = 2 * minorLength;
        first = std::max(first, CeilDiv(twoMajor * minorFirst - majorLength, twoMinor));
        last = std::min(last, CeilDiv(twoMajor * (minorLast + 1) - majorLength, twoMinor) - 1);
    }
    if (first > last) return;
    const uint32_t color = mState.color.ToARGB();
    bool any = false;
    for (int64_t i = first; i <= last; ++i) {
        int64_t minor = majorLength == 0 ? 0 : (2 * minorLength * i + majorLength) / (2 * majorLength);
        int64_t major = majorStart + majorStep * i, across = minorStart + minorStep * minor;
        int x = int(xMajor ? major : across), y = int(xMajor ? across : major);
        if (!clip.Contains(x, y)) continue;
        Blend::FillSpan(mDest->Bits() + size_t(y) * mDest->Width() + x, 1, color, mState.blendMode);
        any = true;
    }
    if (any) MarkChanged();
}

// ----------------------------------------------------------------------------------- images

void Graphics::BlitImage(const Image& image, const Rect& src, int x, int y) {
    Rect dest = Rect(x, y, src.width, src.height).Intersection(DrawClip());
    if (dest.IsEmpty()) return;
    int sx = src.x + (dest.x - x), sy = src.y + (dest.y - y);
    uint32_t tint = ImageTint();
    int mode = mState.blendMode;
    bool copyRows = (mode < 1 || mode > 3) && tint == Blend::kNoTint && image.IsFullyOpaque();
    auto blend = !copyRows && DestinationOpaque(dest) ? &Blend::BlendSpanOnOpaque : &Blend::BlendSpan;
    // An image drawn onto itself must read the rows it has already changed, so it keeps to its
    // own pixels.
    const uint32_t* terms = mode == 1 && tint == Blend::kNoTint && &image != mDest ? image.AdditiveTerms() : nullptr;
    if (terms) {
        const auto addTerms = Blend::ActiveKernels().addTerms;
        for (int row = 0; row < dest.height; ++row)
            addTerms(mDest->Bits() + size_t(dest.y + row) * mDest->Width() + dest.x,
                     terms + size_t(sy + row) * image.Width() + sx, dest.width);
        MarkChanged();
        return;
    }
    for (int row = 0; row < dest.height; ++row) {
        const uint32_t* s = image.Bits() + size_t(sy + row) * image.Width() + sx;
        uint32_t* d = mDest->Bits() + size_t(dest.y + row) * mDest->Width() + dest.x;
        if (copyRows) {
            std::memmove(d, s, size_t(dest.width) * sizeof(uint32_t)); // an image may be drawn onto itself
        } else {
            blend(d, s, dest.width, mode, tint);
        }
    }
    MarkChanged();
}

void Graphics::DrawTransformed(const Image& image, const Rect& src, const AffineMatrix& deviceFromSource,
                               const uint32_t* coverageColor) {
    AffineMatrix inverse = deviceFromSource.Inverse();
    const auto& m = deviceFromSource.m;
    if (m[0][0] * m[1][1] - m[0][1] * m[1][0] == 0) return;

    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int corner = 0; corner < 4; ++corner) {
        Vector2 p = deviceFromSource.MultiplyVector((corner & 1) ? src.width : 0, (corner & 2) ? src.height : 0);
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    // A pixel to spare on every side: which end of the box is open depends on the axis'
    // direction, so the rows and spans below decide in source space.
    int firstX, lastX, firstY, lastY;
    CentreRange(minX, maxX, &firstX, &lastX);
    CentreRange(minY, maxY, &firstY, &lastY);
    const Rect clip = DrawClip();
    firstX = std::max(firstX - 1, clip.x);
    lastX = std::min(lastX + 1, clip.x + clip.width - 1);
    firstY = std::max(firstY - 1, clip.y);
    lastY = std::min(lastY + 1, clip.y + clip.height - 1);
    if (firstX > lastX || firstY > lastY) return;

    const auto& inv = inverse.m;
    bool smooth = mState.smooth;
    uint32_t tint = ImageTint();
    int mode = mState.blendMode;
    mRowScratch.resize(size_t(lastX - firstX + 1));
    if (coverageColor) mCoverageScratch.resize(mRowScratch.size());
    const Sampling::Source source{image.Bits() + size_t(src.y) * image.Width() + src.x, image.Width(), src.width,
                                  src.height};
    auto blend = DestinationOpaque(Rect(firstX, firstY, lastX - firstX + 1, lastY - firstY + 1)) ? &Blend::BlendSpanOnOpaque
                                                                                                   : &Blend::BlendSpan;
    bool any = false;
    for (int py = firstY; py <= lastY; ++py) {
        double yc = py + 0.5;
        // u = uBase + uSlope * xc, v likewise, for the pixel centre xc on this row.
        double uBase = inv[0][1] * yc + inv[0][2], uSlope = inv[0][0];
        double vBase = inv[1][1] * yc + inv[1][2], vSlope = inv[1][0];
        // A centre is inside when 0 <= u < width and 0 <= v < height.
        auto inside = [&](int px) {
            double xc = px + 0.5;
            double u = uBase + uSlope * xc, v = vBase + vSlope * xc;
            return u >= -kEdgeSlack && u < src.width - kEdgeSlack && v >= -kEdgeSlack && v < src.height - kEdgeSlack;
        };
        double lo = firstX + 0.5 - 1, hi = lastX + 0.5 + 1;
        if (!NarrowToInside(uBase, uSlope, src.width, &lo, &hi)) continue;
        if (!NarrowToInside(vBase, vSlope, src.height, &lo, &hi)) continue;
        if (hi < lo - 1) continue;
        // The narrowed range, a pixel wider, then trimmed to the centres inside (they are one
        // run, the inside being convex).
        int spanFirst, spanLast;
        CentreRange(lo - 1, hi + 1, &spanFirst, &spanLast);
        spanFirst = std::max(spanFirst, firstX);
        spanLast = std::min(spanLast, lastX);
        while (spanFirst <= spanLast && !inside(spanFirst)) ++spanFirst;
        while (spanFirst <= spanLast && !inside(spanLast)) --spanLast;
        if (spanFirst > spanLast) continue;
        int count = spanLast - spanFirst + 1;
        double xc = spanFirst + 0.5;
        // The slack keeps a position that is a whole pixel in exact arithmetic in that pixel.
        Sampling::Walk walk{ToFixed(uBase + uSlope * xc + kEdgeSlack), ToFixed(vBase + vSlope * xc + kEdgeSlack),
                            ToFixed(uSlope), ToFixed(vSlope)};
        if (smooth) Blend::ActiveKernels().bilinearRow(source, walk, count, mRowScratch.data());
        else Sampling::NearestRow(source, walk, count, mRowScratch.data());
        uint32_t* dst = mDest->Bits() + size_t(py) * mDest->Width() + spanFirst;
        if (coverageColor) {
            for (int i = 0; i < count; ++i) mCoverageScratch[size_t(i)] = uint8_t(mRowScratch[size_t(i)] >> 24);
            Blend::CoverageSpan(dst, mCoverageScratch.data(), count, *coverageColor, mode);
        } else {
            blend(dst, mRowScratch.data(), count, mode, tint);
        }
        any = true;
    }
    if (any) MarkChanged();
}

void Graphics::DrawMapped(const Image* image, const Rect& src, const AffineMatrix& localFromSource) {
    if (!mDest || !image || image->IsEmpty() || src.IsEmpty()) return;
    Rect clipped = src.Intersection(Rect(0, 0, image->Width(), image->Height()));
    if (clipped.IsEmpty()) return;
    AffineMatrix shifted = localFromSource;
    shifted.m[0][2] += localFromSource.m[0][0] * (clipped.x - src.x) + localFromSource.m[0][1] * (clipped.y - src.y);
    shifted.m[1][2] += localFromSource.m[1][0] * (clipped.x - src.x) + localFromSource.m[1][1] * (clipped.y - src.y);

    AffineMatrix deviceFromLocal;
    deviceFromLocal.m[0][0] = mState.scaleX;
    deviceFromLocal.m[1][1] = mState.scaleY;
    deviceFromLocal.m[0][2] = DeviceX(0);
    deviceFromLocal.m[1][2] = DeviceY(0);
    AffineMatrix deviceFromSource = deviceFromLocal * shifted;
    const auto& m = deviceFromSource.m;
    for (const auto& row : m)
        for (double value : row)
            if (!std::isfinite(value)) return; // a NaN angle or scale draws nothing
    if (m[0][0] == 1 && m[0][1] == 0 && m[1][0] == 0 && m[1][1] == 1) {
        bool fractional = m[0][2] != std::floor(m[0][2]) || m[1][2] != std::floor(m[1][2]);
        if (!(mState.smooth && fractional)) {
            BlitImage(*image, clipped, FloorToInt(m[0][2]), FloorToInt(m[1][2]));
            return;
        }
    }
    DrawTransformed(*image, clipped, deviceFromSource);
}

namespace {
AffineMatrix Translation(double x, double y) {
    AffineMatrix m;
    m.Translate(x, y);
    return m;
}
} // namespace

void Graphics::DrawImage(const Image* image, int x, int y) {
    if (image) DrawImage(image, x, y, Rect(0, 0, image->Width(), image->Height()));
}

void Graphics::DrawImage(const Image* image, int x, int y, const Rect& src) { DrawMapped(image, src, Translation(x, y)); }

void Graphics::DrawImageF(const Image* image, float x, float y) {
    if (image) DrawImageF(image, x, y, Rect(0, 0, image->Width(), image->Height()));
}

void Graphics::DrawImageSubpixel(const Image* image, float x, float y) {
    const bool smooth = mState.smooth;
    mState.smooth = true;
    DrawImageF(image, x, y);
    mState.smooth = smooth;
}

void Graphics::DrawImageF(const Image* image, float x, float y, const Rect& src) {
    DrawMapped(image, src, Translation(x, y));
}

void Graphics::DrawCell(const Image* image, int x, int y, int cell) {
    if (!image) return;
    Rect src = image->CellRect(cell);
    if (!src.IsEmpty()) DrawImage(image, x, y, src);
}

void Graphics::DrawImageStretched(const Image* image, const Rect& dest) {
    if (image) DrawImageStretched(image, dest, Rect(0, 0, image->Width(), image->Height()));
}

void Graphics::DrawImageStretched(const Image* image, const Rect& dest, const Rect& src) {
    if (!image || dest.IsEmpty() || src.IsEmpty()) return;
    AffineMatrix m;
    m.m[0][0] = double(dest.width) / src.width;
    m.m[1][1] = double(dest.height) / src.height;
    m.m[0][2] = dest.x;
    m.m[1][2] = dest.y;
    DrawMapped(image, src, m);
}

void Graphics::DrawImageMirrored(const Image* image, int x, int y) {
    if (image) DrawImageMirrored(image, x, y, Rect(0, 0, image->Width(), image->Height()));
}

void Graphics::DrawImageMirrored(const Image* image, int x, int y, const Rect& src) {
    AffineMatrix m;
    m.m[0][0] = -1;
    m.m[0][2] = x + src.width;
    m.m[1][2] = y;
    DrawMapped(image, src, m);
}

void Graphics::DrawImageRotatedBy(const Image* image, float x, float y, double radians, float pivotX, float pivotY) {
    if (image) DrawImageRotatedBy(image, x, y, radians, pivotX, pivotY, Rect(0, 0, image->Width(), image->Height()));
}

void Graphics::DrawImageRotatedBy(const Image* image, float x, float y, double radians, float pivotX, float pivotY,
                                  const Rect& src) {
    AffineMatrix m;
    m.Translate(-double(pivotX), -double(pivotY));
    m.Rotate(radians);
    m.Translate(double(x) + pivotX, double(y) + pivotY);
    DrawMapped(image, src, m);
}

void Graphics::DrawImageRotatedBy(const Image* image, float x, float y, double radians) {
    if (image) DrawImageRotatedBy(image, x, y, radians, image->Width() / 2.0f, image->Height() / 2.0f);
}

// ----------------------------------------------------------------------------------- text

void Graphics::DrawGlyph(const Glyph& glyph, double penX, double baseline, uint32_t color) {
    if (glyph.width <= 0 || glyph.height <= 0) return;
    double left = penX + glyph.bearingX, top = baseline - glyph.bearingY;
    if (!IsScaled()) {
        int x = FloorToInt(mState.transX + left), y = FloorToInt(mState.transY + top);
        Rect dest = Rect(x, y, glyph.width, glyph.height).Intersection(DrawClip());
        if (dest.IsEmpty()) return;
        for (int row = dest.y; row < dest.y + dest.height; ++row) {
            const uint8_t* cov = glyph.coverage.data() + size_t(row - y) * glyph.width + (dest.x - x);
            Blend::CoverageSpan(mDest->Bits() + size_t(row) * mDest->Width() + dest.x, cov, dest.width, color,
                                mState.blendMode);
        }
        MarkChanged();
        return;
    }
    // Scaled text is sampled like an image whose alpha is the coverage, then blended as coverage,
    // so pixels the glyph does not cover stay untouched in every mode.
    MemoryImage layer(glyph.width, glyph.height);
    for (size_t i = 0; i < glyph.coverage.size(); ++i) layer.Bits()[i] = (uint32_t(glyph.coverage[i]) << 24) | 0xFFFFFFu;
    AffineMatrix deviceFromGlyph;
    deviceFromGlyph.m[0][0] = mState.scaleX;
    deviceFromGlyph.m[1][1] = mState.scaleY;
    deviceFromGlyph.m[0][2] = DeviceX(left);
    deviceFromGlyph.m[1][2] = DeviceY(top);
    for (const auto& row : deviceFromGlyph.m)
        for (double value : row)
            if (!std::isfinite(value)) return;
    DrawTransformed(layer, Rect(0, 0, glyph.width, glyph.height), deviceFromGlyph, &color);
}

void Graphics::DrawCodedText(const std::string& text, int x, int y, bool useCodes, Color* current) {
    const Font* font = mState.font;
    if (!mDest || !font) return;
    int pen = x;
    for (size_t i = 0; i < text.size();) {
        uint32_t rgb;
        if (useCodes && TextLayout::ColorCodeAt(text, i, &rgb)) {
            *current = Color(int((rgb >> 16) & 255), int((rgb >> 8) & 255), int(rgb & 255), current->a);
            i += TextLayout::kCodeLength;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(text[i++]);
        const Glyph& glyph = font->GetGlyph(c);
        DrawGlyph(glyph, pen, y, current->ToARGB());
        pen += glyph.advance;
    }
}

void Graphics::DrawString(const std::string& text, int x, int y) {
    Color color = mState.color;
    DrawCodedText(text, x, y, false, &color);
}

void Graphics::DrawStringWithCodes(const std::string& text, int x, int y) {
    Color color = mState.color;
    DrawCodedText(text, x, y, true, &color);
}

int Graphics::StringWidthWithoutCodes(const Font* font, const std::string& text) {
    return font ? TextLayout::WidthWithoutCodes(*font, text) : 0;
}

void Graphics::DrawStringJustified(const std::string& text, const Rect& rect, int justification) {
    const Font* font = mState.font;
    if (!font) return;
    int width = TextLayout::WidthWithoutCodes(*font, text);
    int x = rect.x;
    if (justification == 0) x = rect.x + (rect.width - width) / 2;
    else if (justification > 0) x = rect.x + rect.width - width;
    int baseline = rect.y + (rect.height - font->Height()) / 2 + font->Ascent();
    DrawStringWithCodes(text, x, baseline);
}

int Graphics::DrawWrappedString(const std::string& text, const Rect& rect, int lineSpacing, int justification,
                                bool drawIt) {
    const Font* font = mState.font;
    if (!font) return 0;
    const std::vector<TextLayout::WrappedLine>& lines = TextLayout::CachedWrap(*font, text, rect.width);
    int spacing = lineSpacing < 0 ? font->LineSpacing() : lineSpacing;
    if (drawIt && mDest) {
        // Lines wholly above or below the clip are passed over (a long scrolled text shows a few);
        // only their colour codes count, as a code carries over to the lines after it.
        const Rect clip = DrawClip();
        Color color = mState.color;
        for (size_t i = 0; i < lines.size(); ++i) {
            const TextLayout::WrappedLine& line = lines[i];
            const int baseline = rect.y + font->Ascent() + int(i) * spacing;
            if (!IsScaled()) {
                const double top = mState.transY + baseline - font->InkAbove() - 1;
                const double bottom = mState.transY + baseline + font->InkBelow() + 1;
                if (bottom < clip.y || top >= clip.y + clip.height) {
                    if (line.lastCode >= 0)
                        color = Color(int((line.lastCode >> 16) & 255), int((line.lastCode >> 8) & 255),
                                      int(line.lastCode & 255), color.a);
                    continue;
                }
            }
            int x = rect.x;
            if (justification == 0) x = rect.x + (rect.width - line.width) / 2;
            else if (justification > 0) x = rect.x + rect.width - line.width;
            DrawCodedText(line.text, x, baseline, true, &color);
        }
    }
    return TextLayout::LinesHeight(*font, int(lines.size()), spacing);
}

int Graphics::WrappedStringHeight(const Font* font, const std::string& text, int width, int lineSpacing) {
    if (!font) return 0;
    return TextLayout::LinesHeight(*font, int(TextLayout::CachedWrap(*font, text, width).size()), lineSpacing);
}

std::vector<std::string> Graphics::WrapLines(const Font* font, const std::string& text, int width) {
    return font ? TextLayout::WrapLines(*font, text, width) : std::vector<std::string>();
}

} // namespace Sexy
