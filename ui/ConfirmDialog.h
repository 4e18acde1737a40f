#pragma once
// A yes-or-no question in a framed box: "Yes" reports button 0, "No" button 1.
#include <string>

#include "ui/MessageDialog.h"

namespace Sexy {

class ConfirmDialog : public MessageDialog {
public:
    ConfirmDialog(int dialogId, const std::string& text, KestDialogListener* listener);
};

} // namespace Sexy
