#pragma once
// Measuring and breaking 8-bit text: colour codes "^rrggbb^" and word wrapping. Shared by the
// drawing calls of Graphics and its measuring calls, which need no drawing target.
#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {

class Font;

namespace TextLayout {

constexpr int kCodeLength = 8; // "^rrggbb^"

// True when a whole colour code starts at text[pos]; *rgb receives 0x00RRGGBB.
bool ColorCodeAt(const std::string& text, size_t pos, uint32_t* rgb);
std::string StripColorCodes(const std::string& text);
int WidthWithoutCodes(const Font& font, const std::string& text);
// Lines broken at blanks to fit `width`, and at every "\n". A word wider than the width stands
// on a line of its own. An empty text has no lines.
std::vector<std::string> WrapLines(const Font& font, const std::string& text, int width);

struct WrappedLine {
    std::string text;   // codes kept
    int width = 0;      // measured without the codes
    int32_t lastCode = -1; // RGB of the line's last colour code, -1 when it has none
};
// The lines of WrapLines with their widths, kept per thread for the texts drawn lately: a text
// is wrapped again only when it, the font or the width changes. The reference is valid until
// the next call on the same thread.
const std::vector<WrappedLine>& CachedWrap(const Font& font, const std::string& text, int width);
// Height of `lineCount` lines: the first line's top to the last line's bottom.
int LinesHeight(const Font& font, int lineCount, int lineSpacing);

} // namespace TextLayout
} // namespace Sexy
