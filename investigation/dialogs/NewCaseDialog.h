#pragma once
// The letter that opens a case: its heading, the case's introduction in a scrolling text, and
// "start case", which closes it with 2.
#include <string>

#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class ScrollingText;

class NewCaseDialog : public KestDialog {
public:
    static constexpr int kDialogId = 3;
    static constexpr int kStartButton = 2;
    static constexpr const char* kHeading = "New case: your assistance requested";

    NewCaseDialog(const std::string& introduction, KestDialogListener* listener);
    ~NewCaseDialog() override;

    ScrollingText* Text() const { return mText; }
    KestButton* StartButton() const { return mStartButton; }

    void Draw(Graphics* g) override;

private:
    ScrollingText* mText = nullptr; // owned child
    KestButton* mStartButton = nullptr;
};

// Opens it above the screen, which keeps running but gets no mouse.
NewCaseDialog* ShowNewCaseDialog(DialogManager& manager, const std::string& introduction);

} // namespace Sexy
