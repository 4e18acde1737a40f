#include "investigation/GameBoard.h"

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
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/dialogs/ClassicDialog.h"
#include "investigation/dialogs/LetterDialog.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"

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
    DeleteChild(mPursuitBoard);
    DeleteChild(mInterrogationBoard);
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
    mLocationBoard = new LocationBoard(this);
    mLocationBoard->SetBounds(0, 0, mWidth, mHeight);
    mLocationBoard->SetClip(false); // tiles fly beyond the board's rectangle
    mLocationBoard->SetVisible(false);
    mLocationBoard->SetDisabled(true);
    mLocationBoard->Reset();
    mLocationBoard->SetClassicMode(mClassicMode);
    AddChild(mLocationBoard);
    mCaseFile = new CaseFile(this);
    mCaseFile->SetVisible(false);
    mCaseFile->SetDisabled(true);
    SetTheCaseFile(mCaseFile);
    AddChild(mCaseFile);
}

void GameBoard::DeleteScreens() {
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

template <typename Fn>
void GameBoard::ForEachHud(Fn fn) {
    const Widget* screens[] = {mLocationBoard, mReconBoard, mInterrogationBoard, mPursuitBoard};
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
    if (mCaseFile && mProfile) mCaseFile->SetUpNewCase(mProfile.get());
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
    if (mProfile->CanContinueCase() && mCaseFile) {
        // The city map's block goes first once the map joins the build.
        file.WriteCrimeInfoBlock(mCaseFile);
        file.WriteSuspectsBlock(mCaseFile->GetSuspectPage());
        file.WritePerpsBlock(mCaseFile->GetInfoPage());
        file.WritePerpCluesBlock(mCaseFile->GetInfoPage());
        file.WriteCluesBlock(mCaseFile->GetCluePage());
    }
    (void)file.Close(); // a save that fails is skipped; the next one tries again
}

bool GameBoard::ReadCase(SaveFile& file, PlayerProfile& profile, CaseFile* caseFile) {
    if (caseFile) caseFile->Reset();
    profile.ResetCareer();
    bool ok = file.ReadHeaderBlock(&profile);
    if (ok && profile.CanContinueCase()) {
        if (!caseFile) return false; // a case without a case file to hold it
        // Every block is read, even after one that failed.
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
        const bool ok = ReadCase(file, scratchProfile, scratchCase.get());
        (void)file.Close();
        if (!ok) return false;
    }
    // The file reads: the same bytes again, into the live case.
    SaveFile file;
    if (!file.OpenForRead(path)) return false;
    PlayerProfile loaded = *mProfile;
    const bool ok = ReadCase(file, loaded, mCaseFile);
    (void)file.Close();
    if (ok) *mProfile = loaded;
    return ok;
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
    if (mLocationBoard) {
        mLocationBoard->InitCounters();
        GameUI* hud = FindHud(mLocationBoard);
        if (hud) hud->SetSceneBackground(sceneIndex);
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
}

void GameBoard::HideCityMap() {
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
    // The options dialog (id 14) opens here once it joins the build.
}

void GameBoard::AnswerPhone() {
}

void GameBoard::ExitToMenu() {
    PauseTimer();
    if (mLocationBoard) mLocationBoard->SetActive(false);
    if (!mClassicMode) SaveCase();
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
    if (!mCaseFile) return nullptr;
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
    // The clue is on its page now; its dialog (id 9) shows it once that dialog joins the build.
    return clue;
}

void GameBoard::AwardClue(int event) {
    static constexpr int kKindOfEvent[] = {-1, 2, 0, 4, 3, 1, 5};
    if (event < 1 || event > 6) return;
    if (event == 2 && mProfile && mProfile->RollSuspectFlees()) {
        mDialogManager->ShowStoryDialog(kSuspectFledText, DIALOG_SUSPECT_FLED);
    } else {
        // A laboratory clue arrives later by phone once the delayed-clue queue exists; until
        // then every clue is told at once, so none is lost.
        RevealClue(kKindOfEvent[event]);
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
    if (completed && suspect && mCaseFile) {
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
    if (suspect && confessed && suspect->mPerpetrator && suspect->mPerpetrator->TryIdentify(suspect)) {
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
    AddCaseMinutes(-5);
    ApplyReputationEvent(PlayerProfile::EVENT_INNOCENT_ACCUSED);
}

void GameBoard::OnWarrantSucceeded() { ApplyReputationEvent(PlayerProfile::EVENT_PERP_CONVICTED); }

bool GameBoard::IsPerpetrator(const Suspect* suspect) const { return suspect && suspect->mIsPerpetrator; }

void GameBoard::ClearInterrogable(Suspect* suspect) {
    if (suspect) suspect->mInterrogable = false;
}

int GameBoard::CountCluesAvailable() const {
    return CountPerpClueSupply() + CountSuspectInfoLeft() + CountHiddenSuspects();
}

Clue* GameBoard::RevealSuspectInfo(Suspect* suspect) {
    return mCaseFile ? mCaseFile->GetSuspectPage()->RevealSuspectInfo(suspect) : nullptr;
}

KestDialog* GameBoard::ShowOwnTutorialDialog(DialogManager& manager, int dialogId, int step) {
    // The tutorial dialog opens here once it joins the build.
    (void)manager;
    (void)dialogId;
    (void)step;
    return nullptr;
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
    // The clue dialog opens here once it joins the build.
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
    } else if (effectId == EFFECT_ID_WARRANT && mCaseFile) {
        if (mCaseFile->AllPerpsConvicted()) {
            mEndCasePending = true;
        } else if (mCaseFile->CountConvictedPerps() == mCaseFile->CountKnownPerps()) {
            // Every perpetrator found so far is convicted: the next one comes to light (its
            // dialog, id 25, shows it once that dialog joins the build).
            mCaseFile->RevealNewPerp(1);
        }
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
        // The first location of a case is the crime scene, reached through the city map.
        StartTimer();
        break;
    case DIALOG_TUTORIAL: {
        // The pointer steps stand for a heads-up button: the answer presses it.
        GameUI* hud = FindHud(mLocationBoard);
        if (buttonId == 7) {
            OpenCaseFile();
        } else if (buttonId == 8) {
            if (hud) hud->ClickButton(HUD_BUTTON_PHONE);
            AnswerPhone();
        } else if (buttonId == 9) {
            if (hud) hud->ClickButton(HUD_BUTTON_MAP);
        }
        StartTimer();
        break;
    }
    case DIALOG_END_CASE:
        if (mProfile && mProfile->highestRank > 9) {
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
        // The warrant banner (effect 5) runs here once it joins the build.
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
        ShowTutorialTip(11, true);
        break;
    case DIALOG_CLUE:
        ShowTutorialTip(10, true);
        break;
    case DIALOG_SUSPECT_FLED:
        StartPursuit();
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
