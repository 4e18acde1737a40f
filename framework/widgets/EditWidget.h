#pragma once
// A one-line text field. It takes printable Latin-1 characters through KeyChar while it has the
// focus (a click gives it the focus), edits with Backspace, Delete, Left, Right, Home and End,
// and reports Enter as EditTextEntered. The text never grows past the maximum length.
#include <string>
#include "framework/graphics/Color.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class Font;

class EditWidget : public Widget {
public:
    // The caret shows for this many ticks, then hides for as many.
    static constexpr int kBlinkTicks = 50;

    EditWidget(int id, EditListener* listener);

    int mId;
    EditListener* mListener;
    const Font* mFont = nullptr;
    std::string mString;
    int mMaxChars = -1;       // -1: no limit
    int mCursorPos = 0;       // 0..length
    Color mTextColor = Color(255, 255, 255);
    Color mBackgroundColor = Color(0, 0, 0, 0); // transparent: nothing behind the text
    Color mOutlineColor = Color(255, 255, 255, 96);

    void SetFont(const Font* font) { mFont = font; }
    // Cut to the maximum length; the caret goes to the end.
    void SetText(const std::string& text);
    const std::string& GetText() const { return mString; }
    // Cuts the current text when it is longer.
    void SetMaxChars(int maxChars);
    // True when the caret is drawn this tick.
    bool CaretVisible() const;

    void Update() override;
    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void KeyDown(int keyCode) override;
    void KeyChar(char c) override;
    void GotFocus() override;

    // A printable Latin-1 character: not a control code (0-31, 127, 128-159).
    static bool IsPrintable(char c);

private:
    void Changed();
    void RestartBlink() { mBlinkStart = mUpdateCnt; }
    int TextWidth(int chars) const;
    void KeepCaretInView();

    int mBlinkStart = 0;
    int mScrollX = 0; // pixels of text hidden at the left when the text is wider than the field
};

} // namespace Sexy
