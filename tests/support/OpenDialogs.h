#pragma once
// The dialogs of a manager that a player still sees: neither fading out nor done.
#include <vector>

namespace Sexy {

class DialogManager;
class KestDialog;

// Oldest first.
std::vector<KestDialog*> OpenDialogs(const DialogManager& manager);
// The newest of them, or null.
KestDialog* TopDialog(const DialogManager& manager);

// The newest open dialog of class T, or null.
template <typename T>
T* NewestOpen(const DialogManager& manager) {
    T* found = nullptr;
    for (KestDialog* d : OpenDialogs(manager))
        if (auto* t = dynamic_cast<T*>(d)) found = t;
    return found;
}

} // namespace Sexy
