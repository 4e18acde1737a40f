#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetContainer.h"

namespace Sexy {

class Graphics;

// The root of the widget tree: runs updates and drawing over the whole tree and routes input.
//
// Z-order is the draw order: parents before children, children in the order added. A widget is
// "below" another when it is drawn earlier and is not the other's descendant (so a widget's
// ancestors lie below it).
//
// Mouse: the topmost shown, enabled widget under the pointer is the "over" widget; it gets
// MouseEnter/MouseLeave as the pointer moves, also while a button is held. The widget that got a
// press captures the mouse: it gets the drags and the release wherever the pointer is, and no
// other widget sees that press. Hiding, disabling or removing a widget takes the pointer and the
// capture away from it (MouseLeave, then MouseRelease).
class WidgetManager : public WidgetContainer {
public:
    WidgetManager(int width, int height);
    ~WidgetManager() override;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    WidgetManager* Manager() const override { return const_cast<WidgetManager*>(this); }
    Point AbsolutePosition() const override { return Point{0, 0}; }

    // --- the main loop's calls
    void UpdateTick();                     // Update on every widget not masked (shown or hidden)
    void UpdateByFraction(float fraction); // the same gating as UpdateTick
    void DrawScreen(Graphics* g);          // Draw on every shown widget, then requested DrawOnTops
    // While drawing: whether `deviceRect` (in the frame's pixels) will be painted over by the
    // opaque area of a screen drawn after the one `widget` is on, so drawing it there is wasted.
    bool IsHiddenFromAbove(const Widget* widget, const Rect& deviceRect) const;

    // --- redrawing. A frame is worth drawing when a widget asked for it (RequestRedraw), when the
    // tree, a widget's place, size, alpha, visibility or state, the modal stack or the focus
    // changed, when input arrived, or when an overlay is pending. Drawing a frame settles it;
    // requests made while drawing count for the next frame.
    void MarkDirty() { mDirty = true; }
    bool NeedsRedraw() const;

    // --- input from the backend, in screen coordinates. button: MouseButton.
    void MouseMove(int x, int y);
    void MouseDown(int x, int y, int button, int clickCount = 1);
    void MouseUp(int x, int y, int button);
    void MouseWheel(int delta);
    void MouseExit();                      // the pointer left the window
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);
    void KeyChar(char c);

    // --- modality. Widgets below `widget` in z-order lose `flagsToRemoveBelow` (and those above
    // gain `flagsToAdd`) while the entry is on the stack and the widget is in the tree and enabled.
    // The topmost entry whose widget is enabled is the one in force.
    void PushBaseModal(Widget* widget, int flagsToAdd, int flagsToRemoveBelow);
    // Pops the top entry, only when it belongs to `widget`.
    void PopBaseModal(Widget* widget);
    // Flags in force for a widget (WIDGETFLAGS_* bits) once every modal entry is applied.
    int FlagsFor(const Widget* widget) const;
    // The widget of the modal entry in force, or null.
    Widget* BaseModalWidget() const;

    // --- queries
    Widget* WidgetAt(int x, int y) const;  // topmost widget that takes the mouse at a screen point
    Widget* OverWidget() const { return mOverWidget; }
    Widget* PressedWidget() const { return mDownWidget; }
    Widget* FocusWidget() const { return mFocusWidget; }
    Point MousePosition() const { return Point{mMouseX, mMouseY}; }
    bool WantsHandCursor() const;
    // True while `widget` is somewhere in this manager's tree.
    bool IsInTree(const Widget* widget) const { return mMembers.count(widget) != 0; }
    // Is `a` drawn before `b` without being inside it? Both must be in this tree.
    bool IsBelow(const Widget* a, const Widget* b) const;

    void SetFocus(Widget* widget);
    // Called by the containers when a widget leaves the tree (with the container it left).
    void WidgetRemoved(Widget* widget) { WidgetRemoved(widget, nullptr); }
    void WidgetRemoved(Widget* widget, WidgetContainer* formerParent);
    // Called by the containers when a widget joins the tree, and when children change places.
    void WidgetAdded(Widget* widget);
    void TreeReordered() {
        ++mTreeVersion;
        mDirty = true;
    }
    // Called by a widget whose visible or disabled flag changed.
    void WidgetStateChanged(Widget* widget);
    void RequestDrawOnTop(Widget* widget);

private:
    bool FocusTakesInput() const;
    struct ModalEntry {
        Widget* widget;
        int flagsToAdd;
        int flagsToRemoveBelow;
    };
    // A widget seen in a pass, with the serial it had then: a widget removed (or deleted and its
    // address reused) during the pass is recognised and skipped.
    struct Visit {
        Widget* widget;
        uint64_t serial;
    };
    bool StillMember(const Visit& v) const;
    void CollectTree(const WidgetContainer* container, std::vector<Visit>& out) const;
    void RunUpdatePass(bool fraction, float value);
    void DrawWidget(Graphics* g, const Visit& visit, int& order);
    Widget* HitTest(const WidgetContainer* container, int x, int y, bool& blocked) const;
    const ModalEntry* ActiveModal() const;
    bool IsReachable(const Widget* widget) const; // the widget and its ancestors shown and enabled
    bool IsInSubtree(const Widget* widget, const Widget* root) const;
    void UpdateOver();
    void LoseMouse(Widget* root);
    uint64_t SerialOf(const Widget* widget) const;
    Point LocalPoint(const Widget* widget) const;
    // Mixes where and how every shown widget stands: catches fields written without a request.
    uint64_t LookSignature() const;
    void MixLook(const WidgetContainer* container, uint64_t& hash) const;

    int mWidth, mHeight;
    int mMouseX = -1, mMouseY = -1;
    bool mMouseInside = false;
    Widget* mOverWidget = nullptr;
    Widget* mDownWidget = nullptr;
    int mDownButton = -1;   // the button of the press that made the capture
    int mDownButtons = 0;   // bit per button held
    int mDownClicks = 1;
    Widget* mFocusWidget = nullptr;
    std::vector<ModalEntry> mModalStack;
    std::vector<Widget*> mDrawOnTop;
    std::unordered_map<const Widget*, uint64_t> mMembers;
    uint64_t mNextSerial = 1;
    uint64_t mTreeVersion = 0;   // bumped on every add, removal and reordering
    uint64_t mModalVersion = 0;  // bumped when the modal entry in force may have changed
    // Kept from frame to frame so that a steady screen allocates nothing.
    std::vector<Visit> mUpdateOrder;
    bool mInUpdatePass = false;
    std::vector<Visit> mDrawStack;
    std::vector<Widget*> mDrawOnTopTaken;
    std::vector<std::pair<int, Visit>> mOnTopOrder;
    // This frame's opaque areas of the widgets at the top of the tree, by their place in it.
    struct Cover {
        size_t place;
        Rect deviceRect;
    };
    std::vector<Cover> mCovers;
    std::vector<const Widget*> mDrawnTops;
    uint64_t mFrameSerial = 0; // counts DrawScreen calls; widgets note the one they were drawn in
    bool mDirty = true;
    uint64_t mDrawnLook = 0; // LookSignature of the last frame drawn
};

} // namespace Sexy
