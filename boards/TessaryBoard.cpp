#include "boards/TessaryBoard.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "res/Res.h"
#include "boards/TessaryTile.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/StringSplit.h"

namespace Sexy {

namespace {

// SplitString gives nothing for a text without the separator; a layout text of one entry still
// holds that entry.
std::vector<std::string> SplitPieces(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (SplitString(text, separator, pieces, false) == 0 && !text.empty()) pieces.push_back(text);
    return pieces;
}

} // namespace

BoardLayout::BoardLayout(std::string layoutText, int pairCount, int minimumLevel, int maximumLevel, int id)
    : text(std::move(layoutText)), pairs(pairCount), minLevel(minimumLevel), maxLevel(maximumLevel), layoutId(id) {}

bool TilePlacementLess(const TessaryTile* a, const TessaryTile* b) {
    if (a->GetGridZ() != b->GetGridZ()) return a->GetGridZ() < b->GetGridZ();
    if (a->GetGridY() != b->GetGridY()) return a->GetGridY() < b->GetGridY();
    return a->GetGridX() < b->GetGridX();
}

bool TileDealOrderLess(const TessaryTile* a, const TessaryTile* b) { return a->GetDealIndex() < b->GetDealIndex(); }

TessaryBoard::TessaryBoard()
    : mEffectManager(std::make_unique<EffectManager>(this, this)),
      mDialogManager(std::make_unique<DialogManager>(this)),
      mGrid(size_t(kGridWidth) * kGridHeight * kGridLayers, nullptr) {}

TessaryBoard::~TessaryBoard() {
    mEffectManager.reset();
    mDialogManager.reset();
    for (TessaryTile* tile : mTiles) RemoveChild(tile);
    for (TessaryTile* tile : mEvidenceBag.Tiles()) RemoveChild(tile);
    for (TessaryTile* tile : mRemoved) RemoveChild(tile);
    mPendingPairs.clear();
    mHintA = mHintB = nullptr;
    DeleteAllTiles();
    mLayouts.clear();
}

// ---------------------------------------------------------------- widget

void TessaryBoard::Update() {
    Widget::Update();
    mEffectManager->Update();
    mDialogManager->ReapClosedDialogs(mUpdateCnt);
}

void TessaryBoard::UpdateByFraction(float fraction) { mEffectManager->UpdateByFraction(fraction); }

void TessaryBoard::Draw(Graphics* g) { mEffectManager->Draw(g); }

void TessaryBoard::DrawOnTop(Graphics* g) { mEffectManager->DrawOnTop(g); }

void TessaryBoard::FadeIn() {
    if (IsVisible()) return;
    SetVisible(true);
    SetDisabled(false);
    mEffectManager->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_IN, true, this, kFadeDurationMs));
}

void TessaryBoard::FadeOut() {
    if (!IsVisible()) return;
    mEffectManager->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
    // A board on its way out takes no more clicks: a tile played now would be paid after the
    // player has left, and its tips would open over the next screen.
    SetDisabled(true);
}

void TessaryBoard::OnEffectFinished(int effectId) {
    if (effectId != EFFECT_ID_FADE_OUT) return;
    SetVisible(false);
    SetDisabled(true);
}

void TessaryBoard::PlayBoardSound(int soundId) const {
    if (gSexyAppBase && gSexyAppBase->mSoundManager) gSexyAppBase->PlaySound(soundId);
}

// ---------------------------------------------------------------- reset and counters

void TessaryBoard::Reset() {
    RemoveAllTiles();
    DeleteAllTiles();
    mOrdinaryLargeFaces = mSpecialLargeFaces = TILE_FACES_DEFAULT;
    mOrdinaryDrawnFaces = mSpecialDrawnFaces = TILE_FACES_DEFAULT_MINI;
    mOrdinaryBaseCell = 0;
    mSecondOrdinaryBaseCell = 1;
    InitCounters();
}

void TessaryBoard::InitCounters() {
    mUndoAvailable = false;
    mShufflesLeft = mClassic ? kClassicShuffles : 1;
}

// ---------------------------------------------------------------- tiles

std::vector<int> TessaryBoard::EndEffectsThatMayHoldTiles() {
    // Only the board's own fades are known not to point at tiles. When anything else runs, every
    // effect ends now, each told to the listener as if it had run out, so that nothing waits for
    // an effect that will never finish (a lock, a half-done fade).
    bool others = false;
    std::vector<Effect*> live;
    for (Effect* effect : mEffectManager->Effects()) {
        if (!effect || effect->mFinished) continue;
        live.push_back(effect);
        const bool ownFade = effect->mTarget == this && dynamic_cast<AlphaFadeEffect*>(effect) != nullptr;
        if (!ownFade) others = true;
    }
    std::vector<int> ended;
    if (!others) return ended;
    bool fadingIn = false, fadingOut = false;
    for (Effect* effect : live) {
        if (auto* fade = dynamic_cast<AlphaFadeEffect*>(effect); fade && effect->mTarget == this)
            (fade->FadesIn() ? fadingIn : fadingOut) = true;
        OnEffectEnded(effect);
        ended.push_back(effect->mId);
    }
    mEffectManager->DeleteAllEffects();
    if (fadingOut) SetAlpha(0);
    else if (fadingIn) SetAlpha(255);
    return ended;
}

void TessaryBoard::RemoveAllTiles() {
    for (TessaryTile* tile : mTiles) RemoveChild(tile);
    for (TessaryTile* tile : mEvidenceBag.Tiles()) RemoveChild(tile);
    for (TessaryTile* tile : mRemoved) RemoveChild(tile);
    mPendingPairs.clear();
    std::fill(mGrid.begin(), mGrid.end(), nullptr);
    mHintA = mHintB = nullptr;
    const std::vector<int> ended = EndEffectsThatMayHoldTiles();
    ForgetTiles();
    for (int id : ended) OnEffectFinished(id);
}

void TessaryBoard::DeleteAllTiles() {
    std::vector<TessaryTile*> doomed;
    doomed.swap(mTiles);
    doomed.insert(doomed.end(), mEvidenceBag.Tiles().begin(), mEvidenceBag.Tiles().end());
    doomed.insert(doomed.end(), mRemoved.begin(), mRemoved.end());
    mEvidenceBag.Clear();
    mRemoved.clear();
    // Nothing may keep pointing at a tile once it is gone.
    mPendingPairs.clear();
    mHintA = mHintB = nullptr;
    std::fill(mGrid.begin(), mGrid.end(), nullptr);
    // A subclass that broke the one-collection rule must not cost a double delete.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (TessaryTile* tile : doomed) delete tile;
}

TessaryTile* TessaryBoard::CreateTile(int face, int type) {
    if (type < 0) return nullptr;
    const bool special = type > 0;
    Image* large = special ? mSpecialLargeFaces : mOrdinaryLargeFaces;
    Image* drawn = special ? mSpecialDrawnFaces : mOrdinaryDrawnFaces;
    if (!drawn) return nullptr;
    auto* tile = new TessaryTile(this, large, drawn, TILE_BASES_DEFAULT);
    tile->SetFace(face);
    tile->SetType(type);
    tile->SetNormalBaseCell(special ? 2 : mOrdinaryBaseCell);
    tile->SetHoverBaseCell(special ? 3 : mSecondOrdinaryBaseCell);
    tile->MoveTo(-100, -100);
    mTiles.push_back(tile);
    return tile;
}

bool TessaryBoard::InGrid(int x, int y, int z) {
    return x >= 0 && x < kGridWidth && y >= 0 && y < kGridHeight && z >= 0 && z < kGridLayers;
}

size_t TessaryBoard::CellIndex(int x, int y, int z) {
    return (size_t(z) * kGridHeight + size_t(y)) * kGridWidth + size_t(x);
}

TessaryTile* TessaryBoard::TileAt(int x, int y, int z) const {
    return InGrid(x, y, z) ? mGrid[CellIndex(x, y, z)] : nullptr;
}

bool TessaryBoard::NeighbourhoodTaken(int x, int y, int z) const {
    for (int cy = y - 1; cy <= y + 1; ++cy)
        for (int cx = x - 1; cx <= x + 1; ++cx)
            if (TileAt(cx, cy, z)) return true;
    return false;
}

int TessaryBoard::GridPixelX(int x, int z) const {
    return mGridOriginX - int(4.0 * (z - 1) - 15.5 * x);
}

int TessaryBoard::GridPixelY(int y, int z) const {
    return mGridOriginY - int(3.0 * (z - 1) - 21.5 * y);
}

void TessaryBoard::StoreInGrid(TessaryTile* tile) {
    const int x = tile->GetGridX(), y = tile->GetGridY(), z = tile->GetGridZ();
    // Tiles that were never placed keep the cell (0, 0, 0), which is no cell of the board.
    if (!InGrid(x, y, z) || z < kLowestLayer) return;
    mGrid[CellIndex(x, y, z)] = tile;
}

void TessaryBoard::ClearGridCell(const TessaryTile* tile) {
    const int x = tile->GetGridX(), y = tile->GetGridY(), z = tile->GetGridZ();
    if (InGrid(x, y, z) && mGrid[CellIndex(x, y, z)] == tile) mGrid[CellIndex(x, y, z)] = nullptr;
}

bool TessaryBoard::PlaceTile(TessaryTile* tile, int x, int y, int z) {
    if (!tile || x < 0 || x >= kGridWidth || y < 0 || y >= kGridHeight || z < kLowestLayer || z > kHighestLayer)
        return false;
    for (;;) {
        if (NeighbourhoodTaken(x, y, z)) return false;
        if (z <= kLowestLayer || NeighbourhoodTaken(x, y, z - 1)) break;
        --z;
    }

    const int px = GridPixelX(x, z);
    const int py = GridPixelY(y, z);
    tile->SetTarget(px, py);
    tile->SetGridPixel(px, py);

    // Each draw its own statement: the order of the draws is part of the deal.
    const int xSide = std::rand();
    const int xOffset = std::rand() % 200;
    const int ySide = std::rand();
    const int yOffset = std::rand() % 200;
    const int startX = (xSide % 2 == 0 ? -300 : mWidth + 20) + xOffset;
    const int startY = (ySide % 2 == 0 ? -300 : mHeight + 20) + yOffset;
    tile->MoveTo(startX, startY);

    tile->SetGridCoords(x, y, z);
    mGrid[CellIndex(x, y, z)] = tile;
    LinkNeighbours(tile, x, y, z);
    return true;
}

void TessaryBoard::LinkNeighbours(TessaryTile* tile, int x, int y, int z) {
    if (!tile || !InGrid(x, y, z) || z < kLowestLayer) return;
    if (x < kGridWidth - 2) {
        for (int r = y - 1; r <= y + 1; ++r) {
            TessaryTile* n = TileAt(x + 2, r, z);
            if (!n || n == tile) continue;
            tile->AddLinked(n);
            tile->AddRight(n);
            n->AddLinked(tile);
            n->AddLeft(tile);
        }
    }
    if (x >= 2) {
        for (int r = y - 1; r <= y + 1; ++r) {
            TessaryTile* n = TileAt(x - 2, r, z);
            if (!n || n == tile) continue;
            tile->AddLinked(n);
            tile->AddLeft(n);
            n->AddLinked(tile);
            n->AddRight(tile);
        }
    }
    if (z > kLowestLayer) {
        for (int cy = y - 1; cy <= y + 1; ++cy) {
            for (int cx = x - 1; cx <= x + 1; ++cx) {
                TessaryTile* below = TileAt(cx, cy, z - 1);
                if (!below) continue;
                tile->AddLinked(below);
                below->AddAbove(tile);
            }
        }
    }
    // Upward too: a layout may list a tile after one that already rests on it, and the order of
    // its entries must not decide what covers what.
    for (int cy = y - 1; cy <= y + 1; ++cy) {
        for (int cx = x - 1; cx <= x + 1; ++cx) {
            TessaryTile* above = TileAt(cx, cy, z + 1);
            if (!above) continue;
            above->AddLinked(tile);
            tile->AddAbove(above);
        }
    }
}

void TessaryBoard::RelinkTile(TessaryTile* tile) {
    if (tile) LinkNeighbours(tile, tile->GetGridX(), tile->GetGridY(), tile->GetGridZ());
}

void TessaryBoard::UnlinkTile(TessaryTile* tile) {
    if (!tile) return;
    // No tile keeps naming one that has left the grid (an undo links it again).
    for (TessaryTile* n : tile->Linked()) {
        n->RemoveNeighbour(tile);
        n->RemoveLinked(tile);
    }
    for (TessaryTile* n : tile->Above()) n->RemoveLinked(tile);
    ClearGridCell(tile);
    tile->ClearLinks();
}

// ---------------------------------------------------------------- layouts and the deal

void TessaryBoard::DealForLevel(int level) {
    std::string text = kDefaultLayoutText;
    int pairs = kDefaultLayoutPairs;
    CRandShuffle(mLayouts);
    for (const BoardLayout& layout : mLayouts) {
        if (layout.minLevel <= level && level <= layout.maxLevel && layout.layoutId != mLastLayoutId) {
            text = layout.text;
            pairs = layout.pairs;
            mLastLayoutId = layout.layoutId;
            break;
        }
    }
    Deal(text, pairs);
}

void TessaryBoard::Deal(const std::string& layoutText, int pairs) {
    RemoveAllTiles();
    DeleteAllTiles();
    pairs = std::max(pairs, 0);

    const int special = std::clamp(CreateSpecialPairs(pairs), 0, pairs);
    const int ordinary = pairs - special;

    std::vector<int> faces(kFaceCount);
    for (int i = 0; i < kFaceCount; ++i) faces[size_t(i)] = i;
    CRandShuffle(faces);
    for (int k = 0; k < ordinary; ++k) {
        const int face = faces[size_t(k % kDistinctFacesPerDeal)];
        CreateTile(face, TILE_TYPE_ORDINARY);
        CreateTile(face, TILE_TYPE_ORDINARY);
    }

    CRandShuffle(mTiles);

    size_t next = 0;
    for (const std::string& entry : SplitPieces(layoutText, "|")) {
        if (next >= mTiles.size()) break; // more entries than tiles: the rest stay empty
        const std::vector<std::string> fields = SplitPieces(entry, ",");
        if (fields.size() < 3) continue;
        TessaryTile* tile = mTiles[next++];
        PlaceTile(tile, ParseIntSaturating(fields[0]), ParseIntSaturating(fields[1]), ParseIntSaturating(fields[2]));
    }

    std::stable_sort(mTiles.begin(), mTiles.end(), TilePlacementLess);
    for (size_t i = 0; i < mTiles.size(); ++i) {
        TessaryTile* tile = mTiles[i];
        AddChild(tile);
        tile->SetDealIndex(int(i));
        tile->UpdateMovingState();
    }
}

// ---------------------------------------------------------------- bag and collections

void TessaryBoard::PushToBag(TessaryTile* tile) {
    if (!tile) return;
    RaiseChild(tile);
    mEvidenceBag.Push(tile);
    tile->SetBagged(true);
}

TessaryTile* TessaryBoard::PopFromBag() {
    TessaryTile* tile = mEvidenceBag.Pop();
    if (tile) tile->SetBagged(false);
    return tile;
}

void TessaryBoard::MoveToRemoved(TessaryTile* tile) {
    if (!tile) return;
    mRemoved.push_back(tile);
    tile->SetRemoved(true);
    tile->SetStayDisabled(true);
}

void TessaryBoard::RemoveFromTileVector(TessaryTile* tile) {
    auto it = std::find(mTiles.begin(), mTiles.end(), tile);
    if (it != mTiles.end()) mTiles.erase(it);
}

void TessaryBoard::ReinsertTile(TessaryTile* tile) {
    if (!tile) return;
    const int own = tile->GetDealIndex();
    auto at = std::find_if(mTiles.begin(), mTiles.end(), [own](const TessaryTile* t) { return t->GetDealIndex() > own; });
    mTiles.insert(at, tile);

    // A shuffle leaves the vector out of deal order, so the tile to draw it under is searched by
    // deal index: the nearest later-dealt tile.
    TessaryTile* sibling = nullptr;
    for (TessaryTile* t : mTiles)
        if (t != tile && t->GetDealIndex() > own && (!sibling || t->GetDealIndex() < sibling->GetDealIndex()))
            sibling = t;

    if (!HasChild(tile)) AddChild(tile);
    if (sibling && HasChild(sibling)) {
        PlaceChildBelow(tile, sibling);
    } else if (!mEvidenceBag.IsEmpty() && HasChild(mEvidenceBag.Oldest())) {
        PlaceChildBelow(tile, mEvidenceBag.Oldest());
    } else {
        RaiseChild(tile);
    }
    tile->SetStayDisabled(false);
}

// ---------------------------------------------------------------- player actions

void TessaryBoard::Undo() {
    if (!mUndoAvailable || mEvidenceBag.IsEmpty()) return;
    mUndoAvailable = false;
    TessaryTile* tile = PopFromBag();
    ReinsertTile(tile);
    tile->FlyToGrid();
    StoreInGrid(tile);
    RelinkTile(tile);
    PlayBoardSound(SOUND_UNDO);
    mActive = true;
}

bool TessaryBoard::FindMove() {
    mHintA = mHintB = nullptr;
    if (mTiles.empty()) return false;
    TessaryTile* top = mEvidenceBag.Top();

    if (mEvidenceBag.Size() == EvidenceBag::kCapacity) {
        for (TessaryTile* tile : mTiles) {
            if (tile->IsFree() && tile->Matches(top)) {
                mHintA = tile;
                mHintB = top;
                return true;
            }
        }
        return false;
    }

    std::vector<TessaryTile*> candidates;
    if (top) candidates.push_back(top);
    for (TessaryTile* tile : mTiles) {
        if (!tile->IsFree()) continue;
        for (TessaryTile* candidate : candidates) {
            if (tile->Matches(candidate)) {
                mHintA = tile;
                mHintB = candidate;
                return true;
            }
        }
        candidates.push_back(tile);
    }
    return mEvidenceBag.Size() < EvidenceBag::kCapacity;
}

void TessaryBoard::ShowHint() {
    if (mHintA && mHintB) {
        mHintA->StartHintGlow();
        mHintB->StartHintGlow();
        PlayBoardSound(SOUND_HINT);
    } else {
        PlayBoardSound(SOUND_NEGATIVE);
    }
}

void TessaryBoard::Shuffle() {
    if (mShufflesLeft <= 0) return;
    --mShufflesLeft;
    CRandShuffle(mTiles);

    const size_t n = mTiles.size();
    const size_t h = (n + 1) / 2;
    std::vector<TessaryTile*> work;
    work.reserve(n + mEvidenceBag.Size());
    auto take = [&](TessaryTile* tile) {
        if (std::find(work.begin(), work.end(), tile) != work.end()) return;
        RemoveChild(tile);
        work.push_back(tile);
    };
    for (size_t i = 0; i < h; ++i) {
        TessaryTile* a = mTiles[i];
        // With an odd count the middle tile has no partner of its own and swaps with tile 0.
        TessaryTile* b = (n % 2 == 1 && i == n / 2) ? mTiles[0] : mTiles[i + h];
        take(a);
        take(b);
        a->SwapPlaces(b);
        StoreInGrid(a);
        StoreInGrid(b);
        a->ClearLinks();
        b->ClearLinks();
    }
    std::stable_sort(work.begin(), work.end(), TileDealOrderLess);
    for (TessaryTile* tile : work) {
        // Sent off once, to its final place: tile 0 of an odd count moves twice, and a second
        // target in the column (or row) it still stands in would keep the first one.
        tile->FlyToGrid();
        AddChild(tile);
        RelinkTile(tile);
    }
    // The bag's tiles stay drawn above the board, oldest lowest, as before the shuffle: a tile
    // taken back is put just below them when no later-dealt tile is left on the board.
    for (TessaryTile* tile : mEvidenceBag.Tiles()) RaiseChild(tile);
    PlayBoardSound(SOUND_SHUFFLE);
}

} // namespace Sexy
