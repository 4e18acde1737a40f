#pragma once
#include <cstdint>
#include "framework/graphics/Rect.h"
#include "framework/widgets/WidgetContainer.h"

namespace Sexy {

class Graphics;

// Bits of the widget flags that a base-modal entry can take away from the widgets below it.
enum WidgetFlags {
    WIDGETFLAGS_UPDATE = 1,       // Update and UpdateByFraction run
    WIDGETFLAGS_ALLOW_MOUSE = 16, // mouse input is delivered
};

// Mouse buttons in the button-specific callbacks.
enum MouseButton { MOUSE_LEFT = 0, MOUSE_RIGHT = 1, MOUSE_MIDDLE = 2 };

// A rectangle on the screen that updates, draws and takes input. Coordinates given to the mouse
// callbacks are relative to the widget's own top-left corner.
class Widget : public WidgetContainer {
public:
    Widget();
    ~Widget() override;

    // Position relative to the parent: writable as fields, or through MoveTo/SetBounds.
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;

    // --- ticks and drawing (driven by the WidgetManager; the base versions do not recurse)
    virtual void Update();                    // advances the update counter
    virtual void UpdateByFraction(float fraction) { (void)fraction; }
    virtual void Draw(Graphics* g) { (void)g; }
    virtual void DrawOnTop(Graphics* g) { (void)g; }
    // The part of the widget (in its coordinates) that its Draw this frame paints with opaque
    // pixels, hiding whatever was drawn below there; empty when unsure.
    virtual Rect OpaqueArea() const { return Rect(); }
    // Asks for DrawOnTop to be called after the whole tree has been drawn, this frame only.
    void RequestDrawOnTop();
    int UpdateCount() const { return mUpdateCnt; }

    // --- geometry
    virtual void MoveTo(int x, int y);
    virtual void Resize(int x, int y, int width, int height);
    virtual void SetBounds(int x, int y, int width, int height) { Resize(x, y, width, height); }
    void SetBounds(const Rect& r) { SetBounds(r.x, r.y, r.width, r.height); }
    Rect Bounds() const { return Rect(mX, mY, mWidth, mHeight); }
    Point AbsolutePosition() const override;
    // Is the point (in the widget's coordinates) on the widget? Override for non-rectangular shapes.
    virtual bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

    // --- state
    virtual void SetVisible(bool visible);
    bool IsVisible() const { return mVisible; }
    virtual void SetDisabled(bool disabled);
    bool IsDisabled() const { return mDisabled; }
    virtual void SetAlpha(int alpha); // 0..255
    int Alpha() const { return mAlpha; }
    // The product of this widget's alpha and its ancestors' (divided by 255 at each level).
    int EffectiveAlpha() const;
    void SetClip(bool clip) { mClip = clip; }       // clip drawing (and hit-testing) to the bounds
    bool Clips() const { return mClip; }
    void SetDoFinger(bool finger) { mDoFinger = finger; } // hand cursor while the mouse is over
    bool DoFinger() const { return mDoFinger; }
    void SetUpdateEnabled(bool on) { mUpdateEnabled = on; } // the widget's own update flag
    bool UpdateEnabled() const { return mUpdateEnabled; }
    bool IsMouseOver() const { return mIsOver; }
    bool IsMouseDown() const { return mIsDown; }
    bool HasFocus() const { return mHasFocus; }

    WidgetManager* Manager() const override;

    // --- input
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int x, int y) { (void)x; (void)y; }
    virtual void MouseDrag(int x, int y) { (void)x; (void)y; }
    // The signed click count: 1 or 2 for the left button, -1 or -2 for the right, 3 for the middle.
    virtual void MouseDown(int x, int y, int clickCount) { (void)x; (void)y; (void)clickCount; }
    // Button-specific form; by default forwards to the signed form.
    virtual void MouseDown(int x, int y, int button, int clickCount);
    // Called on release for the widget that got the press (capture), wherever the pointer is;
    // also when the capture is lost because the widget was hidden, disabled or removed.
    virtual void MouseRelease(int x, int y) { (void)x; (void)y; }
    virtual void MouseUp(int x, int y, int button, int clickCount);
    // Notches of the wheel, positive away from the user.
    virtual void MouseWheel(int delta) { (void)delta; }
    virtual void KeyDown(int keyCode) { (void)keyCode; }
    virtual void KeyUp(int keyCode) { (void)keyCode; }
    virtual void KeyChar(char c) { (void)c; }
    virtual void GotFocus() {}
    virtual void LostFocus() {}

protected:
    bool mVisible = true;
    bool mDisabled = false;
    int mAlpha = 255;
    bool mClip = true;
    bool mDoFinger = false;
    bool mUpdateEnabled = true;
    bool mHasFocus = false;
    bool mIsOver = false;
    bool mIsDown = false;
    int mUpdateCnt = 0;
    WidgetManager* mWidgetManager = nullptr; // set while the widget is in a managed tree
    bool mBeingDestroyed = false;            // leaving the tree from its destructor: no callbacks
    uint64_t mDrawnInFrame = 0;              // the manager's frame serial when last drawn
    int mDrawOrder = 0;                      // its place in that frame's drawing order
    friend class WidgetManager;
    friend class WidgetContainer;
};

} // namespace Sexy
