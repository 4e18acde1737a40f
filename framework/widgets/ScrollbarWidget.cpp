/*
 * Maps a scroll value to a thumb on a track between two arrows, and mouse input back to a value.
 * Changes to value, range or page pass through ClampValue and then ReportIfChanged, so the
 * listener hears only of values that differ from the last one reported. Mouse positions are
 * reduced to one coordinate along the bar, which serves both orientations. A held arrow repeats
 * from Update, not from mouse events.
 */
#include "framework/widgets/ScrollbarWidget.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"

namespace Sexy {

ScrollbarWidget::ScrollbarWidget(int id, ScrollListener* listener) : mId(id), mScrollListener(listener) {}

ScrollbarWidget::~ScrollbarWidget() = default;

void ScrollbarWidget::MakeHorizontal(bool horizontal) {
    mHorizontal = horizontal;
    ResizeScrollbar(mX, mY, mWidth, mHeight);
}

void ScrollbarWidget::SetHideWhenNoScroll(bool hide) {
    mHideWhenNoScroll = hide;
    ClampValue();
    ReportIfChanged();
}

void ScrollbarWidget::SetRangeMax(double maxValue) {
    // An infinite or NaN range counts as 0, which leaves nothing to scroll.
    mMaxValue = std::isfinite(maxValue) ? maxValue : 0.0;
    ClampValue();
    ReportIfChanged();
}

void ScrollbarWidget::SetVisibleSpan(double pageSize) {
    mPageSize = std::isfinite(pageSize) ? pageSize : 0.0;
    ClampValue();
    ReportIfChanged();
}

void ScrollbarWidget::SetPosition(double value) {
    // A position computed from an empty range (0 / 0) must not poison the value.
    if (std::isnan(value)) return;
    mValue = value;
    ClampValue();
    ReportIfChanged();
}

void ScrollbarWidget::ResizeScrollbar(int x, int y, int width, int height) {
    Widget::Resize(x, y, width, height);
}

int ScrollbarWidget::GetArrowExtent() const {
    const int thickness = mHorizontal ? mHeight : mWidth;
    // Arrows are square until the bar gets short: 100 long and 16 thick gives 16 each and a track
    // of 68, while 20 long gives 10 each and no track.
    return std::max(0, std::min(thickness, BarLength() / 2));
}

int ScrollbarWidget::GetTrackSize() const {
    return std::max(0, BarLength() - 2 * GetArrowExtent());
}

int ScrollbarWidget::GetThumbSize() const {
    const int track = GetTrackSize();
    if (!CanScroll() || mMaxValue <= 0.0) return track;
    // The thumb's share of the track is the page's share of the range: track 68, page 25, range
    // 100 gives 17.
    const int size = int(track * (mPageSize / mMaxValue) + 0.5);
    // At least 8 pixels to grab, but no longer than the track itself.
    return std::clamp(size, std::min(8, track), track);
}

int ScrollbarWidget::GetThumbPosition() const {
    const int room = GetTrackSize() - GetThumbSize();
    const double span = mMaxValue - mPageSize;
    if (room <= 0 || span <= 0.0) return GetArrowExtent();
    // With room 51, span 75 and value 30 the thumb lies 20 pixels past a 16-pixel arrow, at 36.
    return GetArrowExtent() + int(room * (mValue / span) + 0.5);
}

void ScrollbarWidget::SetThumbPosition(int position) {
    const int room = GetTrackSize() - GetThumbSize();
    const double span = mMaxValue - mPageSize;
    if (room <= 0 || span <= 0.0) return; // the thumb fills the track: nothing to move
    // Inverse of GetThumbPosition, to pixel precision: 36 gives about 29.4. Positions beyond the
    // track are clamped by SetPosition.
    SetPosition(double(position - GetArrowExtent()) * span / double(room));
}

void ScrollbarWidget::ClampValue() {
    RequestRedraw(); // the value, range or page may have moved the thumb
    if (!std::isfinite(mValue)) mValue = 0.0;
    // The upper limit comes first because it can be negative: range 10 with page 25 gives -15,
    // which the next line lifts to 0.
    if (mValue > mMaxValue - mPageSize) mValue = mMaxValue - mPageSize;
    if (mValue < 0.0) mValue = 0.0;
    const bool scrollable = CanScroll();
    SetDisabled(!scrollable);
    if (mHideWhenNoScroll) SetVisible(scrollable);
    if (!scrollable) {
        // Ends a drag or held arrow when the bar stops being scrollable midway.
        mDragging = false;
        mPressedArrow = -1;
    }
}

void ScrollbarWidget::NotifyScrolledTo() {
    // Recorded before the call, so a listener that sets the same position again causes no second
    // report.
    mReportedValue = mValue;
    if (mScrollListener) mScrollListener->ScrolledTo(mId, mValue);
}

void ScrollbarWidget::ReportIfChanged() {
    if (mValue != mReportedValue) NotifyScrolledTo();
}

void ScrollbarWidget::StepBy(double delta) {
    // SetPosition clamps, so stepping at either end reports nothing.
    SetPosition(mValue + delta);
}

void ScrollbarWidget::ButtonPressedWithClicks(int id, int clickCount) {
    (void)clickCount;
    // Each press starts the repeat delay anew.
    mHeldTicks = 0;
    if (id == 0) StepBy(-1.0);
    else if (id == 1) StepBy(1.0);
}

void ScrollbarWidget::ButtonHeld(int id) {
    if (id != 0 && id != 1) return;
    // Counts held ticks; from kRepeatDelayTicks on, each further tick steps once.
    if (++mHeldTicks >= kRepeatDelayTicks) StepBy(id == 0 ? -1.0 : 1.0);
}

void ScrollbarWidget::Update() {
    Widget::Update();
    if (mPressedArrow < 0) return;
    const int arrow = GetArrowExtent();
    // Repeats only while the pointer is over the arrow that was pressed. Sliding off pauses the
    // count without resetting it.
    const bool onArrow = mPressedArrow == 0 ? (mMouseAlong >= 0 && mMouseAlong < arrow)
                                            : (mMouseAlong >= BarLength() - arrow && mMouseAlong < BarLength());
    if (onArrow) ButtonHeld(mPressedArrow);
}

void ScrollbarWidget::MouseDown(int x, int y, int clickCount) {
    if (clickCount <= 0 || clickCount >= 3) return; // left button only
    const int along = Along(x, y);
    mMouseAlong = along;
    const int arrow = GetArrowExtent();
    // Arrows are tested first, then the thumb; what remains is bare track, which moves by a page.
    if (along < arrow) {
        mPressedArrow = 0;
        ButtonPressedWithClicks(0, clickCount);
        return;
    }
    if (along >= BarLength() - arrow) {
        mPressedArrow = 1;
        ButtonPressedWithClicks(1, clickCount);
        return;
    }
    const int thumbPos = GetThumbPosition(), thumbSize = GetThumbSize();
    if (along >= thumbPos && along < thumbPos + thumbSize) {
        if (CanScroll() && GetTrackSize() > thumbSize) {
            mDragging = true;
            // Remembers where the thumb was grabbed so it does not jump: thumb at 36 pressed at 40
            // stores 4, and dragging to 50 puts the thumb at 46.
            mDragOffset = along - thumbPos;
        }
        return;
    }
    // With no page size set, a track press still moves by one unit.
    const double page = mPageSize > 0.0 ? mPageSize : 1.0;
    StepBy(along < thumbPos ? -page : page);
}

void ScrollbarWidget::MouseDrag(int x, int y) {
    mMouseAlong = Along(x, y);
    if (mDragging) SetThumbPosition(mMouseAlong - mDragOffset);
}

void ScrollbarWidget::MouseRelease(int x, int y) {
    (void)x;
    (void)y;
    mDragging = false;
    mPressedArrow = -1;
    // -1 lies on neither arrow.
    mMouseAlong = -1;
}

void ScrollbarWidget::Draw(Graphics* g) {
    // Plain look for bars that nobody skinned: a dark track, lighter arrows, a light thumb.
    const int alpha = EffectiveAlpha();
    const int length = BarLength();
    const int thickness = mHorizontal ? mHeight : mWidth;
    // Takes a start and size along the bar and spans its full thickness, so the drawing below
    // ignores orientation.
    auto fill = [&](int from, int size) {
        if (mHorizontal) g->FillRect(from, 0, size, thickness);
        else g->FillRect(0, from, thickness, size);
    };
    g->SaveState();
    g->SetColor(Color(48, 48, 48, alpha));
    fill(0, length);
    const int arrow = GetArrowExtent();
    g->SetColor(Color(120, 120, 120, alpha));
    fill(0, arrow);
    fill(length - arrow, arrow);
    if (CanScroll()) {
        g->SetColor(Color(200, 200, 200, alpha));
        fill(GetThumbPosition(), GetThumbSize());
    }
    g->RestoreState();
}

} // namespace Sexy
