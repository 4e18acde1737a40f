// The warrant screen on a case of the test's making: the suspect row four to a page, the
// perpetrator column, the warrant rule as the player clicks, and the three ways a warrant ends.
#include <gtest/gtest.h>


#include "investigation/dialogs/IssueWarrantDialog.h"
#include "framework/util/Random.h"
#include "investigation/casefile/Clue.h"
#include "investigation/dialogs/ClueDialog.h"
#include "tests/game/warrant/WarrantTestSupport.h"
#include "tests/support/Shots.h"
#include "ui/ConfirmDialog.h"
#include "ui/EffectIds.h"
#include "ui/KestScrollbar.h"
#include "ui/ScrollingText.h"
#include "ui/StoryDialog.h"
#include "ui/WarrantEffect.h"

using namespace Sexy;

namespace {

class IssueWarrantTest : public warranttest::CaseTest {
protected:
    // The case must be filled before this call where a test checks the opening lists and choices.
    // The pointer is good until CloseScreen deletes the dialogs.
    IssueWarrantDialog* OpenScreen() {
        IssueWarrantDialog* dialog = ShowIssueWarrantDialog(*board->GetDialogManager(), file);
        FadeIn();
        return dialog;
    }
    // Lets a test with a table start each row from an empty case. The dialogs go first, because
    // the screen still refers to the suspects and perpetrators that the reset clears.
    void CloseScreen() {
        board->GetDialogManager()->DeleteAll();
        file->Reset();
    }
    // The one open dialog above the screen, as a message dialog.
    MessageDialog* Message(IssueWarrantDialog* dialog) {
        // The cast gives null for any other kind of dialog, so a test that is unsure what is open
        // checks the result before using it.
        return dynamic_cast<MessageDialog*>(OnlyOpen(dialog->NestedDialogs()));
    }
    // Chooses a perpetrator and a suspect by clicking them, issues the warrant and says "Yes".
    void IssueAndConfirm(IssueWarrantDialog* dialog, int perpIndex, int suspectIndex) {
        // Both indices are positions in the screen's own lists, which hold only known perpetrators
        // and revealed suspects; they are not portrait numbers.
        Press(dialog, IssueWarrantDialog::PERP_BUTTON_BASE + perpIndex);
        Press(dialog, IssueWarrantDialog::SUSPECT_BUTTON_BASE + suspectIndex);
        // An assertion in a helper leaves only the helper, so the calling test runs on after a
        // failure here.
        ASSERT_FALSE(dialog->IssueButton()->IsDisabled());
        Press(dialog, IssueWarrantDialog::ISSUE_BUTTON);
        FadeIn();
        ASSERT_NE(dynamic_cast<ConfirmDialog*>(OnlyOpen(dialog->NestedDialogs())), nullptr);
        // Button 0 is "Yes". The confirmation then gives way to the dialog with the outcome, which
        // is why the nested dialog is looked up afresh each time and never kept.
        Press(OnlyOpen(dialog->NestedDialogs()), 0);
        FadeIn();
    }
    // Dismisses the outcome dialog by its button with id 2. Reputation, lost time and the banner
    // follow only from this, so tests compare the values before and after it.
    void Answer(IssueWarrantDialog* dialog) {
        Press(OnlyOpen(dialog->NestedDialogs()), 2);
        h.Step(2);
    }
};

TEST_F(IssueWarrantTest, SuspectsStandFourToAPageAndTheScrollBarPagesThem) {
    struct Row {
        int revealed;
        int pages;
    };
    // The page count is the number of revealed suspects divided by 4 and rounded up: 4 still fit
    // on one page, 5 need two, 9 need three, and nobody gives no page at all.
    const Row rows[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {9, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.revealed);
        for (int i = 0; i < row.revealed; ++i) AddSuspect("First" + std::to_string(i), "Last", i);
        // Four revealed suspects plus this one would make two pages if hidden suspects were
        // counted, so the row for 4 catches that mistake.
        AddSuspect("Hidden", "Person", 30, false);
        IssueWarrantDialog* dialog = OpenScreen();
        ASSERT_EQ(dialog->Suspects().size(), size_t(row.revealed)) << "hidden suspects are not listed";
        EXPECT_EQ(dialog->Scrollbar()->GetMaxValue(), row.pages);
        EXPECT_EQ(dialog->Scrollbar()->IsVisible(), row.pages > 1);
        EXPECT_EQ(dialog->SelectedSuspect(), row.revealed > 0 ? dialog->Suspects().front() : nullptr);
        for (int page = 0; page < row.pages; ++page) {
            // The first page is up when the screen opens, so the arrow is clicked only from the
            // second page on, one click for each page.
            if (page > 0) h.ClickWidget(dialog->Scrollbar()->SecondArrow());
            h.Step(1);
            for (int i = 0; i < row.revealed; ++i) {
                const KestButton* button = dialog->SuspectButtons()[size_t(i)];
                EXPECT_EQ(button->Id(), IssueWarrantDialog::SUSPECT_BUTTON_BASE + i);
                // Suspect 6 belongs to page 6 / 4 = 1 and stands in slot 6 % 4 = 2, at x = 359 + 2
                // * 103 = 565. Buttons of other pages are both hidden and parked at (-200, -200),
                // out of reach of the mouse.
                const bool shown = i / 4 == page;
                EXPECT_EQ(button->IsVisible(), shown) << "suspect " << i << " on page " << page;
                EXPECT_EQ(button->mX, shown ? 359 + (i % 4) * 103 : -200);
                EXPECT_EQ(button->mY, shown ? 360 : -200);
            }
        }
        // No row adds a perpetrator, so the button must stay off even where a suspect is already
        // chosen.
        EXPECT_TRUE(dialog->IssueButton()->IsDisabled()) << "no perpetrator to charge";
        CloseScreen();
    }
}

TEST_F(IssueWarrantTest, TheColumnListsTheKnownPerpetratorsAndTheRuleFollowsTheClicks) {
    Suspect* ann = AddSuspect("Ann", "Ash", 1);
    Suspect* ben = AddSuspect("Ben", "Birch", 21);
    Suspect* cid = AddSuspect("Cid", "Cole", 22);
    Perpetrator* convicted = AddPerp(ann, true);
    // Identified before the screen opens, so the screen has to show this conviction from the case
    // data and not from a warrant issued on it.
    ASSERT_TRUE(convicted->TryIdentify(ann));
    Perpetrator* atLarge = AddPerp(ben, true);
    // Still unknown to the player. The column must leave this one out, hence two entries for three
    // perpetrators.
    AddPerp(cid, false);
    Perps()->AppendNote("Left-handed.");

    IssueWarrantDialog* dialog = OpenScreen();
    EXPECT_EQ(dialog->NotesText()->Text(), "Left-handed.");
    ASSERT_EQ(dialog->Perpetrators().size(), 2u) << "only the known ones";
    for (int i = 0; i < 2; ++i) {
        const KestButton* button = dialog->PerpetratorButtons()[size_t(i)];
        EXPECT_EQ(button->Id(), IssueWarrantDialog::PERP_BUTTON_BASE + i);
        EXPECT_EQ(button->mX, 30);
        EXPECT_EQ(button->mY, 40 + 119 * i);
    }
    // A convicted perpetrator's button has an image separate from the portrait, while one at large
    // shows the portrait itself. Comparing the pointers tells the two apart without looking at
    // pixels.
    EXPECT_NE(dialog->PerpetratorButtons()[0]->FaceImage(), convicted->mPortraitImage) << "a face of its own";
    EXPECT_EQ(dialog->PerpetratorButtons()[1]->FaceImage(), atLarge->mPortraitImage);
    // The opening choice skips index 0, who is already convicted, and lands on index 1.
    EXPECT_EQ(dialog->SelectedPerpetrator(), atLarge) << "the first one at large";

    // One click and the state expected after it; offered says whether the warrant can then be
    // issued.
    struct Click {
        int id;
        const Perpetrator* perp;
        const Suspect* suspect;
        bool offered;
    };
    // Ann is charged already and her perpetrator identified.
    const Click clicks[] = {
        {IssueWarrantDialog::SUSPECT_BUTTON_BASE + 1, atLarge, ben, true},
        {IssueWarrantDialog::PERP_BUTTON_BASE + 0, convicted, ben, false},
        {IssueWarrantDialog::PERP_BUTTON_BASE + 1, atLarge, ben, true},
        {IssueWarrantDialog::SUSPECT_BUTTON_BASE + 0, atLarge, ann, false},
        {IssueWarrantDialog::SUSPECT_BUTTON_BASE + 2, atLarge, cid, true},
    };
    // The clicks share one open screen, so their order matters: each changes one choice and keeps
    // the other. The button goes off when either side is settled, the convicted perpetrator or the
    // charged Ann. Cid is offered although Ben is the guilty one, so the button does not give the
    // answer away.
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.id);
        Press(dialog, click.id);
        EXPECT_EQ(dialog->SelectedPerpetrator(), click.perp);
        EXPECT_EQ(dialog->SelectedSuspect(), click.suspect);
        EXPECT_EQ(dialog->IssueButton()->IsDisabled(), !click.offered);
    }
    // Ids past the ends of the lists choose nobody.
    for (int id : {IssueWarrantDialog::PERP_BUTTON_BASE + 2, IssueWarrantDialog::PERP_BUTTON_BASE + 299,
                   IssueWarrantDialog::SUSPECT_BUTTON_BASE + 3, IssueWarrantDialog::SUSPECT_BUTTON_BASE + 4000}) {
        // No button carries these ids, so the handler is called directly. With two perpetrators
        // and three suspects, base + 2 and base + 3 are the first ids past the ends. The last
        // valid choice, the one at large with Cid, must stand.
        dialog->ButtonClicked(id);
        EXPECT_EQ(dialog->SelectedPerpetrator(), atLarge);
        EXPECT_EQ(dialog->SelectedSuspect(), cid);
        EXPECT_FALSE(dialog->IssueButton()->IsDisabled());
    }
    h.Step(2);
    SaveShot(h, "warrant_dialog.png");
}

TEST_F(IssueWarrantTest, WithNobodyAtLargeNothingIsChosenUntilClicked) {
    Suspect* ann = AddSuspect("Ann", "Ash", 1);
    AddSuspect("Ben", "Birch", 21);
    Perpetrator* perp = AddPerp(ann, true);
    ASSERT_TRUE(perp->TryIdentify(ann));
    IssueWarrantDialog* dialog = OpenScreen();
    // The opening choice looks for a perpetrator at large; the only one here is identified, so it
    // stays null and does not fall back to the first in the column.
    EXPECT_EQ(dialog->SelectedPerpetrator(), nullptr);
    EXPECT_TRUE(dialog->IssueButton()->IsDisabled());
    // A convicted perpetrator can still be chosen by a click; only the warrant is refused.
    Press(dialog, IssueWarrantDialog::PERP_BUTTON_BASE);
    EXPECT_EQ(dialog->SelectedPerpetrator(), perp);
    // Ben is not charged, so what keeps the button off here can only be the perpetrator.
    Press(dialog, IssueWarrantDialog::SUSPECT_BUTTON_BASE + 1);
    EXPECT_TRUE(dialog->IssueButton()->IsDisabled()) << "an identified perpetrator is not charged twice";
}

TEST_F(IssueWarrantTest, TheLastConvictionServesTheBannerAndEndsTheCase) {
    AddSuspect("Ann", "Ash", 1);
    Suspect* ben = AddSuspect("Ben", "Birch", 21);
    AddPerp(ben, true);
    IssueWarrantDialog* dialog = OpenScreen();

    // The only perpetrator at large is chosen on opening, so a click on the suspect is enough. The
    // steps are written out here instead of using IssueAndConfirm because the wording of the
    // question is checked on the way.
    Press(dialog, IssueWarrantDialog::SUSPECT_BUTTON_BASE + 1);
    Press(dialog, IssueWarrantDialog::ISSUE_BUTTON);
    FadeIn();
    MessageDialog* confirm = Message(dialog);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Text(), "Issue a warrant for the arrest of suspect, Ben Birch, as Perp 1?");
    Press(confirm, 0);
    FadeIn();
    MessageDialog* story = Message(dialog);
    ASSERT_NE(dynamic_cast<StoryDialog*>(story), nullptr);
    EXPECT_EQ(story->Text(), IssueWarrantDialog::kAllFoundDefault);
    // Saying "Yes" charges Ben at once and clears the chosen perpetrator, as nobody is left at
    // large. The reputation waits until the story is dismissed.
    EXPECT_TRUE(ben->mCharged);
    EXPECT_TRUE(dialog->IssueButton()->IsDisabled());
    EXPECT_EQ(dialog->SelectedPerpetrator(), nullptr);
    EXPECT_EQ(Profile().reputation, 5000) << "rewarded once the news is read";

    Answer(dialog);
    // A right warrant adds 1000: 5000 becomes 6000.
    EXPECT_EQ(Profile().reputation, 6000);
    EXPECT_EQ(Profile().perpsConvicted, 1);
    ASSERT_TRUE(dialog->BannerRunning());
    std::vector<Effect*> effects = dialog->Effects()->Effects();
    // Calling back() on an empty vector is undefined, so an empty list is turned into null and
    // fails the assertion below instead.
    auto* banner = effects.empty() ? nullptr : dynamic_cast<WarrantEffect*>(effects.back());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Subject(), ben);
    EXPECT_EQ(banner->Text(), "Ben Birch");

    // The screen waits for the banner: "close" now would take the banner away unserved.
    Press(dialog, IssueWarrantDialog::CLOSE_BUTTON);
    EXPECT_FALSE(dialog->IsFadingOut());
    EXPECT_TRUE(Profile().caseInProgress);
    // 700 is a ceiling and not the expected length: the banner's timeline ends at 600 ticks, and a
    // banner that never ends fails here instead of hanging the test.
    ASSERT_TRUE(h.StepUntil([&] { return !dialog->BannerRunning(); }, 700));
    EXPECT_TRUE(dialog->IsFadingOut()) << "the screen closes";
    EXPECT_FALSE(Profile().caseInProgress) << "and the case ends";
}

TEST_F(IssueWarrantTest, ConvictingEveryKnownPerpetratorBringsTheNextToLight) {
    Suspect* ann = AddSuspect("Ann", "Ash", 1);
    Suspect* cid = AddSuspect("Cid", "Cole", 22);
    Perpetrator* first = AddPerp(ann, true);
    // Exists in the case but is not discovered, so the screen opens with one perpetrator in the
    // column.
    Perpetrator* accomplice = AddPerp(cid, false);
    IssueWarrantDialog* dialog = OpenScreen();
    ASSERT_EQ(dialog->SelectedPerpetrator(), first);
    // The case may hold clues already, so the test looks for one more than before and not for a
    // fixed number.
    const size_t cluesBefore = file->GetCluePage()->Clues().size();

    IssueAndConfirm(dialog, 0, 0);
    EXPECT_EQ(Message(dialog)->Text(), IssueWarrantDialog::kPerpsLeftDefault);
    Answer(dialog);
    ASSERT_TRUE(h.StepUntil([&] { return !dialog->BannerRunning(); }, 700));
    // The difference from the last conviction: with somebody still at large, the end of the banner
    // neither closes the screen nor ends the case.
    EXPECT_FALSE(dialog->IsFadingOut());
    EXPECT_TRUE(Profile().caseInProgress);
    EXPECT_TRUE(accomplice->mDiscovered);
    ASSERT_EQ(dialog->Perpetrators().size(), 2u) << "the column lists the new one";
    // The newcomer is also chosen straight away, so the player need not click the column again.
    EXPECT_EQ(dialog->SelectedPerpetrator(), accomplice);
    ASSERT_EQ(file->GetCluePage()->Clues().size(), cluesBefore + 1);
    EXPECT_EQ(file->GetCluePage()->Clues().back()->Text(), "(DEFAULT) New Perp Cid Cole");
    EXPECT_NE(dialog->PerpetratorButtons()[0]->FaceImage(), first->mPortraitImage) << "stamped now";
    // The new one is told in a clue dialog over the screen; once it is read, the accomplice can
    // be charged at once.
    KestDialog* told = OnlyOpen(dialog->NestedDialogs());
    ASSERT_NE(dynamic_cast<ClueDialog*>(told), nullptr);
    FadeIn();
    h.ClickWidget(told->Buttons().front());
    // The clue dialog needs time to close; the list has to be empty before the screen below is
    // clicked again.
    ASSERT_TRUE(h.StepUntil([&] { return dialog->NestedDialogs().Dialogs().empty(); }, 200));
    // Cid is at index 1 of the suspects, and the accomplice is already the chosen perpetrator, so
    // this one click completes the pair.
    Press(dialog, IssueWarrantDialog::SUSPECT_BUTTON_BASE + 1);
    EXPECT_FALSE(dialog->IssueButton()->IsDisabled());
}

TEST_F(IssueWarrantTest, APerpetratorConvictedBeforeHeWasKnownDoesNotHoldTheNextOneBack) {
    // The choice of the next perpetrator is random, so one run could pass by luck. Several seeds
    // make it likely that a choice which wrongly includes the convicted one shows up.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        SeedRandom(seed); // which unknown one comes to light first
        Suspect* ann = AddSuspect("Ann", "Ash", 1);
        Suspect* ben = AddSuspect("Ben", "Birch", 21, false);
        Suspect* cid = AddSuspect("Cid", "Cole", 22, false);
        AddPerp(ann, true);
        Perpetrator* early = AddPerp(ben, false);
        Perpetrator* last = AddPerp(cid, false);
        // This one is now identified but not discovered. A search that looks only for undiscovered
        // perpetrators could pick him and leave nobody at large for the player to charge.
        ASSERT_TRUE(early->TryIdentify(ben)); // convicted while still unknown
        IssueWarrantDialog* dialog = OpenScreen();
        IssueAndConfirm(dialog, 0, 0);
        Answer(dialog);
        ASSERT_TRUE(h.StepUntil([&] { return !dialog->BannerRunning(); }, 700));
        EXPECT_FALSE(dialog->IsFadingOut());
        EXPECT_TRUE(last->mDiscovered) << "the one still at large comes to light";
        // Only the last one is both unknown and unconvicted, so the expected choice is the same
        // for every seed.
        EXPECT_EQ(dialog->SelectedPerpetrator(), last);
        CloseScreen();
    }
}

TEST_F(IssueWarrantTest, AWrongWarrantIsChargedOnlyOnceItsNewsIsRead) {
    Suspect* ann = AddSuspect("Ann", "Ash", 1);
    Suspect* ben = AddSuspect("Ben", "Birch", 21);
    AddPerp(ann, true);
    IssueWarrantDialog* dialog = OpenScreen();
    // The profile keeps its own remaining time beside the board's timer. Its start value is read
    // and not assumed, and both must lose the same five minutes.
    const int32_t timeLeft = Profile().caseTimeLeftMs;

    IssueAndConfirm(dialog, 0, 1);
    EXPECT_EQ(Message(dialog)->Text(), IssueWarrantDialog::kFailDefault);
    // Unlike a right warrant, a wrong one leaves the suspect uncharged, so nothing stops the
    // player from choosing him again.
    EXPECT_FALSE(ben->mCharged);
    EXPECT_EQ(Profile().reputation, 5000);
    EXPECT_EQ(board->Timer()->Remaining(), 20 * 60000);
    Answer(dialog);
    // The price of a wrong warrant, due only now: 500 reputation, one innocent on the record, and
    // 5 of the 20 minutes.
    EXPECT_EQ(Profile().reputation, 4500);
    EXPECT_EQ(Profile().innocentsAccused, 1);
    EXPECT_EQ(board->Timer()->Remaining(), 15 * 60000);
    EXPECT_EQ(Profile().caseTimeLeftMs, timeLeft - 5 * 60000);
    EXPECT_FALSE(dialog->BannerRunning());
    EXPECT_FALSE(dialog->IssueButton()->IsDisabled()) << "the choice stands for another try";
}

TEST_F(IssueWarrantTest, SayingNoChargesNobody) {
    Suspect* ann = AddSuspect("Ann", "Ash", 1);
    AddPerp(ann, true);
    IssueWarrantDialog* dialog = OpenScreen();
    // With one suspect and one perpetrator at large, both are chosen on opening, so the warrant
    // can be issued without any other click.
    Press(dialog, IssueWarrantDialog::ISSUE_BUTTON);
    FadeIn();
    // Button 1 is "No". No outcome dialog may follow it, which the empty list below checks.
    Press(OnlyOpen(dialog->NestedDialogs()), 1);
    FadeIn();
    EXPECT_TRUE(OpenDialogs(dialog->NestedDialogs()).empty());
    EXPECT_FALSE(ann->mCharged);
    EXPECT_EQ(Profile().reputation, 5000);
}

TEST_F(IssueWarrantTest, TheCaseDataTellsTheOutcomeWhenItHasTexts) {
    struct Row {
        bool withTexts;
        bool correct;
        bool lastPerp;
        std::string text;
    };
    // Each of the three outcomes appears once without texts in the case data, giving the built-in
    // default, and once with them. In the data "@@" stands for a line break, so "All of
    // them.@@Well done." is shown on two lines.
    const Row rows[] = {
        {false, true, true, IssueWarrantDialog::kAllFoundDefault},
        {false, true, false, IssueWarrantDialog::kPerpsLeftDefault},
        {false, false, true, IssueWarrantDialog::kFailDefault},
        {true, true, true, "All of them.\nWell done."},
        {true, true, false, "One down."},
        {true, false, true, "Wrong one."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        if (row.withTexts) {
            AddBlob(BLOB_CHARGE_ALL_FOUND, "All of them.@@Well done.");
            AddBlob(BLOB_CHARGE_PERPS_LEFT, "One down.");
            AddBlob(BLOB_CHARGE_FAIL, "Wrong one.");
        }
        Suspect* ann = AddSuspect("Ann", "Ash", 1);
        AddSuspect("Ben", "Birch", 21);
        AddPerp(ann, true);
        // A second, undiscovered perpetrator turns a right warrant into "perpetrators left". His
        // suspect is hidden, so the positions of Ann and Ben in the list do not change.
        if (!row.lastPerp) AddPerp(AddSuspect("Cid", "Cole", 22, false), false);
        IssueWarrantDialog* dialog = OpenScreen();
        // Position 0 is Ann, who is guilty; position 1 is Ben, who is not.
        IssueAndConfirm(dialog, 0, row.correct ? 0 : 1);
        MessageDialog* story = Message(dialog);
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->Text(), row.text);
        CloseScreen();
        // Drops the texts added for this row, so that no row sees those of the one before.
        FreeCaseDatabase();
    }
}

TEST_F(IssueWarrantTest, OpeningTheScreenShowsItsTutorialStepOnce) {
    AddPerp(AddSuspect("Ann", "Ash", 1), true);
    Profile().showTutorial = true;
    // Without this check the test would also pass if the step had never been pending. Opening the
    // screen is then enough to use it up; nothing has to be clicked.
    ASSERT_TRUE(Profile().IsTipPending(IssueWarrantDialog::kTutorialStep));
    OpenScreen();
    EXPECT_FALSE(Profile().IsTipPending(IssueWarrantDialog::kTutorialStep));
}

TEST_F(IssueWarrantTest, TheBannerIsDrawnOverTheScreen) {
    AddSuspect("Ann", "Ash", 1);
    Suspect* ben = AddSuspect("Benedict", "Birchwood", 21);
    AddPerp(ben, true);
    IssueWarrantDialog* dialog = OpenScreen();
    IssueAndConfirm(dialog, 0, 1);
    Answer(dialog);
    // The banner is the effect added last, hence back().
    auto* banner = dynamic_cast<WarrantEffect*>(dialog->Effects()->Effects().back());
    ASSERT_NE(banner, nullptr);
    // The stamp comes down from tick 300 to 319, losing 0.05 a tick, so at 312 it stands near
    // 0.35, clearly between the two ends.
    ASSERT_TRUE(h.StepUntil([&] { return banner->T() >= 312; }, 400));
    EXPECT_GT(banner->Stamp(), 0.0) << "the stamp is still coming down";
    EXPECT_LT(banner->Stamp(), 1.0);
    SaveShot(h, "warrant_banner_stamp.png");
    // At 420 the stamp has landed and the banner has not yet begun to leave, which it does at 500.
    ASSERT_TRUE(h.StepUntil([&] { return banner->T() >= 420; }, 200));
    SaveShot(h, "warrant_banner_served.png");
}

} // namespace
