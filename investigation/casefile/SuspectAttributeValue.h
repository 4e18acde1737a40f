#pragma once
// The value of one attribute for one suspect, and what the player knows of it.
#include <cstdint>
#include <string>

namespace Sexy {

class Clue;
class Suspect;
struct AttributeDef;
struct ClueDef;
struct ValueDef;

class SuspectAttributeValue {
public:
    enum State : int32_t {
        STATE_UNKNOWN = 0,
        STATE_KNOWN = 1,
        STATE_ALTERNATE = 2, // read from older saves only: known as the alternate value
    };

    SuspectAttributeValue(Suspect* suspect, AttributeDef* attribute);

    // The owning suspect's record fields; the save file writes and reads them as they stand.
    Suspect* mSuspect;
    AttributeDef* mAttribute;
    ValueDef* mValue = nullptr;          // enumerated attributes
    ValueDef* mAlternateValue = nullptr; // never set by the game, kept for saves
    int32_t mNumber = 0;                 // numeric attributes (inches, pounds, ...)
    std::string mShownText;              // the true value as text
    std::string mPreviousKnownText;      // the known text before the last reveal
    std::string mKnownText;              // empty while unknown
    int32_t mState = STATE_UNKNOWN;

    bool IsKnown() const { return mState == STATE_KNOWN; }

    // Numeric: both texts become the name. Enumerated: the value of that name (any letter case)
    // becomes known; an unknown name changes nothing.
    void SetValueByName(const std::string& name);
    // Makes the value known and picks the clue text to tell it with (none for a value known
    // already, or an attribute without information texts).
    ClueDef* Reveal();
    // Reveals and returns a new suspect-information clue that the caller owns.
    Clue* MakeClue();
    // "Name: known text" for a required or known attribute; empty otherwise.
    std::string DetailLine() const;
};

} // namespace Sexy
