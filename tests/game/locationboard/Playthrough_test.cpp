// A location board of a case played to its end through the real application loop, by clicking
// its tiles: special pairs from the case file, rewards as they land, and a breakthrough of each
// kind on the way. Frames of each breakthrough and of a clue pair are saved for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "boards/hud/GameUI.h"
#include "tests/game/locationboard/LocationTestSupport.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/NightVisionEffect.h"
#include "ui/ScannerEffect.h"

using namespace Sexy;
using namespace locationtest;

namespace {

// Finds a way to clear the board from where it stands: matches with the bag's top and tiles set
// aside, the bag holding at most five, searched depth first with the likeliest moves first.
class Solver {
public:
    struct Move {
        const TessaryTile* tile;
    };

    explicit Solver(const LocationBoard& board) {
        for (const TessaryTile* t : board.Tiles()) mTiles.push_back(t);
        for (size_t i = 0; i < mTiles.size(); ++i) mIndex[mTiles[i]] = int(i);
        for (const TessaryTile* t : mTiles) {
            Node n;
            n.key = t->GetFace() * 16 + t->GetType();
            for (const TessaryTile* a : t->Above()) n.above.push_back(Find(a));
            for (const TessaryTile* l : t->Left()) n.left.push_back(Find(l));
            for (const TessaryTile* r : t->Right()) n.right.push_back(Find(r));
            mNodes.push_back(n);
        }
        for (const TessaryTile* b : board.Bag().Tiles()) mBag.push_back(b->GetFace() * 16 + b->GetType());
        mGone.assign(mTiles.size(), false);
    }

    // The moves, each a click on a board tile; empty when no way was found.
    std::vector<Move> Solve() {
        mPlan.clear();
        mVisited.clear();
        mNodesTried = 0;
        if (Search()) return std::vector<Move>(mPlan.rbegin(), mPlan.rend());
        return {};
    }

private:
    struct Node {
        int key;
        std::vector<int> above, left, right;
    };

    int Find(const TessaryTile* t) const {
        auto it = mIndex.find(t);
        return it == mIndex.end() ? -1 : it->second;
    }
    bool Present(int i) const { return i >= 0 && !mGone[size_t(i)]; }
    bool Free(int i) const {
        const Node& n = mNodes[size_t(i)];
        for (int a : n.above)
            if (Present(a)) return false;
        const bool left = std::any_of(n.left.begin(), n.left.end(), [&](int j) { return Present(j); });
        const bool right = std::any_of(n.right.begin(), n.right.end(), [&](int j) { return Present(j); });
        return !(left && right);
    }
    // Present tiles in the way of tile i.
    int Blockers(int i, int depth = 0) const {
        if (depth > 8) return 50;
        const Node& n = mNodes[size_t(i)];
        int cost = 0;
        for (int a : n.above)
            if (Present(a)) cost += 1 + Blockers(a, depth + 1);
        return cost;
    }
    std::string State() const {
        std::string key(mGone.size(), '0');
        for (size_t i = 0; i < mGone.size(); ++i) key[i] = mGone[i] ? '1' : '0';
        for (int b : mBag) {
            key.push_back(',');
            key.append(std::to_string(b));
        }
        return key;
    }
    bool Search() {
        bool any = false;
        for (bool g : mGone) any = any || !g;
        if (!any) return mBag.empty();
        if (++mNodesTried > 200000 || !mVisited.insert(State()).second) return false;

        std::vector<int> free;
        for (size_t i = 0; i < mNodes.size(); ++i)
            if (!mGone[i] && Free(int(i))) free.push_back(int(i));
        // A match with the top first.
        if (!mBag.empty()) {
            const int top = mBag.back();
            for (int i : free) {
                if (mNodes[size_t(i)].key != top) continue;
                mGone[size_t(i)] = true;
                mBag.pop_back();
                const bool done = Search();
                mBag.push_back(top);
                mGone[size_t(i)] = false;
                if (done) {
                    mPlan.push_back(Move{mTiles[size_t(i)]});
                    return true;
                }
            }
        }
        if (mBag.size() >= 5) return false;
        // Then a tile set aside: a partner that is free, or nearly, first.
        std::vector<std::pair<int, int>> order;
        for (int i : free) {
            int best = 1000;
            for (size_t j = 0; j < mNodes.size(); ++j) {
                if (int(j) == i || mGone[j] || mNodes[j].key != mNodes[size_t(i)].key) continue;
                best = std::min(best, Free(int(j)) ? 0 : 1 + Blockers(int(j)));
            }
            if (best < 1000) order.emplace_back(best, i);
        }
        std::stable_sort(order.begin(), order.end());
        for (const auto& [cost, i] : order) {
            (void)cost;
            mGone[size_t(i)] = true;
            mBag.push_back(mNodes[size_t(i)].key);
            const bool done = Search();
            mBag.pop_back();
            mGone[size_t(i)] = false;
            if (done) {
                mPlan.push_back(Move{mTiles[size_t(i)]});
                return true;
            }
        }
        return false;
    }

    std::vector<const TessaryTile*> mTiles;
    std::map<const TessaryTile*, int> mIndex;
    std::vector<Node> mNodes;
    std::vector<int> mBag;
    std::vector<bool> mGone;
    std::vector<Move> mPlan;
    std::set<std::string> mVisited;
    int mNodesTried = 0;
};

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
    std::vector<Solver::Move> plan = Solver(*board).Solve();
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
            plan = Solver(*board).Solve();
            ASSERT_FALSE(plan.empty()) << "no way through after breakthrough " << step;
            next = 0;
        }
        if (next < plan.size()) {
            const TessaryTile* tile = plan[next++].tile;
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
