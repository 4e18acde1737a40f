// The location board's rules on small hand-made deals: the special pairs of a deal, the bag rule,
// the rewards, the end of a board and the breakthrough, each checked by what the board asks of
// the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "boards/LocationLayouts.h"
#include "boards/hud/GameUI.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/locationboard/LocationTestSupport.h"
#include "ui/Centrifuge.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/NightVisionEffect.h"
#include "ui/ScannerEffect.h"

using namespace Sexy;
using namespace locationtest;

namespace {

using Calls = std::vector<std::string>;

// Free tiles in one row, one tile apart, with these faces.
std::vector<Cell> Row(const std::vector<int>& faces, int y = 2) {
    // Columns are 2, 6, 10 and so on, all on layer 1, so tile i is found again with At(2 + 4 * i,
    // y).
    std::vector<Cell> cells;
    for (size_t i = 0; i < faces.size(); ++i) cells.push_back(Cell{2 + 4 * int(i), y, 1, faces[i]});
    return cells;
}

// Gives null for no effect and also for several, so a test that expects one fails its null check
// in both cases.
Effect* OnlyEffect(const LocationBoard& board) {
    const std::vector<Effect*> effects = board.GetEffectManager()->Effects();
    return effects.size() == 1 ? effects.front() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- special pairs

struct BudgetCase {
    const char* name;
    // Pairs on the whole board; the special pairs get a share of them.
    int pairs;
    int reputation;
    int locationsEntered;
    bool classic;
    // False leaves the host without a profile, which rules out special pairs just as classic mode
    // does.
    bool withProfile;
    CaseCounts counts;
    std::vector<uint32_t> randoms; // what NextRandom answers
    std::vector<int> types;        // the pairs made, in order
    size_t draws;                  // NextRandom values used
};

class SpecialPairBudget : public LocationBoardTest, public ::testing::WithParamInterface<BudgetCase> {};

// Calls CreateSpecialPairs directly, without a deal, so the tiles on the board are exactly the
// special ones, two neighbours for each pair in the order they were made.
TEST_P(SpecialPairBudget, MakesPairsTypeByTypeWithinTheBudget) {
    const BudgetCase& c = GetParam();
    profile.reputation = c.reputation;
    profile.locationsEntered = c.locationsEntered;
    host.profile = c.withProfile ? &profile : nullptr;
    host.counts = c.counts;
    board->SetClassicMode(c.classic);
    // Supplies the listed values to NextRandom and counts the draws, so a draw too many or too few
    // shows up even when the pairs come out right.
    ScriptedRandom random(c.randoms);

    // The budget is a fifth of the pairs, rounded: 60 pairs give T(0.2 x 60 + 0.5) = 12, and the
    // row DnaAndDraws lists twelve types.
    const int made = board->CreateSpecialPairs(c.pairs);

    EXPECT_EQ(made, int(c.types.size()));
    // Has to be an ASSERT, because the loop indexes two tiles for each expected type.
    ASSERT_EQ(board->Tiles().size(), 2 * c.types.size());
    for (size_t k = 0; k < c.types.size(); ++k) {
        SCOPED_TRACE("pair " + std::to_string(k));
        for (const TessaryTile* tile : {board->Tiles()[2 * k], board->Tiles()[2 * k + 1]}) {
            EXPECT_EQ(tile->GetType(), c.types[k]);
            EXPECT_EQ(tile->GetFace(), SpecialTileFace(c.types[k]));
            EXPECT_TRUE(tile->IsSpecial());
        }
    }
    EXPECT_EQ(random.Draws(), c.draws);
    // Every count comes from the case file before the first tile exists.
    for (size_t tiles : host.tilesAtCountQuery) EXPECT_EQ(tiles, 0u);
    // The case file is not asked at all in a classic game or without a profile.
    EXPECT_EQ(host.tilesAtCountQuery.empty(), c.classic || !c.withProfile);
    board->Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpecialPairBudget,
    ::testing::Values(
        // T(0.2 x 44 + 0.5) = 9: two time pairs (odd draw), one breakthrough (even draw), a new perp,
        // three new suspects (T(6 x 0.5 + 0.5)), one alibi (T(0.2 x 5)); one unit left gives one
        // perpetrator pair, and none is left for suspect information.
        BudgetCase{"Share", 44, 10000, 3, false, true, {0, 2, 4, 6, 5, 3}, {1, 0}, {7, 7, 8, 3, 2, 2, 2, 4, 5}, 2},
        BudgetCase{"Classic", 44, 10000, 3, true, true, {1, 2, 4, 6, 5, 3}, {1, 1}, {}, 0},
        BudgetCase{"NoProfile", 44, 10000, 3, false, false, {1, 2, 4, 6, 5, 3}, {1, 1}, {}, 0},
        // A budget of T(1.5) = 1 stops at the first type, yet every count was read.
        BudgetCase{"SmallBoard", 5, 10000, 3, false, true, {0, 2, 4, 6, 5, 3}, {1, 1}, {7}, 2},
        // No time or breakthrough below their reputations, no new perp before the second location;
        // perpetrator pairs take T(0.6 x 8 + 0.5) = 5 of 8, suspect information the other 3.
        BudgetCase{"PerpShare", 40, 500, 1, false, true, {1, 3, 10, 0, 4, 10}, {}, {5, 5, 5, 5, 5, 1, 1, 1}, 0},
        // DNA at 30000 and the second location; the new-perp draw (51 > 50) allows one, but no
        // perpetrator is left undiscovered; T(1 x 0.5 + 0.5) = 1 new suspect; the rest is
        // suspect information.
        BudgetCase{"DnaAndDraws", 60, 30000, 2, false, true, {3, 0, 0, 1, 3, 20}, {0, 0, 51},
                   {7, 8, 6, 2, 1, 1, 1, 1, 1, 1, 1, 1}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the bag rule

TEST_F(LocationBoardTest, TilesGoToTheBagSlotsUntilItIsFullButAMatchStillTakesTheTop) {
    // Eight tiles with one pair among them: face 14 at indices 4 and 6. Index 4 is the fifth tile
    // taken, so it ends on top of the full bag.
    DealCells(Row({10, 11, 12, 13, 14, 15, 14, 16}));
    Settle();
    std::vector<TessaryTile*> tiles;
    for (int i = 0; i < 8; ++i) tiles.push_back(At(2 + 4 * i, 2));
    // Throws away what the deal made the board ask for, so the list checked at the end holds only
    // the clicks' calls.
    host.Take();

    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        ClickTile(tiles[size_t(k)]);
        EXPECT_TRUE(tiles[size_t(k)]->IsBagged());
        // Slots run from right to left, 35 pixels apart: 730, 695, 660, 625 and 590 for k = 0 to
        // 4.
        EXPECT_EQ(tiles[size_t(k)]->GetTargetX(), 730 - 35 * k);
        EXPECT_EQ(tiles[size_t(k)]->GetTargetY(), 549);
        EXPECT_TRUE(board->IsUndoAvailable());
        EXPECT_FALSE(Button(LocationBoard::kUndoButton)->IsDisabled());
        Settle();
        // Once settled, the tile has to stand exactly on its target, not just near it.
        EXPECT_EQ(tiles[size_t(k)]->mX, 730 - 35 * k);
    }
    EXPECT_EQ(Played("SOUND_TILE_WOOSH"), 5);

    // A sixth tile that matches nothing is refused.
    ClickTile(tiles[5]);
    EXPECT_FALSE(tiles[5]->IsBagged());
    EXPECT_EQ(board->Bag().Size(), 5u);
    // The refused tile is still on the board, and only once.
    EXPECT_EQ(std::count(board->Tiles().begin(), board->Tiles().end(), tiles[5]), 1);
    EXPECT_EQ(Played("SOUND_NEGATIVE"), 1);

    // The top tile's partner is taken even with the bag full, and lands to its left.
    ClickTile(tiles[6]);
    EXPECT_EQ(board->Bag().Size(), 4u);
    EXPECT_TRUE(tiles[6]->IsRemoved());
    EXPECT_TRUE(tiles[4]->IsRemoved());
    // The top tile waits in the fifth slot at 590, so its partner lands at 590 - 31 = 559.
    EXPECT_EQ(tiles[6]->GetTargetX(), 590 - 31);
    EXPECT_EQ(tiles[6]->GetTargetY(), 549);
    // A match cannot be undone, even though four tiles are still in the bag.
    EXPECT_FALSE(board->IsUndoAvailable());
    EXPECT_TRUE(Button(LocationBoard::kUndoButton)->IsDisabled());
    ASSERT_EQ(board->PendingPairs().size(), 1u);
    // The tile clicked last comes first in the pair, the one from the bag second.
    EXPECT_EQ(board->PendingPairs()[0].first, tiles[6]);
    EXPECT_EQ(board->PendingPairs()[0].second, tiles[4]);
    // Five tiles set aside and one matched; the refused click makes no such sound.
    EXPECT_EQ(Played("SOUND_TILE_WOOSH"), 6);
    // Seven clicks give seven requests for tip 1, the refused one included. Only the match touches
    // the timer.
    EXPECT_EQ(host.Take(), (Calls{"tip 1", "tip 1", "tip 1", "tip 1", "tip 1", "tip 1", "tip 1", "touch timer"}));
}

// Two reasons for a click to have no effect: a tile lying on top, and the lock that a running
// breakthrough puts on the board.
TEST_F(LocationBoardTest, ClicksOnCoveredTilesOrDuringARevealAreIgnored) {
    DealCells({{2, 2, 1, 10}, {2, 2, 2, 11}, {10, 2, 1, 10}, {14, 2, 1, 11}});
    Settle();
    // The covered tile shows a strip along its right and bottom edges.
    TessaryTile* covered = At(2, 2, 1);
    const Point at = covered->AbsolutePosition();
    const Point corner{at.x + covered->mWidth - 2, at.y + covered->mHeight - 2};
    // Makes sure the click really reaches the covered tile. If it hit the upper one or nothing,
    // the empty bag would prove little.
    ASSERT_EQ(h.Widgets().WidgetAt(corner.x, corner.y), covered);
    h.Click(corner.x, corner.y);
    EXPECT_TRUE(board->Bag().IsEmpty());

    profile.breakthroughsAvailable = 1;
    board->StartBreakthrough();
    ASSERT_TRUE(board->IsLocked());
    // This tile is free and could be taken on an unlocked board, so only the lock can be what
    // stops it.
    ClickTile(At(14, 2));
    EXPECT_TRUE(board->Bag().IsEmpty());
    EXPECT_TRUE(host.Take().empty());
}

struct StuckTipCase {
    const char* name;
    bool classic;
    bool withProfile;
    // Calls expected from the fifth click, with the tip 1 of every click left out.
    Calls expected;
};

class StuckTip : public LocationBoardTest, public ::testing::WithParamInterface<StuckTipCase> {};

// The tip depends on a pending flag in the profile, which is cleared when the tip opens. Without a
// profile there is no flag and no tip, while classic mode makes no difference.
TEST_P(StuckTip, OpensOnceWhenTheBagLeavesNoMove) {
    const StuckTipCase& c = GetParam();
    board->SetClassicMode(c.classic);
    host.profile = c.withProfile ? &profile : nullptr;
    DealCells(Row({10, 11, 12, 13, 14, 15}));
    Settle();
    // Faces 10 to 13 differ, so four slots fill without a match and one stays free.
    for (int k = 0; k < 4; ++k) ClickTile(At(2 + 4 * k, 2));
    Settle();
    host.Take();

    // The fifth tile fills the bag and nothing matches its top.
    ClickTile(At(18, 2));
    Calls calls = host.Take();
    // Every click asks for tip 1 as well; removing those leaves just the calls this test is about.
    calls.erase(std::remove(calls.begin(), calls.end(), "tip 1"), calls.end());
    EXPECT_EQ(calls, c.expected);
    if (c.withProfile) { EXPECT_FALSE(profile.tipPending[LocationBoard::kTipStuck]); }

    // Taken back and set aside again: the tip does not come twice.
    Settle();
    // Frees the fifth slot again. The tile taken back is the last in the board's list, which is
    // how the next click finds it.
    board->Undo();
    Settle();
    ClickTile(board->Tiles().back());
    calls = host.Take();
    calls.erase(std::remove(calls.begin(), calls.end(), "tip 1"), calls.end());
    EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, StuckTip,
                         ::testing::Values(StuckTipCase{"Case", false, true, {"tutorial 10 step 12", "pause timer"}},
                                           StuckTipCase{"Classic", true, true, {"tutorial 10 step 12", "pause timer"}},
                                           StuckTipCase{"NoProfile", false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- rewards

struct RewardCase {
    const char* name;
    int type;
    bool classic;
    // Calls made once the pair has landed, without those of the clicks.
    Calls expected;
    const char* sound;
};

class PairReward : public LocationBoardTest, public ::testing::WithParamInterface<RewardCase> {};

// Plays one pair of each type and checks everything its reward touches: the controller's calls,
// the sound, the way the tiles leave, the buttons and the profile.
TEST_P(PairReward, FollowsTheTypeOfTheTileClickedLast) {
    const RewardCase& c = GetParam();
    board->SetClassicMode(c.classic);
    // An ordinary pair stays behind so the board does not end.
    DealCells({{2, 2, 1, 7, c.type}, {6, 2, 1, 7, c.type}, {10, 2, 1, 20}, {14, 2, 1, 20}});
    board->SetActive(true);
    // Disabled by hand first, so that an enabled button at the end can only come from the reward.
    Button(LocationBoard::kBreakthroughButton)->SetDisabled(true);
    Settle();
    TessaryTile* first = At(2, 2);
    TessaryTile* second = At(6, 2);
    ClickTile(first);
    Settle();
    ClickTile(second);
    EXPECT_EQ(host.Take(), (Calls{"tip 1", "tip 1", "touch timer"}));

    // Still in flight: the reward waits.
    board->ProcessMatchedPairs();
    EXPECT_EQ(board->PendingPairs().size(), 1u);
    EXPECT_TRUE(host.calls.empty());

    Settle();
    EXPECT_EQ(host.Take(), c.expected);
    EXPECT_EQ(Played(c.sound), 1);
    // One for each of the two clicks, and one more when the paid pair flies off.
    EXPECT_EQ(Played("SOUND_TILE_WOOSH"), 3);
    for (const TessaryTile* tile : {first, second}) {
        // The targets lie beyond the right edge of the 800 x 600 window and above or below it, so
        // the tiles end out of sight. The exact spot is random, hence ranges.
        EXPECT_GE(tile->GetTargetX(), 820);
        EXPECT_LT(tile->GetTargetX(), 1020);
        const double y = tile->GetTargetY();
        EXPECT_TRUE((y >= -300 && y < -100) || (y >= 620 && y < 820)) << y;
    }
    // Types 1 to 6 add to the case file and make its button pulse. Types 7 and 8 are special too
    // but give time or a breakthrough instead.
    const bool clue = c.type >= 1 && c.type <= 6;
    EXPECT_EQ(Button(LocationBoard::kCaseFileButton)->IsPulsing(), clue);
    EXPECT_EQ(Button(LocationBoard::kBreakthroughButton)->IsPulsing(), c.type == 8);
    EXPECT_EQ(Button(LocationBoard::kBreakthroughButton)->IsDisabled(), c.type != 8);
    // The profile started without a breakthrough, so a pair of type 8 brings it to exactly one and
    // the others leave it at zero.
    EXPECT_EQ(profile.breakthroughsAvailable, c.type == 8 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PairReward,
    ::testing::Values(RewardCase{"Ordinary", 0, false, {}, "SOUND_TILE_MATCH"},
                      RewardCase{"SuspectInfo", 1, false, {"clue 1"}, "SOUND_TILE_MATCH_SUSPECT_INFO"},
                      RewardCase{"NewSuspect", 2, false, {"clue 2"}, "SOUND_TILE_MATCH_SUSPECT_INFO"},
                      RewardCase{"NewPerp", 3, false, {"clue 3"}, "SOUND_TILE_MATCH_SUSPECT_INFO"},
                      RewardCase{"Alibi", 4, false, {"clue 4"}, "SOUND_TILE_MATCH_SUSPECT_INFO"},
                      RewardCase{"PerpInfo", 5, false, {"clue 5"}, "SOUND_TILE_MATCH_SUSPECT_INFO"},
                      RewardCase{"Dna", 6, false, {"clue 6"}, "SOUND_TILE_MATCH_SUSPECT_INFO"},
                      RewardCase{"TimeBonus", 7, false, {"minutes 2", "tip 19"}, "SOUND_TILE_MATCH_SUSPECT_INFO"},
                      RewardCase{"Breakthrough", 8, false, {"tip 18"}, "SOUND_TECH_AVAILABLE"},
                      RewardCase{"Classic", 0, true, {"score 50"}, "SOUND_TILE_MATCH"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    // The action that takes the board away while a matched pair is still in flight.
    std::function<void(LocationBoard&)> leave;
};

class PendingReward : public LocationBoardTest, public ::testing::WithParamInterface<LeaveCase> {};

// A matched pair belongs to the player even if it never lands. Both ways of leaving must pay it at
// once and drop it from the list, or it would be lost or paid twice.
TEST_P(PendingReward, IsPaidWhenTheBoardIsLeftOrDealtAgain) {
    DealCells({{2, 2, 1, 0, 5}, {6, 2, 1, 0, 5}, {10, 2, 1, 20}, {14, 2, 1, 20}});
    board->SetActive(true);
    Settle();
    ClickTile(At(2, 2));
    Settle();
    // Not settled afterwards on purpose: the pair must still be pending when the board is left.
    ClickTile(At(6, 2));
    host.Take();
    ASSERT_EQ(board->PendingPairs().size(), 1u);

    GetParam().leave(*board);
    EXPECT_EQ(host.Take(), (Calls{"clue 5"}));
    EXPECT_TRUE(board->PendingPairs().empty());
    // Long enough for a reward left in some queue to come through a second time.
    h.Step(100);
    EXPECT_TRUE(host.Take().empty()) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Ways, PendingReward,
                         ::testing::Values(LeaveCase{"FadeOut", [](LocationBoard& b) { b.FadeOut(); }},
                                           LeaveCase{"Deal", [](LocationBoard& b) { b.Deal("2,2,1|6,2,1", 1); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the end of a board

TEST_F(LocationBoardTest, AClearedBoardEndsOnceAndAnEmptyBoardWithABagEndsStuck) {
    // One pair only, so that matching it clears both the board and the bag.
    DealCells(Row({10, 10}));
    board->SetActive(true);
    Settle();
    ClickTile(At(2, 2));
    Settle();
    ClickTile(At(6, 2));
    Settle();
    StepToCheck();
    Calls calls = host.Take();
    // Counted and not compared as a whole list, because the clicks leave tips and timer calls in
    // it too.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "finished 1"), 1);
    EXPECT_FALSE(board->IsActive());
    // An inactive board must not report its end again on later checks.
    h.Step(100);
    EXPECT_TRUE(host.Take().empty());

    // Two tiles that never meet: both in the bag, nothing on the board.
    DealCells(Row({10, 11}));
    board->SetActive(true);
    Settle();
    ClickTile(At(2, 2));
    ClickTile(At(6, 2));
    Settle();
    StepToCheck();
    calls = host.Take();
    // The report carries 0 here and 1 above: an empty board counts as cleared only when the bag is
    // empty as well.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "finished 0"), 1);
    EXPECT_FALSE(board->IsActive());
}

// With five different faces in the bag and one tile left there is no move, but taking a tile back
// would open one. The board therefore must not end by itself.
TEST_F(LocationBoardTest, AStuckBoardWaitsWhileUndoCanHelp) {
    DealCells(Row({10, 11, 12, 13, 14, 15}));
    board->SetActive(true);
    Settle();
    for (int k = 0; k < 5; ++k) ClickTile(At(2 + 4 * k, 2));
    Settle();
    ASSERT_FALSE(board->FindMove());
    h.Step(200);
    Calls calls = host.Take();
    // Matches the start of the text, so that an end of either kind would be noticed.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("finished", 0) == 0; }), 0);
    EXPECT_TRUE(board->IsActive());

    board->Undo();
    Settle();
    // With a slot free again, any free tile can be set aside, which already counts as a move.
    EXPECT_EQ(board->Bag().Size(), 4u);
    EXPECT_TRUE(board->FindMove());
    h.Step(100);
    EXPECT_TRUE(board->IsActive());
}

// ---------------------------------------------------------------- fades and counters

struct FadeInCase {
    const char* name;
    bool classic;
    int reputation;
    int casesStarted;
    // Calls expected over the whole fade in.
    Calls expected;
    bool active;
};

class FadeIn : public LocationBoardTest, public ::testing::WithParamInterface<FadeInCase> {};

// Case and Interrogations differ only in reputation and cases started, which bring tip 24. The
// Classic row has the same high values, so its empty list shows that the mode alone holds the tips
// back; the fade in does not activate that board either.
TEST_P(FadeIn, ShowsTheTipsAndStartsTheBoard) {
    const FadeInCase& c = GetParam();
    board->SetClassicMode(c.classic);
    profile.reputation = c.reputation;
    profile.casesStarted = c.casesStarted;
    DealCells(Row({10, 10}));
    // Starts hidden, so that the fade in has to show the board itself.
    board->SetVisible(false);
    board->FadeIn();
    h.Step(60);
    EXPECT_EQ(host.Take(), c.expected);
    EXPECT_EQ(board->IsActive(), c.active);
    EXPECT_EQ(board->Alpha(), 255);

    // Leaving works the same in all three cases: the board ends hidden and inactive.
    board->FadeOut();
    h.Step(60);
    EXPECT_FALSE(board->IsVisible());
    EXPECT_FALSE(board->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Modes, FadeIn,
                         ::testing::Values(FadeInCase{"Case", false, 0, 1, {"tip 0"}, true},
                                           FadeInCase{"Interrogations", false, 1000, 3, {"tip 0", "tip 24"}, true},
                                           FadeInCase{"Classic", true, 1000, 3, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocationBoardTest, CountersSetTheHudButtons) {
    GameUI* hud = board->GetGameUI();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(board->Children().front(), hud) << "the display lies below the tiles";
    EXPECT_EQ(hud->Mode(), HUD_MODE_LOCATION);

    // Everything starts disabled, so each enabled button below was enabled by InitCounters.
    hud->SetButtonsDisabled(HUD_BUTTONS_ALL, true);
    profile.breakthroughsAvailable = 1;
    board->InitCounters();
    EXPECT_FALSE(Button(LocationBoard::kShuffleButton)->IsDisabled());
    // Nothing has been dealt or set aside, so there is nothing to undo.
    EXPECT_TRUE(Button(LocationBoard::kUndoButton)->IsDisabled());
    EXPECT_FALSE(Button(LocationBoard::kBreakthroughButton)->IsDisabled());

    profile.breakthroughsAvailable = 0;
    board->InitCounters();
    EXPECT_TRUE(Button(LocationBoard::kBreakthroughButton)->IsDisabled());

    // Without a profile, and in a classic game, the breakthrough button is left as it is.
    hud->SetButtonsDisabled(LocationBoard::kBreakthroughButton, false);
    host.profile = nullptr;
    board->InitCounters();
    EXPECT_FALSE(Button(LocationBoard::kBreakthroughButton)->IsDisabled());
    host.profile = &profile;
    // The profile is back, so now classic mode alone has to keep the button untouched.
    board->SetClassicMode(true);
    board->InitCounters();
    EXPECT_FALSE(Button(LocationBoard::kBreakthroughButton)->IsDisabled());
}

// ---------------------------------------------------------------- the breakthrough

struct KindCase {
    const char* name;
    // The rows use 0, 2000 and 8000 for the scanner, night vision and the centrifuge.
    int reputation; // picks the effect by rank
    int effectId;
    const char* startSound; // null: none
    // Two draws choose the types of the two pairs. The scanner takes three more for its beam,
    // which makes 5.
    size_t draws;           // NextRandom values the start takes: the pairs' types, the beam's tint
    int glowAtEnd;          // -1: not known, the glow may have run out before the effect did
};

class Breakthrough : public LocationBoardTest, public ::testing::WithParamInterface<KindCase> {};

// The types are chosen at the start and kept in the reveal list, while the tiles stay ordinary
// until the effect reveals them. Board and button stay locked until the last one is done.
TEST_P(Breakthrough, TurnsTwoOrdinaryPairsIntoCluePairsUnderItsEffect) {
    const KindCase& c = GetParam();
    profile.reputation = c.reputation;
    profile.breakthroughsAvailable = 2;
    // Two ordinary pairs, one tile of them covered, and two special pairs the search passes over.
    DealCells({{2, 2, 1, 30}, {2, 2, 2, 31}, {10, 2, 1, 30}, {14, 2, 1, 31},
               {18, 2, 1, 0, 7}, {22, 2, 1, 0, 7}, {26, 2, 1, 0, 8}, {30, 2, 1, 0, 8}});
    board->SetActive(true);
    Settle();
    // Looked up before the start, because an effect may move tiles away from the positions At()
    // searches.
    const std::set<TessaryTile*> ordinary = {At(2, 2, 1), At(2, 2, 2), At(10, 2), At(14, 2)};
    host.Take();
    ScriptedRandom random({1, 0}); // the first pair found becomes perpetrator information, the second suspect

    board->StartBreakthrough();

    ASSERT_EQ(board->RevealList().size(), 4u);
    std::set<TessaryTile*> chosen;
    // The list holds the two tiles of a pair next to each other, so the pairs start at 0 and 2.
    for (size_t k = 0; k < 4; k += 2) {
        const auto& a = board->RevealList()[k];
        const auto& b = board->RevealList()[k + 1];
        EXPECT_EQ(a.tile->GetFace(), b.tile->GetFace());
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.type, k == 0 ? TILE_TYPE_PERP_INFO : TILE_TYPE_SUSPECT_INFO);
        chosen.insert(a.tile);
        chosen.insert(b.tile);
    }
    // Compared as sets, since the order in which the pairs are found does not matter here. A
    // covered tile is chosen like a free one.
    EXPECT_EQ(chosen, ordinary);
    EXPECT_EQ(random.Draws(), c.draws);
    EXPECT_TRUE(board->IsLocked());
    EXPECT_EQ(profile.breakthroughsAvailable, 1);
    // One breakthrough is left, yet the button stays disabled while the reveal runs.
    EXPECT_TRUE(Button(LocationBoard::kBreakthroughButton)->IsDisabled());
    Effect* effect = OnlyEffect(*board);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mId, c.effectId);
    if (c.startSound) { EXPECT_EQ(Played(c.startSound), 1); }
    for (TessaryTile* tile : ordinary) EXPECT_EQ(tile->GetType(), TILE_TYPE_ORDINARY) << "faces stay until revealed";

    // Every effect has to end by itself; the limit turns a reveal that hangs into a failure.
    ASSERT_TRUE(h.StepUntil([&] { return !board->IsLocked(); }, 3000)) << "the reveal never ended";
    std::set<int> typesSeen;
    for (TessaryTile* tile : ordinary) {
        EXPECT_TRUE(tile->GetType() == TILE_TYPE_PERP_INFO || tile->GetType() == TILE_TYPE_SUSPECT_INFO);
        EXPECT_EQ(tile->GetFace(), SpecialTileFace(tile->GetType()));
        if (c.glowAtEnd >= 0) { EXPECT_EQ(tile->IsGlowing(), c.glowAtEnd == 1); }
        typesSeen.insert(tile->GetType());
    }
    // Two pairs got two different types, so both must have reached the tiles.
    EXPECT_EQ(typesSeen.size(), 2u);
    EXPECT_TRUE(board->RevealList().empty());
    EXPECT_FALSE(Button(LocationBoard::kBreakthroughButton)->IsDisabled()) << "one breakthrough is left";
    // The special pairs keep the types they were dealt with.
    EXPECT_EQ(At(18, 2)->GetType(), TILE_TYPE_TIME_BONUS);
    EXPECT_EQ(At(26, 2)->GetType(), TILE_TYPE_BREAKTHROUGH);
    // The centrifuge moves the tiles about, so afterwards each one has to be back at its own
    // place.
    if (c.effectId == EFFECT_ID_CENTRIFUGE) {
        Settle();
        for (const TessaryTile* tile : board->Tiles()) {
            EXPECT_EQ(tile->mX, tile->GetHomeX());
            EXPECT_EQ(tile->mY, tile->GetHomeY());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Breakthrough,
                         ::testing::Values(KindCase{"Scanner", 0, EFFECT_ID_SCANNER, "SOUND_SCANNER", 5, -1},
                                           KindCase{"NightVision", 2000, EFFECT_ID_NIGHT_VISION, nullptr, 2, 0},
                                           KindCase{"Centrifuge", 8000, EFFECT_ID_CENTRIFUGE, "SOUND_CENTRIFUGE", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    // Brings about the reason for the refusal, after the deal and before the start under test.
    std::function<void(PlayerProfile&, RecordingHost&, LocationBoard&)> arrange;
    int negativeSounds;
};

class BreakthroughRefused : public LocationBoardTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused start must cost nothing: same number of breakthroughs, no new effect and no lock.
TEST_P(BreakthroughRefused, LeavesTheBoardAndTheBreakthroughAlone) {
    profile.breakthroughsAvailable = 1;
    DealCells({{2, 2, 1, 30}, {6, 2, 1, 30}, {10, 2, 1, 0, 7}, {14, 2, 1, 0, 7}});
    Settle();
    GetParam().arrange(profile, host, *board);
    // Read after arrange, which may itself change the number or start a first breakthrough.
    const int before = profile.breakthroughsAvailable;
    const size_t effects = board->GetEffectManager()->Effects().size();
    const std::vector<TessaryTile*> order = board->Tiles();

    board->StartBreakthrough();

    EXPECT_EQ(profile.breakthroughsAvailable, before);
    EXPECT_EQ(board->GetEffectManager()->Effects().size(), effects);
    // Only the empty board answers with the refusal sound; the other cases are refused silently.
    EXPECT_EQ(Played("SOUND_NEGATIVE"), GetParam().negativeSounds);
    // In that case the lock and the list belong to the first breakthrough, which goes on.
    if (std::string(GetParam().name) != "AlreadyRunning") {
        EXPECT_FALSE(board->IsLocked());
        EXPECT_TRUE(board->RevealList().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakthroughRefused,
    ::testing::Values(
        RefusalCase{"EmptyBoard", [](PlayerProfile&, RecordingHost&, LocationBoard& b) { b.Deal("", 0); }, 1},
        RefusalCase{"NoProfile", [](PlayerProfile&, RecordingHost& host, LocationBoard&) { host.profile = nullptr; }, 0},
        RefusalCase{"NoneLeft", [](PlayerProfile& p, RecordingHost&, LocationBoard&) { p.breakthroughsAvailable = 0; }, 0},
        RefusalCase{"NoOrdinaryPair",
                    [](PlayerProfile&, RecordingHost&, LocationBoard& b) {
                        // Makes every tile special, which leaves the search without an ordinary
                        // pair.
                        for (TessaryTile* t : b.Tiles()) t->SetSpecialType(TILE_TYPE_ALIBI);
                    },
                    0},
        RefusalCase{"AlreadyRunning",
                    [](PlayerProfile& p, RecordingHost&, LocationBoard& b) {
                        // Two to begin with: the first start uses one, so the second is refused
                        // because a reveal is running and not because none are left.
                        p.breakthroughsAvailable = 2;
                        b.StartBreakthrough();
                    },
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// Places the beam by hand and calls the board's update directly, so no time passes and each
// position is judged alone.
TEST_F(LocationBoardTest, TheScannerRevealsATileOnlyWithTheBeamInsideItsSpan) {
    profile.breakthroughsAvailable = 1;
    DealCells(Row({30, 30, 31, 31}));
    Settle();
    board->StartBreakthrough();
    auto* scanner = dynamic_cast<ScannerEffect*>(OnlyEffect(*board));
    ASSERT_NE(scanner, nullptr);
    ASSERT_EQ(board->RevealList().size(), 4u);
    TessaryTile* tile = board->RevealList()[0].tile;
    const int left = tile->mX;

    // Both edges lie outside the span: a beam exactly on the left or right edge reveals nothing,
    // and the list keeps its four entries.
    for (double beam : {double(left), double(left + tile->mWidth)}) {
        scanner->SetBeam(beam, 1.0);
        board->OnEffectUpdated(scanner);
        EXPECT_EQ(tile->GetType(), TILE_TYPE_ORDINARY) << "beam at " << beam;
        EXPECT_EQ(board->RevealList().size(), 4u);
    }
    // One pixel inside is enough. Only this tile leaves the list, as the beam stands on no other.
    scanner->SetBeam(left + 1, 1.0);
    board->OnEffectUpdated(scanner);
    EXPECT_NE(tile->GetType(), TILE_TYPE_ORDINARY);
    EXPECT_TRUE(tile->IsGlowing());
    EXPECT_EQ(board->RevealList().size(), 3u);
}

// Reveals depend on where the beam is at an update, so a long frame can carry it over every tile.
// What is left in the list when the effect ends has to be revealed then.
TEST_F(LocationBoardTest, ABeamThatSkipsATileInALongFrameStillRevealsItAtTheEnd) {
    profile.breakthroughsAvailable = 1;
    DealCells(Row({30, 30, 31, 31}));
    Settle();
    board->StartBreakthrough();
    auto* scanner = dynamic_cast<ScannerEffect*>(OnlyEffect(*board));
    ASSERT_NE(scanner, nullptr);
    // Straight to the right edge and back without ever standing on a tile.
    scanner->SetBeam(790, 1.0);
    // A step this large finishes the pass to the right in one go; the next one does the same for
    // the way back.
    scanner->UpdateByFraction(30.0f);
    ASSERT_EQ(scanner->PassesDone(), 1);
    scanner->SetBeam(5, -1.0);
    scanner->UpdateByFraction(30.0f);
    ASSERT_EQ(scanner->PassesDone(), 2);
    h.Step(3);
    EXPECT_FALSE(board->IsLocked());
    // All four tiles were skipped, and none may stay ordinary.
    for (const TessaryTile* tile : board->Tiles()) EXPECT_NE(tile->GetType(), TILE_TYPE_ORDINARY);
}

// Takes only the reputation and the effect id from KindCase; the other fields go unused here.
class RedealDuringReveal : public LocationBoardTest, public ::testing::WithParamInterface<KindCase> {};

// The reveal list and the effect refer to tiles of the old deal, so a new deal has to drop both
// before anything touches tiles that are gone.
TEST_P(RedealDuringReveal, CancelsTheRevealAndTheLock) {
    profile.reputation = GetParam().reputation;
    profile.breakthroughsAvailable = 2;
    DealCells(Row({30, 30, 31, 31, 32, 32}));
    Settle();
    board->StartBreakthrough();
    h.Step(30);
    // Shows that the reveal is still running, without which the new deal would have nothing to
    // cancel.
    ASSERT_TRUE(board->IsLocked());

    DealCells(Row({40, 40, 41, 41}));
    EXPECT_FALSE(board->IsLocked());
    EXPECT_TRUE(board->RevealList().empty());
    // Other effects may go on; only the breakthrough's own has to be gone.
    for (const Effect* e : board->GetEffectManager()->Effects()) EXPECT_NE(e->mId, GetParam().effectId);
    // One of the two breakthroughs is left, so cancelling must also give the button back.
    EXPECT_FALSE(Button(LocationBoard::kBreakthroughButton)->IsDisabled());
    // Long enough for a reveal that survived the deal to show itself by changing one of the new
    // tiles.
    h.Step(500);
    for (const TessaryTile* tile : board->Tiles()) EXPECT_EQ(tile->GetType(), TILE_TYPE_ORDINARY);
    EXPECT_EQ(board->GetGameUI()->MagnifiedTile(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RedealDuringReveal,
                         ::testing::Values(KindCase{"Scanner", 0, EFFECT_ID_SCANNER, nullptr, 5, -1},
                                           KindCase{"NightVision", 2000, EFFECT_ID_NIGHT_VISION, nullptr, 2, 0},
                                           KindCase{"Centrifuge", 8000, EFFECT_ID_CENTRIFUGE, nullptr, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The display keeps a pointer to the tile under the mouse, which must follow the mouse and must
// not outlive the tile.
TEST_F(LocationBoardTest, TheMagnifierFollowsTheTileUnderTheMouse) {
    DealCells(Row({10, 11}));
    Settle();
    TessaryTile* a = At(2, 2);
    TessaryTile* b = At(6, 2);
    h.MoveMouse(Harness::CentreOf(a).x, Harness::CentreOf(a).y);
    EXPECT_EQ(board->GetGameUI()->MagnifiedTile(), a);
    h.MoveMouse(Harness::CentreOf(b).x, Harness::CentreOf(b).y);
    EXPECT_EQ(board->GetGameUI()->MagnifiedTile(), b);
    // The deal takes the tiles away: the magnifier lets go of them.
    DealCells(Row({12, 12}));
    EXPECT_EQ(board->GetGameUI()->MagnifiedTile(), nullptr);
}

// Deals once for each level from 1 to 10 and checks that the chosen layout is meant for that
// level.
TEST_F(LocationBoardTest, BuildsTheTwentyFourLayoutsAndDealsForARank) {
    // Has to be an ASSERT, because the loop indexes the board's layouts by the size of the
    // expected list.
    ASSERT_EQ(board->Layouts().size(), 24u);
    const std::vector<BoardLayout> expected = LocationBoardLayouts();
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(board->Layouts()[i].layoutId, expected[i].layoutId);
    for (int level = 1; level <= 10; ++level) {
        board->DealForLevel(level);
        // The choice may vary from run to run, so the layout is looked up by the id the board
        // reports instead of being predicted.
        const auto used = std::find_if(expected.begin(), expected.end(),
                                       [&](const BoardLayout& l) { return l.layoutId == board->LastLayoutId(); });
        ASSERT_NE(used, expected.end());
        // Both ends of a layout's level range are included.
        EXPECT_LE(used->minLevel, level);
        EXPECT_GE(used->maxLevel, level);
        // Special pairs are part of the layout's pairs and do not add tiles: a layout of 20 pairs
        // would give 40.
        EXPECT_EQ(board->Tiles().size(), size_t(2 * used->pairs));
    }
}
