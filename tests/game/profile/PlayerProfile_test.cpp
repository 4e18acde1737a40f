/*
 * Checks the rules that turn a player's reputation, cases started and locations entered into
 * ranks, time limits, counts and chances. Many tests set the plain fields of a profile and compare
 * a table of values on both sides of a boundary. Rules with chance draw from the global random
 * source, which ScriptedRandom replaces so that the number and order of draws are checked as well
 * as the results. Later tests follow state that outlasts one call: tips, resets, the save file
 * name and a reputation near the integer limit.
 */
#include "model/PlayerProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "framework/util/Random.h"

namespace Sexy {
namespace {

PlayerProfile WithReputation(int reputation, int casesStarted = 0) {
    // Sets the fields directly, so values worked out by a reset, such as highestRank and the time
    // left, stay those of a new profile.
    PlayerProfile p;
    p.reputation = reputation;
    p.casesStarted = casesStarted;
    return p;
}

// Hands out scripted values and fails the test on any draw it was not given.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<uint32_t> values) : mValues(std::move(values)) {
        // Installs itself for its own lifetime, and the destructor sets the source to null, not to
        // the one before, so two of these must not overlap.
        SetRandomSource(this);
    }
    ~ScriptedRandom() override { SetRandomSource(nullptr); }
    uint32_t Next() override {
        if (mValues.empty()) {
            ADD_FAILURE() << "unexpected NextRandom draw";
            return 0;
        }
        uint32_t v = mValues.front();
        mValues.pop_front();
        return v;
    }
    bool AllUsed() const { return mValues.empty(); }

private:
    std::deque<uint32_t> mValues;
};

TEST(PlayerProfile, NewProfileStartsAsDetectiveWithNoCase) {
    PlayerProfile p;
    EXPECT_EQ(p.highestRank, 1);
    EXPECT_EQ(p.HighestRankName(), "Detective");
    EXPECT_TRUE(p.HasNoCases());
    EXPECT_FALSE(p.CanContinueCase());
    EXPECT_EQ(p.caseTimeLimitMs, 1500000);
    EXPECT_EQ(p.caseTimeLeftMs, 1500000);
    EXPECT_EQ(p.SuspectCount(), 10);
    EXPECT_EQ(p.PerpCount(), 1);
    EXPECT_TRUE(p.showTutorial);
    for (bool pending : p.tipPending) EXPECT_TRUE(pending);
}

TEST(PlayerProfile, RankBoundaries) {
    struct Case { int reputation; int rank; const char* title; };
    const Case cases[] = {
        {0, 1, "Detective"},         {999, 1, "Detective"},        {1000, 2, "Sergeant"},
        {1999, 2, "Sergeant"},       {2000, 3, "Lieutenant"},      {4000, 4, "Captain"},
        {7999, 4, "Captain"},        {8000, 5, "Deputy Inspector"}, {12999, 5, "Deputy Inspector"},
        {13000, 6, "Inspector "},    {20000, 7, "Chief Inspector"}, {30000, 8, "Precinct Commander"},
        {49999, 9, "Department Chief"}, {50000, 10, "Deputy Commissioner"}, {900000, 10, "Deputy Commissioner"},
    };
    for (const Case& c : cases) {
        PlayerProfile p = WithReputation(c.reputation);
        EXPECT_EQ(p.RankFromReputation(), c.rank) << c.reputation;
        EXPECT_EQ(RankName(c.rank), c.title);
        EXPECT_LE(RankThreshold(c.rank), c.reputation) << c.reputation;
    }
    // Ranks outside 1 to 10 get the lowest title and a threshold of 0.
    EXPECT_EQ(RankName(0), "Detective");
    EXPECT_EQ(RankName(11), "Detective");
    EXPECT_EQ(RankThreshold(1), 0);
    EXPECT_EQ(RankThreshold(11), 0);
    EXPECT_EQ(RankThreshold(6), 13000);
}

TEST(PlayerProfile, ReputationEventsAndClampAtZero) {
    PlayerProfile p = WithReputation(300);
    // The penalty is larger than the 300 held, so reputation stops at 0 and the gains below start
    // from there: 1010 after the conviction and the clue, then 510 once an escape has cost 500.
    p.ApplyReputationEvent(PlayerProfile::EVENT_INNOCENT_ACCUSED);
    EXPECT_EQ(p.reputation, 0);
    EXPECT_EQ(p.innocentsAccused, 1);

    p.ApplyReputationEvent(PlayerProfile::EVENT_PERP_CONVICTED);
    p.ApplyReputationEvent(PlayerProfile::EVENT_CLUE_FOUND);
    EXPECT_EQ(p.reputation, 1010);
    EXPECT_EQ(p.perpsConvicted, 1);
    EXPECT_EQ(p.cluesFound, 1);

    p.ApplyReputationEvent(PlayerProfile::EVENT_PERP_ESCAPED);
    EXPECT_EQ(p.reputation, 510);
    p.ApplyReputationEvent(4);
    p.ApplyReputationEvent(-1);
    EXPECT_EQ(p.reputation, 510);
}

TEST(PlayerProfile, CaseTimeLimitTruncatesInDoublePrecision) {
    struct Case { int reputation; int limit; };
    // 7 / 50000 * 3,000,000 is 419.99999... in doubles: the limit is 1,500,419.
    const Case cases[] = {{0, 1500000}, {7, 1500419}, {25000, 3000000}, {50000, 4500000}};
    // The limit is 1,500,000 plus the share reputation / 50000 of 3,000,000, so 25000 adds half of
    // it, 1,500,000.
    for (const Case& c : cases) EXPECT_EQ(WithReputation(c.reputation).CaseTimeLimit(), c.limit) << c.reputation;
}

TEST(PlayerProfile, CountRulesAtChosenReputations) {
    struct Case {
        int reputation;
        int suspects, perps, extra, reconMatches;
        double reconInterval;
    };
    // The rows fit simple slopes. Suspects grow by one per 2000 points up to 35. Matches are 30
    // plus 0.0012 a point, cut to a whole number: 4166 gives 34.9992, so 34, and 4167 gives 35.
    // The interval falls by 0.004 a point: 600 - 4166 * 0.004 = 583.336.
    const Case cases[] = {
        {0, 10, 1, 2, 30, 600.0},       {1999, 10, 1, 2, 32, 592.004},
        {2000, 11, 1, 2, 32, 592.0},    {4166, 12, 1, 2, 34, 583.336},
        {4167, 12, 2, 2, 35, 583.332},  {12499, 16, 2, 2, 44, 550.004}, {12500, 16, 3, 2, 45, 550.0},
        {20834, 20, 4, 2, 55, 516.664}, {50000, 35, 4, 4, 90, 400.0},
        {90000, 35, 4, 5, 138, 240.0},
    };
    for (const Case& c : cases) {
        PlayerProfile p = WithReputation(c.reputation);
        SCOPED_TRACE(c.reputation);
        EXPECT_EQ(p.SuspectCount(), c.suspects);
        EXPECT_EQ(p.PerpCount(), c.perps);
        EXPECT_EQ(p.ExtraAttributeCount(), c.extra);
        EXPECT_EQ(p.ReconMatchesRequired(), c.reconMatches);
        EXPECT_DOUBLE_EQ(p.ReconFallInterval(), c.reconInterval);
    }
}

TEST(PlayerProfile, KnownAttributeCountAcrossCases) {
    struct Case { int casesStarted; int reputation; int known; };
    // For the first two cases reputation has no say, so 40000 still gives 7 of 10. In the third
    // the share has run out by 4999, and 9000, past the divisor, gives 0 and not a negative count.
    const Case cases[] = {
        {0, 0, 7},   {1, 40000, 7},  // the first two cases: 70 %
        {2, 2000, 3}, {2, 4999, 0}, {2, 5000, 0}, {2, 9000, 0},  // divisor 5000
        {3, 1000, 2}, {3, 0, 2}, {3, 50000, 0}, {7, 20000, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithReputation(c.reputation, c.casesStarted).KnownAttributeCount(10), c.known)
            << "cases " << c.casesStarted << " reputation " << c.reputation;
}

TEST(PlayerProfile, RevealedAndKnownPerpCounts) {
    struct Case { int reputation; int revealedOf20; int knownOf4; };
    const Case cases[] = {
        {0, 20, 4}, {1000, 20, 4}, {1999, 19, 4}, {2000, 19, 3},
        {25000, 14, 2}, {49999, 8, 1}, {50000, 8, 1},
    };
    for (const Case& c : cases) {
        PlayerProfile p = WithReputation(c.reputation);
        EXPECT_EQ(p.RevealedSuspectCount(20), c.revealedOf20) << c.reputation;
        EXPECT_EQ(p.KnownPerpCount(4), c.knownOf4) << c.reputation;
    }
    // Raised to one when the share rounds below it.
    EXPECT_EQ(WithReputation(40000).KnownPerpCount(1), 1);
}

TEST(PlayerProfile, RandomRulesDrawOnlyAboveTheirThresholds) {
    {
        // With nothing scripted, a draw fails the test: below their thresholds these rules must
        // answer without touching the random source.
        ScriptedRandom none({});
        PlayerProfile low = WithReputation(999);
        EXPECT_EQ(low.TimeBonusTileCount(), 0);
        EXPECT_EQ(low.BreakthroughTileCount(), 0);
        EXPECT_FALSE(low.RollDelayedClue());
        EXPECT_FALSE(low.RollSuspectFlees());
        EXPECT_FALSE(low.AllowsNewPerpTile());
        // Three locations entered allow the tile outright; with two, further down, a draw above 50
        // decides.
        low.locationsEntered = 3;
        EXPECT_TRUE(low.AllowsNewPerpTile());
        EXPECT_EQ(low.BreakthroughEffectKind(), 1);
        PlayerProfile fled = WithReputation(20000);
        fled.suspectFled = true;
        EXPECT_FALSE(fled.RollSuspectFlees());
    }
    {
        // The values are used up in this order, so the calls below must keep theirs: with the two
        // tile counts swapped, the time bonus would get 2 and the breakthrough 1.
        ScriptedRandom draws({1, 10000, 3, 86, 76, 51, 5});
        PlayerProfile p = WithReputation(10000);
        EXPECT_EQ(p.BreakthroughTileCount(), 2);  // 1 % 2 + 1
        EXPECT_EQ(p.TimeBonusTileCount(), 1);     // 10000 % 2 + 1
        p.reputation = 20000;
        EXPECT_EQ(p.BreakthroughEffectKind(), 1); // rank 7: 3 % 3 + 1
        EXPECT_TRUE(p.RollDelayedClue());         // 86 > 85
        EXPECT_TRUE(p.RollSuspectFlees());        // 76 > 75
        EXPECT_TRUE(p.suspectFled);
        p.locationsEntered = 2;
        EXPECT_TRUE(p.AllowsNewPerpTile());       // 51 > 50
        EXPECT_EQ(p.PhoneCallDelay(), 120005);
        EXPECT_TRUE(draws.AllUsed());
    }
    {
        // Each draw equals its limit. The comparisons are strict, so 85, 75 and 50 all fail, and a
        // failed roll leaves suspectFled unset.
        ScriptedRandom draws({85, 75, 50});
        PlayerProfile p = WithReputation(10000);
        p.locationsEntered = 2;
        EXPECT_FALSE(p.RollDelayedClue());
        EXPECT_FALSE(p.RollSuspectFlees());
        EXPECT_FALSE(p.suspectFled);
        EXPECT_FALSE(p.AllowsNewPerpTile());
    }
}

TEST(PlayerProfile, BreakthroughEffectKindByRank) {
    // Up to rank 6 the kind follows from the rank alone, one kind for two ranks, so no draw is
    // scripted; at rank 7 above it was drawn.
    ScriptedRandom none({});
    const std::pair<int, int> cases[] = {{0, 1}, {1000, 1}, {2000, 2}, {4000, 2}, {8000, 3}, {13000, 3}};
    for (auto [reputation, kind] : cases) EXPECT_EQ(WithReputation(reputation).BreakthroughEffectKind(), kind);
}

TEST(PlayerProfile, ThresholdRules) {
    PlayerProfile p = WithReputation(101);
    EXPECT_DOUBLE_EQ(p.AlibiTileRatio(), 0.2);
    EXPECT_DOUBLE_EQ(WithReputation(100).AlibiTileRatio(), 0.0);
    EXPECT_FALSE(WithReputation(1000, 2).HasInterrogationAccess());
    EXPECT_TRUE(WithReputation(1000, 3).HasInterrogationAccess());
    PlayerProfile dna = WithReputation(25000);
    dna.locationsEntered = 1;
    EXPECT_FALSE(dna.AllowsDnaTile());
    dna.locationsEntered = 2;
    EXPECT_TRUE(dna.AllowsDnaTile());
}

TEST(PlayerProfile, TipsAndTutorialSwitch) {
    PlayerProfile p;
    // Clearing tip 13 takes tip 10 with it, while tip 12 stays pending.
    p.ClearTip(13);
    EXPECT_FALSE(p.IsTipPending(13));
    EXPECT_FALSE(p.IsTipPending(10));
    EXPECT_TRUE(p.IsTipPending(12));
    p.ClearTip(30);
    p.ClearTip(-1);
    EXPECT_FALSE(p.IsTipPending(30));
    p.showTutorial = false;
    EXPECT_FALSE(p.IsTipPending(0));
    p.ResetCareer();
    // Read from the array, since IsTipPending also answers false while the tutorial is off.
    EXPECT_FALSE(p.tipPending[13]);  // a career reset does not bring tips back
}

TEST(PlayerProfile, PerCaseResetKeepsTheHighestRank) {
    PlayerProfile p = WithReputation(20000);
    p.ResetForCase();
    EXPECT_EQ(p.highestRank, 7);
    p.reputation = 500;
    p.cluesFound = 4;
    p.caseInProgress = true;
    // A reputation of 500 is rank 1 again, yet the highest rank stays 7; the career reset below is
    // what takes it back to 1.
    p.ResetForCase();
    EXPECT_EQ(p.highestRank, 7);
    EXPECT_EQ(p.reputationAtCaseStart, 500);
    EXPECT_EQ(p.cluesFound, 0);
    EXPECT_FALSE(p.caseInProgress);
    EXPECT_EQ(p.caseTimeLeftMs, p.CaseTimeLimit());
    p.ResetCareer();
    EXPECT_EQ(p.highestRank, 1);
    EXPECT_EQ(p.reputation, 0);
}

TEST(PlayerProfile, SaveFileNames) {
    struct Case { const char* name; const char* file; };
    // Path characters are dropped and blanks become underscores, but a star stays. The row with
    // srv is the name \\srv\x once C++ has read its escapes.
    const Case cases[] = {
        {"Sam Vale", "Sam_Vale.sav"},
        {"a/b:c d", "abc_d.sav"},
        {"star*", "star*.sav"},
        {"..", ".sav"},
        {"\\\\srv\\x", "srvx.sav"},
        {"\"<>|?", ".sav"},
        {"", ".sav"},
    };
    for (const Case& c : cases) {
        PlayerProfile p;
        p.name = c.name;
        EXPECT_EQ(p.GetSaveFileName(), c.file) << c.name;
    }
    PlayerProfile kept;
    kept.name = "First";
    EXPECT_EQ(kept.GetSaveFileName(), "First.sav");
    kept.name = "Second";
    EXPECT_EQ(kept.GetSaveFileName(), "First.sav");  // made once, then kept
    kept.caseInProgress = true;
    EXPECT_TRUE(kept.CanContinueCase());
}

} // namespace
} // namespace Sexy

namespace Sexy {
namespace {

TEST(PlayerProfile, ReputationFromADamagedSaveCannotOverflowTheRules) {
    PlayerProfile p;
    // The time rule would give some 128.8 billion ms here, far past an int, so the limit is held
    // at INT32_MAX. The conviction has just 5 points of room and stops there too.
    p.reputation = INT32_MAX - 5;
    EXPECT_EQ(p.CaseTimeLimit(), INT32_MAX);
    p.ApplyReputationEvent(PlayerProfile::EVENT_PERP_CONVICTED);
    EXPECT_EQ(p.reputation, INT32_MAX);
    EXPECT_EQ(p.RankFromReputation(), 10);
    p.ResetForCase();
    EXPECT_EQ(p.caseTimeLeftMs, INT32_MAX);
}

} // namespace
} // namespace Sexy
