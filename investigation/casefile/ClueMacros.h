#pragma once
// The placeholders of clue texts: "%" and two characters, replaced wherever a whole token
// stands; scanning goes on after each replacement, so a replacement is never scanned again.
#include <string>
#include <utility>
#include <vector>

namespace Sexy {

// Pairs of token ("%SN") and replacement. Tokens match case-sensitively; any other "%" stays.
using ClueMacroList = std::vector<std::pair<std::string, std::string>>;
std::string ExpandClueMacros(const std::string& text, const ClueMacroList& macros);

} // namespace Sexy
