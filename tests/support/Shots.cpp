/*
 * Saves a harness's last frame; a failed write is reported through EXPECT_TRUE, so the test
 * carries on and still gets the path.
 */
#include "tests/support/Shots.h"

#include <gtest/gtest.h>

#include "tests/support/Harness.h"

namespace Sexy {

std::string SaveShot(const Harness& h, const std::string& name) {
    const std::string path = std::string(PELLORIN_BUILD_DIR) + "/" + name;
    EXPECT_TRUE(h.SaveFrame(path)) << path;
    return path;
}

} // namespace Sexy
