/*
 * Checks a filled store for gaps and contradictions and gathers a readable sentence for each
 * problem found. A short-lived checker reads the store section by section without changing it, and
 * every section adds to one shared list, so the findings come back in the order of the checks. A
 * problem in one section does not keep the later ones from running. Most of the work is testing
 * counts, ranges and names; the two longer algorithms decide whether numeric ranges leave a gap
 * and whether macros form a loop.
 */
#include "investigation/CaseDatabaseValidation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string_view>
#include <unordered_map>

#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"

namespace Sexy {

namespace {

// The portraits are drawn for these races and hair colours, and suspects take them from the
// portrait by these exact names.
const std::set<std::string> kRaceValues = {"African American", "Caucasian", "Asian American", "Hispanic American"};
// Compared letter for letter, including case, so a renamed value has to be changed here and in the
// data together.
const std::set<std::string> kHairValues = {"Light Brown Haired", "Dark Brown Haired", "Blond Haired", "Black Haired",
                                           "Light Red Haired",   "Dark Red Haired",   "Bald"};

// Keeps a reference to the store, which must outlive the checker and stay unchanged during the
// run.
class Checker {
public:
    explicit Checker(const CaseDatabase& db) : mDb(db) {}

    std::vector<std::string> Run() {
        CheckCrimes();
        CheckLocations();
        CheckMap();
        CheckNames();
        CheckAttributes();
        CheckClueLists();
        CheckBlobLists();
        CheckMacros();
        // Moves the findings out of the checker, so one checker serves a single run.
        return std::move(mProblems);
    }

private:
    void Problem(std::string text) { mProblems.push_back(std::move(text)); }

    void CheckCrimes() {
        int ordinary = 0;
        for (const auto& crime : mDb.Crimes) {
            // Without a final case the stored serial is -1, which no crime has because serials
            // start at 1, so every crime counts. If several crimes carry the special name, only
            // the last one constructed is left out of the count.
            if (crime->serial != mDb.FinalCaseCrimeSerial) ++ordinary;
            if (crime->introBlobs.empty()) Problem("crime \"" + crime->name + "\" has no introduction (blob type 1)");
            if (crime->summaryBlobs.empty()) Problem("crime \"" + crime->name + "\" has no summary (blob type 2)");
            // Items linked from a crime are restricted and nothing ever unblocks them.
            if (!crime->macroItems.empty())
                Problem("crime \"" + crime->name + "\" links macro items that can never be picked");
        }
        if (ordinary < 2) Problem("fewer than 2 crimes besides the final case");
        if (mDb.RobberyCrimeSerial < 0) Problem("no crime named \"robbery\" (the first case)");
        if (mDb.CounterfeitingCrimeSerial < 0) Problem("no crime named \"counterfeiting\" (the second case)");
        if (mDb.FinalCaseCrimeSerial < 0) Problem("no crime named \"final case\"");
    }

    void CheckLocations() {
        // One location per id is enough here; further locations with the same id are accepted.
        for (int id = 0; id < kSceneCount; ++id)
            if (!mDb.FindLocationById(id)) Problem("no location with id " + std::to_string(id));
        // The reverse of the loop above: that one finds ids without a location, this one finds
        // locations whose id is out of range.
        for (const auto& location : mDb.Locations)
            if (location->id < 0 || location->id >= kSceneCount)
                Problem("location \"" + location->name + "\" has id " + std::to_string(location->id) +
                        ", outside 0 to " + std::to_string(kSceneCount - 1));
    }

    void CheckMap() {
        if (int(mDb.MapLocations.size()) < kMinMapLocations)
            Problem("only " + std::to_string(mDb.MapLocations.size()) + " map locations, at least " +
                    std::to_string(kMinMapLocations) + " needed");
        for (const auto& point : mDb.MapLocations) {
            const std::string where = "map location " + std::to_string(point->serial) + " at (" +
                                      std::to_string(point->locx) + ", " + std::to_string(point->locy) + ")";
            // The left and top edges belong to the area, the right and bottom edges do not: a
            // point whose locx equals kMapRight is reported.
            if (point->locx < kMapLeft || point->locx >= kMapRight || point->locy < kMapTop || point->locy >= kMapBottom)
                Problem(where + " lies outside the map area");
            if (point->locations.empty()) Problem(where + " has no linked location");
        }
    }

    void CheckNames() {
        const std::pair<const std::vector<std::string>*, const char*> lists[] = {
            {&mDb.MaleFirstNames, "male first names"},
            {&mDb.FemaleFirstNames, "female first names"},
            {&mDb.LastNames, "last names"}};
        // Counts entries, so a name listed twice counts twice towards the minimum.
        for (const auto& [list, label] : lists)
            if (int(list->size()) < kMinNamesPerList)
                Problem("only " + std::to_string(list->size()) + " " + label + ", at least " +
                        std::to_string(kMinNamesPerList) + " needed");
    }

    // These two are told apart by name because their min and max are not checked, and their ranges
    // must cover the numbers from 0 whatever min says.
    static bool IsHeightOrWeight(const AttributeDef& attribute) {
        const std::string lower = ToLowerCopy(attribute.name);
        return lower == "height" || lower == "weight";
    }

    // Whether the attribute's ranges hold every number it can take, so that a perpetrator's value
    // always falls in some range (a negative bound is open).
    static bool RangesCoverAllNumbers(const AttributeDef& attribute) {
        // The bounds are 64 bits wide so that adding 1 to an upper bound of INT_MAX does not
        // overflow.
        std::vector<std::pair<int64_t, int64_t>> ranges;
        for (const auto& range : attribute.metaValues)
            ranges.emplace_back(range->min < 0 ? INT64_MIN : range->min, range->max < 0 ? int64_t(INT_MAX) : range->max);
        // Sorting by lower bound makes one pass enough: once a range starts too high, all later
        // ones start at least as high.
        std::sort(ranges.begin(), ranges.end());
        // Holds the lowest number not yet known to lie in a range. A negative min moves the start
        // down, but a positive min does not move it up, so coverage is demanded from 0 at the
        // latest.
        int64_t covered = IsHeightOrWeight(attribute) ? 0 : std::min<int64_t>(0, attribute.min);
        for (const auto& [low, high] : ranges) {
            // A gap. Ranges -1 to 59, 60 to 71 and 72 to -1 take `covered` from 0 to 60, to 72 and
            // then past INT_MAX. If the second range began at 61, the loop would stop here with 60
            // uncovered.
            if (low > covered) break;
            covered = std::max(covered, high + 1);
        }
        // Reached only when a range is open at the top or ends at INT_MAX itself.
        return covered > INT_MAX;
    }

    void CheckAttribute(const AttributeDef& attribute) {
        const std::string label = "attribute \"" + attribute.name + "\"";
        if (attribute.type != ATTRIBUTE_NUMERIC && attribute.type != ATTRIBUTE_ENUMERATED) {
            Problem(label + " has type " + std::to_string(attribute.type) + ", only 0 and 1 are known");
            // The checks below depend on the type, so an unknown one ends the examination after a
            // single message.
            return;
        }
        if (attribute.type == ATTRIBUTE_ENUMERATED) {
            // Raising the count to at least 1 comes before the conversion, which would turn -1
            // into a huge number. It also means that an attribute without values is always
            // reported.
            const size_t needed = size_t(std::max<int32_t>(1, attribute.permutations));
            if (attribute.values.size() < needed)
                Problem(label + " has " + std::to_string(attribute.values.size()) + " values, fewer than " +
                        std::to_string(needed) + " (its permutations)");
            // A group clue only narrows the value down, so an exact clue has to be there to follow
            // it. Without groups none is demanded.
            if (attribute.allowClue && !attribute.metaValues.empty() && attribute.cluesOfType8.empty())
                Problem(label + " has groups but no exact-value perpetrator clue (type 8)");
        } else {
            // Both bounds default to 0, so a numeric attribute that never sets them is reported
            // here.
            if (!IsHeightOrWeight(attribute) && attribute.max <= attribute.min)
                Problem(label + " has max " + std::to_string(attribute.max) + " not above min " +
                        std::to_string(attribute.min));
            if (attribute.allowClue && !RangesCoverAllNumbers(attribute))
                Problem(label + " allows clues but its ranges leave numbers uncovered");
        }
        if (attribute.cluesOfType3.empty()) Problem(label + " has no suspect information clue (type 3)");
        if (attribute.allowClue && attribute.cluesOfType7.empty())
            Problem(label + " allows clues but has no perpetrator clue (type 7)");
    }

    void CheckPortraitAttribute(const char* name, const std::set<std::string>& expected) {
        const AttributeDef* attribute = mDb.FindAttributeByName(name);
        const std::string label = std::string("attribute \"") + name + "\"";
        if (!attribute) {
            Problem(label + " is missing");
            return;
        }
        // The four demands share one message, so it does not tell which of them failed.
        if (attribute->type != ATTRIBUTE_ENUMERATED || !attribute->required || !attribute->known || !attribute->allowClue)
            Problem(label + " must be enumerated, required, known and allow clues");
        std::set<std::string> names;
        for (const auto& value : attribute->values) names.insert(value->name);
        // The set drops repeats, so the number of values is compared as well: the four race names
        // plus a second "Hispanic American" give an equal set but five values.
        if (names != expected || attribute->values.size() != expected.size())
            Problem(label + " must have exactly the values the portraits show");
    }

    void CheckAttributes() {
        for (const auto* list : {&mDb.RequiredAttributes, &mDb.OptionalAttributes})
            for (const auto& attribute : *list) CheckAttribute(*attribute);

        // -1 stands for not found, and only the first attribute of each name counts. The order
        // test further down is skipped when either is absent, since the loop before it reports
        // that.
        int heightIndex = -1, weightIndex = -1;
        for (size_t i = 0; i < mDb.RequiredAttributes.size(); ++i) {
            const std::string lower = ToLowerCopy(mDb.RequiredAttributes[i]->name);
            if (lower == "height" && heightIndex < 0) heightIndex = int(i);
            if (lower == "weight" && weightIndex < 0) weightIndex = int(i);
        }
        for (const char* name : {"height", "weight"}) {
            // The lookup tries the required list first, so an optional result means that no
            // required attribute has this name.
            const AttributeDef* attribute = mDb.FindAttributeByName(name);
            if (!attribute || !attribute->required || attribute->type != ATTRIBUTE_NUMERIC)
                Problem(std::string("attribute \"") + name + "\" must exist, be required and numeric");
        }
        // A suspect's weight is drawn from the height drawn before it.
        if (heightIndex >= 0 && weightIndex >= 0 && weightIndex < heightIndex)
            Problem("attribute \"Weight\" comes before \"Height\"");

        CheckPortraitAttribute("Race", kRaceValues);
        CheckPortraitAttribute("Hair", kHairValues);
    }

    // The per-attribute types are not listed here. CheckAttribute tests types 3, 7 and 8 on each
    // attribute, because a shared list could not show which attribute lacks a clue.
    void CheckClueLists() {
        const std::pair<const std::vector<ClueDef*>*, const char*> lists[] = {
            {&mDb.ValueClues, "value clues (type 0)"},        {&mDb.NewSuspectClues, "new-suspect clues (type 1)"},
            {&mDb.AlibiClues, "alibi clues (type 2)"},         {&mDb.NewPerpClues, "new-perpetrator clues (type 6)"},
            {&mDb.PerpInfoClues, "perpetrator clues (type 9)"}, {&mDb.DnaClues, "DNA clues (type 10)"},
            {&mDb.DelayedClues, "delayed clues (type 11)"},    {&mDb.AccompliceClues, "accomplice clues (type 12)"}};
        for (const auto& [list, label] : lists)
            if (list->empty()) Problem(std::string("no ") + label);
    }

    void CheckBlobLists() {
        // Starts at type 3 because CheckCrimes tests types 1 and 2 on each crime. BlobsOfType has
        // a list for every type in this range, so its result can be used unchecked; a new type
        // needs a case there first.
        for (int32_t type = BLOB_CHARGE_ALL_FOUND; type <= BLOB_LOCATION_COMPLETE; ++type)
            if (mDb.BlobsOfType(type)->empty()) Problem("no blob of type " + std::to_string(type));
    }

    void CheckMacros() {
        for (const auto& macro : mDb.Macros) {
            const std::string& symbol = macro->symbol;
            if (symbol.size() != 3 || symbol[0] != '%' || symbol == "%TI" || symbol == "%AD")
                Problem("macro \"" + macro->name + "\" has the symbol \"" + symbol + "\", which is never expanded");
        }
        // A macro that reaches itself could expand for ever. The data may hold tens of thousands of
        // macros in one chain, so the search keeps its own stack and looks symbols up by index.
        const size_t count = mDb.Macros.size();
        std::unordered_map<std::string_view, size_t> bySymbol; // the first macro of each symbol wins
        // Keeps the earlier entry on a repeated symbol, in agreement with FindMacroBySymbol. The
        // keys are views into the macros' own symbols and copy no text.
        for (size_t i = 0; i < count; ++i) bySymbol.emplace(mDb.Macros[i]->symbol, i);
        // For each macro, the indexes of the macros whose symbols occur in its items, with
        // repeats.
        std::vector<std::vector<size_t>> uses(count);
        for (size_t i = 0; i < count; ++i)
            for (const auto& item : mDb.Macros[i]->items) {
                const std::string_view text = item->text;
                // Asks for three whole characters from the '%' on, and resumes one character
                // later, so "%%AB" is tried as "%%A" and then as "%AB".
                for (size_t p = text.find('%'); p != std::string_view::npos && p + 2 < text.size(); p = text.find('%', p + 1))
                    if (auto found = bySymbol.find(text.substr(p, 3)); found != bySymbol.end())
                        uses[i].push_back(found->second);
            }
        // Open means that the macro lies on the current path; Done means that everything it can
        // reach has been followed without finding a loop.
        enum : uint8_t { Unseen, Open, Done };
        std::vector<uint8_t> state(count, Unseen);
        struct Step {
            size_t macro;
            size_t next; // the next of its uses to follow
        };
        std::vector<Step> path;
        // Each macro is tried as a start, since some may not be reachable from any other.
        for (size_t root = 0; root < count; ++root) {
            if (state[root] != Unseen) continue;
            state[root] = Open;
            path.push_back({root, 0});
            while (!path.empty()) {
                Step& step = path.back();
                if (step.next == uses[step.macro].size()) {
                    state[step.macro] = Done;
                    path.pop_back();
                    continue;
                }
                // The position is raised before the push below, which may move the path's elements
                // and leave `step` dangling; nothing after the push uses it.
                const size_t next = uses[step.macro][step.next++];
                // If %AA uses %BB and %BB uses %AA, the path holds both when the second use leads
                // back to %AA, still Open.
                if (state[next] == Open) {
                    // `next` lies on the loop just closed.
                    Problem("macro \"" + mDb.Macros[next]->name + "\" can expand into itself");
                    // Ends the search, so at most one loop is reported per run.
                    return;
                }
                // Macros already Done are not entered again, so the time grows with the number of
                // macros and uses, not with the number of paths through them.
                if (state[next] == Unseen) {
                    state[next] = Open;
                    path.push_back({next, 0});
                }
            }
        }
    }

    const CaseDatabase& mDb;
    std::vector<std::string> mProblems;
};

} // namespace

// Each call uses a fresh checker, so findings do not carry over from one call to the next.
std::vector<std::string> ValidateCaseDatabase(const CaseDatabase& db) { return Checker(db).Run(); }

} // namespace Sexy
