#pragma once
// Checks that loaded case data holds enough to build cases from: without these minimums case
// generation, suspects or the map would loop for ever or pick from an empty list.
#include <string>
#include <vector>

namespace Sexy {

class CaseDatabase;

// Scene ids the map markers and scene backgrounds know: 0 to kSceneCount - 1.
constexpr int kSceneCount = 20;
// The crime scene and five further places are shown on the map for each case.
constexpr int kMinMapLocations = 6;
constexpr int kMinNamesPerList = 12;
// The map area between the heads-up bars of the 800 x 600 screen.
constexpr int kMapLeft = 0, kMapRight = 800, kMapTop = 48, kMapBottom = 560;

// One readable line per problem; empty when the data is sound.
std::vector<std::string> ValidateCaseDatabase(const CaseDatabase& db);

} // namespace Sexy
