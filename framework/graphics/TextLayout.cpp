#include "framework/graphics/TextLayout.h"

#include "framework/graphics/Font.h"

namespace Sexy::TextLayout {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool ColorCodeAt(const std::string& text, size_t pos, uint32_t* rgb) {
    if (pos + kCodeLength > text.size() || text[pos] != '^' || text[pos + kCodeLength - 1] != '^') return false;
    uint32_t value = 0;
    for (size_t i = pos + 1; i < pos + kCodeLength - 1; ++i) {
        int digit = HexValue(text[i]);
        if (digit < 0) return false;
        value = value * 16 + uint32_t(digit);
    }
    if (rgb) *rgb = value;
    return true;
}

std::string StripColorCodes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (ColorCodeAt(text, i, nullptr)) {
            i += kCodeLength;
        } else {
            out += text[i++];
        }
    }
    return out;
}

int WidthWithoutCodes(const Font& font, const std::string& text) { return font.StringWidth(StripColorCodes(text)); }

std::vector<std::string> WrapLines(const Font& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t paragraphStart = 0;
    while (true) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        std::string paragraph = text.substr(paragraphStart, paragraphEnd == std::string::npos
                                                                 ? std::string::npos
                                                                 : paragraphEnd - paragraphStart);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();

        std::string line;
        bool lineHasWord = false;
        size_t wordStart = 0;
        while (true) {
            size_t wordEnd = paragraph.find(' ', wordStart);
            std::string word = paragraph.substr(wordStart, wordEnd == std::string::npos ? std::string::npos
                                                                                      : wordEnd - wordStart);
            if (!lineHasWord) {
                line = word;
                lineHasWord = true;
            } else {
                std::string candidate = line + " " + word;
                if (WidthWithoutCodes(font, candidate) <= width) {
                    line = std::move(candidate);
                } else {
                    lines.push_back(line);
                    line = word;
                }
            }
            if (wordEnd == std::string::npos) break;
            wordStart = wordEnd + 1;
        }
        lines.push_back(line);
        if (paragraphEnd == std::string::npos) break;
        paragraphStart = paragraphEnd + 1;
    }
    return lines;
}

int LinesHeight(const Font& font, int lineCount, int lineSpacing) {
    if (lineCount <= 0) return 0;
    int spacing = lineSpacing < 0 ? font.LineSpacing() : lineSpacing;
    return (lineCount - 1) * spacing + font.Height();
}

} // namespace Sexy::TextLayout
