/*
 * Expands a template in place, left to right: at each '%' the three characters from there are
 * taken as a token, and a time, an address or a macro item's text goes in over them. The scan
 * resumes at the start of the inserted text, which lets nested tokens expand but also lets a macro
 * run on, so both limits are tested inside the loop. The macro blocks in the database are shared
 * between picks: they are reset before a text, and a pick may open items for later ones.
 */
#include "investigation/CaseText.h"

#include <atomic>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "framework/util/Log.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"

namespace Sexy {

namespace {

// Once per run, as one broken macro would repeat it on every case.
void ReportCutExpansion(size_t length) {
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) return;
    LogWarning(FormatString("Case text: a text stopped expanding at %zu characters (a macro may expand into itself)",
                            length));
}

bool EndsSentence(char c) { return c == '.' || c == '!' || c == '?'; }

// Without the test for '\0', strchr would find the string's own terminator and count it as a
// vowel.
bool IsVowel(char c) { return c != '\0' && std::strchr("aeiouAEIOU", c) != nullptr; }

// Only a macro's text is fitted to the sentence around it; times and addresses go in as they are.
void FitToSentence(std::string& result, size_t& p, std::string& item) {
    bool sentenceStart = p == 0;
    // Looks back up to three characters, so a stop followed by two spaces still counts; back <= p
    // keeps the index inside the text.
    for (size_t back = 1; back <= 3 && back <= p && !sentenceStart; ++back)
        sentenceStart = EndsSentence(result[p - back]);
    if (sentenceStart) item.replace(0, 1, ToUpperCopy(item.substr(0, 1)));

    // "a %XY" with the item "old key" becomes "an old key": the n goes in before the space, and p
    // moves along with the token so that the caller still replaces the right three characters.
    if (p >= 2 && result[p - 2] == 'a' && IsVowel(item[0])) {
        result.insert(result.begin() + std::ptrdiff_t(p - 1), 'n');
        ++p;
    }

    // p + 3 is the character after the token; where that is a full stop, the item gives up its
    // own.
    if (p + 3 < result.size() && result[p + 3] == '.' && item.back() == '.') item.pop_back();
}

} // namespace

std::string MakeRandomTime() {
    const uint32_t hour = NextRandom() % 24;
    const uint32_t minute = NextRandom() % 60;
    // Hours 0 to 23 run through 1 to 12 twice: hour 14 with minute 5 gives 14 % 12 + 1 = 3, so
    // "3:05 P.M. this afternoon".
    std::string text = std::to_string(hour % 12 + 1) + ":";
    if (minute < 10) text += "0";
    text += std::to_string(minute);
    text += hour <= 11 ? " A.M." : " P.M.";
    if (hour < 12) text += " this morning";
    else if (hour < 19) text += " this afternoon";
    else text += " this evening";
    return text;
}

std::string MakeRandomAddress(const CaseDatabase& db) {
    const uint32_t hundreds = NextRandom() % 30;
    const uint32_t rest = NextRandom() % 100;
    // From 0 to 2999: 17 and 42 give 1742.
    std::string text = std::to_string(hundreds * 100 + rest);
    if (!db.Streets.empty()) text += " " + db.Streets[NextRandom() % db.Streets.size()];
    return text;
}

std::string PickMacroItem(MacroDef* macro) {
    if (!macro) return std::string();
    std::vector<MacroItemDef*> open;
    for (const auto& item : macro->items)
        if (!item->blocked) open.push_back(item.get());
    if (open.empty()) return std::string();
    MacroItemDef* chosen = open[NextRandom() % open.size()];
    chosen->UnblockLinked();
    return chosen->text;
}

void ResetMacroBlocks(CaseDatabase& db) { db.ResetMacroBlocks(); }

std::string ExpandCaseTemplate(CaseDatabase& db, const std::string& text, std::string& addressOut) {
    db.ResetMacroBlocks();
    std::string result = text;
    // Symbols looked up by index: a text may take thousands of replacements among many macros.
    std::unordered_map<std::string_view, MacroDef*> bySymbol;
    bool indexed = false;
    auto findMacro = [&](std::string_view symbol) -> MacroDef* {
        if (!indexed) {
            for (const auto& macro : db.Macros) bySymbol.emplace(macro->symbol, macro.get());
            indexed = true;
        }
        auto found = bySymbol.find(symbol);
        return found == bySymbol.end() ? nullptr : found->second;
    };
    // One more byte for the "n" an article may gain.
    bool cut = false;
    auto fits = [&](size_t insert) {
        cut = result.size() - 3 + insert + 1 > kMaxCaseTextLength;
        return !cut;
    };
    int replacements = 0;
    size_t p = result.find('%');
    while (p != std::string::npos && p + 2 < result.size()) {
        if (replacements >= kMaxCaseTextReplacements) break;
        const std::string token = result.substr(p, 3);
        if (token == "%TI") {
            const std::string time = MakeRandomTime();
            if (!fits(time.size())) break;
            result.replace(p, 3, time);
            ++replacements;
        } else if (token == "%AD") {
            const std::string address = MakeRandomAddress(db);
            if (!fits(address.size())) break;
            // Set only after the size test, so an address that was refused does not reach the
            // caller.
            addressOut = address;
            result.replace(p, 3, addressOut);
            ++replacements;
        } else {
            MacroDef* macro = findMacro(token);
            std::string item = macro ? PickMacroItem(macro) : std::string();
            if (item.empty()) {
                // An unknown token, or a macro with nothing to give, stays as it stands; stepping
                // past its '%' keeps the search from finding it again forever.
                ++p;
            } else {
                if (!fits(item.size())) break;
                FitToSentence(result, p, item);
                result.replace(p, 3, item);
                ++replacements;
            }
        }
        // From the start of whatever went in, so tokens inside a replacement expand too.
        p = result.find('%', p);
    }
    if (cut) ReportCutExpansion(result.size());
    return result;
}

std::string ExpandCaseText(CaseDatabase& db, const BlobDef* blob, std::string& addressOut) {
    if (!blob) {
        // The blocks are reset here too, as they would be for a real text; addressOut keeps its
        // value.
        db.ResetMacroBlocks();
        return std::string();
    }
    return ExpandCaseTemplate(db, blob->text, addressOut);
}

std::string ExpandCaseText(const BlobDef* blob, std::string& addressOut) {
    return ExpandCaseText(CaseData(), blob, addressOut);
}

} // namespace Sexy
