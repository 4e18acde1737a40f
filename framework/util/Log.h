#pragma once
// The program's few lines of diagnostics. Warnings always go to the error stream; information
// only when PELLORIN_VERBOSE is set to something other than "0" or "".
#include <string>

namespace Sexy {

void LogWarning(const std::string& line);
void LogInfo(const std::string& line);
bool LogIsVerbose();

} // namespace Sexy
