/*
 * Draws a clickable button from a cel sheet and lights it with an additive glow. Mouse events set
 * mHovered, mPressed and mFlash; Update turns them into the glow level mGlow, from 0 to 1, through
 * StepGlow, and Draw only reads that level. A face may be stretched in three slices, whose
 * measures SizeToLabel and SetButtonWidth work out and DrawSlices uses. The brightening pop is an
 * off-screen picture of the button, kept by RefreshPop under a key and by ScaledPop in one
 * enlarged copy per glow step, so an unchanged button is not composed again each frame.
 */
#include "ui/KestButton.h"

#include <algorithm>
#include <cmath>

#include "res/Res.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Listeners.h"
#include "ui/CentredText.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

KestButton::KestButton(Image* faceImage, int faceCel, int id, ButtonListener* listener)
    : mFont(FONT_OCRA_8), mListener(listener), mId(id) {
    // The glow and its pop reach beyond the bounds.
    SetClip(false);
    SetDoFinger(true);
    SetImage(faceCel, faceImage);
}

// A button without a face: the cel of -1 keeps DrawSlicedCell from drawing, and the caller has to
// give the bounds, since SetImage takes them from an image.
KestButton::KestButton(int id, ButtonListener* listener) : KestButton(nullptr, -1, id, listener) {}

KestButton::~KestButton() = default;

void KestButton::SetImage(int faceCel, Image* faceImage) {
    mFaceCel = faceCel;
    mFaceImage = faceImage;
    // The shadow cel refers to the old sheet, so it has to be set again after a change of image.
    mShadowCel = -1;
    if (mFaceImage != nullptr)
        SetBounds(mX, mY, mFaceImage->CellWidth(), mFaceImage->CellHeight());
    RequestRedraw();
}

void KestButton::SetGlowMap(int glowCel) {
    mGlowMap = UI_BTN_GLOWMAP;
    mGlowCel = glowCel;
    mGlowOverhang = 15;
    RequestRedraw();
}

void KestButton::SizeToLabel() {
    // Without a face, or with a cell too narrow to cut into three, there is nothing to size by.
    if (mFaceImage == nullptr || mFaceImage->CellWidth() / 3 <= 0) return;
    // The cell is cut into a left cap, a middle that repeats and a right cap, and 10 pixels of the
    // label may lie over the caps. With a 60-pixel cell and a 75-pixel label the cap is 20 and 65
    // pixels remain, which gives 3 middle tiles and a remainder of 5, so the width is 5 times 20
    // plus 5, or 105.
    mCapWidth = mFaceImage->CellWidth() / 3;
    mThreeSlice = true;
    const int labelWidth = mFont != nullptr ? Graphics::StringWidthWithoutCodes(mFont, mLabel) : 0;
    mRemainder = 0;
    mMiddleTiles = 0;
    if (labelWidth > 10) {
        mRemainder = (labelWidth - 10) % mCapWidth;
        mMiddleTiles = (labelWidth - 10) / mCapWidth;
    }
    int width = mCapWidth * (mMiddleTiles + 2) + mRemainder;
    if (width % 2 == 0) ++width;
    SetBounds(mX, mY, width, mFaceImage->CellHeight());
}

void KestButton::SetButtonWidth(int width) {
    if (mFaceImage == nullptr || mFaceImage->CellWidth() / 3 <= 0) return;
    if (width == mFaceImage->CellWidth()) {
        mThreeSlice = false;
        RequestRedraw();
        return;
    }
    // The same cut for a given width: 95 with a cap of 20 leaves 55, so 2 tiles and a remainder of
    // 15. A width under two caps comes out as two caps, here 40.
    mCapWidth = mFaceImage->CellWidth() / 3;
    mThreeSlice = true;
    mRemainder = 0;
    mMiddleTiles = 0;
    if (width > 2 * mCapWidth) {
        mRemainder = (width - 2 * mCapWidth) % mCapWidth;
        mMiddleTiles = (width - 2 * mCapWidth) / mCapWidth;
    }
    SetBounds(mX, mY, mCapWidth * (mMiddleTiles + 2) + mRemainder, mFaceImage->CellHeight());
}

// The count is in updates, not in swings: the glow moves 0.01 per update, so a full rise takes
// about 100. A negative count pulses until a click.
void KestButton::StartPulse(int count) {
    mPulseCount = count;
    if (count < 0) mPulseForever = true;
    mPulseDirection = (mGlow < 1.0 || mFlash) ? 1.0f : -1.0f;
    RequestRedraw();
}

void KestButton::SetHighlighted(bool highlighted) {
    mHighlighted = highlighted;
    RequestRedraw();
}

void KestButton::Click() {
    mPulseCount = 0;
    mPulseForever = false;
    // The listener may delete the button: nothing may touch it after this call.
    if (mListener != nullptr) mListener->ButtonClicked(mId);
}

// The caller draws the face through the returned Graphics and then calls ApplyCustomFace to show
// it. The button owns the Graphics, and the next call here destroys it.
Graphics* KestButton::BeginCustomFace(int width, int height) {
    // The old custom image is about to be destroyed, so the face must stop pointing at it.
    if (mFaceImage == mCustomFaceImage.get() && mCustomFaceImage) {
        mFaceImage = nullptr;
        mFaceCel = -1;
    }
    mCustomFaceGraphics.reset();
    mCustomFaceImage = std::make_unique<MemoryImage>();
    mCustomFaceImage->CreateBlank(width > 0 ? width : 0, height > 0 ? height : 0);
    mCustomFaceGraphics = std::make_unique<Graphics>(mCustomFaceImage.get());
    return mCustomFaceGraphics.get();
}

void KestButton::ApplyCustomFace(const Rect& bounds) {
    SetBounds(bounds);
    if (mCustomFaceImage) {
        mFaceImage = mCustomFaceImage.get();
        mFaceCel = 0;
    }
    RequestRedraw();
}

// Takes one step of the first case that applies: a pulse, then a rise from hovering or a flash,
// then a hovered button that stays lit, then the fall.
void KestButton::StepGlow() {
    if (mPulseCount > 0 || mPulseForever) {
        const double next = mGlow + 0.01 * mPulseDirection;
        if (next > 1.0) {
            mGlow = 1.0;
            mPulseDirection = -mPulseDirection;
        } else if (next < 0.0) {
            mGlow = 0.0;
            mPulseDirection = -mPulseDirection;
        } else {
            mGlow = next;
        }
        --mPulseCount;
        RequestRedraw();
    } else if ((mHovered && mGlow < 1.0) || mFlash) {
        // From 0 to 1 in about 25 updates. mFlash keeps the rise going after the mouse has left,
        // so a quick pass still lights the button fully.
        const double next = mGlow + 0.04;
        if (next > 1.0) {
            mGlow = 1.0;
            mFlash = false;
        } else {
            mGlow = next;
        }
        RequestRedraw();
    } else if (mHovered) {
        // Stays lit while the mouse is over it.
    } else if (mGlow > 0.0) {
        mGlow = mGlow - 0.04 < 0.0 ? 0.0 : mGlow - 0.025;
        RequestRedraw();
    }
}

void KestButton::Update() {
    Widget::Update();
    if (mGlowOn || mPulseCount > 0) StepGlow();
    if (mPressed && mHovered && mListener != nullptr) mListener->ButtonHeld(mId);
}

void KestButton::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    // Enabling puts the alpha back to 255, whatever it was before disabling.
    SetAlpha(disabled ? 128 : 255);
    RequestRedraw();
}

void KestButton::MouseEnter() {
    mHovered = true;
    mFlash = true;
    if (mListener != nullptr) mListener->ButtonHovered(mId);
}

void KestButton::MouseLeave() {
    mHovered = false;
    if (mListener != nullptr) mListener->ButtonUnhovered(mId);
}

void KestButton::MouseMove(int x, int y) {
    if (mListener != nullptr) mListener->ButtonHoverMoved(mId, x, y);
}

void KestButton::MouseDown(int x, int y, int clickCount) {
    (void)x;
    (void)y;
    mPressed = true;
    if (mListener != nullptr) mListener->ButtonPressedWithClicks(mId, clickCount);
}

void KestButton::MouseRelease(int x, int y) {
    (void)x;
    (void)y;
    mPressed = false;
    // A release away from the button is not a click. Click comes last because the listener may
    // delete the button.
    if (mHovered) Click();
}

// --- drawing

void KestButton::DrawSlices(Graphics* g, const Image* image, int cel, int x, int y) const {
    if (!mThreeSlice || mCapWidth <= 0) {
        g->DrawCell(image, x, y, cel);
        return;
    }
    const Rect src = image->CellRect(cel);
    if (src.IsEmpty()) return;
    const int cap = mCapWidth;
    // With the sizes of the example in SizeToLabel: left cap at 0, tiles at 20, 40 and 60, a
    // 5-pixel strip at 80 and the right cap at 85, ending at 105.
    g->DrawImagePart(image, x, y, Rect(src.x, src.y, cap, src.height));
    int at = x + cap;
    for (int i = 0; i < mMiddleTiles; ++i, at += cap)
        g->DrawImagePart(image, at, y, Rect(src.x + cap, src.y, cap, src.height));
    if (mRemainder > 0) {
        g->DrawImagePart(image, at, y, Rect(src.x + cap, src.y, mRemainder, src.height));
        at += mRemainder;
    }
    g->DrawImagePart(image, at, y, Rect(src.x + 2 * cap, src.y, cap, src.height));
}

void KestButton::DrawSlicedCell(Graphics* g, const Image* image, int cel, int x, int y, int alpha) const {
    if (image == nullptr || cel < 0) return;
    if (alpha < 255) {
        g->SaveState();
        RestoreGraphicsState guard(g);
        FadeImagesByAlpha(g, alpha);
        DrawSlices(g, image, cel, x, y);
        return;
    }
    DrawSlices(g, image, cel, x, y);
}

void KestButton::DrawGlowMap(Graphics* g, int alpha) const {
    if (mGlowMap == nullptr || mGlowCel < 0) return;
    const Rect src = mGlowMap->CellRect(mGlowCel);
    if (src.IsEmpty()) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    FadeImagesByAlpha(g, alpha);
    // Moves left by the overhang and up by half the extra height, so the glow sticks out equally
    // on opposite sides.
    g->Translate(-mGlowOverhang, -((src.height - mHeight) / 2));
    const int cap = src.width / 3;
    if (!mThreeSlice || cap <= 0) {
        g->DrawCell(mGlowMap, 0, 0, mGlowCel);
        return;
    }
    // The caps come from the glow cell, not from the face. A 105-pixel button with an overhang of
    // 15 spans 135; caps of 30 leave 75, which is 2 tiles and a remainder of 15.
    const int span = mWidth + 2 * mGlowOverhang;
    const int tiles = (span - 2 * cap) / cap;
    const int remainder = span % cap;
    g->DrawImagePart(mGlowMap, 0, 0, Rect(src.x, src.y, cap, src.height));
    int at = cap;
    for (int i = 0; i < tiles; ++i, at += cap)
        g->DrawImagePart(mGlowMap, at, 0, Rect(src.x + cap, src.y, cap, src.height));
    if (remainder > 0) {
        g->DrawImagePart(mGlowMap, at, 0, Rect(src.x + cap, src.y, remainder, src.height));
        at += remainder;
    }
    g->DrawImagePart(mGlowMap, at, 0, Rect(src.x + 2 * cap, src.y, cap, src.height));
}

void KestButton::DrawFaceAndLabel(Graphics* g, int x, int y, int alpha) const {
    DrawSlicedCell(g, mFaceImage, mFaceCel, x, y, alpha);
    if (mLabel.empty() || mFont == nullptr) return;
    g->SetFont(mFont);
    g->SetColor(Color(mLabelColor.r, mLabelColor.g, mLabelColor.b, alpha));
    const int centreX = x + mWidth / 2 + mLabelOffsetX;
    // Centres the line of text: a button height of 30, a font height of 10 and an ascent of 8 put
    // the baseline at 15 - 5 + 8 = 18 when the offsets are 0.
    const int baseline = y + mHeight / 2 + mLabelOffsetY - mFont->Height() / 2 + mFont->Ascent();
    DrawStringCentred(g, mLabel, centreX, baseline);
}

void KestButton::RefreshPop(int offset, bool smooth) {
    // The key holds what the picture depends on. Whatever else DrawFaceAndLabel comes to use has
    // to join it, or a stale pop stays on screen.
    PopKey key;
    key.face = mFaceImage;
    key.faceChange = mFaceImage != nullptr ? mFaceImage->ChangeCount() : 0;
    key.faceCel = mFaceCel;
    key.width = mWidth;
    key.height = mHeight;
    key.offset = offset;
    key.threeSlice = mThreeSlice;
    key.capWidth = mCapWidth;
    key.middleTiles = mMiddleTiles;
    key.remainder = mRemainder;
    key.label = mLabel;
    key.font = mFont;
    // The pop is drawn at full alpha, so the label's own alpha must not cause a rebuild.
    key.labelColor = Color(mLabelColor.r, mLabelColor.g, mLabelColor.b, 255).ToARGB();
    key.labelOffsetX = mLabelOffsetX;
    key.labelOffsetY = mLabelOffsetY;
    key.smooth = smooth;
    if (mPop && key == mPopKey) return;
    mPopKey = std::move(key);
    // The enlarged copies were made from the old picture.
    for (auto& scaled : mScaledPops) scaled.reset();
    if (!mPop) mPop = std::make_unique<MemoryImage>();
    mPop->CreateBlank(static_cast<int>(mWidth * 1.2), static_cast<int>(mHeight * 1.2));
    Graphics popGraphics(mPop.get());
    DrawFaceAndLabel(&popGraphics, offset, offset, 255);
    mPop->BitsChanged();
}

namespace {
// The pop grows about the button's centre (half a pixel in on odd sizes).
float GlowScale(double glow) { return static_cast<float>(1.0 + 0.01 * glow); }
} // namespace

const MemoryImage& KestButton::ScaledPop(int step, Point& origin) {
    // Built on first use for each step from 0 to kGlowSteps. RefreshPop has to run first, since it
    // provides mPop and throws away outdated copies.
    std::unique_ptr<MemoryImage>& scaled = mScaledPops[size_t(step)];
    if (!scaled) {
        const float scale = GlowScale(double(step) / kGlowSteps);
        const float centreX = mWidth / 2 - ((mWidth % 2 != 0) ? 0.5f : 0.0f);
        const float centreY = mHeight / 2 - ((mHeight % 2 != 0) ? 0.5f : 0.0f);
        // The scaled pop's extent, with a pixel or two to spare for the filter's reach.
        const int left = int(std::floor(centreX * (1 - scale))) - 2;
        // Growing about the centre pushes the edge outwards: a height of 30 at scale 1.01 gives 15
        // times -0.01, or -0.15, rounded down to -1 and then widened to -3.
        const int top = int(std::floor(centreY * (1 - scale))) - 2;
        const int right = int(std::ceil(centreX + (mPop->Width() - centreX) * scale)) + 2;
        const int bottom = int(std::ceil(centreY + (mPop->Height() - centreY) * scale)) + 2;
        scaled = std::make_unique<MemoryImage>();
        scaled->CreateBlank(right - left, bottom - top);
        // Drawn over transparent black, the samples land unchanged; whole-pixel offsets keep
        // them on the same grid as a draw straight onto the screen.
        Graphics sg(scaled.get());
        sg.SetSmoothTransforms(mPopKey.smooth);
        sg.Translate(-left, -top);
        sg.SetScale(scale, scale, centreX, centreY);
        sg.DrawImage(mPop.get(), 0, 0);
        scaled->BitsChanged();
        mScaledPopOrigins[size_t(step)] = Point{left, top};
    }
    origin = mScaledPopOrigins[size_t(step)];
    return *scaled;
}

void KestButton::DrawGlowPop(Graphics* g, int alpha, int offset) {
    if (static_cast<int>(mWidth * 1.2) <= 0 || static_cast<int>(mHeight * 1.2) <= 0) return;
    const GraphicsState& state = g->State();
    RefreshPop(offset, state.smooth);

    g->SaveState();
    RestoreGraphicsState guard(g);
    const int level = static_cast<int>(mGlow * 255);
    g->SetColor(Color(level, level, level, static_cast<int>(alpha * mGlow)));
    g->SetTintImages(true);
    g->SetBlendMode(BLEND_ADDITIVE);
    // The stored copies are finished pixels, so they fit only when the target is neither scaled
    // nor between pixels.
    const bool onWholePixels = state.scaleX == 1.0f && state.scaleY == 1.0f &&
                               state.transX == std::floor(state.transX) && state.transY == std::floor(state.transY);
    if (onWholePixels) {
        const int step = std::clamp(int(std::lround(mGlow * kGlowSteps)), 0, kGlowSteps);
        Point origin;
        const MemoryImage& scaled = ScaledPop(step, origin);
        // The passes are additive, so mGlowPasses sets the strength of the light.
        for (int pass = 0; pass < mGlowPasses; ++pass) g->DrawImage(&scaled, origin.x, origin.y);
        return;
    }
    // Under a scale of its own or between pixels the cut-out would not line up: scale here.
    const float scale = GlowScale(mGlow);
    const float halfX = (mWidth % 2 != 0) ? 0.5f : 0.0f;
    const float halfY = (mHeight % 2 != 0) ? 0.5f : 0.0f;
    g->SetScale(scale, scale, mWidth / 2 - halfX, mHeight / 2 - halfY);
    for (int pass = 0; pass < mGlowPasses; ++pass) g->DrawImage(mPop.get(), 0, 0);
}

void KestButton::Draw(Graphics* g) {
    if (g == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    // mPressed lasts until the release, so the face stays shifted while the mouse is dragged off.
    const bool shifted = mPressed && mPressShift;
    const int offset = shifted ? 2 : 0;

    if (mShadowCel >= 0 && !shifted) DrawSlicedCell(g, mFaceImage, mShadowCel, 0, 0, alpha);
    if (mGlowCel >= 0 && mGlowMap != nullptr && mGlowOn && mGlow > 0.0)
        DrawGlowMap(g, static_cast<int>(alpha * mGlow));
    DrawFaceAndLabel(g, offset, offset, alpha);

    if (mHighlighted) {
        // Drawn in the green tint itself: the highlight keeps its colour at any alpha.
        g->SaveState();
        RestoreGraphicsState highlightGuard(g);
        g->SetBlendMode(BLEND_ADDITIVE);
        g->SetColor(Color(50, 128, 50, alpha * alpha / 255));
        g->SetTintImages(true);
        // Passing 255 makes FadeImagesByAlpha return at once; a lower alpha would replace the
        // green tint with white.
        DrawGlowMap(g, 255);
        if (mFaceImage != nullptr && mFaceCel >= 0) DrawSlices(g, mFaceImage, mFaceCel, 0, 0);
    }

    // Drawn last, so the light is added over the finished face, at the same offset.
    if (mGlowOn && mGlow > 0.0) DrawGlowPop(g, alpha, offset);
}

} // namespace Sexy
