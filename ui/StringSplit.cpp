/*
 * Walks from separator to separator, appending to the list without clearing it first.
 */
#include "ui/StringSplit.h"

namespace Sexy {

int SplitString(const std::string& text, const std::string& separator, std::vector<std::string>& out,
                bool keepEmpty) {
    // An empty separator would match without advancing, and the loop below would never end.
    if (text.empty() || separator.empty()) return 0;
    size_t found = text.find(separator);
    if (found == std::string::npos) return 0;
    int count = 0;
    size_t start = 0;
    auto append = [&](std::string piece) {
        if (!piece.empty() || keepEmpty) out.push_back(std::move(piece));
    };
    // Splitting "a,,b" at "," returns 2 and appends a and b, with an empty piece between them
    // under keepEmpty.
    while (found != std::string::npos) {
        ++count;
        append(text.substr(start, found - start));
        start = found + separator.size();
        found = text.find(separator, start);
    }
    append(text.substr(start));
    return count;
}

} // namespace Sexy
