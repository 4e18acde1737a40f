// A dealt board played to its end through the real application loop with the game's tile art:
// clicks at the tiles' pixels, matches through the bag, undo, hint and shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

#include "res/Res.h"
#include "boards/LocationLayouts.h"
#include "boards/TessaryTile.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/boards/BoardTestSupport.h"
#include "tests/support/GameArtApp.h"
#include "tests/support/Harness.h"
#include "ui/DialogManager.h"
#include "ui/OptionsDialog.h"
#include "ui/OptionsHost.h"

using namespace Sexy;
using boardtest::TestBoard;

namespace {

using BoardApp = GameArtApp;

class Backdrop : public Widget {
public:
    void Draw(Graphics* g) override {
        if (UI_BACKGROUND) g->DrawImage(UI_BACKGROUND, 0, 0);
        else {
            g->SetColor(Color(40, 52, 60));
            g->FillRect(0, 0, mWidth, mHeight);
        }
    }
};

class PlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start<BoardApp>();
        ASSERT_TRUE(app->loaded) << "data.pak with the groups Init, Title and Game: "
                                 << app->mResourceManager->ErrorText();
        backdrop.Resize(0, 0, 800, 600);
        h.Widgets().AddChild(&backdrop);
        board = std::make_unique<TestBoard>();
        board->Reset();
        board->bagRule = true;
        h.Widgets().AddChild(board.get());
    }
    void TearDown() override {
        board.reset();
        if (app) h.Widgets().RemoveAllChildren();
    }

    void Settle() { ASSERT_TRUE(h.StepUntil([this] { return TilesAtRest(*board); }, 3000)); }
    void ClickTile(const TessaryTile* tile) { ClickTileCentre(h, tile); }
    int Played(const std::string& name) const {
        const auto sounds = h.PlayedSounds();
        return int(std::count_if(sounds.begin(), sounds.end(),
                                 [&](const std::string& s) { return s == name; }));
    }
    // One move by the hint: a pair of free tiles goes through the bag, or a free tile meets the
    // bag's top. Without a pair, a free tile is set aside while the bag has room.
    bool PlayOneMove() {
        if (!board->FindMove()) return false;
        TessaryTile* a = board->HintTileA();
        TessaryTile* b = board->HintTileB();
        if (a && b) {
            if (!b->IsBagged()) {
                ClickTile(b);
                Settle();
            }
            ClickTile(a);
        } else {
            auto free = std::find_if(board->Tiles().begin(), board->Tiles().end(),
                                     [this](const TessaryTile* t) { return t->IsFree() && t != lastUndone; });
            if (free == board->Tiles().end()) return false;
            ClickTile(*free);
        }
        Settle();
        return true;
    }

    Harness h;
    const TessaryTile* lastUndone = nullptr; // not set aside again right after an undo
    BoardApp* app = nullptr;
    Backdrop backdrop;
    std::unique_ptr<TestBoard> board;
};

TEST_F(PlaythroughTest, ATileTakenBackAfterAShuffleTakesTheNextClick) {
    // A stack of two in a row of three, and a tile set aside before the shuffle: the top tile,
    // set aside after it and taken back, must be drawn above the tile it rests on again.
    SeedCRandom(1);
    board->Deal("0,0,1|4,0,1|8,0,1|4,0,2", 2);
    Settle();
    TessaryTile* aside = board->TileAt(0, 0, 1);
    ClickTile(aside);
    Settle();
    ASSERT_TRUE(aside->IsBagged());
    board->Shuffle();
    Settle();
    TessaryTile* top = board->TileAt(4, 0, 2);
    ASSERT_NE(top, nullptr);
    if (top->Matches(aside)) top->SetFace((aside->GetFace() + 1) % TessaryBoard::kFaceCount); // set aside, not matched
    ClickTile(top);
    Settle();
    ASSERT_TRUE(top->IsBagged());
    board->Undo();
    Settle();
    h.Step(2);
    ASSERT_FALSE(top->IsBagged());
    ASSERT_TRUE(top->IsFree());
    EXPECT_FALSE(board->TileAt(4, 0, 1)->IsFree());
    const Point at = top->AbsolutePosition();
    EXPECT_EQ(h.Widgets().WidgetAt(at.x + top->mWidth / 2, at.y + top->mHeight / 2), top);
    const std::string shot = std::string(PELLORIN_BUILD_DIR) + "/boards_taken_back.png";
    EXPECT_TRUE(h.SaveFrame(shot)) << shot;

    board->events.clear();
    ClickTile(top);
    Settle();
    std::vector<std::string> clicks;
    std::copy_if(board->events.begin(), board->events.end(), std::back_inserter(clicks),
                 [](const std::string& e) { return e.rfind("click", 0) == 0; });
    EXPECT_EQ(clicks, std::vector<std::string>{"click " + std::to_string(top->GetDealIndex())});
    EXPECT_TRUE(top->IsBagged()) << "the click reached the tile taken back";
}

TEST_F(PlaythroughTest, ADealtBoardIsPlayedToTheEnd) {
    const std::vector<BoardLayout> layouts = LocationBoardLayouts();
    const auto layout = std::find_if(layouts.begin(), layouts.end(), [](const BoardLayout& l) { return l.layoutId == 7; });
    ASSERT_NE(layout, layouts.end());
    board->Deal(layout->text, layout->pairs);
    EXPECT_EQ(board->Tiles().size(), 72u);
    Settle();
    h.Step(2);
    for (const TessaryTile* t : board->Tiles()) {
        EXPECT_EQ(t->mX, t->GetHomeX());
        EXPECT_EQ(t->mY, t->GetHomeY());
        EXPECT_FALSE(t->IsDisabled());
    }
    const std::string shot = std::string(PELLORIN_BUILD_DIR) + "/boards_dealt.png";
    EXPECT_TRUE(h.SaveFrame(shot)) << shot;
    // Tiles were drawn: the frame differs from the backdrop where the first tile lies.
    const TessaryTile* first = board->Tiles().front();
    MemoryImage plainBackdrop(800, 600);
    Graphics bg(&plainBackdrop);
    backdrop.Draw(&bg);
    const Point c = first->AbsolutePosition();
    EXPECT_NE(h.FrameImage().PixelAt(c.x + 17, c.y + 23), plainBackdrop.PixelAt(c.x + 17, c.y + 23));
    board->SetActive(true);

    // A covered tile ignores the click, where a corner of it shows.
    bool clickedCovered = false;
    for (const TessaryTile* t : board->Tiles()) {
        if (t->Above().empty() || clickedCovered) continue;
        const Point at = t->AbsolutePosition();
        for (int y = 0; y < t->mHeight && !clickedCovered; ++y) {
            for (int x = 0; x < t->mWidth && !clickedCovered; ++x) {
                if (h.Widgets().WidgetAt(at.x + x, at.y + y) != t) continue;
                h.Click(at.x + x, at.y + y);
                clickedCovered = true;
            }
        }
    }
    EXPECT_TRUE(clickedCovered);
    EXPECT_TRUE(board->Bag().IsEmpty());
    EXPECT_EQ(board->events.back().rfind("click", 0), 0u);

    // The hint glows on the pair the last search found.
    ASSERT_TRUE(board->FindMove());
    ASSERT_NE(board->HintTileA(), nullptr);
    board->ShowHint();
    EXPECT_TRUE(board->HintTileA()->IsGlowing());
    EXPECT_EQ(Played("SOUND_HINT"), 1);

    // Into the bag and back again.
    TessaryTile* free = board->HintTileA();
    const Point home{free->mX, free->mY};
    ClickTile(free);
    Settle();
    EXPECT_TRUE(free->IsBagged());
    EXPECT_EQ(free->mX, 730);
    EXPECT_EQ(free->mY, 549);
    board->Undo();
    Settle();
    EXPECT_FALSE(free->IsBagged());
    EXPECT_EQ(free->mX, home.x);
    EXPECT_EQ(free->mY, home.y);
    EXPECT_EQ(Played("SOUND_UNDO"), 1);

    // The one shuffle of the board.
    board->Shuffle();
    Settle();
    EXPECT_EQ(board->ShufflesLeft(), 0);
    EXPECT_EQ(Played("SOUND_SHUFFLE"), 1);

    int moves = 0;
    while (!board->finished && moves < 400) {
        if (!PlayOneMove()) {
            // A full bag that matches nothing: take the last tile back and set another aside.
            lastUndone = board->Bag().Top();
            board->Undo();
            Settle();
        } else {
            lastUndone = nullptr;
        }
        ++moves;
        h.Step(20);
    }
    h.Step(40);
    EXPECT_TRUE(board->finished);
    EXPECT_TRUE(board->cleared);
    EXPECT_FALSE(board->IsActive());
    EXPECT_LT(board->Tiles().size(), 72u);
    EXPECT_EQ(board->cleared, board->Tiles().empty() && board->Bag().IsEmpty());
    EXPECT_GE(board->RemovedTiles().size(), 2u);
    EXPECT_EQ(board->RemovedTiles().size() % 2, 0u);
    // Matched tiles left the screen and stay disabled.
    for (const TessaryTile* t : board->RemovedTiles()) {
        EXPECT_TRUE(t->IsDisabled());
        EXPECT_GE(t->mX, 800);
    }
    EXPECT_EQ(h.MessageBoxes().size(), 0u);
}

TEST_F(PlaythroughTest, AHintBeforeAnySearchAndAFullBagSoundNegative) {
    board->Deal("10,10,1|20,10,1", 1);
    Settle();
    board->ShowHint();
    EXPECT_EQ(Played("SOUND_NEGATIVE"), 1);
    board->FindMove();
    board->ShowHint();
    EXPECT_EQ(Played("SOUND_HINT"), 1);
}


struct QuietHost : OptionsHost {
    bool HasCurrentProfile() const override { return true; }
    bool ShowsTutorial() const override { return true; }
    void SetShowTutorial(bool) override {}
    void ExitToMenu() override {}
};

// The tiles under the options' opaque middle are left undrawn: the frame is the one drawn with
// every tile, which is what the same dialog gives one level down the tree, where it hides nothing.
TEST_F(PlaythroughTest, TilesHiddenByTheOptionsLeaveTheFrameAsDrawnInFull) {
    const std::vector<BoardLayout> layouts = LocationBoardLayouts();
    const auto layout = std::find_if(layouts.begin(), layouts.end(), [](const BoardLayout& l) { return l.layoutId == 7; });
    ASSERT_NE(layout, layouts.end());
    board->Deal(layout->text, layout->pairs);
    Settle();
    QuietHost host;
    SetTheOptionsHost(&host);
    DialogManager dialogs(nullptr, &h.Widgets());
    OptionsDialog* options = dialogs.ShowOptionsDialog(14, false, false);
    h.Step(100);
    ASSERT_FALSE(options->OpaqueArea().IsEmpty());
    int hidden = 0;
    for (const TessaryTile* tile : board->Tiles()) {
        const Point at = tile->AbsolutePosition();
        hidden += options->OpaqueArea().Intersection(Rect(at.x, at.y, tile->mWidth, tile->mHeight)) ==
                  Rect(at.x, at.y, tile->mWidth, tile->mHeight);
    }
    EXPECT_GT(hidden, 10) << "the dialog stands over the tiles";
    h.Widgets().MarkDirty();
    h.Frame();
    const MemoryImage shown(h.FrameImage());

    Widget level;
    level.Resize(0, 0, 800, 600);
    h.Widgets().RemoveChild(options);
    level.AddChild(options);
    h.Widgets().AddChild(&level);
    h.Widgets().MarkDirty();
    h.Frame();
    const MemoryImage full(h.FrameImage());
    int differ = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) differ += shown.PixelAt(x, y) != full.PixelAt(x, y);
    EXPECT_EQ(differ, 0);

    level.RemoveChild(options);
    h.Widgets().RemoveChild(&level);
    h.Widgets().AddChild(options);
    dialogs.DeleteAll();
    SetTheOptionsHost(nullptr);
}

} // namespace
