#pragma once
#include <string>
#include <vector>

namespace Sexy {

// printf-style formatting into a std::string. The format must be a literal of the program's own:
// data never goes in as a format (the attribute makes the compiler check that).
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ASCII-only case changes; other bytes (Latin-1) are left as they are.
std::string ToLowerCopy(const std::string& text);
std::string ToUpperCopy(const std::string& text);

// Integer parsing that saturates at the int range instead of overflowing; leading blanks and a
// sign allowed, parsing stops at the first non-digit (atoi-like); no digits give 0.
int ParseIntSaturating(const std::string& text);

} // namespace Sexy
