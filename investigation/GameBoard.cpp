#include "investigation/GameBoard.h"

#include "boards/TessaryBoard.h"
#include "boards/hud/GameUI.h"
#include "framework/app/SexyAppBase.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/SaveFile.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"

// Screens written alongside the controller join it as they come into the build.
#if __has_include("boards/LocationBoard.h")
#include "boards/LocationBoard.h"
#define PELLORIN_LOCATION_BOARD 1
#else
#define PELLORIN_LOCATION_BOARD 0
#endif
#if __has_include("investigation/map/CityMap.h")
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#define PELLORIN_CITY_MAP 1
#else
#define PELLORIN_CITY_MAP 0
#endif
#if __has_include("investigation/casefile/CaseFile.h")
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/SuspectPage.h"
#define PELLORIN_CASE_FILE 1
#else
#define PELLORIN_CASE_FILE 0
#endif
#if __has_include("investigation/DelayedClueQueue.h")
#include "investigation/DelayedClueQueue.h"
#define PELLORIN_CLUE_QUEUE 1
#else
#define PELLORIN_CLUE_QUEUE 0
#endif
#if __has_include("boards/minigames/ReconBoard.h")
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#define PELLORIN_MINIGAMES 1
#else
#define PELLORIN_MINIGAMES 0
#endif

namespace Sexy {

namespace {
GameBoard* gGameBoard = nullptr;

constexpr int kLocationCharge = -2;        // minutes, from the third visit of a case on
constexpr int kLocationClearedBonus = 3;   // minutes
constexpr const char* kLocationCompleteDefault = "Location complete (default).";
constexpr const char* kLocationStuckText = "You are unable to gather any further clues at this location.";
constexpr const char* kSuspectFledText =
    "The suspect you are attempting to bring in for questioning has fled! There are no units in the immediate "
    "vicinity and it is up to you to stop the suspect. Dispatch has authorized the use of high speed tactical "
    "maneuvers in the apprehension of this suspect. The chase is on, Detective!";

// A random entry's text of a blob list, or the fallback when the list is empty.
std::string RandomBlobText(int type, const char* fallback) {
    const std::vector<BlobDef*>* blobs = CaseData().BlobsOfType(type);
    if (!blobs || blobs->empty()) return fallback;
    return (*blobs)[NextRandom() % blobs->size()]->text;
}

// The classic time bonus for whole minutes taken at a difficulty.
int ClassicTimeBonus(int difficulty, int minutes) {
    const int limits[3][3] = {{2, 4, 6}, {3, 6, 9}, {4, 8, 12}};
    const int* row = limits[difficulty >= 0 && difficulty <= 2 ? difficulty : 0];
    if (minutes < row[0]) return 1000;
    if (minutes < row[1]) return 500;
    if (minutes < row[2]) return 100;
    return 0;
}
} // namespace

GameBoard* TheGameBoard() { return gGameBoard; }
void SetTheGameBoard(GameBoard* board) { gGameBoard = board; }

// ---------------------------------------------------------------- construction

GameBoard::GameBoard(GameShell* shell) : mShell(shell) {
    mDialogManager = std::make_unique<DialogManager>(this);
    mEffectManager = std::make_unique<EffectManager>(this, this);
    if (mShell) mLoader = mShell->CreateGameLoader(*this);
    if (mLoader) AddChild(mLoader->LoaderWidget());
    const int width = gSexyAppBase ? gSexyAppBase->mWidth : 800;
    const int height = gSexyAppBase ? gSexyAppBase->mHeight : 600;
    SetBounds(0, 0, width, height);
    SetVisible(false);
}

GameBoard::~GameBoard() {
    mProfile.reset();
    // The loader's worker may still be filling the group: it is waited for before the group goes.
    if (mShell) mShell->UnloadGameResources();
    DeleteScreens();
    mDialogManager.reset();
    mEffectManager.reset();
    if (mLoader) {
        RemoveChild(mLoader->LoaderWidget());
        mLoader.reset();
    }
#if PELLORIN_MINIGAMES
    if (mPursuitBoard) {
        RemoveChild(mPursuitBoard);
        delete mPursuitBoard;
        mPursuitBoard = nullptr;
    }
    if (mInterrogationBoard) {
        RemoveChild(mInterrogationBoard);
        delete mInterrogationBoard;
        mInterrogationBoard = nullptr;
    }
#endif
#if PELLORIN_CLUE_QUEUE
    delete mDelayedClueQueue;
    mDelayedClueQueue = nullptr;
#endif
    if (TheGameHost() == this) SetTheGameHost(nullptr);
    if (gGameBoard == this) gGameBoard = nullptr;
}

// ---------------------------------------------------------------- screens

void GameBoard::StartLoading() {
    DeleteScreens();
    if (mLoader) mLoader->Start();
}

void GameBoard::OnGameLoaded() {
    CreateCaseScreens();
    StartPlay();
}

void GameBoard::CreateCaseScreens() {
    mCaseTimer = std::make_unique<CaseTimer>(this);
#if PELLORIN_LOCATION_BOARD
    mLocationBoard = new LocationBoard(this);
    mLocationBoard->SetBounds(0, 0, mWidth, mHeight);
    mLocationBoard->SetClip(false); // tiles fly beyond the board's rectangle
    mLocationBoard->SetVisible(false);
    mLocationBoard->SetDisabled(true);
    mLocationBoard->Reset();
    mLocationBoard->SetClassicMode(mClassicMode);
    AddChild(mLocationBoard);
#endif
#if PELLORIN_CITY_MAP
    mCityMap = new CityMap(this);
    mCityMap->SetVisible(false);
    mCityMap->SetDisabled(true);
    AddChild(mCityMap);
#endif
#if PELLORIN_CASE_FILE
    mCaseFile = new CaseFile(this);
    mCaseFile->SetVisible(false);
    mCaseFile->SetDisabled(true);
    SetTheCaseFile(mCaseFile);
    AddChild(mCaseFile);
#endif
}

void GameBoard::DeleteScreens() {
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard) {
        RemoveChild(mLocationBoard);
        delete mLocationBoard;
        mLocationBoard = nullptr;
    }
#endif
#if PELLORIN_CASE_FILE
    if (mCaseFile) {
        RemoveChild(mCaseFile);
        if (TheCaseFile() == mCaseFile) SetTheCaseFile(nullptr);
        delete mCaseFile;
        mCaseFile = nullptr;
    }
#endif
#if PELLORIN_CITY_MAP
    if (mCityMap) {
        RemoveChild(mCityMap);
        delete mCityMap;
        mCityMap = nullptr;
    }
#endif
    mCaseTimer.reset();
    mTimerHoldsProfileCase = false;
#if PELLORIN_MINIGAMES
    if (mReconBoard) {
        RemoveChild(mReconBoard);
        delete mReconBoard;
        mReconBoard = nullptr;
    }
#endif
}

TessaryBoard* GameBoard::GetLocationTileBoard() {
#if PELLORIN_LOCATION_BOARD
    return mLocationBoard;
#else
    return nullptr;
#endif
}

GameUI* GameBoard::FindHud(const Widget* screen) {
    if (!screen) return nullptr;
    for (Widget* child : screen->Children())
        if (auto* hud = dynamic_cast<GameUI*>(child)) return hud;
    return nullptr;
}

template <typename Fn>
void GameBoard::ForEachHud(Fn fn) {
    const Widget* screens[5] = {};
#if PELLORIN_LOCATION_BOARD
    screens[0] = mLocationBoard;
#endif
#if PELLORIN_CITY_MAP
    screens[1] = mCityMap;
#endif
#if PELLORIN_MINIGAMES
    screens[2] = mReconBoard;
    screens[3] = mInterrogationBoard;
    screens[4] = mPursuitBoard;
#endif
    for (const Widget* screen : screens)
        if (GameUI* hud = FindHud(screen)) fn(*hud);
}

// ---------------------------------------------------------------- profile and mode

void GameBoard::SetClassicMode(bool classic) {
    mClassicMode = classic;
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard) mLocationBoard->SetClassicMode(classic);
#endif
}

void GameBoard::SetProfile(const PlayerProfile* profile) {
    // Whatever the clock holds now is not this profile's case.
    mTimerHoldsProfileCase = false;
    if (!profile) {
        mProfile.reset();
        return;
    }
    if (!mProfile) mProfile = std::make_unique<PlayerProfile>();
    *mProfile = *profile;
}

void GameBoard::ResetCaseProfile() {
    if (mProfile) mProfile->ResetForCase();
}

void GameBoard::ResetCareer() {
    if (mProfile) mProfile->ResetCareer();
}

int32_t GameBoard::GetReputation() const { return mProfile ? mProfile->reputation : 0; }

void GameBoard::ApplyReputationEvent(int event) {
    if (mProfile) mProfile->ApplyReputationEvent(event);
}

// ---------------------------------------------------------------- starting play

void GameBoard::GoBackToMenu() {
    HideScreens();
    // A controller shown while "Game" loaded must not stay up, empty, over the menu.
    Hide();
    if (mShell) mShell->ShowMainMenu();
}

bool GameBoard::StartPlay() {
    if (!IsLoaded()) {
        StartLoading();
        return true; // the load comes back here
    }
    mNewCasePending = false;
    mEndCasePending = false;
    if (mClassicMode) {
        ResetTimer(0);
        mClassicScore = 0;
        mClassicDifficulty = 0;
#if PELLORIN_LOCATION_BOARD
        if (mLocationBoard) {
            mLocationBoard->Reset();
            if (GameUI* hud = FindHud(mLocationBoard)) {
                hud->SetSceneBackground(int(NextRandom() % 20));
                hud->SetMode(HUD_MODE_CLASSIC);
            }
        }
#endif
        ShowLocationBoard();
        // The classic dialog (id 11) chooses the difficulty, whose result deals the board.
        return true;
    }
    if (!mProfile) {
        GoBackToMenu();
        return false;
    }
#if PELLORIN_LOCATION_BOARD
    if (GameUI* hud = FindHud(mLocationBoard)) hud->SetMode(HUD_MODE_LOCATION);
#endif
    if (mProfile->HasNoCases()) {
        // The new-game letter (id 22) starts the first case when it is answered.
        return true;
    }
    if (mProfile->CanContinueCase()) return ContinueCase();
    return NewCase();
}

bool GameBoard::NewCase() {
    if (!IsLoaded() || !mProfile) {
        GoBackToMenu();
        return false;
    }
    HideScreens();
    ResetCaseProfile();
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard) mLocationBoard->Reset();
#endif
#if PELLORIN_CLUE_QUEUE
    if (mDelayedClueQueue) mDelayedClueQueue->Reset();
#endif
    BuildCase();
    ResetTimer(mProfile->caseTimeLeftMs);
    mTimerHoldsProfileCase = true;
    mProfile->casesStarted += 1;
    mProfile->caseInProgress = true;
    ShowCaseIntro();
    return true;
}

bool GameBoard::ContinueCase() {
    if (!IsLoaded() || !mProfile) {
        GoBackToMenu();
        return false;
    }
    HideScreens();
#if PELLORIN_CLUE_QUEUE
    if (mDelayedClueQueue) mDelayedClueQueue->Reset();
#endif
    if (!LoadCase()) {
        GoBackToMenu();
        return false;
    }
    ResetTimer(mProfile->caseTimeLeftMs);
    mTimerHoldsProfileCase = true;
    ShowCityMap();
    StartTimer();
    return true;
}

void GameBoard::BuildCase() {
#if PELLORIN_CASE_FILE
    if (mCaseFile && mProfile) mCaseFile->SetUpNewCase(mProfile.get());
#endif
#if PELLORIN_CITY_MAP
    if (mCityMap) {
        mCityMap->ChooseCrimeScene();
        mCityMap->ChooseLocations();
    }
#endif
}

std::string GameBoard::SavePath() {
    if (!mProfile) return "";
    return GetSavesFolder() + mProfile->GetSaveFileName();
}

void GameBoard::SaveCase() {
    if (!mProfile) return;
    SaveFile file;
    if (!file.OpenForWrite(SavePath())) return;
    file.WriteHeaderBlock(mProfile.get());
    if (mProfile->CanContinueCase()) {
        // The case's own blocks follow the header here as their screens join the build.
    }
    (void)file.Close(); // a save that fails is skipped; the next one tries again
}

bool GameBoard::LoadCase() {
    if (!mProfile) return false;
    SaveFile file;
    if (!file.OpenForRead(SavePath())) return false;
    // Read into a scratch profile: a file that does not read leaves the player's profile alone.
    PlayerProfile loaded = *mProfile;
    loaded.ResetCareer();
    bool ok = file.ReadHeaderBlock(&loaded);
    if (ok && loaded.CanContinueCase()) {
        // The case's own blocks are read here as their screens join the build; until then a
        // saved case cannot be continued.
        ok = false;
    }
    (void)file.Close();
    if (!ok) return false;
    *mProfile = loaded;
    return true;
}

void GameBoard::ShowCaseIntro() {
    // The case introduction (dialog 3) is opened here once its dialog joins the build; its
    // answer starts the clock.
}

// ---------------------------------------------------------------- moving between screens

int GameBoard::PickMusic(int lastPick) {
    int pick;
    do {
        pick = int(NextRandom() % 3);
    } while (pick == lastPick);
    return pick;
}

void GameBoard::EnterLocation(int sceneIndex) {
    HideScreens();
    // Saved before the charge, so quitting now does not lose the visit's time twice.
    SaveCase();
    if (mProfile) {
        if (mProfile->locationsEntered > 1) AddCaseMinutes(kLocationCharge);
        mProfile->locationsEntered += 1;
    }
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard) {
        mLocationBoard->InitCounters();
        GameUI* hud = FindHud(mLocationBoard);
        if (hud) hud->SetSceneBackground(sceneIndex);
#if PELLORIN_CITY_MAP
        const MapLocation* here = mCityMap ? mCityMap->GetCurrentLocation() : nullptr;
        const std::string caption = here ? here->GetName() : "";
        if (hud) hud->SetCaption(caption);
        if (GameUI* mapHud = FindHud(mCityMap)) mapHud->SetCaption(caption);
#endif
        mLocationBoard->DealForLevel(mProfile ? mProfile->RankFromReputation() : 1);
    }
#else
    (void)sceneIndex;
#endif
    mLastMusicPick = PickMusic(mLastMusicPick);
    if (mShell) mShell->PlayMusic(2 + mLastMusicPick);
    ShowLocationBoard();
}

void GameBoard::LeaveLocation() {
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard && !mLocationBoard->Tiles().empty()) {
        mDialogManager->ShowConfirmDialog(kLeaveLocationText, DIALOG_LEAVE_LOCATION);
        return;
    }
#endif
    ShowCityMap();
}

void GameBoard::ShowCityMap() {
    HideScreens();
#if PELLORIN_CITY_MAP
    if (mCityMap && !mCityMap->IsVisible()) {
        mCityMap->Show();
        if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_EXIT_LEVEL);
    }
#endif
}

void GameBoard::HideCityMap() {
#if PELLORIN_CITY_MAP
    if (mCityMap && mCityMap->IsVisible()) mCityMap->Hide();
#endif
}

void GameBoard::OpenCaseFile() {
#if PELLORIN_CASE_FILE
    if (mCaseFile && !mCaseFile->IsVisible()) {
        mCaseFile->Show();
        if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_OPEN_CASEFILE);
    }
#endif
}

void GameBoard::CloseCaseFile() {
#if PELLORIN_CASE_FILE
    if (mCaseFile && mCaseFile->IsVisible()) {
        mCaseFile->Hide();
        if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_OPEN_CASEFILE);
    }
#endif
}

void GameBoard::ShowLocationBoard() {
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard && !mLocationBoard->IsVisible()) mLocationBoard->FadeIn();
#endif
}

void GameBoard::HideLocationBoard() {
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard && mLocationBoard->IsVisible()) mLocationBoard->FadeOut();
#endif
}

void GameBoard::HideScreens() {
    HideLocationBoard();
    CloseCaseFile();
    HideCityMap();
#if PELLORIN_MINIGAMES
    if (mReconBoard) mReconBoard->Hide();
    if (mPursuitBoard) mPursuitBoard->FadeOut();
    if (mInterrogationBoard) mInterrogationBoard->FadeOut();
#endif
    mDialogManager->CloseAll();
}

void GameBoard::Show() {
    if (IsVisible()) return;
    SetVisible(true);
    SetDisabled(false);
    mEffectManager->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_IN, true, this, kFadeDurationMs));
}

void GameBoard::Hide() {
    if (!IsVisible()) return;
    mEffectManager->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
}

void GameBoard::OpenOptions() {
    // The options dialog (id 14) opens here once it joins the build.
}

void GameBoard::AnswerPhone() {
#if PELLORIN_CLUE_QUEUE
    if (mDelayedClueQueue) mDelayedClueQueue->AnswerPhone();
#endif
}

void GameBoard::ExitToMenu() {
    PauseTimer();
#if PELLORIN_LOCATION_BOARD
    if (mLocationBoard) mLocationBoard->SetActive(false);
#endif
    if (!mClassicMode) SaveCase();
#if PELLORIN_CLUE_QUEUE
    if (mDelayedClueQueue) mDelayedClueQueue->Reset();
#endif
    GoBackToMenu();
}

// ---------------------------------------------------------------- the end of a case

void GameBoard::OnTimeOut() {
    if (mClassicMode) return;
#if PELLORIN_CASE_FILE
    if (mCaseFile && mCaseFile->AllPerpsConvicted()) return;
#endif
    if (mProfile) mProfile->caseInProgress = false;
    mTimerHoldsProfileCase = false;
    const std::string text = RandomBlobText(BLOB_OUT_OF_TIME, kOutOfTimeDefault);
#if PELLORIN_MINIGAMES
    if (mPursuitBoard) mPursuitBoard->Stop();
    if (mReconBoard) mReconBoard->Freeze();
#endif
    mDialogManager->ShowStoryDialog(text, DIALOG_OUT_OF_TIME);
}

void GameBoard::EndCase() {
    if (mClassicMode) return;
    PauseTimer();
    mTimerHoldsProfileCase = false;
    if (mProfile) mProfile->caseInProgress = false;
#if PELLORIN_CASE_FILE
    if (mCaseFile && mProfile && !mCaseFile->AllPerpsConvicted()) {
        const int escaped = mCaseFile->CountPerps() - mCaseFile->CountConvictedPerps();
        for (int i = 0; i < escaped; ++i) mProfile->ApplyReputationEvent(PlayerProfile::EVENT_PERP_ESCAPED);
    }
#endif
    SaveCase();
    // The end-of-case dialog (id 16) opens here once it joins the build.
}

// ---------------------------------------------------------------- heads-up buttons

void GameBoard::PulsePhoneButton(int count) {
    ForEachHud([count](GameUI& hud) { hud.PulseButton(HUD_BUTTON_PHONE, count); });
}

void GameBoard::SetPhoneButtonDisabled(bool disabled) {
    ForEachHud([disabled](GameUI& hud) { hud.SetButtonsDisabled(HUD_BUTTON_PHONE, disabled); });
}

void GameBoard::SetShowTutorial(bool show) {
    if (!mProfile) return;
    mProfile->showTutorial = show;
    SaveFile file;
    if (file.OpenForUpdate(SavePath())) {
        file.ReplaceHeaderBlock(mProfile.get());
        (void)file.Close();
    }
}

bool GameBoard::ShowTutorialTip(int step, bool show) {
    if (mClassicMode || !mProfile || !mProfile->IsTipPending(step)) return false;
    // The tip's dialog (id 10) opens here, pausing the clock, once it joins the build; until then
    // the step is consumed silently.
    (void)show;
    mProfile->ClearTip(step);
    return true;
}

void GameBoard::ShowTutorialDialog(int dialogId, int step) {
    // The tutorial dialog opens here, on this controller's dialog manager, once it joins the
    // build.
    (void)dialogId;
    (void)step;
}

// What the case file can still give; without a case file there is nothing to give.
#if PELLORIN_CASE_FILE
int GameBoard::CountPerpsWithoutDna() const { return mCaseFile ? mCaseFile->GetInfoPage()->CountPerpsWithoutDna() : 0; }
int GameBoard::CountUndiscoveredPerps() const { return mCaseFile ? mCaseFile->GetInfoPage()->CountUndiscoveredPerps() : 0; }
int GameBoard::CountPerpClueSupply() const { return mCaseFile ? mCaseFile->GetInfoPage()->CountPerpClueSupply() : 0; }
int GameBoard::CountHiddenSuspects() const { return mCaseFile ? mCaseFile->GetSuspectPage()->CountHiddenSuspects() : 0; }
int GameBoard::CountAlibiCandidates() const { return mCaseFile ? mCaseFile->GetSuspectPage()->CountAlibiCandidates() : 0; }
int GameBoard::CountSuspectInfoLeft() const { return mCaseFile ? mCaseFile->GetSuspectPage()->CountSuspectInfoLeft() : 0; }
#else
int GameBoard::CountPerpsWithoutDna() const { return 0; }
int GameBoard::CountUndiscoveredPerps() const { return 0; }
int GameBoard::CountPerpClueSupply() const { return 0; }
int GameBoard::CountHiddenSuspects() const { return 0; }
int GameBoard::CountAlibiCandidates() const { return 0; }
int GameBoard::CountSuspectInfoLeft() const { return 0; }
#endif

// ---------------------------------------------------------------- timer glue

void GameBoard::ResetTimer(int32_t ms) {
    if (mCaseTimer) mCaseTimer->Reset(ms);
}

void GameBoard::StartTimer() {
    if (mCaseTimer) mCaseTimer->Start(true);
}

void GameBoard::PauseTimer() {
    if (mCaseTimer) mCaseTimer->Stop();
}

void GameBoard::AddCaseMinutes(int32_t n) {
    if (mCaseTimer) mCaseTimer->AddMinutes(n);
    // A classic game's minutes are not the profile's.
    if (mProfile && !mClassicMode) mProfile->caseTimeLeftMs += n * 60000;
}

// ---------------------------------------------------------------- events of the case

void GameBoard::AwardClue(int event) {
    if (event < 1 || event > 6) return;
    if (event == 2 && mProfile && mProfile->RollSuspectFlees()) {
        mDialogManager->ShowStoryDialog(kSuspectFledText, DIALOG_SUSPECT_FLED);
    } else {
        // The clue itself comes from the case file, shown in its dialog (or queued for the
        // phone), once those join the build.
    }
    ApplyReputationEvent(PlayerProfile::EVENT_CLUE_FOUND);
}

void GameBoard::OnBoardFinished(bool cleared) {
    if (mClassicMode) {
        PauseTimer();
        const int minutes = mCaseTimer ? mCaseTimer->ElapsedMinutes() : 0;
        const int bonus = ClassicTimeBonus(mClassicDifficulty, minutes);
        const std::string text =
            cleared ? FormatString("Congratulations, you've cleared the board\n\nScore:      %i\nTime Bonus: "
                                   "%i\n\nTotal:      %i",
                                   mClassicScore, bonus, mClassicScore + bonus)
                    : std::string("You have no moves left.");
        mDialogManager->ShowStoryDialog(text, DIALOG_CLASSIC_FINISHED);
        return;
    }
    std::string text = kLocationStuckText;
    if (cleared) {
        text = RandomBlobText(BLOB_LOCATION_COMPLETE, kLocationCompleteDefault);
        if (mCaseTimer) mCaseTimer->AddMinutes(kLocationClearedBonus);
    }
    mDialogManager->ShowStoryDialog(text, DIALOG_LOCATION_FINISHED);
}

void GameBoard::OnReconstructionDone(Suspect* suspect, bool completed) {
    (void)suspect;
    (void)completed;
    if (mShell) mShell->ResumeMusic();
}

void GameBoard::OnInterrogationDone(Suspect* suspect, bool confessed) {
    (void)suspect;
    (void)confessed;
    if (mShell) mShell->ResumeMusic();
}

void GameBoard::OnPursuitDone(bool caught) {
    (void)caught;
    if (mShell) mShell->ResumeMusic();
}

bool GameBoard::IsPerpetrator(const Suspect* suspect) const {
    (void)suspect;
    return false;
}

void GameBoard::ClearInterrogable(Suspect* suspect) { (void)suspect; }

int GameBoard::CountCluesAvailable() const { return 0; }

Clue* GameBoard::RevealSuspectInfo(Suspect* suspect) {
    (void)suspect;
    return nullptr;
}

KestDialog* GameBoard::ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) {
    (void)manager;
    (void)clue;
    (void)dialogId;
    return nullptr;
}

// ---------------------------------------------------------------- periodic work

void GameBoard::Update() {
    Widget::Update();
    if (mCaseTimer) {
        mCaseTimer->Tick();
        if (!mClassicMode && mProfile && mProfile->caseInProgress && mTimerHoldsProfileCase)
            mProfile->caseTimeLeftMs = mCaseTimer->Remaining();
    }
    mEffectManager->Update();
    mDialogManager->ReapClosedDialogs(mUpdateCnt);
    if (mUpdateCnt % 20 != 7) return;

#if PELLORIN_CLUE_QUEUE && PELLORIN_CASE_FILE
    if (mCaseFile && !mCaseFile->AllPerpsConvicted() && mProfile && mCaseTimer && mDelayedClueQueue)
        mDelayedClueQueue->Tick();
#endif
    if (mEndCasePending) {
        mEndCasePending = false;
        EndCase();
    }
    if (mNewCasePending) {
        if (mDialogManager->IsEmpty()) {
            mNewCasePending = false;
            NewCase();
        } else {
            mDialogManager->CloseAll();
        }
    }
#if PELLORIN_MINIGAMES
    if (mReconBoard && mReconBoard->IsFinished()) {
        RemoveChild(mReconBoard);
        delete mReconBoard;
        mReconBoard = nullptr;
    }
    if (mInterrogationBoard && mInterrogationBoard->IsFinished()) {
        RemoveChild(mInterrogationBoard);
        delete mInterrogationBoard;
        mInterrogationBoard = nullptr;
    }
    if (mPursuitBoard && mPursuitBoard->IsFinished()) {
        RemoveChild(mPursuitBoard);
        delete mPursuitBoard;
        mPursuitBoard = nullptr;
    }
#endif
}

void GameBoard::UpdateByFraction(float fraction) { mEffectManager->UpdateByFraction(fraction); }

void GameBoard::Draw(Graphics* g) { mEffectManager->Draw(g); }

void GameBoard::DrawOnTop(Graphics* g) { mEffectManager->DrawOnTop(g); }

// ---------------------------------------------------------------- effects and dialogs

void GameBoard::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_OUT) {
        SetVisible(false);
        SetDisabled(true);
    }
}

void GameBoard::StartClassicDeal(int button) {
#if PELLORIN_LOCATION_BOARD
    if (!mLocationBoard) return;
    if (mCaseTimer) mCaseTimer->Start(false);
    switch (button) {
    case 4:
        mLocationBoard->DealForLevel(1 + int(NextRandom() % 3));
        mClassicDifficulty = 0;
        break;
    case 5:
        mLocationBoard->DealForLevel(5 + int(NextRandom() % 3));
        mClassicDifficulty = 1;
        break;
    default:
        mLocationBoard->DealForLevel(8 + int(NextRandom() % 2));
        mClassicDifficulty = 2;
        break;
    }
    mLocationBoard->SetActive(true);
#else
    (void)button;
#endif
}

void GameBoard::OnDialogResult(KestDialog* dialog, int buttonId) {
    if (!dialog) return;
    switch (dialog->GetDialogId()) {
    case DIALOG_LEAVE_LOCATION:
        if (buttonId == 0) ShowCityMap();
        break;
    case DIALOG_LOCATION_FINISHED:
#if PELLORIN_LOCATION_BOARD
        if (!mClassicMode)
            if (GameUI* hud = FindHud(mLocationBoard)) hud->PulseButton(HUD_BUTTON_MAP, -1);
#endif
        break;
    case DIALOG_CLASSIC_FINISHED:
        if (mShell) mShell->ReturnToMenu();
        break;
    case DIALOG_CLASSIC:
        if (buttonId >= 4 && buttonId <= 6) StartClassicDeal(buttonId);
        break;
    case DIALOG_NEW_GAME:
        NewCase();
        break;
    case DIALOG_END_GAME:
        mDialogManager->ShowCreditsDialog(DIALOG_CREDITS);
        break;
    default:
        break;
    }
}

void GameBoard::OnDialogClosed(KestDialog* dialog) {
    if (!dialog) return;
    switch (dialog->GetDialogId()) {
    case DIALOG_OUT_OF_TIME:
        EndCase();
        break;
    case DIALOG_LOCATION_FINISHED:
        ShowTutorialTip(11, true);
        break;
    case DIALOG_CLUE:
        ShowTutorialTip(10, true);
        break;
    case DIALOG_CREDITS:
        HideScreens();
        ExitToMenu();
        break;
    default:
        break;
    }
}

} // namespace Sexy
