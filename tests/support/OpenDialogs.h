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

} // namespace Sexy
