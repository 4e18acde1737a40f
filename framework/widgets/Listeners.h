#pragma once
// Callback interfaces through which controls report to their owners. Every call carries the
// control's id first. Default bodies do nothing, so owners override only what they use.
#include <string>

namespace Sexy {

class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    virtual void ButtonClicked(int id) { (void)id; }
    // clickCount is the framework's signed count: negative for the right button, 3 for the middle.
    virtual void ButtonPressedWithClicks(int id, int clickCount) { (void)id; (void)clickCount; }
    virtual void ButtonHeld(int id) { (void)id; }
    virtual void ButtonHovered(int id) { (void)id; }
    virtual void ButtonUnhovered(int id) { (void)id; }
    virtual void ButtonHoverMoved(int id, int x, int y) { (void)id; (void)x; (void)y; }
};

class ScrollListener {
public:
    virtual ~ScrollListener() = default;
    virtual void ScrolledTo(int id, double value) = 0;
};

class SliderListener {
public:
    virtual ~SliderListener() = default;
    virtual void SliderMoved(int id, double fraction) = 0;
};

class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;
    virtual void TickChanged(int id, bool checked) = 0;
};

class EditListener {
public:
    virtual ~EditListener() = default;
    virtual void EditTextEntered(int id, const std::string& text) = 0;
    virtual void EditTextChanged(int id, const std::string& text) { (void)id; (void)text; }
    // Return false to refuse a typed character.
    virtual bool AllowChar(int id, char c) { (void)id; (void)c; return true; }
};

} // namespace Sexy
