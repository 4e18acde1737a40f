/*
 * Types into an EditWidget through the WidgetManager and checks its text, its cursor position and
 * what the listener hears. Keys reach the widget only when it has the focus, which a click gives,
 * so most tests start from EditScreen; the length test calls the widget directly. Editing keys go
 * in as KeyDown and characters as KeyChar.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/KeyCodes.h"

using namespace Sexy;
using controlstest::Recorder;
using controlstest::Screen;

namespace {

// Keys as a string: letters are typed, and <B> <D> <L> <R> <H> <E> stand for Backspace, Delete,
// Left, Right, Home and End.
void Play(WidgetManager& manager, const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // A '<' starts a key name only if '>' stands two places on; otherwise it is typed like any
        // other character.
        if (keys[i] == '<' && i + 2 < keys.size() && keys[i + 2] == '>') {
            static const std::string names = "BDLRHE";
            // In the same order as the letters in names, since the position found there is the
            // index here. Only those six letters may stand between the brackets.
            static const int codes[] = {KEYCODE_BACK, KEYCODE_DELETE, KEYCODE_LEFT, KEYCODE_RIGHT, KEYCODE_HOME, KEYCODE_END};
            manager.KeyDown(codes[names.find(keys[i + 1])]);
            // Together with the loop's own step this passes all three characters of the key name.
            i += 2;
        } else {
            manager.KeyChar(keys[i]);
        }
    }
}

// Member order matters: the widget points to the listener and the screen to the widget, so they
// are built in that order and taken down in reverse.
struct EditScreen {
    EditScreen() : edit(1, &listener), screen(&edit) {
        // The screen has already moved the widget to (100, 100); passing its own position keeps it
        // there, where the click expects it.
        edit.Resize(edit.mX, edit.mY, 200, 20);
        edit.SetMaxChars(10);
        screen.Click(5, 5); // takes the focus
    }
    Recorder listener;
    EditWidget edit;
    Screen screen;
};

} // namespace

TEST(EditWidget, EditsWithTheKeys) {
    struct Case {
        const char* keys;
        const char* text;
        int cursor;
    };
    // Moves and deletions stop at both ends of the text. With the limit of 10 reached, a further
    // character is dropped and the cursor stays put, even when it stands at the start.
    const Case cases[] = {
        {"abc", "abc", 3},
        {"abc<L><L>X", "aXbc", 2},
        {"abc<H>Z", "Zabc", 1},
        {"abc<H><E>d", "abcd", 4},
        {"abc<B>", "ab", 2},
        {"abc<H><B>", "abc", 0},
        {"abc<L><D>", "ab", 2},
        {"abc<D>", "abc", 3},
        {"abc<H><D>", "bc", 0},
        {"ab<L><L><L><R><R><R><R>c", "abc", 3},
        {"<B><D><L><R>", "", 0},
        {"0123456789ABC", "0123456789", 10},
        {"0123456789<H>X", "0123456789", 0},
        {"0123456789<B>X", "012345678X", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EditScreen s;
        ASSERT_TRUE(s.edit.HasFocus());
        Play(s.screen.manager, c.keys);
        EXPECT_EQ(s.edit.GetText(), c.text);
        EXPECT_EQ(s.edit.mCursorPos, c.cursor);
    }
}

TEST(EditWidget, TakesOnlyPrintableLatin1AndWhatTheListenerAllows) {
    EditScreen s;
    s.edit.SetMaxChars(-1);
    s.listener.refused.push_back('#');
    // Accepted are 0x20 to 0x7E and 0xA0 to 0xFF, minus what the listener refuses. The literal is
    // in pieces because a \x escape takes in every hex digit that follows it.
    const std::string typed = std::string("a\x01\b\t\r\x1b\x7f") + "\x85" + "\x9f" + "#" + "\xa0" + "\xe9" + "\xff" + " z";
    for (char c : typed) s.screen.manager.KeyChar(c);
    EXPECT_EQ(s.edit.GetText(), std::string("a") + "\xa0" + "\xe9" + "\xff" + " z");
}

TEST(EditWidget, EnterReportsTheText) {
    EditScreen s;
    Play(s.screen.manager, "Maigret");
    s.screen.manager.KeyDown(KEYCODE_RETURN);
    EXPECT_EQ(s.listener.entered, (std::vector<std::string>{"1:Maigret"}));
    EXPECT_EQ(s.edit.GetText(), "Maigret");
}

TEST(EditWidget, TheTextNeverPassesTheMaximum) {
    EditWidget edit(0, nullptr);
    edit.SetMaxChars(4);
    edit.SetText("abcdefgh");
    EXPECT_EQ(edit.GetText(), "abcd");
    EXPECT_EQ(edit.mCursorPos, 4);
    // Lowering the limit cuts text already there and pulls the cursor back to the new end.
    edit.SetMaxChars(2);
    EXPECT_EQ(edit.GetText(), "ab");
    EXPECT_EQ(edit.mCursorPos, 2);
    edit.SetMaxChars(0);
    edit.KeyChar('x');
    EXPECT_EQ(edit.GetText(), "");
}

TEST(EditWidget, KeysNeedTheFocusAndTheCaretBlinksWithTheTicks) {
    Recorder listener;
    EditWidget edit(1, &listener);
    edit.Resize(0, 0, 100, 20);
    Screen screen(&edit);
    screen.manager.KeyChar('a');
    EXPECT_EQ(edit.GetText(), "") << "no focus yet";
    EXPECT_FALSE(edit.CaretVisible());

    screen.Click(3, 3);
    ASSERT_TRUE(edit.HasFocus());
    std::vector<bool> seen;
    // Looks every 25 ticks. Two visible looks followed by two hidden ones mean the caret changes
    // every 50 ticks, starting visible when the focus arrives.
    for (int tick = 0; tick < 200; tick += 25) {
        seen.push_back(edit.CaretVisible());
        screen.Ticks(25);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false, true, true, false, false}));
    screen.manager.KeyChar('a'); // typing shows the caret at once
    EXPECT_TRUE(edit.CaretVisible());

    edit.SetDisabled(true);
    screen.manager.KeyChar('b');
    EXPECT_EQ(edit.GetText(), "a");
}
