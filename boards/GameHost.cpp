/*
 * Holds the program-wide controller pointer, which it does not own.
 */
#include "boards/GameHost.h"

namespace Sexy {

namespace {
GameHost* gHost = nullptr;
}

GameHost* TheGameHost() { return gHost; }
void SetTheGameHost(GameHost* host) { gHost = host; }

} // namespace Sexy
