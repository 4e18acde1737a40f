// A case generated from the shipped data, its case file opened over the game screen and each
// page brought to the front by its tab, as a player would; the frames are saved to look at.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "tests/game/casefile/CaseFileTestSupport.h"
#include "tests/support/Shots.h"
#include "ui/KestButton.h"

using namespace Sexy;
using casefiletest::Career;
using casefiletest::Seed;
using casefiletest::TheHarness;

namespace {

class Backdrop : public Widget {
public:
    void Draw(Graphics* g) override { g->DrawImage(UI_BACKGROUND, 0, 0); }
};

class CaseFileOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        db = casefiletest::ShippedCaseData();
        backdrop.Resize(0, 0, 800, 600);
        caseFile = std::make_unique<CaseFile>(nullptr, db.get());
        caseFile->SetVisible(false);
        caseFile->SetDisabled(true);
        TheHarness().Widgets().AddChild(&backdrop);
        TheHarness().Widgets().AddChild(caseFile.get());
    }
    void TearDown() override {
        TheHarness().Widgets().RemoveChild(caseFile.get());
        TheHarness().Widgets().RemoveChild(&backdrop);
    }
    // Clicks the tab and waits for the page to settle in front.
    void OpenTab(KestButton* tab, const CaseFilePage* page) {
        Harness& h = TheHarness();
        h.ClickWidget(tab);
        ASSERT_TRUE(h.StepUntil([&] { return page->mX == 46 && page->mY == 90; }, 400));
        EXPECT_EQ(caseFile->Children().back(), page);
    }
    void Save(const std::string& name) { SaveShot(TheHarness(), name); }
    // How many pixels of a rectangle differ from the bare page art drawn at the front slot.
    int ChangedFromPage(const Rect& r) const {
        const MemoryImage& frame = TheHarness().FrameImage();
        int changed = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                changed += frame.PixelAt(46 + x, 90 + y) != CASE_FILE_PAGE->PixelAt(x, y) ? 1 : 0;
        return changed;
    }
    casefiletest::RecordingHost host;
    std::unique_ptr<CaseDatabase> db;
    Backdrop backdrop;
    std::unique_ptr<CaseFile> caseFile;
};

TEST_F(CaseFileOnScreen, EachPageOpensByItsTab) {
    Harness& h = TheHarness();
    Seed(2024);
    PlayerProfile profile = Career(9000, 4);
    caseFile->SetUpNewCase(&profile);
    for (int i = 0; i < 14; ++i) {
        switch (i % 4) {
        case 0: caseFile->RevealPerpInfo(); break;
        case 1: caseFile->RevealSuspectInfo(); break;
        case 2: caseFile->RevealNewSuspect(); break;
        default: caseFile->RevealAlibi(); break;
        }
    }
    caseFile->RevealNewPerp(0);
    caseFile->RevealDnaClue();
    caseFile->Show();
    ASSERT_TRUE(h.StepUntil([&] { return !caseFile->IsFading(); }, 200));
    EXPECT_EQ(host.tips, std::vector<int>{CaseFile::kTipOpened});

    // The perpetrators, with the first one's details and the introduction on the post-it.
    InfoPage* perps = caseFile->GetInfoPage();
    ASSERT_EQ(caseFile->Children().back(), perps);
    const Point perp = Harness::CentreOf(perps->Discovered()[0]);
    h.MoveMouse(perp.x, perp.y);
    h.Step(2);
    Save("casefile_perps.png");
    EXPECT_GT(ChangedFromPage(Rect(312, 147, 300, 60)), 100);  // the detail block
    EXPECT_GT(ChangedFromPage(Rect(30, 60, 260, 100)), 500);   // the introduction

    CluePage* clues = caseFile->GetCluePage();
    OpenTab(clues->TabButton(), clues);
    EXPECT_EQ(caseFile->CurrentTab(), CaseFile::TAB_CLUES);
    const Point clue = Harness::CentreOf(clues->Clues()[2]);
    h.MoveMouse(clue.x, clue.y);
    h.Step(2);
    EXPECT_EQ(clues->SelectedClue(), clues->Clues()[2]);
    Save("casefile_clues.png");
    EXPECT_GT(ChangedFromPage(Rect(25, 35, 257, 60)), 200);  // the clue's text

    SuspectPage* suspects = caseFile->GetSuspectPage();
    OpenTab(suspects->TabButton(), suspects);
    EXPECT_EQ(caseFile->CurrentTab(), CaseFile::TAB_SUSPECTS);
    Suspect* someone = suspects->AllSuspects()[1];
    const Point portrait = Harness::CentreOf(someone);
    h.MoveMouse(portrait.x, portrait.y);
    h.Step(2);
    EXPECT_EQ(suspects->SelectedSuspect(), someone);
    Save("casefile_suspects.png");
    EXPECT_GT(ChangedFromPage(Rect(30, 45, 80, 100)), 3000);  // the selected portrait
    EXPECT_EQ(host.tips, (std::vector<int>{CaseFile::kTipOpened, CaseFile::kTipCluesTab, CaseFile::kTipSuspectsTab}));

    // Back to the perpetrators by their tab, which now peeks out behind.
    OpenTab(perps->TabButton(), perps);
    EXPECT_EQ(caseFile->CurrentTab(), CaseFile::TAB_PERPS);
}

} // namespace
