#pragma once
// Pictures of what a test's screen shows, kept under the build folder for a person to look at.
#include <string>

namespace Sexy {

class Harness;

// Saves the frame as `name` (with its ending) under the build folder and returns the path; a
// frame that cannot be written fails the test.
std::string SaveShot(const Harness& h, const std::string& name);

} // namespace Sexy
