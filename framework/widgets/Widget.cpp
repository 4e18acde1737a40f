#include "framework/widgets/Widget.h"

#include <algorithm>
#include "framework/widgets/WidgetManager.h"

namespace Sexy {

Widget::Widget() = default;

Widget::~Widget() {
    // Callbacks must not reach the half-destroyed object while it leaves the tree.
    mBeingDestroyed = true;
    if (mParent) mParent->RemoveChild(this);
    // Children outlive us only as orphans; the container's destructor unlinks them.
}

void Widget::Update() { ++mUpdateCnt; }

void Widget::RequestDrawOnTop() {
    if (mWidgetManager) mWidgetManager->RequestDrawOnTop(this);
}

void Widget::MoveTo(int x, int y) {
    if (x == mX && y == mY) return;
    mX = x;
    mY = y;
    RequestRedraw();
}

void Widget::Resize(int x, int y, int width, int height) {
    if (x == mX && y == mY && width == mWidth && height == mHeight) return;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    RequestRedraw();
}

Point Widget::AbsolutePosition() const {
    Point origin = mParent ? mParent->AbsolutePosition() : Point{0, 0};
    return Point{origin.x + mX, origin.y + mY};
}

void Widget::SetVisible(bool visible) {
    if (mVisible == visible) return;
    mVisible = visible;
    if (mWidgetManager) mWidgetManager->WidgetStateChanged(this);
}

void Widget::SetDisabled(bool disabled) {
    if (mDisabled == disabled) return;
    mDisabled = disabled;
    if (mWidgetManager) mWidgetManager->WidgetStateChanged(this);
}

void Widget::SetAlpha(int alpha) {
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == mAlpha) return;
    mAlpha = alpha;
    RequestRedraw();
}

int Widget::EffectiveAlpha() const {
    // Worked from the top down, as a fade of each level applies to what it contains.
    const Widget* parent = dynamic_cast<const Widget*>(mParent);
    return parent ? parent->EffectiveAlpha() * mAlpha / 255 : mAlpha;
}

WidgetManager* Widget::Manager() const { return mWidgetManager; }

void Widget::MouseDown(int x, int y, int button, int clickCount) {
    int signedCount = clickCount;
    if (button == MOUSE_RIGHT) signedCount = -clickCount;
    else if (button == MOUSE_MIDDLE) signedCount = 3;
    MouseDown(x, y, signedCount);
}

void Widget::MouseUp(int x, int y, int button, int clickCount) {
    (void)button;
    (void)clickCount;
    MouseRelease(x, y);
}

} // namespace Sexy
