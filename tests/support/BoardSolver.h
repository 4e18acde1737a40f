/*
 * Searches a private copy of a board's layout for an order of clicks that empties it. The
 * constructor turns tile pointers into indices, and `mTiles`, `mNodes` and `mGone` share that
 * index. Search and Take call each other: Search picks a candidate, Take applies it to `mGone` and
 * `mBag`, searches on and undoes it. Clicks made on the board after construction are not seen.
 */
#pragma once
// Finds clicks that clear a tile board from where it stands, as a player who can see every tile
// would: a free tile matching the bag's top clears both, any other free tile goes into the bag
// (five at most). Depth first, matches first, then tiles whose partner is nearly free; states
// already seen are not searched again.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"

namespace Sexy {

class BoardSolver {
public:
    explicit BoardSolver(const TessaryBoard& board) {
        for (const TessaryTile* t : board.Tiles()) mTiles.push_back(t);
        std::map<const TessaryTile*, int> index;
        for (size_t i = 0; i < mTiles.size(); ++i) index[mTiles[i]] = int(i);
        // A neighbour that is not among the board's tiles becomes -1, which Present counts as
        // absent, so it blocks nothing.
        auto find = [&](const TessaryTile* t) {
            auto it = index.find(t);
            return it == index.end() ? -1 : it->second;
        };
        for (const TessaryTile* t : mTiles) {
            Node n;
            // Tiles match when their keys are equal: face 3, type 2 gives 3 * 16 + 2 = 50. Bag
            // tiles get the same key below.
            n.key = t->GetFace() * 16 + t->GetType();
            for (const TessaryTile* a : t->Above()) n.above.push_back(find(a));
            for (const TessaryTile* l : t->Left()) n.left.push_back(find(l));
            for (const TessaryTile* r : t->Right()) n.right.push_back(find(r));
            mNodes.push_back(std::move(n));
        }
        for (const TessaryTile* b : board.Bag().Tiles()) mBag.push_back(b->GetFace() * 16 + b->GetType());
        mGone.assign(mTiles.size(), false);
    }

    // The tiles to click, in order; empty when no way was found.
    std::vector<const TessaryTile*> Solve() {
        mPlan.clear();
        mSeen.clear();
        mTried = 0;
        if (!Search()) return {};
        // Take appends its click while the recursion unwinds, so `mPlan` holds the last click
        // first.
        return std::vector<const TessaryTile*>(mPlan.rbegin(), mPlan.rend());
    }

private:
    struct Node {
        int key = 0;
        std::vector<int> above, left, right;
    };

    bool Present(int i) const { return i >= 0 && !mGone[size_t(i)]; }
    bool Free(int i) const {
        const Node& n = mNodes[size_t(i)];
        if (std::any_of(n.above.begin(), n.above.end(), [&](int j) { return Present(j); })) return false;
        const bool left = std::any_of(n.left.begin(), n.left.end(), [&](int j) { return Present(j); });
        const bool right = std::any_of(n.right.begin(), n.right.end(), [&](int j) { return Present(j); });
        return !(left && right);
    }
    // Adds up the tiles stacked over a tile: two above it, one of them covered by one more, cost
    // (1 + 0) + (1 + 1) = 3. A tile reached by two paths counts twice, and side neighbours do not
    // count. Past depth 8 a flat 50 ends the recursion.
    int Blockers(int i, int depth = 0) const {
        if (depth > 8) return 50;
        int cost = 0;
        for (int a : mNodes[size_t(i)].above)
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
    // Needs a free tile, and with `matchesTop` a bag whose top has the same key. The bag and
    // `mGone` are restored even on success, because Search tries its next candidate from the same
    // position and a repeated Solve starts from it too.
    bool Take(int i, bool matchesTop) {
        const int top = matchesTop ? mBag.back() : 0;
        mGone[size_t(i)] = true;
        if (matchesTop)
            mBag.pop_back();
        else
            mBag.push_back(mNodes[size_t(i)].key);
        const bool done = Search();
        if (matchesTop)
            mBag.push_back(top);
        else
            mBag.pop_back();
        mGone[size_t(i)] = false;
        if (done) mPlan.push_back(mTiles[size_t(i)]);
        return done;
    }
    bool Search() {
        if (std::all_of(mGone.begin(), mGone.end(), [](bool g) { return g; })) return mBag.empty();
        // The limit counts over the whole Solve, not per branch. A state seen before has already
        // failed, since a success ends the search at once.
        if (++mTried > 300000 || !mSeen.insert(State()).second) return false;
        std::vector<int> free;
        for (size_t i = 0; i < mNodes.size(); ++i)
            if (!mGone[i] && Free(int(i))) free.push_back(int(i));
        if (!mBag.empty())
            for (int i : free)
                if (mNodes[size_t(i)].key == mBag.back() && Take(i, true)) return true;
        if (mBag.size() >= 5) return false;
        std::vector<std::pair<int, int>> order;
        for (int i : free) {
            // 0 means a partner is free now; a partner locked only from the sides costs 1, one
            // under two uncovered tiles 1 + 2 = 3. With no partner left it stays 1000 and the tile
            // is not bagged, as nothing could clear it again.
            int best = 1000;
            for (size_t j = 0; j < mNodes.size(); ++j) {
                if (int(j) == i || mGone[j] || mNodes[j].key != mNodes[size_t(i)].key) continue;
                best = std::min(best, Free(int(j)) ? 0 : 1 + Blockers(int(j)));
            }
            if (best < 1000) order.emplace_back(best, i);
        }
        std::stable_sort(order.begin(), order.end());
        for (const auto& entry : order)
            if (Take(entry.second, false)) return true;
        return false;
    }

    std::vector<const TessaryTile*> mTiles;
    std::vector<Node> mNodes;
    std::vector<int> mBag;
    std::vector<bool> mGone;
    std::vector<const TessaryTile*> mPlan;
    std::set<std::string> mSeen;
    int mTried = 0;
};

} // namespace Sexy
