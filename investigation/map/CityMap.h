#pragma once
// The city map: the screen from which the player travels to the places of a case. It carries its
// own heads-up display and one marker per point of the case data (at least five); each case picks
// a crime scene and up to five more markers, gives each a scene, and shows only those.
#include <memory>
#include <vector>

#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"

namespace Sexy {

class EffectManager;
class GameBoard;
class GameUI;
class MapLocation;

// Markers lower on the screen come later, so they are drawn over the ones above them; on one
// row the right-hand one comes first.
bool CompareMapLocations(const MapLocation* a, const MapLocation* b);

class CityMap : public Widget, public EffectListener, public ButtonListener {
public:
    static constexpr int kOtherLocations = 5;

    // Made once the case data is loaded; starts hidden, for Show to fade it in.
    explicit CityMap(GameBoard* board);
    ~CityMap() override;
    CityMap(const CityMap&) = delete;
    CityMap& operator=(const CityMap&) = delete;

    void BuildMarkers();
    void ChooseCrimeScene();
    void ChooseLocations();
    void AddMarker(MapLocation* marker);
    MapLocation* FindMarker(int markerId) const;
    // Hides the shown markers (never the crime scene) and empties the list.
    void ClearShownMarkers();
    void RestoreShownMarkers(const std::vector<MapLocation*>& markers);
    void SetCrimeScene(MapLocation* marker);
    void SetCurrentLocation(MapLocation* marker) { mCurrentLocation = marker; }
    void TravelTo(MapLocation* marker);
    void TravelToCrimeScene();
    void Show();
    void Hide();
    // Ids 1, 2, 3... in the order the markers are made. Saves name markers by id, and each map
    // numbers its own, so a map made again (each return to the game makes the screens anew)
    // finds the markers of a case saved by the one before.
    int TakeMarkerId() { return mNextMarkerId++; }
    // Shown, enabled and not on its way out.
    bool AcceptsClicks() const;

    GameBoard* Board() const { return mBoard; }
    GameUI* HUD() const { return mHud; }
    const std::vector<MapLocation*>& Markers() const { return mMarkers; }
    const std::vector<MapLocation*>& ShownMarkers() const { return mShownMarkers; }
    MapLocation* GetCurrentLocation() const { return mCurrentLocation; }
    MapLocation* CrimeScene() const { return mCrimeScene; }
    bool IsFadingOut() const { return mFadingOut; }
    EffectManager* Effects() const { return mEffects.get(); }

    void Update() override;
    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;
    void DrawOnTop(Graphics* g) override;
    void OnEffectFinished(int effectId) override;
    void ButtonClicked(int buttonId) override { (void)buttonId; }

private:
    GameBoard* mBoard;
    GameUI* mHud = nullptr;
    std::vector<MapLocation*> mMarkers;
    std::vector<MapLocation*> mShownMarkers;
    MapLocation* mCurrentLocation = nullptr;
    MapLocation* mCrimeScene = nullptr;
    std::unique_ptr<EffectManager> mEffects;
    bool mFadingOut = false;
    int mNextMarkerId = 1;
};

} // namespace Sexy
