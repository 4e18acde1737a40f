/*
 * Filters a manager's dialogs down to those neither fading nor done, keeping the manager's order.
 */
#include "tests/support/OpenDialogs.h"

#include "ui/DialogManager.h"
#include "ui/KestDialog.h"

namespace Sexy {

namespace {

bool StillOpen(const KestDialog* dialog) { return !dialog->IsFadingOut() && !dialog->IsDone(); }

} // namespace

std::vector<KestDialog*> OpenDialogs(const DialogManager& manager) {
    std::vector<KestDialog*> open;
    for (KestDialog* dialog : manager.Dialogs())
        if (StillOpen(dialog)) open.push_back(dialog);
    return open;
}

KestDialog* TopDialog(const DialogManager& manager) {
    // Walks from the back of the list, so a newer dialog that is fading out is passed over for an
    // older open one.
    for (auto it = manager.Dialogs().rbegin(); it != manager.Dialogs().rend(); ++it)
        if (StillOpen(*it)) return *it;
    return nullptr;
}

} // namespace Sexy
