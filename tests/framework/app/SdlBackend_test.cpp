#include <gtest/gtest.h>

#include "framework/backend/sdl/SdlBackend.h"
#include "framework/widgets/KeyCodes.h"

namespace Sexy {
namespace {

// SDL key codes without SDL's header: printable keys are their ASCII value, the others are
// scan codes with bit 30 set.
constexpr int32_t FromScancode(int scancode) { return scancode | (1 << 30); }

TEST(SdlBackend, KeysMapToTheGamesVirtualKeyCodes) {
    const std::pair<int32_t, int> cases[] = {
        {'a', 'A'},                      {'z', 'Z'},
        {'0', '0'},                      {'9', '9'},
        {'\r', KEYCODE_RETURN},          {27, KEYCODE_ESCAPE},
        {'\b', KEYCODE_BACK},            {'\t', KEYCODE_TAB},
        {' ', KEYCODE_SPACE},            {127, KEYCODE_DELETE},
        {FromScancode(80), KEYCODE_LEFT}, {FromScancode(82), KEYCODE_UP},
        {FromScancode(79), KEYCODE_RIGHT}, {FromScancode(81), KEYCODE_DOWN},
        {FromScancode(58), KEYCODE_F1},  {FromScancode(74), KEYCODE_HOME},
        {FromScancode(88), KEYCODE_RETURN}, // the keypad's enter
        {FromScancode(225), KEYCODE_SHIFT}, {FromScancode(228), KEYCODE_CONTROL},
        {FromScancode(57), KEYCODE_UNKNOWN}, // caps lock: nothing the game knows
    };
    for (const auto& [sdl, expected] : cases) EXPECT_EQ(SdlBackend::VirtualKeyFor(sdl), expected) << sdl;
}

TEST(SdlBackend, TextInputBecomesLatin1) {
    const std::pair<std::string, std::string> cases[] = {
        {"Jane", "Jane"},
        {"Ren\xc3\xa9", "Ren\xe9"},         // é
        {"\xc3\xbf", "\xff"},               // ÿ, the last Latin-1 character
        {"\xe2\x82\xac", ""},               // € lies beyond Latin-1
        {"a\xf0\x9f\x98\x80" "b", "ab"},    // an emoji is dropped, the rest kept
        {"\xc3", ""},                       // cut sequence
        {"\x80x", "x"},                     // stray continuation byte
        {"\xc3(", "("},                     // bad continuation
        {"\x01\x7f", ""},                   // control characters are not text
    };
    for (const auto& [utf8, latin1] : cases) EXPECT_EQ(SdlBackend::Latin1FromUtf8(utf8), latin1) << utf8;
}

} // namespace
} // namespace Sexy
