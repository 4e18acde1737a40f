// The city map through the save file: markers, scenes, names, the crime scene and the place last
// visited come back in a map made anew, as the game makes one each time it returns to play.
#include <gtest/gtest.h>

#include "framework/app/Paths.h"
#include "investigation/SaveFile.h"
#include "tests/game/map/CityMapTestSupport.h"

using namespace Sexy;

namespace maptest {
namespace {

// Writes a played city map to a save file, reads it into a second CityMap and compares the two,
// then does the same with cut-down and hand-written files. Markers belong to one map each, so maps
// are compared through marker ids and through MarkerState values, never by marker pointer. Scenes
// can be compared by pointer because the maps of a test share the one CaseData(). Places and map
// points therefore have to be in place before NewMap, and both maps must be built from the same
// points.
struct MarkerState {
    int id;
    LocationDef* scene;
    std::string name;
    int index;
    bool visible;
    bool operator==(const MarkerState&) const = default;
};

// Marker ids start at 1 and run without gaps, so the walk ends at the first id FindMarker does not
// know. Hidden markers are left out.
std::vector<MarkerState> StateOf(const CityMap* map) {
    std::vector<MarkerState> state;
    for (int id = 1; MapLocation* m = map->FindMarker(id); ++id)
        if (m->IsVisible()) state.push_back({id, m->Scene(), m->GetName(), m->SceneIndex(), true});
    return state;
}

std::vector<int> IdsOf(const std::vector<MapLocation*>& markers) {
    std::vector<int> ids;
    for (const MapLocation* m : markers) ids.push_back(m->MarkerId());
    return ids;
}

class MapSaveTest : public MapTest {
protected:
    std::string PathOf(const std::string& leaf) const { return GetSavesFolder() + leaf; }
    // The chain stops at the first step that fails, and Close counts as one: a file that cannot be
    // finished is not a successful save.
    bool Save(const CityMap* map, const std::string& leaf) {
        SaveFile file;
        return file.OpenForWrite(PathOf(leaf)) && file.WriteMapBlock(map) && file.Close();
    }
    // No FindBlock is needed first, as ReadMapBlock finds its own block.
    bool Load(CityMap* map, const std::string& leaf) {
        SaveFile file;
        return file.OpenForRead(PathOf(leaf)) && file.ReadMapBlock(map);
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : h.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(MapSaveTest, ACaseOnTheMapComesBackInAMapMadeAnew) {
    LoadShippedData();
    CityMap* played = CaseMap(17);
    MapLocation* visited = played->ShownMarkers()[2];
    // Travelling makes this marker the current location, so the file holds a real id there instead
    // of the 0 for no visit.
    played->TravelTo(visited);
    ASSERT_TRUE(Save(played, "map.sav"));

    CityMap* fresh = NewMap();
    ASSERT_TRUE(Load(fresh, "map.sav"));
    ASSERT_NE(fresh->CrimeScene(), nullptr);
    EXPECT_EQ(fresh->CrimeScene()->MarkerId(), played->CrimeScene()->MarkerId());
    // Compared as lists, so the order of the places has to survive as well.
    EXPECT_EQ(IdsOf(fresh->ShownMarkers()), IdsOf(played->ShownMarkers()));
    ASSERT_NE(fresh->GetCurrentLocation(), nullptr);
    EXPECT_EQ(fresh->GetCurrentLocation()->MarkerId(), visited->MarkerId());
    EXPECT_EQ(StateOf(fresh), StateOf(played));
    EXPECT_TRUE(Boxes().empty());

    // Written again, it is the same file.
    ASSERT_TRUE(Save(fresh, "again.sav"));
    std::vector<uint8_t> first, second;
    ASSERT_TRUE(ReadFileBytes(PathOf("map.sav"), first));
    ASSERT_TRUE(ReadFileBytes(PathOf("again.sav"), second));
    // Comparing bytes also covers saved values that StateOf does not look at.
    EXPECT_EQ(first, second);
}

TEST_F(MapSaveTest, APointWithoutLinksKeepsItsSceneAcrossAContinue) {
    LocationDef* bank = Place("Bank", 1);
    // Thirteen locations with the bank, twelve of them under two names, so a scene or name drawn
    // again instead of read would hardly match on every marker.
    for (int i = 0; i < 12; ++i) Place("Place " + std::to_string(i), i + 2)->AddAlias("Also " + std::to_string(i));
    MapPoint(100, 400, {{bank, "Gilt Street Savings"}});
    // Seven points with the linked one. A case shows six markers, so at least five of them stand
    // on free points.
    for (int i = 0; i < 6; ++i) MapPoint(150 + 100 * i, 200);  // free points: any location at all
    CityMap* played = NewMap();
    played->ChooseCrimeScene();
    played->ChooseLocations();
    ASSERT_TRUE(Save(played, "free.sav"));

    // However the next draws go, every marker is back as it was, names included.
    for (uint32_t seed : {1u, 2u, 3u}) {
        // Seeded before the map is made, so that draws during its making and its loading both
        // differ from round to round.
        SeedRandom(seed);
        CityMap* fresh = NewMap();
        ASSERT_TRUE(Load(fresh, "free.sav"));
        EXPECT_EQ(StateOf(fresh), StateOf(played)) << seed;
    }

    // A file from before the scenes were kept still loads: the free points draw theirs again.
    SaveFile full;
    ASSERT_TRUE(full.OpenForRead(PathOf("free.sav")));
    ASSERT_EQ(full.FindBlock(SAVE_BLOCK_MAP), SaveFile::Search::Found);
    const std::vector<uint8_t> bytes = full.Bytes();
    // The map block opens the file, with 8 bytes ahead of the content that BlockLength counts. Six
    // entries give a length of 8 * 6 + 8 = 56, so 64 bytes are kept and all that follows is
    // dropped.
    const std::vector<uint8_t> mapOnly(bytes.begin(), bytes.begin() + std::ptrdiff_t(8 + full.BlockLength()));
    ASSERT_TRUE(WriteFileAtomically(PathOf("old.sav"), mapOnly));
    CityMap* old = NewMap();
    ASSERT_TRUE(Load(old, "old.sav"));
    EXPECT_EQ(IdsOf(old->ShownMarkers()), IdsOf(played->ShownMarkers()));
    // Only ids and the presence of a scene can be checked here, since the newly drawn scenes may
    // differ from the played ones.
    for (const MapLocation* m : old->ShownMarkers()) EXPECT_NE(m->Scene(), nullptr);
}

TEST_F(MapSaveTest, TheMapBlockIsAsLongAsItSays) {
    LocationDef* bank = Place("Bank", 1);
    for (int i = 0; i < 8; ++i) MapPoint(100 + 80 * i, 300, {{bank, "Bank " + std::to_string(i)}});
    CityMap* map = NewMap();

    struct Case {
        const char* what;
        int shown;
        bool crimeScene;
    };
    for (const Case& c : {Case{"a new map", 0, false}, Case{"a crime scene alone", 0, true},
                          Case{"a case", 5, true}, Case{"places but no crime scene", 5, false}}) {
        SCOPED_TRACE(c.what);
        // One map serves all four cases, so the places and the crime scene of the case before have
        // to go first.
        map->ClearShownMarkers();
        map->SetCrimeScene(nullptr);
        if (c.crimeScene) map->ChooseCrimeScene();
        if (c.shown) map->ChooseLocations();
        ASSERT_EQ(int(map->ShownMarkers().size()), c.shown);
        SaveFile out;
        ASSERT_TRUE(out.OpenForWrite(PathOf("len.sav")));
        ASSERT_TRUE(out.WriteMapBlock(map));
        ASSERT_TRUE(out.Close());

        SaveFile in;
        ASSERT_TRUE(in.OpenForRead(PathOf("len.sav")));
        ASSERT_EQ(in.FindBlock(SAVE_BLOCK_MAP), SaveFile::Search::Found);
        // The crime scene has an entry even when there is none, hence the one added to the places.
        const int32_t k = c.shown + 1;
        // Two int32 values lead, the visited marker and the entry count, then 8 bytes for each
        // entry: marker id and scene index. Five places give 8 * 6 + 8 = 56.
        EXPECT_EQ(in.BlockLength(), 8 * k + 8);  // 16 with no places
        EXPECT_EQ(in.ReadInt32(), 0);            // no place visited
        EXPECT_EQ(in.ReadInt32(), k);
        // Ids start at 1, which leaves 0 free to mean no crime scene.
        EXPECT_EQ(in.ReadInt32(), c.crimeScene ? map->CrimeScene()->MarkerId() : 0);
        CityMap* fresh = NewMap();
        // Three values have been read by now, yet the block still loads whole: ReadMapBlock does
        // not depend on the read position.
        ASSERT_TRUE(in.ReadMapBlock(fresh));
        EXPECT_EQ(fresh->CrimeScene() != nullptr, c.crimeScene);
        EXPECT_EQ(int(fresh->ShownMarkers().size()), c.shown);
        EXPECT_EQ(StateOf(fresh), StateOf(map));
    }
}

TEST_F(MapSaveTest, AMarkerTheMapLacksIsACorruptFile) {
    LocationDef* bank = Place("Bank", 1);
    LocationDef* park = Place("Park", 12);
    for (int i = 0; i < 6; ++i) MapPoint(100 + 100 * i, 300, {{bank, "Bank"}, {park, "Park"}});
    {
        SaveFile out;
        ASSERT_TRUE(out.OpenForWrite(PathOf("bad.sav")));
        // The length is right for three entries, 32 bytes, so the unknown marker 77 is the only
        // thing that can fail the load.
        out.BeginBlock(SAVE_BLOCK_MAP, 8 * 3 + 8);
        out.WriteInt32(2);  // at marker 2
        out.WriteInt32(3);
        for (int32_t v : {1, 1, 2, 0, 77, 0}) out.WriteInt32(v);  // crime scene 1, then 2, then none such
        ASSERT_TRUE(out.EndBlock());
        ASSERT_TRUE(out.Close());
    }
    CityMap* map = NewMap();
    EXPECT_FALSE(Load(map, "bad.sav"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"(Save file corrupt) unable to find map location in map block"});
    // What was read stays; the places and the visited one do not.
    ASSERT_EQ(map->CrimeScene(), map->FindMarker(1));
    EXPECT_EQ(map->CrimeScene()->Scene(), park);
    EXPECT_TRUE(map->CrimeScene()->IsVisible());
    // The second entry was applied before the third failed: marker 2 has scene 0, the bank, but is
    // not shown.
    EXPECT_EQ(map->FindMarker(2)->Scene(), bank);
    EXPECT_FALSE(map->FindMarker(2)->IsVisible());
    EXPECT_TRUE(map->ShownMarkers().empty());
    // Marker 2 exists and was named first in the block, but a failed load does not make it the
    // current location.
    EXPECT_EQ(map->GetCurrentLocation(), nullptr);
}

} // namespace
} // namespace maptest
