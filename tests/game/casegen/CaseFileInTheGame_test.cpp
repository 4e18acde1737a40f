// The case file as the controller owns it: every page's "close" button closes it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/SuspectPage.h"
#include "tests/game/casefile/CaseFileTestSupport.h"
#include "ui/KestButton.h"

using namespace Sexy;
using casefiletest::TheHarness;

namespace {

// Widget and loader in one object, so LoaderWidget can return the object itself. It reports
// loading as done from the start, so nothing waits for it.
class QuietLoader : public Widget, public GameLoader {
public:
    Widget* LoaderWidget() override { return this; }
    void Start() override {}
    bool LoadingReported() const override { return true; }
};

// Gives the board the shell it needs while music, menus and unloading do nothing.
class QuietShell : public GameShell {
public:
    void ShowMainMenu() override {}
    void ReturnToMenu() override {}
    void PlayMusic(int) override {}
    void ResumeMusic() override {}
    std::unique_ptr<GameLoader> CreateGameLoader(GameBoard&) override { return std::make_unique<QuietLoader>(); }
    void UnloadGameResources() override {}
};

TEST(CaseFileInTheGame, EveryCloseButtonClosesIt) {
    Harness& h = TheHarness();
    // Declared before the board, so that it outlives the board that holds its address.
    QuietShell shell;
    auto board = std::make_unique<GameBoard>(&shell);
    h.Widgets().AddChild(board.get());
    board->SetVisible(true);
    board->CreateCaseScreens();
    CaseFile* caseFile = board->GetCaseFile();
    ASSERT_TRUE(caseFile);
    EXPECT_EQ(TheCaseFile(), caseFile);
    EXPECT_EQ(caseFile->Board(), board.get());

    const struct {
        int tab;
        KestButton* close;
    } pages[] = {{CaseFile::TAB_PERPS, caseFile->GetInfoPage()->CloseButton()},
                 {CaseFile::TAB_CLUES, caseFile->GetCluePage()->CloseButton()},
                 {CaseFile::TAB_SUSPECTS, caseFile->GetSuspectPage()->CloseButton()}};
    for (const auto& page : pages) {
        board->OpenCaseFile();
        caseFile->SelectTab(page.tab);
        ASSERT_TRUE(h.StepUntil([&] { return !caseFile->IsFading(); }, 300));
        // The fade may end before the selected page has come to rest in front, and the click needs
        // the button in its final place.
        h.Step(40);
        ASSERT_TRUE(caseFile->IsVisible());
        h.ClickWidget(page.close);
        // Closing starts a fade; the case file is hidden and disabled only once that has run out.
        EXPECT_TRUE(caseFile->IsFading()) << page.tab;
        ASSERT_TRUE(h.StepUntil([&] { return !caseFile->IsFading(); }, 300));
        EXPECT_FALSE(caseFile->IsVisible()) << page.tab;
        EXPECT_TRUE(caseFile->IsDisabled());
    }
    // The widget manager has only a plain pointer to the board, so the board is taken out before
    // it is destroyed.
    h.Widgets().RemoveChild(board.get());
    board.reset();
    // Destroying the board also destroys its case file, which must clear the global pointer.
    EXPECT_EQ(TheCaseFile(), nullptr);
}

} // namespace
