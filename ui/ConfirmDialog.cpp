/*
 * Puts the two answers at one third and two thirds of the box width, 43 pixels above its bottom
 * edge.
 */
#include "ui/ConfirmDialog.h"

namespace Sexy {

ConfirmDialog::ConfirmDialog(int dialogId, const std::string& text, KestDialogListener* listener)
    : MessageDialog(dialogId, text, listener, 300, 80) {
    const int buttonTop = mBox.y + mBox.height - 43;
    AddTextButton(mBox.x + mBox.width / 3, 0, "Yes", buttonTop, true, false, 0);
    AddTextButton(mBox.x + (2 * mBox.width) / 3, 1, "No", buttonTop, true, false, 0);
}

} // namespace Sexy
