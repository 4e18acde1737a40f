#pragma once
// The application object: product settings, start-up up to the logo sequence, the screens it owns.
#include <memory>
#include <string>
#include "framework/app/SexyAppBase.h"
#include "investigation/GameBoard.h"

namespace Sexy {

class BlankWidget;
class GameBoard;
class LogoDisplay;
class MainMenu;
class PlayerProfile;

// The saved profile name is outside input that becomes part of a path: only a bare file name is
// accepted ("" for anything else, which means no profile).
std::string SanitisedProfileFileName(const std::string& name);

class TessaryApp : public SexyAppBase, public GameShell {
public:
    TessaryApp();
    ~TessaryApp() override;

    // Framework start-up, data.pak, the manifest, the group "Init", then the logos.
    void Initialize() override;
    // Called once when the logos end: the backdrop and the screens above it.
    void CreateScreens();
    // Reads the current profile from the header of the save file named by DefaultProfileName
    // and hands it to the game board.
    void LoadDefaultProfile();
    // The game board's current profile, or null.
    PlayerProfile* GetCurrentProfile() const;

    // --- between the menu and the game
    void StartNewInvestigation();
    void ContinueInvestigation();
    void StartClassicGame();
    void ReturnToMenu() override;
    void ShowMainMenu() override;
    void HideMainMenu();

    // --- GameShell
    void PlayMusic(int track) override;
    void ResumeMusic() override;
    std::unique_ptr<GameLoader> CreateGameLoader(GameBoard& board) override;
    void UnloadGameResources() override;

    LogoDisplay* GetLogoDisplay() const { return mLogoDisplay; }
    BlankWidget* GetBackdrop() const { return mBackdrop; }
    GameBoard* GetGameBoard() const { return mGameBoard; }
    MainMenu* GetMainMenu() const { return mMainMenu; }

private:
    // Adds data.pak from beside the executable; false, after the error box, when it is unusable.
    bool AddDataArchive();
    void ReadDefaultProfile();

    GameBoard* mGameBoard = nullptr;
    MainMenu* mMainMenu = nullptr; // the title menu joins the screens here
    BlankWidget* mBackdrop = nullptr;
    LogoDisplay* mLogoDisplay = nullptr;
};

} // namespace Sexy
