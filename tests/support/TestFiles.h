#pragma once
// Files the tests read whole, and the one font the kit tests draw with.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {

class Font;

// The file's bytes; empty (and a test failure) when it cannot be read.
std::vector<uint8_t> ReadTestFile(const std::string& path);
std::string ReadTestText(const std::string& path);
// DejaVu Sans at the pixel size (from fonts-dejavu-core); null and a test failure when missing.
std::unique_ptr<Font> LoadTestFont(int pixelSize);

} // namespace Sexy
