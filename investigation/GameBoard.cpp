#include "investigation/GameBoard.h"

#include <algorithm>

#include "boards/LocationBoard.h"
#include "boards/TessaryBoard.h"
#include "boards/hud/GameUI.h"
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#include "framework/app/SexyAppBase.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/DelayedClueQueue.h"
#include "investigation/SaveFile.h"
#include "investigation/WarrantRules.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/dialogs/ClassicDialog.h"
#include "investigation/dialogs/ClueDialog.h"
#include "investigation/dialogs/EndCaseDialog.h"
#include "investigation/dialogs/IssueWarrantDialog.h"
#include "investigation/dialogs/LetterDialog.h"
#include "investigation/dialogs/NewCaseDialog.h"
#include "investigation/dialogs/SuspectDialog.h"
#include "investigation/dialogs/TutorialDialog.h"
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/WarrantEffect.h"

namespace Sexy {

namespace {
GameBoard* gGameBoard = nullptr;

constexpr int kLocationCharge = -2;        // minutes, from the third visit of a case on
constexpr int kLocationClearedBonus = 3;   // minutes
constexpr int kTipLocationFinished = 11;
constexpr int kTipClueClosed = 10;

// A random entry's text of a blob list, or the fallback when the list is empty.
std::string RandomBlobText(int type, const char* fallback) {
    const std::vector<BlobDef*>* blobs = CaseData().BlobsOfType(type);
    if (!blobs || blobs->empty()) return fallback;
    return (*blobs)[NextRandom() % blobs->size()]->text;
}
} // namespace

int GameBoard::ClassicTimeBonus(int difficulty, int minutes) {
    const int limits[3][3] = {{2, 4, 6}, {3, 6, 9}, {4, 8, 12}};
    const int* row = limits[difficulty >= 0 && difficulty <= 2 ? difficulty : 0];
    if (minutes < row[0]) return 1000;
    if (minutes < row[1]) return 500;
    if (minutes < row[2]) return 100;
    return 0;
}

GameBoard* TheGameBoard() { return gGameBoard; }
void SetTheGameBoard(GameBoard* board) { gGameBoard = board; }

// ---------------------------------------------------------------- construction

GameBoard::GameBoard(GameShell* shell) : mShell(shell) {
    mDialogManager = std::make_unique<DialogManager>(this);
    mEffectManager = std::make_unique<EffectManager>(this, this);
    mDelayedClueQueue = std::make_unique<DelayedClueQueue>(this);
    if (mShell) mLoader = mShell->CreateGameLoader(*this);
    if (mLoader) AddChild(mLoader->LoaderWidget());
    const int width = gSexyAppBase ? gSexyAppBase->mWidth : 800;
    const int height = gSexyAppBase ? gSexyAppBase->mHeight : 600;
    SetBounds(0, 0, width, height);
    SetVisible(false);
    SetTheOptionsHost(this);
    // A portrait on the suspect page opens the suspect's menu.
    InstallSuspectDialog();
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
    DeleteChild(mPursuitBoard);
    DeleteChild(mInterrogationBoard);
    mDelayedClueQueue.reset();
    if (TheGameHost() == this) SetTheGameHost(nullptr);
    if (TheOptionsHost() == this) SetTheOptionsHost(nullptr);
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
    mLocationBoard = new LocationBoard(this);
    mLocationBoard->SetBounds(0, 0, mWidth, mHeight);
    mLocationBoard->SetClip(false); // tiles fly beyond the board's rectangle
    mLocationBoard->SetVisible(false);
    mLocationBoard->SetDisabled(true);
    mLocationBoard->Reset();
    mLocationBoard->SetClassicMode(mClassicMode);
    AddChild(mLocationBoard);
    mCityMap = new CityMap(this);
    mCityMap->SetVisible(false);
    mCityMap->SetDisabled(true);
    AddChild(mCityMap);
    mCaseFile = new CaseFile(this);
    mCaseFile->SetVisible(false);
    mCaseFile->SetDisabled(true);
    SetTheCaseFile(mCaseFile);
    AddChild(mCaseFile);
}

void GameBoard::DeleteScreens() {
    if (mCaseFile) ReleaseCaseObjects();
    if (mLocationBoard) {
        RemoveChild(mLocationBoard);
        delete mLocationBoard;
        mLocationBoard = nullptr;
    }
    if (mCaseFile) {
        RemoveChild(mCaseFile);
        if (TheCaseFile() == mCaseFile) SetTheCaseFile(nullptr);
        delete mCaseFile;
        mCaseFile = nullptr;
    }
    DeleteChild(mCityMap);
    mCaseTimer.reset();
    mTimerHoldsProfileCase = false;
    DeleteChild(mReconBoard);
}

template <typename Screen>
void GameBoard::DeleteChild(Screen*& screen) {
    if (!screen) return;
    RemoveChild(screen);
    delete screen;
    screen = nullptr;
}

TessaryBoard* GameBoard::GetLocationTileBoard() {
    return mLocationBoard;
}

GameUI* GameBoard::FindHud(const Widget* screen) {
    if (!screen) return nullptr;
    for (Widget* child : screen->Children())
        if (auto* hud = dynamic_cast<GameUI*>(child)) return hud;
    return nullptr;
}

void GameBoard::ReleaseCaseObjects() {
    // Whatever is still open here is on its way out (the screens were hidden); it goes now,
    // together with its nested dialogs, rather than fade over the next case and report its
    // close into it.
    mDialogManager->DeleteAll();
    DeleteChild(mReconBoard);
    DeleteChild(mInterrogationBoard);
    // A chase of the old case would report its catch into the next one.
    DeleteChild(mPursuitBoard);
    mLastTestedSuspect = nullptr;
    mWarrantBanners = 0;
}

bool GameBoard::InCurrentCase(const Suspect* suspect) const {
    if (!suspect || !mCaseFile) return false;
    for (const Suspect* s : mCaseFile->GetSuspectPage()->AllSuspects())
        if (s == suspect) return true;
    return false;
}

bool GameBoard::CaseInProgress() const {
    return !mClassicMode && mProfile && mProfile->caseInProgress && mCaseFile;
}

template <typename Fn>
void GameBoard::ForEachHud(Fn fn) {
    const Widget* screens[] = {mLocationBoard, mCityMap, mReconBoard, mInterrogationBoard, mPursuitBoard};
    for (const Widget* screen : screens)
        if (GameUI* hud = FindHud(screen)) fn(*hud);
}

// ---------------------------------------------------------------- profile and mode

void GameBoard::SetClassicMode(bool classic) {
    mClassicMode = classic;
    if (mLocationBoard) mLocationBoard->SetClassicMode(classic);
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
        if (mLocationBoard) {
            mLocationBoard->Reset();
            if (GameUI* hud = FindHud(mLocationBoard)) {
                hud->SetSceneBackground(int(NextRandom() % 20));
                hud->SetMode(HUD_MODE_CLASSIC);
            }
        }
        ShowLocationBoard();
        // The difficulty chosen there deals the board.
        ShowClassicDialog(*mDialogManager);
        return true;
    }
    if (!mProfile) {
        GoBackToMenu();
        return false;
    }
    if (GameUI* hud = FindHud(mLocationBoard)) hud->SetMode(HUD_MODE_LOCATION);
    if (mProfile->HasNoCases()) {
        // Its answer starts the first case.
        ShowNewGameDialog(*mDialogManager, this);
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
    if (mLocationBoard) mLocationBoard->Reset();
    mDelayedClueQueue->Reset();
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
    mDelayedClueQueue->Reset();
    if (!LoadCase()) {
        GoBackToMenu();
        return false;
    }
    ResetTimer(mProfile->caseTimeLeftMs);
    mTimerHoldsProfileCase = true;
    // Only entering a location names it; a case taken up again names where it was put away.
    if (mCityMap && mCityMap->HUD() && mCityMap->GetCurrentLocation())
        mCityMap->HUD()->SetCaption(mCityMap->GetCurrentLocation()->GetName());
    ShowCityMap();
    StartTimer();
    return true;
}

void GameBoard::BuildCase() {
    if (!mCaseFile || !mProfile) return;
    ReleaseCaseObjects();
    mCaseFile->SetUpNewCase(mProfile.get());
    if (mCityMap) {
        mCityMap->ChooseCrimeScene();
        mCityMap->ChooseLocations();
    }
}

std::string GameBoard::SavePath() {
    if (!mProfile) return "";
    return GetSavesFolder() + mProfile->GetSaveFileName();
}

void GameBoard::SaveCase() {
    if (!mProfile) return;
    const std::string path = SavePath();
    SaveFile file;
    bool saved = file.OpenForWrite(path);
    if (saved) {
        file.WriteHeaderBlock(mProfile.get());
        if (mProfile->CanContinueCase() && mCaseFile && mCityMap) {
            file.WriteMapBlock(mCityMap);
            file.WriteCrimeInfoBlock(mCaseFile);
            file.WriteSuspectsBlock(mCaseFile->GetSuspectPage());
            file.WritePerpsBlock(mCaseFile->GetInfoPage());
            file.WritePerpCluesBlock(mCaseFile->GetInfoPage());
            file.WriteCluesBlock(mCaseFile->GetCluePage());
        }
        saved = file.Close();
    }
    // The file on disk stays as it was and the next save tries again; the player must know that
    // what was just played is not kept.
    if (!saved && gSexyAppBase) gSexyAppBase->ShowErrorBox(kCaseNotSavedText + path + ".");
}

bool GameBoard::ReadCase(SaveFile& file, PlayerProfile& profile, CityMap* map, CaseFile* caseFile) {
    if (caseFile) caseFile->Reset();
    profile.ResetCareer();
    bool ok = file.ReadHeaderBlock(&profile);
    if (ok && profile.CanContinueCase()) {
        if (!caseFile || !map) return false; // a case without the screens to hold it
        // A header that promises a case whose blocks are not there (a file cut at a block's end)
        // would fail without a word, and "continue case" would just lead back to the menu.
        for (int32_t tag : {SAVE_BLOCK_MAP, SAVE_BLOCK_CRIME_INFO, SAVE_BLOCK_SUSPECTS, SAVE_BLOCK_PERPS,
                            SAVE_BLOCK_PERP_CLUES, SAVE_BLOCK_CLUES})
            if (file.FindBlock(tag) == SaveFile::Search::Missing) {
                if (gSexyAppBase) gSexyAppBase->ShowErrorBox(kSavedCaseIncompleteText);
                return false;
            }
        // Every block is read, even after one that failed.
        ok = file.ReadMapBlock(map) && ok;
        ok = file.ReadCrimeInfoBlock(caseFile) && ok;
        ok = file.ReadSuspectsBlock(caseFile->GetSuspectPage()) && ok;
        ok = file.ReadPerpsBlock(caseFile->GetInfoPage(), caseFile->GetSuspectPage()) && ok;
        ok = file.ReadPerpCluesBlock(caseFile->GetInfoPage()) && ok;
        ok = file.ReadCluesBlock(caseFile->GetCluePage()) && ok;
    }
    return ok;
}

bool GameBoard::LoadCase() {
    if (!mProfile) return false;
    const std::string path = SavePath();
    // First into scratch copies: a file that does not read leaves the player's profile and the
    // case file as they were.
    {
        SaveFile file;
        if (!file.OpenForRead(path)) return false;
        PlayerProfile scratchProfile = *mProfile;
        std::unique_ptr<CaseFile> scratchCase = mCaseFile ? std::make_unique<CaseFile>(this) : nullptr;
        std::unique_ptr<CityMap> scratchMap = mCityMap ? std::make_unique<CityMap>(this) : nullptr;
        const bool ok = ReadCase(file, scratchProfile, scratchMap.get(), scratchCase.get());
        (void)file.Close();
        if (!ok) return false;
    }
    if (mCaseFile) ReleaseCaseObjects();
    // The file reads: the same bytes again, into the live case.
    SaveFile file;
    if (!file.OpenForRead(path)) return false;
    PlayerProfile loaded = *mProfile;
    const bool ok = ReadCase(file, loaded, mCityMap, mCaseFile);
    (void)file.Close();
    if (ok) *mProfile = loaded;
    return ok;
}

void GameBoard::ShowCaseIntro() {
    // Its answer starts the clock and takes the player to the crime scene.
    ShowNewCaseDialog(*mDialogManager, mCaseFile ? mCaseFile->IntroText() : std::string());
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
    if (mLocationBoard) {
        mLocationBoard->InitCounters();
        GameUI* hud = FindHud(mLocationBoard);
        if (hud) hud->SetSceneBackground(sceneIndex);
        if (mCityMap && mCityMap->GetCurrentLocation()) {
            const std::string caption = mCityMap->GetCurrentLocation()->GetName();
            if (hud) hud->SetCaption(caption);
            if (mCityMap->HUD()) mCityMap->HUD()->SetCaption(caption);
        }
        mLocationBoard->DealForLevel(mProfile ? mProfile->RankFromReputation() : 1);
    }
    mLastMusicPick = PickMusic(mLastMusicPick);
    if (mShell) mShell->PlayMusic(2 + mLastMusicPick);
    ShowLocationBoard();
}

void GameBoard::LeaveLocation() {
    if (mLocationBoard && !mLocationBoard->Tiles().empty()) {
        mDialogManager->ShowConfirmDialog(kLeaveLocationText, DIALOG_LEAVE_LOCATION);
        return;
    }
    ShowCityMap();
}

void GameBoard::ShowCityMap() {
    HideScreens();
    if (mCityMap && !mCityMap->IsVisible()) {
        mCityMap->Show();
        if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_EXIT_LEVEL);
    }
}

void GameBoard::HideCityMap() {
    if (mCityMap && mCityMap->IsVisible()) mCityMap->Hide();
}

void GameBoard::OpenCaseFile() {
    if (mCaseFile && !mCaseFile->IsVisible()) {
        mCaseFile->Show();
        if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_OPEN_CASEFILE);
    }
}

void GameBoard::CloseCaseFile() {
    if (mCaseFile && mCaseFile->IsVisible()) {
        mCaseFile->Hide();
        if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_OPEN_CASEFILE);
    }
}

void GameBoard::ShowLocationBoard() {
    if (mLocationBoard && !mLocationBoard->IsVisible()) mLocationBoard->FadeIn();
}

void GameBoard::HideLocationBoard() {
    if (mLocationBoard && mLocationBoard->IsVisible()) mLocationBoard->FadeOut();
}

void GameBoard::HideScreens() {
    HideLocationBoard();
    CloseCaseFile();
    HideCityMap();
    if (mReconBoard) mReconBoard->Hide();
    if (mPursuitBoard) mPursuitBoard->FadeOut();
    if (mInterrogationBoard) mInterrogationBoard->FadeOut();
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
    // A classic game has nothing to save, so it needs no question before the menu.
    mDialogManager->ShowOptionsDialog(DIALOG_OPTIONS, false, mClassicMode);
}

bool GameBoard::HasCurrentProfile() const { return mProfile != nullptr; }

bool GameBoard::ShowsTutorial() const { return mProfile && mProfile->showTutorial; }

void GameBoard::AnswerPhone() {
    // A call left over from a case that has ended tells nothing into the next one.
    if (CaseInProgress()) mDelayedClueQueue->AnswerPhone();
}

void GameBoard::OpenWarrantScreen() {
    if (mCaseFile) ShowIssueWarrantDialog(*mDialogManager, mCaseFile);
}

void GameBoard::ExitToMenu() {
    PauseTimer();
    if (mLocationBoard) {
        mLocationBoard->SetActive(false);
        // A pair matched a moment ago would be paid as the board fades, after the save.
        mLocationBoard->PayPendingRewards();
    }
    if (!mClassicMode) SaveCase();
    mDelayedClueQueue->Reset();
    GoBackToMenu();
}

// ---------------------------------------------------------------- the end of a case

void GameBoard::OnTimeOut() {
    if (mClassicMode) return;
    if (mCaseFile && mCaseFile->AllPerpsConvicted()) return;
    if (mProfile) mProfile->caseInProgress = false;
    mTimerHoldsProfileCase = false;
    const std::string text = RandomBlobText(BLOB_OUT_OF_TIME, kOutOfTimeDefault);
    if (mPursuitBoard) mPursuitBoard->Stop();
    if (mReconBoard) mReconBoard->Freeze();
    mDialogManager->ShowStoryDialog(text, DIALOG_OUT_OF_TIME);
}

void GameBoard::EndCase() {
    if (mClassicMode) return;
    PauseTimer();
    mTimerHoldsProfileCase = false;
    if (mProfile) mProfile->caseInProgress = false;
    if (mCaseFile && mProfile && !mCaseFile->AllPerpsConvicted()) {
        const int escaped = mCaseFile->CountPerps() - mCaseFile->CountConvictedPerps();
        for (int i = 0; i < escaped; ++i) mProfile->ApplyReputationEvent(PlayerProfile::EVENT_PERP_ESCAPED);
    }
    SaveCase();
    ShowEndCaseDialog(*mDialogManager, this);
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
    if (show) {
        ShowTutorialDialog(DIALOG_TUTORIAL, step);
        PauseTimer();
    }
    // Offered is spent: a step the caller shows itself, or passes over, never comes again.
    mProfile->ClearTip(step);
    return true;
}

void GameBoard::ShowTutorialDialog(int dialogId, int step) {
    Sexy::ShowTutorialDialog(*mDialogManager, dialogId, step);
}

KestDialog* GameBoard::ShowOwnTutorialDialog(DialogManager& manager, int dialogId, int step) {
    return Sexy::ShowTutorialDialog(manager, dialogId, step);
}

// What the case file can still give; without a case file there is nothing to give.
int GameBoard::CountPerpsWithoutDna() const { return mCaseFile ? mCaseFile->GetInfoPage()->CountPerpsWithoutDna() : 0; }
int GameBoard::CountUndiscoveredPerps() const { return mCaseFile ? mCaseFile->GetInfoPage()->CountUndiscoveredPerps() : 0; }
int GameBoard::CountPerpClueSupply() const { return mCaseFile ? mCaseFile->GetInfoPage()->CountPerpClueSupply() : 0; }
int GameBoard::CountHiddenSuspects() const { return mCaseFile ? mCaseFile->GetSuspectPage()->CountHiddenSuspects() : 0; }
int GameBoard::CountAlibiCandidates() const { return mCaseFile ? mCaseFile->GetSuspectPage()->CountAlibiCandidates() : 0; }
int GameBoard::CountSuspectInfoLeft() const { return mCaseFile ? mCaseFile->GetSuspectPage()->CountSuspectInfoLeft() : 0; }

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

Clue* GameBoard::RevealClue(int kind) {
    if (!CaseInProgress()) return nullptr;
    Clue* clue = nullptr;
    switch (kind) {
    case 0: clue = mCaseFile->RevealNewSuspect(); break;
    case 1: clue = mCaseFile->RevealPerpInfo(); break;
    case 2: clue = mCaseFile->RevealSuspectInfo(); break;
    case 3: clue = mCaseFile->RevealAlibi(); break;
    case 4: clue = mCaseFile->RevealNewPerp(0); break;
    case 5: clue = mCaseFile->RevealDnaClue(); break;
    default: return nullptr;
    }
    if (clue) Sexy::ShowClueDialog(*mDialogManager, clue, DIALOG_CLUE);
    return clue;
}

void GameBoard::AnnounceSuspectFled() {
    // The chase starts when this story has closed.
    mDialogManager->ShowStoryDialog(kSuspectFledText, DIALOG_SUSPECT_FLED);
}

void GameBoard::AwardClue(int event) {
    static constexpr int kKindOfEvent[] = {-1, 2, 0, 4, 3, 1, 5};
    if (event < 1 || event > 6) return;
    // A pair still landing after the case ended (the clock ran out, the case was closed) finds no
    // case to tell it to.
    if (!CaseInProgress()) return;
    const int kind = kKindOfEvent[event];
    if (event == 2 && mProfile->RollSuspectFlees()) {
        AnnounceSuspectFled();
    } else if (mProfile->RollDelayedClue()) {
        // The lab calls later with the real clue; a note of it shows now.
        const std::vector<ClueDef*>& delayed = CaseData().DelayedClues;
        const std::string text = delayed.empty() ? std::string(kDelayedClueDefault)
                                                 : delayed[NextRandom() % delayed.size()]->text;
        Sexy::ShowClueDialog(*mDialogManager, std::make_unique<Clue>(CLUE_KIND_LAB_PENDING, text), DIALOG_DELAYED_CLUE);
        mDelayedClueQueue->AddDelayedClue(kind);
    } else {
        RevealClue(kind);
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
    // A board that runs out after its case has ended has nothing to tell it.
    if (!CaseInProgress()) return;
    std::string text = kLocationStuckText;
    if (cleared) {
        text = RandomBlobText(BLOB_LOCATION_COMPLETE, kLocationCompleteDefault);
        if (mCaseTimer) mCaseTimer->AddMinutes(kLocationClearedBonus);
    }
    mDialogManager->ShowStoryDialog(text, DIALOG_LOCATION_FINISHED);
}

void GameBoard::OnReconstructionDone(Suspect* suspect, bool completed) {
    if (completed && InCurrentCase(suspect)) {
        if (mCaseFile->IdentifyByDna(suspect)) {
            mLastTestedSuspect = suspect;
            ApplyReputationEvent(PlayerProfile::EVENT_PERP_CONVICTED);
            mDialogManager->ShowStoryDialog(
                FormatString("DNA testing has shown %s to be one of the perpetrators.", suspect->FullName().c_str()),
                DIALOG_DNA_MATCH);
        } else {
            mDialogManager->ShowStoryDialog("This suspect's DNA did not match any samples that were found.",
                                            DIALOG_NO_DNA_MATCH);
        }
    }
    if (mShell) mShell->ResumeMusic();
}

void GameBoard::OnInterrogationDone(Suspect* suspect, bool confessed) {
    if (confessed && InCurrentCase(suspect) && suspect->mPerpetrator && suspect->mPerpetrator->TryIdentify(suspect)) {
        mLastTestedSuspect = suspect;
        ApplyReputationEvent(PlayerProfile::EVENT_PERP_CONVICTED);
        mDialogManager->ShowStoryDialog(
            FormatString("Your interrogation has caused %s to break down and confess to the crime.",
                         suspect->FullName().c_str()),
            DIALOG_CONFESSION);
    }
    if (mShell) mShell->ResumeMusic();
}

void GameBoard::OnPursuitDone(bool caught) {
    if (caught) RevealClue(0);
    if (mShell) mShell->ResumeMusic();
}

void GameBoard::OnWarrantFailed() {
    if (!CaseInProgress()) return;
    AddCaseMinutes(-5);
    ApplyReputationEvent(PlayerProfile::EVENT_INNOCENT_ACCUSED);
}

void GameBoard::OnWarrantSucceeded() {
    if (CaseInProgress()) ApplyReputationEvent(PlayerProfile::EVENT_PERP_CONVICTED);
}

bool GameBoard::IsPerpetrator(const Suspect* suspect) const { return suspect && suspect->mIsPerpetrator; }

void GameBoard::ClearInterrogable(Suspect* suspect) {
    if (suspect) suspect->mInterrogable = false;
}

int GameBoard::CountCluesAvailable() const {
    return CountPerpClueSupply() + CountSuspectInfoLeft() + CountHiddenSuspects();
}

Clue* GameBoard::RevealSuspectInfo(Suspect* suspect) {
    if (!mCaseFile || !InCurrentCase(suspect)) return nullptr;
    // The clue page keeps it, as it keeps every clue the player gains.
    Clue* clue = mCaseFile->GetSuspectPage()->RevealSuspectInfo(suspect);
    if (clue) mCaseFile->GetCluePage()->AddClue(clue);
    return clue;
}

void GameBoard::StartReconstruction(Suspect* suspect) {
    if (!suspect) return;
    if (mReconBoard) {
        mReconBoard->SetSuspect(suspect);
    } else {
        mReconBoard = new ReconBoard(this, suspect);
        mReconBoard->SetVisible(false);
        AddChild(mReconBoard);
    }
    GiveFocus(mReconBoard); // played with the arrow keys
    mReconBoard->Reset();
    mReconBoard->Show();
    if (mShell) mShell->PlayMusic(5);
}

void GameBoard::StartInterrogation(Suspect* suspect) {
    if (!suspect) return;
    if (mInterrogationBoard) {
        mInterrogationBoard->SetSuspect(suspect);
    } else {
        mInterrogationBoard = new InterrogationBoard(this, suspect);
        mInterrogationBoard->SetVisible(false);
        AddChild(mInterrogationBoard);
    }
    mInterrogationBoard->Reset();
    mInterrogationBoard->FadeIn();
    if (mShell) mShell->PlayMusic(7);
}

void GameBoard::StartPursuit() {
    if (!mPursuitBoard) {
        mPursuitBoard = new PursuitBoard(this);
        mPursuitBoard->SetVisible(false);
        AddChild(mPursuitBoard);
    }
    mPursuitBoard->Reset();
    mPursuitBoard->FadeIn();
    if (mShell) mShell->PlayMusic(6);
}

KestDialog* GameBoard::ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) {
    if (!clue) return nullptr;
    return Sexy::ShowClueDialog(manager, clue, dialogId);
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

    if (mCaseFile && !mCaseFile->AllPerpsConvicted() && mProfile && mCaseTimer) mDelayedClueQueue->Tick();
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
    if (mReconBoard && mReconBoard->IsFinished()) DeleteChild(mReconBoard);
    if (mInterrogationBoard && mInterrogationBoard->IsFinished()) DeleteChild(mInterrogationBoard);
    if (mPursuitBoard && mPursuitBoard->IsFinished()) DeleteChild(mPursuitBoard);
}

void GameBoard::UpdateByFraction(float fraction) { mEffectManager->UpdateByFraction(fraction); }

void GameBoard::Draw(Graphics* g) { mEffectManager->Draw(g); }

void GameBoard::DrawOnTop(Graphics* g) { mEffectManager->DrawOnTop(g); }

// ---------------------------------------------------------------- effects and dialogs

void GameBoard::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_OUT) {
        SetVisible(false);
        SetDisabled(true);
    } else if (effectId == EFFECT_ID_WARRANT) {
        WarrantBannerEnded();
    }
}

void GameBoard::StartWarrantBanner(Suspect* suspect) {
    ++mWarrantBanners;
    mEffectManager->AddEffect(NewWarrantEffect(this, suspect));
}

void GameBoard::WarrantBannerEnded() {
    // A banner of a case that has since been cleared decides nothing about the next one.
    if (mWarrantBanners <= 0) return;
    --mWarrantBanners;
    // A case that ended (out of time) while the banner ran is not ended twice or told more.
    if (!CaseInProgress()) return;
    switch (WarrantRules::Next(*mCaseFile)) {
    case WarrantRules::AfterConviction::CloseCase:
        mEndCasePending = true;
        break;
    case WarrantRules::AfterConviction::RevealAccomplice:
        // Until a known perpetrator is at large again: one reveal, unless one of those still
        // unknown was identified before anyone knew of him.
        for (int left = mCaseFile->CountPerps();
             left > 0 && WarrantRules::Next(*mCaseFile) == WarrantRules::AfterConviction::RevealAccomplice; --left)
            if (Clue* clue = mCaseFile->RevealNewPerp(1)) Sexy::ShowClueDialog(*mDialogManager, clue, DIALOG_NEW_PERP);
        break;
    case WarrantRules::AfterConviction::CarryOn:
        break;
    }
}

void GameBoard::StartClassicDeal(int button) {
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
}

void GameBoard::OnDialogResult(KestDialog* dialog, int buttonId) {
    if (!dialog) return;
    switch (dialog->GetDialogId()) {
    case DIALOG_LEAVE_LOCATION:
        if (buttonId == 0) ShowCityMap();
        break;
    case DIALOG_LOCATION_FINISHED:
        if (!mClassicMode)
            if (GameUI* hud = FindHud(mLocationBoard)) hud->PulseButton(HUD_BUTTON_MAP, -1);
        break;
    case DIALOG_CLASSIC_FINISHED:
        if (mShell) mShell->ReturnToMenu();
        break;
    case DIALOG_CLASSIC:
        if (buttonId >= 4 && buttonId <= 6) StartClassicDeal(buttonId);
        break;
    case DIALOG_CASE_INTRO:
        StartTimer();
        // The first location of a case is the crime scene.
        if (mCityMap) mCityMap->TravelToCrimeScene();
        break;
    case DIALOG_TUTORIAL: {
        // The pointer steps stand for a heads-up button: the answer presses it.
        GameUI* hud = FindHud(mLocationBoard);
        if (buttonId == TUTORIAL_POINTER_CASE_FILE) {
            OpenCaseFile();
        } else if (buttonId == TUTORIAL_POINTER_PHONE) {
            if (hud) hud->ClickButton(HUD_BUTTON_PHONE);
            // Then once more: a second call waiting comes with the first.
            AnswerPhone();
        } else if (buttonId == TUTORIAL_POINTER_MAP) {
            if (hud) hud->ClickButton(HUD_BUTTON_MAP);
        }
        StartTimer();
        break;
    }
    case DIALOG_END_CASE:
        // The top rank reached in the case just ended counts now, not one case later (the
        // highest rank itself is only brought up to date when the next case begins).
        if (mProfile && std::max(mProfile->highestRank, mProfile->RankFromReputation()) > 9) {
            HideScreens();
            ShowEndGameDialog(*mDialogManager, this);
        } else if (buttonId == 2) {
            HideScreens();
            mNewCasePending = true;
        } else {
            ExitToMenu();
        }
        break;
    case DIALOG_DNA_MATCH:
    case DIALOG_CONFESSION:
        if (mLastTestedSuspect) StartWarrantBanner(mLastTestedSuspect);
        mLastTestedSuspect = nullptr;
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
        ShowTutorialTip(kTipLocationFinished, true);
        break;
    case DIALOG_CLUE:
        ShowTutorialTip(kTipClueClosed, true);
        break;
    case DIALOG_SUSPECT_FLED:
        // Not after the clock ran out under the story: the case has nobody left to chase.
        if (CaseInProgress()) StartPursuit();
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
