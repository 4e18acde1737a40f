/*
 * Reads whole files for tests and turns an unreadable one into a non-fatal gtest failure, so the
 * caller carries on with whatever bytes came back. The text reader and the font loader both start
 * from the byte reader.
 */
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include "framework/app/Paths.h"
#include "framework/graphics/Font.h"

namespace Sexy {

std::vector<uint8_t> ReadTestFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes)) << "cannot read " << path;
    return bytes;
}

std::string ReadTestText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadTestFile(path);
    return std::string(bytes.begin(), bytes.end());
}

std::unique_ptr<Font> LoadTestFont(int pixelSize) {
    std::string error;
    auto font = Font::FromMemory(ReadTestFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), pixelSize, &error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

} // namespace Sexy
