/*
 * Shows a letter picture over a full-screen frame, with one labelled button at the lower right.
 * The base class does the layout, drawing and closing, and the two letters differ from it in
 * dialog id, label and picture. Their openers pass the manager as listener and then add the dialog
 * to it, so a letter's result goes to that manager.
 */
#include "investigation/dialogs/LetterDialog.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {

LetterDialog::LetterDialog(int dialogId, KestDialogListener* listener, const std::string& buttonLabel, Image* letter)
    : KestDialog(dialogId, listener), mLetter(letter) {
    const int width = DialogScreenWidth();
    const int height = DialogScreenHeight();
    SetBounds(0, 0, width, height);
    SetFrame(UI_BACKGROUND, Rect(0, 0, width, height));
    mButton = AddImageButton(width / 2, LETTER_BUTTON, UI_BTN_GENERIC, 2, height - 40, true);
    mButton->mLabel = buttonLabel;
    mButton->SizeToLabel();
    mButton->mLabelColor = Color(12, 244, 51, 255);
    // The final place depends on the width SizeToLabel has just set, so the position given to
    // AddImageButton is provisional. On an 800 wide screen a 120 wide button lands at x = 800 -
    // 120 - 10 = 670.
    mButton->MoveTo(width - mButton->mWidth - 10, height - 40);
}

LetterDialog::~LetterDialog() = default;

void LetterDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    // Without a picture the frame drawn by KestDialog still shows, and the letter can still be
    // closed.
    if (mLetter == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    g->DrawImage(mLetter, 144, 2);
}

void LetterDialog::MouseRelease(int x, int y) {
    (void)x;
    (void)y;
    CloseWithResult(LETTER_CLICKED);
}

NewGameDialog::NewGameDialog(GameBoard* board, KestDialogListener* listener)
    : LetterDialog(kDialogId, listener, "first case", UI_NEW_GAME_LETTER) {
    (void)board;
}

NewGameDialog::~NewGameDialog() = default;

EndGameDialog::EndGameDialog(GameBoard* board, KestDialogListener* listener)
    : LetterDialog(kDialogId, listener, "credits", UI_END_GAME_LETTER) {
    (void)board;
}

EndGameDialog::~EndGameDialog() = default;

NewGameDialog* ShowNewGameDialog(DialogManager& manager, GameBoard* board) {
    auto* dialog = new NewGameDialog(board, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_FREEZE);
    return dialog;
}

EndGameDialog* ShowEndGameDialog(DialogManager& manager, GameBoard* board) {
    auto* dialog = new EndGameDialog(board, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_FREEZE);
    return dialog;
}

} // namespace Sexy
