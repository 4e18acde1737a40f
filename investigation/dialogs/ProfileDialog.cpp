/*
 * Lists the saves folder as buttons and keeps one of them selected. mProfileButtons and mProfiles
 * run in parallel, so a button's index finds its profile; code that adds or removes in one must do
 * the same in the other. Selecting passes the profile to the controller and stores its file name
 * as the default, which Refresh later uses to highlight it again. Creating and deleting go through
 * dialogs of its own manager, whose results come back to OnDialogResult.
 */
#include "investigation/dialogs/ProfileDialog.h"

#include <algorithm>

#include "framework/app/Paths.h"
#include "framework/app/SettingsStore.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/StringUtil.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/dialogs/NewProfileDialog.h"
#include "model/PlayerProfile.h"
#include "framework/graphics/Image.h"
#include "res/Res.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {
namespace {

// What a kill in the middle of a save can leave beside the save: the atomic writer's temporary
// file, which holds a header as good as the save's and must not pass for a second profile.
bool IsLeftoverTemporary(const std::string& name) { return name.find(".tmp-") != std::string::npos; }

std::string DefaultProfileName() { return gSexyAppBase != nullptr ? gSexyAppBase->mDefaultProfileName : ""; }

} // namespace

ProfileDialog::ProfileDialog(int dialogId, KestDialogListener* listener, GameBoard* board)
    : KestDialog(dialogId, listener), mDialogs(this), mBoard(board) {
    mDim = true;
    const int width = DialogScreenWidth();
    const int height = DialogScreenHeight();
    mBox = Rect(width / 2 - 150, height / 2 - 250, 300, 500);
    SetFrame(UI_DIALOG_HEADER, mBox);
    mNewProfileButton =
        AddTextButton(mBox.x + mBox.width / 2, PROFILE_NEW, "New Profile", mBox.y + mBox.height - 80, true, false, 119);
    const int bottomY = mBox.y + mBox.height - 50;
    AddTextButton(mBox.x + 25, PROFILE_DELETE, "Delete", bottomY, false, false, 119);
    AddTextButton(mBox.x + 150, PROFILE_CLOSE, "Close", bottomY, false, false, 119);
    // Refresh needs mBox and mNewProfileButton, because it ends by laying out the list and
    // enabling or disabling that button.
    Refresh();
    SetBounds(0, 0, width, height);
}

// Nested dialogs go first, since they hold this dialog as their listener or owner.
ProfileDialog::~ProfileDialog() {
    mDialogs.DeleteAll();
    ClearProfiles();
}

// Makes the button at (0, 0) with no width; LayoutProfileButtons must follow. The caller also has
// to append the matching profile, or the two lists fall out of step.
KestButton* ProfileDialog::AddProfileButton(const std::string& label) {
    KestButton* button = AddTextButton(0, mNextButtonId++, label, 0, false, false, 0);
    mProfileButtons.push_back(button);
    return button;
}

void ProfileDialog::Refresh() {
    // The folder the saves are written to, so that every profile made shows up here.
    const std::string folder = GetSavesFolder();
    // With no folder the current list is left as it is, not emptied.
    if (!DirectoryExists(folder)) return;
    ClearProfiles();
    mNextButtonId = PROFILE_FIRST_BUTTON;
    std::vector<std::string> names;
    try {
        names = ListFiles(folder);
    } catch (const FileSystemError& error) {
        // After a failed listing names stays empty, so the dialog goes on with no profiles.
        SaveFile::ShowError(FormatString("what: %s\nwho: %s\npath1: \n path2:", error.what(), "ListFiles"));
    }
    for (const std::string& name : names) {
        if (IsLeftoverTemporary(name)) continue;
        SaveFile file;
        if (!file.OpenForRead(folder + name)) continue;
        auto profile = std::make_unique<PlayerProfile>();
        const bool read = file.ReadHeaderBlock(profile.get());
        (void)file.Close();  // read only: nothing to write back
        // A file with an unreadable header is dropped before its button is made, which keeps both
        // lists the same length. The result is held in a variable so that the file is closed first
        // either way.
        if (!read) continue;
        profile->saveFileName = FileNameOfPath(name);
        KestButton* button = AddProfileButton(profile->name);
        // Marks the default profile directly instead of through SetSelection, so listing the
        // folder neither changes the controller's profile nor writes the settings.
        if (profile->GetSaveFileName() == DefaultProfileName()) {
            mSelectedButton = button;
            mSelectedProfile = profile.get();
            button->SetHighlighted(true);
        }
        // Moving the unique_ptr leaves the profile at its address, so mSelectedProfile stays
        // valid.
        mProfiles.push_back(std::move(profile));
    }
    LayoutProfileButtons();
}

void ProfileDialog::LayoutProfileButtons() {
    for (size_t i = 0; i < mProfileButtons.size(); ++i) {
        // Rows are 33 pixels apart: the third button (i = 2) lies at mBox.y + 55 + 66 = mBox.y +
        // 121.
        mProfileButtons[i]->MoveTo(mBox.x + 25, mBox.y + 55 + 33 * int(i));
        mProfileButtons[i]->SetButtonWidth(mBox.width - 50);
    }
    // The comparison is strict: with 10 profiles one more can be made, and with 11 the button is
    // disabled.
    mNewProfileButton->SetDisabled(int(mProfiles.size()) > kMaxListedBeforeFull);
}

// Drops buttons and profiles together and clears both selection pointers, which would otherwise
// point at freed objects. The controller isn't told.
void ProfileDialog::ClearProfiles() {
    for (KestButton* button : mProfileButtons) RemoveButton(button);
    mProfileButtons.clear();
    mProfiles.clear();
    mSelectedButton = nullptr;
    mSelectedProfile = nullptr;
}

// Moves the highlight from the old button to the new one. A null profile changes the button alone
// and leaves mSelectedProfile as it was.
void ProfileDialog::SetSelection(KestButton* button, PlayerProfile* profile) {
    if (mSelectedButton != nullptr) mSelectedButton->SetHighlighted(false);
    mSelectedButton = button;
    if (profile != nullptr) SelectProfile(profile);
    if (button != nullptr) button->SetHighlighted(true);
}

void ProfileDialog::SelectProfile(PlayerProfile* profile) {
    mSelectedProfile = profile;
    if (mBoard != nullptr) mBoard->SetProfile(profile);
    // A null profile still reaches the controller, but the stored default name is kept.
    if (profile == nullptr || gSexyAppBase == nullptr) return;
    gSexyAppBase->mDefaultProfileName = profile->GetSaveFileName();
    // Kept at once, so that a crash before the settings are written at exit does not forget it.
    if (SettingsStore* settings = gSexyAppBase->Settings()) {
        settings->WriteString("DefaultProfileName", gSexyAppBase->mDefaultProfileName);
        (void)settings->Save();
    }
}

bool ProfileDialog::IsNameTaken(const std::string& name) const {
    const std::string lowered = ToLowerCopy(name);
    PlayerProfile candidate;
    candidate.name = name;
    const std::string fileName = candidate.GetSaveFileName();
    for (const auto& profile : mProfiles) {
        if (ToLowerCopy(profile->name) == lowered) return true;
        // Two names can make one file name ("Jo Ann" and "Jo_Ann"); the second would overwrite
        // the first player's save.
        if (profile->saveFileName == fileName) return true;
    }
    // Catches files that aren't in the list, such as one whose header could not be read.
    return FileExists(GetSavesFolder() + fileName);
}

void ProfileDialog::ShowNameTaken() {
    mDialogs.ShowStoryDialog("A profile with that name already exists.\nPlease choose another name.",
                             PROFILE_DIALOG_NAME_TAKEN);
}

void ProfileDialog::CreateProfile(const std::string& name, bool showTutorial) {
    auto profile = std::make_unique<PlayerProfile>();
    profile->name = name;
    profile->showTutorial = showTutorial;
    const std::string path = GetSavesFolder() + profile->GetSaveFileName();
    SaveFile file;
    // Never over another player's file, whatever the caller checked.
    const bool written =
        !FileExists(path) && file.OpenForWrite(path) && file.WriteHeaderBlock(profile.get()) && file.Close();
    if (!written) {
        SaveFile::ShowError("Error creating new profile.");
        return;
    }
    // The raw pointer is taken before the move empties profile, because SetSelection needs it
    // afterwards.
    PlayerProfile* created = profile.get();
    mProfiles.push_back(std::move(profile));
    SetSelection(AddProfileButton(name), created);
    LayoutProfileButtons();
}

void ProfileDialog::ButtonClicked(int buttonId) {
    // Ids from 500 up belong to profile buttons. They are looked up by id, not computed as id -
    // 500: after a deletion, button 502 may stand at index 1.
    if (buttonId >= PROFILE_FIRST_BUTTON) {
        auto found = std::find_if(mProfileButtons.begin(), mProfileButtons.end(),
                                  [&](KestButton* button) { return button->Id() == buttonId; });
        if (found == mProfileButtons.end()) return;
        SetSelection(*found, mProfiles[size_t(found - mProfileButtons.begin())].get());
        return;
    }
    switch (buttonId) {
    case PROFILE_NEW:
        ShowNewProfileDialog(mDialogs, "Please enter a name", this);
        return;
    case PROFILE_DELETE:
        if (mSelectedProfile != nullptr)
            mDialogs.ShowConfirmDialog(
                FormatString("Are you sure you want to delete the profile : %s?", mSelectedProfile->name.c_str()),
                PROFILE_DIALOG_CONFIRM_DELETE);
        return;
    // Other ids, "Close" among them, are left to KestDialog.
    default:
        KestDialog::ButtonClicked(buttonId);
    }
}

// Handles two results of the nested dialogs: a confirmed new profile, and a deletion answered with
// button 0. Other answers change nothing.
void ProfileDialog::OnDialogResult(KestDialog* dialog, int buttonId) {
    if (dialog->GetDialogId() == NewProfileDialog::kDialogId && buttonId == NEW_PROFILE_CREATE) {
        const PlayerProfile& asked = static_cast<NewProfileDialog*>(dialog)->Profile();
        CreateProfile(asked.name, asked.showTutorial);
        return;
    }
    if (dialog->GetDialogId() == PROFILE_DIALOG_CONFIRM_DELETE && buttonId == 0 && mSelectedProfile != nullptr) {
        RemoveFile(GetSavesFolder() + mSelectedProfile->GetSaveFileName());
        auto found = std::find_if(mProfiles.begin(), mProfiles.end(),
                                  [&](const auto& profile) { return profile.get() == mSelectedProfile; });
        if (found != mProfiles.end()) {
            // The index is taken before either erase, since it is needed to remove the button that
            // matches the profile.
            const size_t index = size_t(found - mProfiles.begin());
            RemoveButton(mProfileButtons[index]);
            mProfileButtons.erase(mProfileButtons.begin() + std::ptrdiff_t(index));
            mProfiles.erase(found);
        }
        // The erase has freed the selected profile and its button, so both pointers are cleared
        // before anything can use them.
        mSelectedButton = nullptr;
        mSelectedProfile = nullptr;
        // The game goes on without a current profile until another is chosen.
        if (mBoard != nullptr) mBoard->SetProfile(nullptr);
        LayoutProfileButtons();
    }
}

void ProfileDialog::Update() {
    KestDialog::Update();
    // Closed nested dialogs are cleared away from here, once per update.
    mDialogs.ReapClosedDialogs(UpdateCount());
}

void ProfileDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    if (FONT_OCRA_13 == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    g->SetFont(FONT_OCRA_13);
    g->SetColor(Color(12, 244, 51, EffectiveAlpha()));
    const std::string title = "Player Profiles";
    // Half the title's width is subtracted from the box's middle, which centres it in the header.
    g->DrawString(title, mBox.x + mBox.width / 2 - FONT_OCRA_13->StringWidth(title) / 2, mBox.y + 40);
}

ProfileDialog* ShowProfileDialog(DialogManager& manager, int dialogId, GameBoard* board) {
    auto* dialog = new ProfileDialog(dialogId, &manager, board);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

} // namespace Sexy
