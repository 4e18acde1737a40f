#pragma once
// One culprit of the case, standing for one suspect whom the player has to identify. Undiscovered
// at first, then numbered "Perp n", told about by perpetrator clues, and finally identified: it
// takes its suspect's name and portrait and the suspect is charged. The perpetrator page owns it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class CaseDatabase;
class Clue;
class Font;
class Graphics;
class Image;
class InfoPage;
class PerpAttributeClue;
class Suspect;
struct ClueDef;
struct MetaValueDef;

class Perpetrator : public Widget, public ButtonListener {
public:
    // One record for each of the suspect's values whose attribute allows clues; stores itself in
    // the suspect.
    Perpetrator(Suspect* suspect, InfoPage* page);
    // Leaves the suspect alone except for its back pointer (the suspect may be gone already).
    ~Perpetrator() override;

    std::string mName = "Undiscovered"; // "Perp n" once discovered, the full name once identified
    InfoPage* mPage;
    Image* mPortraitImage;
    int mPortraitCell = 0;
    Suspect* mSuspect; // null once the suspect is deleted
    bool mDiscovered = false;
    bool mDnaOnFile = false;
    bool mIdentified = false;
    bool mGenderGiven = false;

    const std::vector<std::unique_ptr<PerpAttributeClue>>& AttributeClues() const { return mClues; }
    const std::vector<PerpAttributeClue*>& OpenAttributeClues() const { return mOpen; }
    PerpAttributeClue* FindAttributeClue(int32_t attributeSerial) const;
    // A saved state for one attribute clue (PerpAttributeClue::Restore); a clue that is done
    // leaves the open list.
    bool RestoreAttributeClue(PerpAttributeClue* clue, MetaValueDef* group, int32_t state);

    void SetPortrait(int cell, Image* image);
    // Identifies the perpetrator when `suspect` is its own: charged, named, portrayed, and off
    // the page's open list. False, changing nothing, for anyone else.
    bool TryIdentify(Suspect* suspect);

    bool HasCluesLeft() const;
    // The gender (until told) plus the open attribute clues.
    int CountCluesLeft() const;
    // An attribute clue (81 in 100) or the gender clue; null when nothing is left.
    Clue* MakePerpClue(const CaseDatabase& db);
    Clue* MakeGenderClue(const CaseDatabase& db);
    // "Male" or "Female" as the suspect is.
    std::string GenderName() const;

    // The name, the gender line and every detail line; returns the height of the block.
    int DrawDetails(const Font* font, Graphics* g, int x, int y, const Color& nameColor, const Color& labelColor,
                    const Color& valueColor) const;

    // Called by the suspect when it goes first.
    void ForgetSuspect() { mSuspect = nullptr; }

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void ButtonHovered(int id) override;

private:
    std::vector<std::unique_ptr<PerpAttributeClue>> mClues;
    std::vector<PerpAttributeClue*> mOpen;
};

// "%PI" becomes the perpetrator's name and "%GN" "male" or "female"; no template gives
// "No Clue Text".
std::string ExpandPerpTemplate(const Perpetrator* perpetrator, const ClueDef* clue);

} // namespace Sexy
