#pragma once
// One attribute of a perpetrator's suspect that perpetrator clues can describe: first a group or
// range that holds the true value, then (for enumerated attributes) the value itself.
#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {

class Clue;
class Perpetrator;
class SuspectAttributeValue;
struct AttributeDef;
struct ClueDef;
struct MetaValueDef;
struct ValueDef;

class PerpAttributeClue {
public:
    enum State : int32_t {
        STATE_NOTHING_GIVEN = 0,
        STATE_DONE = 1,        // nothing more to give
        STATE_GROUP_GIVEN = 2, // enumerated attributes only
    };

    // Copies the suspect's value and collects the groups and ranges that contain it.
    PerpAttributeClue(Perpetrator* perpetrator, const SuspectAttributeValue& record);

    Perpetrator* mPerpetrator;
    AttributeDef* mAttribute;
    std::vector<MetaValueDef*> mCandidates;
    int32_t mNumber;
    ValueDef* mValue;
    MetaValueDef* mChosenGroup = nullptr;
    std::string mShownText;         // what the clues have said so far
    std::string mPreviousShownText; // before the last clue
    int32_t mState = STATE_NOTHING_GIVEN;

    bool IsOpen() const { return mState != STATE_DONE; }
    // Advances the state and returns the clue text to tell it with, or none.
    ClueDef* Reveal();
    // Reveals and returns a new perpetrator-information clue that the caller owns.
    Clue* MakeClue();
    // "Name: shown text" once something is told, "Name: " for an untold required attribute,
    // empty otherwise.
    std::string DetailLine() const;
    // The state a save recorded. False, changing nothing, for a state the game never saves: a
    // group given without a group, or a state outside 0..2. A numeric value told exactly (it lay
    // in no range) keeps the suspect's number as its text.
    bool Restore(MetaValueDef* group, int32_t state);
};

} // namespace Sexy
