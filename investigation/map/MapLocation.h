#pragma once
// One marker of the city map: a map point of the case data with the scene (the kind of place) it
// stands for in this case. It glows while the mouse is over it, shows its name in a popup, and
// travels there when clicked.
#include <string>

#include "framework/widgets/Widget.h"

namespace Sexy {

class CityMap;
class Graphics;
struct LocationDef;
struct MapLocationDef;

class MapLocation : public Widget {
public:
    // Icon types with an icon of their own in the marker sheet.
    static constexpr int kIconTypes = 20;

    // The marker's id comes from its map (see CityMap::TakeMarkerId).
    MapLocation(MapLocationDef* definition, CityMap* map);
    ~MapLocation() override;

    // Places the marker so that the icon's anchor lies on the map point. Types without an icon
    // of their own are drawn with the bar's icon, anchored at its top-left corner.
    void SetIconType(int type);
    // A scene for a new case: one of the point's linked locations, or any location.
    void AssignRandomScene();
    // The scene of a restored case by its index among the linked locations; any other index
    // draws one again.
    void AssignScene(int index);
    // A restored scene exactly as saved (a point without linked locations cannot be told by its
    // index). False, changing nothing, without a location.
    bool RestoreScene(LocationDef* scene, const std::string& name, int index);
    void ShowMarker();
    void HideMarker();
    bool IsCurrentLocation() const;
    bool IsCrimeScene() const;

    int MarkerId() const { return mMarkerId; }
    CityMap* Map() const { return mMap; }
    const std::string& GetName() const { return mName; }
    LocationDef* Scene() const { return mScene; }
    MapLocationDef* Definition() const { return mDefinition; }
    int SceneIndex() const { return mSceneIndex; }
    bool IsHovering() const { return mHover; }
    int MapX() const { return mMapX; }
    int MapY() const { return mMapY; }
    int IconType() const { return mIconType; }
    double Pulse() const { return mPulse; }
    double TooltipAlpha() const { return mTooltipAlpha; }
    // Where the popup is drawn (marker coordinates) and whether it is mirrored.
    Rect PopupRect(bool* mirrored = nullptr) const;

    void Update() override;
    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    using Widget::MouseDown;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseRelease(int x, int y) override;
    // Only the icon itself, not the empty rest of its cell, is the marker.
    bool Contains(int x, int y) const override;

private:
    // Any location of the case data; none when it has none.
    void DrawAnyScene();
    void DrawIcon(Graphics* g) const;
    int IconCell() const;

    int mMarkerId;
    CityMap* mMap;
    std::string mName;
    LocationDef* mScene = nullptr;
    MapLocationDef* mDefinition;
    int mSceneIndex = 0;
    bool mHover = false;
    int mMapX;
    int mMapY;
    int mIconType = 0;
    double mPulse = 0.0;
    bool mPulseRising = true;
    double mTooltipAlpha = 0.0;
};

} // namespace Sexy
