#pragma once
// A text centred in a framed box in the middle of the screen: the common shape of the
// confirmation and story dialogs, which add their own buttons under the text.
#include <string>

#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class MessageDialog : public KestDialog {
public:
    void Draw(Graphics* g) override;

    const std::string& Text() const { return mText; }
    const Rect& Box() const { return mBox; }

protected:
    // The box is boxWidth wide and as tall as the text wrapped at boxWidth - 40, plus `margin`.
    MessageDialog(int dialogId, const std::string& text, KestDialogListener* listener, int boxWidth, int margin);

    std::string mText;
    Rect mBox;
};

} // namespace Sexy
