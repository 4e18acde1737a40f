/*
 * Runs one location or classic board from deal to finish. A deal asks the profile and the host for
 * special pairs, and the base board fills up with ordinary ones. A click either bags a tile or
 * pairs it with the bag's top tile; the pair then waits in mPendingPairs until both tiles have
 * landed, and Update, every 20 ticks, pays it and judges the board. A breakthrough queues tiles in
 * mReveals and sets mLocked, which stops clicks and judging until its effect ends or the tiles go.
 */
#include "boards/LocationBoard.h"

#include <algorithm>

#include "boards/GameHost.h"
#include "boards/LocationLayouts.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "framework/graphics/Color.h"
#include "framework/util/Random.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/Centrifuge.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/EffectTile.h"
#include "ui/NightVisionEffect.h"
#include "ui/ScannerEffect.h"

namespace Sexy {

namespace {

// Special pairs of a deal in the order they are made, with the face each shows.
struct SpecialKind {
    int type;
    int face;
};
// Order is priority, because the pairs share one budget. With a budget of 3, two time pairs and
// two breakthrough pairs wanted, the deal gets both time pairs, one breakthrough pair and nothing
// further down.
constexpr SpecialKind kSpecialOrder[] = {
    {TILE_TYPE_TIME_BONUS, 54}, {TILE_TYPE_BREAKTHROUGH, 53}, {TILE_TYPE_DNA, 60},
    {TILE_TYPE_NEW_PERP, 59},   {TILE_TYPE_NEW_SUSPECT, 57},  {TILE_TYPE_ALIBI, 55},
    {TILE_TYPE_PERP_INFO, 58},  {TILE_TYPE_SUSPECT_INFO, 56},
};

const Color kScannerBeam(100, 100, 255);

// Relies on the clue types being numbered in one unbroken run. A type added between these two
// constants would be paid as a clue by RewardPair.
bool IsClueType(int type) { return type >= TILE_TYPE_SUSPECT_INFO && type <= TILE_TYPE_DNA; }

} // namespace

LocationBoard::LocationBoard(GameHost* host) : mHost(host ? host : TheGameHost()) {
    // A virtual call inside a constructor runs this class's version, so a subclass with other
    // layouts has to load them itself.
    BuildLayouts();
    const int width = mHost ? mHost->HostWidth() : 800;
    const int height = mHost ? mHost->HostHeight() : 600;
    Resize(0, 0, width, height);
    mHud = new GameUI(mHost);
    mHud->Resize(0, 0, width, height);
    mHud->SetMode(HUD_MODE_LOCATION);
    // First child: the tiles dealt later are drawn above it.
    AddChild(mHud);
}

LocationBoard::~LocationBoard() {
    // Detached before it is deleted, so the child list holds no dead pointer when the base
    // destructor runs. Pairs still pending are dropped there without a reward.
    RemoveChild(mHud);
    delete mHud;
    mHud = nullptr;
    mReveals.clear();
    mHoverTile = nullptr;
}

PlayerProfile* LocationBoard::Profile() const { return mHost ? mHost->Profile() : nullptr; }

// The ids this board passes (2, 16, 32, 64) are single bits, so each also serves as a mask.
void LocationBoard::SetHudButtonsDisabled(int mask, bool disabled) {
    if (mHud) mHud->SetButtonsDisabled(mask, disabled);
}

void LocationBoard::PulseHudButton(int id, int count) {
    if (mHud) mHud->PulseButton(id, count);
}

// ---------------------------------------------------------------- layouts, counters, the deal

void LocationBoard::BuildLayouts() { mLayouts = LocationBoardLayouts(); }

void LocationBoard::InitCounters() {
    // The base goes first: it sets the two counters that the button states below are read from.
    TessaryBoard::InitCounters();
    SetHudButtonsDisabled(kShuffleButton, mShufflesLeft <= 0);
    SetHudButtonsDisabled(kUndoButton, !mUndoAvailable);
    PlayerProfile* profile = Profile();
    if (!mClassic && profile) SetHudButtonsDisabled(kBreakthroughButton, profile->breakthroughsAvailable <= 0);
}

// Returns the number of whole pairs made, which Deal subtracts from its total to get the ordinary
// pairs. Zero is a normal answer and gives a deal of ordinary tiles only.
int LocationBoard::CreateSpecialPairs(int pairs) {
    PlayerProfile* profile = Profile();
    if (mClassic || !profile || !mHost) return 0;
    // Rounds to the nearest pair: a share of 0.25 of 30 pairs is 7.5, giving a budget of 8.
    int budget = int(profile->SpecialTileShare() * pairs + 0.5);
    budget = std::clamp(budget, 0, std::max(pairs, 0));

    // Every count is read before any tile is made; the profile's draws come in this order.
    const int time = profile->TimeBonusTileCount();
    const int breakthrough = profile->BreakthroughTileCount();
    const int dna = profile->AllowsDnaTile() ? std::min(1, mHost->CountPerpsWithoutDna()) : 0;
    const int newPerp = profile->AllowsNewPerpTile() ? std::min(1, mHost->CountUndiscoveredPerps()) : 0;
    // Rounded, while the alibi count below is cut off: 3 candidates at a ratio of 0.5 give 2
    // suspect pairs but only 1 alibi pair.
    const int newSuspect = int(mHost->CountHiddenSuspects() * profile->NewSuspectTileRatio() + 0.5);
    const int alibi = int(profile->AlibiTileRatio() * mHost->CountAlibiCandidates());
    const int perpInfoSupply = mHost->CountPerpClueSupply();
    const int suspectInfo = mHost->CountSuspectInfoLeft();

    int made = 0;
    for (const SpecialKind& kind : kSpecialOrder) {
        int count = 0;
        switch (kind.type) {
        case TILE_TYPE_TIME_BONUS: count = time; break;
        case TILE_TYPE_BREAKTHROUGH: count = breakthrough; break;
        case TILE_TYPE_DNA: count = dna; break;
        case TILE_TYPE_NEW_PERP: count = newPerp; break;
        case TILE_TYPE_NEW_SUSPECT: count = newSuspect; break;
        case TILE_TYPE_ALIBI: count = alibi; break;
        // Perpetrator clues take at most about 0.6 of what is left, so suspect clues get a share.
        case TILE_TYPE_PERP_INFO: count = std::min(perpInfoSupply, int(0.6 * budget + 0.5)); break;
        case TILE_TYPE_SUSPECT_INFO: count = suspectInfo; break;
        default: break;
        }
        for (int n = 0; n < count && budget > 0; ++n) {
            // A null tile means no faces are set for special tiles, so further kinds would fail
            // too. The second call has the same arguments and cannot fail once the first has
            // worked, so no half pair is left.
            if (!CreateTile(kind.face, kind.type)) return made;
            CreateTile(kind.face, kind.type);
            --budget;
            ++made;
        }
    }
    return made;
}

void LocationBoard::Deal(const std::string& layoutText, int pairs) {
    // Has to come first: the base deal empties mPendingPairs without paying.
    PayPendingRewards();
    TessaryBoard::Deal(layoutText, pairs);
}

void LocationBoard::FadeOut() {
    // Leaving the location: nothing the player matched may be lost.
    PayPendingRewards();
    TessaryBoard::FadeOut();
}

void LocationBoard::ForgetTiles() {
    // The tiles are going: the reveal and its lock go with them. The effect itself has been ended
    // by the board, whose OnEffectFinished follows.
    mReveals.clear();
    mLocked = false;
    // RemoveAllTiles calls this before DeleteAllTiles frees anything, so the HUD still gets a live
    // tile. Clearing mHoverTile afterwards keeps a dead one from being used later.
    if (mHud && mHoverTile) mHud->SetMagnifiedTile(mHoverTile, false);
    mHoverTile = nullptr;
}

// ---------------------------------------------------------------- tiles and the click rule

void LocationBoard::OnTileEnter(TessaryTile* tile) {
    mHoverTile = tile;
    if (mHud) mHud->SetMagnifiedTile(tile, true);
}

void LocationBoard::OnTileLeave(TessaryTile* tile) {
    // Compared first because the next tile may be entered before this one is left; the newer hover
    // tile must then stay.
    if (mHoverTile == tile) mHoverTile = nullptr;
    if (mHud) mHud->SetMagnifiedTile(tile, false);
}

void LocationBoard::OnTileClicked(TessaryTile* tile) {
    // The lock and the free test live only here. PlayTile checks neither, so a direct caller must
    // do so.
    if (!mLocked && tile && tile->IsFree()) PlayTile(tile);
}

void LocationBoard::PlayTile(TessaryTile* tile) {
    if (!tile) return;
    if (mHost) mHost->ShowTutorialTip(kTipFirstClick);

    TessaryTile* top = mEvidenceBag.Top();
    if (top && top->Matches(tile)) {
        TessaryTile* bagged = PopFromBag();
        // A tile belongs to one collection at a time: it leaves mTiles, and the bagged one the
        // bag, before both join mRemoved, from which DeleteAllTiles later frees them.
        RemoveFromTileVector(tile);
        MoveToRemoved(bagged);
        MoveToRemoved(tile);
        RaiseChild(bagged);
        RaiseChild(tile);
        // Aims at where the bagged tile is heading, not where it is, since it may still be flying.
        // A target x of 730 sends this tile to 699.
        tile->FlyTo(int(bagged->GetTargetX()) - kMatchOffsetX, int(bagged->GetTargetY()));
        // Undo takes back the bag's top tile, which after a match is no longer the last one
        // played.
        mUndoAvailable = false;
        SetHudButtonsDisabled(kUndoButton, true);
        UnlinkTile(tile);
        // The clicked tile goes first because RewardPair reads the type from the first of the
        // pair.
        mPendingPairs.emplace_back(tile, bagged);
        if (mHost) mHost->TouchCaseTimer();
        PlayBoardSound(SOUND_TILE_WOOSH);
        return;
    }

    // A refused click changes nothing, so an undo that was available stays so.
    if (mEvidenceBag.Size() >= EvidenceBag::kCapacity) {
        PlayBoardSound(SOUND_NEGATIVE);
        return;
    }

    // Counted before the push: with one tile in the bag the new one takes slot 1, at x 730 - 35 =
    // 695.
    const int slot = int(mEvidenceBag.Size());
    tile->FlyTo(kBagSlotX - kBagSlotStep * slot, kBagSlotY);
    RemoveFromTileVector(tile);
    PushToBag(tile);
    mUndoAvailable = true;
    SetHudButtonsDisabled(kUndoButton, false);
    // Frees the tiles it covered or hemmed in. The tile keeps its grid coordinates, by which Undo
    // stores and links it again.
    UnlinkTile(tile);
    PlayBoardSound(SOUND_TILE_WOOSH);

    PlayerProfile* profile = Profile();
    // Asked only after the unlinking, which may have freed a match. While tiles remain, FindMove
    // fails only with a full bag and no free tile matching its top.
    if (profile && mHost && profile->IsTipPending(kTipStuck) && !FindMove()) {
        mHost->ShowTutorialDialog(kTutorialDialogId, kTipStuck);
        mHost->PauseTimer();
        profile->ClearTip(kTipStuck);
    }
}

// ---------------------------------------------------------------- matched pairs

void LocationBoard::RewardPair(TessaryTile* first, TessaryTile* second) {
    for (TessaryTile* tile : {first, second}) {
        // Remainders of 50 on an 800 by 600 board give x 870 and y 670 or -250, outside the board
        // on either path.
        const int x = mWidth + 20 + int(NextRandom() % 200);
        const bool below = NextRandom() % 2 == 1;
        const int y = (below ? mHeight + 20 : -300) + int(NextRandom() % 200);
        tile->FlyTo(x, y);
    }

    // The tile clicked last decides the reward.
    const int type = first->GetType();
    if (type == TILE_TYPE_ORDINARY) {
        PlayBoardSound(SOUND_TILE_MATCH);
    } else if (IsClueType(type)) {
        PlayBoardSound(SOUND_TILE_MATCH_SUSPECT_INFO);
        // The host may deal anew from here and free both tiles, so nothing below this point may
        // touch first or second.
        if (mHost) mHost->AwardClue(type);
        PulseHudButton(kCaseFileButton, kPulseUpdates);
    } else if (type == TILE_TYPE_TIME_BONUS) {
        if (mHost) {
            mHost->AddCaseMinutes(kTimePairMinutes);
            mHost->ShowTutorialTip(kTipTimePair);
        }
        PlayBoardSound(SOUND_TILE_MATCH_SUSPECT_INFO);
    } else if (type == TILE_TYPE_BREAKTHROUGH) {
        if (PlayerProfile* profile = Profile()) ++profile->breakthroughsAvailable;
        PlayBoardSound(SOUND_TECH_AVAILABLE);
        SetHudButtonsDisabled(kBreakthroughButton, false);
        PulseHudButton(kBreakthroughButton, kPulseUpdates);
        if (mHost) mHost->ShowTutorialTip(kTipBreakthroughPair);
    }

    PlayBoardSound(SOUND_TILE_WOOSH);
    if (mClassic && mHost) mHost->AddClassicScore(kClassicPairScore);
}

void LocationBoard::ProcessMatchedPairs() {
    // One pair at a time, taken off the list before its reward: a reward reaches the controller,
    // which may deal the board anew and so empty the list.
    for (;;) {
        auto ready = std::find_if(mPendingPairs.begin(), mPendingPairs.end(), [](const auto& pair) {
            return pair.first->HasArrived() && pair.second->HasArrived();
        });
        if (ready == mPendingPairs.end()) return;
        // Copied because the erase invalidates the iterator. The search then starts over, as the
        // list may have changed during the reward.
        const auto pair = *ready;
        mPendingPairs.erase(ready);
        RewardPair(pair.first, pair.second);
    }
}

void LocationBoard::PayPendingRewards() {
    while (!mPendingPairs.empty()) {
        const auto pair = mPendingPairs.front();
        // Erased before it is paid, so a deal started by the reward, which calls this method
        // again, cannot pay the same pair twice.
        mPendingPairs.erase(mPendingPairs.begin());
        RewardPair(pair.first, pair.second);
    }
}

// ---------------------------------------------------------------- the end of the board

void LocationBoard::Update() {
    TessaryBoard::Update();
    if (!mActive || mUpdateCnt % kCheckInterval != 0) return;
    ProcessMatchedPairs();
    // A reveal under way changes which tiles pair up: the board is judged after it.
    if (!mActive || mLocked) return;
    // FindMove also renews the hint pair. It reports a move whenever tiles remain and the bag has
    // room, even if nothing matches.
    if (FindMove() || !mPendingPairs.empty()) return;
    const bool cleared = mEvidenceBag.IsEmpty() && mTiles.empty();
    // Stuck, but an undo may still help: the player decides.
    if (!cleared && mUndoAvailable && !mTiles.empty()) return;
    // Cleared before the call so that the result is reported once, and so that a host that starts
    // the board again is not overruled. Undo sets it back, and the board is judged afresh.
    mActive = false;
    if (mHost) mHost->OnBoardFinished(cleared);
}

// ---------------------------------------------------------------- the breakthrough

void LocationBoard::StartBreakthrough() {
    if (mTiles.empty()) {
        PlayBoardSound(SOUND_NEGATIVE);
        return;
    }
    PlayerProfile* profile = Profile();
    if (!profile) return;
    // The button may be stale: none left, or one already running.
    if (profile->breakthroughsAvailable <= 0 || mLocked) return;

    mReveals.clear();
    // Makes the choice of pairs random. Drawing follows the child order, so nothing moves on
    // screen, and ReinsertTile copes with a vector out of deal order.
    CRandShuffle(mTiles);

    // Up to two ordinary pairs, covered tiles as good as free ones.
    std::vector<TessaryTile*> chosen;
    auto isChosen = [&chosen](const TessaryTile* t) { return std::find(chosen.begin(), chosen.end(), t) != chosen.end(); };
    int pairs = 0;
    for (size_t i = 0; i < mTiles.size() && pairs < kBreakthroughPairs; ++i) {
        TessaryTile* a = mTiles[i];
        if (isChosen(a) || a->GetType() != TILE_TYPE_ORDINARY) continue;
        // Looking ahead is enough, as earlier tiles were already tried as the first half. Faces 7,
        // 3, 7, 3 give the pairs 0 with 2 and 1 with 3.
        for (size_t j = i + 1; j < mTiles.size(); ++j) {
            TessaryTile* b = mTiles[j];
            if (isChosen(b) || b->GetType() != TILE_TYPE_ORDINARY || b->GetFace() != a->GetFace()) continue;
            // One draw for both halves, so the clue is the same whichever tile is clicked last.
            const int type = NextRandom() % 2 == 1 ? TILE_TYPE_PERP_INFO : TILE_TYPE_SUSPECT_INFO;
            mReveals.push_back(Reveal{a, type});
            mReveals.push_back(Reveal{b, type});
            chosen.push_back(a);
            chosen.push_back(b);
            ++pairs;
            break;
        }
    }
    // Leaves before anything is charged or locked.
    if (pairs == 0) return;

    --profile->breakthroughsAvailable;
    // Set before the effect is added; OnEffectFinished or ForgetTiles releases it.
    mLocked = true;
    SetHudButtonsDisabled(kBreakthroughButton, true);
    Effect* effect = nullptr;
    switch (profile->BreakthroughEffectKind()) {
    case 2:
        // The targets are in the same order as mReveals, and OnEffectUpdated depends on it to look
        // up a reveal by target index.
        effect = new NightVisionEffect(this, std::vector<Widget*>(chosen.begin(), chosen.end()));
        break;
    case 3:
        effect = new Centrifuge(this, std::vector<EffectTile*>(mTiles.begin(), mTiles.end()));
        PlayBoardSound(SOUND_CENTRIFUGE);
        break;
    default:
        effect = new ScannerEffect(this, kScannerBeam);
        PlayBoardSound(SOUND_SCANNER);
        break;
    }
    mEffectManager->AddEffect(effect);
}

void LocationBoard::RevealTile(Reveal& entry, bool glow) {
    // Night vision leaves finished entries in the list, so RevealRemaining meets them again and
    // must skip them.
    if (entry.done || !entry.tile) return;
    entry.tile->SetSpecialType(entry.type);
    if (glow) entry.tile->SetGlow();
    entry.done = true;
}

void LocationBoard::RevealRemaining(bool glow) {
    for (Reveal& entry : mReveals) RevealTile(entry, glow);
    mReveals.clear();
}

void LocationBoard::OnEffectUpdated(Effect* effect) {
    if (!effect) return;
    switch (effect->mId) {
    case EFFECT_ID_SCANNER:
        if (auto* scanner = dynamic_cast<ScannerEffect*>(effect)) {
            const double beam = scanner->BeamX();
            for (auto it = mReveals.begin(); it != mReveals.end();) {
                const int left = it->tile->mX;
                // A tile at x 100 and 35 wide is hit with the beam at 120, but not at exactly 100
                // or 135.
                if (left < beam && beam < left + it->tile->mWidth) {
                    RevealTile(*it, true);
                    it = mReveals.erase(it);
                } else {
                    ++it;
                }
            }
        }
        break;
    case EFFECT_ID_NIGHT_VISION:
        if (auto* vision = dynamic_cast<NightVisionEffect*>(effect)) {
            const int current = vision->CurrentTarget();
            if (current < vision->TargetCount() && vision->CrosshairOn(current)) {
                // The entry is marked done but not erased, since erasing would shift the indexes
                // of later targets.
                if (size_t(current) < mReveals.size()) RevealTile(mReveals[size_t(current)], false);
                vision->AdvanceTarget();
            }
        }
        break;
    case EFFECT_ID_CENTRIFUGE:
        // Reveals everything in one go at the end. The list is then empty, so the same call in
        // OnEffectFinished does nothing.
        if (effect->mFinished) RevealRemaining(true);
        break;
    default:
        break;
    }
}

void LocationBoard::OnEffectFinished(int effectId) {
    TessaryBoard::OnEffectFinished(effectId);
    switch (effectId) {
    case EFFECT_ID_FADE_IN:
        // A classic game starts when its difficulty is chosen.
        if (mClassic) break;
        if (mHost) {
            mHost->ShowTutorialTip(kTipBoardIntro);
            PlayerProfile* profile = Profile();
            if (profile && profile->HasInterrogationAccess()) mHost->ShowTutorialTip(kTipInterrogation);
        }
        // Until this is set, Update neither pays landed pairs nor judges the board.
        mActive = true;
        break;
    case EFFECT_ID_FADE_OUT:
        PayPendingRewards();
        mActive = false;
        break;
    case EFFECT_ID_SCANNER:
    case EFFECT_ID_NIGHT_VISION:
    case EFFECT_ID_CENTRIFUGE: {
        // A beam that skipped a tile in a long frame must not cost the player the clue.
        RevealRemaining(true);
        // Read anew because a breakthrough pair already in flight can be paid while the reveal
        // runs.
        if (PlayerProfile* profile = Profile())
            SetHudButtonsDisabled(kBreakthroughButton, profile->breakthroughsAvailable <= 0);
        mLocked = false;
        break;
    }
    default:
        break;
    }
}

} // namespace Sexy
