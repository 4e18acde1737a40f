/*
 * Builds a modal menu of four buttons for one suspect and disables the ones that the suspect's
 * state or the player's profile rules out. Interrogate and DNA put a yes-or-no question on the
 * nested dialog manager; the answer comes back through OnDialogResult, which starts the activity
 * on the board and fades the menu out. Exclude asks nothing and changes the suspect at once. The
 * conditions are tested while the menu is being built, so the buttons do not follow later changes
 * to the suspect.
 */
#include "investigation/dialogs/SuspectDialog.h"

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtil.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"
#include "ui/KestButton.h"

namespace Sexy {

namespace {
const Color kLabelColour(12, 244, 51);
constexpr int kButtonWidth = 139;
} // namespace

SuspectDialog::SuspectDialog(Suspect* suspect, bool dnaAvailable, int dialogId, KestDialogListener* listener)
    : KestDialog(dialogId, listener), mSuspect(suspect), mNested(std::make_unique<DialogManager>(this)) {
    const int width = DialogScreenWidth();
    const int height = DialogScreenHeight();
    SetBounds(0, 0, width, height);
    // The menu stands a little below the middle of the screen.
    mBox = Rect(width / 2 - 150, height / 2 - 100, 300, 240);
    SetFrame(UI_DIALOG_NOHEADER, mBox);

    const PlayerProfile* profile = TheGameBoard() ? TheGameBoard()->Profile() : nullptr;
    // The label names the change a click would make, so a suspect already excluded gets "Include".
    const bool excluded = mSuspect && mSuspect->mExcluded;
    struct Entry {
        int id;
        const char* label;
        int top;
        bool enabled;
    };
    // Tops count from the upper edge of mBox, 50 pixels apart. Each condition tests mSuspect
    // before dereferencing it, so a null suspect leaves only Cancel enabled.
    const Entry entries[] = {
        {INTERROGATE_BUTTON, "Interrogate", 32, mSuspect && CanInterrogate(*mSuspect, profile)},
        {DNA_BUTTON, "DNA Comparison", 82, mSuspect && dnaAvailable},
        {EXCLUDE_BUTTON, excluded ? "Include" : "Exclude", 132, mSuspect && CanExclude(*mSuspect)},
        {CANCEL_BUTTON, "Cancel", 182, true},
    };
    for (const Entry& entry : entries) {
        KestButton* button =
            AddTextButton(mBox.x + mBox.width / 2, entry.id, entry.label, mBox.y + entry.top, true, false, kButtonWidth);
        button->mLabelColor = kLabelColour;
        button->SetDisabled(!entry.enabled);
    }
}

// The nested manager was given this dialog, so it goes first, while the members and base classes
// are still intact.
SuspectDialog::~SuspectDialog() { mNested.reset(); }

bool SuspectDialog::CanInterrogate(const Suspect& suspect, const PlayerProfile* profile) {
    // The profile is tested before it is used: with no board there is no profile, and the answer
    // is no.
    return suspect.mInterrogable && !suspect.mCharged && !suspect.mAlibi && profile &&
           profile->HasInterrogationAccess();
}

bool SuspectDialog::CanExclude(const Suspect& suspect) { return !suspect.mAlibi && !suspect.mCharged; }

KestButton* SuspectDialog::FindButton(int buttonId) const {
    for (KestButton* button : Buttons())
        if (button->Id() == buttonId) return button;
    return nullptr;
}

void SuspectDialog::Update() {
    KestDialog::Update();
    mNested->ReapClosedDialogs(mUpdateCnt);
}

void SuspectDialog::ButtonClicked(int buttonId) {
    if (buttonId != INTERROGATE_BUTTON && buttonId != DNA_BUTTON && buttonId != EXCLUDE_BUTTON) {
        KestDialog::ButtonClicked(buttonId); // the click, then closed with the button's id
        return;
    }
    // These three ids do not pass through the base class, which would close the menu, so the click
    // sound is played here.
    if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_DEFAULT_CLICK);
    if (!mSuspect) return;
    const std::string name = mSuspect->FullName();
    switch (buttonId) {
    case INTERROGATE_BUTTON:
        mNested->ShowConfirmDialog(FormatString(kInterrogateText, name.c_str()), NESTED_INTERROGATE);
        break;
    case DNA_BUTTON:
        mNested->ShowConfirmDialog(FormatString(kDnaText, name.c_str()), NESTED_DNA);
        break;
    // Only EXCLUDE_BUTTON can arrive here, because the test at the top has sent other ids to the
    // base class.
    default:
        mSuspect->SetExcluded(!mSuspect->mExcluded);
        FadeOut();
        break;
    }
}

void SuspectDialog::OnDialogResult(KestDialog* dialog, int buttonId) {
    // Only "Yes" starts anything; "No" leaves this menu open.
    if (!dialog || buttonId != 0 || !mSuspect) return;
    GameBoard* board = TheGameBoard();
    // The dialog's id tells which question was answered. The menu fades out even when there is no
    // board to start anything on.
    switch (dialog->GetDialogId()) {
    case NESTED_DNA:
        if (board) board->StartReconstruction(mSuspect);
        FadeOut();
        break;
    case NESTED_INTERROGATE:
        if (board) board->StartInterrogation(mSuspect);
        FadeOut();
        break;
    default:
        break;
    }
}

KestDialog* ShowSuspectDialog(DialogManager& manager, Suspect* suspect, bool dnaAvailable, int dialogId) {
    auto* dialog = new SuspectDialog(suspect, dnaAvailable, dialogId, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

void InstallSuspectDialog() { SetSuspectDialogOpener(&ShowSuspectDialog); }

} // namespace Sexy
