// The interface kit drawn with the game's own art and fonts, as a player would see it: a story
// dialog and the credits over the backdrop, saved as PNG in the build folder to look at.
#include <gtest/gtest.h>

#include "res/Res.h"
#include "app/TessaryApp.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/Shots.h"
#include "ui/DialogManager.h"
#include "ui/KestDialog.h"
#include "ui/StoryDialog.h"

namespace Sexy {
namespace {

class QuietListener : public KestDialogListener {};

// The share of pixels in a rectangle that are not the black backdrop.
double InkIn(const MemoryImage& frame, const Rect& r) {
    int inked = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            inked += (frame.PixelAt(x, y) & 0xffffff) != 0 ? 1 : 0;
    return double(inked) / (r.width * r.height);
}

TEST(RealArt, StoryDialogOnTheBackdrop) {
    test::DataFolder data({"data/logos/corvane", "data/logos/korvell"});  // straight to the screens
    Harness h(data.HarnessOptions());
    TessaryApp& app = h.Start<TessaryApp>();
    ASSERT_TRUE(test::WaitForTitleMenu(h, app));
    ASSERT_TRUE(app.mResourceManager->LoadGroup("Title") && BindTitleResources(app.mResourceManager))
        << app.mResourceManager->ErrorText();
    app.GetMainMenu()->SetVisible(false); // the dialog alone on the backdrop

    QuietListener listener;
    DialogManager dialogs(&listener);
    StoryDialog* story = dialogs.ShowStoryDialog(
        "The night shift found the warehouse door open and the ledger gone. Nobody on Harrow Street "
        "saw a thing.", 7);
    h.Step(60);  // past the fade-in
    SaveShot(h, "real_art_story.png");

    const Rect box = story->Box();
    EXPECT_GT(InkIn(h.FrameImage(), box), 0.9);  // the frame is painted over the whole box
    EXPECT_EQ(InkIn(h.FrameImage(), Rect(0, 0, 100, 100)), 0.0);
    dialogs.DeleteAll();
    Paks().Clear();
}

} // namespace
} // namespace Sexy
