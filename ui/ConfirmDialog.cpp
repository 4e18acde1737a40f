#include "ui/ConfirmDialog.h"

#include "app/Res.h"
#include "framework/graphics/Graphics.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

ConfirmDialog::ConfirmDialog(int dialogId, const std::string& text, KestDialogListener* listener)
    : KestDialog(dialogId, listener), mText(text) {
    const int screenWidth = DialogScreenWidth();
    const int screenHeight = DialogScreenHeight();
    SetBounds(0, 0, screenWidth, screenHeight);
    const int textHeight = mFont != nullptr && !mText.empty() ? Graphics::WrappedStringHeight(mFont, mText, 260, -1) : 0;
    const int boxHeight = textHeight + 80;
    mBox = Rect(screenWidth / 2 - 150, screenHeight / 2 - boxHeight / 2, 300, boxHeight);
    const int buttonTop = mBox.y + mBox.height - 43;
    AddTextButton(mBox.x + 300 / 3, 0, "Yes", buttonTop, true, false, 0);
    AddTextButton(mBox.x + (2 * 300) / 3, 1, "No", buttonTop, true, false, 0);
    SetFrame(UI_DIALOG_NOHEADER, mBox);
}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    if (mFont == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    g->SetFont(mFont);
    g->SetColor(Color(255, 255, 255, EffectiveAlpha()));
    g->DrawWrappedString(mText, Rect(mBox.x + 20, mBox.y + 20, mBox.width - 40, mBox.height - 40), -1, 0);
}

} // namespace Sexy
