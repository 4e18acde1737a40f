#pragma once
// The software renderer. A Graphics draws into one MemoryImage under a state (colour, tint, font,
// blend mode, translation, scale, clip, smoothing) kept by SaveState/RestoreState.
#include <string>
#include <vector>
#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"

namespace Sexy {

class AffineMatrix;
class Font;
struct Glyph;

enum BlendMode {
    BLEND_NORMAL = 0,   // straight alpha over
    BLEND_ADDITIVE = 1, // dst + src * srcAlpha
    BLEND_DARKEN = 2,   // dst * (1 - src colour)
    BLEND_MODULATE2X = 3, // 2 * src * dst, grey 128 leaves dst unchanged; source alpha ignored
};

struct GraphicsState {
    Color color = Color::White();
    bool tintImages = false;
    const Font* font = nullptr;
    int blendMode = BLEND_NORMAL;
    float transX = 0, transY = 0;
    float scaleX = 1, scaleY = 1;
    float scaleOrigX = 0, scaleOrigY = 0; // in destination pixels
    Rect clip;                            // in destination pixels
    bool smooth = false;
};

class Graphics {
public:
    explicit Graphics(MemoryImage* destination);
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics&) = default;

    MemoryImage* Destination() const { return mDest; }

    // --- state
    // Back to a fresh Graphics' state on the same destination, keeping the storage it has grown
    // (saved states, row buffers): the loop's one Graphics starts every frame this way.
    void Reset();
    void SaveState();
    void RestoreState();
    const GraphicsState& State() const { return mState; }

    void SetColor(const Color& color);  // components clamped to 0..255
    const Color& GetColor() const { return mState.color; }
    // When on, images are multiplied by the colour (alpha included) as they are drawn.
    void SetTintImages(bool on) { mState.tintImages = on; }
    bool GetTintImages() const { return mState.tintImages; }
    void SetFont(const Font* font) { mState.font = font; }
    const Font* GetFont() const { return mState.font; }
    void SetBlendMode(int mode) { mState.blendMode = mode; }
    int GetBlendMode() const { return mState.blendMode; }
    void SetSmoothTransforms(bool on) { mState.smooth = on; }

    // Moves the drawing origin; the float form keeps fractions (drawn positions round down).
    void Translate(int dx, int dy) { mState.transX += float(dx); mState.transY += float(dy); }
    void TranslateF(float dx, float dy) { mState.transX += dx; mState.transY += dy; }
    float GetTransX() const { return mState.transX; }
    float GetTransY() const { return mState.transY; }

    // Scales every following draw by (sx, sy) about the point (cx, cy) in current coordinates.
    void SetScale(float sx, float sy, float cx, float cy);
    // Clip in current (translated, not scaled) coordinates, intersected with the destination.
    void SetClip(const Rect& clip);
    void SetClip(int x, int y, int w, int h) { SetClip(Rect(x, y, w, h)); }
    // Intersects the clip with a rectangle in current coordinates.
    void ClipRect(const Rect& clip);
    void ClearClip();
    Rect GetClip() const; // in current coordinates

    // --- shapes, in the current colour and blend mode
    void FillRect(int x, int y, int w, int h);
    void FillRect(const Rect& r) { FillRect(r.x, r.y, r.width, r.height); }
    void DrawRect(int x, int y, int w, int h); // outline covering x..x+w, y..y+h
    void DrawRect(const Rect& r) { DrawRect(r.x, r.y, r.width, r.height); }
    void DrawLine(int x1, int y1, int x2, int y2);
    void ClearRect(int x, int y, int w, int h); // writes transparent black, ignoring blend mode

    // --- images. Tint (when on) multiplies by the current colour; alpha always through the
    // blend mode. Null images and empty or out-of-range cells draw nothing.
    void DrawImage(const Image* image, int x, int y);
    void DrawImage(const Image* image, int x, int y, const Rect& src);
    void DrawImageF(const Image* image, float x, float y);
    void DrawImageF(const Image* image, float x, float y, const Rect& src);
    // Float position drawn with subpixel sampling (bilinear), whatever the smoothing flag says.
    void DrawImageSubpixel(const Image* image, float x, float y);
    void DrawImagePart(const Image* image, int x, int y, const Rect& src) { DrawImage(image, x, y, src); }
    void DrawCell(const Image* image, int x, int y, int cell);
    void DrawImageCel(const Image* image, int x, int y, int cell) { DrawCell(image, x, y, cell); }
    void DrawImageStretched(const Image* image, const Rect& dest);
    void DrawImageStretched(const Image* image, const Rect& dest, const Rect& src);
    // Mirrored left to right.
    void DrawImageMirrored(const Image* image, int x, int y);
    void DrawImageMirrored(const Image* image, int x, int y, const Rect& src);
    // Rotated by `radians` (positive turns counter-clockwise on screen) about the point
    // (pivotX, pivotY) given relative to the image's top-left corner placed at (x, y).
    void DrawImageRotatedBy(const Image* image, float x, float y, double radians, float pivotX, float pivotY);
    void DrawImageRotatedBy(const Image* image, float x, float y, double radians, float pivotX, float pivotY,
                            const Rect& src);
    // Pivot at the image's (or source rectangle's) centre.
    void DrawImageRotatedBy(const Image* image, float x, float y, double radians);

    // --- text, in the current font and colour. y is the baseline.
    void DrawString(const std::string& text, int x, int y);
    // Colour codes "^rrggbb^" change the RGB of what follows and keep the alpha; a malformed or
    // cut code is drawn as plain text.
    void DrawStringWithCodes(const std::string& text, int x, int y);
    // Width of a string with its colour codes left out.
    static int StringWidthWithoutCodes(const Font* font, const std::string& text);
    // One line within a rectangle: justification -1 left, 0 centred, 1 right; the baseline is
    // placed so that the text is centred vertically in the rectangle.
    void DrawStringJustified(const std::string& text, const Rect& rect, int justification);
    // Word-wrapped text in a rectangle (lines break at blanks and at "\n"); not clipped to the
    // rectangle's height. lineSpacing -1 means the font's own. Returns the height used.
    int DrawWrappedString(const std::string& text, const Rect& rect, int lineSpacing = -1,
                          int justification = -1, bool drawIt = true);
    // The height DrawWrappedString would use; needs no drawing target.
    static int WrappedStringHeight(const Font* font, const std::string& text, int width, int lineSpacing = -1);
    // The wrapped lines themselves (codes kept).
    static std::vector<std::string> WrapLines(const Font* font, const std::string& text, int width);

private:
    Rect TargetBounds() const;
    Rect DrawClip() const;
    bool IsScaled() const;
    // Destination coordinates of a point given in current coordinates.
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    Rect DeviceRect(double x, double y, double w, double h) const;
    uint32_t ImageTint() const;
    // After a draw. Every draw but ClearRect keeps an opaque destination opaque, so that knowledge
    // survives it; a destination found translucent is not looked at again until changed otherwise.
    void MarkChanged(bool keepsOpacity = true);
    // Whether every destination pixel is opaque; looked at once for a draw over a quarter of the
    // target or more when not known, so a frame pays for the look once, not per pixel group.
    bool DestinationOpaque(const Rect& area) const;
    void FillDeviceRect(const Rect& device, uint32_t color, int mode);
    // Every image draw: `localFromSource` places the source rectangle (its corner at 0, 0) in
    // current coordinates.
    void DrawMapped(const Image* image, const Rect& src, const AffineMatrix& localFromSource);
    void BlitImage(const Image& image, const Rect& src, int x, int y);
    // With `coverageColor`, the samples' alpha is taken as text coverage in that colour.
    void DrawTransformed(const Image& image, const Rect& src, const AffineMatrix& deviceFromSource,
                         const uint32_t* coverageColor = nullptr);
    void DrawGlyph(const Glyph& glyph, double penX, double baseline, uint32_t color);
    void DrawCodedText(const std::string& text, int x, int y, bool useCodes, Color* current);

    MemoryImage* mDest;
    GraphicsState mState;
    std::vector<GraphicsState> mStack;
    std::vector<uint32_t> mRowScratch;
    std::vector<uint8_t> mCoverageScratch;
};

} // namespace Sexy
