#pragma once
// The size of the screen that full-screen dialogs cover: the application's window, or 800 x 600
// when no application runs.

namespace Sexy {

int DialogScreenWidth();
int DialogScreenHeight();

} // namespace Sexy
