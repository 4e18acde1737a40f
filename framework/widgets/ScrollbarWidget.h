#pragma once
// A scroll bar: a value between 0 and max - page, changed by the arrows, by dragging the thumb
// and by clicks on the track (a page at a time), reported to a ScrollListener on every change.
//
// Subclasses skin it by overriding the geometry hooks (track size, thumb size and position, the
// value from a dragged thumb, the clamp) and Draw, and may supply their own arrow buttons: child
// buttons that report to this bar as their ButtonListener with ids 0 (back) and 1 (forward).
// Without such children the bar's own arrow areas at either end act the same way.
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class ScrollbarWidget : public Widget, public ButtonListener {
public:
    // A held arrow steps once per tick from this many ticks of holding on.
    static constexpr int kRepeatDelayTicks = 25;

    ScrollbarWidget(int id, ScrollListener* listener);
    ~ScrollbarWidget() override;

    int mId;
    ScrollListener* mScrollListener;
    double mValue = 0.0;
    double mMaxValue = 0.0;
    double mPageSize = 0.0;
    bool mHorizontal = false;
    bool mHideWhenNoScroll = false;

    double GetValue() const { return mValue; }
    double GetMaxValue() const { return mMaxValue; }
    double GetPageSize() const { return mPageSize; }
    // max > page: there is something to scroll.
    bool CanScroll() const { return mMaxValue > mPageSize; }

    virtual void MakeHorizontal(bool horizontal);
    void SetHideWhenNoScroll(bool hide);
    // Each of these runs the clamp and then reports a changed value.
    void SetRangeMax(double maxValue);
    void SetVisibleSpan(double pageSize);
    void SetPosition(double value);
    void SetValue(double value) { SetPosition(value); }

    // --- the layout and geometry hooks. ResizeScrollbar is the layout; it runs on every
    // Resize/SetBounds, so an override must set the bounds with ScrollbarWidget::ResizeScrollbar
    // or Widget::Resize, never with SetBounds.
    virtual void ResizeScrollbar(int x, int y, int width, int height);
    void Resize(int x, int y, int width, int height) override { ResizeScrollbar(x, y, width, height); }
    // Length of each arrow area along the bar (default: the bar's thickness, square arrows).
    virtual int GetArrowExtent() const;
    virtual int GetTrackSize() const;       // the room the thumb moves in
    virtual int GetThumbSize() const;
    virtual int GetThumbPosition() const;   // from the bar's start, along the bar
    // Sets the value from a thumb dragged to `position` (along the bar).
    virtual void SetThumbPosition(int position);
    // Holds the value to 0..max - page and enables (or shows, with the hide flag) the bar only
    // when there is something to scroll.
    virtual void ClampValue();

    // --- arrows (ButtonListener): a press steps by one; holding repeats from the 25th tick.
    void ButtonPressedWithClicks(int id, int clickCount) override;
    void ButtonHeld(int id) override;

    // --- Widget
    void Update() override;
    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseRelease(int x, int y) override;

    bool IsDraggingThumb() const { return mDragging; }

protected:
    // Reports the current value to the listener (and remembers it as reported).
    void NotifyScrolledTo();
    // Reports the value when it differs from the one reported last.
    void ReportIfChanged();
    int BarLength() const { return mHorizontal ? mWidth : mHeight; }
    int Along(int x, int y) const { return mHorizontal ? x : y; }

private:
    void StepBy(double delta);

    double mReportedValue = 0.0;
    int mHeldTicks = 0;
    int mPressedArrow = -1;   // own arrow area held (-1: none)
    int mMouseAlong = -1;     // last pointer position along the bar while pressed
    bool mDragging = false;
    int mDragOffset = 0;      // where on the thumb it was grabbed
};

} // namespace Sexy
