/*
 * Runs a chase in which a queue of road tiles stands between two cars and shrinks as board tiles
 * are matched. UpdateByFraction moves the police car, spawns road tiles and has LayOutRoadQueue
 * work out the positions. OnTileClicked stores a match in mPendingPairs; once the board tile has
 * landed, ProcessMatchedPairs turns the road tile's entry in mRoad into a null gap, which the
 * layout then closes. Update judges the result, and ShowOutcome, the dialog callbacks and the fade
 * end the chase. mActive gates movement and judging, and mStopped freezes both.
 */
#include "boards/minigames/PursuitBoard.h"

#include <algorithm>
#include <cmath>

#include "boards/GameHost.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/KestButton.h"

namespace Sexy {

namespace {

constexpr int kFlyOffMargin = 100;
// A road tile is flown onto this far above it.
constexpr int kLandingRise = 43;
// A spawn waits until the police car's front has come this close to the left edge.
constexpr double kSpawnEdge = -15;

// After the text come pairs, minLevel, maxLevel and id: the first entry has 16 pairs, levels 5 to
// 7 and id 1. The level ranges overlap.
const MiniGameTileBoard::LayoutEntry kLayouts[] = {
    {"11,6,1|9,8,1|9,10,1|9,12,1|21,2,1|19,4,1|17,6,1|15,8,1|13,10,1|11,14,1|23,4,1|15,12,1|21,7,1|19,9,1|19,11,1|"
     "25,6,1|17,14,1|23,9,1|23,11,1|21,13,1|27,8,1|19,16,1|31,6,1|29,10,1|27,12,1|25,14,1|23,16,1|21,18,1|33,8,1|"
     "33,10,1|33,12,1|31,14,1",
     16, 5, 7, 1},
    {"12,3,1|12,5,1|12,7,1|18,3,1|12,9,1|18,5,1|12,11,1|15,9,1|18,7,1|12,13,1|15,11,1|24,3,1|18,9,1|12,15,1|15,13,1|"
     "24,5,1|18,11,1|12,17,1|21,9,1|24,7,1|18,13,1|12,19,1|30,3,1|24,9,1|18,15,1|21,13,1|30,5,1|24,11,1|18,17,1|"
     "27,9,1|30,7,1|24,13,1|18,19,1|27,11,1|30,9,1|24,15,1|27,13,1|30,11,1|24,17,1|30,13,1|24,19,1|30,15,1|30,17,1|"
     "30,19,1",
     22, 5, 8, 2},
    {"6,3,1|8,3,1|10,3,1|8,5,1|6,7,1|8,7,1|10,7,1|8,9,1|6,11,1|8,11,1|17,3,1|10,11,1|8,13,1|6,15,1|19,3,1|8,15,1|"
     "21,3,1|19,5,1|17,7,1|10,15,1|8,17,1|6,19,1|19,7,1|8,19,1|21,7,1|19,9,1|17,11,1|10,19,1|19,11,1|28,3,1|21,11,1|"
     "19,13,1|17,15,1|30,3,1|19,15,1|32,3,1|30,5,1|28,7,1|21,15,1|19,17,1|17,19,1|30,7,1|19,19,1|32,7,1|30,9,1|"
     "28,11,1|21,19,1|30,11,1|32,11,1|30,13,1|28,15,1|30,15,1|32,15,1|30,17,1|28,19,1|30,19,1|32,19,1|19,11,2",
     29, 6, 8, 3},
    {"15,2,1|13,4,1|11,6,1|9,8,1|9,10,1|11,10,1|9,12,1|21,2,1|19,4,1|17,6,1|15,8,1|13,10,1|21,4,1|15,10,1|11,14,1|"
     "23,4,1|15,12,1|21,7,1|19,9,1|27,2,1|13,16,1|21,9,1|19,11,1|25,6,1|17,14,1|23,9,1|21,11,1|29,4,1|15,18,1|"
     "23,11,1|21,13,1|27,8,1|19,16,1|31,6,1|27,10,1|21,16,1|29,10,1|27,12,1|25,14,1|23,16,1|21,18,1|33,8,1|31,10,1|"
     "33,10,1|33,12,1|31,14,1|29,16,1|27,18,1",
     24, 6, 9, 4},
    {"2,11,1|4,10,1|2,13,1|7,10,1|9,9,1|4,14,1|12,9,1|7,14,1|14,8,1|9,15,1|17,8,1|13,12,1|19,7,1|15,11,1|12,15,1|"
     "17,11,1|15,13,1|22,7,1|19,10,1|17,13,1|14,16,1|24,8,1|22,10,1|19,14,1|17,16,1|27,8,1|24,11,1|22,14,1|19,17,1|"
     "26,11,1|24,13,1|29,9,1|26,13,1|22,17,1|28,12,1|24,16,1|32,9,1|27,16,1|34,10,1|29,15,1|37,10,1|32,15,1|34,14,1|"
     "39,11,1|37,14,1|39,13,1",
     23, 7, 9, 5},
    {"2,11,1|4,10,1|2,13,1|6,10,1|8,9,1|4,14,1|11,9,1|6,14,1|13,8,1|9,12,1|15,8,1|11,12,1|8,15,1|17,8,1|13,12,1|"
     "19,7,1|15,11,1|11,15,1|17,11,1|15,13,1|22,7,1|19,10,1|13,16,1|17,13,1|15,16,1|24,8,1|22,10,1|19,14,1|17,16,1|"
     "26,8,1|24,11,1|28,8,1|22,14,1|19,17,1|26,11,1|24,13,1|30,9,1|26,13,1|22,17,1|28,12,1|24,16,1|33,9,1|30,12,1|"
     "26,16,1|32,12,1|28,16,1|35,10,1|30,15,1|37,10,1|33,15,1|35,14,1|39,11,1|37,14,1|39,13,1",
     27, 8, 10, 6},
    {"11,5,1|9,7,1|13,4,1|15,3,1|11,7,1|9,9,1|17,3,1|15,5,1|11,9,1|9,11,1|19,3,1|17,5,1|15,7,1|11,11,1|9,13,1|"
     "21,3,1|17,7,1|15,9,1|11,13,1|9,15,1|23,3,1|17,9,1|15,11,1|11,15,1|25,3,1|19,9,1|17,11,1|15,13,1|11,17,1|"
     "27,3,1|25,5,1|21,9,1|19,11,1|17,13,1|15,15,1|13,18,1|27,5,1|25,7,1|23,9,1|19,13,1|17,15,1|15,17,1|29,4,1|"
     "27,7,1|25,9,1|23,11,1|21,13,1|17,17,1|15,19,1|31,5,1|27,9,1|25,11,1|23,13,1|17,19,1|31,7,1|27,11,1|25,13,1|"
     "19,19,1|33,7,1|31,9,1|27,13,1|25,15,1|21,19,1|33,9,1|31,11,1|27,15,1|25,17,1|23,19,1|33,11,1|31,13,1|27,17,1|"
     "25,19,1|33,13,1|31,15,1|27,19,1|29,18,1|33,15,1|31,17,1",
     39, 9, 10, 7},
};

} // namespace

// Tiles before the first gap are placed from policeFront, those behind it back from suspectX.
// Dropped gaps shorten slots, so old indexes do not hold afterwards. An empty queue leaves
// suspectX as it was.
void LayOutRoadQueue(std::vector<RoadSlot>& slots, double policeFront, double step, double& suspectX) {
    const double spacing = PursuitBoard::kTileSpacing;
    size_t i = 0;
    int placed = 0;
    long prev = -1;
    for (; i < slots.size() && !slots[i].gap; ++i) {
        slots[i].x = policeFront + spacing * placed++;
        prev = long(i);
        // With no gap the queue is rigid and pushes the suspect's car: three tiles from a front of
        // 100 stand at 100, 131 and 162, and suspectX becomes 193.
        if (i + 1 == slots.size()) suspectX = slots[i].x + spacing;
    }
    if (i == slots.size()) return;

    // The gaps right behind the first one merge into it.
    size_t after = i + 1;
    while (after < slots.size() && slots[after].gap) ++after;
    slots.erase(slots.begin() + long(i) + 1, slots.begin() + long(after));

    if (i + 1 == slots.size()) {
        // A trailing gap: the suspect's car backs up until it touches the last tile, or the
        // police car when no tile is left. The gap must go then: while it stands it counts as an
        // entry, and a board with as many tiles as entries spawns no road tile for them.
        const double touching = prev >= 0 ? slots[size_t(prev)].x + spacing : policeFront;
        // With touching = 131 and step = 0.2, a car at 140 goes to 139.8, while one at 131.1 is
        // set to 131 and the gap goes.
        if (suspectX - step > touching) {
            suspectX -= step;
        } else {
            suspectX = touching;
            slots.erase(slots.begin() + long(i));
        }
        return;
    }

    const double left = prev >= 0 ? slots[size_t(prev)].x + spacing : policeFront;
    const double nextX = slots[i + 1].x;
    double closed = step;
    size_t first = i + 1;
    // With left = 131 and step = 0.2, a next tile at 140 moves to 139.8 and the gap stays; one at
    // 131.1 closes by 0.1 and the gap is dropped. The front tiles have moved on since the last
    // frame, so nextX can already be below left; closed is then negative and pushes the rest
    // forward.
    if (nextX - step <= left) {
        closed = nextX - left;
        slots.erase(slots.begin() + long(i));
        first = i;
    }
    suspectX -= closed;
    // The last entry lies one spacing before the suspect's car. A later gap keeps a full place of
    // 31 pixels: in tile, gap, tile, gap, tile the middle tile goes to suspectX - 93.
    for (size_t e = first; e < slots.size(); ++e)
        if (!slots[e].gap) slots[e].x = suspectX - spacing * double(slots.size() - e);
}

// The sign of the slope comes from dx alone; fabs drops the vertical direction, so a sloping exit
// leads upward.
std::pair<int, int> FlyOffTarget(double x, double y, double prevX, double prevY, int boardWidth) {
    const double dx = x - prevX;
    // Past the screen by far enough, and inside what an int holds whatever the slope.
    const double reach = 100000.0;
    auto clampY = [reach](double v) { return int(std::clamp(v, -reach, reach)); };
    if (dx == 0 || !std::isfinite(dx)) return {int(std::clamp(x, -reach, reach)), -kFlyOffMargin};
    const double slope = std::fabs(y - prevY) / dx;
    // A last step from (390, 310) to (400, 300) has slope 1; on an 800-pixel board the target is
    // (900, 300 - 900) = (900, -600).
    if (slope > 0) return {boardWidth + kFlyOffMargin, clampY(y - slope * (boardWidth + kFlyOffMargin))};
    // From (410, 310) to (400, 300) the slope is -1 and the target (-100, 200).
    if (slope < 0) return {-kFlyOffMargin, clampY(y + slope * kFlyOffMargin)};
    // A level step ends here too, since its slope is 0.
    return {int(std::clamp(x, -reach, reach)), -kFlyOffMargin};
}

PursuitBoard::PursuitBoard(GameHost* host)
    : MiniGameTileBoard(host, {"data/mini/pursuit_scene", HUD_MODE_PURSUIT, kAbandonButtonId, "abandon pursuit",
                               kLayouts}),
      mRoadImage(MINI_ROAD) {
    SetGridOrigin(15, 15);
    mPoliceX = -PoliceWidth() - 10;
}

// Tiles in flight must be on the removed list before the base destructor runs; mRoad belongs to
// this class, so its tiles are deleted here.
PursuitBoard::~PursuitBoard() {
    AdoptPendingBoardTiles();
    DeleteRoadTiles();
}

int PursuitBoard::PoliceWidth() const { return MINI_POLICE_CAR ? MINI_POLICE_CAR->Width() : 0; }

// ---------------------------------------------------------------- set-up

void PursuitBoard::Reset() {
    AdoptPendingBoardTiles();
    TessaryBoard::Reset();
    ClearTiles();
    // The front edge starts one car width left of the screen: a car 90 wide has its front at -90
    // and 75 pixels to go before the first spawn.
    mPoliceX = -2.0 * PoliceWidth();
    mSuspectX = 0;
    const PlayerProfile* profile = mHost ? mHost->Profile() : nullptr;
    mSpeed = profile ? profile->PursuitSpeed() : kDefaultSpeed;
    // A chase frozen by the last case's time-out must not freeze this one.
    mStopped = false;
    mOutcomeShown = false;
    mFaceCounts.fill(0);
}

void PursuitBoard::AdoptPendingBoardTiles() {
    // mPendingPairs keeps its entries, so without the search a second call would list a tile
    // twice. The road tile of a pair is left out because mRoad still owns it.
    for (const auto& pair : mPendingPairs)
        if (std::find(mRemoved.begin(), mRemoved.end(), pair.first) == mRemoved.end()) mRemoved.push_back(pair.first);
}

void PursuitBoard::DeleteRoadTiles() {
    std::vector<TessaryTile*> road;
    road.swap(mRoad);
    for (TessaryTile* tile : road) {
        if (!tile) continue;
        if (HasChild(tile)) RemoveChild(tile);
        delete tile;
    }
}

void PursuitBoard::ClearTiles() {
    AdoptPendingBoardTiles();
    RemoveAllTiles();
    DeleteRoadTiles();
    DeleteAllTiles();
    // With mTiles empty, Update could otherwise take the cleared board for a won chase.
    mActive = false;
}

void PursuitBoard::ForgetTiles() {
    if (mUI) mUI->SetMagnifiedTile(nullptr, true);
}

void PursuitBoard::DealBoard() {
    if (mLayouts.empty()) return;
    const PlayerProfile* profile = mHost ? mHost->Profile() : nullptr;
    const int level = profile ? profile->RankFromReputation() : int(NextRandom() % 6);
    DealForLevel(level);
    mFaceCounts.fill(0);
    // Counts, for each face, the board tiles that have no road tile yet. SpawnRoadTile takes one
    // off per road tile, so a face's count plus its unmatched tiles in mRoad equals its tiles in
    // mTiles.
    for (const TessaryTile* tile : mTiles)
        if (tile->GetFace() >= 0 && tile->GetFace() < kFaceCount) ++mFaceCounts[size_t(tile->GetFace())];
}

// mActive drops as soon as the outcome is known, so the dialog and the fade have to be checked as
// well.
bool PursuitBoard::IsFinished() const { return !mActive && !IsVisible() && mDialogManager->IsEmpty(); }

// ---------------------------------------------------------------- the chase

TessaryTile* PursuitBoard::SpawnRoadTile() {
    // Shuffling makes the first hit below a random one, so nothing may rely on the order of mTiles
    // after this.
    CRandShuffle(mTiles);
    int face = -1;
    for (const TessaryTile* tile : mTiles) {
        const int f = tile->GetFace();
        if (f >= 0 && f < kFaceCount && mFaceCounts[size_t(f)] > 0) {
            face = f;
            break;
        }
    }
    if (face < 0) return nullptr;
    --mFaceCounts[size_t(face)];
    auto* tile = new TessaryTile(this, mOrdinaryLargeFaces, mOrdinaryDrawnFaces, TILE_BASES_DEFAULT);
    tile->SetFace(face);
    tile->SetNormalBaseCell(mOrdinaryBaseCell);
    tile->SetHoverBaseCell(mOrdinaryBaseCell);
    tile->SetBagged(true);
    AddChild(tile);
    // Older road tiles stay drawn over the newer ones in front of them.
    if (!mRoad.empty() && mRoad.front()) PlaceChildBelow(tile, mRoad.front());
    return tile;
}

void PursuitBoard::LayOutRoad(double step) {
    std::vector<RoadSlot> slots;
    slots.reserve(mRoad.size());
    for (const TessaryTile* tile : mRoad) slots.push_back(RoadSlot{tile == nullptr, tile ? tile->GetPositionX() : 0});
    LayOutRoadQueue(slots, mPoliceX + PoliceWidth(), step, mSuspectX);
    // The layout only drops gaps, so the tiles come back in their order.
    std::vector<TessaryTile*> road;
    road.reserve(slots.size());
    // Dropped gaps shift the indexes, so the old queue has its own counter: A, null, null, B gives
    // the slots A, gap, B and the new queue A, null, B.
    size_t next = 0;
    for (const RoadSlot& slot : slots) {
        if (slot.gap) {
            road.push_back(nullptr);
            continue;
        }
        while (next < mRoad.size() && !mRoad[next]) ++next;
        TessaryTile* tile = mRoad[next++];
        tile->SetPosition(slot.x, tile->GetPositionY());
        road.push_back(tile);
    }
    mRoad.swap(road);
}

void PursuitBoard::UpdateByFraction(float fraction) {
    TessaryBoard::UpdateByFraction(fraction);
    if (!mActive || mStopped) return;
    const double f = fraction;
    const int roadWidth = mRoadImage ? mRoadImage->Width() : 0;
    mRoadScroll += 3.0 * f;
    if (mRoadScroll >= roadWidth) mRoadScroll = 0;

    const double step = f * mSpeed;
    mPoliceX += step;
    if (mPoliceX + PoliceWidth() > kSpawnEdge && mRoad.size() < mTiles.size()) {
        if (TessaryTile* tile = SpawnRoadTile()) {
            // Only the y lasts: LayOutRoad sets x again below.
            tile->MoveTo(int(mPoliceX), mHeight - kCarRise);
            // The car falls back one spacing to make room. A front at -14.9 goes to -45.9, so the
            // next spawn comes after about 31 more pixels of travel.
            mPoliceX -= kTileSpacing;
            // In front, next to the police car: the tiles already on the road keep their places.
            mRoad.insert(mRoad.begin(), tile);
        }
    }
    LayOutRoad(step);
    RequestRedraw();
}

void PursuitBoard::OnTileClicked(TessaryTile* tile) {
    if (!tile || !tile->IsFree() || tile->IsRemoved()) return;
    TessaryTile* match = nullptr;
    for (TessaryTile* road : mRoad) {
        // A road tile claimed by an earlier click stays in mRoad until its partner lands; the
        // IsRemoved test keeps it from being matched twice.
        if (road && !road->IsRemoved() && road->GetFace() == tile->GetFace()) {
            match = road;
            break;
        }
    }
    if (!match) {
        PlayBoardSound(SOUND_PURSUIT_SPEEDUP);
        // Misses add up until the next Reset: 0.2 becomes 0.25, then 0.3.
        mSpeed += kMissSpeedUp;
        return;
    }
    RemoveFromTileVector(tile);
    UnlinkTile(tile);
    mPendingPairs.emplace_back(tile, match);
    tile->SetRemoved(true);
    tile->SetStayDisabled(true);
    match->SetRemoved(true);
    tile->FlyTo(match->GetPositionX(), match->GetPositionY() - kLandingRise);
    PlayBoardSound(SOUND_TILE_WOOSH);
}

void PursuitBoard::ProcessMatchedPairs() {
    std::vector<std::pair<TessaryTile*, TessaryTile*>> pairs;
    // Pairs still in flight are put back into mPendingPairs during the loop, so it runs over the
    // swapped-out list.
    pairs.swap(mPendingPairs);
    for (const auto& pair : pairs) {
        TessaryTile* boardTile = pair.first;
        TessaryTile* road = pair.second;
        if (!boardTile->HasArrived()) {
            // The road tile has moved on since: aim again.
            boardTile->FlyTo(road->GetPositionX(), road->GetPositionY() - kLandingRise);
            mPendingPairs.push_back(pair);
            continue;
        }
        auto entry = std::find(mRoad.begin(), mRoad.end(), road);
        if (entry == mRoad.end()) {
            mRemoved.push_back(boardTile);
            continue;
        }
        *entry = nullptr;
        // With its entry in mRoad now null, the road tile belongs to mRemoved and DeleteRoadTiles
        // will not free it again.
        mRemoved.push_back(boardTile);
        mRemoved.push_back(road);
        road->FlyTo(road->GetPositionX(), mHeight + kCarRise);
        const auto [toX, toY] = FlyOffTarget(boardTile->GetPositionX(), boardTile->GetPositionY(),
                                             boardTile->GetPreviousX(), boardTile->GetPreviousY(), mWidth);
        boardTile->FlyTo(toX, toY);
        PlayBoardSound(SOUND_TILE_MATCH);
    }
}

void PursuitBoard::Update() {
    TessaryBoard::Update();
    if (mUpdateCnt % 10 != kJudgePhase || mStopped) return;
    // Before the mActive test, so that pairs in flight still finish after the chase has ended.
    ProcessMatchedPairs();
    if (!mActive || mOutcomeShown) return;
    // The last click already empties mTiles, but the queue still holds the cars apart. When the
    // final gap goes, suspectX is set exactly to the police car's front, hence >= and not >.
    if (mTiles.empty() && mPoliceX + PoliceWidth() >= mSuspectX) {
        mActive = false;
        ShowOutcome(true);
    } else if (mSuspectX >= mWidth) {
        mActive = false;
        ShowOutcome(false);
    }
}

void PursuitBoard::ShowOutcome(bool caught) {
    // One result per chase.
    if (mOutcomeShown) return;
    mOutcomeShown = true;
    mDialogManager->ShowStoryDialog(caught ? "You have successfully apprehended the suspect."
                                           : "You have failed to apprehend the suspect.",
                                    caught ? kCaughtDialogId : kEscapedDialogId);
}

void PursuitBoard::OnTileEnter(TessaryTile* tile) {
    if (mUI) mUI->SetMagnifiedTile(tile, true);
}

void PursuitBoard::OnTileLeave(TessaryTile* tile) {
    if (mUI) mUI->SetMagnifiedTile(tile, false);
}

void PursuitBoard::DrawOverScene(Graphics* g, int) {
    if (mRoadImage) {
        const int roadWidth = mRoadImage->Width();
        // The scroll offset stays below one image width, so nine copies cover at least eight
        // widths from the left edge.
        for (int i = 0; i < 9; ++i)
            g->DrawImageSubpixel(mRoadImage, float(i * roadWidth - mRoadScroll), float(mHeight - kRoadRise));
    }
    g->DrawImageSubpixel(MINI_POLICE_CAR, float(mPoliceX), float(mHeight - kCarRise));
    g->DrawImageSubpixel(MINI_SUSPECT_CAR, float(mSuspectX), float(mHeight - kCarRise));
}

// ---------------------------------------------------------------- listeners

void PursuitBoard::OnEffectFinished(int effectId) {
    TessaryBoard::OnEffectFinished(effectId);
    if (effectId == EFFECT_ID_FADE_OUT) {
        ClearTiles();
    } else if (effectId == EFFECT_ID_FADE_IN) {
        // Abandoned while it was still fading in: nothing to start.
        if (mOutcomeShown) return;
        DealBoard();
        // The dialog is tried only if ShowTutorialTip returns true. While it is up mActive stays
        // false and the timer rests; OnDialogResult starts both.
        if (mHost && mHost->ShowTutorialTip(kTutorialStep, false) &&
            mHost->ShowOwnTutorialDialog(*mDialogManager, kTutorialDialogId, kTutorialStep)) {
            mHost->PauseTimer();
        } else {
            mActive = true;
        }
    }
}

void PursuitBoard::OnDialogResult(KestDialog* dialog, int buttonId) {
    (void)buttonId;
    if (!dialog) return;
    switch (dialog->GetDialogId()) {
    case kCaughtDialogId:
        // The host hears the result here; the fade waits for OnDialogClosed.
        if (mHost) mHost->OnPursuitDone(true);
        break;
    case kEscapedDialogId:
        if (mHost) mHost->OnPursuitDone(false);
        break;
    case kTutorialDialogId:
        mActive = true;
        if (mHost) mHost->StartTimer();
        break;
    default: break;
    }
}

void PursuitBoard::OnDialogClosed(KestDialog* dialog) {
    if (!dialog) return;
    const int id = dialog->GetDialogId();
    if (id == kCaughtDialogId || id == kEscapedDialogId) {
        mActive = false;
        FadeOut();
    }
}

void PursuitBoard::ButtonClicked(int id) {
    // Abandoning counts as an escape. It also works before mActive is set, which is why
    // OnEffectFinished tests mOutcomeShown before dealing.
    if (id != kAbandonButtonId || mOutcomeShown) return;
    mActive = false;
    ShowOutcome(false);
}

} // namespace Sexy
