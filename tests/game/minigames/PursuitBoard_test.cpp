// The pursuit: the road queue's layout and the fly-off as plain functions, spawning, a click,
// the ends of a chase, and whole chases played through.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "boards/minigames/PursuitBoard.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/minigames/MiniGameTestSupport.h"
#include "tests/support/FixedRandom.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/StoryDialog.h"

using namespace Sexy;

namespace {

// Checks the road convoy, first through LayOutRoadQueue and FlyOffTarget as plain functions over
// tables, then on a PursuitBoard driven by clicks and frames. Road tiles appear between the police
// car and the suspect's car. A click on a free board tile either sends it to a road tile with the
// same face, which leaves a gap once it lands, or speeds the convoy up. The chase ends with a
// catch, an escape or the player giving up, and the host hears the outcome through its call log.
// Open brings the board to a dealt and landed state, which the clicks rely on.
constexpr double kNone = -1; // a gap in the tables below

std::vector<RoadSlot> Slots(const std::vector<double>& xs) {
    std::vector<RoadSlot> slots;
    // No position in the tables is negative, so -1 can stand for a gap without being mistaken for
    // a tile. The x of a gap is set to 0.
    for (double x : xs) slots.push_back(RoadSlot{x == kNone, x == kNone ? 0 : x});
    return slots;
}

std::vector<double> Xs(const std::vector<RoadSlot>& slots) {
    std::vector<double> xs;
    // Only the flag of a gap is read back; whatever x the layout leaves in it is not compared.
    for (const RoadSlot& slot : slots) xs.push_back(slot.gap ? kNone : slot.x);
    return xs;
}

TEST(RoadQueue, TilesFollowThePoliceCarAndTheFirstGapClosesFromTheSuspectsSide) {
    // The police car's front is at 100 and tiles stand 31 apart. Tiles before the first gap are
    // packed from the front, and everything behind it moves forward by the step. In {100, gap,
    // 131.5, 162.5} the third slot would come to 130.5, ahead of 131, the place right behind the
    // first tile. So the gap is dropped and the rest is packed to 131 and 162, with the suspect's
    // car at 193.
    struct Case {
        const char* what;
        std::vector<double> before;
        double suspect, step;
        std::vector<double> after;
        double suspectAfter;
    } cases[] = {
        {"no gap: 31 apart from the police car's front, the suspect's car behind the last",
         {7, 8, 9}, 10, 1, {100, 131, 162}, 193},
        {"a gap closes by the step from behind, the suspect's car backs up", 
         {100, kNone, 162, 193}, 224, 1, {100, kNone, 161, 192}, 223},
        {"a gap that would close completely is dropped: the queue is tight again",
         {100, kNone, 131.5, 162.5}, 193.5, 1, {100, 131, 162}, 193},
        {"gaps right behind the first merge into it",
         {100, kNone, kNone, 193, 224}, 255, 1, {100, kNone, 192, 223}, 254},
        {"a gap at the front opens from the police car's front",
         {kNone, 150, 181}, 212, 1, {kNone, 149, 180}, 211},
        {"a later gap keeps its place while the first one closes",
         {100, kNone, 162, kNone, 224}, 255, 1, {100, kNone, 161, kNone, 223}, 254},
        {"a trailing gap pulls the suspect's car back",
         {100, 131, kNone}, 300, 1, {100, 131, kNone}, 299},
        {"until it touches the last tile",
         {100, 131, kNone}, 162.5, 1, {100, 131}, 162},
        {"nothing but gaps: one gap, and the suspect's car backs up",
         {kNone, kNone}, 150, 1, {kNone}, 149},
        {"until it touches the police car: the gap goes, so road tiles can come again",
         {kNone}, 100.5, 1, {}, 100},
        {"a suspect's car already at the police car's front closes the gap at once",
         {kNone}, 50, 1, {}, 100},
    };
    for (const Case& c : cases) {
        // The layout changes both the slots and the suspect's position in place, so each row works
        // on its own copies.
        std::vector<RoadSlot> slots = Slots(c.before);
        double suspect = c.suspect;
        LayOutRoadQueue(slots, 100, c.step, suspect);
        // Exact comparison works because the positions and steps are whole numbers or halves,
        // which a double holds without rounding.
        EXPECT_EQ(Xs(slots), c.after) << c.what;
        EXPECT_DOUBLE_EQ(suspect, c.suspectAfter) << c.what;
    }
}

TEST(RoadQueue, MatchedTilesFlyOnAlongTheirLastStep) {
    // Targets lie 100 outside the screen: 800 + 100 = 900 on the right, -100 on the left or at the
    // top. With the slope dy/dx of the last step, the slanted rows give y = 300 - target x *
    // slope: 300 - 900 * 1 = -600 and 300 - (-100) * (-1) = 200. In the last row the slope is
    // about 1e13, so y is held at -100000 to fit an int.
    struct Case {
        const char* what;
        double x, y, prevX, prevY;
        std::pair<int, int> to;
    } cases[] = {
        {"heading right: off the right edge, up the slope", 200, 300, 190, 290, {900, -600}},
        {"heading left: off the left edge", 200, 300, 210, 290, {-100, 200}},
        {"straight down onto its road tile: straight up", 200, 300, 200, 290, {200, -100}},
        {"no vertical move: straight up", 200, 300, 195, 300, {200, -100}},
        {"almost straight down: far up, still an int", 200, 300, 200 - 1e-12, 290, {900, -100000}},
    };
    for (const Case& c : cases) EXPECT_EQ(FlyOffTarget(c.x, c.y, c.prevX, c.prevY, 800), c.to) << c.what;
}

class PursuitTest : public minitest::MiniGameTest {
protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        if (HasFatalFailure()) return;
        board = std::make_unique<PursuitBoard>(host.get());
        h.Widgets().AddChild(board.get());
    }
    void TearDown() override {
        SetRandomSource(nullptr);
        MiniGameTest::TearDown();
        board.reset();
    }
    // As the controller starts it, with a profile of this reputation (none below 0); returns when
    // the board is dealt and its tiles have landed.
    void Open(int reputation) {
        // Cleared first, so that a negative reputation really runs without a profile even after an
        // earlier Open has set one.
        host->profile = nullptr;
        if (reputation >= 0) {
            NewProfile();
            host->profile->reputation = reputation;
        }
        board->Reset();
        board->FadeIn();
        // An empty board also counts as landed, since none_of is true for no tiles, so the deal
        // itself has to be checked as well.
        ASSERT_TRUE(h.StepUntil([&] { return !board->Tiles().empty() && Landed(); }, 600));
    }
    bool Landed() const {
        return std::none_of(board->Tiles().begin(), board->Tiles().end(), [](const TessaryTile* t) { return t->IsMoving(); });
    }
    int RoadTiles() const {
        // Gaps are null entries in the queue, so its size alone would count them too.
        return int(std::count_if(board->RoadQueue().begin(), board->RoadQueue().end(), [](const TessaryTile* t) { return t; }));
    }
    // A free board tile whose face waits on the road, or null.
    TessaryTile* Playable() const {
        // A road tile that is already removed has been claimed by another tile on its way, so it
        // cannot answer a second click. Without a match on the road a click would be a miss and
        // change the speed, which is why callers ask here first.
        for (TessaryTile* tile : board->Tiles()) {
            if (!tile->IsFree() || tile->IsMoving()) continue;
            for (const TessaryTile* road : board->RoadQueue())
                if (road && !road->IsRemoved() && road->GetFace() == tile->GetFace()) return tile;
        }
        return nullptr;
    }
    std::string TopText() const {
        auto* story = dynamic_cast<StoryDialog*>(TopDialog(*board->GetDialogManager()));
        return story ? story->Text() : "";
    }

    std::unique_ptr<PursuitBoard> board;
};

TEST_F(PursuitTest, RoadTilesSpawnInFrontOfThePoliceCarUntilTheQueueIsAsLongAsTheBoard) {
    Open(8000); // rank 5: 16 or 22 pairs
    ASSERT_TRUE(board->IsRunning());
    EXPECT_EQ(board->GetUI()->Mode(), HUD_MODE_PURSUIT);
    const int pw = board->PoliceWidth();
    EXPECT_DOUBLE_EQ(board->Speed(), 0.2);
    std::map<int, int> boardFaces;
    for (const TessaryTile* tile : board->Tiles()) ++boardFaces[tile->GetFace()];
    // The board's own tally per face must agree with its tiles.
    for (const auto& [face, count] : boardFaces) EXPECT_EQ(board->FaceCount(face), count);

    // Frames of one tick: the police car moves 0.2 a frame and spawns once its front passes -15.
    std::map<const TessaryTile*, double> xs;
    int frames = 0;
    while (board->RoadQueue().size() < board->Tiles().size() && frames < 20000) {
        const size_t before = board->RoadQueue().size();
        // Positions are taken before the frame, because the checks below compare the state on both
        // sides of the one update that spawns.
        const double police = board->PoliceX();
        xs.clear();
        for (const TessaryTile* t : board->RoadQueue()) xs[t] = t->GetPositionX();
        board->UpdateByFraction(1.0f);
        ++frames;
        if (board->RoadQueue().size() == before) continue;
        ASSERT_EQ(board->RoadQueue().size(), before + 1) << "one a frame";
        EXPECT_GT(police + 0.2 + pw, -15.0);
        EXPECT_LE(police + pw, -15.0) << "the first frame past the edge";
        // The police car drops back by one tile spacing to make room for the new tile. A front
        // that has just come to -14.9 goes back to -45.9, and at 0.2 a frame it takes 31 / 0.2 =
        // 155 frames until the next spawn.
        EXPECT_NEAR(board->PoliceX(), police + 0.2 - 31, 1e-9);
        TessaryTile* fresh = board->RoadQueue().front();
        EXPECT_TRUE(fresh->IsBagged());
        EXPECT_FALSE(fresh->IsFree());
        // The tiles already on the road keep their places (they move with the convoy only).
        EXPECT_EQ(xs.count(fresh), 0u) << "the new tile is in front";
        for (const auto& [tile, x] : xs) EXPECT_NEAR(tile->GetPositionX(), x + 0.2, 1e-9);
        EXPECT_NEAR(fresh->GetPositionX(), board->PoliceX() + pw, 1e-9);
        // The suspect's car always stands one spacing behind the last road tile while there is no
        // gap.
        EXPECT_NEAR(board->SuspectX(), board->RoadQueue().back()->GetPositionX() + 31, 1e-9);
    }
    ASSERT_EQ(board->RoadQueue().size(), board->Tiles().size());
    // 500 frames at 0.2 cover 100 pixels, more than three spacings of 31, so a further spawn would
    // have shown by now.
    for (int i = 0; i < 500; ++i) board->UpdateByFraction(1.0f);
    EXPECT_EQ(board->RoadQueue().size(), board->Tiles().size()) << "no more than the board holds";
    std::map<int, int> roadFaces;
    for (const TessaryTile* tile : board->RoadQueue()) ++roadFaces[tile->GetFace()];
    EXPECT_EQ(roadFaces, boardFaces) << "a road tile for every board tile";
}

TEST_F(PursuitTest, ALongFrameSpawnsOneTileOnly) {
    Open(8000);
    // 2000 ticks at 0.2 would carry the convoy 400 pixels, many spacings of 31, yet each update
    // may add just one tile.
    board->UpdateByFraction(2000.0f);
    EXPECT_EQ(board->RoadQueue().size(), 1u);
    board->UpdateByFraction(2000.0f);
    EXPECT_EQ(board->RoadQueue().size(), 2u);
}

TEST_F(PursuitTest, AClickSendsAMatchingTileOntoItsRoadTileAndAMissSpeedsTheConvoyUp) {
    Open(8000);
    // A miss before any road tile is there.
    auto freeTile = std::find_if(board->Tiles().begin(), board->Tiles().end(), [](const TessaryTile* t) { return t->IsFree(); });
    ASSERT_NE(freeTile, board->Tiles().end());
    // With no tile on the road every face is a miss, so this click raises the speed by 0.05, from
    // 0.2 to 0.25.
    h.ClickWidget(*freeTile);
    EXPECT_DOUBLE_EQ(board->Speed(), 0.25);
    EXPECT_EQ(Played("SOUND_PURSUIT_SPEEDUP"), 1);
    auto blocked = std::find_if(board->Tiles().begin(), board->Tiles().end(), [](const TessaryTile* t) { return !t->IsFree(); });
    // Some layouts may have no blocked tile at this point, so this part runs only if there is one.
    if (blocked != board->Tiles().end()) {
        h.ClickWidget(*blocked);
        EXPECT_DOUBLE_EQ(board->Speed(), 0.25) << "a tile that is not free does nothing";
    }

    ASSERT_TRUE(h.StepUntil([&] { return Playable() != nullptr; }, 3000));
    TessaryTile* tile = Playable();
    TessaryTile* road = nullptr;
    // Takes the first tile with the face, counted from the police car, which is the one the board
    // is expected to pair with the click. Null entries are gaps.
    for (TessaryTile* r : board->RoadQueue())
        if (r && r->GetFace() == tile->GetFace()) {
            road = r;
            break;
        }
    const size_t tiles = board->Tiles().size();
    h.ClickWidget(road);
    EXPECT_EQ(board->Tiles().size(), tiles) << "road tiles cannot be clicked";
    h.ClickWidget(tile);
    EXPECT_EQ(board->Tiles().size(), tiles - 1);
    // Both tiles count as removed from the moment of the click, although the pair is still pending
    // and the board tile has yet to fly there.
    EXPECT_TRUE(tile->IsRemoved());
    EXPECT_TRUE(road->IsRemoved());
    ASSERT_EQ(board->PendingPairs().size(), 1u);
    EXPECT_EQ(board->PendingPairs()[0], std::make_pair(tile, road));
    // The flight aims 43 above the road tile's position.
    EXPECT_DOUBLE_EQ(tile->GetTargetY(), road->GetPositionY() - 43);
    EXPECT_EQ(Played("SOUND_TILE_WOOSH"), 1);
    EXPECT_DOUBLE_EQ(board->Speed(), 0.25) << "a match is no miss";

    // It follows the road tile until it is on it; then the road tile's place becomes a gap and
    // both leave.
    ASSERT_TRUE(h.StepUntil([&] { return board->PendingPairs().empty(); }, 1000));
    // The road tile is gone from the queue, and both tiles of the pair are now among the removed
    // ones, where they stay while they leave the screen.
    EXPECT_EQ(std::count(board->RoadQueue().begin(), board->RoadQueue().end(), road), 0);
    EXPECT_EQ(std::count(board->RemovedTiles().begin(), board->RemovedTiles().end(), tile), 1);
    EXPECT_EQ(std::count(board->RemovedTiles().begin(), board->RemovedTiles().end(), road), 1);
    // The road tile falls to 100 below a height of 600, while the board tile leaves by the side or
    // the top.
    EXPECT_DOUBLE_EQ(road->GetTargetY(), 600 + 100);
    EXPECT_TRUE(tile->GetTargetX() == -100 || tile->GetTargetX() == 900 || tile->GetTargetY() == -100)
        << "off the screen";
    EXPECT_EQ(Played("SOUND_TILE_MATCH"), 1);

    // A tile still on its way when the board is cleared goes with the rest (no leak, no
    // dangling widget).
    ASSERT_TRUE(h.StepUntil([&] { return Playable() != nullptr; }, 3000));
    // This tile has already left the board's list and has not landed yet, so Reset has to find it
    // through the pending pairs.
    TessaryTile* flying = Playable();
    h.ClickWidget(flying);
    ASSERT_EQ(board->PendingPairs().size(), 1u);
    board->Reset();
    EXPECT_TRUE(board->PendingPairs().empty());
    EXPECT_TRUE(board->RoadQueue().empty());
    EXPECT_FALSE(board->HasChild(flying));
}

TEST_F(PursuitTest, ACatchNeedsAnEmptyBoardAndTheCarsTouching) {
    FixedRandom zero(0); // no profile: level 0, the one-pair board
    SetRandomSource(&zero);
    Open(-1);
    ASSERT_EQ(board->Tiles().size(), 2u);
    // Copied because a clicked tile leaves the board's own list, which would upset a loop over it.
    std::vector<TessaryTile*> pair = board->Tiles();
    // Both road tiles must be there first, or a click would be a miss.
    ASSERT_TRUE(h.StepUntil([&] { return RoadTiles() == 2; }, 3000));
    for (TessaryTile* tile : pair) {
        ASSERT_TRUE(h.StepUntil([&] { return tile->IsFree(); }, 100));
        h.ClickWidget(tile);
    }
    ASSERT_TRUE(board->Tiles().empty());
    // Judged on the ticks whose count ends in 5 only, and not before the gaps have closed.
    int judgedEmptyApart = 0;
    // The condition also counts, on each step, the judging ticks (5, 15, 25 and so on) on which
    // the cars are still apart. At least one must pass without a dialog, which shows that an empty
    // board alone does not end the chase.
    ASSERT_TRUE(h.StepUntil([&] {
        const bool apart = board->PoliceX() + board->PoliceWidth() < board->SuspectX();
        if (board->UpdateCount() % 10 == 5 && apart) ++judgedEmptyApart;
        return TopDialog(*board->GetDialogManager()) != nullptr;
    }, 3000));
    EXPECT_GT(judgedEmptyApart, 0) << "an empty board with the cars apart is no catch yet";
    EXPECT_EQ(board->UpdateCount() % 10, 5);
    EXPECT_GE(board->PoliceX() + board->PoliceWidth(), board->SuspectX());
    EXPECT_FALSE(board->IsRunning());
    EXPECT_EQ(TopText(), "You have successfully apprehended the suspect.");
    Save("pursuit_caught.png");
    EXPECT_EQ(AnswerEach(*board->GetDialogManager()), std::vector<int>{PursuitBoard::kCaughtDialogId});
    EXPECT_EQ(host->calls.back(), "pursuit done 1");
    ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 300));
    EXPECT_TRUE(board->RoadQueue().empty());
    EXPECT_TRUE(board->RemovedTiles().empty()) << "cleared at the end of the fade-out";
}

TEST_F(PursuitTest, TheSuspectEscapesAtTheRightEdgeButAStoppedChaseNeverEnds) {
    Open(8000);
    // Misses before the road fills speed the convoy up.
    TessaryTile* tile = *std::find_if(board->Tiles().begin(), board->Tiles().end(), [](const TessaryTile* t) { return t->IsFree(); });
    // No frame runs between these clicks, so no road tile can turn up and each one is a miss: 0.2
    // + 40 * 0.05 = 2.2.
    for (int i = 0; i < 40; ++i) h.ClickWidget(tile);
    EXPECT_NEAR(board->Speed(), 0.2 + 40 * 0.05, 1e-9);

    ASSERT_TRUE(h.StepUntil([&] { return board->SuspectX() > 400; }, 3000));
    board->Stop();
    const double police = board->PoliceX(), suspect = board->SuspectX();
    const size_t queue = board->RoadQueue().size();
    h.Step(300);
    // Compared exactly, since a stopped convoy must not move at all. It still counts as running,
    // so the stop is a freeze and not an end.
    EXPECT_EQ(board->PoliceX(), police);
    EXPECT_EQ(board->SuspectX(), suspect);
    EXPECT_EQ(board->RoadQueue().size(), queue);
    EXPECT_TRUE(board->GetDialogManager()->IsEmpty()) << "a stopped chase reports nothing by itself";
    EXPECT_TRUE(board->IsRunning());

    // The next chase on the same board is not frozen.
    board->FadeOut();
    ASSERT_TRUE(h.StepUntil([&] { return !board->IsVisible(); }, 100));
    Open(8000);
    EXPECT_FALSE(board->IsStopped());
    // The free tile is looked up again for each click, since the new deal has replaced the tiles
    // of the first chase.
    for (int i = 0; i < 40; ++i) h.ClickWidget(tile = *std::find_if(board->Tiles().begin(), board->Tiles().end(), [](const TessaryTile* t) { return t->IsFree(); }));
    ASSERT_TRUE(h.StepUntil([&] { return TopDialog(*board->GetDialogManager()) != nullptr; }, 6000));
    // The escape is judged on every tenth tick only, so at a speed of 2.2 the car may be up to
    // about 22 pixels past 800 when the dialog opens.
    EXPECT_GE(board->SuspectX(), 800);
    EXPECT_EQ(board->UpdateCount() % 10, 5);
    EXPECT_EQ(TopText(), "You have failed to apprehend the suspect.");
    EXPECT_EQ(AnswerEach(*board->GetDialogManager()), std::vector<int>{PursuitBoard::kEscapedDialogId});
    EXPECT_EQ(host->calls.back(), "pursuit done 0");
}

TEST_F(PursuitTest, TheTipHoldsTheChaseAndAbandoningReportsOnce) {
    // Makes the host open the tutorial dialog at the start, which holds the chase until it is
    // answered.
    host->dueTips = {PursuitBoard::kTutorialStep};
    NewProfile();
    host->profile->reputation = 20000; // rank 7
    board->Reset();
    board->FadeIn();
    h.Step(60);
    EXPECT_TRUE(host->Logged("tip 22 quiet"));
    EXPECT_TRUE(host->Logged("own tutorial 3 step 22"));
    EXPECT_TRUE(host->Logged("pause timer"));
    EXPECT_FALSE(board->IsRunning());
    const double police = board->PoliceX();
    // The police car starts two of its own widths left of the screen, so even its front is out of
    // sight.
    EXPECT_DOUBLE_EQ(police, -2.0 * board->PoliceWidth());
    h.Step(50);
    EXPECT_EQ(board->PoliceX(), police) << "held under the tip";
    EXPECT_EQ(AnswerEach(*board->GetDialogManager()), std::vector<int>{PursuitBoard::kTutorialDialogId});
    EXPECT_TRUE(host->Logged("start timer"));
    EXPECT_TRUE(board->IsRunning());

    // Play a while: now and then a match for what has turned up.
    for (int i = 0; i < 1500; ++i) {
        // Tries one match every 150 steps and only when Playable finds a tile, so none of these
        // clicks is a miss and the speed stays low enough for a long chase.
        if (i % 150 == 0)
            if (TessaryTile* tile = Playable()) h.ClickWidget(tile);
        h.Step();
        if (i == 1210) Save("pursuit_midplay.png");
    }
    EXPECT_GT(board->RemovedTiles().size(), 0u);
    h.ClickWidget(board->AbandonButton());
    EXPECT_FALSE(board->IsRunning());
    // Sends the button's message directly, past the result dialog that is now open. The chase is
    // already over, so no second dialog and no second report may follow.
    board->ButtonClicked(PursuitBoard::kAbandonButtonId);
    EXPECT_EQ(board->GetDialogManager()->Dialogs().size(), 1u);
    // Giving up ends with the same dialog as an escape and is reported to the host as a chase that
    // failed.
    EXPECT_EQ(AnswerEach(*board->GetDialogManager()), std::vector<int>{PursuitBoard::kEscapedDialogId});
    EXPECT_EQ(host->Count("pursuit done 0"), 1);
    ASSERT_TRUE(h.StepUntil([&] { return board->IsFinished(); }, 300));
}

} // namespace
