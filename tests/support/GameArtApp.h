#pragma once
// Just enough of an application for a board, a display or a dialog to draw and sound as in the
// game: the archive data.pak, the manifest, and the groups Init, Title and Game bound to the
// program-wide handles. `loaded` says whether all of that worked.
#include "framework/app/SexyAppBase.h"

namespace Sexy {

class GameArtApp : public SexyAppBase {
public:
    bool loaded = false;
    void Initialize() override;
};

} // namespace Sexy
