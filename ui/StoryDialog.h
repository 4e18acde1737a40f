#pragma once
// A message in a framed box with an "Ok" button (button 2).
#include <string>

#include "ui/MessageDialog.h"

namespace Sexy {

class StoryDialog : public MessageDialog {
public:
    StoryDialog(int dialogId, const std::string& text, KestDialogListener* listener);
};

} // namespace Sexy
