#pragma once
// The tutorial's 25 steps: where each box stands, the clue icon it shows, and its text.
#include <string>

#include "framework/graphics/Rect.h"

namespace Sexy {

struct TutorialStep {
    Rect box;           // the base box; its height grows to fit the text
    int iconType;       // clue widget type of the icon, or -1 for none
    const char* text;   // step 0 carries a %s for the player's name
};

constexpr int kTutorialStepCount = 25;

// The step's entry; steps outside 0..24 give step 2's harmless notice.
const TutorialStep& TutorialStepAt(int step);
// The steps that close only through a pulsing copy of a heads-up button (10, 11 and 20).
bool IsPointerStep(int step);
// The text as shown: step 0 greets the player by name.
std::string TutorialText(int step, const std::string& playerName);

} // namespace Sexy
