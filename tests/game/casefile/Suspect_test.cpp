// Suspects: the portrait's gender, race and hair; the attribute budget; numeric and enumerated
// draws with their guards; information clues and their texts; detail lines and the detail block.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtil.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/ClueMacros.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/casefile/CaseFileTestSupport.h"

using namespace Sexy;
using casefiletest::Career;
using casefiletest::Seed;

namespace {

// The portrait rows and the detail tests compare against these exact strings, so a renamed value
// has to change in the expected sets too.
const char* const kHairValues =
    "<Value value=\"Light Brown Haired\"/><Value value=\"Dark Brown Haired\"/><Value value=\"Blond Haired\"/>"
    "<Value value=\"Black Haired\"/><Value value=\"Light Red Haired\"/><Value value=\"Dark Red Haired\"/>"
    "<Value value=\"Bald\"/>";
const char* const kRaceValues =
    "<Value value=\"African American\"/><Value value=\"Caucasian\"/><Value value=\"Asian American\"/>"
    "<Value value=\"Hispanic American\"/>";

// Race and hair known from the portrait, a numeric height, an attribute without values, and
// optional attributes: one of a single gender, one listed more often than it has values.
std::string BudgetData(bool raceKnownFlag = true) {
    // The Eyes template mixes tokens that get replaced with a bare "%" and a trailing "%S" that
    // must survive. Passing false for raceKnownFlag drops only the known flag: Race stays required
    // and first, but then waits for a clue like any undisclosed value.
    return std::string("<CaseData>") +
           "<Clue name=\"eyes_info\" type=\"3\">%SN has %V1 eyes (was '%V2'); the %AN file is 100% sure of %S</Clue>"
           "<Attribute name=\"Race\" type=\"1\" required=\"true\" allowclue=\"true\"" +
           (raceKnownFlag ? " known=\"true\">" : ">") + kRaceValues + "</Attribute>" +
           "<Attribute name=\"Hair\" type=\"1\" required=\"true\" known=\"true\" allowclue=\"true\">" + kHairValues +
           "</Attribute>"
           "<Attribute name=\"Height\" type=\"0\" required=\"true\" allowclue=\"true\"/>"
           "<Attribute name=\"Nothing\" type=\"1\" required=\"true\"/>"
           "<Attribute name=\"Eyes\" type=\"1\" allowclue=\"true\"><Value value=\"Blue\"/><Value value=\"Grey\"/>"
           "<Value value=\"Brown\"/><AttributeClue clue=\"eyes_info\"/></Attribute>"
           "<Attribute name=\"Mark\" type=\"1\" permutations=\"5\"><Value value=\"Scar\"/><Value value=\"Tattoo\"/></Attribute>"
           "<Attribute name=\"Beard\" type=\"1\" gender=\"1\"><Value value=\"Full\"/><Value value=\"Goatee\"/></Attribute>"
           "<Attribute name=\"Age\" type=\"0\" min=\"10\" max=\"11\"/>"
           "<Attribute name=\"Flat\" type=\"0\" min=\"5\" max=\"5\"/>"
           "</CaseData>";
}

// Names come out in the order the records were made, and an attribute taken twice is listed twice,
// so callers can check both order and repeats.
std::vector<std::string> AttributeNames(const Suspect& s) {
    std::vector<std::string> names;
    for (const auto& record : s.AttributeValues()) names.push_back(record->mAttribute->name);
    return names;
}

TEST(Suspect, PortraitGivesGenderRaceAndHair) {
    auto db = ReadCaseData(BudgetData());
    const std::set<std::string> brown{"Light Brown Haired", "Dark Brown Haired"};
    const std::set<std::string> red{"Light Red Haired", "Dark Red Haired"};
    // Hair is a set because brown and red portraits may go with either the light or the dark
    // shade. The numbers include neighbours where the gender changes: 39 is gender 1 and 40 is
    // gender 0, then 44 is 0 and 45 is 1.
    const struct {
        int number;
        int gender;
        const char* race;
        std::set<std::string> hair;
    } rows[] = {
        {0, 0, "African American", brown},    {6, 0, "Caucasian", {"Blond Haired"}},
        {12, 0, "Asian American", {"Black Haired"}}, {18, 0, "Hispanic American", red},
        {24, 1, "African American", {"Bald"}}, {39, 1, "Hispanic American", {"Bald"}},
        {40, 0, "Caucasian", brown},           {44, 0, "Caucasian", {"Bald"}},
        {45, 1, "Caucasian", brown},           {48, 1, "Caucasian", red},
    };
    const PlayerProfile profile = Career(0, 0);
    for (const auto& row : rows) {
        // Several seeds per portrait show that gender and race come from the number alone, and
        // that a drawn shade stays inside its colour.
        for (uint32_t seed : {1u, 2u, 3u}) {
            Seed(seed);
            Suspect s(nullptr);
            BuildSuspect(profile, &s, row.number, *db);
            EXPECT_EQ(s.mGender, row.gender) << row.number;
            EXPECT_EQ(s.mPortraitImage, SUSPECT_PORTRAITS);
            EXPECT_EQ(s.mPortraitCell, row.number);
            // The lookups are spelled in another case than the data on purpose: finding an
            // attribute must not depend on case.
            const SuspectAttributeValue* race = s.FindAttributeValue("race");
            const SuspectAttributeValue* hair = s.FindAttributeValue("HAIR");
            ASSERT_TRUE(race && hair);
            EXPECT_EQ(race->mKnownText, row.race) << row.number;
            EXPECT_EQ(race->mValue->name, row.race);
            EXPECT_TRUE(row.hair.count(hair->mKnownText)) << row.number << " " << hair->mKnownText;
            EXPECT_TRUE(race->IsKnown() && hair->IsKnown());
        }
    }
}

TEST(Suspect, AttributesStayWithinTheProfilesBudget) {
    auto db = ReadCaseData(BudgetData());
    const struct {
        int reputation, cases, number;
    } rows[] = {{0, 0, 3}, {0, 0, 27}, {2000, 2, 10}, {30000, 5, 33}, {50000, 9, 1}, {50000, 9, 46}};
    for (const auto& row : rows) {
        const PlayerProfile profile = Career(row.reputation, row.cases);
        // RequiredAttributes also counts "Nothing", so the budget starts at 4 although only three
        // required attributes can produce a record.
        const int budget = int(db->RequiredAttributes.size()) + profile.ExtraAttributeCount();
        const int known = profile.KnownAttributeCount(budget);
        const bool male = PortraitGender(row.number) == 1;
        // Race, Hair and Height; "Nothing" has no value to give and costs nothing. The optional
        // attributes hold 1 (Eyes) + 2 (Mark: two values) + 1 + 1 (Age, Flat), and Beard for men.
        const int optionalRoom = 5 + (male ? 1 : 0);
        // The slot counted for "Nothing" passes to an optional attribute. A budget of 4 gives 3 +
        // min(1, 5) = 4 records; a budget of 10 gives 3 + min(7, 5) = 8, or 9 for a man, because
        // the data then runs out before the budget does.
        const int expected = 3 + std::min(budget - 3, optionalRoom);
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            Seed(seed);
            Suspect s(nullptr);
            BuildSuspect(profile, &s, row.number, *db);
            const std::vector<std::string> names = AttributeNames(s);
            // This has to stop the test on failure, since the next check builds a range from the
            // first three names and would run past the end of a shorter list.
            ASSERT_EQ(int(names.size()), expected) << row.reputation << " seed " << seed;
            // Required attributes come first and in data order, whatever the seed; only what
            // follows them is drawn.
            EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
                      (std::vector<std::string>{"Race", "Hair", "Height"}));
            EXPECT_EQ(std::count(names.begin(), names.end(), "Nothing"), 0);
            if (!male) {
                EXPECT_EQ(std::count(names.begin(), names.end(), "Beard"), 0);
            }
            // Mark allows five permutations but has two values, so the number of values is the
            // real limit.
            EXPECT_LE(std::count(names.begin(), names.end(), "Mark"), 2);
            // Enumerated values are known exactly for the first k records made.
            for (size_t i = 0; i < s.AttributeValues().size(); ++i) {
                const SuspectAttributeValue& record = *s.AttributeValues()[i];
                // Numeric records are skipped because they toss their own coin for being known,
                // and attributes flagged as known because the portrait settles them.
                if (record.mAttribute->type != ATTRIBUTE_ENUMERATED || record.mAttribute->known) continue;
                // The index runs over all records, including the three required ones. The first
                // optional record sits at index 3, so it starts known only when the known count is
                // at least 4.
                EXPECT_EQ(record.IsKnown(), int(i) < known) << record.mAttribute->name << " at " << i;
            }
            // Whatever is not known waits for a clue.
            for (const auto& record : s.AttributeValues()) {
                const bool waiting = std::count(s.UnknownValues().begin(), s.UnknownValues().end(), record.get()) > 0;
                // The two states are exact opposites only because Race and Hair carry the known
                // flag in this data. Without the flag a race set by the portrait is known and
                // still on the waiting list, which a later test relies on.
                EXPECT_EQ(waiting, !record->IsKnown());
            }
        }
    }
}

TEST(Suspect, EnumeratedDrawsNeverRepeatAndNeverHang) {
    auto db = ReadCaseData(BudgetData());
    AttributeDef* mark = db->FindAttributeByName("Mark");
    AttributeDef* nothing = db->FindAttributeByName("Nothing");
    Seed(9);
    Suspect s(nullptr);
    // No portrait is built here, so the gender is set by hand before the draws.
    s.mGender = 0;
    SuspectAttributeValue* first = s.AddAttributeValue(mark, false);
    SuspectAttributeValue* second = s.AddAttributeValue(mark, false);
    ASSERT_TRUE(first->mValue && second->mValue);
    // With two values and two draws, the second draw has to take whichever value the first one
    // left.
    EXPECT_NE(first->mValue, second->mValue);
    // HasValue asks whether some record other than the given one holds the value. The second
    // record's value is therefore found, while the first record's own value does not count against
    // itself.
    EXPECT_TRUE(s.HasValue(first, second->mValue, mark));
    EXPECT_FALSE(s.HasValue(first, first->mValue, mark));
    EXPECT_FALSE(s.CanTakeValueOf(mark));
    EXPECT_FALSE(s.CanTakeValueOf(nothing));
    // Asked anyway, the draw ends with no value rather than a repeat or a loop.
    SuspectAttributeValue* third = s.AddAttributeValue(mark, true);
    EXPECT_EQ(third->mValue, nullptr);
    SuspectAttributeValue* empty = s.AddAttributeValue(nothing, true);
    EXPECT_EQ(empty->mValue, nullptr);
    // Asking for a known value makes no difference when there is none to give: the text stays
    // empty.
    EXPECT_EQ(empty->mShownText, "");
}

TEST(Suspect, NumericDraws) {
    auto db = ReadCaseData(
        "<CaseData><Attribute name=\"Age\" type=\"0\" min=\"10\" max=\"11\"/>"
        "<Attribute name=\"Flat\" type=\"0\" min=\"5\" max=\"5\"/>"
        "<Attribute name=\"Backwards\" type=\"0\" min=\"9\" max=\"3\"/>"
        "<Attribute name=\"Weight\" type=\"0\"/><Attribute name=\"Height\" type=\"0\"/></CaseData>");
    // The range holds min .. max - 1; an empty or reversed range gives min.
    for (const char* name : {"Age", "Flat", "Backwards"}) {
        // Each range can only yield its min, which lets one loop check all three: Age has just the
        // number 10 in it, while Flat and Backwards fall back to 5 and 9.
        const int32_t expected = db->FindAttributeByName(name)->min;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            Seed(seed);
            Suspect s(nullptr);
            s.mGender = 1;
            EXPECT_EQ(s.AddAttributeValue(db->FindAttributeByName(name), false)->mNumber, expected) << name;
        }
    }
    // Known with chance one half, whatever the known flag: the second draw decides.
    const struct {
        uint32_t roll;
        bool known;
    } rolls[] = {{0, true}, {49, true}, {50, false}, {99, false}, {149, true}};
    for (const auto& row : rolls) {
        // The first scripted number feeds the value and the second the coin. The 7 still gives 10,
        // since Age has a single number to choose from, and a roll of 149 counts as 49 out of a
        // hundred, which is below 50 and so known.
        ScriptedRandom script({7, row.roll});
        Suspect s(nullptr);
        SuspectAttributeValue* age = s.AddAttributeValue(db->FindAttributeByName("Age"), false);
        EXPECT_EQ(age->IsKnown(), row.known) << row.roll;
        EXPECT_EQ(age->mShownText, "10");
        // The shown text is filled in either way; the known text stays empty until the value is
        // known, and that is what keeps it from the player.
        EXPECT_EQ(age->mKnownText, row.known ? "10" : "");
    }
    // A weight drawn before any height takes 150 inches as the height.
    Seed(21);
    Suspect s(nullptr);
    s.mGender = 0;
    const int32_t weight = s.AddAttributeValue(db->FindAttributeByName("Weight"), false)->mNumber;
    // Seeding again with the same number lets the direct call repeat the draw made inside
    // AddAttributeValue. This works only while the weight is the first thing drawn there. Gender 0
    // goes with true as the first argument.
    Seed(21);
    EXPECT_EQ(weight, int32_t(RandomWeight(true, 150.0)));
    EXPECT_EQ(s.FindAttributeValue("weight")->mShownText, FormatString("%i pounds", weight));
    const SuspectAttributeValue* height = s.AddAttributeValue(db->FindAttributeByName("Height"), false);
    EXPECT_EQ(height->mShownText, FormatAttributeValue(height->mNumber, height->mAttribute));
    EXPECT_NE(height->mShownText.find(" feet "), std::string::npos);
}

TEST(ClueMacros, TokensAreReplacedOnceAndOthersStay) {
    // The replacement for %SN contains %SN itself, so a second pass over the result would show up
    // at once as a doubled name.
    const ClueMacroList macros{{"%SN", "Ada %SN"}, {"%V1", "blue"}};
    const struct {
        const char* text;
        const char* expected;
    } rows[] = {
        {"%SN saw %V1", "Ada %SN saw blue"},  // replacements are not scanned again
        {"%SN%SN", "Ada %SNAda %SN"},
        {"100% sure", "100% sure"},
        {"%%SN", "%Ada %SN"},
        {"ends with %S", "ends with %S"},
        {"ends with %", "ends with %"},
        {"%sn is not %SN", "%sn is not Ada %SN"},
        {"%V2 stays", "%V2 stays"},
        {"", ""},
    };
    // In "%%SN" the first percent sign starts no token and is copied, and the match then begins at
    // the second one, giving "%Ada %SN". Tokens are matched with their case, so "%sn" stays.
    for (const auto& row : rows) EXPECT_EQ(ExpandClueMacros(row.text, macros), row.expected) << row.text;
}

TEST(Suspect, InformationCluesTellOneUnknownValueEach) {
    auto db = ReadCaseData(BudgetData());
    Suspect s(nullptr);
    s.mFirstName = "Ada";
    s.mLastName = "Vance";
    s.mGender = 0;
    // A draw of zero picks the front of the unknown list, so Eyes, added first, is told before
    // Mark. The same zero keeps both values from starting out known.
    ScriptedRandom script({0});
    SuspectAttributeValue* eyes = s.AddAttributeValue(db->FindAttributeByName("Eyes"), false);
    SuspectAttributeValue* mark = s.AddAttributeValue(db->FindAttributeByName("Mark"), false);
    ASSERT_EQ(s.CountUnknownValues(), 2);
    EXPECT_EQ(eyes->DetailLine(), "");  // optional and unknown: not drawn

    // Eyes has a template; "%V2" is what was known before (nothing).
    std::unique_ptr<Clue> told(s.MakeInfoClue());
    // MakeInfoClue hands back a plain pointer that the caller must free, hence the unique_ptr
    // around each call.
    ASSERT_TRUE(told);
    EXPECT_EQ(told->Type(), CLUE_KIND_SUSPECT_INFO);
    // The previous text between the quotes is empty although the value is known by now, so the old
    // known text is kept aside before the new one replaces it.
    EXPECT_EQ(told->Text(), "Ada Vance has " + eyes->mShownText + " eyes (was ''); the Eyes file is 100% sure of %S");
    EXPECT_TRUE(eyes->IsKnown());
    EXPECT_EQ(s.CountUnknownValues(), 1);
    // Mark has no information texts: the default text with its detail line.
    std::unique_ptr<Clue> plain(s.MakeInfoClue());
    // Mark is optional, and an optional unknown attribute has an empty detail line. Seeing the
    // value here means the record is made known before the clue's text is put together.
    EXPECT_EQ(plain->Text(), "Suspect Info Clue:\nMark: " + mark->mShownText);
    EXPECT_FALSE(s.HasInfoLeft());
    // Callers have to expect null once every value has been told.
    EXPECT_EQ(s.MakeInfoClue(), nullptr);
}

TEST(Suspect, ARaceSetByThePortraitIsStillToldOnce) {
    // Without the known flag on Race, the portrait still fills in its text but the record also
    // joins the values waiting for a clue.
    auto db = ReadCaseData(BudgetData(false));
    Seed(4);
    Suspect s(nullptr);
    // Late in a career nothing starts known by the budget.
    BuildSuspect(Career(50000, 9), &s, 7, *db);
    SuspectAttributeValue* race = s.FindAttributeValue("Race");
    ASSERT_TRUE(race->IsKnown());
    // Known and waiting at the same time: the list of unknown values, not IsKnown, decides what a
    // clue may still tell.
    ASSERT_TRUE(std::count(s.UnknownValues().begin(), s.UnknownValues().end(), race));
    const int before = s.CountUnknownValues();
    // Pick it: the first draw indexes the unknown values from the front.
    const auto at = std::find(s.UnknownValues().begin(), s.UnknownValues().end(), race) - s.UnknownValues().begin();
    ScriptedRandom script({uint32_t(at)});
    std::unique_ptr<Clue> clue(s.MakeInfoClue());
    EXPECT_EQ(clue->Text(), "Suspect Info Clue:\nRace: Caucasian");
    // Telling the race takes it off the list, so it cannot be picked again.
    EXPECT_EQ(s.CountUnknownValues(), before - 1);
    // The race was already known when the clue was made, so the previous text equals the current
    // one instead of being empty as it was for Eyes.
    EXPECT_EQ(race->mPreviousKnownText, "Caucasian");
}

TEST(SuspectAttributeValue, DetailLines) {
    auto db = ReadCaseData(BudgetData());
    Suspect s(nullptr);
    const struct {
        const char* attribute;
        int32_t state;
        const char* known;
        const char* line;
    } rows[] = {
        {"Height", 0, "", "Height: "},         // required: always a line
        {"Height", 1, "6 feet 1 inches", "Height: 6 feet 1 inches"},
        {"Eyes", 0, "", ""},                  // optional and unknown: none
        {"Eyes", 1, "Grey", "Eyes: Grey"},
    };
    for (const auto& row : rows) {
        SuspectAttributeValue record(&s, db->FindAttributeByName(row.attribute));
        // State and text are set directly, so that the line is checked without any draw. State 0
        // is unknown and 1 is known.
        record.mState = row.state;
        record.mKnownText = row.known;
        EXPECT_EQ(record.DetailLine(), row.line);
    }
}

TEST(SuspectAttributeValue, SetValueByName) {
    auto db = ReadCaseData(BudgetData());
    Suspect s(nullptr);
    SuspectAttributeValue eyes(&s, db->FindAttributeByName("Eyes"));
    eyes.SetValueByName("GREY");
    // The name is matched without regard to case, and the record takes the spelling of the data,
    // not that of the caller.
    EXPECT_EQ(eyes.mValue->name, "Grey");
    EXPECT_EQ(eyes.mKnownText, "Grey");
    EXPECT_TRUE(eyes.IsKnown());
    SuspectAttributeValue other(&s, db->FindAttributeByName("Eyes"));
    other.SetValueByName("Violet");
    // A name that is not among the values leaves the record without a value and unknown, so a
    // caller can tell that the lookup failed.
    EXPECT_EQ(other.mValue, nullptr);
    EXPECT_FALSE(other.IsKnown());
    SuspectAttributeValue age(&s, db->FindAttributeByName("Age"));
    age.SetValueByName("forty");
    // A numeric attribute has no list to search: the text is taken over as it stands, and the
    // record does not become known by it.
    EXPECT_EQ(age.mShownText, "forty");
    EXPECT_FALSE(age.IsKnown());
}

// Rows of the image that hold ink, gathered into bands of touching rows.
std::vector<std::pair<int, int>> InkBands(const MemoryImage& image) {
    // Each pair holds the first and last row of a band, both included. Ink on rows 2, 3, 4 and 8
    // gives (2, 4) and (8, 8).
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.Height(); ++y) {
        bool ink = false;
        // The mask drops the alpha byte, so opaque black counts as empty, and the scan of a row
        // ends at its first inked pixel.
        for (int x = 0; x < image.Width() && !ink; ++x) ink = (image.PixelAt(x, y) & 0xffffff) != 0;
        if (!ink) continue;
        // A row extends the last band only when it directly follows it; a single empty row is
        // enough to start a new band.
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

// The test is a plain function pointer, so only lambdas without captures can be passed.
bool HasColourIn(const MemoryImage& image, std::pair<int, int> band, bool (*test)(int r, int g, int b)) {
    for (int y = band.first; y <= band.second; ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const uint32_t p = image.PixelAt(x, y);
            if (test(int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255))) return true;
        }
    return false;
}

TEST(Suspect, DetailBlockDrawsNameGenderAndEveryDetailLine) {
    auto db = ReadCaseData(BudgetData());
    Seed(12);
    Suspect s(nullptr);
    BuildSuspect(Career(0, 0), &s, 30, *db);
    // The names are set after the build, so they hold whatever the build did with them.
    s.mFirstName = "Walter";
    s.mLastName = "Crane";
    int lines = 0;
    // Only records with a detail line take up a row in the block; optional attributes that are
    // still unknown must not be counted.
    for (const auto& record : s.AttributeValues()) lines += record->DetailLine().empty() ? 0 : 1;
    // Race, Hair and Height are required and always have a line, so there are at least three.
    ASSERT_GT(lines, 2);

    MemoryImage canvas;
    canvas.CreateBlank(300, 200);
    Graphics g(&canvas);
    const Font* font = FONT_OCRA_8;
    s.DrawDetails(font, &g, 4, 2, Color(240, 243, 25), Color(84, 247, 62), Color(255, 255, 255));
    const auto bands = InkBands(canvas);
    // Two more than the detail lines, for the name and the gender. The count holds only if at
    // least one empty row separates neighbouring lines, and the checks below index the bands, so a
    // mismatch ends the test here.
    ASSERT_EQ(int(bands.size()), 2 + lines);
    // Lines one line spacing apart, the first inside the block.
    EXPECT_GE(bands[0].first, 2);
    // Bottom edges are compared, and these shift with letters that reach below the baseline; the
    // two extra rows allow for that.
    for (size_t i = 1; i < bands.size(); ++i) EXPECT_LE(bands[i].second - bands[i - 1].second, font->LineSpacing() + 2);
    // The limits are loose enough for softened glyph edges but keep the three colours apart:
    // yellow needs low blue, green low red, and white all three channels high.
    auto yellow = [](int r, int g, int b) { return r > 150 && g > 150 && b < 80; };
    auto green = [](int r, int g, int b) { return g > 150 && r < 120 && b < 100; };
    auto white = [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; };
    EXPECT_TRUE(HasColourIn(canvas, bands[0], yellow));
    EXPECT_TRUE(HasColourIn(canvas, bands[1], green));
    EXPECT_TRUE(HasColourIn(canvas, bands[1], white));  // "Female" / "Male"
    EXPECT_TRUE(HasColourIn(canvas, bands[2], green));
}

} // namespace
