/*
 * Scrolls child widgets by actually moving them, with two bars it owns as the source of the
 * offset. SetContentSize gives the bars their ranges, and ScrolledTo turns a bar's value into a
 * whole-pixel offset and shifts the children by the difference. The bars are children too, so
 * IsBar keeps them out of every shift.
 */
#include "ui/ScrollingWidget.h"

#include <algorithm>
#include <vector>

#include "ui/KestScrollbar.h"

namespace Sexy {

ScrollingWidget::ScrollingWidget()
    : mHorizontalBar(new KestScrollbar(0, this)), mVerticalBar(new KestScrollbar(1, this)) {
    mVerticalBar->SetHideWhenNoScroll(true);
    mVerticalBar->MakeHorizontal(false);
    mHorizontalBar->SetHideWhenNoScroll(true);
    mHorizontalBar->MakeHorizontal(true);
    // Both bar pointers are already set here, so AddChild recognises the bars and leaves them
    // unshifted.
    AddChild(mVerticalBar);
    AddChild(mHorizontalBar);
    mLastHorizontalValue = mHorizontalBar->GetValue();
    mLastVerticalValue = mVerticalBar->GetValue();
}

ScrollingWidget::~ScrollingWidget() {
    // Detached before deletion so that the child list holds no dangling pointers.
    RemoveChild(mVerticalBar);
    RemoveChild(mHorizontalBar);
    delete mVerticalBar;
    delete mHorizontalBar;
}

bool ScrollingWidget::IsBar(const Widget* widget) const {
    return widget == mHorizontalBar || widget == mVerticalBar;
}

void ScrollingWidget::SetBounds(int x, int y, int width, int height) {
    Widget::SetBounds(x, y, width, height);
    mVerticalBar->SetBounds(width - 16, 0, 16, height);
    mHorizontalBar->SetBounds(0, height - 16, width, 16);
    mVerticalBar->SetVisibleSpan(height);
    mHorizontalBar->SetVisibleSpan(width);
}

void ScrollingWidget::SetContentSize(int width, int height) {
    mContentWidth = width;
    mContentHeight = height;
    bool fitted = false;
    if (width <= mWidth) {
        mContentWidth = mWidth;
        fitted = true;
    }
    if (height <= mHeight) {
        mContentHeight = mHeight;
        fitted = true;
    }
    // The ranges take the size as given, not the raised mContentHeight and mContentWidth.
    mVerticalBar->SetRangeMax(height);
    mVerticalBar->SetPosition(mContentOffsetY);
    mHorizontalBar->SetRangeMax(width);
    mHorizontalBar->SetPosition(mContentOffsetX);
    if (fitted) {
        ScrolledTo(mVerticalBar->mId, mVerticalBar->GetValue());
        ScrolledTo(mHorizontalBar->mId, mHorizontalBar->GetValue());
    }
}

void ScrollingWidget::ScrolledTo(int id, double value) {
    const int oldX = mContentOffsetX, oldY = mContentOffsetY;
    if (id == 0) {
        // Rounds to the nearest pixel: 12.4 gives -12 and 12.5 gives -13.
        mContentOffsetX = -static_cast<int>(value + 0.5);
        mLastHorizontalValue = value;
    } else if (id == 1) {
        mContentOffsetY = -static_cast<int>(value + 0.5);
        mLastVerticalValue = value;
    } else {
        return;
    }
    // Children follow the change of the whole-pixel offset, so they never drift from it.
    const int dx = mContentOffsetX - oldX, dy = mContentOffsetY - oldY;
    if (dx != 0 || dy != 0) {
        // Iterates over a copy, so a change to mChildren during a move cannot upset the loop.
        const std::vector<Widget*> children(mChildren.begin(), mChildren.end());
        for (Widget* child : children)
            if (!IsBar(child)) child->MoveTo(child->mX + dx, child->mY + dy);
    }
    RequestRedraw();
}

void ScrollingWidget::AddChild(Widget* child) {
    Widget::AddChild(child);
    if (child != nullptr && !IsBar(child))
        child->MoveTo(child->mX + mContentOffsetX, child->mY + mContentOffsetY);
}

void ScrollingWidget::MouseEnter() {
    GiveFocus(this);
}

void ScrollingWidget::MouseWheel(int delta) {
    // With content 500 high, a delta of 1 lowers the value by 50.
    double value = mVerticalBar->GetValue() - mContentHeight * delta / 10;
    value = std::clamp(value, 0.0, std::max(0.0, mVerticalBar->GetMaxValue()));
    mVerticalBar->SetPosition(value);
}

} // namespace Sexy
