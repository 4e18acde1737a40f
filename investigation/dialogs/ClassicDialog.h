#pragma once
// The difficulty choice of a classic game: "Easy", "Medium" and "Hard" close it with 4, 5 or 6.
#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;

enum ClassicDialogButton {
    CLASSIC_EASY = 4,
    CLASSIC_MEDIUM = 5,
    CLASSIC_HARD = 6,
};

class ClassicDialog : public KestDialog {
public:
    static constexpr int kDialogId = 11;

    explicit ClassicDialog(KestDialogListener* listener);
    ~ClassicDialog() override;

    const Rect& Box() const { return mBox; }

private:
    Rect mBox;
};

// Opens it above the screen, which keeps running.
ClassicDialog* ShowClassicDialog(DialogManager& manager);

} // namespace Sexy
