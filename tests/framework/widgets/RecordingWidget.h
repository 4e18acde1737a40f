#pragma once
// A widget that writes every call it gets into a shared log, as "name:Event".
#include <functional>
#include <string>
#include <vector>
#include "framework/widgets/Widget.h"

namespace Sexy {

class RecordingWidget : public Widget {
public:
    RecordingWidget(std::string name, std::vector<std::string>* log, int x = 0, int y = 0, int w = 10, int h = 10)
        : mName(std::move(name)), mLog(log) {
        Resize(x, y, w, h);
    }

    std::string mName;
    std::vector<std::string>* mLog;
    std::function<void()> onUpdate; // runs inside Update, after the log entry
    std::function<void()> onLeave;  // runs inside MouseLeave, after the log entry
    bool logMoves = false;
    int lastX = 0, lastY = 0;      // coordinates of the last mouse call
    int lastClickCount = 0;

    void Update() override {
        Widget::Update();
        Log("Update");
        if (onUpdate) onUpdate();
    }
    void UpdateByFraction(float) override { Log("Fraction"); }
    void MouseEnter() override { Log("Enter"); }
    void MouseLeave() override {
        Log("Leave");
        if (onLeave) onLeave();
    }
    void MouseMove(int x, int y) override {
        lastX = x, lastY = y;
        if (logMoves) Log("Move");
    }
    void MouseDrag(int x, int y) override {
        lastX = x, lastY = y;
        Log("Drag");
    }
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override {
        lastX = x, lastY = y, lastClickCount = clickCount;
        Log("Down");
    }
    void MouseRelease(int x, int y) override {
        lastX = x, lastY = y;
        Log("Release");
    }
    void MouseWheel(int delta) override { Log("Wheel" + std::to_string(delta)); }
    void KeyDown(int key) override { Log("KeyDown" + std::to_string(key)); }
    void KeyUp(int key) override { Log("KeyUp" + std::to_string(key)); }
    void KeyChar(char c) override { Log(std::string("Char") + c); }
    void GotFocus() override { Log("GotFocus"); }
    void LostFocus() override { Log("LostFocus"); }

    void Log(const std::string& what) {
        if (mLog) mLog->push_back(mName + ":" + what);
    }
};

// The entries of a log that end with one event, in order ("a:Update", ...).
inline std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& event) {
    std::vector<std::string> out;
    for (const std::string& entry : log)
        if (entry.size() > event.size() && entry.compare(entry.size() - event.size(), event.size(), event) == 0 &&
            entry[entry.size() - event.size() - 1] == ':')
            out.push_back(entry);
    return out;
}

} // namespace Sexy
