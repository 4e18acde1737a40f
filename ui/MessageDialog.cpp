/*
 * Sizes a box to its wrapped text, centres it on the screen and paints the text over what the base
 * dialog draws.
 */
#include "ui/MessageDialog.h"

#include "res/Res.h"
#include "framework/graphics/Graphics.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

MessageDialog::MessageDialog(int dialogId, const std::string& text, KestDialogListener* listener, int boxWidth,
                             int margin)
    : KestDialog(dialogId, listener), mText(text) {
    const int screenWidth = DialogScreenWidth();
    const int screenHeight = DialogScreenHeight();
    SetBounds(0, 0, screenWidth, screenHeight);
    // The 40 matches the 20-pixel inset on each side in Draw; if the two widths differ, lines wrap
    // differently from the height measured here. Empty text or a missing font counts as height 0,
    // leaving only the margin.
    const int textHeight =
        mFont != nullptr && !mText.empty() ? Graphics::WrappedStringHeight(mFont, mText, boxWidth - 40, -1) : 0;
    const int boxHeight = textHeight + margin;
    mBox = Rect(screenWidth / 2 - boxWidth / 2, screenHeight / 2 - boxHeight / 2, boxWidth, boxHeight);
    SetFrame(UI_DIALOG_NOHEADER, mBox);
}

void MessageDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    if (mText.empty() || mFont == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    g->SetFont(mFont);
    g->SetColor(Color(255, 255, 255, EffectiveAlpha()));
    g->DrawWrappedString(mText, Rect(mBox.x + 20, mBox.y + 20, mBox.width - 40, mBox.height - 40), -1, 0);
}

} // namespace Sexy
