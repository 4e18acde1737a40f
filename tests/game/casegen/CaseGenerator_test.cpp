// Choosing a case: the crime by the career (first and second case, the top rank, no repeat) with
// its guards for thin data, the crime scene, and the final case's introductions in turn.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "investigation/CaseDatabase.h"
#include "investigation/CaseGenerator.h"
#include "tests/game/casefile/CaseFileTestSupport.h"

using namespace Sexy;
using casefiletest::Career;
using casefiletest::Seed;

namespace {

// The two locations are the same for every list of crimes. An empty list gives a database without
// crimes, which the tests for thin data use.
std::unique_ptr<CaseDatabase> Crimes(const std::vector<std::string>& names) {
    std::string xml = "<CaseData><Location name=\"Alley\" id=\"0\"/><Location name=\"Bank\" id=\"1\"/>";
    for (const std::string& name : names) xml += "<Crime name=\"" + name + "\"/>";
    return ReadCaseData(xml + "</CaseData>");
}

// The comparison minds case, so the rows must spell a crime as their data does. A name that is not
// found, such as "", gives 0, which stands for no previous crime.
int32_t SerialOf(const CaseDatabase& db, const std::string& name) {
    for (const auto& crime : db.Crimes)
        if (crime->name == name) return crime->serial;
    return 0;
}

// The crimes chosen over many draws.
std::set<std::string> Chosen(const CaseDatabase& db, const PlayerProfile& profile, int32_t last) {
    std::set<std::string> names;
    const CaseGenerator generator(db);
    // Sixty fixed seeds make the result repeatable and leave little chance that one of up to four
    // crimes is never drawn.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Seed(seed);
        const CrimeDef* crime = generator.ChooseCrime(profile, last);
        // A null crime is recorded as "(none)", so that getting no crime is an outcome the rows
        // can expect.
        names.insert(crime ? crime->name : "(none)");
    }
    return names;
}

TEST(CaseGenerator, TheCrimeFollowsTheCareer) {
    const std::vector<std::string> all{"ROBBERY", "Counterfeiting", "Burglary", "Arson", "Final Case"};
    auto db = Crimes(all);
    // A first case is the robbery and a second one counterfeiting, unless that was the last crime;
    // then, as in later cases, any ordinary crime but the last may come. The rows at 49999 and
    // 50000 sit on either side of the top rank, and the one with 60000 and no cases shows that
    // rank goes before the number of cases.
    const struct {
        int reputation, cases;
        const char* last;
        std::set<std::string> expected;
    } rows[] = {
        {0, 0, "", {"ROBBERY"}},
        {0, 0, "ROBBERY", {"Counterfeiting", "Burglary", "Arson"}},
        {500, 1, "ROBBERY", {"Counterfeiting"}},
        {500, 1, "Counterfeiting", {"ROBBERY", "Burglary", "Arson"}},
        {3000, 2, "Counterfeiting", {"ROBBERY", "Burglary", "Arson"}},
        {45000, 7, "Arson", {"ROBBERY", "Counterfeiting", "Burglary"}},
        {49999, 8, "", {"ROBBERY", "Counterfeiting", "Burglary", "Arson"}},
        // The top rank: the final case, whatever came before.
        {50000, 9, "Final Case", {"Final Case"}},
        {60000, 0, "", {"Final Case"}},
    };
    for (const auto& row : rows) {
        const PlayerProfile profile = Career(row.reputation, row.cases);
        EXPECT_EQ(Chosen(*db, profile, SerialOf(*db, row.last)), row.expected)
            << row.reputation << " " << row.cases << " after " << row.last;
    }
}

TEST(CaseGenerator, ThinDataNeverLoops) {
    // The rule against repeats gives way when it would leave nothing to choose, and so does the
    // rule that keeps the final case for the top rank. Only an empty list of crimes yields no
    // crime at all.
    const struct {
        std::vector<std::string> crimes;
        int reputation, cases;
        const char* last;
        std::set<std::string> expected;
    } rows[] = {
        // No robbery in the data: the first case is any ordinary crime.
        {{"Arson", "Burglary", "Final Case"}, 0, 0, "", {"Arson", "Burglary"}},
        // One ordinary crime: it repeats rather than redrawing for ever.
        {{"Arson", "Final Case"}, 2000, 4, "Arson", {"Arson"}},
        {{"Robbery"}, 0, 0, "Robbery", {"Robbery"}},
        // Nothing but the final case below the top rank: the final case.
        {{"Final Case"}, 0, 3, "", {"Final Case"}},
        // The top rank without a final case: any crime, the last one too.
        {{"Arson", "Burglary"}, 50000, 9, "Arson", {"Arson", "Burglary"}},
        {{}, 0, 0, "", {"(none)"}},
        {{}, 50000, 0, "", {"(none)"}},
    };
    for (const auto& row : rows) {
        auto db = Crimes(row.crimes);
        EXPECT_EQ(Chosen(*db, Career(row.reputation, row.cases), SerialOf(*db, row.last)), row.expected)
            << row.crimes.size() << " crimes, after " << row.last;
    }
}

TEST(CaseGenerator, TheCrimeSceneIsOneOfTheCrimesOwnPlaces) {
    // Robbery links two of the three locations and Arson none, to tell a crime's own places from
    // the fallback.
    auto db = ReadCaseData(
        "<CaseData><Location name=\"Alley\" id=\"0\"/><Location name=\"Bank\" id=\"1\"/><Location name=\"Bar\" id=\"2\"/>"
        "<Crime name=\"Robbery\"><LocationLink name=\"Bank\"/><LocationLink name=\"Bar\"/></Crime>"
        "<Crime name=\"Arson\"/></CaseData>");
    const CaseGenerator generator(*db);
    std::map<std::string, std::set<std::string>> scenes;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Seed(seed);
        for (const auto& crime : db->Crimes) scenes[crime->name].insert(generator.ChooseCrimeScene(crime.get())->name);
    }
    EXPECT_EQ(scenes["Robbery"], (std::set<std::string>{"Bank", "Bar"}));
    // A crime without links may happen at any location in the data.
    EXPECT_EQ(scenes["Arson"], (std::set<std::string>{"Alley", "Bank", "Bar"}));
    auto empty = ReadCaseData("<CaseData><Crime name=\"Robbery\"/></CaseData>");
    EXPECT_EQ(CaseGenerator(*empty).ChooseCrimeScene(empty->Crimes[0].get()), nullptr);
    // The temporary database lives until the end of the full expression, long enough for the
    // generator built on it. Neither a missing crime nor a missing location may crash the choice.
    EXPECT_EQ(CaseGenerator(*ReadCaseData("<CaseData/>")).ChooseCrimeScene(nullptr), nullptr);
}

TEST(CaseGenerator, TheFinalCaseWalksThroughItsIntroductions) {
    auto db = ReadCaseData(
        "<CaseData><Blob name=\"f1\" type=\"1\">one</Blob><Blob name=\"f2\" type=\"1\">two</Blob>"
        "<Blob name=\"f3\" type=\"1\">three</Blob><Blob name=\"s\" type=\"2\">sum</Blob>"
        "<Crime name=\"final case\"><CrimeBlobLink blob=\"f1\" type=\"1\"/><CrimeBlobLink blob=\"f2\" type=\"1\"/>"
        "<CrimeBlobLink blob=\"f3\" type=\"1\"/><CrimeBlobLink blob=\"s\" type=\"2\"/></Crime>"
        "<Crime name=\"Arson\"><CrimeBlobLink blob=\"f2\" type=\"1\"/></Crime></CaseData>");
    const CaseGenerator generator(*db);
    const CrimeDef* final = db->Crimes[0].get();
    // The name is in lower case here and capitalised in the other tests, so the final case is
    // recognised without regard to case.
    ASSERT_TRUE(generator.IsFinalCase(final));
    int32_t counter = 0;
    std::vector<std::string> walked;
    // ChooseIntroBlob takes the counter by reference and moves it on, so the caller has to keep it
    // between cases for the walk to continue.
    for (int i = 0; i < 5; ++i) walked.push_back(generator.ChooseIntroBlob(final, counter)->text);
    EXPECT_EQ(walked, (std::vector<std::string>{"one", "two", "three", "one", "two"}));
    // Five steps over three introductions: after the third the walk starts again at the first, and
    // the fifth leaves the counter at 2, the index of "three".
    EXPECT_EQ(counter, 2);
    // A counter below zero, as a damaged profile might hold, starts again from the first
    // introduction.
    counter = -4;
    EXPECT_EQ(generator.ChooseIntroBlob(final, counter)->text, "one");
    EXPECT_EQ(generator.ChooseSummaryBlob(final)->text, "sum");
    // Other crimes draw, and leave the counter alone.
    counter = 1;
    // Arson has a single introduction, so its draw needs no seed to be predictable.
    EXPECT_EQ(generator.ChooseIntroBlob(db->Crimes[1].get(), counter)->text, "two");
    EXPECT_EQ(counter, 1);
    // Arson has no blob of the summary type, and the result is null instead of a blob of another
    // type.
    EXPECT_EQ(generator.ChooseSummaryBlob(db->Crimes[1].get()), nullptr);
    EXPECT_EQ(generator.ChooseIntroBlob(nullptr, counter), nullptr);
}

} // namespace
