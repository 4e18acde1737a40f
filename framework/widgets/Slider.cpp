/*
 * Turns presses and drags into a fraction of the room beside the thumb, and draws from that same
 * fraction. ThumbX maps the fraction to a pixel and MoveThumbTo maps a pixel back; both measure
 * the room as track width less thumb width, so they must change together. A press stores the grab
 * offset that later drags subtract, and the release ends the drag.
 */
#include "framework/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Sexy {

namespace {
constexpr int kPlainThumbWidth = 10;
}

Slider::Slider(const Image* trackImage, const Image* thumbImage, int id, SliderListener* listener)
    : mId(id), mListener(listener), mTrackImage(trackImage), mThumbImage(thumbImage) {
    if (trackImage) Resize(0, 0, trackImage->Width(), trackImage->Height());
    // Owners size the slider to its track; a taller thumb must still show whole.
    SetClip(false);
}

void Slider::SetValue(double fraction) {
    // Written as a negated test because every ordered comparison with NaN is false.
    if (!(fraction >= 0.0)) fraction = 0.0; // also NaN
    mVal = std::min(fraction, 1.0);
    RequestRedraw();
}

int Slider::ThumbWidth() const {
    return mThumbImage ? mThumbImage->Width() : std::min(kPlainThumbWidth, mWidth);
}

int Slider::ThumbHeight() const {
    return mThumbImage ? mThumbImage->Height() : mHeight;
}

int Slider::ThumbX() const {
    const int room = mWidth - ThumbWidth();
    // Rounds to the nearest pixel: width 110 and thumb 10 leave room 100, so 0.256 gives int(26.1)
    // = 26.
    return room > 0 ? int(mVal * room + 0.5) : 0;
}

void Slider::MoveThumbTo(int thumbLeft) {
    const int room = mWidth - ThumbWidth();
    // A thumb as wide as the track has nowhere to go.
    SetValue(room > 0 ? double(thumbLeft) / double(room) : 0.0);
}

void Slider::MouseDown(int x, int y, int clickCount) {
    (void)y;
    if (clickCount <= 0 || clickCount >= 3) return; // left button only
    const int thumbX = ThumbX();
    if (x >= thumbX && x < thumbX + ThumbWidth()) {
        // Stops the thumb jumping: grabbed at 54 with its edge at 50, a drag to 64 puts the edge
        // at 60.
        mDragOffset = x - thumbX;
    } else {
        // A press on the track centres the thumb there and goes on as a drag.
        mDragOffset = ThumbWidth() / 2;
        MoveThumbTo(x - mDragOffset);
        if (mListener) mListener->SliderMoved(mId, mVal);
    }
    mDragging = true;
}

void Slider::MouseDrag(int x, int y) {
    (void)y;
    if (!mDragging) return;
    const double before = mVal;
    MoveThumbTo(x - mDragOffset);
    // Compared after clamping, so dragging on past either end reports nothing more.
    if (mVal != before && mListener) mListener->SliderMoved(mId, mVal);
}

void Slider::MouseRelease(int x, int y) {
    (void)x;
    (void)y;
    if (!mDragging) return;
    // Cleared before the report, so a listener that asks IsDragging gets false.
    mDragging = false;
    if (mListener) mListener->SliderMoved(mId, mVal);
}

void Slider::Draw(Graphics* g) {
    const int alpha = EffectiveAlpha();
    g->SaveState();
    if (alpha < 255) {
        g->SetColor(Color(255, 255, 255, alpha));
        g->SetTintImages(true);
    }
    if (mTrackImage) {
        g->DrawImage(mTrackImage, 0, (mHeight - mTrackImage->Height()) / 2);
    } else {
        g->SetColor(Color(90, 90, 90, alpha));
        g->FillRect(0, mHeight / 2 - 2, mWidth, 4);
    }
    if (mThumbImage) {
        g->SetColor(Color(255, 255, 255, alpha));
        g->DrawImage(mThumbImage, ThumbX(), (mHeight - mThumbImage->Height()) / 2);
    } else {
        g->SetColor(Color(220, 220, 220, alpha));
        g->FillRect(ThumbX(), 0, ThumbWidth(), mHeight);
    }
    g->RestoreState();
}

} // namespace Sexy
