// Dialogs in a running application: the owner is a screen that reaps from its own Update, input
// and frames go through the headless backend, sounds through the mixer.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/audio/SoundManager.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/Harness.h"
#include "ui/ConfirmDialog.h"
#include "ui/CreditsDialog.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"

using namespace Sexy;

namespace {

// A screen that opens dialogs the way the game's screens do.
class OwnerScreen : public Widget, public uitest::DialogEvents {
public:
    OwnerScreen() : dialogs(this) { Resize(0, 0, 800, 600); }
    void Update() override {
        Widget::Update();
        ++updates;
        dialogs.ReapClosedDialogs(UpdateCount());
    }
    void Draw(Graphics* g) override {
        g->SetColor(Color(70, 60, 50));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    DialogManager dialogs;
    int updates = 0;
};

class DialogFlow : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Start<SexyAppBase>();
        PcmBuffer click;
        click.samples.assign(400, 1000);
        SOUND_DEFAULT_CLICK = harness.App().mSoundManager->AddSound(click, "click");
        harness.Widgets().AddChild(&screen);
    }
    void TearDown() override {
        screen.dialogs.DeleteAll();
        harness.Widgets().RemoveChild(&screen);
        SOUND_DEFAULT_CLICK = 0;
    }
    Harness harness;
    uitest::KitResources resources;
    OwnerScreen screen;
};

} // namespace

TEST_F(DialogFlow, ConfirmFromOpenToReaped) {
    ConfirmDialog* dialog = screen.dialogs.ShowConfirmDialog("Issue the warrant now?", 13);
    harness.Step(60);
    EXPECT_EQ(dialog->Alpha(), 255);
    harness.Click(10, 10); // outside the box: swallowed
    EXPECT_TRUE(screen.results.empty());

    harness.ClickWidget(dialog->Buttons()[0]);
    EXPECT_EQ(screen.results, (std::vector<std::pair<int, int>>{{13, 0}}));
    const auto sounds = harness.PlayedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "click"), sounds.end());

    ASSERT_TRUE(harness.StepUntil([&] { return screen.dialogs.IsEmpty(); }, 200));
    EXPECT_EQ(screen.closed, std::vector<int>{13});
    EXPECT_EQ(harness.Widgets().Children().size(), 1u);
}

TEST_F(DialogFlow, CreditsFreezeTheOwnerAndScroll) {
    CreditsDialog* credits = screen.dialogs.ShowCreditsDialog(8);
    const int before = screen.updates;
    harness.Step(400);
    EXPECT_EQ(screen.updates, before); // frozen: no updates, so no reaping either
    // One 0.4-pixel step per drawn frame.
    EXPECT_NEAR(credits->ScrollPosition(), credits->Box().y + credits->Box().height - 400 * 0.4, 1e-6);
    uitest::SavePng(harness.FrameImage(), "ui_credits.png");

    harness.ClickWidget(credits->Buttons()[0]);
    harness.Step(1);
    EXPECT_GT(screen.updates, before);
    ASSERT_TRUE(harness.StepUntil([&] { return screen.dialogs.IsEmpty(); }, 200));
    EXPECT_EQ(screen.results, (std::vector<std::pair<int, int>>{{8, 3}}));
}
