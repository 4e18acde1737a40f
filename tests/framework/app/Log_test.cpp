/*
 * Runs one information call and one warning call under several values of PELLORIN_VERBOSE and
 * compares the captured stderr text; the helper puts the variable back, so one case does not
 * influence the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "framework/util/Log.h"

namespace Sexy {
namespace {

// What the two calls write with PELLORIN_VERBOSE set to `verbose` (nullptr: unset).
std::string Logged(const char* verbose) {
    const char* old = std::getenv("PELLORIN_VERBOSE");
    // Copied because setenv and unsetenv may overwrite the memory getenv returned; afterwards old
    // merely tells set from unset.
    const std::string saved = old ? old : "";
    if (verbose) setenv("PELLORIN_VERBOSE", verbose, 1);
    else unsetenv("PELLORIN_VERBOSE");
    testing::internal::CaptureStderr();
    LogInfo("info");
    LogWarning("warning");
    std::string out = testing::internal::GetCapturedStderr();
    if (old) setenv("PELLORIN_VERBOSE", saved.c_str(), 1);
    else unsetenv("PELLORIN_VERBOSE");
    return out;
}

TEST(Log, InformationOnlyWhenAskedForWarningsAlways) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "warning\n"}, {"", "warning\n"}, {"0", "warning\n"},
        {"1", "info\nwarning\n"}, {"yes", "info\nwarning\n"},
    };
    for (const auto& [verbose, expected] : cases) EXPECT_EQ(Logged(verbose), expected) << (verbose ? verbose : "unset");
}

} // namespace
} // namespace Sexy
