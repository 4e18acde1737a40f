#pragma once
// Opens, tracks and deletes the dialogs of one screen. Each opener creates its dialog with the
// manager as its listener, adds it on top of the widget tree as the base modal widget and fades it
// in; results and closes are forwarded to the owning screen; the owner reaps the closed dialogs
// from its Update.
//
// A new dialog class gets its opener here, written like the ones below: construct the dialog
// with `this` as its listener and hand it to Open with the class's modal flags.
#include <list>
#include <memory>
#include <string>

#include "ui/KestDialog.h"

namespace Sexy {

class ConfirmDialog;
class CreditsDialog;
class OptionsDialog;
class StoryDialog;
class WidgetManager;

class DialogManager : public KestDialogListener {
public:
    // widgetManager: the tree dialogs are added to; null means the application's.
    explicit DialogManager(KestDialogListener* owner, WidgetManager* widgetManager = nullptr);
    ~DialogManager() override;
    DialogManager(const DialogManager&) = delete;
    DialogManager& operator=(const DialogManager&) = delete;

    // belowFlags: DIALOG_MODAL_NO_MOUSE or DIALOG_MODAL_FREEZE.
    void AddDialog(KestDialog* dialog, int belowFlags);
    bool IsEmpty() const { return mDialogs.empty(); }
    // Fades every dialog out without a result.
    void CloseAll();
    // Deletes the dialogs whose fade-out has ended, except on one tick in twenty.
    void ReapClosedDialogs(int updateCount);
    // Deletes every dialog at once.
    void DeleteAll();
    const std::list<KestDialog*>& Dialogs() const { return mDialogs; }

    // --- openers
    ConfirmDialog* ShowConfirmDialog(const std::string& text, int dialogId);
    StoryDialog* ShowStoryDialog(const std::string& text, int dialogId);
    CreditsDialog* ShowCreditsDialog(int dialogId);
    // Freezes the screen below; the controller's options come through TheOptionsHost().
    OptionsDialog* ShowOptionsDialog(int dialogId, bool mainMenuDisabled, bool quitWithoutConfirmation);

    void OnDialogNotify(int a, int b, int c) override;
    void OnDialogResult(KestDialog* dialog, int buttonId) override;
    void OnDialogClosed(KestDialog* dialog) override;

protected:
    template <typename DialogType>
    DialogType* Open(DialogType* dialog, int belowFlags) {
        AddDialog(dialog, belowFlags);
        return dialog;
    }
    WidgetManager* Widgets() const;
    // Out of the tree and the modal stack, then deleted.
    void Discard(KestDialog* dialog);

private:
    std::list<KestDialog*> mDialogs;
    KestDialogListener* mOwner;
    WidgetManager* mWidgetManager;
    // Cleared by the destructor, so a pass can tell that a callback deleted the manager.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Sexy
