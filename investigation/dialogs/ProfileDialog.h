#pragma once
// "Player Profiles": every save file of the saves folder as a button. Choosing one makes it the
// current profile and the default of the next start; "New Profile" and "Delete" create and remove
// profiles; "Close" closes it with 3.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "ui/DialogManager.h"
#include "ui/KestDialog.h"

namespace Sexy {

class GameBoard;
class KestButton;
class PlayerProfile;

enum ProfileDialogIds {
    PROFILE_CLOSE = 3,
    PROFILE_NEW = 10,
    PROFILE_DELETE = 11,
    PROFILE_FIRST_BUTTON = 500,
    // Dialogs of its own manager.
    PROFILE_DIALOG_CONFIRM_DELETE = 2,
    PROFILE_DIALOG_NAME_TAKEN = 3,
};

class ProfileDialog : public KestDialog, public KestDialogListener {
public:
    // More than this many profiles and "New Profile" is disabled.
    static constexpr int kMaxListedBeforeFull = 10;

    // board: the controller that takes the chosen profile (a copy); null leaves it to the caller.
    ProfileDialog(int dialogId, KestDialogListener* listener, GameBoard* board = nullptr);
    ~ProfileDialog() override;

    // Lists the saves folder again.
    void Refresh();
    void LayoutProfileButtons();
    void ClearProfiles();
    void SelectProfile(PlayerProfile* profile);
    void CreateProfile(const std::string& name, bool showTutorial);
    // A listed name equal to it but for letter case, or a name that would use the save file of a
    // listed profile or of a file already in the folder.
    bool IsNameTaken(const std::string& name) const;
    void ShowNameTaken();

    const Rect& Box() const { return mBox; }
    const std::vector<KestButton*>& ProfileButtons() const { return mProfileButtons; }
    const std::vector<std::unique_ptr<PlayerProfile>>& Profiles() const { return mProfiles; }
    KestButton* SelectedButton() const { return mSelectedButton; }
    PlayerProfile* SelectedProfile() const { return mSelectedProfile; }
    KestButton* NewProfileButton() const { return mNewProfileButton; }
    DialogManager& Dialogs() { return mDialogs; }

    void Update() override;
    void Draw(Graphics* g) override;
    void ButtonClicked(int buttonId) override;
    void OnDialogResult(KestDialog* dialog, int buttonId) override;

private:
    KestButton* AddProfileButton(const std::string& label);
    void SetSelection(KestButton* button, PlayerProfile* profile);

    DialogManager mDialogs;
    Rect mBox;
    std::vector<KestButton*> mProfileButtons;
    std::vector<std::unique_ptr<PlayerProfile>> mProfiles;
    KestButton* mNewProfileButton = nullptr;
    KestButton* mSelectedButton = nullptr;
    PlayerProfile* mSelectedProfile = nullptr;
    GameBoard* mBoard;
    // Ids only grow, so a button made after a deletion never shares the id of a listed one.
    int mNextButtonId = PROFILE_FIRST_BUTTON;
};

ProfileDialog* ShowProfileDialog(DialogManager& manager, int dialogId, GameBoard* board = nullptr);

} // namespace Sexy
