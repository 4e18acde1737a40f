// When "issue warrant" is offered, and what follows a conviction.
#include <gtest/gtest.h>

#include "investigation/WarrantRules.h"
#include "tests/game/warrant/WarrantTestSupport.h"

using namespace Sexy;
using Next = WarrantRules::AfterConviction;

namespace {

TEST(WarrantRules, AWarrantNeedsAPerpetratorAtLargeAndASuspectNotYetCharged) {
    struct Row {
        bool haveSuspect, charged, havePerp, identified, offered;
    };
    const Row rows[] = {
        {true, false, true, false, true},   {true, true, true, false, false}, {true, false, true, true, false},
        {true, true, true, true, false},    {false, false, true, false, false}, {true, false, false, false, false},
        {false, false, false, false, false},
    };
    for (const Row& row : rows) {
        Suspect suspect(nullptr);
        suspect.mCharged = row.charged;
        Perpetrator perp(nullptr, nullptr);
        perp.mIdentified = row.identified;
        SCOPED_TRACE(testing::Message() << row.haveSuspect << row.charged << row.havePerp << row.identified);
        EXPECT_EQ(WarrantRules::CanIssue(row.haveSuspect ? &suspect : nullptr, row.havePerp ? &perp : nullptr),
                  row.offered);
    }
}

TEST(WarrantRules, AConvictionClosesTheCaseRevealsTheNextOrLetsThePlayerGoOn) {
    struct Row {
        bool allConvicted;
        int knownAtLarge, unknown;
        Next next;
    };
    const Row rows[] = {
        {true, 0, 0, Next::CloseCase},        {false, 0, 1, Next::RevealAccomplice},
        {false, 0, 3, Next::RevealAccomplice}, {false, 1, 1, Next::CarryOn},
        {false, 2, 0, Next::CarryOn},          {false, 1, 0, Next::CarryOn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.allConvicted << " " << row.knownAtLarge << " " << row.unknown);
        EXPECT_EQ(WarrantRules::Next(row.allConvicted, row.knownAtLarge, row.unknown), row.next);
    }
}

class WarrantRulesCase : public warranttest::CaseTest {};

TEST_F(WarrantRulesCase, APerpetratorIdentifiedBeforeAnyoneKnewOfHimDoesNotHoldTheNextOneBack) {
    Perpetrator* known = AddPerp(AddSuspect("Ann", "Ash", 1), true);
    Perpetrator* early = AddPerp(AddSuspect("Ben", "Birch", 21), false);
    AddPerp(AddSuspect("Cid", "Cole", 22), false);
    EXPECT_EQ(WarrantRules::Next(*file), Next::CarryOn);
    // Convicted though still unknown: counting the convicted against the known would now wait for
    // a third conviction that cannot come from this screen.
    early->mIdentified = true;
    known->mIdentified = true;
    EXPECT_NE(file->CountConvictedPerps(), file->CountKnownPerps());
    EXPECT_EQ(WarrantRules::Next(*file), Next::RevealAccomplice);
    for (Perpetrator* perp : Perps()->All()) perp->mIdentified = true;
    EXPECT_EQ(WarrantRules::Next(*file), Next::CloseCase);
}

} // namespace
