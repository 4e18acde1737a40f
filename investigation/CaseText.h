#pragma once
// Turns a case introduction or summary template into the text the player reads: "%TI" becomes a
// clock time, "%AD" a street address, and a macro symbol one of the macro's texts, with the
// replacements scanned again and the grammar around them kept right.
#include <string>

namespace Sexy {

class CaseDatabase;
struct BlobDef;
struct MacroDef;

// A guard against macros that expand into themselves: after this many replacements in one text
// the rest is left as it stands.
constexpr int kMaxCaseTextReplacements = 10000;
// The same guard by size: a long text that names itself would otherwise grow by its whole length
// at every step. Real texts stay under a few kilobytes. A replacement that would pass this is not
// made; the text expanded so far is kept and the first such cut of the run is reported.
constexpr size_t kMaxCaseTextLength = 64 * 1024;

// Expands with the program-wide store. Every "%AD" also replaces addressOut with its address.
std::string ExpandCaseText(const BlobDef* blob, std::string& addressOut);
std::string ExpandCaseText(CaseDatabase& db, const BlobDef* blob, std::string& addressOut);
// The expansion of a bare template text (the blob version uses the blob's text).
std::string ExpandCaseTemplate(CaseDatabase& db, const std::string& text, std::string& addressOut);

// "7:05 P.M. this evening".
std::string MakeRandomTime();
// "1742 Harrow Street"; the bare number without streets.
std::string MakeRandomAddress(const CaseDatabase& db);
// A copy of a random unblocked item's text, unblocking the items it links to; empty when every
// item is blocked.
std::string PickMacroItem(MacroDef* macro);
void ResetMacroBlocks(CaseDatabase& db);

} // namespace Sexy
