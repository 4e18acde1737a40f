#pragma once
// The game controller: one hidden full-screen widget that owns the screens of a case (location
// board, city map, case file, case clock, mini-game boards), the current profile, the loader of
// the group "Game", a dialog manager, an effect manager and the delayed-clue queue; it starts,
// continues, saves and ends cases and moves the player between the screens.
#include <cstdint>
#include <memory>
#include <string>

#include "boards/GameHost.h"
#include "framework/widgets/Widget.h"
#include "model/CaseTimer.h"
#include "ui/Effect.h"
#include "ui/KestDialog.h"
#include "ui/OptionsHost.h"

namespace Sexy {

class CaseFile;
class CityMap;
class DelayedClueQueue;
class DialogManager;
class EffectManager;
class GameBoard;
class GameUI;
class InterrogationBoard;
class LocationBoard;
class PursuitBoard;
class ReconBoard;
class SaveFile;

// The loader of the group "Game" and the case data, as the controller sees it: a child widget
// that draws the progress bar and reports through GameBoard::OnGameLoaded.
class GameLoader {
public:
    virtual ~GameLoader() = default; // waits for the worker
    virtual Widget* LoaderWidget() = 0;
    // Once only; later calls do nothing.
    virtual void Start() = 0;
    // The end of loading has been reported (the group and the case data are there).
    virtual bool LoadingReported() const = 0;
};

// What the controller needs of the application above it.
class GameShell {
public:
    virtual ~GameShell() = default;
    virtual void ShowMainMenu() = 0;
    virtual void ReturnToMenu() = 0;
    virtual void PlayMusic(int track) = 0;
    // Back to the track played before the current one.
    virtual void ResumeMusic() = 0;
    virtual std::unique_ptr<GameLoader> CreateGameLoader(GameBoard& board) = 0;
    // Frees the group "Game"; a loader still loading it is waited for first.
    virtual void UnloadGameResources() = 0;
};

// Dialog ids the controller gives its dialogs.
enum GameDialogId {
    DIALOG_LEAVE_LOCATION = 1,
    DIALOG_CASE_INTRO = 3,
    DIALOG_OUT_OF_TIME = 6,
    DIALOG_LOCATION_FINISHED = 7,
    DIALOG_CLASSIC_FINISHED = 8,
    DIALOG_CLUE = 9,
    DIALOG_TUTORIAL = 10,
    DIALOG_CLASSIC = 11,
    DIALOG_WARRANT = 13,
    DIALOG_OPTIONS = 14,
    DIALOG_SUSPECT_FLED = 15,
    DIALOG_END_CASE = 16,
    DIALOG_DELAYED_CLUE = 17,
    DIALOG_DNA_MATCH = 18,
    DIALOG_NO_DNA_MATCH = 19,
    DIALOG_CONFESSION = 20,
    DIALOG_NEW_GAME = 22,
    DIALOG_END_GAME = 23,
    DIALOG_CREDITS = 24,
    DIALOG_NEW_PERP = 25,
};

class GameBoard : public Widget,
                  public GameHost,
                  public CaseTimerOwner,
                  public EffectListener,
                  public KestDialogListener,
                  public OptionsHost {
public:
    static constexpr const char* kLeaveLocationText =
        "Are you sure you want to quit searching for clues in this location? Changing locations will cost "
        "you precious time.";
    static constexpr const char* kOutOfTimeDefault = "Out of Time (default)";
    static constexpr const char* kSuspectFledText =
        "The suspect you are attempting to bring in for questioning has fled! There are no units in the immediate "
        "vicinity and it is up to you to stop the suspect. Dispatch has authorized the use of high speed tactical "
        "maneuvers in the apprehension of this suspect. The chase is on, Detective!";
    static constexpr const char* kDelayedClueDefault = "Delayed Clue Text (default)";
    static constexpr const char* kLocationCompleteDefault = "Location complete (default).";
    static constexpr const char* kLocationStuckText = "You are unable to gather any further clues at this location.";
    static constexpr const char* kSavedCaseIncompleteText = "(Save file corrupt) the saved case is incomplete";
    static constexpr const char* kCaseNotSavedText = "Your case could not be saved to ";

    explicit GameBoard(GameShell* shell);
    ~GameBoard() override;
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // --- flow
    // Starts what the mode asks for. False when it went back to the main menu instead, so the
    // caller must neither show the controller nor hide the menu.
    bool StartPlay();
    void StartLoading();
    void OnGameLoaded();
    void CreateCaseScreens();
    void DeleteScreens();
    void SetClassicMode(bool classic);
    // Keeps a copy of the profile; null drops the current one.
    void SetProfile(const PlayerProfile* profile);
    void ResetCaseProfile();
    void ResetCareer();
    // False when it went back to the main menu.
    bool NewCase();
    bool ContinueCase();
    void BuildCase();
    void SaveCase();
    bool LoadCase();
    void ShowCaseIntro();
    void EnterLocation(int sceneIndex);
    void ShowCityMap();
    void HideCityMap();
    void ShowLocationBoard();
    void HideLocationBoard();
    void CloseCaseFile();
    void HideScreens();
    void Show();
    void Hide();
    void ExitToMenu() override;
    void EndCase();
    void OpenWarrantScreen();
    // A case of the current profile is being played (begun and not yet ended or timed out).
    bool CaseInProgress() const;
    void PulsePhoneButton(int count);
    void SetPhoneButtonDisabled(bool disabled);
    void SetShowTutorial(bool show) override;
    void ApplyReputationEvent(int event);
    // A clue of kind 0..5 from the case file (null for another kind or without a case file).
    // It is shown in a clue dialog (id 9).
    Clue* RevealClue(int kind);
    void AnnounceSuspectFled();
    // The mini-games, each on its own board above the case screens.
    void StartReconstruction(Suspect* suspect);
    void StartInterrogation(Suspect* suspect);
    void StartPursuit();
    void OnWarrantFailed();
    void OnWarrantSucceeded();
    Suspect* LastTestedSuspect() const { return mLastTestedSuspect; }

    // --- timer glue
    void ResetTimer(int32_t ms);

    // --- GameHost
    PlayerProfile* Profile() override { return mProfile.get(); }
    CaseTimer* Timer() override { return mCaseTimer.get(); }
    LocationBoard* GetLocationBoard() override { return mLocationBoard; }
    TessaryBoard* GetLocationTileBoard() override;
    bool IsClassicMode() const override { return mClassicMode; }
    int32_t ClassicScore() const override { return mClassicScore; }
    int32_t GetReputation() const override;
    int HostWidth() const override { return mWidth; }
    int HostHeight() const override { return mHeight; }
    void OpenOptions() override;
    void OpenCaseFile() override;
    void AnswerPhone() override;
    void LeaveLocation() override;
    void StartTimer() override;
    void PauseTimer() override;
    void AddCaseMinutes(int32_t n) override;
    void TouchCaseTimer() override {}
    void AwardClue(int event) override;
    void OnBoardFinished(bool cleared) override;
    bool ShowTutorialTip(int step, bool show = true) override;
    void ShowTutorialDialog(int dialogId, int step) override;
    void AddClassicScore(int32_t points) override { mClassicScore += points; }
    int CountPerpsWithoutDna() const override;
    int CountUndiscoveredPerps() const override;
    int CountPerpClueSupply() const override;
    int CountHiddenSuspects() const override;
    int CountAlibiCandidates() const override;
    int CountSuspectInfoLeft() const override;
    void OnReconstructionDone(Suspect* suspect, bool completed) override;
    void OnInterrogationDone(Suspect* suspect, bool confessed) override;
    void OnPursuitDone(bool caught) override;
    bool IsPerpetrator(const Suspect* suspect) const override;
    void ClearInterrogable(Suspect* suspect) override;
    int CountCluesAvailable() const override;
    Clue* RevealSuspectInfo(Suspect* suspect) override;
    KestDialog* ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) override;
    KestDialog* ShowOwnTutorialDialog(DialogManager& manager, int dialogId, int step) override;

    // --- OptionsHost
    bool HasCurrentProfile() const override;
    bool ShowsTutorial() const override;

    // --- CaseTimerOwner
    void OnTimeOut() override;

    // --- Widget
    void Update() override;
    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;
    void DrawOnTop(Graphics* g) override;

    // --- EffectListener
    void OnEffectFinished(int effectId) override;

    // --- KestDialogListener
    void OnDialogResult(KestDialog* dialog, int buttonId) override;
    void OnDialogClosed(KestDialog* dialog) override;

    // --- state
    void SetClassicScore(int32_t score) { mClassicScore = score; }
    int32_t ClassicDifficulty() const { return mClassicDifficulty; }
    int32_t LastMusicPick() const { return mLastMusicPick; }
    bool NewCasePending() const { return mNewCasePending; }
    void SetNewCasePending(bool pending) { mNewCasePending = pending; }
    bool EndCasePending() const { return mEndCasePending; }
    void SetEndCasePending(bool pending) { mEndCasePending = pending; }
    // The clock runs the case of the current profile (and not a classic game or another
    // profile's case), so the profile may take its time from it.
    bool TimerHoldsProfileCase() const { return mTimerHoldsProfileCase; }
    // Warrant banners of this case still running on the controller.
    int WarrantBannersRunning() const { return mWarrantBanners; }
    DialogManager* GetDialogManager() const { return mDialogManager.get(); }
    EffectManager* GetEffectManager() const { return mEffectManager.get(); }
    GameLoader* Loader() const { return mLoader.get(); }
    bool IsLoaded() const { return mLoader && mLoader->LoadingReported(); }
    CityMap* GetCityMap() const { return mCityMap; }
    CaseFile* GetCaseFile() const { return mCaseFile; }
    DelayedClueQueue* GetDelayedClueQueue() const { return mDelayedClueQueue.get(); }
    ReconBoard* GetReconBoard() const { return mReconBoard; }
    PursuitBoard* GetPursuitBoard() const { return mPursuitBoard; }
    InterrogationBoard* GetInterrogationBoard() const { return mInterrogationBoard; }
    GameShell* Shell() const { return mShell; }

    // The heads-up display a screen carries as its child, or null.
    static GameUI* FindHud(const Widget* screen);
    // NextRandom modulo 3 drawn until it differs from the last pick.
    static int PickMusic(int lastPick);
    std::string SavePath();
    // The classic time bonus for whole minutes taken at a difficulty.
    static int ClassicTimeBonus(int difficulty, int minutes);

private:
    // Before the case file is emptied or deleted: nothing that shows or acts on the case's
    // clues, suspects or perpetrators may stay behind (dialogs, mini-game boards, the warrant
    // banner's end, the last tested suspect).
    void ReleaseCaseObjects();
    // The suspect is one of the current case's.
    bool InCurrentCase(const Suspect* suspect) const;
    void StartWarrantBanner(Suspect* suspect);
    void WarrantBannerEnded();
    // Back to the menu without a case to show: the screens hidden, the controller faded out.
    void GoBackToMenu();
    void StartClassicDeal(int button);
    // The header and, for a case in progress, its blocks, into the given profile, map and case
    // file.
    bool ReadCase(SaveFile& file, PlayerProfile& profile, CityMap* map, CaseFile* caseFile);
    template <typename Fn>
    void ForEachHud(Fn fn);
    // Out of the controller and deleted; the pointer cleared.
    template <typename Screen>
    void DeleteChild(Screen*& screen);

    std::unique_ptr<PlayerProfile> mProfile;
    GameShell* mShell;
    LocationBoard* mLocationBoard = nullptr;
    CityMap* mCityMap = nullptr;
    CaseFile* mCaseFile = nullptr;
    std::unique_ptr<CaseTimer> mCaseTimer;
    ReconBoard* mReconBoard = nullptr;
    PursuitBoard* mPursuitBoard = nullptr;
    InterrogationBoard* mInterrogationBoard = nullptr;
    bool mNewCasePending = false;
    bool mClassicMode = false;
    bool mEndCasePending = false;
    std::unique_ptr<DialogManager> mDialogManager;
    std::unique_ptr<EffectManager> mEffectManager;
    std::unique_ptr<GameLoader> mLoader;
    std::unique_ptr<DelayedClueQueue> mDelayedClueQueue;
    Suspect* mLastTestedSuspect = nullptr;
    int32_t mLastMusicPick = -1;
    int32_t mClassicScore = 0;
    int32_t mClassicDifficulty = 0;
    bool mTimerHoldsProfileCase = false;
    int mWarrantBanners = 0;
};

// The program-wide controller (null while there is none). The case file it owns is the
// program-wide case file.
GameBoard* TheGameBoard();
void SetTheGameBoard(GameBoard* board);

} // namespace Sexy
