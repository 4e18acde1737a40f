#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include "framework/app/Paths.h"
#include "framework/app/SexyAppBase.h"
#include "framework/backend/Backend.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

// Counts what the loop does to it; optionally quits after some ticks.
class CountingWidget : public Widget {
public:
    int ticks = 0, frames = 0, draws = 0, clicks = 0;
    float lastFraction = 0;
    bool animating = false; // asks for a frame on every frame, as an animation does
    std::string typed;
    std::vector<int> keys;
    std::function<void()> onDraw;
    void Update() override {
        Widget::Update();
        ++ticks;
    }
    void UpdateByFraction(float f) override {
        ++frames;
        lastFraction = f;
        if (animating) RequestRedraw();
    }
    void Draw(Graphics* g) override {
        ++draws;
        g->SetColor(Color(10, animating ? draws * 7 % 256 : 200, 30));
        g->FillRect(0, 0, mWidth, mHeight);
        if (onDraw) onDraw();
    }
    void MouseRelease(int, int) override { ++clicks; }
    void KeyDown(int key) override { keys.push_back(key); }
    void KeyChar(char c) override { typed += c; }
};

class LoopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start<SexyAppBase>();
        widget.Resize(100, 50, 200, 100);
        app->mWidgetManager->AddChild(&widget);
    }
    void TearDown() override {
        if (h.App().mWidgetManager) h.App().mWidgetManager->RemoveAllChildren();
    }
    Harness h;
    SexyAppBase* app = nullptr;
    CountingWidget widget;
};

TEST_F(LoopFixture, TicksFollowTheElapsedTimeInTenMillisecondSteps) {
    struct Step {
        uint32_t elapsed;
        int ticks; // run by this pass of the loop
    };
    const Step steps[] = {
        {0, 0}, {9, 0}, {1, 1}, {35, 3}, {5, 1}, {10, 1}, {19, 1}, {1, 1},
        {10000, SexyAppBase::kMaxCatchUpTicks}, // a stall runs a few ticks, not a thousand
        {10, 1},                                // and leaves no debt behind
        {4294967295u, SexyAppBase::kMaxCatchUpTicks},
    };
    h.RunLoopAfter(0); // starts the loop's clock
    int total = widget.ticks;
    for (const Step& s : steps) {
        EXPECT_EQ(h.RunLoopAfter(s.elapsed), s.ticks) << s.elapsed;
        total += s.ticks;
        EXPECT_EQ(widget.ticks, total);
    }
    EXPECT_EQ(app->TicksRun(), total);
}

TEST_F(LoopFixture, EachPassOfAMovingScreenDrawsOneFrameWithTheRefreshFraction) {
    widget.animating = true;
    struct Case {
        int refresh;
        float fraction;
    };
    const Case cases[] = {{50, 1.6667f}, {60, 1.6667f}, {75, 1.3333f}, {100, 1.0f}, {120, 1.0f}, {0, 1.6667f}};
    for (const Case& c : cases) {
        h.Backend().SetRefreshRate(c.refresh);
        EXPECT_NEAR(app->FrameFraction(), c.fraction, 1e-3) << c.refresh;
        int frames = h.Backend().FramesPresented();
        h.RunLoopAfter(10);
        EXPECT_EQ(h.Backend().FramesPresented(), frames + 1);
        EXPECT_NEAR(widget.lastFraction, c.fraction, 1e-3) << c.refresh;
    }
}

TEST_F(LoopFixture, NothingIsDrawnWhileMinimisedButTimeRunsOn) {
    h.RunLoopAfter(0); // starts the loop's clock
    int frames = h.Backend().FramesPresented(), draws = widget.draws;
    h.Backend().SetMinimised(true);
    EXPECT_EQ(h.RunLoopAfter(50), 5);
    EXPECT_EQ(h.Backend().FramesPresented(), frames);
    EXPECT_EQ(widget.draws, draws);
    h.Backend().SetMinimised(false);
    h.RunLoopAfter(10);
    EXPECT_EQ(h.Backend().FramesPresented(), frames + 1);
    EXPECT_EQ(widget.draws, draws + 1);
}

TEST_F(LoopFixture, AStillScreenIsNotPresentedAgainUntilSomethingChanges) {
    CountingWidget other;
    other.Resize(400, 300, 50, 50);
    app->mWidgetManager->AddChild(&other);
    struct Change {
        const char* what;
        std::function<void()> make;
        bool looksDifferent; // only then does the window get the frame
    };
    InputEvent move;
    move.type = InputEvent::MOUSE_MOVE;
    move.x = move.y = 5;
    const Change changes[] = {
        {"a redraw request", [&] { other.RequestRedraw(); }, false},
        {"a move", [&] { other.MoveTo(410, 300); }, true},
        {"a field written directly", [&] { other.mY = 320; }, true},
        {"a resize", [&] { other.Resize(410, 320, 60, 50); }, true},
        {"hiding", [&] { other.SetVisible(false); }, true},
        {"showing", [&] { other.SetVisible(true); }, true},
        {"raising a child", [&] { app->mWidgetManager->AddChild(&widget); }, false},
        {"input", [&] { h.Backend().Queue(move); }, false},
        {"an overlay", [&] { other.RequestDrawOnTop(); }, false},
        // The window may have lost what it showed.
        {"a restored window", [&] {
             h.Backend().SetMinimised(true);
             h.Backend().SetMinimised(false);
         }, true},
    };
    h.RunLoopAfter(0);
    for (const Change& c : changes) {
        h.RunLoopAfter(10); // settles whatever came before
        const int presented = h.Backend().FramesPresented(), draws = widget.draws;
        const int ticks = widget.ticks, frames = widget.frames;
        for (int pass = 0; pass < 20; ++pass) h.RunLoopAfter(10);
        EXPECT_EQ(h.Backend().FramesPresented(), presented) << "still, before " << c.what;
        EXPECT_EQ(widget.draws, draws) << "still, before " << c.what;
        // Time runs on: ticks and the per-frame step do not stop with the drawing.
        EXPECT_EQ(widget.ticks, ticks + 20);
        EXPECT_EQ(widget.frames, frames + 20);
        c.make();
        h.RunLoopAfter(10);
        EXPECT_EQ(widget.draws, draws + 1) << c.what;
        const int shown = presented + (c.looksDifferent ? 1 : 0);
        EXPECT_EQ(h.Backend().FramesPresented(), shown) << c.what;
        h.RunLoopAfter(10);
        EXPECT_EQ(widget.draws, draws + 1) << "once only: " << c.what;
        EXPECT_EQ(h.Backend().FramesPresented(), shown) << "once only: " << c.what;
    }
    // The harness draws whenever asked, still or not.
    const int presented = h.Backend().FramesPresented();
    h.Step(3);
    EXPECT_EQ(h.Backend().FramesPresented(), presented + 3);
    app->mWidgetManager->RemoveChild(&other);
}

TEST_F(LoopFixture, OnlyTheChangedPartOfAFrameTravelsToTheWindow) {
    h.RunLoopAfter(0);
    EXPECT_EQ(h.Backend().LastChanges(), (std::vector<Rect>{Rect(0, 0, 800, 600)})); // the first, whole
    widget.MoveTo(130, 50); // 30 pixels to the right
    h.RunLoopAfter(10);
    ASSERT_FALSE(h.Backend().LastChanges().empty());
    Rect reach = h.Backend().LastChanges()[0];
    for (const Rect& r : h.Backend().LastChanges()) {
        const int x0 = std::min(reach.x, r.x), y0 = std::min(reach.y, r.y);
        const int x1 = std::max(reach.x + reach.width, r.x + r.width);
        const int y1 = std::max(reach.y + reach.height, r.y + r.height);
        reach = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // The strips the widget left and entered, within the bands of its rows.
    EXPECT_EQ(reach.x, 100);
    EXPECT_EQ(reach.x + reach.width, 330);
    EXPECT_LE(reach.y, 50);
    EXPECT_GE(reach.y + reach.height, 150);
    EXPECT_LE(reach.height, 100 + 2 * 16);
    // What the window holds is the whole new frame all the same.
    const MemoryImage& shown = h.FrameImage();
    const MemoryImage& drawn = *app->Frame();
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) differing += shown.PixelAt(x, y) != drawn.PixelAt(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(shown.PixelAt(120, 60) & 0xffffff, 0u);
    EXPECT_EQ(shown.PixelAt(320, 60) & 0xffffff, 0x0ac81eu);
}

TEST_F(LoopFixture, AStillScreenSleepsOutEachFrameInsteadOfSpinning) {
    // Headless presents claim to wait for the display; a pass that presents nothing must wait
    // on its own. Sleeping moves the manual clock, so the loop's ticks still come on time.
    h.Backend().mOnSleep = [&](int ms) { h.Clock().Advance(uint32_t(ms)); };
    h.Backend().SetRefreshRate(60);
    widget.onDraw = nullptr;
    int passes = 0;
    struct Quitter : Widget {
        std::function<void()> onFrame;
        void UpdateByFraction(float) override { onFrame(); }
    } quitter;
    quitter.onFrame = [&] {
        if (++passes >= 60 || widget.ticks >= 100) app->Quit();
    };
    app->mWidgetManager->AddChild(&quitter);
    app->Run();
    app->mWidgetManager->RemoveChild(&quitter);
    EXPECT_EQ(h.Backend().FramesPresented(), 1); // the first frame only
    // Every pass after the presented first one and before the quitting last one slept a frame.
    EXPECT_EQ(h.Backend().SleptMilliseconds(), 58 * (1000 / 60));
    EXPECT_GE(widget.ticks, 58 * (1000 / 60) / 10);
}

TEST_F(LoopFixture, FramesShowTheWidgets) {
    h.Step(2);
    const MemoryImage& frame = h.FrameImage();
    ASSERT_EQ(frame.Width(), 800);
    ASSERT_EQ(frame.Height(), 600);
    EXPECT_EQ(frame.PixelAt(150, 80) & 0xffffff, 0x0ac81eu);
    EXPECT_EQ(frame.PixelAt(10, 10) & 0xffffff, 0u); // cleared to black each frame
    const std::string path = h.DataHome() + "/shot.png";
    ASSERT_TRUE(h.SaveFrame(path));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    auto decoded = DecodeImage(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->PixelAt(150, 80), frame.PixelAt(150, 80));
}

TEST_F(LoopFixture, RunReturnsAfterQuitAndTheCloseEventQuits) {
    // The manual clock only moves when told: the widget moves it as it draws.
    widget.animating = true;
    widget.onDraw = [&] {
        h.Clock().Advance(10);
        if (widget.draws == 30) app->Quit();
    };
    app->Run();
    EXPECT_EQ(widget.draws, 30);
    EXPECT_GE(widget.ticks, 28);
    EXPECT_TRUE(app->IsShuttingDown());
}

TEST_F(LoopFixture, TheWindowsCloseButtonEndsTheLoop) {
    InputEvent quit;
    quit.type = InputEvent::QUIT;
    h.Backend().Queue(quit);
    app->Run();
    EXPECT_TRUE(app->IsShuttingDown());
    EXPECT_EQ(widget.draws, 0);
}

TEST_F(LoopFixture, HarnessInputReachesTheWidgets) {
    h.ClickWidget(&widget);
    EXPECT_EQ(widget.clicks, 1);
    EXPECT_EQ(Harness::CentreOf(&widget), (Point{200, 100}));
    h.Click(5, 5); // outside: nothing
    EXPECT_EQ(widget.clicks, 1);
    EXPECT_EQ(app->mWidgetManager->FocusWidget(), &widget);
    h.Key(KEYCODE_RIGHT);
    h.Type("Jane \xe9");
    EXPECT_EQ(widget.keys, (std::vector<int>{KEYCODE_RIGHT}));
    EXPECT_EQ(widget.typed, "Jane \xe9");
}

TEST_F(LoopFixture, ErrorBoxesAreRecordedWithTheFatalCaption) {
    app->ShowErrorBox("Critical filesystem error.");
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].caption, "FATAL ERROR");
    EXPECT_EQ(h.MessageBoxes()[0].text, "Critical filesystem error.");
    EXPECT_FALSE(app->IsShuttingDown());
    app->ReportResourceError(true);
    EXPECT_EQ(h.MessageBoxes().size(), 2u);
    EXPECT_TRUE(app->IsShuttingDown());
}

TEST_F(LoopFixture, ScreenModeChangesGoThroughTheBackend) {
    app->ChangeScreenMode(false);
    EXPECT_FALSE(app->mIsWindowed);
    EXPECT_FALSE(h.Backend().Windowed());
    app->ChangeScreenMode(true, app->UsesHardware3D(), false);
    EXPECT_TRUE(app->mIsWindowed);
    EXPECT_TRUE(h.Backend().Windowed());
}

TEST_F(LoopFixture, MissingImagesLoadAsNull) {
    EXPECT_EQ(app->LoadImageFile("data/logos/not_there"), nullptr);
}

TEST(LoadImageFile, PrefersPngAndFallsBackToJpg) {
    Harness h;
    // Files on disk in the data folder stand in for the archive.
    const std::string folder = h.DataHome() + "/";
    h.SetDataFolder(folder);
    MemoryImage red(3, 2), blue(5, 4);
    red.Clear(0xffff0000);
    blue.Clear(0xff0000ff);
    std::filesystem::create_directories(folder + "data/logos");
    ASSERT_TRUE(WritePngFile(red, folder + "data/logos/both.png"));
    ASSERT_TRUE(WritePngFile(blue, folder + "data/logos/both.jpg")); // PNG bytes, wrong name
    SexyAppBase& app = h.Start<SexyAppBase>();
    std::unique_ptr<MemoryImage> image(app.LoadImageFile("data/logos/both"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 3);
    std::filesystem::remove(folder + "data/logos/both.png");
    image.reset(app.LoadImageFile("data/logos/both"));
    ASSERT_TRUE(image); // decoders tell the formats apart by their bytes
    EXPECT_EQ(image->Width(), 5);
}

TEST(HarnessLife, WhatCameOutOutlivesTheApplication) {
    Harness h;
    EXPECT_TRUE(h.MessageBoxes().empty()); // nothing started yet: empty, not a crash
    EXPECT_TRUE(h.PlayedSounds().empty());
    EXPECT_THROW(h.Tick(), std::logic_error);
    h.Start<SexyAppBase>().ShowErrorBox("Error reading header block.");
    h.Stop();
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].text, "Error reading header block.");
    EXPECT_FALSE(h.Started());
}

TEST(App, GlobalPointerLivesWithTheApplication) {
    EXPECT_EQ(gSexyAppBase, nullptr);
    {
        Harness h;
        SexyAppBase& app = h.Start<SexyAppBase>();
        EXPECT_EQ(gSexyAppBase, &app);
    }
    EXPECT_EQ(gSexyAppBase, nullptr);
}

} // namespace
} // namespace Sexy
