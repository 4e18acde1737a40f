#pragma once
// The credits, scrolling up through a window in a framed box until "Close" (button 3) is clicked.
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class CreditsDialog : public KestDialog {
public:
    CreditsDialog(int dialogId, KestDialogListener* listener);
    ~CreditsDialog() override;

    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;

    // Lines of the credits; a heading starts with a yellow colour code.
    static const char* CreditsText();

    const Rect& Box() const { return mBox; }
    const std::vector<std::string>& Lines() const { return mLines; }
    double ScrollPosition() const { return mScrollPosition; }
    void SetScrollPosition(double y) { mScrollPosition = y; }
    // The window the lines scroll through, in screen coordinates.
    Rect TextClip() const;

private:
    Rect mBox;
    std::vector<std::string> mLines;
    double mScrollPosition = 0;
};

} // namespace Sexy
