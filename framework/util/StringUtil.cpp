/*
 * Formats, changes case and parses integers without depending on the caller for buffer sizes or
 * range checks.
 */
#include "framework/util/StringUtil.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>

namespace Sexy {

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the real pass keeps the
    // original.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        // One extra byte for the terminator vsnprintf writes, trimmed off afterwards. An empty
        // result or a format error leaves the string empty.
        out.resize(size_t(needed) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(size_t(needed));
    }
    va_end(args);
    return out;
}

std::string ToLowerCopy(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

std::string ToUpperCopy(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

int ParseIntSaturating(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at 2147483648, one past INT_MAX, keeps long digit runs from overflowing, yet
        // lets "-2147483648" come out exactly as INT_MIN. Without the minus sign the same digits
        // end as INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace Sexy
