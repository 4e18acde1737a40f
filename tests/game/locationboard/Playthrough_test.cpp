// A location board of a case played to its end through the real application loop, by clicking
// its tiles: special pairs from the case file, rewards as they land, and a breakthrough of each
// kind on the way. Frames of each breakthrough and of a clue pair are saved for a look.
#include <gtest/gtest.h>

#include <algorithm>

#include "boards/hud/GameUI.h"
#include "tests/game/locationboard/LocationTestSupport.h"
#include "tests/support/BoardSolver.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/NightVisionEffect.h"
#include "ui/ScannerEffect.h"

using namespace Sexy;
using namespace locationtest;

namespace {

class LocationPlaythrough : public LocationBoardTest {
protected:
    using Calls = std::vector<std::string>;

    int Count(const std::string& prefix) const {
        return int(std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    void Collect() {
        const Calls calls = host.Take();
        log.insert(log.end(), calls.begin(), calls.end());
    }
    // Runs a breakthrough of the kind the reputation picks, saving a frame in the middle of it.
    void Breakthrough(int reputation, int effectId, const std::string& shot) {
        profile.reputation = reputation;
        const int before = profile.breakthroughsAvailable;
        KestButton* button = Button(LocationBoard::kBreakthroughButton);
        ASSERT_FALSE(button->IsDisabled()) << shot;
        h.ClickWidget(button);
        ASSERT_TRUE(board->IsLocked()) << shot;
        const std::vector<Effect*> effects = board->GetEffectManager()->Effects();
        ASSERT_EQ(effects.size(), 1u);
        Effect* effect = effects.front();
        ASSERT_EQ(effect->mId, effectId);
        EXPECT_EQ(profile.breakthroughsAvailable, before - 1);
        revealed += int(board->RevealList().size() / 2);
        if (effectId == EFFECT_ID_SCANNER) {
            auto* scanner = static_cast<ScannerEffect*>(effect);
            ASSERT_TRUE(h.StepUntil([&] { return scanner->BeamX() > 420; }, 2000));
        } else if (effectId == EFFECT_ID_NIGHT_VISION) {
            auto* vision = static_cast<NightVisionEffect*>(effect);
            ASSERT_TRUE(h.StepUntil([&] { return vision->CurrentTarget() >= 1 && !vision->LockBoxes().empty(); }, 2000));
            h.Step(30);
        } else {
            h.Step(160);
        }
        Save(shot);
        ASSERT_TRUE(h.StepUntil([&] { return !board->IsLocked(); }, 3000)) << shot;
        Settle();
        Save(shot + "_after");
    }

    Calls log;
    int revealed = 0;
};

} // namespace

TEST_F(LocationPlaythrough, ACaseBoardIsPlayedToItsEndWithABreakthroughOfEachKind) {
    profile.reputation = 1000;
    profile.locationsEntered = 3;
    profile.casesStarted = 1;
    profile.breakthroughsAvailable = 3;
    host.counts = CaseCounts{0, 1, 3, 4, 5, 6};
    board->GetGameUI()->SetSceneBackground(2);
    board->GetGameUI()->SetCaption("Blue Anchor Bar");
    board->InitCounters();
    board->DealForLevel(profile.RankFromReputation());
    int cluePairs = 0, breakthroughPairs = 0;
    for (const TessaryTile* tile : board->Tiles()) {
        cluePairs += tile->GetType() >= 1 && tile->GetType() <= 6;
        breakthroughPairs += tile->GetType() == TILE_TYPE_BREAKTHROUGH;
    }
    cluePairs /= 2;
    breakthroughPairs /= 2;
    EXPECT_GT(cluePairs, 0);
    board->SetVisible(false);
    board->FadeIn();
    Settle();
    h.Step(60);
    ASSERT_TRUE(board->IsActive());
    Save("locationboard_dealt");

    bool savedClue = false;
    int step = 0;
    int moves = 0;
    std::vector<const TessaryTile*> plan = BoardSolver(*board).Solve();
    ASSERT_FALSE(plan.empty()) << "no way through this deal";
    size_t next = 0;
    while (Count("finished") == 0 && moves < 400) {
        // The three breakthroughs come early, while there are ordinary pairs to reveal; each
        // turns tiles into clue tiles, so the way through is found again.
        const int kinds[3][2] = {{1000, EFFECT_ID_SCANNER}, {2000, EFFECT_ID_NIGHT_VISION}, {8000, EFFECT_ID_CENTRIFUGE}};
        const char* shots[3] = {"locationboard_scanner", "locationboard_night_vision", "locationboard_centrifuge"};
        if (step < 3 && moves >= 4 * (step + 1)) {
            Breakthrough(kinds[step][0], kinds[step][1], shots[step]);
            if (HasFatalFailure()) return;
            profile.reputation = 1000;
            ++step;
            plan = BoardSolver(*board).Solve();
            ASSERT_FALSE(plan.empty()) << "no way through after breakthrough " << step;
            next = 0;
        }
        if (next < plan.size()) {
            const TessaryTile* tile = plan[next++];
            ASSERT_TRUE(tile->IsFree()) << "move " << moves;
            const int cluesBefore = Count("clue");
            ClickTile(tile);
            Settle();
            Collect();
            if (!savedClue && Count("clue") > cluesBefore) {
                Save("locationboard_clue_pair");
                EXPECT_TRUE(Button(LocationBoard::kCaseFileButton)->IsPulsing());
                savedClue = true;
            }
        } else {
            h.Step(20);
            Collect();
        }
        ++moves;
    }
    h.Step(40);
    Collect();

    EXPECT_EQ(step, 3);
    EXPECT_EQ(Count("finished"), 1);
    EXPECT_FALSE(board->IsActive());
    EXPECT_GT(revealed, 2);
    const bool cleared = Count("finished 1") == 1;
    if (cleared) {
        EXPECT_TRUE(board->Tiles().empty());
        EXPECT_TRUE(board->Bag().IsEmpty());
        // Every clue pair of the deal and of the breakthroughs was paid, once.
        EXPECT_EQ(Count("clue"), cluePairs + revealed);
        EXPECT_EQ(Count("tip 18"), breakthroughPairs);
        EXPECT_EQ(profile.breakthroughsAvailable, breakthroughPairs);
    }
    EXPECT_TRUE(savedClue);
    Save("locationboard_end");
}
