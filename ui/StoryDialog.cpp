#include "ui/StoryDialog.h"

#include "app/Res.h"
#include "framework/graphics/Graphics.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

StoryDialog::StoryDialog(int dialogId, const std::string& text, KestDialogListener* listener)
    : KestDialog(dialogId, listener), mText(text) {
    const int screenWidth = DialogScreenWidth();
    const int screenHeight = DialogScreenHeight();
    SetBounds(0, 0, screenWidth, screenHeight);
    const int textHeight = mFont != nullptr && !mText.empty() ? Graphics::WrappedStringHeight(mFont, mText, 360, -1) : 0;
    const int boxHeight = textHeight + 110;
    mBox = Rect(screenWidth / 2 - 200, screenHeight / 2 - boxHeight / 2, 400, boxHeight);
    AddTextButton(mBox.x + 200, 2, "Ok", mBox.y + mBox.height - 45, true, false, 0);
    SetFrame(UI_DIALOG_NOHEADER, mBox);
}

StoryDialog::~StoryDialog() = default;

void StoryDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    if (mText.empty() || mFont == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    g->SetFont(mFont);
    g->SetColor(Color(255, 255, 255, EffectiveAlpha()));
    g->DrawWrappedString(mText, Rect(mBox.x + 20, mBox.y + 20, mBox.width - 40, mBox.height - 40), -1, 0);
}

} // namespace Sexy
