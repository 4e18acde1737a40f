#pragma once
#include <string>
#include <vector>
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetContainer.h"

namespace Sexy {

class Graphics;

// The root of the widget tree: runs updates and drawing over the whole tree and routes input.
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
    void PushBaseModal(Widget* widget, int flagsToAdd, int flagsToRemoveBelow);
    // Pops the top entry, only when it belongs to `widget`.
    void PopBaseModal(Widget* widget);
    // Flags in force for a widget (WIDGETFLAGS_* bits) once every modal entry is applied.
    int FlagsFor(const Widget* widget) const;

    // --- queries
    Widget* WidgetAt(int x, int y) const;  // topmost widget that takes the mouse at a screen point
    Widget* OverWidget() const { return mOverWidget; }
    Widget* PressedWidget() const { return mDownWidget; }
    Widget* FocusWidget() const { return mFocusWidget; }
    Point MousePosition() const { return Point{mMouseX, mMouseY}; }
    bool WantsHandCursor() const;

    void SetFocus(Widget* widget);
    // Called by the containers when a widget leaves the tree.
    void WidgetRemoved(Widget* widget);
    void RequestDrawOnTop(Widget* widget);

private:
    struct ModalEntry {
        Widget* widget;
        int flagsToAdd;
        int flagsToRemoveBelow;
    };
    int mWidth, mHeight;
    int mMouseX = -1, mMouseY = -1;
    Widget* mOverWidget = nullptr;
    Widget* mDownWidget = nullptr;
    int mDownButton = -1;
    Widget* mFocusWidget = nullptr;
    std::vector<ModalEntry> mModalStack;
    std::vector<Widget*> mDrawOnTop;
};

} // namespace Sexy
