// A steady screen costs no allocation per frame: the widget passes, the frame's Graphics and the
// game's widgets reuse what they hold. Global new and delete are counted in this test program.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "res/Res.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/game/ui/UiTestSupport.h"
#include "tests/support/Harness.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/ScrollingText.h"
#include "ui/StoryDialog.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace Sexy;

namespace {

class Backdrop : public Widget {
public:
    Backdrop() { Resize(0, 0, 800, 600); }
    void Draw(Graphics* g) override {
        g->SetColor(Color(60, 52, 40));
        g->FillRect(0, 0, mWidth, mHeight);
    }
};

} // namespace

TEST(FrameAllocations, ASteadyScreenAllocatesNothingPerFrame) {
    Harness harness;
    harness.Start<SexyAppBase>();
    uitest::KitResources resources;
    Backdrop backdrop;
    harness.Widgets().AddChild(&backdrop);

    // A HUD's buttons: one lit under the mouse, one pulsing, the rest still.
    uitest::ButtonEvents events;
    std::vector<std::unique_ptr<KestButton>> buttons;
    for (int i = 0; i < 8; ++i) {
        auto button = std::make_unique<KestButton>(UI_BTN_GENERIC, 0, i, &events);
        button->mLabel = i == 0 ? "A label longer than any short string" : "Button " + std::to_string(i);
        button->mFont = resources.Font10();
        button->SizeToLabel();
        button->SetGlowMap(0);
        button->mGlowOn = true;
        button->MoveTo(20 + (i % 4) * 190, 20 + (i / 4) * 40);
        harness.Widgets().AddChild(button.get());
        buttons.push_back(std::move(button));
    }
    // Lit before the dialog comes and freezes them: one under the mouse, one pulsing.
    harness.MoveMouse(Harness::CentreOf(buttons[0].get()).x, Harness::CentreOf(buttons[0].get()).y);
    buttons[1]->StartPulse(-1);
    harness.Step(40);
    ASSERT_EQ(buttons[0]->Glow(), 1.0);
    // A long scrolled text, and a story dialog with wrapped text over it all.
    std::string story;
    while (story.size() < 2000) story += "The ^c08040^lamp^ffffff^ in the study was still warm when the inspector came in. ";
    ScrollingText text(story, resources.Font10());
    text.SetBounds(40, 150, 300, 200);
    harness.Widgets().AddChild(&text);
    uitest::DialogEvents dialogEvents;
    DialogManager dialogs(&dialogEvents);
    StoryDialog* dialog = dialogs.ShowStoryDialog("A muddy print by the cold hearth. " + story.substr(0, 300), 4);
    ASSERT_EQ(dialog->Buttons().size(), 1u);
    KestButton* ok = dialog->Buttons()[0];
    harness.Step(60); // the fade in done
    harness.MoveMouse(Harness::CentreOf(ok).x, Harness::CentreOf(ok).y);
    ok->StartPulse(-1);
    harness.Step(450); // every step of a whole pulse seen once
    ASSERT_TRUE(ok->IsPulsing());
    const int presented = harness.Backend().FramesPresented();

    gAllocations = 0;
    gCounting = true;
    harness.Step(100);
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(harness.Backend().FramesPresented(), presented + 100); // the pulse moves on

    dialogs.DeleteAll();
    harness.Widgets().RemoveAllChildren();
}
