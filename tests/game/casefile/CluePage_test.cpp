// Clue cards and the clue page: symbols by kind, numbering, the grid of 25 with its scroll bar,
// stable sorts, hovering, and the page's buttons clicked in the running application.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "tests/game/casefile/CaseFileTestSupport.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"

using namespace Sexy;
using casefiletest::TheHarness;

namespace {

// Checks clue cards and their page at two levels. Most tests build a page with no case file and
// read positions, visibility and order directly; the on-screen tests put a whole case file into
// the running harness and use the mouse. AddClue gives each card its number, which stays with it
// while sorting reorders the list and the grid, so a list of numbers is enough to tell which order
// is in force.
std::vector<int> Numbers(const CluePage& page) {
    std::vector<int> numbers;
    for (const Clue* clue : page.Clues()) numbers.push_back(clue->Number());
    return numbers;
}

TEST(Clue, SymbolCellFollowsTheKind) {
    // Kinds 0 to 6 have a symbol of their own; other values, negative or large, share cell 19. A
    // card has number 0 and no page until a page takes it.
    const struct {
        int type, cell;
    } rows[] = {{0, 57}, {1, 58}, {2, 56}, {3, 55}, {4, 59}, {5, 60}, {6, 61}, {7, 19}, {-1, 19}, {1000, 19}};
    for (const auto& row : rows) {
        Clue clue(row.type, "text");
        EXPECT_EQ(clue.SymbolCell(), row.cell) << "type " << row.type;
        EXPECT_EQ(clue.mWidth, UI_CLUE_ICON->Width());
        EXPECT_EQ(clue.Number(), 0);
        EXPECT_EQ(clue.Page(), nullptr);
    }
}

TEST(Clue, IconDrawsTheCardWithTheSymbolInItsMiddle) {
    Clue clue(CLUE_KIND_DNA, "x");
    MemoryImage canvas;
    canvas.CreateBlank(100, 100);
    Graphics g(&canvas);
    clue.DrawIcon(&g, 255, 10, 10);
    MemoryImage expected;
    expected.CreateBlank(100, 100);
    Graphics e(&expected);
    e.DrawImage(UI_CLUE_ICON, 10, 10);
    const Image* faces = TILE_FACES_DEFAULT_MINI;
    // The halves are rounded down separately, and the pixels only match if the card does the same:
    // a card 46 wide with a cell of 21 gives 23 - 10 = 13, whereas (46 - 21) / 2 would give 12.
    e.DrawCell(faces, 10 + UI_CLUE_ICON->Width() / 2 - faces->CellWidth() / 2,
               10 + UI_CLUE_ICON->Height() / 2 - faces->CellHeight() / 2, 60);
    // Compares every third pixel each way and stops at the first difference instead of reporting
    // hundreds.
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3) ASSERT_EQ(canvas.PixelAt(x, y), expected.PixelAt(x, y)) << x << "," << y;
}

class CluePageTest : public ::testing::Test {
protected:
    std::unique_ptr<CluePage> page = std::make_unique<CluePage>(nullptr);
    void Add(int count, int type = CLUE_KIND_PERP_INFO) {
        // The text is built before the card is added, so size + 1 matches the number the card
        // gets: the first is "clue 1".
        for (int i = 0; i < count; ++i) page->AddClue(new Clue(type, "clue " + std::to_string(page->Clues().size() + 1)));
    }
};

TEST_F(CluePageTest, TwentyFiveToAGridPageFilledRowByRow) {
    Add(25);
    EXPECT_EQ(page->Scrollbar()->GetMaxValue(), 1.0);
    EXPECT_FALSE(page->Scrollbar()->IsVisible());
    // Columns are 75 pixels apart from 287 and rows 70 apart from 30. Index 12 is row 2, column 2:
    // 287 + 150 = 437 and 30 + 140 = 170.
    const struct {
        int index, x, y;
    } places[] = {{0, 287, 30}, {4, 587, 30}, {5, 287, 100}, {12, 437, 170}, {24, 587, 310}};
    for (const auto& p : places) {
        const Clue* clue = page->Clues()[size_t(p.index)];
        EXPECT_EQ(clue->mX, p.x) << p.index;
        EXPECT_EQ(clue->mY, p.y) << p.index;
        EXPECT_TRUE(clue->IsVisible());
    }

    Add(1);
    const Clue* last = page->Clues().back();
    EXPECT_EQ(last->Number(), 26);
    // The maximum is the number of grid pages, not the last index: 26 clues give 2, and value 1
    // then shows the second page. The bar appears only from two pages on.
    EXPECT_EQ(page->Scrollbar()->GetMaxValue(), 2.0);
    EXPECT_TRUE(page->Scrollbar()->IsVisible());
    EXPECT_FALSE(last->IsVisible());
    // Cards of a grid page that is not shown are both hidden and parked off to the left.
    EXPECT_EQ(last->mX, -200);
    EXPECT_TRUE(page->Clues().front()->IsVisible());

    page->Scrollbar()->SetValue(1);
    EXPECT_EQ(page->ShownGridPage(), 1);
    EXPECT_TRUE(last->IsVisible());
    EXPECT_EQ(last->mX, 287);
    EXPECT_EQ(last->mY, 30);
    EXPECT_FALSE(page->Clues().front()->IsVisible());
}

TEST_F(CluePageTest, AnEmptyPageHasNoGridPages) {
    EXPECT_EQ(page->Scrollbar()->GetMaxValue(), 0.0);
    // On an empty page null has no first clue to fall back on, so the selection stays null.
    page->SelectClue(nullptr);
    EXPECT_EQ(page->SelectedClue(), nullptr);
    Add(3);
    page->Clear();
    EXPECT_TRUE(page->Clues().empty());
    EXPECT_EQ(page->SelectedClue(), nullptr);
    Add(1);
    EXPECT_EQ(page->Clues().front()->Number(), 1);
}

TEST_F(CluePageTest, SortsAreStableAndNumbersNeverChange) {
    // Numbers follow this order from 1, so the three clues of type 1 are 2, 4 and 8 and must keep
    // that order when sorted by type.
    const int types[] = {3, 1, 0, 1, 2, 0, 6, 1};
    for (int type : types) page->AddClue(new Clue(type, "t"));
    page->SortByType();
    std::vector<std::pair<int, int>> byType;
    for (const Clue* clue : page->Clues()) byType.emplace_back(clue->Type(), clue->Number());
    const std::vector<std::pair<int, int>> expected{{0, 3}, {0, 6}, {1, 2}, {1, 4}, {1, 8}, {2, 5}, {3, 1}, {6, 7}};
    EXPECT_EQ(byType, expected);
    // The grid follows the list.
    EXPECT_EQ(page->Clues()[0]->mX, 287);
    // Index 5 opens the second row, at 30 + 70.
    EXPECT_EQ(page->Clues()[5]->mY, 100);

    page->SortByNumber();
    EXPECT_EQ(Numbers(*page), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(CluePageTest, NullSelectsTheFirstClueInListOrder) {
    page->AddClue(new Clue(3, "alibi"));
    page->AddClue(new Clue(0, "suspect"));
    EXPECT_EQ(page->SelectedClue(), nullptr);  // a fresh case starts with nothing selected
    page->SortByType();
    // The sort has moved clue 2, of type 0, to the front, so first means first in the current list
    // and not the lowest number.
    page->SelectClue(nullptr);
    EXPECT_EQ(page->SelectedClue()->Text(), "suspect");
}

// The page in a real case file on screen: hovering selects, the buttons sort and switch tabs.
class CluePageOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        caseFile = std::make_unique<CaseFile>(nullptr);
        TheHarness().Widgets().AddChild(caseFile.get());
        caseFile->SelectTab(CaseFile::TAB_CLUES);
        TheHarness().Step(40);  // the pages glide into their slots
        page = caseFile->GetCluePage();
    }
    // The harness lives on after the test, so the case file must leave its widgets before being
    // destroyed.
    void TearDown() override {
        TheHarness().Widgets().RemoveChild(caseFile.get());
        caseFile.reset();
    }
    // Built with the fixture, so it is already installed when SetUp selects a tab, and declared
    // first so that it outlasts the case file.
    casefiletest::RecordingHost host;
    std::unique_ptr<CaseFile> caseFile;
    CluePage* page = nullptr;
};

TEST_F(CluePageOnScreen, HoveringAClueSelectsItUntilAnotherIsHovered) {
    page->AddClue(new Clue(1, "first"));
    page->AddClue(new Clue(2, "second"));
    Harness& h = TheHarness();
    const Point second = Harness::CentreOf(page->Clues()[1]);
    h.MoveMouse(second.x, second.y);
    EXPECT_EQ(page->SelectedClue(), page->Clues()[1]);
    // Off the cards: leaving a card does not clear the selection.
    h.MoveMouse(5, 5);
    EXPECT_EQ(page->SelectedClue(), page->Clues()[1]);
    const Point first = Harness::CentreOf(page->Clues()[0]);
    h.MoveMouse(first.x, first.y);
    EXPECT_EQ(page->SelectedClue(), page->Clues()[0]);
    h.Click(first.x, first.y);  // a click on a card does nothing
    EXPECT_EQ(page->Clues().size(), 2u);
}

TEST_F(CluePageOnScreen, SortButtonsAndTabWork) {
    Harness& h = TheHarness();
    // Numbered 1, 2 and 3 in this order; by type 0, 2, 4 that becomes 2, 3, 1.
    for (int type : {4, 0, 2}) page->AddClue(new Clue(type, "c"));
    h.ClickWidget(page->SortByTypeButton());
    EXPECT_EQ(Numbers(*page), (std::vector<int>{2, 3, 1}));
    h.ClickWidget(page->SortByNumberButton());
    EXPECT_EQ(Numbers(*page), (std::vector<int>{1, 2, 3}));
    const auto sounds = h.PlayedSounds();
    EXPECT_GE(std::count(sounds.begin(), sounds.end(), "SOUND_DEFAULT_CLICK"), 2);

    // Puts another page in front so that the click has something to change. The steps let the
    // pages settle before the mouse aims at the button, and the tips are cleared because SetUp has
    // already selected the clue tab once.
    caseFile->SelectTab(CaseFile::TAB_PERPS);
    h.Step(40);
    host.tips.clear();
    h.ClickWidget(page->TabButton());
    EXPECT_EQ(caseFile->CurrentTab(), CaseFile::TAB_CLUES);
    EXPECT_EQ(host.tips, std::vector<int>{CaseFile::kTipCluesTab});
}

} // namespace
