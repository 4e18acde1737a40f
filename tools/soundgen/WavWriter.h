#pragma once
#include <string>

#include "Synth.h"

namespace soundgen {

// Writes 16-bit stereo PCM. Throws std::runtime_error when the file cannot be written.
void WriteWav(const StereoBuffer& buffer, const std::string& path);

} // namespace soundgen
