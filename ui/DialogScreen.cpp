/*
 * Reads the size anew on each call, so callers get the window's current one.
 */
#include "ui/DialogScreen.h"

#include "framework/app/SexyAppBase.h"

namespace Sexy {

int DialogScreenWidth() {
    return gSexyAppBase != nullptr ? gSexyAppBase->mWidth : 800;
}

int DialogScreenHeight() {
    return gSexyAppBase != nullptr ? gSexyAppBase->mHeight : 600;
}

} // namespace Sexy
