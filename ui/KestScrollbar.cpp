/*
 * Lays out and draws a scroll bar whose two arrow buttons are child widgets it owns, and turns the
 * base class's value, maximum and page size into pixels and back. Changing direction swaps the
 * arrow cels and lays the bar out again, which refreshes the cached track length used for the
 * thumb's size and the track's drawing. Clamping also snaps the value to the line step and updates
 * the arrows.
 */
#include "ui/KestScrollbar.h"

#include <algorithm>
#include <cmath>

#include "res/Res.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {

KestScrollbar::KestScrollbar(int id, ScrollListener* listener)
    : ScrollbarWidget(id, listener),
      mFirstArrow(new KestButton(UI_ARROWS, 2, 0, this)),
      mSecondArrow(new KestButton(UI_ARROWS, 3, 1, this)) {
    mFirstArrow->mGlowOn = true;
    mSecondArrow->mGlowOn = true;
    AddChild(mFirstArrow);
    AddChild(mSecondArrow);
}

// Each arrow leaves the child list before it is deleted, so that list never holds a dangling
// pointer.
KestScrollbar::~KestScrollbar() {
    RemoveChild(mFirstArrow);
    RemoveChild(mSecondArrow);
    delete mFirstArrow;
    delete mSecondArrow;
}

void KestScrollbar::MakeHorizontal(bool horizontal) {
    ScrollbarWidget::MakeHorizontal(horizontal);
    mFirstArrow->SetImage(horizontal ? 0 : 1, UI_ARROWS);
    mSecondArrow->SetImage(horizontal ? 2 : 3, UI_ARROWS);
    mTrackImage = horizontal ? UI_SCROLL_BAR_HORIZONTAL : UI_SCROLL_BAR_VERTICAL;
    // The arrows' sizes come from their new cels: place them again.
    ResizeScrollbar(mX, mY, mWidth, mHeight);
}

void KestScrollbar::ResizeScrollbar(int x, int y, int width, int height) {
    ScrollbarWidget::ResizeScrollbar(x, y, width, height);
    mFirstArrow->MoveTo(0, 0);
    if (mHorizontal)
        mSecondArrow->MoveTo(width - mSecondArrow->mWidth, 0);
    else
        mSecondArrow->MoveTo(0, height - mSecondArrow->mHeight);
    // A bar 200 long with 16-pixel arrows gives 200 - 32 - 4 = 164; a bar too short for its arrows
    // gives 0, which DrawTrack takes as nothing to draw.
    mTrackLength = std::max(0, BarLength() - 2 * GetArrowExtent() - 4);
}

int KestScrollbar::GetArrowExtent() const {
    return mHorizontal ? mFirstArrow->mWidth : mFirstArrow->mHeight;
}

int KestScrollbar::GetTrackSize() const {
    return BarLength() - 2 * GetArrowExtent() - 4;
}

int KestScrollbar::GetThumbSize() const {
    // With nothing to scroll (max = page = 0 included) the thumb fills the track.
    if (mMaxValue < mPageSize || mMaxValue <= 0.0) return GetTrackSize();
    // The thumb's share of the track is the page's share of the range: a page of 50 in a maximum
    // of 200 on a 164-pixel track gives 41. The floor of 8 keeps it visible in very long ranges.
    return std::max(8, static_cast<int>(mTrackLength * mPageSize / mMaxValue + 0.5));
}

int KestScrollbar::GetThumbPosition() const {
    const int extent = GetArrowExtent();
    if (mMaxValue <= mPageSize) return extent + 1;
    // The value's share of the scrollable range becomes a share of the free room. With the numbers
    // above, value 75 of 150 gives 123 * 0.5 = 61.5, rounded to 62, then 16 + 2 puts the thumb at
    // 80.
    return static_cast<int>((GetTrackSize() - GetThumbSize()) * mValue / (mMaxValue - mPageSize) + 0.5) + extent + 2;
}

void KestScrollbar::SetThumbPosition(int position) {
    const int room = GetTrackSize() - GetThumbSize();
    const double span = mMaxValue - mPageSize;
    // A thumb that fills the track, or an empty range, has nowhere to go.
    if (room <= 0 || span <= 0.0) return;
    // The double span multiplies first, so dividing by the integer room keeps the fraction.
    SetPosition((position - GetArrowExtent() - 1) * span / room);
}

void KestScrollbar::ClampValue() {
    const double before = mValue;
    // Range limits, the bar's enabled and shown state, and a cancelled drag when there is
    // nothing to scroll.
    ScrollbarWidget::ClampValue();
    // Snaps to the nearest multiple, with halves going up: at step 10, 34 has rest 4 and becomes
    // 30, while 37 has rest 7 and becomes 40. A step of 0 or less turns snapping off and avoids
    // the division.
    if (mLineStep > 0.0) {
        const double steps = std::trunc(mValue / mLineStep);
        const double rest = mValue - steps * mLineStep;
        mValue = rest < mLineStep / 2 ? mValue - rest : mValue + mLineStep - rest;
    }
    const bool scrollable = CanScroll();
    for (KestButton* arrow : {mFirstArrow, mSecondArrow}) {
        arrow->SetDisabled(!scrollable);
        if (mHideWhenNoScroll) arrow->SetVisible(scrollable);
    }
    // The old value was taken before the base clamp, so this comparison covers both limiting and
    // snapping.
    if (mValue != before) NotifyScrolledTo();
}

void KestScrollbar::DrawTrack(Graphics* g) const {
    if (mTrackImage == nullptr || mTrackLength <= 0) return;
    const int extent = GetArrowExtent();
    // Adds back the 4 pixels taken off in ResizeScrollbar, so the frame spans the whole gap
    // between the arrows.
    const int length = mTrackLength + 4;
    const int imageWidth = mTrackImage->Width();
    const int imageHeight = mTrackImage->Height();
    const int cap = (mHorizontal ? imageWidth : imageHeight) / 3;
    if (cap <= 0) return;
    const int breadth = mHorizontal ? imageHeight : imageWidth;
    const int across = ((mHorizontal ? mHeight : mWidth) - breadth) / 2;
    // Source slice k (0 first cap, 1 middle, 2 last cap) drawn at `along` on the bar.
    auto slice = [&](int k, int along) {
        if (mHorizontal)
            g->DrawImagePart(mTrackImage, along, across, Rect(k * cap, 0, cap, breadth));
        else
            g->DrawImagePart(mTrackImage, across, along, Rect(0, k * cap, breadth, cap));
    };
    slice(0, extent);
    const int stretch = length - 2 * cap;
    if (stretch > 0) {
        // The middle tiles may run past the stretch, so they are clipped; the guard ends with this
        // block, leaving the last cap unclipped.
        g->SaveState();
        RestoreGraphicsState guard(g);
        if (mHorizontal)
            g->ClipRect(Rect(extent + cap, across, stretch, breadth));
        else
            g->ClipRect(Rect(across, extent + cap, breadth, stretch));
        // Rounds up stretch / cap: length 168 with cap 30 leaves 108 to fill, and 137 / 30 = 4
        // tiles cover 120.
        const int middles = (length - cap - 1) / cap;
        for (int i = 0; i < middles; ++i) slice(1, extent + cap + i * cap);
    }
    slice(2, extent + length - cap);
}

void KestScrollbar::Draw(Graphics* g) {
    if (g == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    g->SetColor(Color(44, 109, 48, alpha));
    if (mHorizontal)
        g->FillRect(GetThumbPosition(), 2, GetThumbSize(), 12);
    else
        g->FillRect(2, GetThumbPosition(), 12, GetThumbSize());
    FadeImagesByAlpha(g, alpha);
    // The track's frame is drawn over the thumb.
    DrawTrack(g);
}

} // namespace Sexy
