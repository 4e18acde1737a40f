/*
 * Pins down how the button sizes itself from slices of its face, how its glow moves, what it
 * reports to its listener and which pixels it draws. Tests on the plain fixture call Update,
 * MouseEnter and Draw on the button directly, so one tick is one Update. Tests on the tree fixture
 * send mouse input through a WidgetManager, which picks the widget that hears it. Listener calls
 * land in the fixture's log in the order they arrive. Drawing tests probe single pixels of a
 * frame, while the last one compares whole frames with a second painter.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/ui/UiTestSupport.h"
#include "ui/KestButton.h"

using namespace Sexy;

namespace {

// A face of 60 x 24 pixels: caps of 20.
class ButtonTest : public ::testing::Test {
protected:
    // Fills the global art handles, so it has to outlive each button that draws from them. Members
    // of a derived fixture are destroyed before these two.
    uitest::KitResources resources;
    uitest::ButtonEvents events;
    Image* face() const { return UI_BTN_GENERIC; }
};

// Steps the button without a tree, so no mouse routing happens: hover and press exist only where a
// test calls the button's own handlers.
void Tick(KestButton& button, int ticks) {
    for (int i = 0; i < ticks; ++i) button.Update();
}

} // namespace

// A label 33 pixels wide needs 33 - 10 + 40 = 63, which is odd and stays. One of 34 needs 64 and
// becomes 65.
TEST_F(ButtonTest, SizeToLabelGivesAnOddThreeSliceWidth) {
    const std::string labels[] = {"", "Ok", "Yes", "Close", "Main Menu", "A rather long button label",
                                  "^ff0000^Coded^ffffff^ label"};
    for (const std::string& label : labels) {
        SCOPED_TRACE("label \"" + label + "\"");
        KestButton button(face(), 0, 1, &events);
        // Placed off the origin so that a sizing call that also moved the button would be noticed.
        button.MoveTo(7, 9);
        button.mLabel = label;
        button.SizeToLabel();
        // The last label carries colour codes that take no room on screen; measuring them as text
        // would ask for too wide a button.
        const int labelWidth = Graphics::StringWidthWithoutCodes(button.mFont, label);
        EXPECT_TRUE(button.IsThreeSlice());
        EXPECT_EQ(button.mWidth % 2, 1);
        EXPECT_EQ(button.mHeight, 24);
        EXPECT_EQ(button.mX, 7);
        EXPECT_EQ(button.mY, 9);
        if (labelWidth <= 10) {
            // Two caps, made odd.
            EXPECT_EQ(button.mWidth, 41);
        } else {
            // The caps hold 10 pixels of the label; slices cover the rest exactly, then odd.
            const int exact = labelWidth - 10 + 40;
            EXPECT_EQ(button.mWidth, exact % 2 == 1 ? exact : exact + 1);
            // The pixel added to make the width odd is not part of the slices. For a label of 34
            // the middle is 24, one tile of 20 and a remainder of 4, while the width is 65.
            EXPECT_EQ(button.MiddleTiles() * 20 + button.Remainder(), labelWidth - 10);
        }
    }
}

// The middle is what is left after two caps of 20. A request of 111 leaves 71, which is three
// whole tiles of 20 and a remainder of 11.
TEST_F(ButtonTest, SetButtonWidthTable) {
    struct Case {
        int requested, width;
        bool threeSlice;
        int middles, remainder;
    };
    const Case cases[] = {
        {60, 60, false, 0, 0}, // the cell's own width: the plain cell
        {10, 40, true, 0, 0},  // up to two caps gives two caps
        {40, 40, true, 0, 0},
        {45, 45, true, 0, 5},
        {100, 100, true, 3, 0},
        {111, 111, true, 3, 11},
        {200, 200, true, 8, 0}, // even widths stay even here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.requested));
        KestButton button(face(), 0, 1, &events);
        button.SetButtonWidth(c.requested);
        EXPECT_EQ(button.mWidth, c.width);
        EXPECT_EQ(button.IsThreeSlice(), c.threeSlice);
        // The plain cell has no middle to count, so the zeros in its row are not compared.
        if (c.threeSlice) {
            EXPECT_EQ(button.MiddleTiles(), c.middles);
            EXPECT_EQ(button.Remainder(), c.remainder);
        }
    }
    // Back to the cell's width after a stretch: plain again.
    KestButton button(face(), 0, 1, &events);
    // The first call leaves the button stretched, so the second has old slice state to clear and
    // not just a width to set.
    button.SetButtonWidth(100);
    button.SetButtonWidth(60);
    EXPECT_FALSE(button.IsThreeSlice());
}

// A cell 2 pixels wide cannot be cut into three slices of at least one pixel, and a button without
// a face has nothing to cut. Both calls must then leave the bounds and the plain state alone.
TEST_F(ButtonTest, SizingWithoutAFaceOrWithATinyCellDoesNothing) {
    auto tiny = uitest::MakeSolidImage(2, 12, 0xffffffff);
    KestButton tinyFace(tiny.get(), 0, 1, &events);
    KestButton noFace(2, &events);
    noFace.SetBounds(0, 0, 33, 17);
    for (KestButton* button : {&tinyFace, &noFace}) {
        const Rect before = button->Bounds();
        button->mLabel = "Label";
        button->SizeToLabel();
        button->SetButtonWidth(90);
        EXPECT_EQ(button->Bounds(), before);
        EXPECT_FALSE(button->IsThreeSlice());
    }
}

// The rise is 0.04 a tick, so 24 ticks give about 0.96 and the 25th reaches full. The exact
// comparison with 1.0 means the rise has to end on the limit itself, not within rounding of it.
TEST_F(ButtonTest, GlowRisesIn25TicksAndFallsAfterTheMouseLeaves) {
    KestButton button(face(), 0, 1, &events);
    button.mGlowOn = true;
    button.MouseEnter();
    Tick(button, 24);
    EXPECT_LT(button.Glow(), 1.0);
    Tick(button, 1);
    EXPECT_EQ(button.Glow(), 1.0);
    Tick(button, 50);
    EXPECT_EQ(button.Glow(), 1.0); // stays while hovered

    button.MouseLeave();
    Tick(button, 1);
    EXPECT_DOUBLE_EQ(button.Glow(), 0.975);
    // Starts at 1 because one falling tick has already run. The bound of 100 ends the loop if the
    // glow never gets to zero.
    int ticks = 1;
    while (button.Glow() > 0.0 && ticks < 100) {
        button.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 40); // 0.025 a tick, the last sliver dropped at once
    EXPECT_EQ(button.Glow(), 0.0);
}

// The entry starts a flash that runs to full by itself. Only on the 26th tick, with the flash over
// and no hover to hold it, does the glow begin to fall.
TEST_F(ButtonTest, AnEntryFlashesTheGlowToFullEvenIfTheMouseLeavesAtOnce) {
    KestButton button(face(), 0, 1, &events);
    button.mGlowOn = true;
    button.MouseEnter();
    button.MouseLeave();
    Tick(button, 25);
    EXPECT_EQ(button.Glow(), 1.0);
    EXPECT_FALSE(button.IsFlashing());
    Tick(button, 1);
    EXPECT_LT(button.Glow(), 1.0);
}

// 30 ticks are more than the 25 a full rise takes, so a glow that ignored the switch would show
// here.
TEST_F(ButtonTest, WithoutGlowOnNothingGlows) {
    KestButton button(face(), 0, 1, &events);
    button.MouseEnter();
    Tick(button, 30);
    EXPECT_EQ(button.Glow(), 0.0);
}

// The count is in ticks, each moving the glow by 0.01: up to 0.5 after 50, 1.0 after 100, then
// back to 0.5 when the 150 are used up. The next tick takes the ordinary 0.025 off.
TEST_F(ButtonTest, PulseRunsItsCountThenTheGlowFalls) {
    KestButton button(face(), 0, 1, &events);
    button.mGlowOn = true;
    button.StartPulse(150);
    Tick(button, 50);
    EXPECT_NEAR(button.Glow(), 0.5, 1e-9);
    Tick(button, 50);
    EXPECT_NEAR(button.Glow(), 1.0, 1e-9); // a pulse takes 100 ticks each way
    Tick(button, 50);
    EXPECT_NEAR(button.Glow(), 0.5, 1e-9);
    EXPECT_FALSE(button.IsPulsing());
    Tick(button, 1);
    EXPECT_NEAR(button.Glow(), 0.475, 1e-9); // falling at the normal pace

    // Pulsing overrides the hover rise.
    KestButton hovered(face(), 0, 1, &events);
    hovered.mGlowOn = true;
    hovered.MouseEnter();
    // Ten pulse ticks add 0.1, where the hover rise would have added 0.4, so the two cannot be
    // confused or summed unnoticed.
    hovered.StartPulse(10);
    Tick(hovered, 10);
    EXPECT_NEAR(hovered.Glow(), 0.1, 1e-9);
}

// A count of -1 never runs out. The 4 in the constructor is the face's cel and the 1 is the id,
// which is why the log reads "clicked 1".
TEST_F(ButtonTest, PulsingForeverEndsWithAClick) {
    KestButton button(face(), 4, 1, &events);
    button.mGlowOn = true;
    button.StartPulse(-1);
    Tick(button, 350);
    EXPECT_TRUE(button.IsPulsing());
    EXPECT_NEAR(button.Glow(), 0.5, 1e-6); // up, down, up, and halfway down again
    button.Click();
    EXPECT_FALSE(button.IsPulsing());
    EXPECT_EQ(events.log, std::vector<std::string>{"clicked 1"});
}

// After 30 ticks the entry flash is finished and the glow is full. A pulse starting there has no
// room to rise, so five ticks bring it to 0.95.
TEST_F(ButtonTest, StartPulseFromFullGlowGoesDown) {
    KestButton button(face(), 0, 1, &events);
    button.mGlowOn = true;
    button.MouseEnter();
    Tick(button, 30);
    button.StartPulse(5);
    Tick(button, 5);
    EXPECT_NEAR(button.Glow(), 0.95, 1e-9);
}

namespace {
// A button in a real widget tree, at (100, 100).
class ButtonInTree : public ButtonTest {
protected:
    // The tree is given a bare pointer while the fixture keeps the ownership.
    void SetUp() override {
        button = std::make_unique<KestButton>(face(), 0, 5, &events);
        button->MoveTo(100, 100);
        widgets.AddChild(button.get());
    }
    // Has to come before the members are destroyed: the button goes before the tree does, which
    // would leave the tree with a pointer to a dead widget.
    void TearDown() override { widgets.RemoveChild(button.get()); }
    WidgetManager widgets{800, 600};
    std::unique_ptr<KestButton> button;
};
} // namespace

// The move comes first because hovering is reported on entry, before any press. Each update tick
// with the button held down adds one "held", and the release may be at another point as long as it
// is over the button.
TEST_F(ButtonInTree, PressAndReleaseOverTheButtonClicks) {
    widgets.MouseMove(110, 110);
    widgets.MouseDown(110, 110, MOUSE_LEFT, 1);
    widgets.UpdateTick();
    widgets.UpdateTick();
    widgets.MouseUp(112, 111, MOUSE_LEFT);
    const std::vector<std::string> expected = {"hovered 5", "pressed 5 1", "held 5", "held 5", "clicked 5"};
    EXPECT_EQ(events.log, expected);
}

// One tick runs over the button and two run off it, so a single "held" shows that holding pauses
// outside. The release outside must still clear the pressed state.
TEST_F(ButtonInTree, PressLeaveReleaseGivesNoClickAndHoldingStopsOffTheButton) {
    widgets.MouseMove(110, 110);
    widgets.MouseDown(110, 110, MOUSE_LEFT, 1);
    widgets.UpdateTick();
    widgets.MouseMove(300, 300);
    widgets.UpdateTick();
    widgets.UpdateTick();
    widgets.MouseUp(300, 300, MOUSE_LEFT);
    EXPECT_EQ(events.Count("clicked 5"), 0);
    EXPECT_EQ(events.Count("pressed 5 1"), 1);
    EXPECT_EQ(events.Count("held 5"), 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonInTree, AnyMouseButtonClicksAndTheSignedCountIsPassedOn) {
    struct Case {
        MouseButton mouseButton;
        int clicks;
        std::string pressed;
    };
    // The number passed on tells the mouse buttons apart: a left double click gives 2, a single
    // right click -1 and a single middle click 3.
    const Case cases[] = {{MOUSE_LEFT, 2, "pressed 5 2"}, {MOUSE_RIGHT, 1, "pressed 5 -1"}, {MOUSE_MIDDLE, 1, "pressed 5 3"}};
    for (const Case& c : cases) {
        events.log.clear();
        widgets.MouseMove(105, 105);
        widgets.MouseDown(105, 105, c.mouseButton, c.clicks);
        widgets.MouseUp(105, 105, c.mouseButton);
        EXPECT_EQ(events.Count(c.pressed), 1) << c.pressed;
        EXPECT_EQ(events.Count("clicked 5"), 1) << c.pressed;
    }
}

// The log must stay wholly empty, so a disabled button does not even report the hover.
TEST_F(ButtonInTree, ADisabledButtonIsHalfTransparentAndDeaf) {
    button->SetDisabled(true);
    EXPECT_EQ(button->Alpha(), 128);
    widgets.MouseMove(110, 110);
    widgets.MouseDown(110, 110, MOUSE_LEFT, 1);
    widgets.MouseUp(110, 110, MOUSE_LEFT);
    EXPECT_TRUE(events.log.empty());
    button->SetDisabled(false);
    EXPECT_EQ(button->Alpha(), 255);
}

TEST_F(ButtonInTree, AListenerMayDeleteTheButtonFromItsClick) {
    struct Deleter : ButtonListener {
        // Points at the fixture's own unique_ptr, so the reset leaves the fixture's pointer null
        // and the test can see that the deletion took place.
        std::unique_ptr<KestButton>* owned;
        WidgetManager* widgets;
        void ButtonClicked(int) override {
            // The button leaves the tree before it is destroyed, since the tree knows it by bare
            // pointer. All of this runs inside the button's handling of the release, which
            // therefore must not touch its members after reporting the click.
            widgets->RemoveChild(owned->get());
            owned->reset();
        }
    } deleter;
    deleter.owned = &button;
    deleter.widgets = &widgets;
    button->SetListener(&deleter);
    widgets.MouseMove(110, 110);
    widgets.MouseDown(110, 110, MOUSE_LEFT, 1);
    widgets.MouseUp(110, 110, MOUSE_LEFT);
    EXPECT_EQ(button, nullptr);
    // This replacement was never added to the tree, so TearDown asks the tree to remove a widget
    // it does not hold.
    button = std::make_unique<KestButton>(face(), 0, 5, &events); // for TearDown
}

TEST_F(ButtonTest, DrawsTheFaceTheShadowAndTheDisabledAlpha) {
    uitest::Frame frame(200, 100);
    KestButton button(face(), 0, 1, &events);
    button.SetButtonWidth(100);
    button.Draw(frame.g.get());
    // A stretched face: left cap edge, tiled middle, right cap edge, 100 pixels in all.
    EXPECT_EQ(frame.At(0, 12), 0xff1d4d27u);
    EXPECT_EQ(frame.At(50, 12), 0xff3f8f4fu);
    EXPECT_EQ(frame.At(99, 12), 0xff1d4d27u);
    EXPECT_EQ(frame.At(100, 12), 0u);

    uitest::Frame faded(200, 100);
    KestButton disabled(face(), 0, 1, &events);
    disabled.SetDisabled(true);
    disabled.Draw(faded.g.get());
    EXPECT_EQ(faded.At(30, 12) >> 24, 128u); // drawn at alpha 128 over transparent black
    EXPECT_EQ(frame.g->State().color, Color::White()); // the state did not leak
}

// A press with the shift on moves the face by 2 pixels. The probe at (3, 3) is inside the notch
// either way: it is the notch's last pixel unshifted, and the image's (1, 1) when shifted, so only
// a shadow can colour it.
TEST_F(ButtonTest, ShadowAndPressShiftTable) {
    // Cell 0: a face with a transparent 4 x 4 notch at its top-left; cell 1: a black shadow.
    auto image = uitest::MakeCellImage(30, 20, 1, 2, {0xff2080c0, 0xff000000});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image->SetPixel(x, y, 0);
    image->BitsChanged();
    struct Case {
        bool pressed, pressShift;
        uint32_t atNotch, atShiftedOrigin;
    };
    const Case cases[] = {
        {false, false, 0xff000000, 0xff000000}, // the shadow shows through the notch
        {true, false, 0xff000000, 0xff000000},
        {false, true, 0xff000000, 0xff000000},
        {true, true, 0u, 0u},                   // pressed and shifted: no shadow, face moved
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pressed ? "pressed" : "released") + (c.pressShift ? " shifted" : ""));
        KestButton button(image.get(), 0, 1, &events);
        button.mShadowCel = 1;
        button.mPressShift = c.pressShift;
        if (c.pressed) button.MouseDown(3, 3, 1);
        uitest::Frame frame(40, 30);
        button.Draw(frame.g.get());
        EXPECT_EQ(frame.At(1, 1), c.atNotch);
        EXPECT_EQ(frame.At(3, 3), c.atShiftedOrigin);
        // The unshifted 30 x 20 face ends at (29, 19). Moved by 2, its last pixel lands on (31,
        // 21).
        EXPECT_EQ(frame.At(31, 21), c.pressed && c.pressShift ? 0xff2080c0u : 0u); // face reaches 2 px further
    }
}

// The graphics is asked for again before the second painting, and only ApplyCustomFace gives the
// button its bounds.
TEST_F(ButtonTest, CustomFaceBecomesTheFace) {
    KestButton button(9, &events);
    Graphics* g = button.BeginCustomFace(50, 20);
    ASSERT_NE(g, nullptr);
    g->SetColor(Color(200, 40, 40));
    g->FillRect(0, 0, 50, 20);
    // Repainting replaces the earlier face.
    g = button.BeginCustomFace(50, 20);
    g->SetColor(Color(40, 200, 40));
    g->FillRect(0, 0, 50, 20);
    button.ApplyCustomFace(Rect(10, 12, 50, 20));
    EXPECT_EQ(button.Bounds(), Rect(10, 12, 50, 20));
    EXPECT_EQ(button.FaceCel(), 0);
    uitest::Frame frame(80, 40);
    button.Draw(frame.g.get());
    // Draw works in the button's own coordinates: (25, 10) is the middle of the 50 x 20 face,
    // although the bounds start at (10, 12).
    EXPECT_EQ(frame.At(25, 10), Color(40, 200, 40).ToARGB());
}

// Green must gain more than twice what red gains, so an even brightening of the whole face would
// not pass.
TEST_F(ButtonTest, HighlightAddsGreen) {
    uitest::Frame plain(80, 40), lit(80, 40);
    KestButton a(face(), 0, 1, &events), b(face(), 0, 2, &events);
    b.SetHighlighted(true);
    a.Draw(plain.g.get());
    b.Draw(lit.g.get());
    const Color before = Color::FromARGB(plain.At(30, 12)), after = Color::FromARGB(lit.At(30, 12));
    EXPECT_GT(after.g - before.g, 60);
    EXPECT_GT(after.g - before.g, 2 * (after.r - before.r));
}

namespace {

// The glow's pop as first drawn, kept here as the judge of the look: the face and label painted
// at full alpha into a layer 1.2 times the button, that layer added over the screen, tinted by
// the glow and scaled by 1 + glow / 100 about the button's centre, once per pass.
// `sizeLikeIt` gives a fresh button the same slices.
void DrawPopAsDrawnFirst(Graphics* g, const KestButton& button, int offset,
                         const std::function<void(KestButton&)>& sizeLikeIt) {
    // The layer is larger than the button to leave room for the press shift: a 100 x 24 button
    // gets 120 x 28, the fraction of 28.8 being cut off.
    MemoryImage pop;
    pop.CreateBlank(static_cast<int>(button.mWidth * 1.2), static_cast<int>(button.mHeight * 1.2));
    {
        // The twin is never hovered or pulsed, so it paints no glow of its own into the layer. It
        // is not pressed either, which is why the caller passes the shift as an offset.
        KestButton twin(button.FaceImage(), button.FaceCel(), 0, nullptr);
        twin.mFont = button.mFont;
        // Runs after the font is set, because sizing measures the label, and before the label is
        // copied, because it writes the original label. The button's label may have changed since
        // it was sized.
        sizeLikeIt(twin);
        twin.mLabel = button.mLabel;
        twin.mLabelColor = button.mLabelColor;
        Graphics pg(&pop);
        pg.Translate(offset, offset);
        twin.Draw(&pg);
    }
    pop.BitsChanged();
    g->SaveState();
    const double glow = button.Glow();
    const float scale = static_cast<float>(1.0 + 0.01 * glow);
    // Odd sizes take half a pixel off the halved integer: a width of 63 gives 31 - 0.5 = 30.5, a
    // width of 100 gives 50.
    g->SetScale(scale, scale, button.mWidth / 2 - (button.mWidth % 2 ? 0.5f : 0.0f),
                button.mHeight / 2 - (button.mHeight % 2 ? 0.5f : 0.0f));
    // The glow enters both the tint and the alpha. At 0.5 and an effective alpha of 255, all four
    // values are 127.
    const int level = static_cast<int>(glow * 255);
    g->SetColor(Color(level, level, level, static_cast<int>(button.EffectiveAlpha() * glow)));
    g->SetTintImages(true);
    g->SetBlendMode(BLEND_ADDITIVE);
    for (int pass = 0; pass < button.mGlowPasses; ++pass) g->DrawImage(&pop, 0, 0);
    g->RestoreState();
}

// Compares all four channels, alpha included. For 0xff102030 and 0xff102233 the differences are 0,
// 0, 2 and 3, so the result is 3. The loops use the size of `a`, so both images need the same
// size.
int LargestChannelDifference(const MemoryImage& a, const MemoryImage& b) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const uint32_t p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
        }
    return worst;
}

} // namespace

// The glow comes out at 0.28 after 7 hover ticks and 0.48 after 12. The pulsing row starts from
// full and goes down for 37 ticks, to 0.63.
TEST_F(ButtonTest, TheGlowLooksAsItDidWhenPaintedAfreshEachFrame) {
    struct Case {
        const char* what;
        std::string label;
        int width;      // 0: sized to the label
        int hoverTicks; // glow rises 0.04 a tick from the entry
        int pulseTicks; // then pulses 0.01 a tick
        int passes;
        bool pressed;
        float x, y;     // where the button's parent puts it
        bool smooth;    // filtered transforms
        int tolerance;
    };
    const Case cases[] = {
        {"full glow, odd width", "Main Menu", 0, 30, 0, 1, false, 40, 30, false, 2},
        {"full glow, filtered", "Main Menu", 0, 30, 0, 1, false, 40, 30, true, 2},
        {"rising", "Play", 0, 7, 0, 1, false, 40, 30, true, 2},
        {"pulsing between steps", "Options", 0, 30, 37, 1, false, 40, 30, true, 2},
        {"even width, two passes", "", 100, 12, 0, 2, false, 40, 31, false, 2},
        {"pressed and shifted", "Quit", 0, 30, 0, 1, true, 40, 30, true, 2},
        {"between pixels: drawn as ever", "Help", 0, 9, 0, 1, false, 40.5f, 30.25f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Used for the button under test and for the twin, so both get the same slices. The label
        // goes in first because SizeToLabel reads it.
        auto size = [&c](KestButton& b) {
            b.mLabel = c.label;
            if (c.width > 0) b.SetButtonWidth(c.width);
            else b.SizeToLabel();
        };
        KestButton button(face(), 0, 1, &events);
        button.mFont = resources.Font10();
        size(button);
        button.mGlowOn = true;
        button.mGlowPasses = c.passes;
        button.mPressShift = true;
        button.MouseEnter();
        Tick(button, c.hoverTicks);
        if (c.pulseTicks > 0) {
            button.StartPulse(-1);
            Tick(button, c.pulseTicks);
        }
        // Pressed after the last tick, so the press cannot alter the glow the row asked for.
        if (c.pressed) button.MouseDown(5, 5, 1);
        ASSERT_GT(button.Glow(), 0.0);

        // Twice: the second draw comes from what the first one kept.
        for (int round = 0; round < 2; ++round) {
            uitest::Frame now(260, 110), then(260, 110);
            // Both frames need the same background, offset and filtering, or the comparison would
            // measure those instead of the glow.
            for (uitest::Frame* f : {&now, &then}) {
                f->image.Clear(0xff203040);
                f->g->TranslateF(c.x, c.y);
                f->g->SetSmoothTransforms(c.smooth);
            }
            button.Draw(now.g.get());
            const int passes = button.mGlowPasses;
            // With no passes the button draws everything except its glow, and the reference
            // painter adds that on top. The count has to be put back before that painter runs,
            // because it reads it too.
            button.mGlowPasses = 0;
            button.Draw(then.g.get());
            button.mGlowPasses = passes;
            DrawPopAsDrawnFirst(then.g.get(), button, c.pressed ? 2 : 0, size);
            EXPECT_LE(LargestChannelDifference(now.image, then.image), c.tolerance) << "round " << round;
            // The button is not sized again, so the longer label is drawn at the old width. The
            // row without a label repeats its drawing unchanged.
            if (round == 0 && !c.label.empty()) {
                // A new label is seen at once, not the kept picture of the old one.
                button.mLabel = c.label + "!";
            }
        }
    }
}
