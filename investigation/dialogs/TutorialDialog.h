#pragma once
// One tutorial step: a framed box with the step's text, for some steps a clue icon, and either
// "Ok" with a "SHOW TUTORIALS" checkbox or, for the pointer steps, a pulsing copy of the heads-up
// button that the player must press.
#include <memory>
#include <string>

#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class Checkbox;
class Clue;
class DialogManager;
class Font;

// Buttons that close a tutorial step.
enum TutorialButtonId {
    TUTORIAL_OK = 2,
    TUTORIAL_POINTER_CASE_FILE = 7,
    TUTORIAL_POINTER_PHONE = 8,
    TUTORIAL_POINTER_MAP = 9,
    TUTORIAL_SHOW_CHECKBOX = 25,
};

class TutorialDialog : public KestDialog {
public:
    static constexpr int kTextMargin = 20;
    static constexpr int kExtraHeight = 75;
    static constexpr int kExtraHeightWithIcon = 145;
    static constexpr int kIconDrop = 70;
    static constexpr const char* kShowLabel = "SHOW TUTORIALS";

    // The pointer button a step shows (its id, image and place), or id 0 for an ordinary step.
    struct Pointer {
        int buttonId = 0;
        Image* image = nullptr;
        int x = 0;
        int y = 0;
    };
    static Pointer PointerOf(int step);
    // The box's height for a text: the wrapped text plus room for the controls (and the icon).
    static int BoxHeight(const Font* font, const std::string& text, int boxWidth, bool withIcon);

    TutorialDialog(int dialogId, int step, KestDialogListener* listener);
    ~TutorialDialog() override;

    int Step() const { return mStep; }
    const Rect& Box() const { return mBox; }
    const std::string& Text() const { return mText; }
    Checkbox* ShowCheckbox() const { return mCheckbox; }
    const Clue* Icon() const { return mIcon.get(); }
    // "Ok", or the pulsing pointer button.
    KestButton* CloseButton() const { return mCloseButton; }

    void Draw(Graphics* g) override;
    void ButtonClicked(int buttonId) override;

private:
    void BuildStep();

    Rect mBox;
    int mStep;
    std::string mText;
    Checkbox* mCheckbox = nullptr;
    std::unique_ptr<Clue> mIcon;
    KestButton* mCloseButton = nullptr;
};

// Opens a step on the manager, leaving the screen below running without the mouse.
TutorialDialog* ShowTutorialDialog(DialogManager& manager, int dialogId, int step);

} // namespace Sexy
