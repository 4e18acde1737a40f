#pragma once
// A yes-or-no question in a framed box: "Yes" reports button 0, "No" button 1.
#include <string>

#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class ConfirmDialog : public KestDialog {
public:
    ConfirmDialog(int dialogId, const std::string& text, KestDialogListener* listener);
    ~ConfirmDialog() override;

    void Draw(Graphics* g) override;

    const std::string& Text() const { return mText; }
    const Rect& Box() const { return mBox; }

private:
    std::string mText;
    Rect mBox;
};

} // namespace Sexy
