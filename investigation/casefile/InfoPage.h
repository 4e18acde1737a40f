#pragma once
// The perpetrator page of the case file: the case's perpetrators (the discovered ones in a row,
// the selected one's details), the case introduction, and the notes gathered from perpetrator
// clues. It turns clue events into perpetrator clues: a new perpetrator, perpetrator information,
// a DNA sample on file.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Listeners.h"
#include "investigation/casefile/CaseFilePage.h"

namespace Sexy {

class Clue;
class Graphics;
class KestButton;
class NineGridImage;
class Perpetrator;
class PlayerProfile;
class ScrollingText;
struct ClueDef;

class InfoPage : public CaseFilePage, public ButtonListener {
public:
    enum ControlId { WARRANT_BUTTON = 0, TAB_BUTTON = 1, CLOSE_BUTTON = 2 };
    static constexpr int kPerpRowLeft = 307, kPerpRowTop = 35, kPerpPitch = 88;

    explicit InfoPage(CaseFile* caseFile);
    ~InfoPage() override;

    // Texts and perpetrators of a new case, from the case file's crime and suspect page.
    void SetUpCase(const PlayerProfile& profile);
    // Deletes every perpetrator and empties every list and text.
    void Clear();

    // Numbers the perpetrator "Perp n" by its place in the order of discovery.
    void DiscoverPerp(Perpetrator* perpetrator);
    // Takes an undiscovered perpetrator out of hiding: off the undiscovered list, discovered,
    // laid out.
    void RevealUndiscoveredPerp(Perpetrator* perpetrator);
    void LayoutPerps();
    // Null selects the first discovered perpetrator (none when none is).
    void SelectPerp(Perpetrator* perpetrator);
    // Takes a perpetrator (the page owns it from now on) as a hidden child, at the end of the
    // list of all perpetrators. `undiscovered` also puts it at the end of the undiscovered list.
    void AddPerp(Perpetrator* perpetrator, bool undiscovered);
    // Off the list of perpetrators with clues to give.
    void CloseForClues(Perpetrator* perpetrator);

    bool AllPerpsIdentified() const;
    bool HasPerpInfoSupply() const;
    bool HasUndiscoveredPerps() const { return !mUndiscovered.empty(); }
    int CountPerpClueSupply() const;
    int CountUndiscoveredPerps() const { return int(mUndiscovered.size()); }
    int CountPerpsWithoutDna() const;

    // New clues that the caller owns, or null when there is nothing of the kind to tell.
    // flag 1: a warrant has just convicted every perpetrator known so far.
    Clue* RevealNewPerp(int flag);
    Clue* RevealPerpInfo();
    Clue* RevealDnaClue();

    // --- texts
    const std::string& Introduction() const { return mIntroduction; }
    // Stores the introduction and shows it.
    void SetIntroduction(const std::string& text);
    const std::string& Summary() const { return mSummary; }
    void SetSummary(const std::string& text) { mSummary = text; }
    // Appends a note, a blank line apart from the notes before it.
    void AppendNote(const std::string& text);
    const std::string& Notes() const;

    // --- the pool of value clues not given yet, and those given (in order)
    const std::vector<ClueDef*>& Pool() const { return mPool; }
    const std::vector<ClueDef*>& Given() const { return mGiven; }
    // Appends unless listed already.
    void AddPoolClue(ClueDef* clue);
    void AddGivenClue(ClueDef* clue) { mGiven.push_back(clue); }

    // --- lists
    const std::vector<Perpetrator*>& Discovered() const { return mDiscovered; }
    const std::vector<Perpetrator*>& Undiscovered() const { return mUndiscovered; }
    const std::vector<Perpetrator*>& Open() const { return mOpen; }
    const std::vector<Perpetrator*>& All() const { return mAll; }
    Perpetrator* Selected() const { return mSelected; }

    ScrollingText* IntroductionText() const { return mIntroText; }
    ScrollingText* NotesText() const { return mNotesText; }

    void ButtonClicked(int id) override;
    void Update() override;
    void Draw(Graphics* g) override;

private:
    std::vector<Perpetrator*> mDiscovered;
    std::vector<Perpetrator*> mUndiscovered;
    std::vector<Perpetrator*> mOpen;
    std::vector<Perpetrator*> mAll; // owning
    std::vector<ClueDef*> mPool;
    std::vector<ClueDef*> mGiven;
    std::string mIntroduction;
    std::string mSummary;
    Perpetrator* mSelected = nullptr;
    ScrollingText* mIntroText = nullptr;
    ScrollingText* mNotesText = nullptr;
    std::unique_ptr<NineGridImage> mSelectionFrame;
};

} // namespace Sexy
