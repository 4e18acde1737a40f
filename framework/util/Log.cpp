#include "framework/util/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Sexy {

bool LogIsVerbose() {
    static const bool verbose = [] {
        const char* v = std::getenv("PELLORIN_VERBOSE");
        return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
    }();
    return verbose;
}

void LogWarning(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

void LogInfo(const std::string& line) {
    if (LogIsVerbose()) std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace Sexy
