/*
 * Edits one line of text with a caret and scrolls it sideways to keep the caret visible. Typed
 * characters and deletions change the string and then go through Changed, which restarts the
 * blink, fixes the scroll and tells the listener. SetText and SetMaxChars change the text without
 * telling it. Caret and scroll share one measure, the pixel width of the text before a position.
 */
#include "framework/widgets/EditWidget.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/KeyCodes.h"

namespace Sexy {

namespace {
constexpr int kPadding = 3;
}

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mListener(listener) {}

bool EditWidget::IsPrintable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 32 && u != 127 && !(u >= 128 && u < 160);
}

void EditWidget::SetText(const std::string& text) {
    mString = text;
    if (mMaxChars >= 0 && int(mString.size()) > mMaxChars) mString.resize(size_t(mMaxChars));
    mCursorPos = int(mString.size());
    KeepCaretInView();
    RequestRedraw();
}

void EditWidget::SetMaxChars(int maxChars) {
    // Any negative limit is stored as -1, meaning none; 0 is a real limit that empties the field.
    mMaxChars = maxChars < 0 ? -1 : maxChars;
    if (mMaxChars >= 0 && int(mString.size()) > mMaxChars) {
        mString.resize(size_t(mMaxChars));
        // The caret must not point past the shortened string, since insert and erase use it as an
        // index.
        mCursorPos = std::min(mCursorPos, mMaxChars);
        KeepCaretInView();
        RequestRedraw();
    }
}

void EditWidget::Update() {
    Widget::Update();
    // The caret turns on or off: worth a frame.
    if (mHasFocus && (mUpdateCnt - mBlinkStart) % kBlinkTicks == 0) RequestRedraw();
}

bool EditWidget::CaretVisible() const {
    // Ticks 0 to 49 after a restart show the caret, 50 to 99 hide it, and 100 shows it again.
    return mHasFocus && ((mUpdateCnt - mBlinkStart) / kBlinkTicks) % 2 == 0;
}

void EditWidget::GotFocus() {
    // Begins a new shown phase, so the caret appears at once.
    RestartBlink();
}

int EditWidget::TextWidth(int chars) const {
    if (!mFont || chars <= 0) return 0;
    return mFont->StringWidth(mString.substr(0, size_t(chars)));
}

// Scrolls no further than needed. In a field 100 wide the room is 94: a caret at 120 sets the
// scroll to 26, and moving it back to 10 lowers the scroll to 10.
void EditWidget::KeepCaretInView() {
    const int caretX = TextWidth(mCursorPos);
    const int room = std::max(0, mWidth - 2 * kPadding);
    if (caretX - mScrollX > room) mScrollX = caretX - room;
    if (caretX < mScrollX) mScrollX = caretX;
    if (mScrollX < 0) mScrollX = 0;
}

void EditWidget::Changed() {
    RestartBlink();
    KeepCaretInView();
    // Called last, when caret and scroll are settled. The listener receives a reference to mString
    // itself, so calling SetText from the callback also changes the text it was handed.
    if (mListener) mListener->EditTextChanged(mId, mString);
}

void EditWidget::MouseDown(int x, int y, int clickCount) {
    (void)y;
    if (clickCount <= 0 || clickCount >= 3) return;
    GiveFocus(this);
    // The caret goes to the character boundary nearest the click.
    const int target = x - kPadding + mScrollX;
    // Boundary 0 is the first candidate. The strict comparison below keeps the earlier one on a
    // tie: with boundaries at 0, 10 and 20, a target of 14 or 15 picks 10.
    int best = 0, bestDistance = std::abs(target);
    for (int i = 1; i <= int(mString.size()); ++i) {
        const int distance = std::abs(TextWidth(i) - target);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    mCursorPos = best;
    RestartBlink();
    KeepCaretInView();
}

void EditWidget::KeyChar(char c) {
    // Control characters (Backspace, Enter, ...) arrive as KeyDown; never insert them.
    if (mDisabled || !IsPrintable(c)) return;
    // Checked before AllowChar, so the listener is not asked about a character that cannot fit.
    if (mMaxChars >= 0 && int(mString.size()) >= mMaxChars) return;
    if (mListener && !mListener->AllowChar(mId, c)) return;
    mString.insert(size_t(mCursorPos), 1, c);
    ++mCursorPos;
    Changed();
}

void EditWidget::KeyDown(int keyCode) {
    if (mDisabled) return;
    // Length before any edit, used to bound Delete, Right and End.
    const int length = int(mString.size());
    switch (keyCode) {
    case KEYCODE_BACK:
        // At the start there is nothing to erase, and no change is reported.
        if (mCursorPos > 0) {
            mString.erase(size_t(mCursorPos - 1), 1);
            --mCursorPos;
            Changed();
        }
        break;
    case KEYCODE_DELETE:
        if (mCursorPos < length) {
            mString.erase(size_t(mCursorPos), 1);
            Changed();
        }
        break;
    case KEYCODE_LEFT:
        if (mCursorPos > 0) --mCursorPos;
        break;
    case KEYCODE_RIGHT:
        if (mCursorPos < length) ++mCursorPos;
        break;
    case KEYCODE_HOME:
        mCursorPos = 0;
        break;
    case KEYCODE_END:
        mCursorPos = length;
        break;
    case KEYCODE_RETURN:
        if (mListener) mListener->EditTextEntered(mId, mString);
        // Enter and unknown keys skip the shared tail, leaving blink and scroll alone.
        return;
    default:
        return;
    }
    RestartBlink();
    KeepCaretInView();
}

void EditWidget::Draw(Graphics* g) {
    const int alpha = EffectiveAlpha();
    // Scales a colour's own alpha by the widget's: 96 at a widget alpha of 128 gives 48.
    auto faded = [alpha](const Color& c) { return Color(c.r, c.g, c.b, c.a * alpha / 255); };
    g->SaveState();
    if (mBackgroundColor.a > 0) {
        g->SetColor(faded(mBackgroundColor));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    if (mOutlineColor.a > 0) {
        g->SetColor(faded(mOutlineColor));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
    }
    // Keeps scrolled text and caret off the one-pixel border.
    g->ClipRect(Rect(1, 1, mWidth - 2, mHeight - 2));
    const int left = kPadding - mScrollX;
    if (mFont) {
        // Centres the font's height, then goes down by its ascent: height 30 with a font of 20 and
        // ascent 15 puts the baseline at 20.
        const int baseline = (mHeight - mFont->Height()) / 2 + mFont->Ascent();
        g->SetFont(mFont);
        g->SetColor(faded(mTextColor));
        g->DrawString(mString, left, baseline);
    }
    if (CaretVisible()) {
        const int caretX = left + TextWidth(mCursorPos);
        const int top = mFont ? std::max(1, (mHeight - mFont->Height()) / 2) : 2;
        const int bottom = mFont ? std::min(mHeight - 2, top + mFont->Height()) : mHeight - 3;
        g->SetColor(faded(mTextColor));
        g->DrawLine(caretX, top, caretX, bottom);
    }
    g->RestoreState();
}

} // namespace Sexy
