#pragma once
// A two-state box. Each state draws a source rectangle of its image; when one image serves both
// states and no rectangles are given, its left half is the clear box and its right half the
// ticked one. A click toggles it and tells the listener.
#include "framework/graphics/Rect.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class Image;

class Checkbox : public Widget {
public:
    Checkbox(const Image* uncheckedImage, const Image* checkedImage, int id, CheckboxListener* listener);

    int mId;
    CheckboxListener* mListener;
    const Image* mUncheckedImage;
    const Image* mCheckedImage;
    Rect mUncheckedRect; // empty: the whole image
    Rect mCheckedRect;
    bool mChecked = false;

    // With tellListener the listener hears TickChanged (even when the state does not change).
    void SetChecked(bool checked, bool tellListener = true);
    bool IsChecked() const { return mChecked; }

    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;
};

} // namespace Sexy
