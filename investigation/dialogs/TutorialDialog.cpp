/*
 * Lays out and draws one tutorial step. The constructor sets the font and bounds, then BuildStep
 * fetches the text and icon, sizes the box from them and places the closing button, whose position
 * depends on that height. PointerOf decides between the two layouts: a pulsing image button alone,
 * or "Ok" with a checkbox. ButtonClicked stores the checkbox in the profile before the base class
 * handles the click.
 */
#include "investigation/dialogs/TutorialDialog.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Checkbox.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/Clue.h"
#include "investigation/dialogs/TutorialSteps.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {

namespace {
const Color kLabelColor(12, 244, 51);
constexpr int kOkLeft = 30;
constexpr int kOkFromBottom = 45;
} // namespace

// A buttonId of 0 in the default result is what tells BuildStep to use the "Ok" layout, so a real
// pointer must have a nonzero id. The cases must agree with IsPointerStep.
TutorialDialog::Pointer TutorialDialog::PointerOf(int step) {
    // Each sits exactly over the heads-up button it stands for.
    switch (step) {
    case 10: return {TUTORIAL_POINTER_CASE_FILE, UI_BTN_CASE, 5, 547};
    case 11: return {TUTORIAL_POINTER_MAP, UI_BTN_MAP, 164, 553};
    case 20: return {TUTORIAL_POINTER_PHONE, UI_BTN_PHONE, 65, 553};
    default: return {};
    }
}

// The wrap width leaves a margin on both sides: a box 400 wide wraps its text at 360. Text 100
// high gives a box of 175, or 245 with an icon. Without a font only the fixed part remains.
int TutorialDialog::BoxHeight(const Font* font, const std::string& text, int boxWidth, bool withIcon) {
    const int textHeight = font ? Graphics::WrappedStringHeight(font, text, boxWidth - 2 * kTextMargin) : 0;
    return textHeight + (withIcon ? kExtraHeightWithIcon : kExtraHeight);
}

TutorialDialog::TutorialDialog(int dialogId, int step, KestDialogListener* listener)
    : KestDialog(dialogId, listener), mStep(step) {
    // Must be set before BuildStep, which measures the text with it.
    mFont = FONT_OCRA_9;
    SetBounds(0, 0, DialogScreenWidth(), DialogScreenHeight());
    BuildStep();
}

TutorialDialog::~TutorialDialog() = default;

void TutorialDialog::BuildStep() {
    const TutorialStep& step = TutorialStepAt(mStep);
    GameBoard* board = TheGameBoard();
    const PlayerProfile* profile = board ? board->Profile() : nullptr;
    mText = TutorialText(mStep, profile ? profile->name : std::string());
    if (step.iconType >= 0) mIcon = std::make_unique<Clue>(step.iconType, "");
    mBox = step.box;
    // Replaces the height from the step table; only the table's position and width survive. mText
    // and mIcon must be ready by now.
    mBox.height = BoxHeight(mFont, mText, mBox.width, mIcon != nullptr);

    const Pointer pointer = PointerOf(mStep);
    if (pointer.buttonId != 0) {
        // Only the pulsing button closes the step: it is the real button's first press.
        mCloseButton = AddImageButton(pointer.x, pointer.buttonId, pointer.image, 0, pointer.y, false);
        mCloseButton->StartPulse(-1);
    } else {
        // In a box 175 high the button starts 130 below the top. Text 100 high that starts at the
        // margin of 20 ends at 120, just above it.
        mCloseButton = AddTextButton(mBox.x + kOkLeft, TUTORIAL_OK, "Ok", mBox.y + mBox.height - kOkFromBottom,
                                     false, true, 0);
        mCheckbox = AddCheckbox(TUTORIAL_SHOW_CHECKBOX, mCloseButton->mX + mCloseButton->mWidth + 10,
                                mCloseButton->mY + 3);
        mCheckbox->SetChecked(true, false);
    }
    SetFrame(UI_DIALOG_NOHEADER, mBox);
}

void TutorialDialog::ButtonClicked(int buttonId) {
    // Pointer steps have no checkbox and leave the player's setting as it was.
    if (mCheckbox) {
        if (GameBoard* board = TheGameBoard())
            if (PlayerProfile* profile = board->Profile()) profile->showTutorial = mCheckbox->IsChecked();
    }
    KestDialog::ButtonClicked(buttonId);
}

void TutorialDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    if (!mFont) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    g->SetFont(mFont);
    g->SetColor(Color(255, 255, 255, alpha));
    Rect text(mBox.x + kTextMargin, mBox.y + kTextMargin, mBox.width - 2 * kTextMargin, mBox.height - 80);
    if (mIcon) {
        mIcon->DrawIcon(g, alpha, mBox.x + kTextMargin, mBox.y + kTextMargin);
        // Moves the text below the icon by 70, the same amount by which kExtraHeightWithIcon
        // exceeds kExtraHeight, so the gap above "Ok" is unchanged.
        text.y += kIconDrop;
    }
    g->DrawWrappedString(mText, text, mFont->LineSpacing(), -1);
    if (mCheckbox) {
        g->SetColor(Color(kLabelColor.r, kLabelColor.g, kLabelColor.b, alpha));
        g->DrawString(kShowLabel, mCheckbox->mX + mCheckbox->mWidth + 10, mCheckbox->mY + mFont->Height());
    }
}

TutorialDialog* ShowTutorialDialog(DialogManager& manager, int dialogId, int step) {
    auto* dialog = new TutorialDialog(dialogId, step, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

} // namespace Sexy
