#pragma once
// Asks a new player's name and whether tutorial tips are shown. "Create Profile" closes it with 2
// when the name is free; a taken name keeps it open and its owner says so.
#include <string>

#include "framework/graphics/Rect.h"
#include "model/PlayerProfile.h"
#include "ui/KestDialog.h"

namespace Sexy {

class Checkbox;
class DialogManager;
class EditWidget;
class ProfileDialog;

enum NewProfileDialogIds {
    NEW_PROFILE_TUTORIAL_CHECKBOX = 0,
    NEW_PROFILE_NAME_FIELD = 1,
    NEW_PROFILE_CREATE = 2,
    NEW_PROFILE_CANCEL = 3,
};

class NewProfileDialog : public KestDialog {
public:
    static constexpr int kDialogId = 0;

    NewProfileDialog(const std::string& prompt, ProfileDialog* owner, KestDialogListener* listener);
    ~NewProfileDialog() override;

    const PlayerProfile& Profile() const { return mProfile; }
    const Rect& Box() const { return mBox; }
    EditWidget* NameField() const { return mNameField; }
    Checkbox* TutorialCheckbox() const { return mTutorial; }

    void Draw(Graphics* g) override;
    void OnEffectFinished(int effectId) override;
    void ButtonClicked(int buttonId) override;
    void TickChanged(int checkboxId, bool checked) override;
    void EditTextEntered(int editId, const std::string& text) override;

private:
    PlayerProfile mProfile;
    Rect mBox;
    EditWidget* mNameField = nullptr;
    Checkbox* mTutorial = nullptr;
    std::string mPrompt;
    ProfileDialog* mOwner;
};

NewProfileDialog* ShowNewProfileDialog(DialogManager& manager, const std::string& prompt, ProfileDialog* owner);

} // namespace Sexy
