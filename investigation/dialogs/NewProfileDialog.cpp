/*
 * Collects a name and the tutorial choice into a PlayerProfile that stays inside the dialog. It
 * creates no save itself: closing with the create result tells the listener to read Profile() and
 * do that. Before closing, the owner is asked whether the name is free, and a refusal leaves the
 * typed text in place for another try.
 */
#include "investigation/dialogs/NewProfileDialog.h"

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "framework/graphics/Image.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"
#include "ui/EffectIds.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

NewProfileDialog::NewProfileDialog(const std::string& prompt, ProfileDialog* owner, KestDialogListener* listener)
    : KestDialog(kDialogId, listener), mPrompt(prompt), mOwner(owner) {
    const int width = DialogScreenWidth();
    const int height = DialogScreenHeight();
    SetBounds(0, 0, width, height);
    // A 300 by 300 box centred on the screen, from which the controls take their places. At 800 by
    // 600 it starts at (250, 150), and the buttons sit at y = 150 + 300 - 50 = 400.
    mBox = Rect(width / 2 - 150, height / 2 - 150, 300, 300);
    const int buttonY = mBox.y + mBox.height - 50;
    AddTextButton(mBox.x + 100, NEW_PROFILE_CREATE, "Create Profile", buttonY, true, true, 0);
    AddTextButton(mBox.x + 225, NEW_PROFILE_CANCEL, "Cancel", buttonY, true, true, 0);
    mTutorial = AddCheckbox(NEW_PROFILE_TUTORIAL_CHECKBOX, mBox.x + mBox.width / 2 + 20, mBox.y + 130);
    mTutorial->SetChecked(true, true);
    mNameField = AddEditWidget(mBox.x + mBox.width / 2 - 100, mBox.y + 100, 200, 20);
    mNameField->mId = NEW_PROFILE_NAME_FIELD;
    SetFrame(UI_DIALOG_NOHEADER, mBox);
}

NewProfileDialog::~NewProfileDialog() = default;

void NewProfileDialog::OnEffectFinished(int effectId) {
    KestDialog::OnEffectFinished(effectId);
    // The field takes the keyboard once the fade-in has ended, so the player can type without
    // clicking it first.
    if (effectId == EFFECT_ID_FADE_IN) GiveFocus(mNameField);
}

void NewProfileDialog::ButtonClicked(int buttonId) {
    if (buttonId != NEW_PROFILE_CREATE) {
        KestDialog::ButtonClicked(buttonId);
        return;
    }
    // The name is read from the field here, so it counts even if Enter was never pressed. An empty
    // name does nothing: no sound, no message, and the dialog stays open.
    const std::string& name = mNameField->GetText();
    if (name.empty()) return;
    mProfile.name = name;
    if (gSexyAppBase != nullptr) gSexyAppBase->PlaySound(SOUND_DEFAULT_CLICK);
    // With no owner the check is skipped and any name that isn't empty is accepted.
    if (mOwner != nullptr && mOwner->IsNameTaken(name)) {
        mOwner->ShowNameTaken();
        return;
    }
    CloseWithResult(NEW_PROFILE_CREATE);
}

void NewProfileDialog::TickChanged(int checkboxId, bool checked) {
    if (checkboxId == NEW_PROFILE_TUTORIAL_CHECKBOX) mProfile.showTutorial = checked;
}

void NewProfileDialog::EditTextEntered(int editId, const std::string& text) {
    if (editId == NEW_PROFILE_NAME_FIELD) mProfile.name = text;
}

void NewProfileDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    if (mFont == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    g->SetFont(mFont);
    g->SetColor(Color(255, 255, 255, EffectiveAlpha()));
    g->DrawWrappedString(mPrompt, Rect(mBox.x + 20, mBox.y + 20, mBox.width - 40, 40), -1, 0);
    const std::string label = "Show Tutorial";
    // Right-aligned against the checkbox: the label ends 5 pixels to its left, whatever the font's
    // width.
    g->DrawString(label, mTutorial->mX - 5 - mFont->StringWidth(label), mTutorial->mY + mFont->Height());
}

NewProfileDialog* ShowNewProfileDialog(DialogManager& manager, const std::string& prompt, ProfileDialog* owner) {
    auto* dialog = new NewProfileDialog(prompt, owner, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

} // namespace Sexy
