/*
 * Keeps the map's markers and chooses which of them a case uses. BuildMarkers makes them once,
 * hidden; ChooseCrimeScene and then ChooseLocations give scenes to some and show them, or the
 * restoring methods show a given set. The second choice skips the crime scene, so the first has to
 * come before it. A click on a marker reaches TravelTo, which passes the scene's id to the board.
 * Show and Hide start fades, and OnEffectFinished completes the change when a fade ends.
 */
#include "investigation/map/CityMap.h"

#include <algorithm>

#include "boards/hud/GameUI.h"
#include "framework/util/Random.h"
#include "investigation/CaseDatabase.h"
#include "investigation/GameBoard.h"
#include "investigation/map/MapLocation.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"

namespace Sexy {

// On equal rows the larger x sorts first: (300, 200) comes before (100, 200), and both before (50,
// 210).
bool CompareMapLocations(const MapLocation* a, const MapLocation* b) {
    if (a->MapY() != b->MapY()) return a->MapY() < b->MapY();
    return a->MapX() > b->MapX();
}

CityMap::CityMap(GameBoard* board) : mBoard(board), mEffects(std::make_unique<EffectManager>(this, this)) {
    SetBounds(0, 0, board != nullptr ? board->mWidth : 800, board != nullptr ? board->mHeight : 600);
    mHud = new GameUI(board);
    mHud->SetBounds(0, 0, mWidth, mHeight);
    mHud->SetMode(HUD_MODE_CITY_MAP);
    AddChild(mHud);
    BuildMarkers();
    SetClip(false);
    SetVisible(false);
    SetDisabled(true);
}

CityMap::~CityMap() {
    // The fades refer to the map.
    mEffects.reset();
    for (MapLocation* marker : mMarkers) {
        // The map owns its markers through plain pointers. Each is taken out of the child list
        // before it is deleted, so that the list holds no dangling pointer.
        RemoveChild(marker);
        delete marker;
    }
    mMarkers.clear();
    RemoveChild(mHud);
    delete mHud;
}

void CityMap::BuildMarkers() {
    const CaseDatabase& data = CaseData();
    const size_t points = data.MapLocations.size();
    if (points == 0) return;  // a case data without map points gives an empty map
    // Points are reused when there are fewer than five: three points give markers for 0, 1, 2, 0,
    // 1, while eight give eight.
    const size_t count = std::max<size_t>(points, 5);
    std::vector<MapLocation*> made;
    for (size_t i = 0; i < count; ++i) made.push_back(new MapLocation(data.MapLocationDefAt(i % points), this));
    // Ids were taken when the markers were made, so sorting does not change them. Markers on the
    // same point keep the order in which they were made.
    std::stable_sort(made.begin(), made.end(), CompareMapLocations);
    for (MapLocation* marker : made) AddMarker(marker);
}

void CityMap::AddMarker(MapLocation* marker) {
    mMarkers.push_back(marker);
    AddChild(marker);
    marker->HideMarker();
}

MapLocation* CityMap::FindMarker(int markerId) const {
    for (MapLocation* marker : mMarkers)
        if (marker->MarkerId() == markerId) return marker;
    return nullptr;
}

void CityMap::ChooseCrimeScene() {
    if (mCrimeScene != nullptr) mCrimeScene->HideMarker();
    mCrimeScene = nullptr;
    if (mMarkers.empty()) return;
    MapLocation* chosen = mMarkers[NextRandom() % mMarkers.size()];
    chosen->AssignRandomScene();
    if (chosen->Scene() == nullptr) return;  // no location to put there
    mCrimeScene = chosen;
    mCrimeScene->ShowMarker();
}

void CityMap::ChooseLocations() {
    ClearShownMarkers();
    // Shuffles only this vector. The child order set by AddMarker stays as sorted, and FindMarker
    // goes by id, so neither depends on the order here.
    CRandShuffle(mMarkers);
    for (MapLocation* marker : mMarkers) {
        // With eight markers, five of the seven besides the crime scene are shown; with five
        // markers, at most four are.
        if (int(mShownMarkers.size()) >= kOtherLocations) break;
        if (marker == mCrimeScene) continue;
        marker->AssignRandomScene();
        if (marker->Scene() == nullptr) continue;
        mShownMarkers.push_back(marker);
        marker->ShowMarker();
    }
}

void CityMap::ClearShownMarkers() {
    // The crime scene may have been a place of the case before; it stays in sight.
    for (MapLocation* marker : mShownMarkers)
        if (marker != mCrimeScene) marker->HideMarker();
    mShownMarkers.clear();
}

// The entries must not be null, and the argument must not be mShownMarkers itself, which is
// emptied before the loop reads it. Scenes are not assigned here.
void CityMap::RestoreShownMarkers(const std::vector<MapLocation*>& markers) {
    ClearShownMarkers();
    for (MapLocation* marker : markers) {
        marker->ShowMarker();
        mShownMarkers.push_back(marker);
    }
}

void CityMap::SetCrimeScene(MapLocation* marker) {
    if (mCrimeScene != nullptr && mCrimeScene != marker) mCrimeScene->HideMarker();
    mCrimeScene = marker;
    if (mCrimeScene != nullptr) mCrimeScene->ShowMarker();
}

void CityMap::TravelTo(MapLocation* marker) {
    if (marker == nullptr || marker->Scene() == nullptr) return;
    // Set before the board is called, so that whatever EnterLocation runs already finds the new
    // location.
    mCurrentLocation = marker;
    if (mBoard != nullptr) mBoard->EnterLocation(marker->Scene()->id);
}

void CityMap::TravelToCrimeScene() {
    if (mCrimeScene != nullptr) TravelTo(mCrimeScene);
}

void CityMap::Show() {
    // A map that is fading out still counts as visible, so a call during that time does nothing.
    if (IsVisible()) return;
    SetVisible(true);
    SetDisabled(false);
    mFadingOut = false;
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_IN, true, this, kFadeDurationMs));
}

void CityMap::Hide() {
    if (!IsVisible() || mFadingOut) return;
    mFadingOut = true;
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
}

bool CityMap::AcceptsClicks() const { return IsVisible() && !IsDisabled() && !mFadingOut; }

void CityMap::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_IN) {
        if (mBoard != nullptr) mBoard->ShowTutorialTip(17);
    } else if (effectId == EFFECT_ID_FADE_OUT) {
        // The map stays visible until the fade ends, and mFadingOut keeps AcceptsClicks false
        // until then.
        SetVisible(false);
        SetDisabled(true);
        mFadingOut = false;
    }
}

void CityMap::Update() {
    Widget::Update();
    mEffects->Update();
}

void CityMap::UpdateByFraction(float fraction) { mEffects->UpdateByFraction(fraction); }

void CityMap::Draw(Graphics* g) { mEffects->Draw(g); }

void CityMap::DrawOnTop(Graphics* g) { mEffects->DrawOnTop(g); }

} // namespace Sexy
