#include "framework/widgets/WidgetManager.h"

#include <algorithm>
#include "framework/graphics/Graphics.h"

namespace Sexy {
namespace {

constexpr int kAllFlags = WIDGETFLAGS_UPDATE | WIDGETFLAGS_ALLOW_MOUSE;

int ButtonBit(int button) { return (button >= 0 && button < 8) ? (1 << button) : 0; }

// The chain of containers from the root down to `w` (both included). Trees are shallow: the
// common depths fit in place, so hit-testing under a modal dialog allocates nothing.
class Chain {
public:
    explicit Chain(const Widget* w) {
        for (const WidgetContainer* c = w; c; c = c->Parent()) ++mSize;
        if (mSize > kInPlace) mSpill.resize(mSize);
        const WidgetContainer** out = Data() + mSize;
        for (const WidgetContainer* c = w; c; c = c->Parent()) *--out = c;
    }
    size_t size() const { return mSize; }
    const WidgetContainer* operator[](size_t i) const { return Data()[i]; }

private:
    static constexpr size_t kInPlace = 32;
    const WidgetContainer** Data() { return mSize > kInPlace ? mSpill.data() : mInPlace; }
    const WidgetContainer* const* Data() const { return mSize > kInPlace ? mSpill.data() : mInPlace; }
    size_t mSize = 0;
    const WidgetContainer* mInPlace[kInPlace];
    std::vector<const WidgetContainer*> mSpill;
};

} // namespace

WidgetManager::WidgetManager(int width, int height) : mWidth(width), mHeight(height) {}

WidgetManager::~WidgetManager() {
    // The widgets belong to others and may outlive the manager: forget them quietly.
    std::vector<Visit> all;
    CollectTree(this, all);
    for (const Visit& v : all) {
        v.widget->mWidgetManager = nullptr;
        v.widget->mIsOver = v.widget->mIsDown = v.widget->mHasFocus = false;
    }
    mMembers.clear();
}

// ---------------------------------------------------------------- tree bookkeeping

bool WidgetManager::StillMember(const Visit& v) const {
    auto it = mMembers.find(v.widget);
    return it != mMembers.end() && it->second == v.serial;
}

void WidgetManager::CollectTree(const WidgetContainer* container, std::vector<Visit>& out) const {
    for (Widget* child : container->mChildren) {
        auto it = mMembers.find(child);
        out.push_back(Visit{child, it == mMembers.end() ? 0 : it->second});
        CollectTree(child, out);
    }
}

void WidgetManager::WidgetAdded(Widget* widget) {
    mDirty = true;
    ++mTreeVersion;
    ++mModalVersion;
    std::vector<Widget*> stack{widget};
    while (!stack.empty()) {
        Widget* w = stack.back();
        stack.pop_back();
        w->mWidgetManager = this;
        mMembers[w] = mNextSerial++;
        for (Widget* child : w->mChildren) stack.push_back(child);
    }
}

void WidgetManager::WidgetRemoved(Widget* widget, WidgetContainer* formerParent) {
    if (!widget || !mMembers.count(widget)) return;
    mDirty = true;
    ++mTreeVersion;
    ++mModalVersion;
    Point origin = formerParent ? formerParent->AbsolutePosition() : Point{0, 0};

    Widget* leaving = nullptr;
    Widget* released = nullptr;
    Point releasedAt;
    Widget* unfocused = nullptr;

    std::vector<Widget*> subtree{widget};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Widget* child : subtree[i]->mChildren) subtree.push_back(child);

    for (Widget* w : subtree) {
        mMembers.erase(w);
        w->mWidgetManager = nullptr;
        if (w == mOverWidget) {
            leaving = w;
            mOverWidget = nullptr;
        }
        if (w == mDownWidget) {
            released = w;
            mDownWidget = nullptr;
            mDownButtons = 0;
            mDownButton = -1;
        }
        if (w == mFocusWidget) {
            unfocused = w;
            mFocusWidget = nullptr;
        }
        w->mIsOver = w->mIsDown = w->mHasFocus = false;
        mModalStack.erase(std::remove_if(mModalStack.begin(), mModalStack.end(),
                                         [w](const ModalEntry& e) { return e.widget == w; }),
                          mModalStack.end());
        mDrawOnTop.erase(std::remove(mDrawOnTop.begin(), mDrawOnTop.end(), w), mDrawOnTop.end());
        w->mDrawnInFrame = 0;
    }

    if (released) {
        // Where the pointer is, in the coordinates the widget had before it left.
        Point at = origin;
        for (const WidgetContainer* c = released; c; c = c->mParent) {
            const Widget* w = dynamic_cast<const Widget*>(c);
            if (!w) break;
            at.x += w->mX;
            at.y += w->mY;
            if (w == widget) break;
        }
        releasedAt = Point{mMouseX - at.x, mMouseY - at.y};
    }
    // Callbacks last: the manager is consistent by now, whatever they do.
    if (leaving && !leaving->mBeingDestroyed) leaving->MouseLeave();
    if (released && !released->mBeingDestroyed) released->MouseRelease(releasedAt.x, releasedAt.y);
    if (unfocused && !unfocused->mBeingDestroyed) unfocused->LostFocus();
}

void WidgetManager::WidgetStateChanged(Widget* widget) {
    mDirty = true;
    ++mModalVersion;
    if (!IsReachable(widget)) LoseMouse(widget);
    // A widget shown or enabled under the pointer gets it at the next move or tick.
}

bool WidgetManager::IsInSubtree(const Widget* widget, const Widget* root) const {
    for (const WidgetContainer* c = widget; c; c = c->mParent)
        if (c == root) return true;
    return false;
}

void WidgetManager::LoseMouse(Widget* root) {
    Widget* leaving = (mOverWidget && IsInSubtree(mOverWidget, root)) ? mOverWidget : nullptr;
    Widget* released = (mDownWidget && IsInSubtree(mDownWidget, root)) ? mDownWidget : nullptr;
    // The leave comes first, so a button is no longer hovered when its release arrives and does
    // not count it as a click.
    if (leaving) {
        mOverWidget = nullptr;
        leaving->mIsOver = false;
        leaving->MouseLeave();
    }
    // The press stays recorded through the leave: when the leave takes the widget out of the tree,
    // its removal delivers the release while the widget still exists.
    if (released && mDownWidget == released) {
        Point releasedAt = LocalPoint(released);
        mDownWidget = nullptr;
        mDownButtons = 0;
        mDownButton = -1;
        released->mIsDown = false;
        released->MouseRelease(releasedAt.x, releasedAt.y);
    }
}

uint64_t WidgetManager::SerialOf(const Widget* widget) const {
    auto it = mMembers.find(widget);
    return it == mMembers.end() ? 0 : it->second;
}

void WidgetManager::RequestDrawOnTop(Widget* widget) {
    if (!widget || !mMembers.count(widget)) return;
    if (std::find(mDrawOnTop.begin(), mDrawOnTop.end(), widget) == mDrawOnTop.end())
        mDrawOnTop.push_back(widget);
}

// ---------------------------------------------------------------- z-order and modality

bool WidgetManager::IsBelow(const Widget* a, const Widget* b) const {
    if (!a || !b || a == b) return false;
    const Chain ca(a), cb(b);
    size_t k = 0;
    while (k < ca.size() && k < cb.size() && ca[k] == cb[k]) ++k;
    if (k == ca.size()) return true;   // a is an ancestor of b: drawn first
    if (k == cb.size()) return false;  // a lies inside b
    if (k == 0) return false;          // different trees
    const WidgetContainer* parent = ca[k - 1];
    for (const Widget* child : parent->mChildren) {
        if (child == ca[k]) return true;
        if (child == cb[k]) return false;
    }
    return false;
}

const WidgetManager::ModalEntry* WidgetManager::ActiveModal() const {
    for (auto it = mModalStack.rbegin(); it != mModalStack.rend(); ++it)
        if (!it->widget->mDisabled) return &*it;
    return nullptr;
}

Widget* WidgetManager::BaseModalWidget() const {
    const ModalEntry* entry = ActiveModal();
    return entry ? entry->widget : nullptr;
}

int WidgetManager::FlagsFor(const Widget* widget) const {
    int flags = kAllFlags;
    const ModalEntry* entry = ActiveModal();
    if (!entry || !widget) return flags;
    if (IsBelow(widget, entry->widget)) flags &= ~entry->flagsToRemoveBelow;
    else flags |= entry->flagsToAdd;
    return flags;
}

void WidgetManager::PushBaseModal(Widget* widget, int flagsToAdd, int flagsToRemoveBelow) {
    if (!widget || !mMembers.count(widget)) return; // a widget outside the tree cannot mask it
    mModalStack.push_back(ModalEntry{widget, flagsToAdd, flagsToRemoveBelow});
    ++mModalVersion;
    mDirty = true;
}

void WidgetManager::PopBaseModal(Widget* widget) {
    if (mModalStack.empty() || mModalStack.back().widget != widget) return;
    mModalStack.pop_back();
    ++mModalVersion;
    mDirty = true;
}

// ---------------------------------------------------------------- update and draw passes

void WidgetManager::RunUpdatePass(bool fraction, float value) {
    // The pass's list is kept between passes; a pass started from inside another gets its own.
    std::vector<Visit> nested;
    std::vector<Visit>& order = mInUpdatePass ? nested : mUpdateOrder;
    const bool outer = !mInUpdatePass;
    mInUpdatePass = true;
    order.clear();
    order.reserve(mMembers.size());
    CollectTree(this, order);

    // Flags are worked out from the pass's own order while nothing changes; after a change the
    // slower exact query takes over.
    const uint64_t treeVersion = mTreeVersion, modalVersion = mModalVersion;
    const ModalEntry* entry = ActiveModal();
    size_t modalIndex = order.size();
    if (entry)
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].widget == entry->widget) modalIndex = i;
    const int below = entry ? (kAllFlags & ~entry->flagsToRemoveBelow) : kAllFlags;
    const int above = entry ? (kAllFlags | entry->flagsToAdd) : kAllFlags;

    for (size_t i = 0; i < order.size(); ++i) {
        const Visit& v = order[i];
        if (!StillMember(v)) continue;
        Widget* w = v.widget;
        if (!w->mUpdateEnabled) continue;
        int flags;
        if (treeVersion == mTreeVersion && modalVersion == mModalVersion)
            flags = (i < modalIndex) ? below : above;
        else
            flags = FlagsFor(w);
        if (!(flags & WIDGETFLAGS_UPDATE)) continue;
        if (fraction) w->UpdateByFraction(value);
        else w->Update();
    }
    if (outer) mInUpdatePass = false;
}

void WidgetManager::UpdateTick() {
    UpdateOver();
    RunUpdatePass(false, 0.0f);
}

void WidgetManager::UpdateByFraction(float fraction) { RunUpdatePass(true, fraction); }

void WidgetManager::DrawWidget(Graphics* g, const Visit& visit, int& order) {
    if (!StillMember(visit)) return;
    Widget* w = visit.widget;
    if (!w->mVisible) return;
    w->mDrawnInFrame = mFrameSerial;
    w->mDrawOrder = order++;
    g->SaveState();
    g->Translate(w->mX, w->mY);
    if (w->mClip) g->ClipRect(Rect(0, 0, w->mWidth, w->mHeight));
    w->Draw(g);
    if (StillMember(visit)) {
        // The children as they stand now, on a stack shared by the whole frame.
        const size_t first = mDrawStack.size();
        for (Widget* child : w->mChildren) mDrawStack.push_back(Visit{child, SerialOf(child)});
        const size_t last = mDrawStack.size();
        for (size_t i = first; i < last; ++i) DrawWidget(g, Visit(mDrawStack[i]), order);
        mDrawStack.resize(first);
    }
    g->RestoreState();
}

bool WidgetManager::NeedsRedraw() const {
    return mDirty || !mDrawOnTop.empty() || LookSignature() != mDrawnLook;
}

void WidgetManager::MixLook(const WidgetContainer* container, uint64_t& hash) const {
    auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 0x100000001b3ull; };
    for (const Widget* w : container->mChildren) {
        mix(reinterpret_cast<uintptr_t>(w));
        mix(uint64_t(uint32_t(w->mX)) | uint64_t(uint32_t(w->mY)) << 32);
        mix(uint64_t(uint32_t(w->mWidth)) | uint64_t(uint32_t(w->mHeight)) << 32);
        mix(uint64_t(w->mAlpha) | uint64_t(w->mVisible) << 9 | uint64_t(w->mDisabled) << 10);
        if (w->mVisible) MixLook(w, hash);
    }
}

uint64_t WidgetManager::LookSignature() const {
    uint64_t hash = 0xcbf29ce484222325ull ^ mTreeVersion;
    MixLook(this, hash);
    return hash;
}

void WidgetManager::DrawScreen(Graphics* g) {
    if (!g) return;
    // Settled before drawing: what asks for a redraw while drawing asks for the next frame.
    mDirty = false;
    mDrawnLook = LookSignature();
    ++mFrameSerial;
    int order = 0;
    mDrawStack.clear();
    mCovers.clear();
    mDrawnTops.clear();
    const GraphicsState& state = g->State();
    // Only a plain whole-pixel origin maps widget coordinates to the frame's pixels exactly.
    const bool plain = state.scaleX == 1 && state.scaleY == 1 && state.transX == float(int(state.transX)) &&
                       state.transY == float(int(state.transY));
    for (Widget* child : mChildren) {
        if (plain && child->mVisible) {
            const Rect area = child->OpaqueArea();
            if (!area.IsEmpty())
                mCovers.push_back({mDrawnTops.size(), Rect(int(state.transX) + child->mX + area.x,
                                                           int(state.transY) + child->mY + area.y, area.width,
                                                           area.height)});
        }
        mDrawnTops.push_back(child);
        mDrawStack.push_back(Visit{child, SerialOf(child)});
    }
    const size_t tops = mDrawStack.size();
    for (size_t i = 0; i < tops; ++i) DrawWidget(g, Visit(mDrawStack[i]), order);
    mDrawStack.clear();
    mCovers.clear();
    mDrawnTops.clear();

    // Overlays of the widgets drawn this frame, in z-order; a hidden widget's request lapses.
    // Requests made by the overlays themselves go to the next frame.
    mDrawOnTopTaken.clear();
    mDrawOnTopTaken.swap(mDrawOnTop);
    std::vector<std::pair<int, Visit>>& onTop = mOnTopOrder;
    onTop.clear();
    for (Widget* w : mDrawOnTopTaken)
        if (mMembers.count(w) && w->mDrawnInFrame == mFrameSerial) onTop.push_back({w->mDrawOrder, Visit{w, SerialOf(w)}});
    std::sort(onTop.begin(), onTop.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order_, v] : onTop) {
        if (!StillMember(v)) continue;
        Point at = v.widget->AbsolutePosition();
        g->SaveState();
        g->Translate(at.x, at.y);
        v.widget->DrawOnTop(g);
        g->RestoreState();
    }
}

bool WidgetManager::IsHiddenFromAbove(const Widget* widget, const Rect& deviceRect) const {
    if (mCovers.empty() || widget == nullptr || deviceRect.IsEmpty()) return false;
    const WidgetContainer* top = widget;
    while (top->mParent != nullptr && top->mParent != this) top = top->mParent;
    if (top->mParent != this) return false;
    size_t place = 0;
    while (place < mDrawnTops.size() && mDrawnTops[place] != top) ++place;
    if (place == mDrawnTops.size()) return false;
    for (const Cover& cover : mCovers)
        if (cover.place > place && cover.deviceRect.Intersection(deviceRect) == deviceRect) return true;
    return false;
}

// ---------------------------------------------------------------- hit-testing

bool WidgetManager::IsReachable(const Widget* widget) const {
    for (const WidgetContainer* c = widget; c && c != this; c = c->mParent) {
        const Widget* w = dynamic_cast<const Widget*>(c);
        if (!w || !w->mVisible || w->mDisabled) return false;
    }
    return true;
}

Widget* WidgetManager::HitTest(const WidgetContainer* container, int x, int y, bool& blocked) const {
    for (auto it = container->mChildren.rbegin(); it != container->mChildren.rend(); ++it) {
        Widget* child = *it;
        if (!child->mVisible || child->mDisabled) continue;
        int lx = x - child->mX, ly = y - child->mY;
        bool inside = child->Contains(lx, ly);
        if (inside || !child->mClip) {
            if (Widget* hit = HitTest(child, lx, ly, blocked)) return hit;
            if (blocked) return nullptr;
        }
        if (inside) {
            // A masked widget on top still hides whatever lies under it.
            if (FlagsFor(child) & WIDGETFLAGS_ALLOW_MOUSE) return child;
            blocked = true;
            return nullptr;
        }
    }
    return nullptr;
}

Widget* WidgetManager::WidgetAt(int x, int y) const {
    bool blocked = false;
    return HitTest(this, x, y, blocked);
}

bool WidgetManager::WantsHandCursor() const {
    return mOverWidget && mOverWidget->mDoFinger;
}

// ---------------------------------------------------------------- input

Point WidgetManager::LocalPoint(const Widget* widget) const {
    Point at = widget->AbsolutePosition();
    return Point{mMouseX - at.x, mMouseY - at.y};
}

void WidgetManager::UpdateOver() {
    Widget* target = mMouseInside ? WidgetAt(mMouseX, mMouseY) : nullptr;
    if (target == mOverWidget) return;
    Widget* old = mOverWidget;
    uint64_t targetSerial = SerialOf(target);
    mOverWidget = nullptr;
    if (old) {
        old->mIsOver = false;
        old->MouseLeave();
    }
    // The leave may have changed the tree; enter only a widget that is still there and free.
    if (target && StillMember(Visit{target, targetSerial}) && !mOverWidget && IsReachable(target)) {
        mOverWidget = target;
        target->mIsOver = true;
        target->MouseEnter();
    }
}

void WidgetManager::MouseMove(int x, int y) {
    mDirty = true; // input may change any look
    mMouseX = x;
    mMouseY = y;
    mMouseInside = true;
    UpdateOver();
    if (mDownWidget) {
        Point p = LocalPoint(mDownWidget);
        mDownWidget->MouseDrag(p.x, p.y);
    } else if (mOverWidget) {
        Point p = LocalPoint(mOverWidget);
        mOverWidget->MouseMove(p.x, p.y);
    }
}

void WidgetManager::MouseDown(int x, int y, int button, int clickCount) {
    mDirty = true; // input may change any look
    mMouseX = x;
    mMouseY = y;
    mMouseInside = true;
    UpdateOver();
    Widget* target = mDownWidget ? mDownWidget : mOverWidget;
    if (!target) return;
    if (!mDownWidget) {
        mDownWidget = target;
        mDownButton = button;
        target->mIsDown = true;
    }
    mDownButtons |= ButtonBit(button);
    mDownClicks = clickCount;
    uint64_t serial = SerialOf(target);
    if (target != mFocusWidget) SetFocus(target);
    if (!StillMember(Visit{target, serial})) return;
    Point p = LocalPoint(target);
    target->MouseDown(p.x, p.y, button, clickCount);
}

void WidgetManager::MouseUp(int x, int y, int button) {
    mDirty = true; // input may change any look
    mMouseX = x;
    mMouseY = y;
    // Hover first, so a widget masked or covered since the press sees the release unhovered.
    UpdateOver();
    if (mDownWidget && (mDownButtons & ButtonBit(button))) {
        Widget* target = mDownWidget;
        mDownButtons &= ~ButtonBit(button);
        if (mDownButtons == 0) {
            mDownWidget = nullptr;
            mDownButton = -1;
            target->mIsDown = false;
        }
        Point p = LocalPoint(target);
        target->MouseUp(p.x, p.y, button, mDownClicks);
    }
}

void WidgetManager::MouseWheel(int delta) {
    mDirty = true; // input may change any look
    if (FocusTakesInput()) mFocusWidget->MouseWheel(delta);
}

// The wheel and keys reach the focused widget only while it is reachable and not below a modal
// entry that takes the mouse away (a dialog on top is what the player is talking to).
bool WidgetManager::FocusTakesInput() const {
    return mFocusWidget && IsReachable(mFocusWidget) && (FlagsFor(mFocusWidget) & WIDGETFLAGS_ALLOW_MOUSE);
}

void WidgetManager::MouseExit() {
    mDirty = true; // input may change any look
    mMouseInside = false;
    UpdateOver();
}

void WidgetManager::KeyDown(int keyCode) {
    mDirty = true; // input may change any look
    if (FocusTakesInput()) mFocusWidget->KeyDown(keyCode);
}

void WidgetManager::KeyUp(int keyCode) {
    mDirty = true; // input may change any look
    if (FocusTakesInput()) mFocusWidget->KeyUp(keyCode);
}

void WidgetManager::KeyChar(char c) {
    mDirty = true; // input may change any look
    if (FocusTakesInput()) mFocusWidget->KeyChar(c);
}

void WidgetManager::SetFocus(Widget* widget) {
    if (widget && !mMembers.count(widget)) return;
    if (widget == mFocusWidget) return;
    Widget* old = mFocusWidget;
    mFocusWidget = widget;
    mDirty = true;
    if (old) {
        old->mHasFocus = false;
        old->LostFocus();
    }
    if (widget && mFocusWidget == widget && mMembers.count(widget)) {
        widget->mHasFocus = true;
        widget->GotFocus();
    }
}

} // namespace Sexy
