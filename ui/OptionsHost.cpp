/*
 * Holds one process-wide host pointer, null until set, without owning it.
 */
#include "ui/OptionsHost.h"

namespace Sexy {

namespace {
OptionsHost* gOptionsHost = nullptr;
}

OptionsHost* TheOptionsHost() { return gOptionsHost; }
void SetTheOptionsHost(OptionsHost* host) { gOptionsHost = host; }

} // namespace Sexy
