#pragma once
// A font rasterised by FreeType at one fixed pixel size, with a glyph cache. Strings are 8-bit
// Latin-1: every byte is one character.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {

struct Glyph {
    int width = 0, height = 0;     // bitmap size
    int bearingX = 0, bearingY = 0; // bitmap offset from the pen: left, and up from the baseline
    int advance = 0;               // pen advance in pixels
    std::vector<uint8_t> coverage; // width * height, 0..255
};

class Font {
public:
    // Loads a TrueType/OpenType font from its file bytes at the given pixel size.
    // Null (and a text in *error) when the bytes are not a font.
    static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> fileBytes, int pixelSize,
                                            std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return mPixelSize; }
    int Height() const { return mHeight; }          // ascent + descent
    int Ascent() const { return mAscent; }
    int Descent() const { return mHeight - mAscent; }
    int LineSpacing() const { return mLineSpacing; } // baseline to baseline
    int StringWidth(const std::string& text) const;
    int CharWidth(unsigned char c) const;
    // Kerning is not applied: the game measures and draws strings character by character.

    // The glyph of one Latin-1 character. The printable ones are rasterised when the font loads,
    // so drawing never waits on FreeType; the others on first use.
    const Glyph& GetGlyph(unsigned char c) const;
    // How far the printable glyphs' ink reaches above and below the baseline.
    int InkAbove() const { return mInkAbove; }
    int InkBelow() const { return mInkBelow; }
    // Tells fonts apart for caches, also one loaded where a deleted one lived.
    uint64_t Serial() const { return mSerial; }

    std::string mName; // resource id or file, for messages

private:
    Font() = default;
    struct Face;
    std::unique_ptr<Face> mFace;
    int mPixelSize = 0, mHeight = 0, mAscent = 0, mLineSpacing = 0;
    uint64_t mSerial = 0;
    int mInkAbove = 0, mInkBelow = 0;
    mutable std::array<std::unique_ptr<Glyph>, 256> mGlyphs;
};

} // namespace Sexy
