/*
 * Writes log lines to standard error under one mutex, with informational lines gated by an
 * environment variable that is read again on each call.
 */
#include "framework/util/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Sexy {
namespace {

std::mutex gLogMutex;

void WriteLine(const std::string& line) {
    // Held across text, newline and flush, so lines from two threads cannot mix.
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

bool VerboseLogging() {
    const char* value = std::getenv("PELLORIN_VERBOSE");
    return value && *value && std::strcmp(value, "0") != 0;
}

void LogInfo(const std::string& line) {
    if (VerboseLogging()) WriteLine(line);
}

void LogWarning(const std::string& line) { WriteLine(line); }

} // namespace Sexy
