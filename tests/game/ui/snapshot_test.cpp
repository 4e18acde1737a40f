// Draws a screen with a button, a dialog and scrolling text through a real widget tree, keeps it
// as PNG for a look by eye, and checks that each part left its mark.
#include <cstdlib>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/ui/UiTestSupport.h"
#include "ui/ConfirmDialog.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"
#include "ui/ScrollingText.h"

using namespace Sexy;

namespace {
class Backdrop : public Widget {
public:
    Backdrop() { Resize(0, 0, 800, 600); }
    void Draw(Graphics* g) override {
        g->SetColor(Color(196, 186, 160));
        g->FillRect(0, 0, mWidth, mHeight);
    }
};

bool IsBackdrop(uint32_t argb, int darkenedBy = 0) {
    const Color c = Color::FromARGB(argb);
    return std::abs(c.r - (196 - darkenedBy)) <= 2 && std::abs(c.g - (186 - darkenedBy)) <= 2;
}
} // namespace

TEST(Snapshot, ButtonDialogAndScrollingText) {
    uitest::KitResources resources;
    WidgetManager widgets(800, 600);
    Backdrop backdrop;
    widgets.AddChild(&backdrop);

    uitest::ButtonEvents events;
    KestButton button(UI_BTN_GENERIC, 0, 1, &events);
    button.mLabel = "Open the case file";
    button.SizeToLabel();
    button.MoveTo(40, 40);
    button.mGlowOn = true;
    button.SetGlowMap(0);
    backdrop.AddChild(&button);

    KestButton highlighted(UI_BTN_GENERIC, 0, 2, &events);
    highlighted.mLabel = "^f0f319^Map";
    highlighted.SetButtonWidth(90);
    highlighted.MoveTo(40, 90);
    highlighted.SetHighlighted(true);
    backdrop.AddChild(&highlighted);

    ScrollingText text(
        "Case 14: the Harbour ledger. The night shift found the warehouse door open and the ledger "
        "gone. Nobody on the street had seen a thing, which on that street meant everybody had. "
        "Three trucks came and went that were on nobody's list. The owner was abroad, the watchman "
        "asleep, and the dog, for once, had not barked at all.",
        resources.Font10());
    text.SetBounds(40, 160, 220, 120);
    text.mColor = Color(30, 30, 40);
    backdrop.AddChild(&text);

    button.StartPulse(-1); // keeps glowing under the dialog, which takes the mouse away
    widgets.MouseMove(50, 50);
    for (int i = 0; i < 30; ++i) widgets.UpdateTick();

    uitest::DialogEvents owner;
    DialogManager dialogs(&owner, &widgets);
    ConfirmDialog* confirm = dialogs.ShowConfirmDialog("Close this case and return to the main menu?", 1);
    for (int i = 0; i < 55; ++i) widgets.UpdateTick();

    uitest::Frame frame;
    widgets.DrawScreen(frame.g.get());
    const std::string path = uitest::SavePng(frame.image, "ui_snapshot.png");
    std::cout << "snapshot: " << path << "\n";

    // The button's face and the dialog's frame replaced the backdrop; the text drew dark ink.
    EXPECT_FALSE(IsBackdrop(frame.At(button.mX + 2, button.mY + 12)));
    const Rect box = confirm->Box();
    EXPECT_FALSE(IsBackdrop(frame.At(box.x + 1, box.y + 1)));
    EXPECT_TRUE(IsBackdrop(frame.At(box.x - 5, box.y + box.height + 5)));
    // The pulsing glow lights the backdrop beside the button, where the face does not reach.
    EXPECT_GT(button.Glow(), 0.5);
    EXPECT_FALSE(IsBackdrop(frame.At(button.mX - 5, button.mY + button.mHeight / 2)));
    int inked = 0;
    for (int y = 160; y < 280; ++y)
        for (int x = 40; x < 244; ++x) inked += Color::FromARGB(frame.At(x, y)).r < 120 ? 1 : 0;
    EXPECT_GT(inked, 200);
    EXPECT_TRUE(text.VerticalBar()->IsVisible());
    dialogs.DeleteAll();
    widgets.RemoveChild(&backdrop);
}
