/*
 * Checks how the case-data reader turns XML into records, mostly with one small document per rule.
 * Most tests pass a literal through ReadCaseData, which fills a new store, and then look at its
 * lists; the file tests use LoadCaseDatabaseFile, which returns a list of problems. A clue link
 * needs its clue to be read already, while macro links are held and resolved after parsing, even
 * when parsing fails. The last test works on the store shared by the whole program, so it has to
 * free that store and restore the base folder.
 */
#include "investigation/CaseDataReader.h"

#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "CaseDataFixture.h"
#include "framework/resources/PakInterface.h"

using namespace Sexy;

namespace {

// Each element is tried without the thing it needs (nothing must change) and with it.
struct NeedsCase {
    const char* label;
    const char* context; // elements before the one under test, inside the document
    const char* missing; // the element lacking an attribute or its parent record
    const char* complete;
    // Must give 0 for the missing variant and 1 for the complete one. Several of these index
    // element 0 or call back(), so the missing variant still has to create that parent record.
    std::function<size_t(const CaseDatabase&)> count;
};

// The needs are of three kinds: an attribute that must be present, a parent that must be open, and
// a target that must already exist. A Clue that comes after the AttributeClue naming it is not
// linked. Matching differs by link: a LocationLink to "l" does not find Location "L", but a
// CrimeBlobLink to "B" finds Blob "b".
TEST(CaseDataReader, StartTagsWithoutTheirNeedsChangeNothing) {
    // An Attribute goes to OptionalAttributes unless it has required="true", so rows that use this
    // helper must not set that.
    const auto optionalAttr = [](const CaseDatabase& db) -> const AttributeDef& { return *db.OptionalAttributes[0]; };
    const NeedsCase cases[] = {
        {"Blob type", "", R"(<Blob name="b">t</Blob>)", R"(<Blob name="b" type="1">t</Blob>)",
         [](const CaseDatabase& db) { return db.AllBlobs.size(); }},
        {"Blob name", "", R"(<Blob name="" type="1">t</Blob>)", R"(<Blob name="b" type="1">t</Blob>)",
         [](const CaseDatabase& db) { return db.IntroBlobs.size(); }},
        {"Attribute", "", R"(<Attribute type="1"/>)", R"(<Attribute name="a" type="1"/>)",
         [](const CaseDatabase& db) { return db.OptionalAttributes.size(); }},
        {"Value outside Attribute", "", R"(<Value value="v"/><Attribute name="a" type="1"/>)",
         R"(<Attribute name="a" type="1"><Value value="v"/></Attribute>)",
         [=](const CaseDatabase& db) { return optionalAttr(db).values.size(); }},
        {"MetaRange max", R"(<Attribute name="a" type="0">)", R"(<MetaRange name="r" min="1"/></Attribute>)",
         R"(<MetaRange name="r" min="1" max="x"/></Attribute>)",
         [=](const CaseDatabase& db) { return optionalAttr(db).metaValues.size(); }},
        {"AttributeClue outside Attribute", R"(<Clue name="c" type="3">t</Clue>)",
         R"(<AttributeClue clue="c"/><Attribute name="a" type="1"/>)",
         R"(<Attribute name="a" type="1"><AttributeClue clue="c"/></Attribute>)",
         [=](const CaseDatabase& db) { return optionalAttr(db).cluesOfType3.size(); }},
        {"AttributeClue of type 1", R"(<Clue name="c" type="1">t</Clue><Clue name="d" type="7">t</Clue>)",
         R"(<Attribute name="a" type="1"><AttributeClue clue="c"/></Attribute>)",
         R"(<Attribute name="a" type="1"><AttributeClue clue="d"/></Attribute>)",
         [=](const CaseDatabase& db) { return optionalAttr(db).cluesOfType7.size(); }},
        {"AttributeClue before its Clue", "",
         R"(<Attribute name="a" type="1"><AttributeClue clue="c"/></Attribute><Clue name="c" type="3">t</Clue>)",
         R"(<Clue name="c" type="3">t</Clue><Attribute name="a" type="1"><AttributeClue clue="c"/></Attribute>)",
         [=](const CaseDatabase& db) { return optionalAttr(db).cluesOfType3.size(); }},
        {"ValueLink after the MetaValue closed", R"(<Attribute name="a" type="1"><Value value="v"/>)",
         R"(<MetaValue value="m"/><ValueLink value="v"/></Attribute>)",
         R"(<MetaValue value="m"><ValueLink value="v"/></MetaValue></Attribute>)",
         [=](const CaseDatabase& db) { return optionalAttr(db).metaValues[0]->values.size(); }},
        {"ClueLink outside Value", R"(<Clue name="c" type="0">t</Clue><Attribute name="a" type="1">)",
         R"(<Value value="v"/><ClueLink name="c"/></Attribute>)",
         R"(<Value value="v"><ClueLink name="c"/></Value></Attribute>)",
         [=](const CaseDatabase& db) { return optionalAttr(db).values[0]->clues.size(); }},
        {"LocationAlias outside Location", "", R"(<Location name="L"/><LocationAlias name="x"/>)",
         R"(<Location name="L"><LocationAlias name="x"/></Location>)",
         [](const CaseDatabase& db) { return db.Locations[0]->aliases.size(); }},
        {"Context", "", R"(<Context name="x"/>)", R"(<Context perp="x"/>)",
         [](const CaseDatabase& db) { return db.Contexts.size(); }},
        {"LocationLink outside Crime", R"(<Location name="L"/>)", R"(<Crime name="k"/><LocationLink name="L"/>)",
         R"(<Crime name="k"><LocationLink name="L"/></Crime>)",
         [](const CaseDatabase& db) { return db.Crimes[0]->locations.size(); }},
        {"LocationLink in another case", R"(<Location name="L"/>)", R"(<Crime name="k"><LocationLink name="l"/></Crime>)",
         R"(<Crime name="k"><LocationLink name="L"/></Crime>)",
         [](const CaseDatabase& db) { return db.Crimes[0]->locations.size(); }},
        {"CrimeBlobLink type", R"(<Blob name="b" type="2">t</Blob>)", R"(<Crime name="k"><CrimeBlobLink blob="b"/></Crime>)",
         R"(<Crime name="k"><CrimeBlobLink blob="B" type="2"/></Crime>)",
         [](const CaseDatabase& db) { return db.Crimes[0]->summaryBlobs.size(); }},
        {"Street", "", R"(<Street/>)", R"(<Street name="Pike Street"/>)",
         [](const CaseDatabase& db) { return db.Streets.size(); }},
        {"Clue type", "", R"(<Clue name="c">t</Clue>)", R"(<Clue name="c" type="99">t</Clue>)",
         [](const CaseDatabase& db) { return db.AllClues.size(); }},
        {"Macro symbol", "", R"(<Macro name="m" macro="1"/>)", R"(<Macro name="m" macro="1" symbol="%MM"/>)",
         [](const CaseDatabase& db) { return db.Macros.size(); }},
        {"MacroItem outside Macro", R"(<Macro name="m" macro="1" symbol="%MM"/>)", R"(<MacroItem item="1">t</MacroItem>)",
         R"(<Macro name="n" macro="2" symbol="%NN"><MacroItem item="1">t</MacroItem></Macro>)",
         [](const CaseDatabase& db) { return db.Macros.back()->items.size(); }},
        {"Name type", "", R"(<Name name="Walter"/>)", R"(<Name name="Walter" type="0"/>)",
         [](const CaseDatabase& db) { return db.MaleFirstNames.size(); }},
        {"Name of type 3", "", R"(<Name name="Walter" type="3"/>)", R"(<Name name="Walter" type="2"/>)",
         [](const CaseDatabase& db) { return db.LastNames.size(); }},
        {"MapLocation locy", "", R"(<MapLocation locx="5"/>)", R"(<MapLocation locx="5" locy="x"/>)",
         [](const CaseDatabase& db) { return db.MapLocations.size(); }},
        {"MapLocationLink alias", R"(<Location name="L" id="4"/>)",
         R"(<MapLocation locx="1" locy="1"><MapLocationLink category="4"/></MapLocation>)",
         R"(<MapLocation locx="1" locy="1"><MapLocationLink category="4" alias="The Pier"/></MapLocation>)",
         [](const CaseDatabase& db) { return db.MapLocations[0]->locations.size(); }},
        {"MapLocationLink to an unknown id", R"(<Location name="L" id="4"/>)",
         R"(<MapLocation locx="1" locy="1"><MapLocationLink category="5" alias="x"/></MapLocation>)",
         R"(<MapLocation locx="1" locy="1"><MapLocationLink category="4" alias="x"/></MapLocation>)",
         [](const CaseDatabase& db) { return db.MapLocations[0]->aliases.size(); }},
    };
    // Each variant gets its own store, because a store that is already loaded ignores a second
    // document.
    for (const auto& c : cases) {
        auto without = ReadCaseData(std::string("<D>") + c.context + c.missing + "</D>");
        auto with = ReadCaseData(std::string("<D>") + c.context + c.complete + "</D>");
        EXPECT_EQ(c.count(*without), 0u) << c.label;
        EXPECT_EQ(c.count(*with), 1u) << c.label;
    }
}

TEST(CaseDataReader, SkippedStartTagLeavesTheCurrentRecordInPlace) {
    // The Value without its name must not replace the open Value, so the link lands on "v".
    auto db = ReadCaseData(R"(<D><Clue name="c" type="0">t</Clue>
      <Attribute name="a" type="1"><Value value="v"><Value><ClueLink name="c"/></Value></Value></Attribute></D>)");
    // One value shows that the nameless tag created nothing; the next check shows that it did not
    // clear the open Value either.
    ASSERT_EQ(db->OptionalAttributes[0]->values.size(), 1u);
    EXPECT_EQ(db->OptionalAttributes[0]->values[0]->clues.size(), 1u);
}

// Plain leaves the optional fields out, Full sets them, and Capital gives text that is not
// accepted. Required and optional attributes go to separate lists, each in document order, so
// Capital is index 1 of the optional ones although it is third in the document.
TEST(CaseDataReader, AttributeFieldsAndTheirDefaults) {
    auto db = ReadCaseData(R"(<D>
      <Attribute name="Plain" type="0"/>
      <Attribute name="Full" type="0" min=" -5x" max="99999999999" required="true" allowclue="true" known="true"
                 gender="1" permutations="3"/>
      <Attribute name="Capital" type="1" min="4" max="9" required="True" allowclue="yes" gender="" permutations=""/>
    </D>)");
    ASSERT_EQ(db->RequiredAttributes.size(), 1u);
    ASSERT_EQ(db->OptionalAttributes.size(), 2u);
    const AttributeDef& plain = *db->OptionalAttributes[0];
    EXPECT_EQ(plain.min, 0);
    EXPECT_EQ(plain.max, 0);
    // Absent gender reads as 2 and absent permutations as 1, not as 0.
    EXPECT_EQ(plain.gender, 2);
    EXPECT_EQ(plain.permutations, 1);
    EXPECT_FALSE(plain.required || plain.allowClue || plain.known);
    const AttributeDef& full = *db->RequiredAttributes[0];
    // The text is " -5x": the leading space is skipped and reading stops at the x.
    EXPECT_EQ(full.min, -5);
    EXPECT_EQ(full.max, INT_MAX) << "large numbers saturate";
    EXPECT_TRUE(full.allowClue && full.known);
    EXPECT_EQ(full.gender, 1);
    EXPECT_EQ(full.permutations, 3);
    const AttributeDef& capital = *db->OptionalAttributes[1];
    EXPECT_FALSE(capital.required || capital.allowClue) << "only the exact text \"true\" is true";
    EXPECT_EQ(capital.min, 0) << "min and max are read for numeric attributes only";
    EXPECT_EQ(capital.max, 0);
    // Empty text gives the same defaults as a missing attribute.
    EXPECT_EQ(capital.gender, 2);
    EXPECT_EQ(capital.permutations, 1);
}

// A MetaValue stops taking links at its end, but a MetaRange goes on taking them. Here the link to
// v1 follows the range directly and the link to v2 comes after another Value, yet both land in the
// range.
TEST(CaseDataReader, MetaRangeBoundsAndLinksFollowingTheRange) {
    auto db = ReadCaseData(R"(<D><Attribute name="a" type="1">
      <Value value="v1"/><Value value="v2"/>
      <MetaRange name="r" min="x" max="-1"/><ValueLink value="v1"/>
      <Value value="v3"/><ValueLink value="v2"/>
    </Attribute></D>)");
    const MetaValueDef& range = *db->OptionalAttributes[0]->metaValues[0];
    EXPECT_EQ(range.min, 0) << "a min without digits reads as 0";
    EXPECT_EQ(range.max, -1);
    ASSERT_EQ(range.values.size(), 2u) << "no end tag closes a range, so later links still reach it";
    EXPECT_EQ(range.values[1]->name, "v2");
}

// Text goes to the record that is open. The untyped Blob, the stray text and the text after the
// MacroItem have no record to fill, and must not overwrite the one read before them.
TEST(CaseDataReader, TextNodesFillTheCurrentRecord) {
    auto db = ReadCaseData(R"(<D>
      <Clue name="c" type="1">first<!-- note -->second</Clue>
      <Blob name="b" type="6">one@@two</Blob>
      <Blob name="untyped">dropped</Blob>
      <Clue name="d" type="1">kept@@as is</Clue>
      stray text
      <Macro name="m" macro="1" symbol="%MM"><MacroItem item="1">item@@text</MacroItem>macro text</Macro>
      <Blob name="entities" type="7">Tom &amp; Jerry &lt;3</Blob>
    </D>)");
    ASSERT_EQ(db->AllClues.size(), 2u);
    // The XML comment splits the text into two nodes and the later one replaces the earlier, so
    // the result is not "firstsecond".
    EXPECT_EQ(db->AllClues[0]->text, "second");
    EXPECT_EQ(db->AllClues[1]->text, "kept@@as is");
    ASSERT_EQ(db->AllBlobs.size(), 2u);
    // In a Blob "@@" becomes a line break, while Clue and MacroItem text keeps it as written.
    EXPECT_EQ(db->AllBlobs[0]->text, "one\ntwo");
    EXPECT_EQ(db->AllBlobs[1]->text, "Tom & Jerry <3");
    EXPECT_EQ(db->Macros[0]->items[0]->text, "item@@text");
}

// The first macro names macro 2 before that macro has been read, so these links cannot be resolved
// on the spot as clue links are. They are looked up once parsing has ended.
TEST(CaseDataReader, MacroLinksMayPointForwardAndUnknownTargetsAreDropped) {
    auto db = ReadCaseData(R"(<D>
      <Macro name="first" macro="1" symbol="%AA">
        <MacroItem item="1"><MacroLink macro="2" item="5"/><MacroLink macro="2" item="9"/><MacroLink macro="3" item="1"/>text</MacroItem>
        <MacroItem item="2">plain</MacroItem>
      </Macro>
      <MacroLink macro="1" item="2"/>
      <Macro name="second" macro="2" symbol="%BB">
        <MacroItem item="5">target</MacroItem>
        <MacroItem item="6"><MacroLink macro="1" item="2"/>back</MacroItem>
      </Macro>
    </D>)");
    const MacroDef& first = *db->Macros[0];
    const MacroDef& second = *db->Macros[1];
    // Three links were written, but macro 2 has no item 9 and there is no macro 3, so one is left.
    ASSERT_EQ(first.items[0]->linkedItems.size(), 1u);
    EXPECT_EQ(first.items[0]->linkedItems[0], second.items[0].get());
    // A link marks its target, not its source: item 5 becomes restricted and blocked, while the
    // item holding the link stays unrestricted, as the last check shows.
    EXPECT_TRUE(second.items[0]->restricted);
    EXPECT_TRUE(second.items[0]->blocked);
    EXPECT_FALSE(second.items[1]->restricted);
    EXPECT_TRUE(first.items[1]->restricted) << "the backward link inside the second macro";
    EXPECT_EQ(second.items[1]->linkedItems.size(), 1u);
    EXPECT_FALSE(first.items[0]->restricted);
}

TEST(CaseDataReader, LinksReachTheFirstRecordOfANameOrId) {
    // Every link takes the earliest record that matches, whatever follows with the same key.
    auto db = ReadCaseData(R"(<D>
      <Clue name="seen" type="0">first value clue</Clue><Clue name="seen" type="0">second</Clue>
      <Clue name="tall" type="3">first attribute clue</Clue><Clue name="tall" type="7">second</Clue>
      <Location name="Bank" id="4"/><Location name="Bank" id="4"/>
      <Context perp="the driver"/><Context perp="the driver"/>
      <Blob name="Intro" type="1">first</Blob><Blob name="INTRO" type="1">second</Blob><Blob name="intro" type="2">s</Blob>
      <Attribute name="A" type="1">
        <AttributeClue clue="tall"/>
        <Value value="v"><ClueLink name="seen"/></Value><Value value="v"/>
        <MetaValue value="m"><ValueLink value="v"/></MetaValue>
      </Attribute>
      <Macro name="one" macro="3" symbol="%AA"><MacroItem item="1">a</MacroItem><MacroItem item="1">b</MacroItem></Macro>
      <Macro name="two" macro="3" symbol="%BB"><MacroItem item="2">c</MacroItem></Macro>
      <Macro name="src" macro="9" symbol="%CC">
        <MacroItem item="1"><MacroLink macro="3" item="1"/><MacroLink macro="3" item="2"/>d</MacroItem>
      </Macro>
      <Crime name="k">
        <LocationLink name="Bank"/><PerpContextLink perp="the driver"/><CrimeBlobLink blob="intro" type="1"/>
      </Crime>
      <MapLocation locx="1" locy="2"><MapLocationLink category="4" alias="here"/></MapLocation>
    </D>)");
    const AttributeDef& a = *db->OptionalAttributes[0];
    ASSERT_EQ(a.cluesOfType3.size(), 1u);
    // AllClues keeps document order, so index 2 is the "tall" of type 3. Had the later "tall" of
    // type 7 been taken, it would be in cluesOfType7, which must stay empty.
    EXPECT_EQ(a.cluesOfType3[0], db->AllClues[2].get());
    EXPECT_TRUE(a.cluesOfType7.empty());
    ASSERT_EQ(a.values[0]->clues.size(), 1u);
    EXPECT_EQ(a.values[0]->clues[0], db->AllClues[0].get());
    ASSERT_EQ(a.metaValues[0]->values.size(), 1u);
    EXPECT_EQ(a.metaValues[0]->values[0], a.values[0].get());
    const CrimeDef& crime = *db->Crimes[0];
    ASSERT_EQ(crime.locations.size(), 1u);
    EXPECT_EQ(crime.locations[0], db->Locations[0].get());
    ASSERT_EQ(crime.contexts.size(), 1u);
    EXPECT_EQ(crime.contexts[0], db->Contexts[0].get());
    ASSERT_EQ(crime.introBlobs.size(), 1u);
    // Blob names match without regard to case, so "intro" with type 1 fits both "Intro" and
    // "INTRO", and the first is taken. The third Blob is spelled exactly the same but has type 2.
    EXPECT_EQ(crime.introBlobs[0], db->AllBlobs[0].get());
    ASSERT_EQ(db->MapLocations[0]->locations.size(), 1u);
    EXPECT_EQ(db->MapLocations[0]->locations[0], db->Locations[0].get());
    // Only the first macro of id 3 is searched, and in it the first item of id 1.
    const MacroItemDef& source = *db->Macros[2]->items[0];
    // The source asks for items 1 and 2 of macro 3. Item 2 exists just in the second macro with
    // that id, so its link is dropped.
    ASSERT_EQ(source.linkedItems.size(), 1u);
    EXPECT_EQ(source.linkedItems[0], db->Macros[0]->items[0].get());
    EXPECT_FALSE(db->Macros[0]->items[1]->restricted);
    EXPECT_FALSE(db->Macros[1]->items[0]->restricted);
}

// Crime k holds its link directly and gets nothing, even though macro 1 item 1 exists further on.
// Crime j holds its link inside a MacroItem, and there the target is added to the crime's
// macroItems, although macro 2 is read later.
TEST(CaseDataReader, CrimeMacroLinkNeedsAnOpenMacroItem) {
    auto db = ReadCaseData(R"(<D>
      <Crime name="k"><CrimeMacroLink macro="1" item="1"/></Crime>
      <Crime name="j">
        <Macro name="m" macro="1" symbol="%MM"><MacroItem item="1"><CrimeMacroLink macro="2" item="1"/>x</MacroItem></Macro>
      </Crime>
      <Macro name="later" macro="2" symbol="%LL"><MacroItem item="1">y</MacroItem></Macro>
    </D>)");
    EXPECT_TRUE(db->Crimes[0]->macroItems.empty());
    ASSERT_EQ(db->Crimes[1]->macroItems.size(), 1u) << "a deferred crime link resolves at the end";
    EXPECT_EQ(db->Crimes[1]->macroItems[0], db->Macros[1]->items[0].get());
    EXPECT_TRUE(db->Macros[1]->items[0]->restricted);
}

// The last Street has no closing quote, so parsing stops there with the Crime still open. Records
// from earlier tags stay in the store.
TEST(CaseDataReader, BrokenDocumentKeepsWhatCameBeforeTheError) {
    auto db = ReadCaseData(R"(<D>
      <Street name="Pike Street"/>
      <Macro name="m" macro="1" symbol="%MM"><MacroItem item="1"><MacroLink macro="2" item="1"/>x</MacroItem></Macro>
      <Macro name="n" macro="2" symbol="%NN"><MacroItem item="1">y</MacroItem></Macro>
      <Crime name="Robbery">
      <Street name="Gilt Street"/>
      <Street name="broken></D>)");
    // The flag means that a read was attempted, not that it succeeded. Once it is set, another
    // read of this store is skipped.
    EXPECT_TRUE(db->CaseDatabaseLoaded);
    EXPECT_EQ(db->Streets, (std::vector<std::string>{"Pike Street", "Gilt Street"}));
    EXPECT_EQ(db->Crimes.size(), 1u);
    EXPECT_EQ(db->RobberyCrimeSerial, 1);
    EXPECT_EQ(db->Macros[0]->items[0]->linkedItems.size(), 1u) << "deferred links are still resolved";
}

// The rule holds for both ways in, the parser call and the file loader.
TEST(CaseDataReader, LoadedStoreIsNotReadAgain) {
    auto db = ReadCaseData(R"(<D><Street name="Pike Street"/></D>)");
    XMLParser parser;
    parser.OpenBuffer(R"(<D><Street name="Gilt Street"/></D>)");
    ReadCaseDatabase(*db, parser);
    EXPECT_EQ(db->Streets.size(), 1u);
    // An empty problem list here means that nothing was read, not that the file passed its checks.
    EXPECT_TRUE(LoadCaseDatabaseFile(*db, ShippedCaseDataPath()).empty());
    EXPECT_EQ(db->Streets.size(), 1u);
}

// A file that cannot be read comes first in the problem list, followed by what the checks find in
// the empty store. ASSERT guards the access to problems[0].
TEST(CaseDataReader, MissingFileIsReportedAndStillMarksTheStoreLoaded) {
    CaseDatabase db;
    const std::vector<std::string> problems = LoadCaseDatabaseFile(db, "properties/no-such-case-data.xml");
    EXPECT_TRUE(db.CaseDatabaseLoaded);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("no-such-case-data.xml"), std::string::npos) << problems[0];
    // The empty store also fails the checks that keep cases from dividing by empty lists.
    EXPECT_GT(problems.size(), 1u);
}

TEST(CaseDataReader, SyntaxErrorIsReportedWithItsLine) {
    const std::string path = std::string(PELLORIN_TEST_DATA_DIR) + "/casedata/broken.xml";
    CaseDatabase db;
    const std::vector<std::string> problems = LoadCaseDatabaseFile(db, path);
    EXPECT_TRUE(db.CaseDatabaseLoaded);
    ASSERT_FALSE(problems.empty());
    // The line number itself is not compared, so the error may move within broken.xml.
    EXPECT_NE(problems[0].find("broken.xml line "), std::string::npos) << problems[0];
    // Records read before the error are kept, so edits to broken.xml must leave two Streets ahead
    // of it.
    EXPECT_EQ(db.Streets.size(), 2u);
}

} // namespace

namespace {

// The program-wide store, read through the pak layer's disk fallback the way the loader reads it.
TEST(ProgramWideCaseData, LoadsOnceReportsProblemsAndFrees) {
    // The base folder is shared by the whole program, so it is saved here and put back at the end.
    const std::string oldBase = Paks().BaseFolder();

    Paks().SetBaseFolder(std::string(PELLORIN_TEST_DATA_DIR) + "/casedata/no-such-folder");
    // An earlier test may have loaded the shared store, and a loaded store would ignore the call
    // below.
    FreeCaseDatabase();
    // LoadCaseDatabase reports problems on stderr instead of returning them, so the capture has to
    // start before the call.
    testing::internal::CaptureStderr();
    LoadCaseDatabase();
    const std::string missingReport = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(CaseData().CaseDatabaseLoaded);
    EXPECT_NE(missingReport.find("cannot read the case data file"), std::string::npos) << missingReport;
    EXPECT_NE(missingReport.find("robbery"), std::string::npos) << "the empty store is checked too";

    Paks().SetBaseFolder(std::string(PELLORIN_TEST_DATA_DIR) + "/../../assets");
    // The failed load has set the loaded flag too; without this call the good folder would not be
    // read.
    FreeCaseDatabase();
    testing::internal::CaptureStderr();
    LoadCaseDatabase();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const size_t crimes = CaseData().Crimes.size();
    EXPECT_GE(crimes, 3u);
    // A second load must neither add to the records nor replace them with a different number.
    LoadCaseDatabase();
    EXPECT_EQ(CaseData().Crimes.size(), crimes);

    // Freeing clears the flag along with the lists, so the store can be loaded again and later
    // tests find it empty.
    FreeCaseDatabase();
    EXPECT_FALSE(CaseData().CaseDatabaseLoaded);
    EXPECT_TRUE(CaseData().Crimes.empty());
    EXPECT_TRUE(CaseData().AllClues.empty());
    EXPECT_TRUE(CaseData().LastNames.empty());
    // Reached even when a check above fails, since EXPECT, unlike ASSERT, does not leave the test.
    Paks().SetBaseFolder(oldBase);
}

} // namespace
