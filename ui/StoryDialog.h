#pragma once
// A message in a framed box with an "Ok" button (button 2).
#include <string>

#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class StoryDialog : public KestDialog {
public:
    StoryDialog(int dialogId, const std::string& text, KestDialogListener* listener);
    ~StoryDialog() override;

    void Draw(Graphics* g) override;

    const std::string& Text() const { return mText; }
    const Rect& Box() const { return mBox; }

private:
    std::string mText;
    Rect mBox;
};

} // namespace Sexy
