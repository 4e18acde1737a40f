#pragma once
// Harness: runs a real application on the headless backend, the way a player would, for tests.
//
//   Harness h;                                   // temporary XDG folders, manual clock, seeds
//   MyApp& app = h.Start<MyApp>(ctor args...);   // constructs, sets the headless backend, Initialize
//   h.Step(100);                                 // 100 ticks of 10 ms, a frame after each (1 s)
//   h.ClickWidget(button);                       // move, press and release on its centre
//   h.Key(KEYCODE_LEFT); h.Type("Jane");         // keys to the focused widget
//   EXPECT_EQ(h.MessageBoxes().size(), 0u);
//   h.SaveFrame("/tmp/shot.png");                // what the screen shows now
//
// Time: the process clock is a ManualClock that only the harness moves. Tick(n) advances it
// 10 ms and runs one update tick, n times, without drawing; Frame() draws one frame (fractional
// update, Draw, DrawOnTop) as the window would; Step(n) is n × (Tick then Frame), which is how
// the game runs at 100 Hz. Rules that finish in Draw need frames, so prefer Step.
//
// Input goes through the backend's event queue and the application's own input processing, and
// is delivered at once (no tick passes). Press/Release/Click take screen coordinates.
//
// Folders: XDG_CONFIG_HOME and XDG_DATA_HOME point into a fresh temporary folder for the
// harness's lifetime (settings and saves land there), restored and removed afterwards. data.pak
// and other relative data paths resolve against the build folder (PELLORIN_BUILD_DIR), unless
// Options::dataFolder says otherwise. Random generators are seeded with Options::seed before and
// after Initialize, so runs repeat exactly.
//
// The application is destroyed (its settings written) by Stop() or the harness's destructor.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "framework/app/SexyAppBase.h"
#include "framework/backend/headless/HeadlessBackend.h"
#include "framework/graphics/Image.h"
#include "framework/util/Clock.h"
#include "framework/widgets/Widget.h"
#include "tests/support/TestFolder.h"

namespace Sexy {

class WidgetManager;

class Harness {
public:
    struct Options {
        uint32_t seed = 12345;      // for NextRandom and the C library's rand
        uint32_t clockStart = 1000; // the manual clock's first reading
        int refreshRate = 60;       // what the headless display reports
        std::string dataFolder;     // empty: the build folder
        // Called on the application after construction and before Initialize (settings to seed,
        // fields to change).
        std::function<void(SexyAppBase&)> beforeInitialize;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Constructs the application, gives it the headless backend and initialises it.
    template <typename App, typename... Args>
    App& Start(Args&&... args) {
        auto app = std::make_unique<App>(std::forward<Args>(args)...);
        App& ref = *app;
        Start(std::unique_ptr<SexyAppBase>(std::move(app)));
        return ref;
    }
    void Start(std::unique_ptr<SexyAppBase> app);
    // Where data.pak and other relative data paths resolve for the next Start (ends with "/").
    void SetDataFolder(const std::string& folder) { mOptions.dataFolder = folder; }
    // Destroys the application (settings are written); the folders stay until the harness goes.
    void Stop();

    // These need a started application (they throw std::logic_error otherwise).
    SexyAppBase& App() const;
    HeadlessBackend& Backend() const;
    bool Started() const { return mApp != nullptr; }
    WidgetManager& Widgets() const;
    ManualClock& Clock() { return mClock; }

    // --- time
    void Tick(int n = 1);
    void Frame();
    void Step(int n = 1);
    // Steps until `done` holds (checked before each step); false if it did not within maxTicks.
    bool StepUntil(const std::function<bool()>& done, int maxTicks = 10000);
    // Runs the application's own main-loop pass after moving the clock by `milliseconds`.
    int RunLoopAfter(uint32_t milliseconds);

    // --- input, in screen coordinates
    void MoveMouse(int x, int y);
    void Press(int x, int y, int button = MOUSE_LEFT, int clicks = 1);
    void Release(int x, int y, int button = MOUSE_LEFT);
    void Click(int x, int y, int button = MOUSE_LEFT);
    void DoubleClick(int x, int y);
    // Clicks the centre of a widget (its absolute position plus half its size).
    void ClickWidget(const Widget* widget, int button = MOUSE_LEFT);
    static Point CentreOf(const Widget* widget);
    void Wheel(int notches);
    void Key(int keyCode);    // down and up
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);
    void Type(const std::string& text); // one character event per byte (Latin-1)
    void Send(const InputEvent& event); // any event, delivered at once

    // --- what came out (empty before Start; message boxes and sounds survive Stop)
    const MemoryImage& FrameImage() const { return Backend().LastFrame(); }
    bool SaveFrame(const std::string& path) const;
    std::vector<HeadlessBackend::MessageBox> MessageBoxes() const;
    std::vector<std::string> PlayedSounds() const;

    const std::string& ConfigHome() const { return mConfigHome; }
    const std::string& DataHome() const { return mDataHome; }

private:
    Options mOptions;
    ManualClock mClock;
    Sexy::Clock* mPreviousClock = nullptr;
    std::unique_ptr<TestFolder> mRoot;
    std::string mConfigHome, mDataHome;
    bool mHadConfigHome = false, mHadDataHome = false;
    std::string mOldConfigHome, mOldDataHome;
    std::unique_ptr<SexyAppBase> mApp;
    HeadlessBackend* mBackend = nullptr;
    // What the last application showed and played, kept when it is stopped.
    std::vector<HeadlessBackend::MessageBox> mStoppedBoxes;
    std::vector<std::string> mStoppedSounds;
};

} // namespace Sexy
