#pragma once
// The suspect page of the case file. It owns the case's suspects and keeps the lists that clues
// are drawn from, shows the revealed suspects in a grid of eight portraits a page with the
// selected one's portrait and details, opens the suspect dialog from a portrait, and turns clue
// events into suspect clues: a new suspect, an alibi, information about a suspect.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Listeners.h"
#include "investigation/casefile/CaseFilePage.h"
#include "ui/KestDialog.h"

namespace Sexy {

class Clue;
class DialogManager;
class Graphics;
class KestButton;
class KestScrollbar;
class NineGridImage;
class PlayerProfile;
class Suspect;

// Opens the suspect dialog for a suspect in the page's dialog manager (installed by the dialog's
// code; without one a portrait click opens nothing).
using SuspectDialogOpener = KestDialog* (*)(DialogManager& manager, Suspect* suspect, bool dnaAvailable,
                                           int dialogId);
void SetSuspectDialogOpener(SuspectDialogOpener opener);
SuspectDialogOpener GetSuspectDialogOpener();

class SuspectPage : public CaseFilePage, public ButtonListener, public KestDialogListener, public ScrollListener {
public:
    enum ControlId { WARRANT_BUTTON = 0, TAB_BUTTON = 1, CLOSE_BUTTON = 2, SCROLL_BAR = 4 };
    static constexpr int kSuspectDialogId = 3;
    static constexpr int kSuspectsPerPage = 8;
    static constexpr int kColumns = 4;
    static constexpr int kGridLeft = 280, kGridTop = 45;
    static constexpr int kColumnPitch = 95, kRowPitch = 145;
    static constexpr int kOffPage = -200;
    // Name lists too short for every suspect to have a name of his own: after this many draws a
    // repeated name is accepted.
    static constexpr int kMaxNameDraws = 100;

    explicit SuspectPage(CaseFile* caseFile);
    ~SuspectPage() override;

    // The suspects of a new case.
    void SetUpCase(const PlayerProfile& profile);
    // After the perpetrators are chosen: each revealed suspect joins the revealed perpetrators
    // or the alibi candidates.
    void BuildAlibiCandidates();
    // Deletes every suspect and empties every list.
    void Clear();
    // Takes a suspect (the page owns it from now on) into the lists as its flags say: the save
    // reader's way back to a page.
    void AdoptSuspect(Suspect* suspect);

    void Repaginate();
    // Null selects the first revealed suspect (none when none is revealed).
    void SelectSuspect(Suspect* suspect);
    void ExcludeSuspect(Suspect* suspect);
    void IncludeSuspect(Suspect* suspect);
    void OpenSuspectDialog(Suspect* suspect);
    Suspect* FindSuspectBySerial(int32_t serial) const;
    static bool IsNameTaken(const std::string& fullName, const std::vector<Suspect*>& suspects);

    // New clues that the caller owns, or null when there is nothing of the kind to tell.
    Clue* RevealNewSuspect();
    Clue* RevealAlibi();
    // Null draws the suspect among those with information left.
    Clue* RevealSuspectInfo(Suspect* suspect);

    int CountHiddenSuspects() const { return int(mHidden.size()); }
    int CountAlibiCandidates() const { return int(mAlibiCandidates.size()); }
    int CountSuspectInfoLeft() const;
    bool HasHiddenSuspects() const { return !mHidden.empty(); }
    bool HasAlibiCandidates() const { return !mAlibiCandidates.empty(); }
    bool HasSuspectsWithInfo() const { return !mWithInfo.empty(); }

    bool DnaAvailable() const { return mDnaAvailable; }
    void SetDnaAvailable(bool available) { mDnaAvailable = available; }

    // --- lists (see AdoptSuspect and the reveals for their orders)
    const std::vector<Suspect*>& AllSuspects() const { return mAll; }
    const std::vector<Suspect*>& Revealed() const { return mRevealed; }
    const std::vector<Suspect*>& WithInfo() const { return mWithInfo; }
    const std::vector<Suspect*>& Hidden() const { return mHidden; }
    const std::vector<Suspect*>& AlibiCandidates() const { return mAlibiCandidates; }
    const std::vector<Suspect*>& RevealedPerps() const { return mRevealedPerps; }
    Suspect* SelectedSuspect() const { return mSelected; }
    int ShownGridPage() const;

    DialogManager& Dialogs() const { return *mDialogs; }
    KestScrollbar* Scrollbar() const { return mScrollbar; }

    void ButtonClicked(int id) override;
    void ScrolledTo(int id, double value) override;
    void Update() override;
    void Draw(Graphics* g) override;

private:
    void BuildButtons();
    // Revealed and in the lists of revealed suspects.
    void MarkRevealed(Suspect* suspect);

    std::unique_ptr<DialogManager> mDialogs;
    std::vector<Suspect*> mAll; // owning
    std::vector<Suspect*> mRevealed;
    std::vector<Suspect*> mWithInfo;
    std::vector<Suspect*> mHidden;
    std::vector<Suspect*> mAlibiCandidates;
    std::vector<Suspect*> mRevealedPerps;
    Suspect* mSelected = nullptr;
    KestScrollbar* mScrollbar = nullptr;
    bool mDnaAvailable = false;
    std::unique_ptr<NineGridImage> mSelectionFrame;
};

} // namespace Sexy
