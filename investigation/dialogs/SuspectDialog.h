#pragma once
// What the detective can do with one suspect, opened from the suspect's portrait on the suspect
// page: interrogate (the memory game) or order a DNA comparison (the reconstruction), each after
// a yes-or-no question, exclude or include the suspect, or cancel. It acts on the controller and
// on the suspect itself; the page that opened it ignores its result.
#include <memory>

#include "framework/graphics/Rect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class PlayerProfile;
class Suspect;

class SuspectDialog : public KestDialog, public KestDialogListener {
public:
    enum ButtonId { CANCEL_BUTTON = 3, INTERROGATE_BUTTON = 16, DNA_BUTTON = 18, EXCLUDE_BUTTON = 19 };
    // Ids of its own yes-or-no questions.
    enum NestedId { NESTED_DNA = 0, NESTED_INTERROGATE = 1 };
    static constexpr const char* kInterrogateText = "Do you wish to interrogate suspect, %s?";
    static constexpr const char* kDnaText = "Do DNA testing on suspect, %s?";

    // The profile deciding on interrogations is the controller's.
    SuspectDialog(Suspect* suspect, bool dnaAvailable, int dialogId, KestDialogListener* listener);
    ~SuspectDialog() override;

    // Who may be questioned: a suspect still open to it, neither charged nor cleared by an
    // alibi, by a detective with the standing to do it.
    static bool CanInterrogate(const Suspect& suspect, const PlayerProfile* profile);
    // Charged suspects and those with an alibi are settled and cannot be excluded or included.
    static bool CanExclude(const Suspect& suspect);

    Suspect* GetSuspect() const { return mSuspect; }
    const Rect& Box() const { return mBox; }
    KestButton* FindButton(int buttonId) const;
    DialogManager& NestedDialogs() const { return *mNested; }

    void Update() override;
    void ButtonClicked(int buttonId) override;
    void OnDialogResult(KestDialog* dialog, int buttonId) override;

private:
    Suspect* mSuspect;
    Rect mBox;
    std::unique_ptr<DialogManager> mNested;
};

// Opens it above the suspect page, which keeps running; the signature the page asks for.
KestDialog* ShowSuspectDialog(DialogManager& manager, Suspect* suspect, bool dnaAvailable, int dialogId);
// Has the suspect page open this dialog from its portraits.
void InstallSuspectDialog();

} // namespace Sexy
