#pragma once
// One person of the current case: name, gender, portrait, attribute values and what the player
// knows of them, the case flags, and the portrait widget of the suspect page. The suspect page
// owns its suspects; the case file, its pages, the dialogs, the mini-games and the save file read
// and set the flags directly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class CaseDatabase;
class Clue;
class Font;
class Graphics;
class Image;
class Perpetrator;
class PlayerProfile;
class SuspectAttributeValue;
class SuspectPage;
struct AttributeDef;
struct ClueDef;
struct ValueDef;

class Suspect : public Widget {
public:
    enum Gender : int32_t { GENDER_FEMALE = 0, GENDER_MALE = 1, GENDER_UNSET = 2 };
    static constexpr int kPortraitCount = 50;
    // Cells of SUSPECT_STAMPS.
    enum Stamp { STAMP_CHARGED = 0, STAMP_ALIBI = 1, STAMP_EXCLUDED = 2 };

    // Takes the next serial and the page's font; sized like a SUSPECT_SPECIAL cell.
    explicit Suspect(SuspectPage* page);
    ~Suspect() override;

    SuspectPage* mPage;
    Perpetrator* mPerpetrator = nullptr; // set by the perpetrator made for this suspect
    std::string mFirstName = "Unknown";
    std::string mLastName = "Suspect";
    int32_t mGender = GENDER_UNSET;
    Image* mPortraitImage;
    int mPortraitCell = 0;
    bool mRevealed = false;
    bool mAlibi = false;
    bool mIsPerpetrator = false;
    bool mExcluded = false;
    bool mInterrogable = true;
    bool mCharged = false;
    // Unique for the run; saves and clues refer to suspects by it. The save reader restores it.
    int32_t mSerial;
    const Font* mFont;

    // --- attribute values (the suspect owns them, in creation order)
    const std::vector<std::unique_ptr<SuspectAttributeValue>>& AttributeValues() const { return mValues; }
    // The records not yet told by a clue, in creation order.
    const std::vector<SuspectAttributeValue*>& UnknownValues() const { return mUnknown; }
    // A new record with a drawn value; it joins the unknown values unless it came out known.
    SuspectAttributeValue* AddAttributeValue(AttributeDef* attribute, bool known);
    // Takes a record made elsewhere (the save reader); one that is not known joins the unknown
    // values.
    SuspectAttributeValue* AdoptAttributeValue(std::unique_ptr<SuspectAttributeValue> record);
    void GenerateAttributeValue(SuspectAttributeValue* record, bool known);
    // Whether another record of this suspect has this attribute with this value.
    bool HasValue(const SuspectAttributeValue* record, const ValueDef* value, const AttributeDef* attribute) const;
    // Whether the attribute can still give this suspect a value of its own (an enumerated one
    // needs a value the suspect does not hold yet).
    bool CanTakeValueOf(const AttributeDef* attribute) const;
    // The first record of the attribute with that name, any letter case.
    SuspectAttributeValue* FindAttributeValue(const std::string& attributeName) const;
    // Race and hair as the portrait shows them.
    void ApplyPortraitAppearance(int number);
    bool HasInfoLeft() const { return !mUnknown.empty(); }
    int CountUnknownValues() const { return int(mUnknown.size()); }
    // Tells one unknown value: a new suspect-information clue for the caller, or null when
    // nothing is left.
    Clue* MakeInfoClue();

    // --- names
    // Draws a first name for the gender and a last name; returns the full name.
    std::string PickName(const CaseDatabase& db);
    std::string FullName() const { return mFirstName + " " + mLastName; }

    // Stores the flag and moves the suspect on its page.
    void SetExcluded(bool excluded);

    // --- drawing (also used by the suspect page and the warrant dialog)
    // The detail block: the name, the gender and every detail line; y is the block's top.
    void DrawDetails(const Font* font, Graphics* g, int x, int y, const Color& nameColor, const Color& labelColor,
                     const Color& valueColor) const;
    void DrawPortrait(Graphics* g, int alpha, int x, int y) const;
    // The charged, alibi or excluded stamp (in that priority), if any.
    void DrawStamp(Graphics* g, int alpha, int x, int y) const;
    // The stamp cell shown, or -1.
    int StampCell() const;

    // Called by the perpetrator when it goes first.
    void ForgetPerpetrator() { mPerpetrator = nullptr; }

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseRelease(int x, int y) override;

private:
    std::vector<std::unique_ptr<SuspectAttributeValue>> mValues;
    std::vector<SuspectAttributeValue*> mUnknown;
};

// Builds a suspect from portrait number 0..49: gender, attribute values within the profile's
// budget, portrait, and the race and hair the portrait shows.
void BuildSuspect(const PlayerProfile& profile, Suspect* suspect, int number, const CaseDatabase& db);
// The gender a portrait number shows.
int32_t PortraitGender(int number);
// "%SN" becomes the suspect's full name; no template gives "No Clue Text".
std::string ExpandSuspectTemplate(const Suspect* suspect, const ClueDef* clue);

} // namespace Sexy
