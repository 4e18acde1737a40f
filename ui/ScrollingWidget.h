#pragma once
// A container whose children are laid out in content coordinates and scrolled by a vertical and
// a horizontal KestScrollbar (each hidden while there is nothing to scroll).
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class KestScrollbar;

class ScrollingWidget : public Widget, public ScrollListener {
public:
    ScrollingWidget();
    ~ScrollingWidget() override;

    // The content's size; an axis no larger than the widget fits and goes back to its start,
    // and both bars return to the start.
    void SetContentSize(int width, int height);

    // Children are given in content coordinates.
    void AddChild(Widget* child) override;
    void SetBounds(int x, int y, int width, int height) override;
    using Widget::SetBounds;
    void MouseEnter() override;
    // One notch scrolls a tenth of the content height.
    void MouseWheel(int delta) override;
    void ScrolledTo(int id, double value) override;

    KestScrollbar* HorizontalBar() const { return mHorizontalBar; }
    KestScrollbar* VerticalBar() const { return mVerticalBar; }
    int ContentOffsetX() const { return mContentOffsetX; }
    int ContentOffsetY() const { return mContentOffsetY; }
    int ContentWidth() const { return mContentWidth; }
    int ContentHeight() const { return mContentHeight; }

protected:
    bool IsBar(const Widget* widget) const;

    KestScrollbar* mHorizontalBar; // scroll bar id 0
    KestScrollbar* mVerticalBar;   // scroll bar id 1
    int mContentOffsetX = 0;       // where the content's origin lies in the widget (0 or less)
    int mContentOffsetY = 0;
    int mContentWidth = 0;         // at least the widget's size
    int mContentHeight = 0;
    double mLastHorizontalValue = 0.0;
    double mLastVerticalValue = 0.0;
};

} // namespace Sexy
