// The case data that ships with the game: it must pass the checks, and every text must read
// without leftover tokens, whatever the draws.
#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "CaseDataFixture.h"
#include "ScriptedRandom.h"
#include "investigation/CaseDatabaseValidation.h"
#include "investigation/CaseText.h"

using namespace Sexy;

namespace {

// Holds the shipped case data to rules of content that go beyond its being readable. The suite
// reads the file once, keeps its raw bytes and the parsed database in statics, and lets the tests
// walk these two without changing them. One test instead loads a second database through the pak
// layer and compares the two. Expectations inside loops name the offending blob, clue or macro, so
// a single run lists the bad entries together.
std::string ReadShippedText() {
    std::ifstream in(ShippedCaseDataPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The statics are shared by the tests of the suite, so a test that altered them would change what
// the next one sees. The text must be read before the database, which is parsed from it; release()
// then hands the database to a raw pointer that TearDownTestSuite deletes.
class ShippedCaseData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sText = new std::string(ReadShippedText());
        sDb = ReadCaseData(*sText).release();
    }
    static void TearDownTestSuite() {
        delete sDb;
        delete sText;
        sDb = nullptr;
        sText = nullptr;
    }
    static std::string* sText;
    static CaseDatabase* sDb;
};
std::string* ShippedCaseData::sText = nullptr;
CaseDatabase* ShippedCaseData::sDb = nullptr;

// The tokens each kind of text may keep for the case file to fill in.
std::set<std::string> TokensLeftFor(int clueType) {
    // The default is an empty set: a clue kind not listed here may keep no token at all, so a kind
    // whose text needs one must be added or the token test fails.
    switch (clueType) {
    case CLUE_NEW_SUSPECT:
    case CLUE_ALIBI: return {"%SN"};
    case CLUE_SUSPECT_INFO:
    case CLUE_SUSPECT_INFO_EXTRA:
    case CLUE_SUSPECT_INFO_FALLBACK: return {"%SN", "%AN", "%V1", "%V2"};
    case CLUE_PERP_GROUP:
    case CLUE_PERP_EXACT: return {"%PI", "%AN", "%V1", "%V2"};
    case CLUE_NEW_PERP:
    case CLUE_PERP_INFO:
    case CLUE_ACCOMPLICE: return {"%PI", "%GN"};
    default: return {};
    }
}

// A token is '%' and the two characters after it, cut short at the end of the text. The search
// resumes one character later, so "%%SN" yields both "%%S" and "%SN", and a stray '%' shows up as
// a token nobody allows.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    for (size_t p = text.find('%'); p != std::string::npos; p = text.find('%', p + 1)) tokens.push_back(text.substr(p, 3));
    return tokens;
}

TEST_F(ShippedCaseData, PassesTheChecks) {
    ASSERT_TRUE(sDb->CaseDatabaseLoaded);
    const std::vector<std::string> problems = ValidateCaseDatabase(*sDb);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST_F(ShippedCaseData, LoadsThroughThePakLayerWithoutProblems) {
    CaseDatabase db;
    const std::vector<std::string> problems = LoadCaseDatabaseFile(db, ShippedCaseDataPath());
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_EQ(db.AllClues.size(), sDb->AllClues.size());
}

TEST_F(ShippedCaseData, EveryIntroductionAndSummaryExpandsCleanly) {
    // Fixed seeds vary the draws yet keep a failure repeatable. Seeding happens once per round,
    // not per blob, so a failing text is reproduced by running its round from the start.
    for (uint32_t seed : {1u, 7u, 12345u, 99991u, 2024u}) {
        SeedRandom(seed);
        for (const auto& crime : sDb->Crimes) {
            for (const auto* blobs : {&crime->introBlobs, &crime->summaryBlobs})
                for (const BlobDef* blob : *blobs) {
                    std::string address;
                    const std::string text = ExpandCaseText(*sDb, blob, address);
                    EXPECT_EQ(text.find('%'), std::string::npos) << blob->name << ": " << text;
                    // A token replaced by nothing between two spaces leaves both of them behind,
                    // which the check for '%' would not notice.
                    EXPECT_EQ(text.find("  "), std::string::npos) << blob->name << ": " << text;
                }
        }
    }
}

TEST_F(ShippedCaseData, ClueAndMessageTextsKeepOnlyTheirOwnTokens) {
    for (const auto& clue : sDb->AllClues) {
        EXPECT_FALSE(clue->text.empty()) << clue->name;
        const std::set<std::string> allowed = TokensLeftFor(clue->type);
        for (const std::string& token : Tokens(clue->text))
            EXPECT_TRUE(allowed.count(token)) << clue->name << " keeps " << token;
    }
    // The loop relies on the blob types between these two constants being consecutive; a type
    // inserted between them is covered without a change here.
    for (int type = BLOB_CHARGE_ALL_FOUND; type <= BLOB_LOCATION_COMPLETE; ++type)
        for (const BlobDef* blob : *sDb->BlobsOfType(type))
            EXPECT_EQ(blob->text.find('%'), std::string::npos) << blob->name;
}

// The article rule turns "a" two characters before a macro token into "an"; only a lone
// lower-case "a" may stand there, or a word ending in "a" would grow an "n". A capital "A" is
// never adapted, so it must not stand there either.
TEST_F(ShippedCaseData, OnlyTheArticleStandsTwoBeforeAMacroToken) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& blob : sDb->AllBlobs) texts.emplace_back(blob->name, blob->text);
    for (const auto& macro : sDb->Macros)
        for (const auto& item : macro->items) texts.emplace_back(macro->name, item->text);
    for (const auto& [name, text] : texts)
        for (size_t p = text.find('%'); p != std::string::npos; p = text.find('%', p + 1)) {
            // Positions below 2 are skipped because text[p - 2] would lie before the start of the
            // string.
            if (!sDb->FindMacroBySymbol(text.substr(p, 3)) || p < 2) continue;
            // A capital "A" counts as an article only when no letter precedes it: "A %XY" fails,
            // while "DNA %XY" passes because of the "N". The cast keeps isalpha defined for bytes
            // above 0x7f.
            EXPECT_FALSE(text[p - 2] == 'A' && text[p - 1] == ' ' && (p == 2 || !std::isalpha((unsigned char)text[p - 3])))
                << name << ": " << text;
            if (text[p - 2] != 'a') continue;
            // The character right before the token is not looked at here, so "grab%XY" fails just
            // as "sofa %XY" does.
            EXPECT_TRUE(p == 2 || text[p - 3] == ' ' || text[p - 3] == '\n') << name << ": " << text;
        }
}

TEST_F(ShippedCaseData, ContentReachesItsIntendedSpread) {
    EXPECT_GE(sDb->Crimes.size(), 6u);
    EXPECT_LE(sDb->Crimes.size(), 8u);
    const CrimeDef* finalCase = sDb->FindCrimeBySerial(sDb->FinalCaseCrimeSerial);
    // Must be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(finalCase, nullptr);
    EXPECT_GE(finalCase->introBlobs.size(), 3u);
    for (const auto& crime : sDb->Crimes) EXPECT_GE(crime->locations.size(), 4u) << crime->name;
    for (const auto& location : sDb->Locations) EXPECT_FALSE(location->aliases.empty()) << location->name;
    EXPECT_GE(sDb->MapLocations.size(), 12u);
    EXPECT_LE(sDb->MapLocations.size(), 20u);
    // Markers are large icons: keep their anchors well apart.
    for (size_t i = 0; i < sDb->MapLocations.size(); ++i)
        for (size_t j = i + 1; j < sDb->MapLocations.size(); ++j) {
            const MapLocationDef& a = *sDb->MapLocations[i];
            const MapLocationDef& b = *sDb->MapLocations[j];
            // The distance is a straight line: markers 60 by 70 apart pass with about 92, while 60
            // by 60 gives about 85 and fails.
            EXPECT_GE(std::hypot(a.locx - b.locx, a.locy - b.locy), 90.0)
                << "(" << a.locx << ", " << a.locy << ") and (" << b.locx << ", " << b.locy << ")";
        }
    size_t enumeratedWithClues = 0;
    for (const auto& attribute : sDb->OptionalAttributes)
        if (attribute->type == ATTRIBUTE_ENUMERATED && attribute->allowClue) ++enumeratedWithClues;
    EXPECT_GE(enumeratedWithClues, 2u);
    EXPECT_LE(enumeratedWithClues, 4u);
    // Every value of an attribute that allows clues leaves a trace for the clue pool.
    for (const auto* list : {&sDb->RequiredAttributes, &sDb->OptionalAttributes})
        for (const auto& attribute : *list) {
            if (!attribute->allowClue) continue;
            for (const auto& value : attribute->values)
                EXPECT_FALSE(value->clues.empty()) << attribute->name << ": " << value->name;
        }
    EXPECT_GE(sDb->Streets.size(), 8u);
    for (const auto& crime : sDb->Crimes) EXPECT_TRUE(crime->macroItems.empty()) << crime->name;
}

TEST_F(ShippedCaseData, TextIsPlainAscii) {
    // The file was read in binary mode, so carriage returns arrive unchanged and fail, as tabs do.
    // Reading through unsigned char makes a byte above 0x7f print as a positive number.
    for (unsigned char c : *sText) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
}

} // namespace
