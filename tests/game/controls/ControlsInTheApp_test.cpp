// The standard controls driven the way a player drives them: a real application on the headless
// backend, the game's own art, clicks, drags and typing through the harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/Res.h"
#include "app/TessaryApp.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/Harness.h"
#include "tests/support/Shots.h"

namespace Sexy {
namespace {

// Collects what the controls report, in the order it arrives, so a test can compare whole
// sequences and notice an extra or missing call. The slider's and edit field's ids are dropped;
// the checkbox's is kept with its state.
struct Heard : CheckboxListener, SliderListener, EditListener {
    void TickChanged(int id, bool checked) override { ticks.push_back({id, checked}); }
    void SliderMoved(int, double fraction) override { fractions.push_back(fraction); }
    void EditTextEntered(int, const std::string& text) override { entered.push_back(text); }
    std::vector<std::pair<int, bool>> ticks;
    std::vector<double> fractions;
    std::vector<std::string> entered;
};

class ControlsInTheApp : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start<TessaryApp>();
        // The UI_ images and the font the test uses are bound here. A failed assertion in SetUp
        // makes gtest skip the test body, so the controls are not built on unbound art.
        ASSERT_TRUE(app->mResourceManager->LoadGroup("Title") && BindTitleResources(app->mResourceManager));
    }
    void TearDown() override {
        h.Widgets().RemoveAllChildren();
        h.Stop();
        Paks().Clear();
    }
    Harness h;
    TessaryApp* app = nullptr;
    Heard heard;
};

TEST_F(ControlsInTheApp, CheckboxSliderAndEditFieldAnswerThePlayer) {
    Checkbox box(UI_CHK_GREEN, UI_CHK_GREEN, 3, &heard);
    // One sheet holds both states side by side: the left half is unchecked, the right half
    // checked. A sheet 40 wide gives source rectangles starting at 0 and 20, each 20 wide.
    box.mUncheckedRect = Rect(0, 0, UI_CHK_GREEN->Width() / 2, UI_CHK_GREEN->Height());
    box.mCheckedRect = Rect(UI_CHK_GREEN->Width() / 2, 0, UI_CHK_GREEN->Width() / 2, UI_CHK_GREEN->Height());
    box.Resize(100, 100, UI_CHK_GREEN->Width() / 2, UI_CHK_GREEN->Height());
    Slider slider(UI_SLIDER_TRACK, UI_SLIDER_THUMB, 4, &heard);
    slider.MoveTo(100, 200);
    EditWidget edit(5, &heard);
    edit.SetFont(FONT_OCRA_10);
    edit.SetMaxChars(10);
    edit.Resize(100, 300, 200, 24);
    for (Widget* w : std::initializer_list<Widget*>{&box, &slider, &edit}) h.Widgets().AddChild(w);
    h.Step(2);

    h.ClickWidget(&box);
    h.ClickWidget(&box);
    EXPECT_EQ(heard.ticks, (std::vector<std::pair<int, bool>>{{3, true}, {3, false}}));

    // Grab the thumb, drag it to the far right end of the track.
    const Point thumb{slider.mX + slider.ThumbX() + slider.ThumbWidth() / 2, slider.mY + slider.mHeight / 2};
    h.Press(thumb.x, thumb.y);
    // The pointer ends 50 pixels past the track, so an exact 1.0 also proves that the fraction is
    // clamped at the end.
    h.MoveMouse(slider.mX + slider.mWidth + 50, thumb.y);
    h.Release(slider.mX + slider.mWidth + 50, thumb.y);
    ASSERT_FALSE(heard.fractions.empty());
    EXPECT_DOUBLE_EQ(heard.fractions.back(), 1.0);
    EXPECT_DOUBLE_EQ(slider.GetValue(), 1.0);

    h.ClickWidget(&edit);
    h.Type("Inspector Vale");  // longer than the field takes
    // Of "Inspector Vale" the ten-character limit keeps "Inspector " with its trailing space.
    // Backspace takes that space away, and Return then reports the nine letters left.
    h.Key(KEYCODE_BACK);
    h.Key(KEYCODE_RETURN);
    EXPECT_EQ(heard.entered, (std::vector<std::string>{"Inspector"}));
    h.Step(1);
    SaveShot(h, "controls_in_the_app.png");
}

} // namespace
} // namespace Sexy
