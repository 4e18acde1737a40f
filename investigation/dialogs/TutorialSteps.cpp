/*
 * Holds the tutorial's fixed table of steps and the lookups on it. A step number is an index into
 * the table; TutorialStepAt turns a number outside it into a valid entry, so callers get a usable
 * reference for whatever number they pass. TutorialText goes through the same lookup and puts the
 * player's name into the greeting of step 0. The table is constant, so the references and text
 * pointers handed out stay valid while the program runs.
 */
#include "investigation/dialogs/TutorialSteps.h"


namespace Sexy {

namespace {

// The order is the numbering, and other code relies on it: 10, 11 and 20 are the pointer steps
// named in IsPointerStep and TutorialDialog::PointerOf, and CityMap asks for 17 once it has faded
// in. Inserting an entry in the middle shifts every number after it. The array's size is fixed by
// kTutorialStepCount: too many entries do not compile, while too few leave zeroed ones whose text
// is null, from which TutorialText cannot make a string. Each entry gives the box as x, y, width
// and height, then the icon type, then the text.
const TutorialStep kSteps[kTutorialStepCount] = {
    {{50, 50, 400, 300}, -1,
     "Welcome to Pellorin, Detective %s. "
     "\n\nWelcome to the case. We collect evidence by matching Evidence Tiles. Click a free Evidence Tile to "
     "send it to the Evidence Bag at the bottom of the screen. A tile is free when nothing lies on top of it "
     "and its left or right side is completely unblocked. Give it a try now."},
    {{360, 270, 420, 300}, -1,
     "A tile in the Evidence Bag is cleared when you click an identical free tile on the board: both tiles "
     "leave the board. The bag holds up to 5 tiles, and only the tile placed most recently can be matched. "
     "A full bag collects no more evidence. If you find no match, the \"undo\" button returns the last tile "
     "to the board."},
    {{50, 50, 400, 300}, -1,
     "This is a priority case. The department needs it closed quickly, so you have less time than usual. "
     "Good luck, Detective."},
    {{400, 50, 300, 260}, 3,
     "You found alibi information. It proves that a suspect was somewhere else when the crime happened, and "
     "that suspect is removed from the case."},
    {{400, 50, 340, 300}, 0,
     "The evidence points to an additional suspect. The new suspect has been added to the \"Suspects\" "
     "section of the Case File."},
    {{400, 50, 340, 300}, 2,
     "You matched a Suspect Info Tile. It gives you more information about a suspect you have already "
     "identified."},
    {{400, 50, 300, 260}, 4,
     "You matched an Accomplice Tile. Another perpetrator was involved in this crime, and must be identified "
     "before the case is solved."},
    {{400, 50, 340, 300}, 1,
     "You matched a Perpetrator Info Tile. It gives you more information about one of the perpetrators of "
     "this case."},
    {{350, 50, 400, 200}, 5,
     "DNA information about a perpetrator has come in. There is DNA information for each perpetrator. It "
     "allows a DNA Comparison: select a suspect in the \"Suspects\" section of the Case File to run one."},
    {{360, 270, 400, 260}, 6,
     "You matched an Evidence Tile that goes to the lab. When the analysis is complete you will get a phone "
     "call with the result: click the telephone icon at the bottom of the screen to take it."},
    {{20, 400, 200, 160}, -1, "Click here to open your casefile."},
    {{160, 400, 200, 160}, -1, "Click here to view the city map."},
    {{300, 200, 300, 200}, -1,
     "The Evidence Bag is full and no match is left. You can undo your last move, shuffle the board, or "
     "travel to another location with the map button."},
    {{100, 100, 400, 260}, -1,
     "The Case File holds everything you have collected about the suspects and perpetrators, and an overview "
     "of the case. Open it at any time during a case to review your clues or to try to solve the case. Try "
     "the \"Clues\" tab next."},
    {{100, 100, 400, 260}, -1,
     "The Suspects Page shows everything known about each suspect in custody; Suspect Info Tiles add more. "
     "Click a portrait to see what you can do with that suspect. To solve the case, use the \"Issue "
     "Warrant\" button at the bottom of the screen."},
    {{100, 100, 400, 260}, -1,
     "The Clues Page lists every clue uncovered in this case. The buttons below it sort the clues by type or "
     "by the order in which you found them. Try the \"Suspects\" tab next."},
    {{400, 20, 380, 250}, -1,
     "This is the warrant screen. Click the perpetrator you want to identify, then the suspect who fits the "
     "description, then \"Issue Warrant\". A correct charge raises your reputation; a wrong one costs you a "
     "significant amount of time."},
    {{400, 20, 380, 250}, -1,
     "This is the city map. The Crime Scene is marked in red and your current location in green. The blue "
     "signs are other places to search. Each location holds clues of its own, and you may not need them all. "
     "Changing location costs time."},
    {{360, 270, 400, 260}, -1,
     "You matched a Technology Tile. The goggle button at the bottom of the screen now zeroes in on clue "
     "tiles, once for each pair of Technology Tiles you match."},
    {{360, 270, 400, 260}, -1, "You matched a Press Release Tile. It gives you extra time to solve the case."},
    {{80, 355, 300, 200}, -1,
     "Someone is calling! A phone tip gives you a random clue about the case. Click the telephone icon to "
     "take the call."},
    {{20, 20, 500, 300}, -1,
     "Interrogation: find the matching pairs. Each question turns two face-down tiles; matching tiles stay "
     "face up, and a mismatch loses you a turn. The more matches you find, the more the suspect tells you. "
     "Find them all for the most."},
    {{20, 20, 500, 300}, -1,
     "Pursuit: stop the fleeing vehicle! Click the board tile that matches each evidence tile that appears "
     "behind it. Clicking a tile that is not following the vehicle speeds it up. Clear the board to catch "
     "the suspect."},
    {{20, 20, 500, 300}, -1,
     "DNA analysis: steer the falling tiles with the arrow keys; \"up\" rotates them and \"down\" drops them "
     "faster. Four of the same icon connected isolate a string, which leaves the well. Enough strings make "
     "the test succeed; tiles stacked to the top make it fail."},
    {{250, 200, 300, 200}, -1,
     "You have gained access to the interrogation room. An interrogation gives you more information about a "
     "suspect, and a guilty suspect may confess. Start one from a suspect's portrait on the \"Suspects\" page "
     "of the Case File with \"Interrogate\"."},
};

} // namespace

const TutorialStep& TutorialStepAt(int step) {
    // Both ends are checked because step is signed: -1 and 25 both give entry 2, which has no icon
    // and no placeholder.
    if (step < 0 || step >= kTutorialStepCount) return kSteps[2];
    return kSteps[step];
}

// TutorialDialog picks its layout from PointerOf and not from this list, so a new pointer step has
// to be added in both places.
bool IsPointerStep(int step) { return step == 10 || step == 11 || step == 20; }

// Only step 0 is searched for a placeholder; the other texts are returned exactly as they stand in
// the table. An empty name is allowed and simply leaves nothing between "Detective " and the full
// stop.
std::string TutorialText(int step, const std::string& playerName) {
    const char* text = TutorialStepAt(step).text;
    if (step != 0) return text;
    // The name is outside input: it is inserted, never read as a format.
    const std::string format = text;
    // The text of step 0 must keep its %s. Without one, find returns npos, and npos + 2 wraps
    // round to 1, so the second substr would repeat the text from its second character.
    const size_t at = format.find("%s");
    // The 2 skips the placeholder's two characters. Here %s stands at index 31, so the result is
    // characters 0 to 30, the name, then everything from index 33. A name that itself contains a
    // percent sign comes out unchanged.
    return format.substr(0, at) + playerName + format.substr(at + 2);
}

} // namespace Sexy
