#pragma once
// The tiles the player has set aside, oldest first; the last one in is the top, the only one a
// click can match or an undo can take back.
#include <cstddef>
#include <vector>

namespace Sexy {

class TessaryTile;

class EvidenceBag {
public:
    // The click rules refuse a tile beyond this many.
    static constexpr std::size_t kCapacity = 5;

    void Push(TessaryTile* tile);
    // Takes the top tile out; null when the bag is empty.
    TessaryTile* Pop();
    TessaryTile* Top() const { return mTiles.empty() ? nullptr : mTiles.back(); }
    TessaryTile* Oldest() const { return mTiles.empty() ? nullptr : mTiles.front(); }
    bool Contains(const TessaryTile* tile) const;

    std::size_t Size() const { return mTiles.size(); }
    bool IsEmpty() const { return mTiles.empty(); }
    bool IsFull() const { return mTiles.size() == kCapacity; }
    void Clear() { mTiles.clear(); }
    const std::vector<TessaryTile*>& Tiles() const { return mTiles; }

private:
    std::vector<TessaryTile*> mTiles;
};

} // namespace Sexy
