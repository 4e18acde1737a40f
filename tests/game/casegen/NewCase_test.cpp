// Whole cases set up from the shipped case data, over careers and seeds: the crime, the crime
// scene, the texts, the suspects and perpetrators, the clue pool; then every clue the case can
// give, drawn until nothing new is left.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "tests/game/casefile/CaseFileTestSupport.h"

using namespace Sexy;
using casefiletest::Career;
using casefiletest::Seed;

namespace {

// A placeholder the expansion should have filled in.
bool HasLeftoverToken(const std::string& text) {
    // Testing i + 2 against the size, rather than i against size() - 2, keeps texts shorter than
    // three characters from wrapping the unsigned subtraction. A token at the very end still
    // counts: in a text of three characters, i = 0 passes because 2 < 3.
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // Matches a percent sign, a capital, then a capital or digit, so "%A1" and "%AB" count as
        // left over, while "50% of" and "%d" pass as ordinary text.
        if (text[i] == '%' && upper(text[i + 1]) && (upper(text[i + 2]) || digit(text[i + 2]))) return true;
    }
    return false;
}

// Every test gets its own database and case file, but within a test the one case file is set up
// again and again. Anything an earlier case left behind would therefore upset the counts of the
// next.
class NewCase : public ::testing::Test {
protected:
    void SetUp() override {
        db = casefiletest::ShippedCaseData();
        caseFile = std::make_unique<CaseFile>(nullptr, db.get());
    }
    // Declared before the case file, which holds a raw pointer to it: members are destroyed in
    // reverse order, so the database outlives its user.
    std::unique_ptr<CaseDatabase> db;
    std::unique_ptr<CaseFile> caseFile;
};

struct CareerRow {
    int reputation, cases;
};
// The first two rows reach the robbery and counterfeiting branches below, the last one the final
// case at 50000 and above, and those between leave the crime open.
const CareerRow kCareers[] = {{0, 0}, {0, 1}, {1500, 2}, {9000, 4}, {26000, 6}, {45000, 10}, {52000, 14}};

TEST_F(NewCase, IsSetUpFromTheShippedData) {
    for (const CareerRow& row : kCareers) {
        const PlayerProfile profile = Career(row.reputation, row.cases);
        for (uint32_t seed : {3u, 41u, 977u}) {
            SCOPED_TRACE(testing::Message() << "reputation " << row.reputation << " cases " << row.cases << " seed " << seed);
            Seed(seed);
            // SetUpNewCase takes a pointer it may write through, so it gets a copy. The expected
            // counts below come from the untouched profile.
            PlayerProfile copy = profile;
            // Has to be read before the set-up, after which it already holds the new crime's
            // serial.
            const int32_t previous = caseFile->LastCrimeSerial();
            caseFile->SetUpNewCase(&copy);
            const CrimeDef* crime = caseFile->Crime();
            ASSERT_TRUE(crime);
            EXPECT_EQ(caseFile->LastCrimeSerial(), crime->serial);
            const std::string name = ToLowerCopy(crime->name);
            std::string expected;
            // The final case comes first and may repeat, as it does for all three seeds of the
            // last row. The two starting crimes give way when they were also the previous crime:
            // if seed 3 of the first row gives the robbery, seed 41 must give something else, and
            // seed 977 the robbery again.
            if (row.reputation >= 50000) expected = "final case";
            else if (row.cases == 0 && previous != db->RobberyCrimeSerial) expected = "robbery";
            else if (row.cases == 1 && previous != db->CounterfeitingCrimeSerial) expected = "counterfeiting";
            if (!expected.empty()) {
                EXPECT_EQ(name, expected);
            } else {
                EXPECT_NE(name, "final case");
                EXPECT_NE(crime->serial, previous);
            }
            ASSERT_TRUE(caseFile->CrimeLocation());
            EXPECT_TRUE(std::count(crime->locations.begin(), crime->locations.end(), caseFile->CrimeLocation()));
            EXPECT_FALSE(caseFile->IntroText().empty());
            EXPECT_FALSE(caseFile->SummaryText().empty());
            EXPECT_FALSE(HasLeftoverToken(caseFile->IntroText())) << caseFile->IntroText();
            EXPECT_FALSE(HasLeftoverToken(caseFile->SummaryText())) << caseFile->SummaryText();
            EXPECT_FALSE(caseFile->CrimeSceneAddress().empty());

            const SuspectPage& suspects = *caseFile->GetSuspectPage();
            const InfoPage& perps = *caseFile->GetInfoPage();
            const int count = profile.SuspectCount();
            EXPECT_EQ(int(suspects.AllSuspects().size()), count);
            EXPECT_EQ(int(suspects.Revealed().size()), profile.RevealedSuspectCount(count));
            // There can't be more perpetrators than suspects. The known count below is asked for
            // with the uncapped number and capped afterwards: with three wanted but two suspects,
            // it is the known count for three, at most two.
            const int perpCount = std::min(profile.PerpCount(), count);
            EXPECT_EQ(caseFile->CountPerps(), perpCount);
            EXPECT_EQ(caseFile->CountKnownPerps(), std::min(perpCount, profile.KnownPerpCount(profile.PerpCount())));
            std::set<const Suspect*> culprits;
            for (size_t i = 0; i < perps.Discovered().size(); ++i)
                EXPECT_EQ(perps.Discovered()[i]->mName, "Perp " + std::to_string(i + 1));
            // The set folds repeats together, so its size matches only if no suspect stands behind
            // two perpetrators.
            for (const Perpetrator* perp : perps.All()) culprits.insert(perp->mSuspect);
            EXPECT_EQ(int(culprits.size()), perpCount);
            std::set<const ClueDef*> valueClues;
            for (const Suspect* s : suspects.AllSuspects()) {
                EXPECT_EQ(s->mIsPerpetrator, culprits.count(s) > 0) << s->FullName();
                EXPECT_EQ(s->mPerpetrator != nullptr, s->mIsPerpetrator);
                if (!s->mIsPerpetrator) continue;
                // A record may carry no value, and then adds no clues. Values shared by two
                // perpetrators add theirs once.
                for (const auto& record : s->AttributeValues())
                    if (record->mValue) valueClues.insert(record->mValue->clues.begin(), record->mValue->clues.end());
            }
            // The pool: every value clue of the perpetrators' values, once.
            EXPECT_EQ(std::set<const ClueDef*>(perps.Pool().begin(), perps.Pool().end()), valueClues);
            // The set comparison above can't see a clue pooled twice; comparing the sizes does.
            EXPECT_EQ(perps.Pool().size(), valueClues.size());
            for (const Suspect* s : suspects.AlibiCandidates()) EXPECT_TRUE(s->mRevealed && !s->mIsPerpetrator);
            for (const Suspect* s : suspects.RevealedPerps()) EXPECT_TRUE(s->mRevealed && s->mIsPerpetrator);
            // With the two loops above, this makes the lists split the revealed suspects
            // completely: nobody is missing from both.
            EXPECT_EQ(suspects.AlibiCandidates().size() + suspects.RevealedPerps().size(), suspects.Revealed().size());
            EXPECT_TRUE(caseFile->GetCluePage()->Clues().empty());
        }
    }
}

TEST_F(NewCase, GivesEveryClueItHoldsAndThenRepeats) {
    for (const CareerRow& row : kCareers) {
        for (uint32_t seed : {5u, 123u}) {
            SCOPED_TRACE(testing::Message() << "reputation " << row.reputation << " seed " << seed);
            Seed(seed);
            PlayerProfile profile = Career(row.reputation, row.cases);
            caseFile->SetUpNewCase(&profile);
            const CluePage& clues = *caseFile->GetCluePage();
            // Clue tiles ask for their kinds; the controller asks PickClueCategory for the rest.
            int asked = 0;
            // The cap turns a supply that never runs dry into a failure after the loop instead of
            // a hang.
            while (caseFile->PickClueCategory() != CaseFile::CATEGORY_NONE && asked < 2000) {
                const size_t before = clues.Clues().size();
                Clue* clue = nullptr;
                // The kinds rotate whether or not their own supply lasts, so a request for a spent
                // kind must still bring a new clue of another kind while any is left.
                switch (asked % 7) {
                case 0: clue = caseFile->RevealNewSuspect(); break;
                case 1: clue = caseFile->RevealPerpInfo(); break;
                case 2: clue = caseFile->RevealSuspectInfo(); break;
                case 3: clue = caseFile->RevealAlibi(); break;
                // Seven is odd, so the argument alternates: asked is 4, 11, 18 here, giving 0, 1,
                // 0.
                case 4: clue = caseFile->RevealNewPerp(asked % 2); break;
                case 5: clue = caseFile->RevealDnaClue(); break;
                default: clue = caseFile->RevealRandomClue(); break;
                }
                ++asked;
                ASSERT_TRUE(clue);
                ASSERT_EQ(clues.Clues().size(), before + 1) << "a clue with supply left is a new one";
                EXPECT_EQ(clues.Clues().back(), clue);
                EXPECT_FALSE(HasLeftoverToken(clue->Text())) << clue->Text();
                EXPECT_FALSE(clue->Text().empty());
            }
            ASSERT_LT(asked, 2000);
            EXPECT_EQ(caseFile->GetSuspectPage()->CountHiddenSuspects(), 0);
            EXPECT_EQ(caseFile->GetSuspectPage()->CountSuspectInfoLeft(), 0);
            EXPECT_EQ(caseFile->GetInfoPage()->CountPerpClueSupply(), 0);
            EXPECT_EQ(caseFile->CountKnownPerps(), caseFile->CountPerps());
            for (const Perpetrator* perp : caseFile->GetInfoPage()->All()) {
                EXPECT_TRUE(perp->mGenderGiven);
                EXPECT_TRUE(perp->OpenAttributeClues().empty());
            }
            // Spent: an older perpetrator or suspect clue again, and nothing new on the page.
            const size_t total = clues.Clues().size();
            Clue* again = caseFile->RevealPerpInfo();
            EXPECT_EQ(clues.Clues().size(), total);
            EXPECT_TRUE(again->Type() == CLUE_KIND_PERP_INFO || again->Type() == CLUE_KIND_SUSPECT_INFO);
            EXPECT_TRUE(std::count(clues.Clues().begin(), clues.Clues().end(), again));
        }
    }
}

TEST_F(NewCase, FinalCasesTakeTheirIntroductionsInTurn) {
    PlayerProfile profile = Career(60000, 20);
    std::vector<int32_t> counters;
    for (int i = 0; i < 4; ++i) {
        // A different seed each round shows that the order of the introductions doesn't hang on
        // the random draw.
        Seed(uint32_t(i + 1));
        caseFile->SetUpNewCase(&profile);
        ASSERT_EQ(ToLowerCopy(caseFile->Crime()->name), "final case");
        counters.push_back(caseFile->FinalCaseIntroCounter());
    }
    const int intros = int(caseFile->Crime()->introBlobs.size());
    // The sequence below is written out for exactly three introductions. The counter is that of
    // the introduction just used, counted from 1, and goes from 3 back to 1, not to 0.
    ASSERT_EQ(intros, 3);
    EXPECT_EQ(counters, (std::vector<int32_t>{1, 2, 3, 1}));
    // The first introduction of the shipped final case opens with the commissioner's orders.
    Seed(9);
    // The counter stands at 1 after the fourth case, so without this the second introduction would
    // be next.
    caseFile->SetFinalCaseIntroCounter(0);
    caseFile->SetUpNewCase(&profile);
    // Searching backwards from position 0 can match only at the start, which makes this a test of
    // the prefix.
    EXPECT_EQ(caseFile->IntroText().rfind("Deputy Commissioner's orders", 0), 0u) << caseFile->IntroText();
}

TEST_F(NewCase, NoCrimeTwiceInARow) {
    // Two cases in and well below 50000, this career is past the fixed starting crimes and short
    // of the final case, which may repeat.
    PlayerProfile profile = Career(3000, 2);
    int32_t last = -1;
    for (int i = 0; i < 40; ++i) {
        Seed(uint32_t(100 + i));
        caseFile->SetUpNewCase(&profile);
        EXPECT_NE(caseFile->Crime()->serial, last);
        last = caseFile->Crime()->serial;
        // Moves the career on by a case each round, so the rule is tried over many case counts and
        // not just one.
        ++profile.casesStarted;
    }
}

} // namespace
