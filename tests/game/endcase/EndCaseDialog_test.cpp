// The end of a case: the outcome, the score sheet, the ranks panel and its slide, and the rank
// banner between a button and the dialog's answer.
#include <gtest/gtest.h>

#include "investigation/dialogs/EndCaseDialog.h"
#include "tests/game/warrant/WarrantTestSupport.h"
#include "tests/support/Shots.h"
#include "ui/EffectIds.h"
#include "ui/RankEffect.h"

using namespace Sexy;

namespace {

// The score sheet's colours: blue for a positive amount, red for a negative one, black for a total
// of exactly zero.
const Color kGain(0, 0, 180), kLoss(180, 0, 0), kBlack(0, 0, 0);

// The number convicted matters only when someone was not identified: then one conviction makes a
// partial success and none a failure. With everyone identified, even zero convictions gives the
// congratulations.
TEST(EndCaseOutcome, TheHeadlineAndTitleSayHowTheCaseWent) {
    struct Row {
        bool allIdentified;
        int convicted;
        const char* headline;
        const char* title;
    };
    const Row rows[] = {
        {true, 2, "YOU HAVE CAPTURED ALL THE PERPETRATORS!", "CONGRATULATIONS"},
        {true, 0, "YOU HAVE CAPTURED ALL THE PERPETRATORS!", "CONGRATULATIONS"},
        {false, 1, "YOU HAVE FAILED TO APPREHEND ALL THE PERPETRATORS.", "PARTIAL SUCCESS"},
        {false, 0, "YOU HAVE FAILED TO APPREHEND ALL THE PERPETRATORS.", "FAILURE"},
    };
    for (const Row& row : rows) {
        const EndCaseDialog::Outcome outcome = EndCaseDialog::OutcomeFor(row.allIdentified, row.convicted);
        EXPECT_EQ(outcome.headline, row.headline);
        EXPECT_EQ(outcome.title, row.title);
    }
}

// A line appears only when its count is above zero, and the escaped are the perpetrators less the
// convicted, so 2 with 1 convicted leaves "1 x -500". The third row adds up as 12 x 10 + 2 x 1000
// - 1 x 500 = 1620. In the last row 500 - 500 gives a plain "0", black and without a sign,
// although both of its lines are shown.
TEST(EndCaseScore, RowsShowOnlyWhatHappenedAndAddUp) {
    struct Line {
        const char* label;
        const char* factor;
        const char* amount;
        Color colour;
    };
    struct Row {
        int clues, convicted, accused, perps;
        std::vector<Line> lines;
        const char* total;
        Color totalColour;
    };
    const Row rows[] = {
        {0, 0, 0, 0, {}, "0", kBlack},
        {0, 1, 0, 2, {{"perps\nconvicted", "1 x 1000", "+1000", kGain}, {"perps\nescaped", "1 x -500", "-500", kLoss}},
         "+500", kGain},
        {12, 2, 1, 2,
         {{"clues\nuncovered", "12 x 10", "+120", kGain},
          {"perps\nconvicted", "2 x 1000", "+2000", kGain},
          {"innocents\naccused", "1 x -500", "-500", kLoss}},
         "+1620", kGain},
        {0, 0, 2, 3,
         {{"innocents\naccused", "2 x -500", "-1000", kLoss}, {"perps\nescaped", "3 x -500", "-1500", kLoss}},
         "-2500", kLoss},
        {50, 0, 0, 1, {{"clues\nuncovered", "50 x 10", "+500", kGain}, {"perps\nescaped", "1 x -500", "-500", kLoss}},
         "0", kBlack},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.total);
        PlayerProfile profile;
        profile.cluesFound = row.clues;
        profile.perpsConvicted = row.convicted;
        profile.innocentsAccused = row.accused;
        const EndCaseDialog::Score score = EndCaseDialog::ScoreFor(profile, row.perps);
        // This stops the test on a mismatch, because the loop below indexes both lists by the
        // expected length.
        ASSERT_EQ(score.rows.size(), row.lines.size());
        for (size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_EQ(score.rows[i].label, row.lines[i].label);
            EXPECT_EQ(score.rows[i].factorText, row.lines[i].factor);
            EXPECT_EQ(score.rows[i].amountText, row.lines[i].amount);
            EXPECT_EQ(score.rows[i].colour, row.lines[i].colour);
        }
        EXPECT_EQ(score.totalText, row.total);
        EXPECT_EQ(score.totalColour, row.totalColour);
    }
}

// The rank shown is the higher of the highest rank reached and the rank the reputation earns now.
// The points are counted from the rank shown: with 3000 points and rank 4 marked, the next step is
// still 8000, so 5000 are needed. At rank 10 there is no next step and the text is "--". A rise
// means that the reputation earns more than the stored highest rank.
TEST(EndCaseRanks, ThePanelMarksTheHigherRankAndCountsToTheNext) {
    struct Row {
        int reputation, highestRank;
        int shown;
        const char* points;
        bool rose;
    };
    const Row rows[] = {
        {7990, 4, 4, "10", false},
        {8000, 4, 5, "5000", true},
        {3000, 4, 4, "5000", false}, // fell during the case: the rank reached stays marked
        {60000, 10, 10, "--", false},
        {50000, 9, 10, "--", true},
        {0, 1, 1, "1000", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reputation);
        PlayerProfile profile;
        profile.reputation = row.reputation;
        profile.highestRank = row.highestRank;
        EXPECT_EQ(EndCaseDialog::ShownRank(profile), row.shown);
        EXPECT_EQ(EndCaseDialog::PointsToNextRank(profile), row.points);
        EXPECT_EQ(EndCaseDialog::RankRose(&profile), row.rose);
    }
    // Without a profile there is no rise, so callers may ask before one exists.
    EXPECT_FALSE(EndCaseDialog::RankRose(nullptr));
}

// Keeps each answer as dialog id and button id, so a test can check both how many answers came and
// which button gave them.
struct Results : KestDialogListener {
    std::vector<std::pair<int, int>> results;
    void OnDialogResult(KestDialog* dialog, int buttonId) override {
        results.emplace_back(dialog->GetDialogId(), buttonId);
    }
};

class EndCaseTest : public warranttest::CaseTest {
protected:
    // Builds a mixed case: Ann is identified and Ben is not, with one conviction on the profile.
    // By the outcome table above that is a partial success, which the first dialog test relies on.
    void SetUp() override {
        CaseTest::SetUp();
        Suspect* ann = AddSuspect("Ann", "Ash", 1);
        AddPerp(ann, true)->TryIdentify(ann);
        AddPerp(AddSuspect("Ben", "Birch", 21), true);
        Profile().cluesFound = 14;
        Profile().perpsConvicted = 1;
        Profile().innocentsAccused = 1;
    }
    // The dialogs were opened on the base fixture's board, so they are deleted before the base
    // takes its own things down.
    void TearDown() override {
        manager.DeleteAll();
        CaseTest::TearDown();
    }
    // A case that took the detective from just below 8000 to above it.
    void RankUp() {
        // Rank 5 begins at 8000, as the ranks table above shows, so 8140 against a highest rank of
        // 4 counts as a rise.
        Profile().highestRank = 4;
        Profile().reputation = 8140;
    }
    // The manager is a parameter because it decides who hears the answer: the fixture's own
    // manager reports to results, the board's manager to the controller.
    EndCaseDialog* OpenOn(DialogManager& on) {
        EndCaseDialog* dialog = ShowEndCaseDialog(on, board.get());
        FadeIn();
        return dialog;
    }
    // Declared before the manager that holds its address. Members are destroyed in reverse order,
    // so the listener outlives the manager.
    Results results;
    DialogManager manager{&results};
};

TEST_F(EndCaseTest, TheFrameTheButtonsAndThePerpetratorsOfTheCase) {
    EndCaseDialog* dialog = ShowEndCaseDialog(manager, board.get());
    EXPECT_EQ(dialog->GetDialogId(), EndCaseDialog::kDialogId);
    // The box is centred on y = 300, half of the 600 pixel screen, but its left edge is fixed at x
    // = 1.
    EXPECT_EQ(dialog->Box(), Rect(1, 300 - UI_END_CASE_BACKGROUND->Height() / 2, UI_END_CASE_BACKGROUND->Width(),
                                  UI_END_CASE_BACKGROUND->Height()));
    const Rect& box = dialog->Box();
    EXPECT_EQ(dialog->RanksPanel(), Rect(box.x + box.width - UI_END_CASE_RANKS->Width(), box.y + 99,
                                         UI_END_CASE_RANKS->Width(), UI_END_CASE_RANKS->Height()));
    EXPECT_EQ(dialog->SlideLimit(), UI_END_CASE_RANKS->Width() - 17);
    struct Placed {
        const KestButton* button;
        const char* label;
        int x;
    };
    // Both buttons are placed relative to the box. At 110 pixels wide, Quit ends at 343 + 110 =
    // 453, which leaves 25 pixels before Next Case at 478.
    for (const Placed& placed : {Placed{dialog->NextCaseButton(), "Next Case", box.x + 478},
                                 Placed{dialog->QuitButton(), "Quit", box.x + 343}}) {
        EXPECT_EQ(placed.button->mLabel, placed.label);
        EXPECT_EQ(placed.button->mX, placed.x);
        EXPECT_EQ(placed.button->mY, box.y + box.height - 48);
        EXPECT_EQ(placed.button->mWidth, 110);
    }
    EXPECT_EQ(dialog->Title(), "PARTIAL SUCCESS");
    EXPECT_EQ(dialog->Headline(), EndCaseDialog::kNotAllCaught);
    EXPECT_EQ(dialog->Perpetrators(), Perps()->All()) << "every one of the case, caught or not";
}

TEST_F(EndCaseTest, TheRanksPanelSlidesOutFivePixelsAFrameOnceFullyShown) {
    EndCaseDialog* dialog = ShowEndCaseDialog(manager, board.get());
    // The sound list grows through the whole test, so its length is noted here and the earlier
    // entries are cut off before counting.
    const size_t heard = h.PlayedSounds().size();
    int ticks = 0;
    // The limit of 100 ticks keeps a fade that never completes from hanging the test.
    while (dialog->EffectiveAlpha() < 255 && ticks < 100) {
        h.Tick();
        ++ticks;
        // Leaves before drawing, so that the first frame at full strength is the one drawn after
        // the loop, where the slide is checked before and after it.
        if (dialog->EffectiveAlpha() == 255) break;
        h.Frame();
        EXPECT_EQ(dialog->Slide(), 0.0) << "still fading in at tick " << ticks;
    }
    EXPECT_EQ(dialog->Slide(), 0.0);
    h.Frame();
    EXPECT_EQ(dialog->Slide(), 5.0) << "the first frame at full strength";
    h.Tick(10);
    EXPECT_EQ(dialog->Slide(), 5.0) << "by drawn frames, not by ticks";
    // Counts from 2 because one frame at full strength has already been drawn: the second gives 10
    // pixels, the third 15, until the limit caps it. Forty frames would cover 200 pixels, enough
    // to reach the limit.
    for (int n = 2; n <= 40; ++n) {
        h.Frame();
        EXPECT_EQ(dialog->Slide(), std::min(5.0 * n, dialog->SlideLimit()));
    }
    EXPECT_EQ(dialog->Slide(), dialog->SlideLimit());
    std::vector<std::string> sounds = h.PlayedSounds();
    sounds.erase(sounds.begin(), sounds.begin() + long(heard));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "SOUND_RANK_SLIDE"), 1) << "when the fade-in ends";
}

TEST_F(EndCaseTest, WithoutARiseTheButtonsAnswerAtOnce) {
    for (int button : {EndCaseDialog::NEXT_CASE_BUTTON, EndCaseDialog::QUIT_BUTTON}) {
        EndCaseDialog* dialog = OpenOn(manager);
        Press(dialog, button);
        ASSERT_EQ(results.results.size(), 1u);
        EXPECT_EQ(results.results[0], std::make_pair(EndCaseDialog::kDialogId, button));
        // The dialog may have other effects running, so an empty list is not required, only that
        // the latest effect is not a rank banner.
        EXPECT_TRUE(dialog->Effects()->Effects().empty() ||
                    dynamic_cast<RankEffect*>(dialog->Effects()->Effects().back()) == nullptr);
        // Closes the dialog and forgets its answer, so the next button again starts from one
        // dialog and expects exactly one result.
        manager.DeleteAll();
        results.results.clear();
    }
}

TEST_F(EndCaseTest, ARiseInRankPlaysTheBannerBeforeTheAnswer) {
    struct Row {
        int button;
        int effect;
    };
    // The banner's effect id depends on the button pressed, and the same button must come back as
    // the answer once the banner has ended.
    for (const Row& row : {Row{EndCaseDialog::NEXT_CASE_BUTTON, EFFECT_ID_RANK_BUTTON_2},
                           Row{EndCaseDialog::QUIT_BUTTON, EFFECT_ID_RANK_OTHER}}) {
        SCOPED_TRACE(row.button);
        RankUp();
        EndCaseDialog* dialog = OpenOn(manager);
        Press(dialog, row.button);
        ASSERT_FALSE(dialog->Effects()->Effects().empty());
        auto* banner = dynamic_cast<RankEffect*>(dialog->Effects()->Effects().back());
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->mId, row.effect);
        EXPECT_EQ(banner->Profile(), &Profile());
        EXPECT_TRUE(dialog->NextCaseButton()->IsDisabled());
        EXPECT_TRUE(dialog->QuitButton()->IsDisabled());
        EXPECT_TRUE(results.results.empty()) << "no answer while the banner runs";
        // The banner finishes on its 601st tick, as its own test shows. After 598 steps it must
        // still be running, and the 4 that follow carry it past the end, with a little room for
        // the step on which it started.
        h.Step(598);
        EXPECT_TRUE(results.results.empty());
        h.Step(4);
        ASSERT_EQ(results.results.size(), 1u);
        EXPECT_EQ(results.results[0], std::make_pair(EndCaseDialog::kDialogId, row.button));
        EXPECT_TRUE(dialog->IsFadingOut());
        // Clicking on while it fades starts no second banner and gives no second answer.
        Press(dialog, row.button);
        h.Step(2);
        EXPECT_EQ(results.results.size(), 1u);
        manager.DeleteAll();
        results.results.clear();
    }
}

TEST_F(EndCaseTest, NextCaseAfterARiseReachesTheController) {
    RankUp();
    // Uses the board's own dialog manager, so the answer goes to the controller and not to the
    // results list of this fixture.
    EndCaseDialog* dialog = OpenOn(*board->GetDialogManager());
    // The panel moves five pixels a frame, so forty steps bring it to its limit before the picture
    // is taken.
    h.Step(40);
    EXPECT_EQ(dialog->Slide(), dialog->SlideLimit());
    SaveShot(h, "end_case_rank_up.png");
    Press(dialog, EndCaseDialog::NEXT_CASE_BUTTON);
    // By now the banner has slid in and typed the name, and it is still far from its end, so no
    // new case may be pending yet.
    h.Step(150);
    SaveShot(h, "end_case_rank_banner.png");
    EXPECT_FALSE(board->NewCasePending());
    // Together with the 150 steps above this makes 610, a few more than the 601 ticks the banner
    // needs.
    h.Step(460);
    EXPECT_TRUE(board->NewCasePending()) << "the controller starts the next case";
}

} // namespace
