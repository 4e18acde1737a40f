// The suspect menu: which of its actions a suspect allows, the two questions before a mini-game,
// exclude and include, and the way the suspect page opens it from a portrait.
#include <gtest/gtest.h>

#include <filesystem>

#include "investigation/dialogs/SuspectDialog.h"
#include "tests/game/warrant/WarrantTestSupport.h"
#include "ui/ConfirmDialog.h"

using namespace Sexy;

namespace {

// Records the dialog id and button of each result, so a test can also prove that nothing was
// reported.
struct Results : KestDialogListener {
    std::vector<std::pair<int, int>> results;
    void OnDialogResult(KestDialog* dialog, int buttonId) override {
        results.emplace_back(dialog->GetDialogId(), buttonId);
    }
};

class SuspectDialogTest : public warranttest::CaseTest {
protected:
    // Opens the menu under dialog id 3, the id a reported result must carry. The result is null if
    // the opener returns some other kind of dialog.
    SuspectDialog* OpenMenu(Suspect* suspect, bool dna) {
        auto* dialog = dynamic_cast<SuspectDialog*>(ShowSuspectDialog(manager, suspect, dna, 3));
        FadeIn();
        return dialog;
    }
    // The open menus refer to suspects of the case, so they are deleted before the base class
    // takes the case down.
    void TearDown() override {
        manager.DeleteAll();
        CaseTest::TearDown();
    }
    // Declared before the manager, which keeps its address: members are destroyed in reverse
    // order, so the listener outlives the manager.
    Results results;
    DialogManager manager{&results};
};

TEST_F(SuspectDialogTest, WhatASuspectAllowsIsFixedWhenTheMenuOpens) {
    struct Row {
        // The fields up to dna set up the suspect, the player's profile and the menu; the rest is
        // what the menu must then offer.
        const char* what;
        bool interrogable, charged, alibi, excluded;
        int reputation, cases;
        bool dna;
        bool interrogate, dnaTest, exclude;
        const char* excludeLabel;
    };
    // Interrogation needs all of its conditions at once: an interrogable suspect, no charge, no
    // alibi, a reputation of 1000 or more and at least three cases. The rows with 999 and with two
    // cases sit just below those limits, and the last row sits exactly on both. Excluding is
    // refused for a charge or an alibi alone, and the experience of the player does not matter to
    // it.
    const Row rows[] = {
        {"open to everything", true, false, false, false, 5000, 3, true, true, true, true, "Exclude"},
        {"an alibi", true, false, true, false, 5000, 3, true, false, true, false, "Exclude"},
        {"charged", true, true, false, false, 5000, 3, false, false, false, false, "Exclude"},
        {"interrogated already", false, false, false, false, 5000, 3, true, false, true, true, "Exclude"},
        {"a detective below 1000", true, false, false, false, 999, 3, true, false, true, true, "Exclude"},
        {"a detective of two cases", true, false, false, false, 5000, 2, true, false, true, true, "Exclude"},
        {"excluded", true, false, false, true, 1000, 3, false, true, false, true, "Include"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Suspect* suspect = AddSuspect("Ann", "Ash", 1);
        suspect->mInterrogable = row.interrogable;
        suspect->mCharged = row.charged;
        suspect->mAlibi = row.alibi;
        suspect->mExcluded = row.excluded;
        Profile().reputation = row.reputation;
        Profile().casesStarted = row.cases;
        SuspectDialog* dialog = OpenMenu(suspect, row.dna);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->FindButton(SuspectDialog::INTERROGATE_BUTTON)->IsDisabled(), !row.interrogate);
        EXPECT_EQ(dialog->FindButton(SuspectDialog::DNA_BUTTON)->IsDisabled(), !row.dnaTest);
        EXPECT_EQ(dialog->FindButton(SuspectDialog::EXCLUDE_BUTTON)->IsDisabled(), !row.exclude);
        EXPECT_EQ(dialog->FindButton(SuspectDialog::EXCLUDE_BUTTON)->mLabel, row.excludeLabel);
        // The way out stays open in every row, whatever else is refused.
        EXPECT_FALSE(dialog->FindButton(SuspectDialog::CANCEL_BUTTON)->IsDisabled());
        // Later changes do not reach an open menu.
        suspect->mAlibi = !suspect->mAlibi;
        // Gives the menu a chance to look at the suspect again. In the first row the new alibi
        // would switch "Exclude" off if it did.
        h.Step(1);
        EXPECT_EQ(dialog->FindButton(SuspectDialog::EXCLUDE_BUTTON)->IsDisabled(), !row.exclude);
        // The menu goes before the reset, as it still holds the suspect that the reset clears.
        manager.DeleteAll();
        file->Reset();
    }
}

TEST_F(SuspectDialogTest, TheMenuStandsBelowTheMiddleWithItsButtonsCentred) {
    SuspectDialog* dialog = OpenMenu(AddSuspect("Ann", "Ash", 1), true);
    // The centre of this box is at x = 400 and y = 200 + 120 = 320, twenty pixels below the middle
    // of a screen 600 high.
    EXPECT_EQ(dialog->Box(), Rect(250, 200, 300, 240));
    const int ids[] = {SuspectDialog::INTERROGATE_BUTTON, SuspectDialog::DNA_BUTTON, SuspectDialog::EXCLUDE_BUTTON,
                       SuspectDialog::CANCEL_BUTTON};
    const char* labels[] = {"Interrogate", "DNA Comparison", "Exclude", "Cancel"};
    for (int i = 0; i < 4; ++i) {
        const KestButton* button = dialog->FindButton(ids[i]);
        EXPECT_EQ(button->mLabel, labels[i]);
        EXPECT_EQ(button->mWidth, 139);
        // The division is in whole numbers: 139 / 2 = 69, so the buttons start at x = 331. Their
        // tops are at 232, 282, 332 and 382.
        EXPECT_EQ(button->mX, 400 - 139 / 2);
        EXPECT_EQ(button->mY, 200 + 32 + 50 * i);
        EXPECT_EQ(button->mLabelColor, Color(12, 244, 51));
    }
}

TEST_F(SuspectDialogTest, AMiniGameStartsOnlyAfterAYes) {
    struct Row {
        int button;
        int nestedId;
        const char* question;
        const char* started;
    };
    const Row rows[] = {
        {SuspectDialog::INTERROGATE_BUTTON, SuspectDialog::NESTED_INTERROGATE,
         "Do you wish to interrogate suspect, Ann Ash?", "music 7"},
        {SuspectDialog::DNA_BUTTON, SuspectDialog::NESTED_DNA, "Do DNA testing on suspect, Ann Ash?", "music 5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.question);
        SuspectDialog* dialog = OpenMenu(AddSuspect("Ann", "Ash", 1), true);
        // "No" has to come first: it leaves the menu open for the second question, while "Yes"
        // closes it.
        for (int answer : {1, 0}) {
            Press(dialog, row.button);
            FadeIn();
            auto* question = dynamic_cast<ConfirmDialog*>(OnlyOpen(dialog->NestedDialogs()));
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->GetDialogId(), row.nestedId);
            EXPECT_EQ(question->Text(), row.question);
            Press(question, answer);
            FadeIn();
            if (answer == 1) {
                // The start of a mini-game is seen through its music, which the shell writes to
                // its log.
                EXPECT_EQ(shell.Count(row.started), 0) << "\"No\" starts nothing";
                EXPECT_FALSE(dialog->IsFadingOut()) << "and returns to the menu";
            }
        }
        EXPECT_EQ(shell.Count(row.started), 1);
        // The menu may still be fading or may have finished by now, depending on how far the steps
        // above carried it; both mean that it has closed.
        EXPECT_TRUE(dialog->IsFadingOut() || dialog->IsDone());
        EXPECT_TRUE(results.results.empty()) << "the menu reports nothing of its own";
        manager.DeleteAll();
        file->Reset();
        // The log lasts for the whole test, so it is emptied to let the next question count from
        // zero.
        shell.log.clear();
    }
}

TEST_F(SuspectDialogTest, ExcludingAndIncludingMoveTheSuspectAndCloseTheMenu) {
    Suspect* ann = AddSuspect("Ann", "Ash", 1);
    Suspect* ben = AddSuspect("Ben", "Birch", 21);
    // Ann has to start in front, or finding her at the back later would prove nothing.
    ASSERT_EQ(Suspects()->AllSuspects().front(), ann);

    SuspectDialog* dialog = OpenMenu(ann, false);
    Press(dialog, SuspectDialog::EXCLUDE_BUTTON);
    EXPECT_TRUE(ann->mExcluded);
    EXPECT_TRUE(dialog->IsFadingOut());
    EXPECT_EQ(Suspects()->AllSuspects().back(), ann) << "to the end of the grid";
    FadeIn();

    // The menu fixes its labels on opening, so a new one is needed to see "Include".
    dialog = OpenMenu(ann, false);
    EXPECT_EQ(dialog->FindButton(SuspectDialog::EXCLUDE_BUTTON)->mLabel, "Include");
    Press(dialog, SuspectDialog::EXCLUDE_BUTTON);
    EXPECT_FALSE(ann->mExcluded);
    EXPECT_TRUE(dialog->IsFadingOut());
    // Two orders are at work: including puts Ann first among the revealed suspects, while the full
    // list keeps her behind Ben, where excluding her had put her.
    EXPECT_EQ(Suspects()->Revealed().front(), ann);
    EXPECT_EQ(Suspects()->AllSuspects().front(), ben) << "its grid place stays";
    EXPECT_TRUE(results.results.empty());
    FadeIn();

    dialog = OpenMenu(ben, false);
    Press(dialog, SuspectDialog::CANCEL_BUTTON);
    // Excluding and including are carried out by the menu itself and reported to nobody; "Cancel"
    // is the one choice here that reaches the listener, so a single entry is expected after three
    // menus.
    ASSERT_EQ(results.results.size(), 1u);
    EXPECT_EQ(results.results[0], std::make_pair(3, int(SuspectDialog::CANCEL_BUTTON)));
    EXPECT_FALSE(ben->mExcluded);
}

TEST_F(SuspectDialogTest, APortraitOnTheSuspectPageOpensTheMenu) {
    // Connects the suspect page to the menu; the click on the portrait below goes through this
    // opener.
    InstallSuspectDialog();
    Suspect* ann = AddSuspect("Ann", "Ash", 1);
    Suspects()->SetDnaAvailable(true);
    Suspects()->Repaginate();
    board->SetVisible(true);
    board->OpenCaseFile();
    file->SelectTab(CaseFile::TAB_SUSPECTS);
    // Leaves time for the case file and its tab to settle. The portrait has to be visible before
    // it is clicked, which the next line makes sure of.
    h.Step(200);
    ASSERT_TRUE(ann->IsVisible());
    h.ClickWidget(ann);
    auto* dialog = dynamic_cast<SuspectDialog*>(OnlyOpen(Suspects()->Dialogs()));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSuspect(), ann);
    EXPECT_EQ(dialog->GetDialogId(), SuspectPage::kSuspectDialogId);
    EXPECT_FALSE(dialog->FindButton(SuspectDialog::DNA_BUTTON)->IsDisabled()) << "the page's DNA flag";
    FadeIn();
    // The directory is made first so that the frame has somewhere to go; this does no harm if it
    // already exists.
    std::filesystem::create_directories("/tmp/w1_frames");
    EXPECT_TRUE(h.SaveFrame("/tmp/w1_frames/suspect_menu.png"));
    // The opener is shared by the whole program, so it is removed to keep it from reaching the
    // tests that follow.
    SetSuspectDialogOpener(nullptr);
}

} // namespace
