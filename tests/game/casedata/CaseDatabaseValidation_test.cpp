/*
 * Exercises ValidateCaseDatabase, which returns a list of problem texts for a loaded case
 * database. One test starts from the shipped data, which must give an empty list, and damages a
 * newly parsed copy for each row of a table. The other fills an otherwise empty database with long
 * chains of macros to try the loop search at scale. Both judge by fragments of the messages, so
 * rewording a message in the validator means changing the expected strings here.
 */
#include "investigation/CaseDatabaseValidation.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "CaseDataFixture.h"

using namespace Sexy;

namespace {

// Binary mode passes the bytes on as they are on disk, with no line-ending translation. A file
// that cannot be opened gives an empty string, not an error.
std::string ShippedText() {
    std::ifstream in(ShippedCaseDataPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lookup result is dereferenced unchecked, so the attribute must still exist under that name
// when a row asks for it.
AttributeDef& Attribute(CaseDatabase& db, const char* name) { return *db.FindAttributeByName(name); }

// One matching entry is enough, since a single defect may bring several problems with it.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& problem : problems)
        if (problem.find(part) != std::string::npos) return true;
    return false;
}

// Sound data, then one defect at a time: each must be named.
TEST(CaseDataValidation, EachDefectIsReported) {
    const std::string text = ShippedText();
    // Without this baseline a row could pass on a problem that the shipped data had all along.
    ASSERT_TRUE(ValidateCaseDatabase(*ReadCaseData(text)).empty());

    const struct {
        const char* label;
        // Edits the parsed objects, not the text. Rows use fixed indexes such as Locations[7],
        // which ties them to the order and size of the shipped lists.
        std::function<void(CaseDatabase&)> spoil;
        const char* expected;
    } cases[] = {
        {"no robbery", [](CaseDatabase& db) { db.RobberyCrimeSerial = -1; }, "\"robbery\""},
        {"no counterfeiting", [](CaseDatabase& db) { db.CounterfeitingCrimeSerial = -1; }, "\"counterfeiting\""},
        {"no final case", [](CaseDatabase& db) { db.FinalCaseCrimeSerial = -1; }, "\"final case\""},
        {"one ordinary crime",
         [](CaseDatabase& db) {
             // Keeps the final case and robbery. Two crimes remain, yet fewer than 2 must be
             // reported, because the final case does not count as an ordinary one.
             std::erase_if(db.Crimes, [&](const auto& c) {
                 return c->serial != db.FinalCaseCrimeSerial && c->serial != db.RobberyCrimeSerial;
             });
         },
         "fewer than 2 crimes"},
        {"crime without intro", [](CaseDatabase& db) { db.Crimes[2]->introBlobs.clear(); }, "no introduction"},
        {"crime without summary", [](CaseDatabase& db) { db.Crimes[0]->summaryBlobs.clear(); }, "no summary"},
        {"crime macro link",
         [](CaseDatabase& db) { db.Crimes[0]->macroItems.push_back(db.Macros[0]->items[0].get()); },
         "never be picked"},
        {"scene id missing", [](CaseDatabase& db) { db.Locations[7]->id = 3; }, "no location with id 7"},
        {"scene id out of range", [](CaseDatabase& db) { db.Locations[19]->id = 20; }, "outside 0 to 19"},
        {"too few map points", [](CaseDatabase& db) { db.MapLocations.resize(5); }, "map locations"},
        {"map point under the top bar", [](CaseDatabase& db) { db.MapLocations[0]->locy = 30; }, "outside the map"},
        {"map point off the right", [](CaseDatabase& db) { db.MapLocations[0]->locx = 800; }, "outside the map"},
        {"map point without scenes", [](CaseDatabase& db) { db.MapLocations[1]->locations.clear(); }, "no linked location"},
        {"few last names", [](CaseDatabase& db) { db.LastNames.resize(11); }, "last names"},
        {"few male names", [](CaseDatabase& db) { db.MaleFirstNames.clear(); }, "male first names"},
        {"unknown attribute type", [](CaseDatabase& db) { Attribute(db, "Eyes").type = 2; }, "has type 2"},
        {"values fewer than permutations",
         [](CaseDatabase& db) { Attribute(db, "Handedness").permutations = 3; }, "(its permutations)"},
        {"numeric without span",
         [](CaseDatabase& db) { Attribute(db, "Age").max = Attribute(db, "Age").min; }, "not above min"},
        {"range gap",
         [](CaseDatabase& db) { Attribute(db, "Height").metaValues[1]->min = 67; }, "uncovered"},
        {"closed top range",
         [](CaseDatabase& db) { Attribute(db, "Weight").metaValues[2]->max = 400; }, "uncovered"},
        {"no type 3 clue", [](CaseDatabase& db) { Attribute(db, "Age").cluesOfType3.clear(); }, "(type 3)"},
        {"no type 7 clue", [](CaseDatabase& db) { Attribute(db, "Eyes").cluesOfType7.clear(); }, "(type 7)"},
        {"no type 8 clue", [](CaseDatabase& db) { Attribute(db, "Hair").cluesOfType8.clear(); }, "(type 8)"},
        {"height after weight",
         [](CaseDatabase& db) { std::swap(db.RequiredAttributes[0], db.RequiredAttributes[1]); }, "before \"Height\""},
        {"height optional",
         [](CaseDatabase& db) { Attribute(db, "Height").required = false; }, "\"height\" must"},
        {"race not known", [](CaseDatabase& db) { Attribute(db, "Race").known = false; }, "\"Race\" must be"},
        {"hair value renamed",
         [](CaseDatabase& db) { Attribute(db, "Hair").values[2]->name = "Blonde"; }, "values the portraits"},
        {"hair value missing", [](CaseDatabase& db) { Attribute(db, "Hair").values.pop_back(); }, "values the portraits"},
        {"no race", [](CaseDatabase& db) { Attribute(db, "Race").name = "Origin"; }, "\"Race\" is missing"},
        {"no value clues", [](CaseDatabase& db) { db.ValueClues.clear(); }, "(type 0)"},
        {"no DNA clues", [](CaseDatabase& db) { db.DnaClues.clear(); }, "(type 10)"},
        {"no accomplice clues", [](CaseDatabase& db) { db.AccompliceClues.clear(); }, "(type 12)"},
        {"no out-of-time text", [](CaseDatabase& db) { db.OutOfTimeBlobs.clear(); }, "blob of type 6"},
        {"symbol too long", [](CaseDatabase& db) { db.Macros[0]->symbol = "%VIC"; }, "never expanded"},
        {"built-in symbol", [](CaseDatabase& db) { db.Macros[0]->symbol = "%TI"; }, "never expanded"},
        {"macro cycle",
         [](CaseDatabase& db) {
             db.Macros[1]->items[0]->text = "with %CL";
             // The link back sits in the second item, so a search that followed just the first
             // item of a macro would miss this loop.
             db.Macros.back()->items[1]->text = "and %WE again";
         },
         "expand into itself"},
        {"macro feeding itself", [](CaseDatabase& db) { db.Macros[0]->items[0]->text = "%VI"; }, "expand into itself"},
    };
    for (const auto& c : cases) {
        // Parsing again for each row keeps the damage of one row from reaching the next.
        auto db = ReadCaseData(text);
        c.spoil(*db);
        const std::vector<std::string> problems = ValidateCaseDatabase(*db);
        EXPECT_TRUE(Mentions(problems, c.expected)) << c.label << ": " << testing::PrintToString(problems);
    }
}

} // namespace

namespace {

// A chain of macros, each naming the next; the last names `last` (or nothing when negative).
// Long chains come from hand-made or damaged files; the check must neither overflow the stack
// nor search the whole list for every symbol.
void AddMacroChain(CaseDatabase& db, int length, int last) {
    auto symbol = [](int i) {
        // Two bytes from 1 to 255 without '%': plenty of distinct symbols.
        std::string s = "%";
        // The index is written in base 254, low digit first, with each digit moved up by 1 to
        // avoid a zero byte and by 1 more from '%' (37) on. Index 0 gives bytes 1 and 1; index 36
        // would give 37 and so becomes 38; index 253 gives 255. Two digits allow 254 * 254 = 64516
        // distinct symbols, which is the longest chain this can build.
        s += char(1 + i % 254 + (1 + i % 254 >= '%'));
        s += char(1 + i / 254 + (1 + i / 254 >= '%'));
        return s;
    };
    for (int i = 0; i < length; ++i) {
        MacroDef* macro = db.AddMacro(std::make_unique<MacroDef>(std::string("m").append(std::to_string(i)), i, symbol(i)));
        // The final macro closes the chain. With length 60000 and last 30000, m59999 names m30000,
        // so m0 to m29999 merely lead into the loop and are not on it. With last 59999 the final
        // macro names itself.
        const int next = i + 1 < length ? i + 1 : last;
        std::string text = "then ";
        text.append(next < 0 ? "the end" : symbol(next));
        macro->AddItem(std::make_unique<MacroItemDef>(1))->text = text;
    }
}

TEST(CaseDataValidation, MacroLoopsInLongChainsAreFound) {
    const int length = 60000;
    const struct {
        int last;
        const char* expected; // the macro named, one on the loop; null when none
    } cases[] = {{-1, nullptr}, {length / 2, "\"m30000\" can expand into itself"}, {length - 1, "\"m59999\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        // Holds nothing but the chain, so other problems may well be listed. The checks below
        // therefore look for the loop message alone and never expect an empty list.
        CaseDatabase db;
        AddMacroChain(db, length, c.last);
        const std::vector<std::string> problems = ValidateCaseDatabase(db);
        if (c.expected) EXPECT_TRUE(Mentions(problems, c.expected)) << testing::PrintToString(problems);
        else EXPECT_FALSE(Mentions(problems, "expand into itself")) << testing::PrintToString(problems);
    }
}

} // namespace
