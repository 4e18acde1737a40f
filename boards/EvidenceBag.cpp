/*
 * Keeps set-aside tiles as a stack of pointers it never deletes; Push ignores null, so null from
 * Pop means empty.
 */
#include "boards/EvidenceBag.h"

#include <algorithm>

namespace Sexy {

void EvidenceBag::Push(TessaryTile* tile) {
    if (tile) mTiles.push_back(tile);
}

TessaryTile* EvidenceBag::Pop() {
    if (mTiles.empty()) return nullptr;
    TessaryTile* top = mTiles.back();
    mTiles.pop_back();
    return top;
}

bool EvidenceBag::Contains(const TessaryTile* tile) const {
    return std::find(mTiles.begin(), mTiles.end(), tile) != mTiles.end();
}

} // namespace Sexy
