#pragma once
// The city map under the real controller, with the game's art: map points made in the test or
// the shipped case data, and where on the screen a marker's icon can be clicked.
#include <memory>
#include <string>
#include <vector>

#include "framework/util/Random.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#include "tests/game/controller/ControllerFixture.h"

namespace maptest {

class MapTest : public controllertest::ControllerTest {
protected:
    void TearDown() override {
        maps.clear();
        ControllerTest::TearDown();
        Sexy::FreeCaseDatabase();
    }

    static Sexy::LocationDef* Place(const std::string& name, int id) {
        return Sexy::CaseData().AddLocation(std::make_unique<Sexy::LocationDef>(Sexy::CaseData(), name, id));
    }
    static Sexy::MapLocationDef* MapPoint(int x, int y, std::vector<std::pair<Sexy::LocationDef*, std::string>> links = {}) {
        auto point = std::make_unique<Sexy::MapLocationDef>(Sexy::CaseData(), x, y);
        for (auto& [location, alias] : links) point->AddLink(location, alias);
        return Sexy::CaseData().AddMapLocation(std::move(point));
    }
    static void LoadShippedData() {
        const auto problems = Sexy::LoadCaseDatabaseFile(Sexy::CaseData(), Sexy::kCaseDataFile);
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    // A map of its own (no controller), kept until the test ends.
    Sexy::CityMap* NewMap() {
        maps.push_back(std::make_unique<Sexy::CityMap>(nullptr));
        return maps.back().get();
    }
    // The controller's map, shown and faded in, for a new case of a fresh profile.
    Sexy::CityMap* CaseMap(uint32_t seed = 3) {
        Sexy::SeedRandom(seed);
        Sexy::SeedCRandom(seed);
        Loaded();
        Sexy::PlayerProfile p = MakeProfile(2, false);
        p.showTutorial = false; // no tip over the map
        board->SetProfile(&p);
        EXPECT_TRUE(board->NewCase());
        board->Show();
        board->ShowCityMap();
        h.Step(60);
        return board->GetCityMap();
    }
    // The middle of the marker's badge, on the screen.
    static Sexy::Point IconPoint(const Sexy::MapLocation* marker) {
        const Sexy::Point at = marker->AbsolutePosition();
        for (int dy = 0; dy < marker->mHeight; ++dy)
            for (int dx = 0; dx < marker->mWidth; ++dx) {
                // The first row with ink, then 20 pixels further down: inside the badge.
                if (marker->Contains(dx, dy) && marker->Contains(dx, dy + 20))
                    return Sexy::Point(at.x + dx, at.y + dy + 20);
            }
        return at;
    }

    std::vector<std::unique_ptr<Sexy::CityMap>> maps;
};

} // namespace maptest
