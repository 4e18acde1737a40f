// A board that calls the controller directly, which the layers forbid.
#include "investigation/GameBoard.h"
#include "ui/KestButton.h"
