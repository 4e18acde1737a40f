/*
 * Lays out three difficulty buttons in a small centred box and hands the dialog to a manager that
 * is also its listener.
 */
#include "investigation/dialogs/ClassicDialog.h"

#include "framework/graphics/Image.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"

namespace Sexy {

ClassicDialog::ClassicDialog(KestDialogListener* listener) : KestDialog(kDialogId, listener) {
    const int width = DialogScreenWidth();
    const int height = DialogScreenHeight();
    // The dialog spans the whole screen while only mBox is framed. At 640 by 480 the box starts at
    // 245, 165 and the buttons at y 193, 228 and 263.
    SetBounds(0, 0, width, height);
    mBox = Rect(width / 2 - 75, height / 2 - 75, 150, 150);
    AddTextButton(width / 2, CLASSIC_EASY, "Easy", mBox.y + 28, true, false, 60);
    AddTextButton(width / 2, CLASSIC_MEDIUM, "Medium", mBox.y + 63, true, false, 60);
    AddTextButton(width / 2, CLASSIC_HARD, "Hard", mBox.y + 98, true, false, 60);
    SetFrame(UI_DIALOG_NOHEADER, mBox);
}

ClassicDialog::~ClassicDialog() = default;

ClassicDialog* ShowClassicDialog(DialogManager& manager) {
    auto* dialog = new ClassicDialog(&manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

} // namespace Sexy
