// The city map: its markers from the case data's map points, a case's crime scene and places,
// the glow and popup of a marker under the mouse, travelling by a click, and its fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "boards/LocationBoard.h"
#include "boards/hud/GameUI.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "res/Res.h"
#include "tests/game/map/CityMapTestSupport.h"
#include "tests/support/Shots.h"

using namespace Sexy;

namespace maptest {
namespace {

std::vector<MapLocation*> MarkersInDrawingOrder(const CityMap* map) {
    std::vector<MapLocation*> order;
    for (Widget* child : map->Children())
        if (auto* marker = dynamic_cast<MapLocation*>(child)) order.push_back(marker);
    return order;
}

TEST_F(MapTest, MarkersComeFromTheMapPointsSortedDownTheScreen) {
    LocationDef* bank = Place("Bank", 1);
    // Three points make five markers: points 0, 1, 2, 0, 1.
    MapLocationDef* a = MapPoint(300, 200, {{bank, "First Bank"}});
    MapLocationDef* b = MapPoint(500, 200, {{bank, "Second Bank"}});
    MapLocationDef* c = MapPoint(100, 150, {{bank, "Third Bank"}});
    CityMap* map = NewMap();
    ASSERT_EQ(map->Markers().size(), 5u);
    const std::vector<MapLocation*> order = MarkersInDrawingOrder(map);
    ASSERT_EQ(order.size(), 5u);
    // Up the screen first; on one row the right-hand one first; ids as they were made.
    const std::vector<std::pair<MapLocationDef*, int>> expected = {{c, 3}, {b, 2}, {b, 5}, {a, 1}, {a, 4}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(order[i]->Definition(), expected[i].first) << i;
        EXPECT_EQ(order[i]->MarkerId(), expected[i].second) << i;
        EXPECT_FALSE(order[i]->IsVisible());
        EXPECT_EQ(map->FindMarker(expected[i].second), order[i]);
    }
    EXPECT_EQ(map->FindMarker(0), nullptr);
    EXPECT_EQ(map->FindMarker(6), nullptr);
    EXPECT_EQ(map->HUD()->Mode(), HUD_MODE_CITY_MAP);
    EXPECT_EQ(map->Children().front(), map->HUD());  // drawn under the markers

    // A map made again numbers its markers the same way, so it reads the saves of the one before.
    CityMap* again = NewMap();
    const std::vector<MapLocation*> againOrder = MarkersInDrawingOrder(again);
    ASSERT_EQ(againOrder.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(againOrder[i]->MarkerId(), expected[i].second) << i;
        EXPECT_EQ(againOrder[i]->Definition(), map->FindMarker(expected[i].second)->Definition()) << i;
    }

    // Without any map point the map is empty, and a case finds nothing to show.
    FreeCaseDatabase();
    CityMap* empty = NewMap();
    EXPECT_TRUE(empty->Markers().empty());
    empty->ChooseCrimeScene();
    empty->ChooseLocations();
    EXPECT_EQ(empty->CrimeScene(), nullptr);
    EXPECT_TRUE(empty->ShownMarkers().empty());
}

// The map paper is drawn in the middle of the screen, under the map points of the case data:
// every place stands on land, and each bridge stands over the river.
TEST_F(MapTest, ThePaperFitsTheMapPointsOfTheCaseData) {
    LoadShippedData();
    const MemoryImage* paper = MAP_PAPER;
    const int left = (800 - paper->Width()) / 2, top = (600 - paper->Height()) / 2;
    auto water = [&](int x, int y) {
        x -= left;
        y -= top;
        if (x < 0 || y < 0 || x >= paper->Width() || y >= paper->Height()) return false;
        const Color c = Color::FromARGB(paper->PixelAt(x, y));
        return c.b > c.r + 5;  // bluer than red: nothing else on the paper is
    };
    int bridges = 0;
    for (const auto& point : CaseData().MapLocations) {
        SCOPED_TRACE(std::to_string(point->locx) + "," + std::to_string(point->locy));
        for (int dy = -4; dy <= 4; dy += 2)
            for (int dx = -4; dx <= 4; dx += 2) EXPECT_FALSE(water(point->locx + dx, point->locy + dy));
        const bool bridge = std::any_of(point->locations.begin(), point->locations.end(),
                                        [](const LocationDef* l) { return l->id == 4; });
        if (!bridge) continue;
        ++bridges;
        bool under = false;
        for (int d = 6; d <= 20; ++d) under = under || water(point->locx, point->locy - d) || water(point->locx, point->locy + d);
        EXPECT_TRUE(under) << "a bridge over dry land";
    }
    EXPECT_GE(bridges, 2);
}

TEST_F(MapTest, EachIconTypeIsAnchoredOnItsMapPoint) {
    MapPoint(400, 300);
    CityMap* map = NewMap();
    MapLocation* marker = map->Markers().front();
    ASSERT_EQ(MAP_MARKERS->CellWidth(), 216);
    ASSERT_EQ(MAP_MARKERS->CellHeight(), 135);
    const int anchors[][3] = {{0, 126, 86}, {6, 145, 112}, {11, 142, 116}, {19, 130, 72}};
    for (const auto& [type, ax, ay] : anchors) {
        marker->SetIconType(type);
        EXPECT_EQ(marker->Bounds(), Rect(400 - ax, 300 - ay, 216, 135)) << type;
        // The pin's tip is inked right above the point the marker stands for.
        EXPECT_TRUE(marker->Contains(ax, ay - 3)) << type;
        EXPECT_FALSE(marker->Contains(2, 2)) << "the empty corner of the cell is not the marker";
    }
    // A type without an icon of its own: at its top-left corner, drawn with a stand-in icon
    // instead of nothing.
    for (int type : {20, 25, -1}) {
        marker->SetIconType(type);
        EXPECT_EQ(marker->Bounds(), Rect(400, 300, 216, 135)) << type;
        int inked = 0;
        for (int y = 0; y < 135; y += 3)
            for (int x = 0; x < 216; x += 3) inked += marker->Contains(x, y);
        EXPECT_GT(inked, 100) << type;
    }
}

TEST_F(MapTest, ScenesComeFromTheLinkedLocationsOrFromAnyLocation) {
    LocationDef* bank = Place("Bank", 1);
    LocationDef* park = Place("Park", 12);
    LocationDef* lab = Place("Lab", 9);
    lab->AddAlias("Research Lab");
    MapLocationDef* linked = MapPoint(200, 200, {{bank, "Gilt Street Savings"}, {park, "Kettle Hill Park"}});
    // An alias list shorter than its locations (the reader never makes one, other code might).
    linked->locations.push_back(lab);
    MapLocationDef* free = MapPoint(600, 300);
    for (int i = 0; i < 3; ++i) MapPoint(100 + 100 * i, 500, {{park, "Common " + std::to_string(i)}});
    CityMap* map = NewMap();
    auto markerOf = [&](MapLocationDef* def) {
        for (MapLocation* m : map->Markers())
            if (m->Definition() == def) return m;
        return static_cast<MapLocation*>(nullptr);
    };
    MapLocation* onLinked = markerOf(linked);
    MapLocation* onFree = markerOf(free);

    onLinked->AssignScene(1);
    EXPECT_EQ(onLinked->Scene(), park);
    EXPECT_EQ(onLinked->GetName(), "Kettle Hill Park");
    EXPECT_EQ(onLinked->IconType(), 12);
    onLinked->AssignScene(2);  // no alias of its own: the location's display name
    EXPECT_EQ(onLinked->Scene(), lab);
    EXPECT_TRUE(onLinked->GetName() == "Lab" || onLinked->GetName() == "Research Lab");
    EXPECT_EQ(onLinked->SceneIndex(), 2);
    onLinked->AssignScene(7);  // past the links: any location, the index kept
    EXPECT_NE(onLinked->Scene(), nullptr);
    EXPECT_EQ(onLinked->SceneIndex(), 2);

    std::set<LocationDef*> drawn;
    for (int i = 0; i < 60; ++i) {
        onFree->AssignRandomScene();
        drawn.insert(onFree->Scene());
        EXPECT_EQ(onFree->SceneIndex(), 0);
        EXPECT_EQ(onFree->IconType(), onFree->Scene()->id);
    }
    EXPECT_EQ(drawn.size(), 3u);  // every location in the data

    // A case data without locations at all gives nothing to stand for, not a division by zero.
    CaseData().Locations.clear();
    onFree->AssignRandomScene();
    EXPECT_EQ(onFree->Scene(), nullptr);
    EXPECT_EQ(onFree->GetName(), "");
}

TEST_F(MapTest, ACaseShowsTheCrimeSceneAndFiveMorePlaces) {
    LoadShippedData();
    CityMap* map = CaseMap();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->Markers().size(), 6u);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        map->ChooseCrimeScene();
        map->ChooseLocations();
        MapLocation* crime = map->CrimeScene();
        ASSERT_NE(crime, nullptr);
        EXPECT_TRUE(crime->IsVisible()) << "the crime scene stays in sight even when it was a place before";
        ASSERT_EQ(map->ShownMarkers().size(), 5u);
        EXPECT_EQ(std::count(map->ShownMarkers().begin(), map->ShownMarkers().end(), crime), 0);
        int visible = 0;
        for (MapLocation* m : map->Markers()) {
            visible += m->IsVisible();
            if (!m->IsVisible()) continue;
            ASSERT_NE(m->Scene(), nullptr);
            EXPECT_FALSE(m->GetName().empty());
            EXPECT_TRUE(m->UpdateEnabled());
        }
        EXPECT_EQ(visible, 6);
    }
}

TEST_F(MapTest, FiveMarkersShowTheCrimeSceneAndFourOthers) {
    LocationDef* bank = Place("Bank", 1);
    for (int i = 0; i < 5; ++i) MapPoint(100 + 120 * i, 300, {{bank, "Bank " + std::to_string(i)}});
    CityMap* map = NewMap();
    map->ChooseCrimeScene();
    map->ChooseLocations();
    EXPECT_NE(map->CrimeScene(), nullptr);
    EXPECT_EQ(map->ShownMarkers().size(), 4u);
}

TEST_F(MapTest, AMarkerUnderTheMouseGlowsAndShowsItsName) {
    LoadShippedData();
    CityMap* map = CaseMap();
    MapLocation* marker = map->ShownMarkers().front();
    const Point at = IconPoint(marker);
    h.MoveMouse(at.x, at.y);
    ASSERT_TRUE(marker->IsHovering());

    std::vector<double> pulse;
    for (int i = 0; i < 60; ++i) {
        h.Step(1);
        pulse.push_back(marker->Pulse());
    }
    EXPECT_EQ(pulse[0], 2.0);
    EXPECT_EQ(pulse[49], 100.0);
    EXPECT_EQ(pulse[50], 100.0);  // held at the top for the tick that turns it
    EXPECT_EQ(pulse[51], 98.0);
    EXPECT_DOUBLE_EQ(marker->TooltipAlpha(), 1.0);
    SaveShot(h, "city_map_popup.png");

    h.MoveMouse(5, 300);  // away: the glow dies down and the popup fades
    EXPECT_FALSE(marker->IsHovering());
    h.Step(120);
    EXPECT_EQ(marker->Pulse(), 0.0);
    EXPECT_EQ(marker->TooltipAlpha(), 0.0);
    h.Step(5);
    EXPECT_EQ(marker->Pulse(), 0.0);

    // The crime scene's popup says so, in red; the place last visited is green.
    map->SetCurrentLocation(map->ShownMarkers().back());
    const Point crime = IconPoint(map->CrimeScene());
    h.MoveMouse(crime.x, crime.y);
    h.Step(40);
    SaveShot(h, "city_map_crime_scene.png");
    h.MoveMouse(5, 300);
    h.Step(120);
    map->SetCurrentLocation(nullptr);

    // On the current location the glow stays where it is.
    map->SetCurrentLocation(marker);
    h.MoveMouse(at.x, at.y);
    h.Step(30);
    EXPECT_EQ(marker->Pulse(), 0.0);
    EXPECT_GT(marker->TooltipAlpha(), 0.5);
}

TEST_F(MapTest, ThePopupStaysOnTheScreen) {
    LocationDef* bank = Place("Bank", 1);
    MapPoint(400, 300, {{bank, "Middle"}});
    MapPoint(780, 300, {{bank, "Right Edge"}});
    MapPoint(300, 60, {{bank, "Top"}});
    CityMap* map = NewMap();
    const int w = MAP_POPUP->Width(), ht = MAP_POPUP->Height();
    for (MapLocation* m : map->Markers()) {
        m->AssignScene(0);
        bool mirrored = false;
        const Rect popup = m->PopupRect(&mirrored);
        const int left = m->mX + popup.x, top = m->mY + popup.y;
        SCOPED_TRACE(m->MapX());
        if (m->MapX() == 780) {
            EXPECT_TRUE(mirrored);
            EXPECT_EQ(left, 780 - w);  // to the left of the point
        } else {
            EXPECT_FALSE(mirrored);
            EXPECT_EQ(left, m->MapX());
        }
        if (m->MapY() == 60) EXPECT_EQ(top, 48);  // never into the top bar
        else EXPECT_EQ(top, m->MapY() - ht);
    }
}

TEST_F(MapTest, AClickOnAMarkerTravelsThere) {
    LoadShippedData();
    CityMap* map = CaseMap();
    MapLocation* target = map->ShownMarkers().front();
    const Point at = IconPoint(target);
    auto clicks = [&](const char* sound) {
        const auto played = h.PlayedSounds();
        return std::count(played.begin(), played.end(), std::string(sound));
    };

    // Pressed on the marker, let go elsewhere: a click, no journey.
    h.Press(at.x, at.y);
    h.Release(5, 300);
    EXPECT_EQ(clicks("SOUND_DEFAULT_CLICK"), 1);
    EXPECT_EQ(map->GetCurrentLocation(), nullptr);
    EXPECT_FALSE(board->GetLocationBoard()->IsVisible());

    // Clicked: the controller enters the marker's scene, named after it, and the map fades out.
    // A second click while it fades does nothing.
    h.Click(at.x, at.y);
    EXPECT_EQ(map->GetCurrentLocation(), target);
    EXPECT_TRUE(map->IsFadingOut());
    EXPECT_TRUE(board->GetLocationBoard()->IsVisible());
    EXPECT_EQ(GameBoard::FindHud(board->GetLocationBoard())->Caption(), target->GetName());
    EXPECT_EQ(board->Profile()->locationsEntered, 1);
    h.Step(5);
    h.Click(at.x, at.y);
    EXPECT_EQ(board->Profile()->locationsEntered, 1);
    EXPECT_EQ(clicks("SOUND_DEFAULT_CLICK"), 2);
    h.Step(60);
    EXPECT_FALSE(map->IsVisible());
    EXPECT_TRUE(map->IsDisabled());

    // Back on the map, the place just visited only says no.
    board->ShowCityMap();
    h.Step(60);
    h.Click(at.x, at.y);
    EXPECT_EQ(clicks("SOUND_NEGATIVE"), 1);
    EXPECT_EQ(board->Profile()->locationsEntered, 1);
}

TEST_F(MapTest, TheFadeInEndsWithTheMapTip) {
    LoadShippedData();
    Loaded();
    PlayerProfile p = MakeProfile(2, false);
    board->SetProfile(&p);
    ASSERT_TRUE(board->NewCase());
    CityMap* map = board->GetCityMap();
    ASSERT_TRUE(board->Profile()->IsTipPending(17));
    board->Show();
    map->Show();
    EXPECT_TRUE(map->IsVisible());
    h.Step(25);
    EXPECT_LT(map->Alpha(), 255);
    EXPECT_TRUE(board->Profile()->IsTipPending(17));
    h.Step(40);
    EXPECT_EQ(map->Alpha(), 255);
    EXPECT_FALSE(board->Profile()->IsTipPending(17));
    map->Hide();
    EXPECT_FALSE(map->AcceptsClicks());
    h.Step(60);
    EXPECT_FALSE(map->IsVisible());
}

} // namespace
} // namespace maptest
