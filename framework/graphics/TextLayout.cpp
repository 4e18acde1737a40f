/*
 * Measures and wraps text in which colour codes take up no width. ColorCodeAt decides what counts
 * as a code, and stripping, measuring and wrapping all rely on it, so they agree on which
 * characters have width. WrapInto finds the lines and hands each to a callback as offsets into the
 * text; WrapLines turns these into plain strings, CachedWrap into entries with width and last
 * colour.
 */
#include "framework/graphics/TextLayout.h"

#include <array>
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
    // The length is checked first, so the reads of both carets and the six digits between them
    // stay inside the text.
    if (pos + kCodeLength > text.size() || text[pos] != '^' || text[pos + kCodeLength - 1] != '^') return false;
    uint32_t value = 0;
    for (size_t i = pos + 1; i < pos + kCodeLength - 1; ++i) {
        int digit = HexValue(text[i]);
        if (digit < 0) return false;
        value = value * 16 + uint32_t(digit);
    }
    // Written only once all six digits are valid, so a failed call leaves *rgb alone; "^ff8000^"
    // gives 0x00FF8000.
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
            // A caret that starts no whole code is copied like any other character.
            out += text[i++];
        }
    }
    return out;
}

namespace {
// Width of text[begin, end) without its codes; *lastCode gets the last code's RGB, if any.
int MeasureRange(const Font& font, const std::string& text, size_t begin, size_t end, int32_t* lastCode) {
    int width = 0;
    for (size_t i = begin; i < end;) {
        uint32_t rgb;
        // A code never holds a blank, so one found inside the range is the one the whole text has.
        if (i + kCodeLength <= end && ColorCodeAt(text, i, &rgb)) {
            // A code's value has 24 bits, so it is never negative as int32_t and -1 stays free to
            // mean no code.
            if (lastCode) *lastCode = int32_t(rgb);
            i += kCodeLength;
            continue;
        }
        // Bytes above 127 would be negative where char is signed, hence the cast.
        width += font.CharWidth(static_cast<unsigned char>(text[i++]));
    }
    return width;
}

// Walks the text once: every word is measured once and lines grow by addition, since the
// width of a line is the sum of its characters' advances.
template <typename Emit>
void WrapInto(const Font& font, const std::string& text, int width, Emit emit) {
    if (text.empty()) return;
    const int blank = font.CharWidth(' ');
    size_t paragraphStart = 0;
    while (true) {
        size_t paragraphEnd = text.find('\n', paragraphStart);
        if (paragraphEnd == std::string::npos) paragraphEnd = text.size();
        size_t end = paragraphEnd;
        if (end > paragraphStart && text[end - 1] == '\r') --end;

        size_t lineStart = paragraphStart, lineEnd = paragraphStart;
        int lineWidth = 0;
        int32_t lineCode = -1;
        bool lineHasWord = false;
        size_t wordStart = paragraphStart;
        while (true) {
            size_t wordEnd = text.find(' ', wordStart);
            // The blank found may lie in a later paragraph, so the word is cut at this one's end.
            // Neighbouring blanks give empty words of width 0, which keeps their spacing within a
            // line.
            if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
            int32_t wordCode = -1;
            const int wordWidth = MeasureRange(font, text, wordStart, wordEnd, &wordCode);
            if (!lineHasWord) {
                // The first word is taken without a width test, which is how a word that is too
                // wide gets its own line and an empty paragraph still gives an empty line.
                lineStart = wordStart;
                lineWidth = wordWidth;
                lineCode = wordCode;
                lineHasWord = true;
            } else if (lineWidth + blank + wordWidth <= width) {
                // With a width of 80 and a blank of 4, words of 30 and 40 make 74 and share a
                // line; another of 10 would make 88 and starts the next.
                lineWidth += blank + wordWidth;
                if (wordCode >= 0) lineCode = wordCode;
            } else {
                // lineEnd still points behind the last word that fitted, so the blank at the break
                // belongs to neither line.
                emit(lineStart, lineEnd, lineWidth, lineCode);
                lineStart = wordStart;
                lineWidth = wordWidth;
                lineCode = wordCode;
            }
            lineEnd = wordEnd;
            if (wordEnd >= end) break;
            wordStart = wordEnd + 1;
        }
        emit(lineStart, lineEnd, lineWidth, lineCode);
        // A newline at the very end still leads to one more, empty paragraph: "a\n" gives the
        // lines "a" and "".
        if (paragraphEnd >= text.size()) break;
        paragraphStart = paragraphEnd + 1;
    }
}

struct WrapEntry {
    uint64_t font = 0;
    int width = 0;
    uint64_t lastUse = 0;
    bool used = false;
    std::string text;
    std::vector<WrappedLine> lines;
};

} // namespace

int WidthWithoutCodes(const Font& font, const std::string& text) {
    return MeasureRange(font, text, 0, text.size(), nullptr);
}

std::vector<std::string> WrapLines(const Font& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    WrapInto(font, text, width, [&](size_t begin, size_t end, int, int32_t) {
        lines.emplace_back(text, begin, end - begin);
    });
    return lines;
}

const std::vector<WrappedLine>& CachedWrap(const Font& font, const std::string& text, int width) {
    // A screen shows a handful of wrapped texts; a few more slots spare those that alternate.
    constexpr size_t kEntries = 24;
    thread_local std::array<WrapEntry, kEntries> entries;
    thread_local uint64_t clock = 0;
    ++clock;
    WrapEntry* victim = &entries[0];
    for (WrapEntry& e : entries) {
        if (e.used && e.font == font.Serial() && e.width == width && e.text == text) {
            e.lastUse = clock;
            return e.lines;
        }
        // Picks an unused slot if there is one, otherwise the one whose last use is oldest.
        if (!e.used || (victim->used && e.lastUse < victim->lastUse)) victim = &e;
    }
    WrapEntry& e = *victim;
    e.used = true;
    e.font = font.Serial();
    e.width = width;
    e.lastUse = clock;
    e.text = text;
    e.lines.clear();
    WrapInto(font, text, width, [&](size_t begin, size_t end, int lineWidth, int32_t code) {
        e.lines.push_back(WrappedLine{std::string(text, begin, end - begin), lineWidth, code});
    });
    return e.lines;
}

int LinesHeight(const Font& font, int lineCount, int lineSpacing) {
    if (lineCount <= 0) return 0;
    // Only a negative spacing selects the font's own; 0 is used as given. Three lines at spacing
    // 20 and height 16 take 2 * 20 + 16 = 56.
    int spacing = lineSpacing < 0 ? font.LineSpacing() : lineSpacing;
    return (lineCount - 1) * spacing + font.Height();
}

} // namespace Sexy::TextLayout
