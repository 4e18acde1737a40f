// The heads-up display: its buttons, modes, clicks, scene backgrounds and magnifier, on a host
// that records what the display asks of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boards/LocationBoard.h"
#include "boards/TessaryBoard.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "boards/hud/TimeDisplay.h"
#include "framework/graphics/Image.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "model/CaseTimer.h"
#include "res/Res.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/GameArtApp.h"
#include "tests/support/Harness.h"
#include "ui/KestButton.h"

using namespace Sexy;

namespace {

using ArtApp = GameArtApp;

// A tile board whose undo, shuffle and hint only say that they ran.
class RecordingBoard : public TessaryBoard {
public:
    // Must be set before any of the overrides run, since calling an empty std::function throws.
    std::function<void(const std::string&)> note;
    void Undo() override {
        note("undo");
        // Mimics a board with a single undo, so the display has a changed state to react to after
        // the click.
        SetUndoAvailable(false);
    }
    void Shuffle() override {
        note("shuffle");
        --mShufflesLeft;
    }
    void ShowHint() override { note("hint"); }
    void SetShuffles(int n) { mShufflesLeft = n; }
};

// The controller (see FakeGameHost), also noting how many sounds had played by each call.
class RecordingHost : public FakeGameHost {
public:
    explicit RecordingHost(Harness& h) : harness(h), caseTimer(nullptr) {
        // The base class is given the address of a member of this object, so a host must stay
        // where it was made and not be copied.
        timer = &caseTimer;
        classicScore = 1234;
        reputation = 560;
    }
    Harness& harness;
    CaseTimer caseTimer;
    size_t soundsAtLastCall = 0;

    // Lets the board write into the host's own call list, so the order between a board action and
    // a host call can be checked.
    void Note(const std::string& what) { Record(what); }

protected:
    void Record(const std::string& call) override {
        FakeGameHost::Record(call);
        // Taken at every recorded call. If the list is exactly one longer after the click, then
        // the click sound came after the last call.
        soundsAtLastCall = harness.PlayedSounds().size();
    }
};

// Button ids are single bits, so the visible ones combine into one number: 1 | 4 = 5 means only
// those two, and 255 means all eight.
int VisibleMask(const GameUI& hud) {
    int mask = 0;
    for (const KestButton* b : hud.Buttons())
        if (b->IsVisible()) mask |= b->Id();
    return mask;
}

class GameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start<ArtApp>();
        ASSERT_TRUE(app->loaded) << app->mResourceManager->ErrorText();
        host = std::make_unique<RecordingHost>(h);
        board = std::make_unique<RecordingBoard>();
        // The host is looked up through the fixture at the time of the call, so the board's notes
        // go to the host of the running test.
        board->note = [this](const std::string& what) { host->Note(what); };
        host->tileBoard = board.get();
        hud = std::make_unique<GameUI>(host.get());
        h.Widgets().AddChild(hud.get());
    }
    void TearDown() override {
        // The display is detached while it still exists, then destroyed before the board and the
        // host it works with.
        if (app) h.Widgets().RemoveAllChildren();
        hud.reset();
        board.reset();
    }
    // Counts since the app started, so tests compare the count before and after a click.
    int Clicks() const {
        const auto sounds = h.PlayedSounds();
        return int(std::count(sounds.begin(), sounds.end(), std::string("SOUND_DEFAULT_CLICK")));
    }

    // Declared first and therefore destroyed last, after the display, the board and the host that
    // use the running app.
    Harness h;
    ArtApp* app = nullptr;
    std::unique_ptr<RecordingHost> host;
    std::unique_ptr<RecordingBoard> board;
    std::unique_ptr<GameUI> hud;
};

TEST_F(GameUITest, ButtonsAreMadeInOrderAtTheirPlaces) {
    struct Expected {
        int id, x, y;
        Image* face;
        int cel;
        std::string label;
    };
    // The order is that of creation and not of the ids: 16 comes before 8.
    const std::vector<Expected> expected = {
        {1, 300, 14, UI_BTN_GENERIC, 2, "Options"}, {2, 5, 547, UI_BTN_CASE, 0, ""},
        {4, 65, 553, UI_BTN_PHONE, 0, ""},          {16, 115, 553, UI_BTN_POWERUP, 0, ""},
        {8, 164, 553, UI_BTN_MAP, 0, ""},           {32, 235, 570, UI_BTN_GENERIC, 2, "undo"},
        {64, 335, 570, UI_BTN_GENERIC, 2, "shuffle"}, {128, 435, 570, UI_BTN_GENERIC, 2, "hint"},
    };
    ASSERT_EQ(hud->Buttons().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const KestButton* b = hud->Buttons()[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(b->Id(), expected[i].id);
        EXPECT_EQ(b->mX, expected[i].x);
        EXPECT_EQ(b->mY, expected[i].y);
        EXPECT_EQ(b->FaceImage(), expected[i].face);
        EXPECT_EQ(b->FaceCel(), expected[i].cel);
        EXPECT_EQ(b->mLabel, expected[i].label);
        EXPECT_TRUE(b->mGlowOn);
        EXPECT_EQ(hud->FindButton(expected[i].id), b);
        // A button without a label is an icon, and the icons are the ones that shift when pressed
        // and have a shadow cel; the labelled ones have -1 there.
        const bool icon = expected[i].label.empty();
        EXPECT_EQ(b->mPressShift, icon);
        EXPECT_EQ(b->mShadowCel, icon ? 1 : -1);
        EXPECT_EQ(b->IsDisabled(), expected[i].id == 4) << "only the phone waits for a call";
        // Ids from 32 up are the undo, shuffle and hint buttons, which share a fixed width and a
        // green label.
        if (expected[i].id >= 32) {
            EXPECT_EQ(b->mWidth, 90);
            EXPECT_EQ(b->mLabelColor, Color(84, 247, 62));
        }
    }
    // 3 is 1 | 2, the mask of two buttons. The search wants one exact id, so a combined mask finds
    // nothing.
    EXPECT_EQ(hud->FindButton(3), nullptr);
    EXPECT_TRUE(hud->FindButton(1)->IsThreeSlice()) << "sized to its label";
    ASSERT_NE(hud->GetTimeDisplay(), nullptr);
    EXPECT_EQ(hud->GetTimeDisplay()->mX, 450);
    EXPECT_EQ(hud->GetTimeDisplay()->mY, 22);
    EXPECT_EQ(hud->GetTimeDisplay()->Timer(), &host->caseTimer);
    EXPECT_EQ(hud->Mode(), HUD_MODE_CLASSIC);
    EXPECT_EQ(hud->mWidth, 800);
    EXPECT_EQ(hud->mHeight, 600);
}

TEST_F(GameUITest, EachModeShowsItsButtonsAndParts) {
    struct Row {
        int mode;
        int shown;
        const char* caption; // null: unchanged
        bool magnifier, bag, paper;
        int mapX;
    };
    // In modes 2 to 4 the map button moves to x = 10 although it is hidden there, since 8 is not
    // in their masks. Only mode 0 sets a background, and modes 0 and 1 leave the caption as it
    // was.
    const std::vector<Row> rows = {
        {0, 1 | 2 | 4, nullptr, false, false, true, 164},
        {1, 255, nullptr, true, true, false, 164},
        {2, 1 | 4, "Reconstruction", false, false, false, 10},
        {3, 1 | 4, "Interrogation", true, false, false, 10},
        {4, 1 | 4, "Pursuit", true, false, false, 10},
        {5, 1 | 32 | 64 | 128, "Classic Tessary", true, true, false, 164},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        // Each mode gets a new display, because parts switched on by one mode would stay on in the
        // next and hide what the row is meant to show.
        GameUI fresh(host.get());
        fresh.SetCaption("Harbour");
        fresh.SetMode(row.mode);
        EXPECT_EQ(fresh.Mode(), row.mode);
        EXPECT_EQ(VisibleMask(fresh), row.shown);
        EXPECT_EQ(fresh.Caption(), row.caption ? row.caption : "Harbour");
        EXPECT_TRUE(fresh.ShowsTopBar());
        EXPECT_TRUE(fresh.ShowsBottomBar());
        EXPECT_TRUE(fresh.GetTimeDisplay()->IsVisible());
        EXPECT_EQ(fresh.ShowsMagnifier(), row.magnifier);
        EXPECT_EQ(fresh.ShowsEvidenceBag(), row.bag);
        EXPECT_EQ(fresh.ShowsMapPaper(), row.paper);
        EXPECT_EQ(fresh.FindButton(8)->mX, row.mapX);
        EXPECT_EQ(fresh.Background(), row.mode == 0 ? UI_BACKGROUND : nullptr);
    }
}

TEST_F(GameUITest, PartsStayOnThroughLaterModes) {
    // The location board's display after a classic game and then a case.
    hud->SetMode(5);
    hud->SetMode(1);
    EXPECT_TRUE(hud->ShowsMagnifier());
    EXPECT_TRUE(hud->ShowsEvidenceBag());
    EXPECT_EQ(VisibleMask(*hud), 255) << "the case's buttons come back";
    // A mode that hides buttons shows them again first; parts it does not name stay.
    GameUI hud2(host.get());
    hud2.SetMode(0);
    hud2.SetMode(3);
    // The paper and the background come from mode 0. On a new display mode 3 shows neither, as the
    // table above has it.
    EXPECT_TRUE(hud2.ShowsMapPaper());
    EXPECT_EQ(hud2.Background(), UI_BACKGROUND);
    hud2.SetMode(2);
    // Mode 2 does not switch the magnifier on by itself; it is left over from mode 3.
    EXPECT_TRUE(hud2.ShowsMagnifier());
    EXPECT_EQ(VisibleMask(hud2), 1 | 4);
}

TEST_F(GameUITest, ClicksGoToTheHostAndSoundAfterwards) {
    struct Row {
        int id;
        bool classic;
        std::vector<std::string> calls;
        bool sound;
    };
    // A shuffle changes the clock by one minute, taken away in a case and added in a classic game.
    // The case file is the one button here without a click sound. The phone call is passed on
    // although its button starts out disabled.
    const std::vector<Row> rows = {
        {1, false, {"options"}, true},
        {2, false, {"case file"}, false},
        {4, false, {"phone"}, true},
        {8, false, {"leave"}, true},
        {32, false, {"undo"}, true},
        {64, false, {"shuffle", "minutes -1"}, true},
        {64, true, {"shuffle", "minutes 1"}, true},
        {128, false, {"hint"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        host->calls.clear();
        host->classic = row.classic;
        // Undo and shuffles are given back for every row, so an earlier row cannot leave the board
        // unable to act.
        board->SetUndoAvailable(true);
        board->SetShuffles(3);
        // The sound list is not cleared between rows, so the click is measured as a difference.
        const int before = Clicks();
        hud->ClickButton(row.id);
        EXPECT_EQ(host->calls, row.calls);
        EXPECT_EQ(Clicks() - before, row.sound ? 1 : 0);
        if (row.sound) {
            EXPECT_EQ(host->soundsAtLastCall, h.PlayedSounds().size() - 1) << "the click sounds last";
        }
    }
}

TEST_F(GameUITest, TheBreakthroughButtonAsksTheLocationBoard) {
    hud->ClickButton(16);
    EXPECT_EQ(h.PlayedSounds(), std::vector<std::string>{"SOUND_DEFAULT_CLICK"}) << "no location board yet";
    LocationBoard location(host.get());
    host->locationBoard = &location;
    hud->ClickButton(16);
    // An empty board refuses the breakthrough with its own sound; the click follows.
    const std::vector<std::string> expected = {"SOUND_DEFAULT_CLICK", "SOUND_NEGATIVE", "SOUND_DEFAULT_CLICK"};
    EXPECT_EQ(h.PlayedSounds(), expected);
    // The host outlives this local board, so its pointer is cleared before the board goes away.
    host->locationBoard = nullptr;
}

TEST_F(GameUITest, UndoShuffleAndHintAdjustButtonsAndTime) {
    board->SetUndoAvailable(true);
    hud->ClickButton(32);
    EXPECT_TRUE(hud->FindButton(32)->IsDisabled()) << "the undo chance was used";

    // The first click leaves one shuffle and the button stays enabled; the second leaves none and
    // disables it.
    board->SetShuffles(2);
    hud->ClickButton(64);
    EXPECT_FALSE(hud->FindButton(64)->IsDisabled());
    hud->ClickButton(64);
    EXPECT_TRUE(hud->FindButton(64)->IsDisabled()) << "the last shuffle";
    host->calls.clear();
    hud->ClickButton(64);
    EXPECT_TRUE(host->calls.empty()) << "no shuffle left: no charge either";

    // The hint changes the clock even when the board finds nothing, and even without a board.
    for (bool classic : {false, true}) {
        host->classic = classic;
        // The clock is reset for each mode, so the five seconds are measured from 60000 both
        // times: down to 55000 in a case, up to 65000 in a classic game.
        host->caseTimer.Reset(60000);
        hud->ClickButton(128);
        EXPECT_EQ(host->caseTimer.Remaining(), classic ? 65000 : 55000);
    }
    host->tileBoard = nullptr;
    host->classic = false;
    host->calls.clear();
    host->caseTimer.Reset(60000);
    // With no tile board, undo and shuffle change nothing and make no calls, so the 5000 missing
    // below come from the hint alone.
    for (int id : {32, 64, 128}) hud->ClickButton(id);
    EXPECT_TRUE(host->calls.empty());
    EXPECT_EQ(host->caseTimer.Remaining(), 55000);
}

TEST_F(GameUITest, AnOwnerlessDisplayDoesNothing) {
    GameUI orphan(nullptr);
    const size_t before = h.PlayedSounds().size();
    // Every button is clicked without a host. None may fail, and none may play even the click
    // sound.
    for (const KestButton* b : orphan.Buttons()) orphan.ClickButton(b->Id());
    EXPECT_EQ(h.PlayedSounds().size(), before);
    EXPECT_EQ(orphan.GetTimeDisplay()->Timer(), nullptr);
}

TEST_F(GameUITest, ScenesByIndexAndTheBarForAnythingElse) {
    EXPECT_EQ(SceneImagePath(0), "data/scenes/alley_scene");
    EXPECT_EQ(SceneImagePath(9), "data/scenes/lab_scene");
    EXPECT_EQ(SceneImagePath(18), "data/scenes/trainstation_scene");
    EXPECT_EQ(SceneImagePath(19), "data/scenes/truckstop_scene");
    // Valid scenes are 0 to 19. The values just past the end, below zero and far outside all fall
    // back to the bar.
    for (int outside : {20, 21, -1, 1000}) EXPECT_EQ(SceneImagePath(outside), "data/scenes/bar_scene");

    // The loader returns a plain pointer, which the unique_ptr takes over. These copies are the
    // reference for the pixel checks below.
    std::unique_ptr<MemoryImage> bar(app->LoadImageFile("data/scenes/bar_scene"));
    std::unique_ptr<MemoryImage> alley(app->LoadImageFile("data/scenes/alley_scene"));
    ASSERT_TRUE(bar && alley);
    hud->SetSceneBackground(0);
    ASSERT_NE(hud->SceneImage(), nullptr);
    EXPECT_EQ(hud->Background(), hud->SceneImage());
    EXPECT_EQ(hud->SceneImage()->PixelAt(400, 200), alley->PixelAt(400, 200));
    hud->SetSceneBackground(20);
    ASSERT_NE(hud->SceneImage(), nullptr);
    EXPECT_EQ(hud->SceneImage()->Width(), bar->Width());
    // Three heights are compared, because a matching width alone would not show that the picture
    // is the bar.
    for (int y : {10, 200, 500}) EXPECT_EQ(hud->SceneImage()->PixelAt(400, y), bar->PixelAt(400, y));

    // The map's paper background stays until a scene replaces it.
    hud->SetMode(0);
    EXPECT_EQ(hud->Background(), UI_BACKGROUND);
    hud->SetSceneBackground(3);
    EXPECT_EQ(hud->Background(), hud->SceneImage());
}

TEST_F(GameUITest, LeavingATileClearsOnlyItsOwnMagnifier) {
    TessaryTile a(board.get(), nullptr, nullptr, nullptr), b(board.get(), nullptr, nullptr, nullptr);
    hud->SetMagnifiedTile(&a, true);
    hud->SetMagnifiedTile(&b, true);
    // The pointer can enter b before the message that it left a arrives. That late message must
    // not take away b's magnifier, so a tile clears it only if it is the one shown.
    hud->SetMagnifiedTile(&a, false);
    EXPECT_EQ(hud->MagnifiedTile(), &b);
    hud->SetMagnifiedTile(&b, false);
    EXPECT_EQ(hud->MagnifiedTile(), nullptr);
}

TEST_F(GameUITest, PulseDisableAndShowByMask) {
    hud->PulseButton(4, -1);
    EXPECT_TRUE(hud->FindButton(4)->IsPulsing());
    // The phone button starts out disabled, so it is enabled here; the check of all the buttons
    // further down counts on that too.
    hud->SetButtonsDisabled(4, false);
    hud->ClickButton(4);
    EXPECT_FALSE(hud->FindButton(4)->IsPulsing()) << "a click ends the pulse";
    hud->SetButtonsDisabled(32 | 64 | 128, true);
    // Only the three buttons in the mask may change, so the phone enabled above has to stay
    // enabled.
    for (const KestButton* b : hud->Buttons()) EXPECT_EQ(b->IsDisabled(), b->Id() >= 32);
    hud->ShowButtons(2 | 8, false);
    // Hiding takes just the named bits away: 255 without 2 and 8 leaves 245.
    EXPECT_EQ(VisibleMask(*hud), 255 & ~(2 | 8));
}

} // namespace
