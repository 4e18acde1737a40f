#pragma once
// What the application needs from the platform: a window that shows 800 x 600 frames, input,
// message boxes and an audio device. The SDL backend is the game's; the headless one serves tests.
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/Rect.h"

namespace Sexy {

class MemoryImage;
class SoundManager;

struct InputEvent {
    enum Type {
        MOUSE_MOVE, MOUSE_DOWN, MOUSE_UP, MOUSE_WHEEL, MOUSE_EXIT,
        KEY_DOWN, KEY_UP, KEY_CHAR,
        QUIT, FOCUS_LOST, FOCUS_GAINED, MINIMISED, RESTORED,
    };
    Type type = MOUSE_MOVE;
    int x = 0, y = 0;      // logical (800 x 600) coordinates for mouse events
    int button = 0;        // MouseButton for MOUSE_DOWN/UP
    int clicks = 1;        // 1 single, 2 double
    int delta = 0;         // wheel notches, positive away from the user
    int key = 0;           // virtual-key code for KEY_DOWN/UP
    char ch = 0;           // Latin-1 character for KEY_CHAR: printable text only; editing keys
                           // (Backspace, Enter, arrows, ...) come as KEY_DOWN/KEY_UP
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool OpenWindow(const std::string& title, int width, int height, bool windowed,
                            std::string* error) = 0;
    // Whether the next window should wait for the vertical blank when it presents (the player's
    // setting). A backend may still refuse it where frames would outrun the game's pacing.
    virtual void SetVSyncWanted(bool wanted) { (void)wanted; }
    virtual void CloseWindow() = 0;
    virtual bool SetWindowed(bool windowed) = 0;
    // The windowed window's top-left corner on the desktop. Placing it is refused (false) when
    // the corner lies on no display, so a window is never reopened out of sight.
    virtual bool PlaceWindow(int x, int y) = 0;
    virtual bool WindowPosition(int* x, int* y) const = 0;
    // Appends the input and window events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Shows a finished frame (width x height of the window's logical size). Only the `changed`
    // rectangles differ from the frame presented before (the first frame lists all of it).
    virtual void Present(const MemoryImage& frame, const std::vector<Rect>& changed) = 0;
    // The display's refresh rate in Hz (0 when unknown).
    virtual int RefreshRate() const = 0;
    virtual bool IsMinimised() const = 0;
    // True when Present waits for the display's vertical blank itself.
    virtual bool HasVSync() const = 0;
    virtual void SetHandCursor(bool hand) = 0;
    // Error icon, the caption as given; blocks until dismissed (not in the headless backend).
    virtual void ShowMessageBox(const std::string& caption, const std::string& text) = 0;
    // Starts an audio device that pulls from the mixer; false when there is none.
    virtual bool OpenAudio(SoundManager* mixer) = 0;
    virtual void CloseAudio() = 0;
    // Sleeps the calling thread (frame pacing without vsync); the headless backend returns at once.
    virtual void Sleep(int milliseconds) = 0;
};

std::unique_ptr<Backend> CreateSdlBackend();

} // namespace Sexy
