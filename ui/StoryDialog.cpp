/*
 * Adds one button, placed from the box that the MessageDialog constructor has already set up.
 */
#include "ui/StoryDialog.h"

namespace Sexy {

StoryDialog::StoryDialog(int dialogId, const std::string& text, KestDialogListener* listener)
    : MessageDialog(dialogId, text, listener, 400, 110) {
    AddTextButton(mBox.x + mBox.width / 2, 2, "Ok", mBox.y + mBox.height - 45, true, false, 0);
}

} // namespace Sexy
