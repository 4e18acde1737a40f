/*
 * Tracks each dialog in mDialogs from AddDialog until Discard takes it apart. A dialog leaves the
 * modal stack at its result or, failing that, in Discard, and mModal records whether it still has
 * to be popped. A dialog that has faded out stays in the list until ReapClosedDialogs finds it
 * done, so the owner has to keep calling that from its update.
 */
#include "ui/DialogManager.h"

#include <algorithm>
#include <vector>

#include "framework/app/SexyAppBase.h"
#include "framework/widgets/WidgetManager.h"
#include "ui/ConfirmDialog.h"
#include "ui/CreditsDialog.h"
#include "ui/OptionsDialog.h"
#include "ui/OptionsHost.h"
#include "ui/StoryDialog.h"

namespace Sexy {

DialogManager::DialogManager(KestDialogListener* owner, WidgetManager* widgetManager)
    : mOwner(owner), mWidgetManager(widgetManager) {}

// A CloseAll still running holds its own share of the flag, so it can read it after this object is
// gone.
DialogManager::~DialogManager() {
    DeleteAll();
    *mAlive = false;
}

// Looked up on each call and may be null, which callers have to check.
WidgetManager* DialogManager::Widgets() const {
    if (mWidgetManager != nullptr) return mWidgetManager;
    return gSexyAppBase != nullptr ? gSexyAppBase->mWidgetManager : nullptr;
}

void DialogManager::AddDialog(KestDialog* dialog, int belowFlags) {
    if (dialog == nullptr) return;
    mDialogs.push_back(dialog);
    if (WidgetManager* widgets = Widgets()) {
        widgets->AddChild(dialog);
        // Set only when the dialog really goes on the modal stack, so that a dialog added without
        // a widget tree is not popped later.
        dialog->mModal = true;
        widgets->PushBaseModal(dialog, 0, belowFlags);
    }
    dialog->FadeIn();
}

void DialogManager::CloseAll() {
    // A dialog that finishes at once calls back into the owner, which may open or delete
    // dialogs, or delete this manager.
    const std::vector<KestDialog*> snapshot(mDialogs.begin(), mDialogs.end());
    const std::shared_ptr<bool> alive = mAlive;
    for (KestDialog* dialog : snapshot) {
        // Tested before mDialogs is touched, because the list dies with the manager. The search
        // below compares pointers only, so a deleted dialog is not read.
        if (!*alive) return;
        if (std::find(mDialogs.begin(), mDialogs.end(), dialog) == mDialogs.end()) continue;
        dialog->FadeOut();
    }
}

void DialogManager::Discard(KestDialog* dialog) {
    WidgetManager* widgets = Widgets();
    if (widgets != nullptr) {
        if (dialog->mModal) widgets->PopBaseModal(dialog);
        if (dialog->Parent() != nullptr) dialog->Parent()->RemoveChild(dialog);
    }
    dialog->mModal = false;
    KestDialog::Dispose(dialog);
}

void DialogManager::ReapClosedDialogs(int updateCount) {
    KestDialog::FreeDisposed();
    // Ticks 14, 34, 54 and so on reap nothing, though FreeDisposed has already run.
    if (updateCount % 20 == 14) return;
    for (auto it = mDialogs.begin(); it != mDialogs.end();) {
        KestDialog* dialog = *it;
        if (!dialog->IsDone()) {
            ++it;
            continue;
        }
        // Taken off the list first, so the list does not hold a dialog that Discard has disposed
        // of.
        it = mDialogs.erase(it);
        Discard(dialog);
    }
}

void DialogManager::DeleteAll() {
    std::list<KestDialog*> dialogs;
    dialogs.swap(mDialogs);
    for (KestDialog* dialog : dialogs) Discard(dialog);
}

ConfirmDialog* DialogManager::ShowConfirmDialog(const std::string& text, int dialogId) {
    return Open(new ConfirmDialog(dialogId, text, this), DIALOG_MODAL_NO_MOUSE);
}

StoryDialog* DialogManager::ShowStoryDialog(const std::string& text, int dialogId) {
    return Open(new StoryDialog(dialogId, text, this), DIALOG_MODAL_NO_MOUSE);
}

CreditsDialog* DialogManager::ShowCreditsDialog(int dialogId) {
    return Open(new CreditsDialog(dialogId, this), DIALOG_MODAL_FREEZE);
}

OptionsDialog* DialogManager::ShowOptionsDialog(int dialogId, bool mainMenuDisabled, bool quitWithoutConfirmation) {
    return Open(new OptionsDialog(dialogId, this, mainMenuDisabled, quitWithoutConfirmation, TheOptionsHost()),
                DIALOG_MODAL_FREEZE);
}

void DialogManager::OnDialogNotify(int a, int b, int c) {
    if (mOwner != nullptr) mOwner->OnDialogNotify(a, b, c);
}

void DialogManager::OnDialogResult(KestDialog* dialog, int buttonId) {
    // Popped before the owner hears the result, so a dialog it opens in reply goes onto a stack
    // without this one.
    if (dialog->mModal) {
        if (WidgetManager* widgets = Widgets()) widgets->PopBaseModal(dialog);
        dialog->mModal = false;
    }
    if (mOwner != nullptr) mOwner->OnDialogResult(dialog, buttonId);
}

void DialogManager::OnDialogClosed(KestDialog* dialog) {
    if (mOwner != nullptr) mOwner->OnDialogClosed(dialog);
}

} // namespace Sexy
