#pragma once
// A stand-in for the game controller, for tests and benches that run a board, a heads-up display,
// a mini-game or the case file without the real controller. It writes each call down as a line
// and answers from its public fields, which a test sets as it needs:
//
//   "options", "case file", "phone", "leave", "start timer", "pause timer", "touch timer",
//   "minutes -2", "clue 5", "finished 1", "tip 19" ("tip 23 quiet" when asked not to show it),
//   "tutorial 10 step 12", "own tutorial 2 step 23", "score 50", "recon done 1",
//   "interrogation done 0", "pursuit done 1", "clear interrogable", "reveal", "clue dialog 0 id 4"
//
// Suspects and clues are opaque to the boards: the host hands out fixed addresses for them. The
// calls about a suspect other than TheSuspect() are written with "other " in front.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "boards/GameHost.h"

namespace Sexy {

class FakeGameHost : public GameHost {
public:
    // What the case file would answer when a deal sizes its special pairs.
    struct CaseCounts {
        int perpsWithoutDna = 0;
        int undiscoveredPerps = 0;
        int perpClueSupply = 0;
        int hiddenSuspects = 0;
        int alibiCandidates = 0;
        int suspectInfoLeft = 0;
    };

    // The suspect a test hands to its board.
    static Suspect* TheSuspect();

    std::vector<std::string> calls;
    // The tutorial steps asked for, in order.
    std::vector<int> tips;

    PlayerProfile* profile = nullptr;
    CaseTimer* timer = nullptr;
    LocationBoard* locationBoard = nullptr;
    TessaryBoard* tileBoard = nullptr;
    bool classic = false;
    int32_t classicScore = 0; // grows with AddClassicScore
    // The reputation answered when there is no profile (with one, the profile's).
    int32_t reputation = 0;
    CaseCounts counts;
    // ShowTutorialTip answers true for every step, or else once for each step in dueTips.
    bool everyTipDue = false;
    std::set<int> dueTips;
    bool perpetrator = false;
    int cluesAvailable = 0;
    // RevealSuspectInfo hands out this many clues, then none.
    int cluesToReveal = 0;
    int revealed = 0;
    // Whether the clue and tutorial dialogs open (as story dialogs with the id asked for).
    bool clueDialogsOpen = false;
    bool tutorialDialogsOpen = false;

    // The calls since the last Take, and forget them.
    std::vector<std::string> Take();
    bool Logged(const std::string& call) const { return Count(call) > 0; }
    int Count(const std::string& call) const;

    PlayerProfile* Profile() override { return profile; }
    CaseTimer* Timer() override { return timer; }
    LocationBoard* GetLocationBoard() override { return locationBoard; }
    TessaryBoard* GetLocationTileBoard() override { return tileBoard; }
    bool IsClassicMode() const override { return classic; }
    int32_t ClassicScore() const override { return classicScore; }
    int32_t GetReputation() const override;
    int HostWidth() const override { return 800; }
    int HostHeight() const override { return 600; }
    void OpenOptions() override { Record("options"); }
    void OpenCaseFile() override { Record("case file"); }
    void AnswerPhone() override { Record("phone"); }
    void LeaveLocation() override { Record("leave"); }
    void StartTimer() override { Record("start timer"); }
    void PauseTimer() override { Record("pause timer"); }
    void AddCaseMinutes(int32_t n) override { Record("minutes " + std::to_string(n)); }
    void TouchCaseTimer() override { Record("touch timer"); }
    void AwardClue(int event) override { Record("clue " + std::to_string(event)); }
    void OnBoardFinished(bool cleared) override { Record(std::string("finished ") + (cleared ? "1" : "0")); }
    bool ShowTutorialTip(int step, bool show = true) override;
    void ShowTutorialDialog(int dialogId, int step) override;
    void AddClassicScore(int32_t points) override;
    int CountPerpsWithoutDna() const override { return Counted(counts.perpsWithoutDna); }
    int CountUndiscoveredPerps() const override { return Counted(counts.undiscoveredPerps); }
    int CountPerpClueSupply() const override { return Counted(counts.perpClueSupply); }
    int CountHiddenSuspects() const override { return Counted(counts.hiddenSuspects); }
    int CountAlibiCandidates() const override { return Counted(counts.alibiCandidates); }
    int CountSuspectInfoLeft() const override { return Counted(counts.suspectInfoLeft); }
    void OnReconstructionDone(Suspect* suspect, bool completed) override;
    void OnInterrogationDone(Suspect* suspect, bool confessed) override;
    void OnPursuitDone(bool caught) override;
    bool IsPerpetrator(const Suspect*) const override { return perpetrator; }
    void ClearInterrogable(Suspect* suspect) override;
    int CountCluesAvailable() const override { return cluesAvailable; }
    Clue* RevealSuspectInfo(Suspect* suspect) override;
    KestDialog* ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) override;
    KestDialog* ShowOwnTutorialDialog(DialogManager& manager, int dialogId, int step) override;

protected:
    // Every call passes through here.
    virtual void Record(const std::string& call) { calls.push_back(call); }
    // Each case-file count passes through here.
    virtual int Counted(int value) const { return value; }

private:
    static std::string About(const Suspect* suspect);
};

} // namespace Sexy
