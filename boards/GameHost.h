#pragma once
// What the boards, their heads-up displays and the mini-games ask of the game controller. The
// controller (investigation/GameBoard) implements it; the boards know it only through this
// interface, so that they sit below the controller. Suspects and clues are the controller's
// types and pass through here as opaque pointers.
#include <cstdint>

namespace Sexy {

class CaseTimer;
class Clue;
class DialogManager;
class KestDialog;
class LocationBoard;
class PlayerProfile;
class Suspect;
class TessaryBoard;

class GameHost {
public:
    virtual ~GameHost() = default;

    // --- state the boards read
    // The current player's profile, or null (classic games may run without one).
    virtual PlayerProfile* Profile() = 0;
    // The case clock, or null before the case screens exist.
    virtual CaseTimer* Timer() = 0;
    // The location board, or null before the case screens exist.
    virtual LocationBoard* GetLocationBoard() = 0;
    // The same board seen as a tile board, for what every tile board offers (undo, shuffle,
    // hint); null when there is none.
    virtual TessaryBoard* GetLocationTileBoard() { return nullptr; }
    virtual bool IsClassicMode() const = 0;
    virtual int32_t ClassicScore() const = 0;
    virtual int32_t GetReputation() const = 0;
    // The size every board takes (the controller's: 800 x 600).
    virtual int HostWidth() const = 0;
    virtual int HostHeight() const = 0;

    // --- heads-up display buttons
    virtual void OpenOptions() = 0;
    virtual void OpenCaseFile() = 0;
    // The phone button: the oldest waiting call of the delayed-clue queue.
    virtual void AnswerPhone() = 0;
    virtual void LeaveLocation() = 0;

    // --- the case clock
    virtual void StartTimer() = 0;
    virtual void PauseTimer() = 0;
    // n < 0 charges time.
    virtual void AddCaseMinutes(int32_t n) = 0;
    virtual void TouchCaseTimer() = 0;

    // --- the location board
    // A matched clue pair of special type 1..6.
    virtual void AwardClue(int event) = 0;
    // No move left: cleared (true) or stuck (false).
    virtual void OnBoardFinished(bool cleared) = 0;
    // Shows a tutorial step once per profile; true when it was shown.
    virtual bool ShowTutorialTip(int step, bool show = true) = 0;
    // Opens the tutorial dialog at a step on the controller's dialog manager, whatever the mode
    // and the profile's tip flags (the caller has checked them).
    virtual void ShowTutorialDialog(int dialogId, int step) = 0;
    // A matched pair in a classic game.
    virtual void AddClassicScore(int32_t points) = 0;
    // What the case file can still give, which sizes the special pairs of a deal.
    virtual int CountPerpsWithoutDna() const = 0;
    virtual int CountUndiscoveredPerps() const = 0;
    virtual int CountPerpClueSupply() const = 0;
    virtual int CountHiddenSuspects() const = 0;
    virtual int CountAlibiCandidates() const = 0;
    virtual int CountSuspectInfoLeft() const = 0;

    // --- mini-game results, each once per game
    virtual void OnReconstructionDone(Suspect* suspect, bool completed) = 0;
    virtual void OnInterrogationDone(Suspect* suspect, bool confessed) = 0;
    virtual void OnPursuitDone(bool caught) = 0;

    // --- what the interrogation needs of its suspect and the case file
    virtual bool IsPerpetrator(const Suspect* suspect) const = 0;
    virtual void ClearInterrogable(Suspect* suspect) = 0;
    // Clues the case can still give: perpetrator clues left + suspect information left +
    // suspects still hidden.
    virtual int CountCluesAvailable() const = 0;
    // Reveals one more piece of information about the suspect; null when none is left. The clue
    // joins the case file's clue page, which owns it; the caller only shows it.
    virtual Clue* RevealSuspectInfo(Suspect* suspect) = 0;
    // Opens a clue dialog for the clue in `manager` (so its result and close reach that
    // manager's owner) with the dialog id.
    virtual KestDialog* ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) = 0;
    // Opens the tutorial dialog of a step in `manager`, so that its answer reaches that
    // manager's owner: the reconstruction and the pursuit show their own step, after
    // ShowTutorialTip with show false. Null when it could not be opened.
    virtual KestDialog* ShowOwnTutorialDialog(DialogManager& manager, int dialogId, int step) = 0;
};

// The program-wide controller, set while the controller exists (null otherwise).
GameHost* TheGameHost();
void SetTheGameHost(GameHost* host);

} // namespace Sexy
