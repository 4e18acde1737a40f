/*
 * Builds the application's screens and switches between them. Initialize takes start-up as far as
 * the logos; CreateScreens then stacks backdrop, menu and game board in the widget manager and
 * reads the stored profile into the board. From then on the menu and the board take turns on
 * screen, while the shell methods offer music, a loader and the way back to the menu. The screen
 * pointers stay null until CreateScreens has run, so the methods that switch screens test them
 * first.
 */
#include "app/TessaryApp.h"

#include "app/BlankWidget.h"
#include "app/LoadManager.h"
#include "app/LogoDisplay.h"
#include "app/MainMenu.h"
#include "app/MusicTracks.h"
#include "boards/GameHost.h"
#include "investigation/GameBoard.h"
#include "res/Res.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/app/Paths.h"
#include "framework/util/Log.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/CaseDatabase.h"
#include "model/PlayerProfile.h"
#include "investigation/SaveFile.h"
#include "ui/OptionsHost.h"

#include <exception>

namespace Sexy {

namespace {

// The game board's loader of the group "Game": the progress bar over the board, reporting the
// end of loading to the board.
class GameGroupLoader : public LoaderListener, public LoadManager, public GameLoader {
public:
    // The object is its own listener, so the end of loading comes back to OnLoadingComplete here.
    // LoaderListener is the first base and is therefore already constructed when LoadManager
    // receives the pointer.
    explicit GameGroupLoader(GameBoard& board) : LoadManager(this), mBoard(board) {}
    void OnLoadingComplete() override { mBoard.OnGameLoaded(); }
    Widget* LoaderWidget() override { return this; }
    void Start() override { StartLoading(MODE_GAME); }
    bool LoadingReported() const override { return CompletionReported(); }

private:
    // Not owned: the board must outlive this loader.
    GameBoard& mBoard;
};

} // namespace

// Refuses rather than repairs: "player1" comes back unchanged, "../player1" fails on the slash,
// and 1024 bytes is one over the limit. An embedded NUL is refused because a C path would end
// there and name another file.
std::string SanitisedProfileFileName(const std::string& name) {
    if (name.empty() || name.size() > 1023 || name == "." || name == "..") return "";
    if (name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) return "";
    return name;
}

TessaryApp::TessaryApp() {
    mProdName = "Pellorin";
    mTitle = mProdName;
    mProductVersion = "1.0";
    mCompanyName = "Oakhollow";
    mRegKey = mCompanyName + "\\Pellorin";
    mWidth = 800;
    mHeight = 600;
    mIsWindowed = false;      // full screen unless the settings say otherwise
    mFractionalUpdates = true;
    mAutoEnable3D = true;
}

TessaryApp::~TessaryApp() {
    // The children leave the manager before they are deleted, so it keeps no pointers to freed
    // widgets.
    if (mWidgetManager) mWidgetManager->RemoveAllChildren();
    if (TheGameBoard() == mGameBoard) SetTheGameBoard(nullptr);
    if (TheOptionsHost() == mGameBoard) SetTheOptionsHost(nullptr);
    delete mGameBoard;
    mGameBoard = nullptr;
    delete mMainMenu;
    mMainMenu = nullptr;
    delete mBackdrop;
    delete mLogoDisplay;
    FreeCaseDatabase();
}

void TessaryApp::Initialize() {
    SexyAppBase::Initialize();
    if (!mWidgetManager || IsShuttingDown()) return;  // no window: the framework has said why
    if (!AddDataArchive()) {
        mLoadingFailed = true;
        Quit();
        return;
    }
    // The order matters: the manifest comes from the data added above, and the group is loaded
    // after it is parsed. The || skips the binding when loading failed.
    ParseResourceManifest("properties/resources.xml");
    if (!mResourceManager->LoadGroup("Init") || !BindInitResources(mResourceManager)) {
        mLoadingFailed = true;
        ReportResourceError(true);
        return;
    }
    mLogoDisplay = new LogoDisplay(this);
    mWidgetManager->AddChild(mLogoDisplay);
    mLogoDisplay->Start();
}

bool TessaryApp::AddDataArchive() {
    std::string error;
    if (Paks().AddArchive("data.pak", &error)) return true;
    // A build tree may run from the loose files that the archive is made of.
    std::string base = Paks().BaseFolder();
    if (!base.empty() && base.back() != '/') base += '/';
    // Loose files count only when there is no archive at all; one that exists but cannot be read
    // still ends in the error box.
    if (!FileExists(base + "data.pak") && Paks().Exists("properties/resources.xml")) return true;
    ShowErrorBox("cannot read the game's data: " + error);
    return false;
}

void TessaryApp::CreateScreens() {
    mBackdrop = new BlankWidget();
    mBackdrop->SetBounds(0, 0, mWidth, mHeight);
    mWidgetManager->AddChild(mBackdrop);
    mMainMenu = new MainMenu(this);
    mMainMenu->SetBounds(0, 0, mWidth, mHeight);
    // "Title" loads behind the hidden menu, which fades in once it is there.
    mMainMenu->StartLoading();
    mMainMenu->SetVisible(false);
    mWidgetManager->AddChild(mMainMenu);
    mGameBoard = new GameBoard(this);
    mGameBoard->SetVisible(false);
    mWidgetManager->AddChild(mGameBoard);
    SetTheGameBoard(mGameBoard);
    SetTheGameHost(mGameBoard);
    SetTheOptionsHost(mGameBoard);
    // Last, because it needs both screens: without the board the profile read would be dropped,
    // and without the menu its button would not be refreshed.
    LoadDefaultProfile();
}

PlayerProfile* TessaryApp::GetCurrentProfile() const {
    return mGameBoard ? mGameBoard->Profile() : nullptr;
}

void TessaryApp::StartNewInvestigation() {
    if (!mGameBoard) return;
    mGameBoard->SetClassicMode(false);
    mGameBoard->ResetCareer();
    ContinueInvestigation();
}

void TessaryApp::ContinueInvestigation() {
    if (!mGameBoard) return;
    mGameBoard->SetClassicMode(false);
    // Without a case to show, the board has gone back to the menu: it stays hidden.
    if (!mGameBoard->StartPlay()) return;
    mGameBoard->Show();
    HideMainMenu();
}

void TessaryApp::StartClassicGame() {
    if (!mGameBoard) return;
    mGameBoard->SetClassicMode(true);
    mGameBoard->Show();
    mGameBoard->StartPlay(); // the menu stays below the game
}

void TessaryApp::ReturnToMenu() {
    if (mGameBoard) {
        mGameBoard->HideScreens();
        mGameBoard->Hide();
    }
    ShowMainMenu();
}

void TessaryApp::ShowMainMenu() {
    Sexy::PlayMusicTrack(TRACK_MENU);
    if (!mMainMenu) return;
    // Refreshed before the fade, so the button already matches the current profile when the menu
    // appears.
    mMainMenu->RefreshContinueButton();
    mMainMenu->FadeIn();
}

void TessaryApp::HideMainMenu() {
    if (mMainMenu) mMainMenu->FadeOut();
}

void TessaryApp::PlayMusic(int track) { Sexy::PlayMusicTrack(track); }

void TessaryApp::ResumeMusic() { Sexy::ResumePreviousMusic(); }

std::unique_ptr<GameLoader> TessaryApp::CreateGameLoader(GameBoard& board) {
    return std::make_unique<GameGroupLoader>(board);
}

// The qualifier is needed: the bare name would find this member and recurse without end.
void TessaryApp::UnloadGameResources() { Sexy::UnloadGameResources(); }

void TessaryApp::LoadDefaultProfile() {
    ReadDefaultProfile();
    if (mMainMenu) mMainMenu->RefreshContinueButton();
}

// An empty or refused name, a file that does not open or an unreadable header leaves the board's
// profile as it was, without a message; an exception ends the run. GetSavesFolder comes before the
// name check, so its exception does so even when no profile is named.
void TessaryApp::ReadDefaultProfile() {
    try {
        const std::string folder = GetSavesFolder();
        const std::string fileName = SanitisedProfileFileName(mDefaultProfileName);
        if (fileName.empty()) return;
        const std::string path = folder + fileName;
        SaveFile file;
        if (file.OpenForRead(path)) {
            PlayerProfile profile;
            if (file.ReadHeaderBlock(&profile)) {
                profile.saveFileName = fileName;
                if (mGameBoard) mGameBoard->SetProfile(&profile);
            }
            (void)file.Close();  // read only: nothing to write back
        }
    } catch (const FileSystemError& e) {
        LogWarning(std::string("The saves folder cannot be used: ") + e.what());
        QuitAfterFailure();
    } catch (const std::exception&) {
        ShowErrorBox("Critical filesystem error.");
        QuitAfterFailure();
    }
}

} // namespace Sexy
