// The clue dialog and the new case's letter, on the controller with a case of the shipped data:
// where their parts lie, which tutorial step a clue brings, and what the player sees.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "boards/GameHost.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/dialogs/ClueDialog.h"
#include "investigation/dialogs/NewCaseDialog.h"
#include "investigation/dialogs/TutorialDialog.h"
#include "model/CaseTimer.h"
#include "res/Res.h"
#include "tests/game/controller/ControllerFixture.h"
#include "tests/support/Shots.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"
#include "ui/ScrollingText.h"

using namespace Sexy;

namespace {

// Adds to the case fixture control over which tutorial tips are pending and a way to clear the
// dialogs between rows, so that the rows of one test can share a single case.
class ClueAndNewCaseTest : public controllertest::CaseTest {
protected:
    // The dialogs reach the controller as the game's do, through the program-wide pointers.
    void SetUp() override {
        CaseTest::SetUp();
        // A failed assertion in the base SetUp returns from that function alone. Without this
        // check the lines below would go on with a board that may not be ready.
        if (HasFatalFailure()) return;
        SetTheGameBoard(board.get());
        SetTheGameHost(board.get());
    }
    std::string Shot(const std::string& name) { return SaveShot(h, name); }
    // Only this tip is still to be shown (-1: none).
    void OnlyTipLeft(int step) {
        // Works on the board's own profile: the tutorial is switched on, each tip is cleared, then
        // the one asked for is made pending again. The step must be below kTipCount, as it is used
        // as an index.
        PlayerProfile* p = board->Profile();
        p->showTutorial = true;
        for (int i = 0; i < PlayerProfile::kTipCount; ++i) p->ClearTip(i);
        if (step >= 0) p->tipPending[size_t(step)] = true;
    }
    void Settle() {
        // Closes what is open and steps long enough for the fades to end. A tip may have stopped
        // the clock, so a caller that needs it running starts it again afterwards.
        board->HideScreens();
        h.Step(60);
    }
};

TEST_F(ClueAndNewCaseTest, TheClueSitsInItsBoxTextLeftIconRightOkBelow) {
    StartCase(5000);
    const std::string shortText = "A witness saw the car.";
    std::string longText;
    for (int i = 0; i < 4; ++i) longText += "The perpetrator was seen leaving the building in a hurry. ";
    ASSERT_NE(UI_CLUE_ICON, nullptr);
    // The 45 is the 20 margin on the left, the 20 on the right of the icon and a gap of 5 between
    // them. With an icon 100 wide the text runs from 220 to 475 and the icon from 480 to 580.
    const int textWidth = 400 - UI_CLUE_ICON->Width() - 45;
    struct Row {
        const char* name;
        // A reference, so the strings must outlive the rows; both are locals declared before the
        // table.
        const std::string& text;
    };
    const Row rows[] = {{"one line", shortText}, {"many lines", longText}};
    Rect firstIcon;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClueDialog* dialog =
            ShowClueDialog(*board->GetDialogManager(), std::make_unique<Clue>(CLUE_KIND_PERP_INFO, row.text), DIALOG_CLUE);
        EXPECT_EQ(dialog->GetDialogId(), DIALOG_CLUE);
        // The dialog itself covers the whole screen, while its visible box is centred in it: (800
        // - 400) / 2 = 200 and (600 - 250) / 2 = 175.
        EXPECT_EQ(Rect(dialog->mX, dialog->mY, dialog->mWidth, dialog->mHeight), Rect(0, 0, 800, 600));
        EXPECT_EQ(dialog->Box(), Rect(200, 175, 400, 250));
        // "Ok" closes with 2, centred under the text, at the button's own width.
        const KestButton* ok = dialog->OkButton();
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->mLabel, "Ok");
        EXPECT_EQ(ok->Id(), 2);
        EXPECT_EQ(ok->mY, 175 + 250 - 45);
        // Halving an odd width loses half a pixel, so the centre may be off by one.
        EXPECT_LE(std::abs(ok->mX + ok->mWidth / 2 - 400), 1);
        EXPECT_EQ(ok->mWidth, UI_BTN_GENERIC->CellWidth());
        // The icon: right edge 20 inside the box, bottom on its middle; the same for any text.
        const Rect icon = dialog->IconRect();
        EXPECT_EQ(icon.x + icon.width, 600 - 20);
        EXPECT_EQ(icon.y + icon.height, 300);
        // A width of zero marks the first pass; the later row is compared with the icon remembered
        // from it.
        if (firstIcon.width == 0) firstIcon = icon;
        EXPECT_EQ(icon, firstIcon);
        // The text: 20 in from the left, as wide as the icon leaves, centred on the box's middle.
        const Font* font = FONT_OCRA_10;
        const int wrapped = Graphics::WrappedStringHeight(font, row.text, textWidth, font->LineSpacing());
        const Rect text = dialog->TextRect();
        // Only the wrapped height is centred; the extra 30 extends the rectangle downwards. A
        // wrapped height of 40 gives y 280 and height 70. That is why the check against Ok below
        // adds the wrapped height and not the rectangle's.
        EXPECT_EQ(text, Rect(220, 300 - wrapped / 2, textWidth, wrapped + 30));
        EXPECT_LT(text.x + text.width, icon.x) << "the text keeps clear of the icon";
        if (row.text == longText) {
            EXPECT_GT(wrapped, 3 * font->LineSpacing());
            EXPECT_GT(text.y, 175) << "still inside the box";
            EXPECT_LT(text.y + wrapped, ok->mY) << "and above Ok";
        }
        h.Step(60);
        const size_t results = shell.log.size();
        h.ClickWidget(ok);
        EXPECT_TRUE(dialog->IsFadingOut());
        // Ok starts the fade at once but adds nothing to the shell's log.
        EXPECT_EQ(shell.log.size(), results);
        Settle();
        EXPECT_TRUE(board->GetDialogManager()->IsEmpty());
    }
}

TEST_F(ClueAndNewCaseTest, EachKindOfClueBringsItsTipOnceWhenItHasFadedIn) {
    struct Row {
        int type;
        int step; // -1: none
    };
    // The last row is a type without a tip, to cover the -1 answer.
    const Row rows[] = {
        {CLUE_KIND_NEW_SUSPECT, 4}, {CLUE_KIND_PERP_INFO, 7}, {CLUE_KIND_SUSPECT_INFO, 5}, {CLUE_KIND_ALIBI, 3},
        {CLUE_KIND_NEW_PERP, 6},    {CLUE_KIND_DNA, 8},       {CLUE_KIND_LAB_PENDING, 9}, {7, -1},
    };
    StartCase(5000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EXPECT_EQ(ClueDialog::TipForClueType(row.type), row.step);
        // Every step but this one is spent, so any other step offered would not show.
        OnlyTipLeft(row.step >= 0 ? row.step : 4);
        // The clock has to run first, or finding it stopped later would not prove that the tip
        // stopped it.
        board->StartTimer();
        ClueDialog* dialog = ShowClueDialog(*board->GetDialogManager(),
                                            std::make_unique<Clue>(row.type, "A clue."), DIALOG_CLUE);
        // After 20 steps the clue is still fading in. The 60 that follow carry it past the end of
        // the fade, when the tip opens on top.
        h.Step(20);
        EXPECT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_CLUE}) << "not before the fade-in has ended";
        h.Step(60);
        if (row.step < 0) {
            EXPECT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_CLUE});
            EXPECT_TRUE(board->Profile()->tipPending[4]);
            EXPECT_TRUE(board->Timer()->IsRunning());
        } else {
            ASSERT_EQ(OpenDialogIds(), (std::vector<int>{DIALOG_CLUE, DIALOG_TUTORIAL}));
            auto* tip = dynamic_cast<const TutorialDialog*>(TopDialog());
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->Step(), row.step);
            // Showing the tip spends it, which is what keeps the second clue of the same kind
            // quiet.
            EXPECT_FALSE(board->Profile()->tipPending[size_t(row.step)]);
            EXPECT_FALSE(board->Timer()->IsRunning()) << "the tip holds the clock";
        }
        Settle();
        // The same kind again: nothing more to explain.
        board->StartTimer();
        ShowClueDialog(*board->GetDialogManager(), std::make_unique<Clue>(row.type, "Another."), DIALOG_CLUE);
        // As many steps as the 20 and 60 above, by which time a tip would have opened.
        h.Step(80);
        EXPECT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_CLUE});
        EXPECT_TRUE(board->Timer()->IsRunning());
        (void)dialog;
        Settle();
    }
}

TEST_F(ClueAndNewCaseTest, TheNewCasesLetterScrollsItsIntroductionAndStartsTheCase) {
    StartCase(5000);
    const std::string intro = board->GetCaseFile()->IntroText();
    ASSERT_FALSE(intro.empty());
    std::string longIntro;
    for (int i = 0; i < 30; ++i) longIntro += intro + "\n";
    struct Row {
        const char* name;
        std::string text;
        bool scrolls;
    };
    // The first row relies on the shipped introduction fitting into 350 pixels; thirty copies of
    // it must not.
    const Row rows[] = {{"the case's own introduction", intro, false}, {"an introduction too long for the page", longIntro, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewCaseDialog* letter = ShowNewCaseDialog(*board->GetDialogManager(), row.text);
        EXPECT_EQ(letter->GetDialogId(), 3);
        EXPECT_EQ(Rect(letter->mX, letter->mY, letter->mWidth, letter->mHeight), Rect(0, 0, 800, 600));
        const ScrollingText* text = letter->Text();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Text(), row.text);
        EXPECT_EQ(Rect(text->mX, text->mY, text->mWidth, text->mHeight), Rect(152, 105, 530, 350));
        EXPECT_EQ(text->mColor, Color(191, 234, 120));
        EXPECT_EQ(text->ContentHeight() > 350, row.scrolls);
        // The bar shows exactly when the content is taller than the 350 pixel view.
        EXPECT_EQ(text->VerticalBar()->IsVisible(), row.scrolls);
        // "start case", sized to its label, centred on the middle at 520.
        const KestButton* start = letter->StartButton();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->mLabel, "start case");
        EXPECT_EQ(start->Id(), 2);
        EXPECT_EQ(start->mY, 520);
        EXPECT_LE(std::abs(start->mX + start->mWidth / 2 - 400), 1);
        EXPECT_GT(start->mWidth, FONT_OCRA_8->StringWidth("start case"));
        // Unlike the clue's Ok, this button does not keep the generic art's cell width.
        EXPECT_NE(start->mWidth, UI_BTN_GENERIC->CellWidth());
        h.Step(60);
        if (!row.scrolls) {
            // The whole introduction lies on the letter, above the button.
            EXPECT_LE(text->mY + text->ContentHeight(), start->mY);
        }
        // The letter is put away without its button here; the next test presses it.
        Settle();
    }
}

// The case's letter, then its first clue, as the player sees them; the frames are kept for a
// look.
TEST_F(ClueAndNewCaseTest, ALetterAndAClueOfTheShippedCase) {
    PlayerProfile p = MakeProfile(3, false);
    p.reputation = 5000;
    p.showTutorial = false;
    board->SetProfile(&p);
    board->Show();
    ASSERT_TRUE(board->NewCase());
    h.Step(80);
    ASSERT_EQ(OpenDialogIds(), std::vector<int>{DIALOG_CASE_INTRO});
    auto* letter = dynamic_cast<NewCaseDialog*>(TopDialog());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->Text()->Text(), board->GetCaseFile()->IntroText());
    Shot("new_case_dialog.png");
    h.ClickWidget(letter->StartButton());
    h.Step(120);
    EXPECT_TRUE(board->Timer()->IsRunning());
    // No dialog may be left over, since the clue's is looked up below as the topmost one.
    ASSERT_TRUE(OpenDialogIds().empty());

    Clue* clue = board->RevealClue(CaseFile::CATEGORY_PERP_INFO);
    ASSERT_NE(clue, nullptr);
    h.Step(80);
    auto* shown = dynamic_cast<ClueDialog*>(TopDialog());
    ASSERT_NE(shown, nullptr);
    // The same object, not merely an equal one: the dialog shows the very clue that RevealClue
    // returned.
    EXPECT_EQ(shown->GetClue(), clue);
    Shot("clue_dialog.png");
    h.ClickWidget(shown->OkButton());
    h.Step(80);
    EXPECT_TRUE(OpenDialogIds().empty());
}

} // namespace
