/*
 * Pins down how CaseDatabase stores and finds its records, together with the small text helpers
 * that work on them. Records come either from short XML passed through ReadCaseData or from direct
 * Add calls, and the tests then look at serials, typed lists, lookups and links. Constructors of
 * several record types take the database as an argument because it holds the serial counters. The
 * typed lists and links are plain pointers to records held elsewhere, so the database has to
 * outlive whatever refers to them.
 */
#include "investigation/CaseDatabase.h"

#include <gtest/gtest.h>

#include "CaseDataFixture.h"
#include "ScriptedRandom.h"

using namespace Sexy;

namespace {

// The XML mixes complete elements with ones that lack a needed attribute. In attribute A the
// serials run v1 = 1, m1 = 2, v2 = 3, r2 = 4: the empty Value and r1, which has no max, are
// dropped without using up a number.
TEST(CaseDatabaseSerials, ValuesAndMetaValuesShareOneSequenceAndSkippedElementsTakeNone) {
    auto db = ReadCaseData(R"(<D>
      <Clue name="c1" type="0">one</Clue>
      <Clue type="0">no name: skipped</Clue>
      <Clue name="c2" type="9">two</Clue>
      <Attribute name="A" type="1">
        <Value value="v1"/>
        <Value/>
        <MetaValue value="m1"/>
        <Value value="v2"/>
        <MetaRange name="r1" min="1"/>
        <MetaRange name="r2" min="1" max="5"/>
      </Attribute>
      <Attribute type="1"/>
      <Attribute name="B" type="0" required="true"/>
      <Crime name="first"/><Crime/><Crime name="second"/>
      <Location name="L1" id="3"/><Location id="4"/><Location name="L2" id="5"/>
      <MapLocation locx="1" locy="2"/><MapLocation locx="1"/><MapLocation locx="3" locy="4"/>
    </D>)");

    ASSERT_EQ(db->OptionalAttributes.size(), 1u);
    ASSERT_EQ(db->RequiredAttributes.size(), 1u);
    const AttributeDef& a = *db->OptionalAttributes[0];
    EXPECT_EQ(a.serial, 1);
    // Required and optional attributes sit in separate lists but draw on one counter, and the
    // nameless attribute between them takes no number.
    EXPECT_EQ(db->RequiredAttributes[0]->serial, 2);
    ASSERT_EQ(a.values.size(), 2u);
    ASSERT_EQ(a.metaValues.size(), 2u);
    EXPECT_EQ(a.values[0]->serial, 1);
    EXPECT_EQ(a.metaValues[0]->serial, 2);
    // Metavalues carry a second number that counts metavalues alone, so m1 has serial 2 but
    // metaSerial 1.
    EXPECT_EQ(a.metaValues[0]->metaSerial, 1);
    EXPECT_EQ(a.values[1]->serial, 3);
    EXPECT_EQ(a.metaValues[1]->serial, 4);
    EXPECT_EQ(a.metaValues[1]->metaSerial, 2);
    EXPECT_EQ(a.FindValueBySerial(3), a.values[1].get());
    EXPECT_EQ(a.FindValueBySerial(2), nullptr) << "metavalues are not among the values";
    // This lookup goes by metaSerial. Serial 2 belongs to m1, while metaSerial 2 belongs to r2,
    // which is the one expected.
    EXPECT_EQ(a.FindMetaValueBySerial(2), a.metaValues[1].get());

    ASSERT_EQ(db->AllClues.size(), 2u);
    EXPECT_EQ(db->AllClues[1]->serial, 2);
    ASSERT_EQ(db->Crimes.size(), 2u);
    EXPECT_EQ(db->Crimes[1]->serial, 2);
    ASSERT_EQ(db->Locations.size(), 2u);
    EXPECT_EQ(db->Locations[1]->serial, 2);
    ASSERT_EQ(db->MapLocations.size(), 2u);
    EXPECT_EQ(db->MapLocations[1]->serial, 2);
    // Positions count from 0 and serials from 1, so position 1 is the record with serial 2. The
    // map point without locy was dropped, which moves locx 3 up to this place.
    EXPECT_EQ(db->MapLocationDefAt(1)->locx, 3);
    // A position just past the end gives null.
    EXPECT_EQ(db->CrimeAt(2), nullptr);
}

TEST(CaseDatabaseSerials, CountersSurviveFreeAndSpecialCrimesKeepTheLastMatch) {
    CaseDatabase db;
    db.AddCrime(std::make_unique<CrimeDef>(db, "ROBBERY"));
    db.AddCrime(std::make_unique<CrimeDef>(db, "Final Case"));
    // Matches "ROBBERY" again after lower-casing, so serial 3 replaces the 1 stored by the first
    // crime.
    db.AddCrime(std::make_unique<CrimeDef>(db, "robbery"));
    // The trailing space is enough to prevent a match.
    db.AddCrime(std::make_unique<CrimeDef>(db, "counterfeiting "));
    EXPECT_EQ(db.RobberyCrimeSerial, 3);
    EXPECT_EQ(db.FinalCaseCrimeSerial, 2);
    EXPECT_EQ(db.CounterfeitingCrimeSerial, -1) << "the name is compared exactly after lower-casing";

    db.CaseDatabaseLoaded = true;
    db.Free();
    EXPECT_FALSE(db.CaseDatabaseLoaded);
    EXPECT_TRUE(db.Crimes.empty());
    // After Free the remembered robbery serial still reads 3 but leads to no crime, so code that
    // uses it must expect a null result.
    EXPECT_EQ(db.FindCrimeBySerial(3), nullptr);
    EXPECT_EQ(db.RobberyCrimeSerial, 3);
    // Building a CrimeDef takes a serial even if it is never added. Four were used before Free,
    // and since Free does not rewind the counter the next is 5.
    EXPECT_EQ(CrimeDef(db, "next").serial, 5);
}

TEST(CaseDatabaseLookups, EmptyStoreFindsNothing) {
    CaseDatabase db;
    EXPECT_EQ(db.FindAttributeByName("height"), nullptr);
    EXPECT_EQ(db.FindAttributeBySerial(1), nullptr);
    EXPECT_EQ(db.FindValueClueBySerial(1), nullptr);
    EXPECT_EQ(db.FindAttributeClueByName("x"), nullptr);
    EXPECT_EQ(db.FindLocationBySerial(1), nullptr);
    // 0 is a valid scene id, so asking for it in an empty store must give null like any other id.
    EXPECT_EQ(db.FindLocationById(0), nullptr);
    EXPECT_EQ(db.FindCrimeBySerial(1), nullptr);
    EXPECT_EQ(db.FindMacroBySymbol("%AB"), nullptr);
    EXPECT_EQ(db.FindMacroById(1), nullptr);
    EXPECT_EQ(db.FindBlobByNameAndType("x", 1), nullptr);
    EXPECT_EQ(db.CrimeAt(0), nullptr);
    EXPECT_EQ(db.MapLocationDefAt(0), nullptr);
}

TEST(CaseDatabaseLookups, LetterCaseIsIgnoredOnlyWhereIntended) {
    auto db = ReadCaseData(R"(<D>
      <Clue name="Scar" type="3">t</Clue>
      <Attribute name="Eyes" type="1"/>
      <Attribute name="EYES" type="1" required="true"/>
      <Macro name="m" macro="7" symbol="%Ab"/>
      <Blob name="Intro" type="1">x</Blob>
      <Blob name="intro" type="2">y</Blob>
    </D>)");
    // Both spellings match, since attribute names are compared without regard to case. The order
    // in which the lists are searched decides, not the order in the file.
    const AttributeDef* found = db->FindAttributeByName("eYeS");
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->required) << "the required list is searched first";
    EXPECT_EQ(db->FindAttributeClueByName("Scar"), db->AllClues[0].get());
    // Clue names and macro symbols, unlike attribute and blob names, must match letter for letter.
    EXPECT_EQ(db->FindAttributeClueByName("scar"), nullptr);
    EXPECT_NE(db->FindMacroBySymbol("%Ab"), nullptr);
    EXPECT_EQ(db->FindMacroBySymbol("%AB"), nullptr);
    EXPECT_EQ(db->FindMacroById(7), db->FindMacroBySymbol("%Ab"));
    EXPECT_EQ(db->FindBlobByNameAndType("INTRO", 1), db->AllBlobs[0].get());
    // The type is part of the key: two blobs whose names differ only in case stay apart because
    // their types differ.
    EXPECT_EQ(db->FindBlobByNameAndType("INTRO", 2), db->AllBlobs[1].get());
    // Types 0 and 8 lie outside the range 1 to 7 that has lists, so the lookup gives null even
    // though the name exists.
    EXPECT_EQ(db->FindBlobByNameAndType("intro", 0), nullptr);
    EXPECT_EQ(db->FindBlobByNameAndType("intro", 8), nullptr);
}

TEST(CaseDatabaseLinks, ReferenceListsSkipTheSameRecordButClueAndBlobListsKeepRepeats) {
    auto db = ReadCaseData(R"(<D>
      <Clue name="c" type="0">t</Clue>
      <Location name="Bank" id="1"/>
      <Context perp="the driver"/>
      <Blob name="i" type="1">x</Blob>
      <Attribute name="A" type="1">
        <Value value="v"><ClueLink name="c"/><ClueLink name="c"/><ClueLink name="missing"/></Value>
        <MetaValue value="m"><ValueLink value="v"/><ValueLink value="v"/><ValueLink value="V"/></MetaValue>
      </Attribute>
      <Crime name="k">
        <LocationLink name="Bank"/><LocationLink name="Bank"/><LocationLink name="bank"/>
        <PerpContextLink perp="the driver"/><PerpContextLink perp="the driver"/>
        <CrimeBlobLink blob="i" type="1"/><CrimeBlobLink blob="I" type="1"/><CrimeBlobLink blob="i" type="3"/>
      </Crime>
    </D>)");
    const AttributeDef& a = *db->OptionalAttributes[0];
    // Both links to c are kept, which gives 2, and the link to an unknown clue is dropped without
    // stopping the load.
    EXPECT_EQ(a.values[0]->clues.size(), 2u);
    EXPECT_EQ(a.metaValues[0]->values.size(), 1u);
    const CrimeDef& crime = *db->Crimes[0];
    EXPECT_EQ(crime.locations.size(), 1u);
    EXPECT_EQ(crime.contexts.size(), 1u);
    // "i" and "I" reach the same blob because blob names ignore case, and it is stored twice. The
    // third link asks for type 3, under which no blob of that name exists, so it adds nothing.
    EXPECT_EQ(crime.introBlobs.size(), 2u);
    EXPECT_TRUE(crime.summaryBlobs.empty());
}

TEST(CaseDatabaseLists, CluesAndBlobsGoToTheListOfTheirType) {
    CaseDatabase db;
    // Runs one step past both ends of the known types. Clues of type -1 and 13 are still kept in
    // AllClues, which makes 15, but appear in none of the lists checked below.
    for (int type = -1; type <= 13; ++type) db.AddClue(std::make_unique<ClueDef>(db, "c", type));
    for (int type = 0; type <= 8; ++type) db.AddBlob(std::make_unique<BlobDef>("b", type));
    EXPECT_EQ(db.AllClues.size(), 15u);
    const struct {
        const std::vector<ClueDef*>* list;
        std::vector<int> types;
    } clueLists[] = {
        {&db.ValueClues, {0}},     {&db.NewSuspectClues, {1}},         {&db.AlibiClues, {2}},
        {&db.NewPerpClues, {6}},   {&db.AttributeClues, {3, 4, 5, 7, 8}}, {&db.PerpInfoClues, {9}},
        {&db.DnaClues, {10}},      {&db.DelayedClues, {11}},           {&db.AccompliceClues, {12}},
    };
    for (const auto& entry : clueLists) {
        std::vector<int> types;
        for (const ClueDef* clue : *entry.list) types.push_back(clue->type);
        // Comparing the whole sequence also checks the order: the list shared by types 3, 4, 5, 7
        // and 8 keeps the order in which clues were added.
        EXPECT_EQ(types, entry.types);
    }
    EXPECT_EQ(db.AllBlobs.size(), 9u);
    for (int type = 1; type <= 7; ++type) {
        const auto* list = db.BlobsOfType(type);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 1u) << type;
        EXPECT_EQ((*list)[0]->type, type);
    }
    // Null means that the type has no list at all, which differs from a known type whose list is
    // empty.
    EXPECT_EQ(db.BlobsOfType(0), nullptr);
    EXPECT_EQ(db.BlobsOfType(8), nullptr);

    // The attribute files each clue under its own type and ignores the rest.
    AttributeDef attribute(db, "a", 1);
    for (const auto& clue : db.AllClues) attribute.AddClue(clue.get());
    const std::pair<const std::vector<ClueDef*>*, int> perType[] = {
        {&attribute.cluesOfType3, 3}, {&attribute.cluesOfType4, 4}, {&attribute.cluesOfType5, 5},
        {&attribute.cluesOfType7, 7}, {&attribute.cluesOfType8, 8}};
    for (const auto& [list, type] : perType) {
        ASSERT_EQ(list->size(), 1u) << type;
        EXPECT_EQ((*list)[0]->type, type);
        // Compares addresses: the accessor must hand out the member list itself, not some other
        // list with equal content.
        EXPECT_EQ(attribute.CluesOfType(type), list);
    }
    EXPECT_EQ(attribute.CluesOfType(0), nullptr);
}

// Pairs are taken from left to right and each is used up, so "@@@" gives a line feed and one
// leftover "@", and five in a row give two line feeds and an "@".
TEST(BlobText, DoubleAtBecomesALineFeed) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"two@@words", "two\nwords"}, {"@@@", "\n@"},       {"@@@@", "\n\n"}, {"a@b", "a@b"},
        {"end@", "end@"},             {"", ""},             {"@@", "\n"},     {"x@@@@@y", "x\n\n@y"},
    };
    for (const auto& c : cases) {
        BlobDef blob("b", 1);
        blob.SetText(c.in);
        EXPECT_EQ(blob.text, c.out) << c.in;
    }
    BlobDef blob("b", 1);
    blob.SetText("first");
    // Setting the text again replaces it and does not append.
    blob.SetText("second");
    EXPECT_EQ(blob.text, "second");
}

TEST(AttributeText, NumbersAreWrittenByAttributeName) {
    CaseDatabase db;
    // Numbers are written for type 0 alone; type 1 gives an empty text whatever the name. Height
    // is split by 12, so 75 becomes 6 feet 3 inches. The name must match as a whole, apart from
    // case: "Weight %s %n" falls back to the bare number, and its percent signs have no effect.
    const struct {
        const char* name;
        int type;
        int number;
        const char* text;
    } cases[] = {
        {"Height", 0, 75, "6 feet 3 inches"}, {"HEIGHT", 0, 60, "5 feet 0 inches"}, {"height", 0, 11, "0 feet 11 inches"},
        {"wEiGhT", 0, 180, "180 pounds"},     {"Age", 0, 42, "42"},                 {"Age", 0, -7, "-7"},
        {"Height", 1, 75, ""},                {"Hair", 1, 3, ""},                   {"Weight %s %n", 0, 5, "5"},
    };
    for (const auto& c : cases) {
        AttributeDef attribute(db, c.name, c.type);
        EXPECT_EQ(FormatAttributeValue(c.number, &attribute), c.text) << c.name << " " << c.number;
    }
    EXPECT_EQ(FormatAttributeValue(1, nullptr), "");
}

TEST(LocationNames, NameOrAliasByTheDraws) {
    CaseDatabase db;
    LocationDef location(db, "Bank", 1);
    {
        // The script is not passed to the function, so it acts for as long as it is in scope. The
        // braces end it before the loop sets up its own.
        ScriptedRandom random({99});
        EXPECT_EQ(LocationDisplayName(&location), "Bank") << "no aliases: always the name";
        // The draw is made even when there is no alias to choose, so adding this call anywhere
        // shifts the later draws of a script by one.
        EXPECT_EQ(random.Draws(), 1u);
    }
    location.AddAlias("Savings");
    location.AddAlias("Trust");
    // The first draw is taken mod 100 and compared with 100 / (aliases + 1), here 33, so the name
    // and its two aliases get about a third each. A second draw, mod the alias count, picks the
    // alias.
    const struct {
        std::vector<uint32_t> draws;
        const char* name;
    } cases[] = {
        {{32}, "Bank"},          // 32 < 100 / 3
        {{133}, "Savings"},      // 33 is not, then alias 0
        {{33, 1}, "Trust"},
        {{99, 5}, "Trust"},      // alias 5 mod 2
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(LocationDisplayName(&location), c.name);
    }
    EXPECT_EQ(LocationDisplayName(nullptr), "");
}

TEST(MacroLinks, TargetsBecomeRestrictedAndBlocked) {
    CaseDatabase db;
    MacroDef* macro = db.AddMacro(std::make_unique<MacroDef>("m", 4, "%MM"));
    MacroItemDef* target = macro->AddItem(std::make_unique<MacroItemDef>(2));
    MacroItemDef source(1);
    CrimeDef crime(db, "k");
    // The arguments are macro id, then item id. Macro 4 has no item 3, and macro 5 does not exist;
    // neither failure may leave a trace on the target or the source.
    EXPECT_EQ(db.LinkMacroItem(4, 3, &source), nullptr);
    EXPECT_EQ(db.LinkMacroItem(5, 2, &source), nullptr);
    EXPECT_FALSE(target->restricted);
    EXPECT_TRUE(source.linkedItems.empty());

    EXPECT_EQ(db.LinkMacroItem(4, 2, &source), target);
    EXPECT_EQ(db.LinkMacroItem(4, 2, &source), target);
    EXPECT_TRUE(target->restricted);
    EXPECT_TRUE(target->blocked);
    // Linking the same pair twice stores two entries.
    EXPECT_EQ(source.linkedItems.size(), 2u);

    EXPECT_EQ(db.LinkCrimeMacroItem(4, 2, &crime), target);
    EXPECT_EQ(crime.macroItems.size(), 1u);

    source.UnblockLinked();
    EXPECT_FALSE(target->blocked);
    // Unblocking lasts until the reset: blocked is the current state, while restricted marks the
    // items that the reset closes again.
    db.ResetMacroBlocks();
    EXPECT_TRUE(target->blocked);
}

} // namespace
