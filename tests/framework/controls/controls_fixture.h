/*
 * Screen passes mouse input and ticks through a real WidgetManager to the control under test, and
 * Recorder stores what the control reports back. Recorder implements all four listener interfaces,
 * so one object serves every kind of control.
 */
#pragma once
// A widget manager to put one control in, and listeners that write down what they hear.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace controlstest {

// One record for ticks, sliders and scrolls. The value is compared exactly, so expected numbers
// must be ones a double reproduces.
struct Heard {
    int id;
    double value;
    bool operator==(const Heard&) const = default;
};

class Recorder : public Sexy::CheckboxListener,
                 public Sexy::SliderListener,
                 public Sexy::ScrollListener,
                 public Sexy::EditListener {
public:
    void TickChanged(int id, bool checked) override { heard.push_back({id, checked ? 1.0 : 0.0}); }
    void SliderMoved(int id, double fraction) override { heard.push_back({id, fraction}); }
    void ScrolledTo(int id, double value) override { heard.push_back({id, value}); }
    void EditTextEntered(int id, const std::string& text) override { entered.push_back(std::to_string(id) + ":" + text); }
    bool AllowChar(int id, char c) override {
        (void)id;
        // With refused left empty every character is allowed.
        return refused.find(c) == std::string::npos;
    }
    std::vector<Heard> heard;
    std::vector<std::string> entered;
    std::string refused;
};

// The control is placed at (100, 100) in an 800 x 600 screen; the helpers take its own coordinates.
class Screen {
public:
    explicit Screen(Sexy::Widget* control) : mControl(control) {
        control->MoveTo(100, 100);
        manager.AddChild(control);
    }
    // The control belongs to the test and is only detached here, so it must outlive the Screen:
    // declare it first.
    ~Screen() { manager.RemoveChild(mControl); }
    void Press(int x, int y, int button = 0) {
        // Moves the pointer there before pressing, as a real mouse would, so the manager knows
        // which widget is under it.
        manager.MouseMove(100 + x, 100 + y);
        manager.MouseDown(100 + x, 100 + y, button, 1);
    }
    void MoveTo(int x, int y) { manager.MouseMove(100 + x, 100 + y); }
    void Release(int x, int y, int button = 0) { manager.MouseUp(100 + x, 100 + y, button); }
    void Click(int x, int y, int button = 0) {
        Press(x, y, button);
        Release(x, y, button);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) manager.UpdateTick();
    }
    Sexy::WidgetManager manager{800, 600};

private:
    Sexy::Widget* mControl;
};

} // namespace controlstest
