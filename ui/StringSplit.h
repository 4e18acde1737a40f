#pragma once
#include <string>
#include <vector>

namespace Sexy {

// Cuts `text` at every (non-overlapping) occurrence of `separator` and appends the pieces to
// `out`; empty pieces only with keepEmpty. Returns the number of separators found. A text without
// the separator yields no piece at all, and returns 0.
int SplitString(const std::string& text, const std::string& separator, std::vector<std::string>& out,
                bool keepEmpty);

} // namespace Sexy
