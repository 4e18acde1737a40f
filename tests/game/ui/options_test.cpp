// The options dialog in a real application: labels, mute, the screen mode, the tutorial switch and
// the way back to the menu, clicked as a player clicks them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/TessaryApp.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "res/Res.h"
#include "tests/support/Harness.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/OptionsDialog.h"
#include "ui/OptionsHost.h"

namespace Sexy {
namespace {

// SetShowTutorial stores the new state as well as logging it, so a later ShowsTutorial answers
// with the last value set. The calls vector keeps requests in order, repeats included.
struct RecordingHost : OptionsHost {
    bool profile = true;
    bool tutorial = true;
    std::vector<std::string> calls;
    bool HasCurrentProfile() const override { return profile; }
    bool ShowsTutorial() const override { return tutorial; }
    void SetShowTutorial(bool show) override {
        tutorial = show;
        calls.push_back(show ? "tutorial on" : "tutorial off");
    }
    void ExitToMenu() override { calls.push_back("exit to menu"); }
};

// A screen of coloured noise that changes with its seed, to tell what shows through from below.
class NoiseBoard : public Widget {
public:
    NoiseBoard() : mImage(800, 600) {
        Resize(0, 0, 800, 600);
        Reseed(1);
    }
    void Reseed(uint32_t seed) {
        // The three shifts below form a xorshift generator, which stays at zero for good once its
        // state is zero. The + 1 keeps seed 0 usable. The state runs on from pixel to pixel, so
        // another seed changes the whole picture and the same seed repeats it exactly.
        uint32_t x = seed * 2654435761u + 1;
        for (int y = 0; y < 600; ++y)
            for (int i = 0; i < 800; ++i) {
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                mImage.SetPixel(i, y, 0xff000000u | (x & 0xffffffu));
            }
        mImage.BitsChanged();
    }
    void Draw(Graphics* g) override { g->DrawImage(&mImage, 0, 0); }

private:
    MemoryImage mImage;
};

// Results and closings go into separate lists, so a test can tell a dialog that closed with an
// answer from one that merely closed. Only the dialog's id is kept, not the result code.
struct Closed : KestDialogListener {
    std::vector<int> results, closed;
    void OnDialogResult(KestDialog* d, int) override { results.push_back(d->GetDialogId()); }
    void OnDialogClosed(KestDialog* d) override { closed.push_back(d->GetDialogId()); }
};

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start<TessaryApp>();
        // Binding runs only when the group has loaded. A failure here is fatal, so the test body
        // is skipped, but TearDown still runs.
        ASSERT_TRUE(app->mResourceManager->LoadGroup("Title") && BindTitleResources(app->mResourceManager));
        SetTheOptionsHost(&host);
    }
    // The order matters: the global host pointer is cleared before the fixture's host goes away,
    // and the dialogs are destroyed while the widget tree and the application still exist. The
    // paks are cleared last, after the harness has stopped.
    void TearDown() override {
        SetTheOptionsHost(nullptr);
        dialogs.reset();
        h.Widgets().RemoveAllChildren();
        h.Stop();
        Paks().Clear();
    }
    OptionsDialog* Open(bool mainMenuDisabled, bool quitWithoutConfirmation) {
        // A second call builds the new manager before the old one is destroyed. Both report to the
        // same Closed object, so its lists grow over several openings within a test.
        dialogs = std::make_unique<DialogManager>(&closed);
        OptionsDialog* d = dialogs->ShowOptionsDialog(14, mainMenuDisabled, quitWithoutConfirmation);
        h.Step(60);
        return d;
    }
    // Unlike h.Step(n), this also reaps closed dialogs after each step, which the tests rely on to
    // see OnDialogClosed.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            h.Step();
            if (dialogs) dialogs->ReapClosedDialogs(i);
        }
    }
    Harness h;
    TessaryApp* app = nullptr;
    RecordingHost host;
    Closed closed;
    std::unique_ptr<DialogManager> dialogs;
};

TEST(OptionsLabels, PercentagesShowTheStoredWholeValue) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "SOUND 0%"}, {0.5, "SOUND 50%"}, {0.857, "SOUND 85%"}, {0.855, "SOUND 85%"},
        {0.29, "SOUND 29%"}, {0.58, "SOUND 58%"}, {1.0, "SOUND 100%"}};
    for (const auto& [volume, label] : cases) EXPECT_EQ(OptionsDialog::SoundLabel(volume), label) << volume;
    EXPECT_EQ(OptionsDialog::MusicLabel(0.29), "MUSIC 29%");
}

TEST_F(OptionsTest, ButtonsStandWhereTheBoxPutsThemAndNameWhatTheySwitchTo) {
    // Muting has to come before Open: the button's label and its half alpha are both expected from
    // the state at opening.
    app->Mute();
    OptionsDialog* d = Open(true, false);
    const Rect box = d->Box();
    EXPECT_EQ(box.x, 400 - 217);
    EXPECT_EQ(box.y, 300 - 131);
    // Offsets are relative to the box, whose corner is at 183, 169. Button 2 is therefore expected
    // at x 183 + 46 = 229 and y 169 + 122 = 291.
    struct Row { int id; const char* label; int x, y; };
    const Row rows[] = {{2, "UNMUTE ALL", 46, 122}, {4, app->mIsWindowed ? "FULL SCREEN" : "WINDOWED", 46, 175},
                        {7, "HIDE TUTORIAL", 46, 208},  {3, "MAIN MENU", 253, 142},
                        {6, "CREDITS", 253, 175},       {5, "CLOSE", 253, 208}};
    for (const Row& row : rows) {
        KestButton* b = d->FindButton(row.id);
        ASSERT_NE(b, nullptr) << row.id;
        EXPECT_EQ(b->mLabel, row.label);
        EXPECT_EQ(b->mX, box.x + row.x) << row.id;
        EXPECT_EQ(b->mY, box.y + row.y) << row.id;
        EXPECT_EQ(b->mWidth, 131);
    }
    EXPECT_EQ(d->FindButton(2)->Alpha(), 128);
    EXPECT_TRUE(d->FindButton(3)->IsDisabled());
    EXPECT_EQ(d->MusicSlider()->mX, box.x + 184);
    EXPECT_EQ(d->SoundSlider()->mY, box.y + 54);
    EXPECT_TRUE(h.SaveFrame(std::string(PELLORIN_BUILD_DIR) + "/options_dialog.png"));

    // Unmuting changes the label, not the half alpha it opened with.
    h.ClickWidget(d->FindButton(2));
    EXPECT_FALSE(app->IsMuted());
    EXPECT_EQ(d->FindButton(2)->mLabel, "MUTE ALL");
    EXPECT_EQ(d->FindButton(2)->Alpha(), 128);
    // The disabled main-menu button does nothing.
    h.ClickWidget(d->FindButton(3));
    h.Step(5);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(OptionsTest, TheBoardBelowShowsOnlyThroughTheShadeAroundTheOpaqueFrame) {
    NoiseBoard board;
    h.Widgets().AddChild(&board);
    // The board is a local, so it must leave the tree before it is destroyed; TearDown would be
    // too late. Being declared after the board, this guard runs first on every way out, including
    // the early return of a failed ASSERT.
    struct Leave {
        WidgetManager& widgets;
        Widget& board;
        ~Leave() { widgets.RemoveChild(&board); }
    } leave{h.Widgets(), board};
    OptionsDialog* d = Open(false, false);
    h.Step(60);
    const Rect opaque = d->OpaqueFrameArea();
    ASSERT_FALSE(opaque.IsEmpty()) << "the faded-in frame has an opaque middle";
    EXPECT_TRUE(Rect(0, 0, 800, 600).Intersection(d->FrameRect()).Intersection(opaque) == opaque);

    auto frameOver = [&](uint32_t seed) {
        board.Reseed(seed);
        h.Widgets().MarkDirty();
        h.Frame();
        // Returning an image by value lets the frames of both seeds be compared after later frames
        // have been drawn.
        return MemoryImage(h.FrameImage());
    };
    const MemoryImage first = frameOver(1), second = frameOver(2);
    // The same noise gives the same frame; other noise changes every shaded pixel and none
    // under the opaque middle.
    EXPECT_EQ(std::memcmp(frameOver(1).Bits(), first.Bits(), 800 * 600 * 4), 0);
    // Pixels inside the frame's rectangle but outside its opaque middle count in neither total,
    // since the frame's edge may be partly transparent.
    int shownThrough = 0, shadedSame = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool same = first.PixelAt(x, y) == second.PixelAt(x, y);
            if (opaque.Contains(x, y))
                shownThrough += same ? 0 : 1;
            else if (!d->FrameRect().Contains(x, y))
                shadedSame += same ? 1 : 0;
        }
    EXPECT_EQ(shownThrough, 0);
    // The dark shade keeps a little of the board: most pixels around the frame differ.
    EXPECT_LT(shadedSame, 800 * 600 / 4);

    // While it fades the frame is not opaque, and the whole board is shaded.
    d->SetAlpha(200);
    EXPECT_TRUE(d->OpaqueFrameArea().IsEmpty());
}

TEST_F(OptionsTest, WithoutAProfileThereIsNoTutorialSwitch) {
    host.profile = false;
    OptionsDialog* d = Open(false, false);
    EXPECT_EQ(d->FindButton(7), nullptr);
}

TEST_F(OptionsTest, TutorialSwitchAndSlidersReachTheControllerAndTheApplication) {
    OptionsDialog* d = Open(false, false);
    h.ClickWidget(d->FindButton(7));
    EXPECT_EQ(d->FindButton(7)->mLabel, "SHOW TUTORIAL");
    h.ClickWidget(d->FindButton(7));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tutorial off", "tutorial on"}));
    d->SliderMoved(OptionsDialog::SLIDER_SOUND, 0.29);
    d->SliderMoved(OptionsDialog::SLIDER_MUSIC, 0.5);
    EXPECT_DOUBLE_EQ(app->SfxVolume(), 0.29);
    EXPECT_DOUBLE_EQ(app->MusicVolume(), 0.5);
}

TEST_F(OptionsTest, MainMenuAsksFirstAndNoKeepsTheOptionsOpen) {
    OptionsDialog* d = Open(false, false);
    h.ClickWidget(d->FindButton(3));
    h.Step(60);
    // The question belongs to the options dialog's own manager, not to the fixture's.
    ASSERT_EQ(d->OwnDialogs()->Dialogs().size(), 1u);
    KestDialog* confirm = d->OwnDialogs()->Dialogs().front();
    // The answers are delivered by hand to the same dialog. "No" has to be tried first, because
    // "Yes" starts the fade-out that the check after "No" must not find.
    d->OnDialogResult(confirm, 1); // "No"
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(d->IsFadingOut());
    d->OnDialogResult(confirm, 0); // "Yes"
    EXPECT_EQ(host.calls, (std::vector<std::string>{"exit to menu"}));
    EXPECT_TRUE(d->IsFadingOut());
}

TEST_F(OptionsTest, ClassicMainMenuLeavesAtOnceAndCloseReportsNoResult) {
    OptionsDialog* d = Open(false, true);
    h.ClickWidget(d->FindButton(3));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"exit to menu"}));
    Step(80);
    EXPECT_TRUE(closed.results.empty());
    EXPECT_EQ(closed.closed, (std::vector<int>{14}));

    OptionsDialog* again = Open(false, false);
    h.ClickWidget(again->FindButton(5));
    Step(80);
    EXPECT_TRUE(closed.results.empty());
    EXPECT_EQ(closed.closed, (std::vector<int>{14, 14}));
}

} // namespace
} // namespace Sexy
