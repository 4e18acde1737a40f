#pragma once
// The game's button: a face (a cell of an image, a face stretched from three slices, or a face the
// owner paints), a centred label, an optional drop shadow, a glow that rises under the mouse and
// falls when it leaves (or pulses on its own), and a green highlight.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class ButtonListener;
class Font;
class Graphics;
class Image;
class MemoryImage;

class KestButton : public Widget {
public:
    KestButton(Image* faceImage, int faceCel, int id, ButtonListener* listener);
    KestButton(int id, ButtonListener* listener);
    ~KestButton() override;

    // Face cel and image; drops the shadow and resizes the button to one cell (position kept).
    void SetImage(int faceCel, Image* faceImage);
    // Uses the shared glow map with that cel.
    void SetGlowMap(int glowCel);
    // Three-slice face as wide as the label (always an odd width).
    void SizeToLabel();
    // Three-slice face of the given width; the cell's own width draws the plain cell.
    void SetButtonWidth(int width);
    // Pulses the glow for `count` ticks; a negative count pulses until the next click.
    void StartPulse(int count);
    virtual void SetHighlighted(bool highlighted);
    // Ends any pulse and reports the click.
    virtual void Click();
    // A blank face image of that size to paint on; the returned Graphics belongs to the button.
    Graphics* BeginCustomFace(int width, int height);
    // Bounds from the rectangle; the painted face becomes the face (cel 0).
    void ApplyCustomFace(const Rect& bounds);

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseRelease(int x, int y) override;

    int Id() const { return mId; }
    double Glow() const { return mGlow; }
    bool IsHovered() const { return mHovered; }
    bool IsPressed() const { return mPressed; }
    bool IsThreeSlice() const { return mThreeSlice; }
    bool IsHighlighted() const { return mHighlighted; }
    bool IsPulsing() const { return mPulseCount > 0 || mPulseForever; }
    bool IsFlashing() const { return mFlash; }
    int PulseCount() const { return mPulseCount; }
    int CapWidth() const { return mCapWidth; }
    int MiddleTiles() const { return mMiddleTiles; }
    int Remainder() const { return mRemainder; }
    int FaceCel() const { return mFaceCel; }
    int GlowCel() const { return mGlowCel; }
    int GlowOverhang() const { return mGlowOverhang; }
    Image* FaceImage() const { return mFaceImage; }
    void SetListener(ButtonListener* listener) { mListener = listener; }

    // Set by owners after construction.
    bool mGlowOn = false;        // the hover glow runs
    bool mPressShift = false;    // pressed face drawn 2 px right and down, without its shadow
    int mShadowCel = -1;         // cell of the face image drawn under the face; -1 none
    int mGlowPasses = 1;         // times the glow pop is drawn
    std::string mLabel;          // may hold colour codes
    const Font* mFont;           // FONT_OCRA_8 by default
    Color mLabelColor = Color::White(); // alpha replaced by the button's when drawn
    int mLabelOffsetX = 0;
    int mLabelOffsetY = 0;

private:
    void StepGlow();
    // One cell of `image`, three-slice when the button is, at (x, y) with alpha.
    void DrawSlicedCell(Graphics* g, const Image* image, int cel, int x, int y, int alpha) const;
    void DrawSlices(Graphics* g, const Image* image, int cel, int x, int y) const;
    void DrawGlowMap(Graphics* g, int alpha) const;
    void DrawFaceAndLabel(Graphics* g, int x, int y, int alpha) const;
    void DrawGlowPop(Graphics* g, int alpha, int offset);
    // What the pop image shows; a change makes the cached images stale.
    struct PopKey {
        const Image* face = nullptr;
        uint64_t faceChange = 0;
        int faceCel = -1, width = 0, height = 0, offset = 0;
        bool threeSlice = false;
        int capWidth = 0, middleTiles = 0, remainder = 0;
        std::string label;
        const Font* font = nullptr;
        uint32_t labelColor = 0;
        int labelOffsetX = 0, labelOffsetY = 0;
        bool smooth = false;
        bool operator==(const PopKey&) const = default;
    };
    void RefreshPop(int offset, bool smooth);
    // The pop as the glow's scale places it for a glow of step / kGlowSteps, cut out on whole
    // pixels of the button's own coordinates, its corner at `origin`.
    const MemoryImage& ScaledPop(int step, Point& origin);

    ButtonListener* mListener;
    Image* mFaceImage = nullptr;
    Image* mGlowMap = nullptr;
    std::unique_ptr<Graphics> mCustomFaceGraphics;
    std::unique_ptr<MemoryImage> mCustomFaceImage;
    int mFaceCel = -1;
    int mGlowCel = -1;
    int mId;
    bool mHovered = false;
    bool mPressed = false;
    bool mThreeSlice = false;
    bool mPulseForever = false;
    bool mHighlighted = false;
    int mCapWidth = 0;
    int mRemainder = 0;
    int mMiddleTiles = 0;
    int mGlowOverhang = 0;
    int mPulseCount = 0;
    float mPulseDirection = 1.0f;
    bool mFlash = false;
    double mGlow = 0.0;

    // Each glowing frame would otherwise paint the pop and resample it. The scale only spans 1
    // to 1.01, so a few steps of it serve every glow level.
    static constexpr int kGlowSteps = 32;
    PopKey mPopKey;
    std::unique_ptr<MemoryImage> mPop;
    std::array<std::unique_ptr<MemoryImage>, kGlowSteps + 1> mScaledPops;
    std::array<Point, kGlowSteps + 1> mScaledPopOrigins;
};

} // namespace Sexy
