/*
 * Walks a copy of the text once from left to right, swapping known three-character tokens for
 * their replacements.
 */
#include "investigation/casefile/ClueMacros.h"

namespace Sexy {

std::string ExpandClueMacros(const std::string& text, const ClueMacroList& macros) {
    std::string out = text;
    size_t i = 0;
    while (i < out.size()) {
        // A token needs the "%" and two characters after it.
        if (out[i] != '%' || i + 2 >= out.size()) {
            ++i;
            continue;
        }
        bool replaced = false;
        for (const auto& [token, replacement] : macros) {
            // The whole token is compared with three characters, so one of another length never
            // matches; among duplicates the first pair wins.
            if (out.compare(i, 3, token) == 0) {
                out.replace(i, 3, replacement);
                i += replacement.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) ++i;
    }
    return out;
}

} // namespace Sexy
