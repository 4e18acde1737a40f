#pragma once
// The location board's built-in layouts (24 of them, levels 1 to 10), in the order its layout
// list starts in.
#include <vector>

#include "boards/TessaryBoard.h"

namespace Sexy {

std::vector<BoardLayout> LocationBoardLayouts();

} // namespace Sexy
