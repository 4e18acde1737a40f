// The interrogation: the share rules, the turn-back time, the clue chain over the result and
// clue dialogs, stopping with tiles open, and a whole interrogation clicked through.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "boards/minigames/InterrogationBoard.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/minigames/MiniGameTestSupport.h"
#include "tests/support/FixedRandom.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/StoryDialog.h"

using namespace Sexy;
using minitest::TheSuspect;

namespace {

// Drives an InterrogationBoard with clicks and stepped frames against a recording host, then reads
// tile states, open dialogs and the host's call log. The rules on shares come first as plain
// function calls with no board. A fixture test calls Open to reset, fade in and deal, usually
// replaces that deal through DealFaces so that it knows which tiles pair, and picks tiles with
// Turn. A round ends when the pairs or the questions run out; its dialogs must then be answered
// before the board finishes and the host gets the result. The random source is global, so a test
// that installs one must take it out again.
TEST(InterrogationRules, TheShareFoundEarnsCluesAndAChanceOfConfession) {
    // Clues step up at a half, at three quarters and at the whole. 0.74 still earns one, 12 of 16
    // is exactly 0.75 and earns two, and 0.99 stays at two because the third needs every pair.
    struct Case {
        float share;
        int clues;
    } shares[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {0.74f, 1}, {12.0f / 16.0f, 2}, {0.99f, 2}, {16.0f / 16.0f, 3}};
    for (const Case& c : shares) EXPECT_EQ(InterrogationBoard::CluesForShare(c.share), c.clues) << c.share;

    // The suspect confesses when the remainder of the draw is strictly below the chance, so the
    // rows sit on both sides of the edge: 49 and 50 against a chance of 50, 24 and 25 against 25.
    // At three quarters the chance is 0 and even a draw of 0 fails.
    struct Draw {
        float share;
        uint32_t draw;
        bool confesses;
    } draws[] = {
        {0.75f, 0, false},   // no chance at three quarters
        {1.0f, 49, true},    // one in two with every pair found
        {1.0f, 50, false},
        {1.0f, 149, true},   // only the remainder by 100 counts
        {0.875f, 24, true},  // (0.875 - 0.75) x 200 = 25
        {0.875f, 25, false},
    };
    for (const Draw& d : draws)
        EXPECT_EQ(InterrogationBoard::Confesses(d.share, d.draw), d.confesses) << d.share << " " << d.draw;
}

class InterrogationTest : public minitest::MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check a board would be built on a half-prepared fixture.
        if (HasFatalFailure()) return;
        board = std::make_unique<InterrogationBoard>(host.get(), TheSuspect());
        h.Widgets().AddChild(board.get());
    }
    // The random source is cleared first because a test cut short by a failed assertion may leave
    // it pointing at a FixedRandom that lived on its stack.
    void TearDown() override {
        SetRandomSource(nullptr);
        MiniGameTest::TearDown();
        board.reset();
    }

    // As the controller starts it: reset, fade in, dealt face down at the end of the fade.
    void Open() {
        board->Reset();
        board->FadeIn();
        ASSERT_TRUE(h.StepUntil([&] { return !board->Tiles().empty(); }, 100));
    }
    // Deals tiles in one row with these faces, face down, and lets them land.
    void DealFaces(const std::vector<int>& faces) {
        // The layout text is one "x,6,1" triple per tile, joined by bars, with x going up by 3.
        // Two faces give "4,6,1|7,6,1", and the loop further down finds the tiles again by the
        // same coordinates.
        std::string text;
        for (size_t i = 0; i < faces.size(); ++i) {
            if (i) text += "|";
            text += std::to_string(4 + 3 * i);
            text += ",6,1";
        }
        board->Deal(text, int(faces.size() / 2));
        tiles.clear();
        for (size_t i = 0; i < faces.size(); ++i) {
            TessaryTile* tile = board->TileAt(int(4 + 3 * i), 6, 1);
            ASSERT_NE(tile, nullptr);
            // The deal is given places and a count but no faces, so the faces are set afterwards.
            // tiles[i] carries faces[i], which lets a test name a pair by its indices.
            tile->SetFace(faces[i]);
            tile->SetFaceShown(false);
            tiles.push_back(tile);
        }
        ASSERT_TRUE(h.StepUntil([&] {
            return std::none_of(tiles.begin(), tiles.end(), [](const TessaryTile* t) { return t->IsMoving(); });
        }, 500));
    }
    // Clicks a tile and waits until it has turned face up.
    void Turn(TessaryTile* tile) {
        h.ClickWidget(tile);
        // A tile is hidden while its flip is drawn in its place, so the face alone is not enough:
        // being visible again shows that the flip has ended.
        ASSERT_TRUE(h.StepUntil([&] { return tile->IsFaceShown() && tile->IsVisible(); }, 200));
    }
    int OpenDialogs() const { return int(board->GetDialogManager()->Dialogs().size()); }
    // The cast gives null both when no dialog is open and when the top one is not a StoryDialog,
    // so either case reads as empty text.
    std::string TopText() const {
        auto* story = dynamic_cast<StoryDialog*>(TopDialog(*board->GetDialogManager()));
        return story ? story->Text() : "";
    }

    std::unique_ptr<InterrogationBoard> board;
    // Pointers to tiles that the board owns, in the order of the faces and refilled by each
    // DealFaces. A matched tile stays in this list and can still be asked whether it is removed.
    std::vector<TessaryTile*> tiles;
};

TEST_F(InterrogationTest, QuestionsFollowTheDealWithAProfileAndStayAtFifteenWithout) {
    EXPECT_EQ(board->QuestionsLeft(), InterrogationBoard::kQuestionsAtStart);
    Open();
    EXPECT_TRUE(host->Logged("clear interrogable"));
    EXPECT_TRUE(host->Logged("tip 21"));
    EXPECT_EQ(board->QuestionsLeft(), 15);
    EXPECT_TRUE(std::none_of(board->Tiles().begin(), board->Tiles().end(),
                             [](const TessaryTile* t) { return t->IsFaceShown(); }))
        << "dealt face down";
    board->FadeOut();
    h.Step(60);

    for (int reputation : {0, 8000, 50000}) {
        NewProfile();
        host->profile->reputation = reputation;
        Open();
        const int tilesDealt = int(board->Tiles().size());
        EXPECT_GT(tilesDealt, 2) << "a layout of the rank " << host->profile->RankFromReputation();
        // With a profile the player gets one question per pair and three to spare: 40 tiles would
        // give 23.
        EXPECT_EQ(board->QuestionsLeft(), tilesDealt / 2 + 3);
        board->FadeOut();
        h.Step(60);
    }
}

TEST_F(InterrogationTest, MismatchedTilesTurnBackStrictlyAfterSevenHundredMilliseconds) {
    Open();
    DealFaces({0, 0, 1, 1});
    Turn(tiles[0]);
    // Clicked without waiting, unlike Turn, so that the third click arrives while the first two
    // picks are still open and not yet judged.
    h.ClickWidget(tiles[2]);
    h.ClickWidget(tiles[1]); // a third tile while two are open
    EXPECT_EQ(board->SecondPick(), tiles[2]);
    ASSERT_TRUE(h.StepUntil([&] { return !board->FlipBackQueue().empty(); }, 200));
    EXPECT_FALSE(tiles[1]->IsFaceShown());
    EXPECT_EQ(board->FirstPick(), nullptr);
    EXPECT_EQ(board->QuestionsLeft(), 14);
    // StepUntil stops on the frame in which the mismatch was queued, so the clock still shows the
    // moment of judging and the due time can be compared exactly.
    const uint32_t judged = GetTickCount();
    ASSERT_EQ(board->FlipBackQueue().size(), 2u);
    EXPECT_EQ(board->FlipBackQueue()[0].due, judged + 700);

    h.ClickWidget(tiles[0]); // still face up: cannot be picked again yet
    EXPECT_EQ(board->FirstPick(), nullptr);
    const int nomatch = Played("SOUND_INTERROGATE_NOMATCH");
    // The due time itself is still too early. If the pair was judged at 5000, it is due at 5700,
    // stays up at 5700 and turns back at 5701.
    for (uint32_t after : {699u, 700u}) {
        h.Clock().Set(judged + after);
        // Update is called directly instead of stepping a frame, so the board sees exactly the
        // millisecond just set.
        board->Update();
        EXPECT_EQ(board->FlipBackQueue().size(), 2u) << after << " ms";
        EXPECT_TRUE(tiles[0]->IsVisible());
    }
    h.Clock().Set(judged + 701);
    board->Update();
    EXPECT_TRUE(board->FlipBackQueue().empty());
    EXPECT_FALSE(tiles[0]->IsVisible()) << "drawn by its flip";
    EXPECT_EQ(board->FlipsRunning(), 2);
    EXPECT_EQ(Played("SOUND_INTERROGATE_NOMATCH"), nomatch + 1) << "once for the two";
    ASSERT_TRUE(h.StepUntil([&] { return board->FlipsRunning() == 0; }, 200));
    EXPECT_FALSE(tiles[0]->IsFaceShown());
    EXPECT_FALSE(tiles[2]->IsFaceShown());
    EXPECT_TRUE(tiles[0]->IsVisible());
    Turn(tiles[0]); // turned back: it may be picked again
    EXPECT_EQ(board->FirstPick(), tiles[0]);
}

TEST_F(InterrogationTest, TheMagnifierLetsGoOfAFaceThatTurnsDown) {
    Open();
    DealFaces({0, 0, 1, 1});
    Turn(tiles[0]);
    const Point centre = Harness::CentreOf(tiles[0]);
    h.MoveMouse(centre.x + 1, centre.y);
    EXPECT_EQ(board->GetUI()->MagnifiedTile(), tiles[0]);
    Turn(tiles[3]);
    // Turn has already waited for the flip of tiles[3] to end, so a flip running now can only be
    // the mismatched pair going back.
    ASSERT_TRUE(h.StepUntil([&] { return board->FlipsRunning() > 0; }, 200)) << "turning back";
    EXPECT_EQ(board->GetUI()->MagnifiedTile(), nullptr);
}

TEST_F(InterrogationTest, TheLastQuestionEndsTheRoundAndItsTilesStillTurnBack) {
    Open();
    DealFaces({0, 0, 1, 1, 2, 2, 3, 3});
    Turn(tiles[0]);
    Turn(tiles[1]); // a pair: 2 of 8
    ASSERT_TRUE(h.StepUntil([&] { return board->MatchedTiles() == 2; }, 50));
    EXPECT_TRUE(tiles[0]->IsRemoved());
    // Burn the questions down to the last one on mismatches.
    while (board->QuestionsLeft() > 1) {
        // Faces 1 and 2 never match, so each pass costs one question. The pair found above cost
        // none, so 15 questions take fourteen passes to come down to one.
        Turn(tiles[2]);
        Turn(tiles[4]);
        h.Tick(71); // the wait needs no frames, the turn back does
        // Both tiles must be face down with no flip running before the next pass, since a tile
        // that is still face up cannot be picked.
        ASSERT_TRUE(h.StepUntil([&] { return !tiles[2]->IsFaceShown() && !tiles[4]->IsFaceShown() &&
                                             board->FlipsRunning() == 0; }, 300));
    }
    // Clues are on offer here, so the zero checked below comes from the share found, 2 of 8 or
    // 0.25, and not from an empty case.
    host->cluesAvailable = 5;
    Turn(tiles[2]);
    Turn(tiles[6]);
    ASSERT_TRUE(h.StepUntil([&] { return board->IsRoundOver(); }, 50));
    EXPECT_EQ(board->QuestionsLeft(), 0);
    EXPECT_EQ(board->CluesGained(), 0) << "a quarter found earns nothing";
    EXPECT_EQ(TopText(), "You have no more questions for this suspect.");
    EXPECT_EQ(Played("SOUND_INTERROGATE_END_FAIL"), 1);
    ASSERT_TRUE(h.StepUntil([&] { return !tiles[2]->IsFaceShown() && !tiles[6]->IsFaceShown(); }, 300))
        << "under the result dialog";
    // This tile is face down and unmatched, so only the end of the round keeps it from being
    // picked.
    h.ClickWidget(tiles[3]);
    EXPECT_EQ(board->FirstPick(), nullptr) << "no more tries";
    ASSERT_TRUE(AnswerDialog(*board->GetDialogManager()));
    ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 300));
    EXPECT_EQ(host->Count("interrogation done 0"), 1);
    EXPECT_EQ(host->Count("reveal"), 0);
}

TEST_F(InterrogationTest, CluesFollowOneAnotherUpToWhatTheCaseStillHolds) {
    // Every row finds all pairs, which earns three clues, cut down to what is available. Each
    // reveal that opens a dialog waits for it to close before the next one. With {10, 1} three
    // clues are gained, the first reveal opens a dialog, the second finds nothing and the third is
    // never tried: one dialog, two reveals.
    struct Case {
        int available, revealable;
        bool dialogsOpen;
        int dialogs, reveals;
    } cases[] = {
        {10, 10, true, 3, 3},
        {1, 10, true, 1, 1},
        {10, 1, true, 1, 2},  // the second reveal gives nothing: the chain ends
        {0, 10, true, 0, 0},
        {10, 10, false, 0, 3}, // no dialog to show them in: revealed all the same
    };
    for (const Case& c : cases) {
        // The rows share one host, so its log and its count of revealed clues start afresh each
        // time.
        host->calls.clear();
        host->revealed = 0;
        host->cluesAvailable = c.available;
        host->cluesToReveal = c.revealable;
        host->clueDialogsOpen = c.dialogsOpen;
        Open();
        DealFaces({5, 5, 7, 7});
        for (TessaryTile* tile : tiles) Turn(tile);
        ASSERT_TRUE(h.StepUntil([&] { return board->IsRoundOver(); }, 50));
        EXPECT_EQ(board->CluesGained(), std::min(3, c.available));
        EXPECT_EQ(TopText(), c.available > 0
                                 ? "You have no more questions for this suspect.\nYou have gained additional clues."
                                 : "You have no more questions for this suspect.");
        // Each clue opens when the dialog before it has closed.
        const std::vector<int> ids = AnswerEach(*board->GetDialogManager());
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), InterrogationBoard::kResultDialogId);
        const int shown = int(std::count(ids.begin(), ids.end(), InterrogationBoard::kClueDialogId));
        // One result dialog and the clue dialogs make up the whole list, so a dialog of another
        // kind would show here.
        EXPECT_EQ(int(ids.size()), shown + 1);
        EXPECT_EQ(shown, c.dialogs) << c.available << "/" << c.revealable;
        EXPECT_EQ(host->Count("reveal"), c.reveals) << c.available << "/" << c.revealable;
        ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 300));
        EXPECT_EQ(host->Count("interrogation done 0"), 1) << "the suspect is no perpetrator";
        EXPECT_EQ(host->calls.back(), "interrogation done 0");
    }
}

TEST_F(InterrogationTest, APerpetratorWhoseEveryPairIsFoundMayConfess) {
    for (uint32_t draw : {49u, 50u}) {
        host->calls.clear();
        host->perpetrator = true;
        // With no clues to gain, the result dialog is the only one, and a single answer further
        // down is enough to finish.
        host->cluesAvailable = 0;
        FixedRandom random(draw);
        Open();
        DealFaces({5, 5});
        // Installed only after the deal, so the fixed draw decides the confession and not the
        // layout. It is taken out again before the local object goes out of scope.
        SetRandomSource(&random);
        for (TessaryTile* tile : tiles) Turn(tile);
        ASSERT_TRUE(h.StepUntil([&] { return board->IsRoundOver(); }, 50));
        SetRandomSource(nullptr);
        EXPECT_EQ(board->Confessed(), draw == 49u);
        ASSERT_TRUE(AnswerDialog(*board->GetDialogManager()));
        ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 300));
        EXPECT_EQ(host->calls.back(), draw == 49u ? "interrogation done 1" : "interrogation done 0");
    }
    // The next interrogation on the same board starts without the last one's confession.
    host->perpetrator = false;
    Open();
    DealFaces({5, 5});
    for (TessaryTile* tile : tiles) Turn(tile);
    ASSERT_TRUE(h.StepUntil([&] { return board->IsRoundOver(); }, 50));
    EXPECT_FALSE(board->Confessed());
}

TEST_F(InterrogationTest, StoppingWithATileOpenLeavesNothingOpenAndTheBoardCanBeReused) {
    Open();
    DealFaces({0, 0, 1, 1});
    h.ClickWidget(tiles[0]);
    // Three steps start the flip but do not finish it, so the stop below comes in the middle of a
    // turn.
    h.Step(3);
    ASSERT_EQ(board->FirstPick(), tiles[0]);
    ASSERT_EQ(board->FlipsRunning(), 1);
    h.ClickWidget(board->StopButton());
    // A stop reports to the host at once, without waiting for the fade-out or a dialog.
    EXPECT_EQ(host->Count("interrogation done 0"), 1);
    EXPECT_EQ(board->FirstPick(), nullptr);
    EXPECT_EQ(board->FlipsRunning(), 0);
    // The flip was cut short, so the tile it was hiding has to be shown again.
    EXPECT_TRUE(tiles[0]->IsVisible());
    h.ClickWidget(board->StopButton()); // while it fades out
    h.ClickWidget(tiles[1]);
    EXPECT_EQ(board->FirstPick(), nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 200));
    EXPECT_EQ(host->Count("interrogation done 0"), 1) << "reported once";
    EXPECT_EQ(OpenDialogs(), 0) << "no clues on a stop";

    // The controller reuses the board for the next suspect.
    Open();
    DealFaces({2, 2, 3, 3});
    Turn(tiles[0]);
    Turn(tiles[1]);
    ASSERT_TRUE(h.StepUntil([&] { return board->MatchedTiles() == 2; }, 50));
}

TEST_F(InterrogationTest, TilesWaitingToTurnBackWhenTheBoardHidesAreTurnedAtOnce) {
    Open();
    DealFaces({0, 0, 1, 1});
    Turn(tiles[0]);
    Turn(tiles[2]);
    ASSERT_TRUE(h.StepUntil([&] { return !board->FlipBackQueue().empty(); }, 50));
    board->FadeOut(); // the controller hides its screens
    ASSERT_TRUE(h.StepUntil([&] { return !board->IsVisible(); }, 100));
    EXPECT_TRUE(board->FlipBackQueue().empty());
    // Hiding the board does not wait out the 700 milliseconds or play a flip: the queued tiles are
    // simply set face down and stay visible, ready for a later use.
    EXPECT_FALSE(tiles[0]->IsFaceShown());
    EXPECT_TRUE(tiles[0]->IsVisible());
    EXPECT_EQ(board->FlipsRunning(), 0);
    EXPECT_TRUE(board->IsFinished());
}

TEST_F(InterrogationTest, AWholeInterrogationClickedThrough) {
    host->cluesAvailable = 2;
    Open();
    ASSERT_TRUE(h.StepUntil([&] {
        return std::none_of(board->Tiles().begin(), board->Tiles().end(), [](const TessaryTile* t) { return t->IsMoving(); });
    }, 500));
    // A copy of the list, so that the loops below do not depend on what the board does with its
    // own while pairs are removed.
    std::vector<TessaryTile*> all = board->Tiles();
    EXPECT_EQ(board->GetUI()->Mode(), HUD_MODE_INTERROGATION);
    // One miss, then every pair in turn.
    TessaryTile* a = all[0];
    auto other = std::find_if(all.begin(), all.end(), [&](const TessaryTile* t) { return t->GetFace() != a->GetFace(); });
    Turn(a);
    Turn(*other);
    h.Step(20);
    Save("interrogation_midplay.png");
    ASSERT_TRUE(h.StepUntil([&] { return !a->IsFaceShown() && board->FlipsRunning() == 0; }, 300));
    for (TessaryTile* tile : all) {
        // Tiles already taken as the mate of an earlier one are passed over.
        if (tile->IsRemoved()) continue;
        auto mate = std::find_if(all.begin(), all.end(), [&](const TessaryTile* t) {
            return t != tile && !t->IsRemoved() && t->GetFace() == tile->GetFace();
        });
        ASSERT_NE(mate, all.end());
        Turn(tile);
        Turn(*mate);
        // The last pair ends the round, so either sign will do to go on.
        ASSERT_TRUE(h.StepUntil([&] { return tile->IsRemoved() || board->IsRoundOver(); }, 50));
    }
    EXPECT_EQ(board->MatchedTiles(), int(all.size()));
    // Only the one miss was charged: 15 - 1 = 14, however many pairs were found.
    EXPECT_EQ(board->QuestionsLeft(), 14);
    EXPECT_EQ(board->CluesGained(), 2);
    // The result dialog has id 2 and each clue dialog id 4. All pairs would earn three clues, but
    // the host holds two, so two clue dialogs follow.
    EXPECT_EQ(AnswerEach(*board->GetDialogManager()), (std::vector<int>{2, 4, 4}));
    ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 300));
    EXPECT_EQ(host->Count("clue dialog 0 id 4"), 1);
    EXPECT_EQ(host->Count("clue dialog 1 id 4"), 1);
    EXPECT_EQ(host->calls.back(), "interrogation done 0");
}

} // namespace
