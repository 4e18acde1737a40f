#pragma once
// The program's log lines, on standard error. Quiet by default: a player sees warnings only;
// PELLORIN_VERBOSE=1 in the environment adds the informational lines (for benchmarks and bug
// reports). Safe to call from any thread; each call writes one whole line.
#include <string>

namespace Sexy {

// Written only when PELLORIN_VERBOSE is set to anything but "" or "0".
void LogInfo(const std::string& line);
// Always written.
void LogWarning(const std::string& line);
// Whether LogInfo writes (for code that would otherwise silence another library's own output).
bool VerboseLogging();

} // namespace Sexy
