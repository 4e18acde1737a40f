#pragma once
// Virtual-key codes delivered to KeyDown/KeyUp (the values the game's code compares against).
namespace Sexy {

enum KeyCode {
    KEYCODE_UNKNOWN = 0,
    KEYCODE_BACK = 8,
    KEYCODE_TAB = 9,
    KEYCODE_RETURN = 13,
    KEYCODE_SHIFT = 16,
    KEYCODE_CONTROL = 17,
    KEYCODE_ESCAPE = 27,
    KEYCODE_SPACE = 32,
    KEYCODE_PRIOR = 33,
    KEYCODE_NEXT = 34,
    KEYCODE_END = 35,
    KEYCODE_HOME = 36,
    KEYCODE_LEFT = 37,
    KEYCODE_UP = 38,
    KEYCODE_RIGHT = 39,
    KEYCODE_DOWN = 40,
    KEYCODE_DELETE = 46,
    // '0'..'9' are 48..57 and 'A'..'Z' are 65..90, as on the original platform.
    KEYCODE_F1 = 112,
};

} // namespace Sexy
