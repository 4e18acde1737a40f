/*
 * Owns one application at a time and drives it by hand: the clock moves only through Tick and
 * RunLoopAfter, and input goes through Send. The constructor redirects the process-wide
 * environment, clock and random seeds; the destructor puts back the environment and the clock.
 * Start replaces a running application, and Stop saves its sounds and message boxes before
 * destroying it. Since that state belongs to the process, harnesses with overlapping lifetimes
 * must end in reverse order.
 */
#include "tests/support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>
#include "framework/audio/SoundManager.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"

namespace Sexy {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options)
    : mOptions(std::move(options)), mClock(mOptions.clockStart),
      mRoot(std::make_unique<TestFolder>("pellorin-harness")) {
    mConfigHome = mRoot->Path("config");
    mDataHome = mRoot->Path("data");
    std::filesystem::create_directories(mConfigHome);
    std::filesystem::create_directories(mDataHome);

    // The old value is copied before setenv can invalidate the pointer. The flag tells a variable
    // that was unset from one that was set but empty.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        mHadConfigHome = true;
        mOldConfigHome = old;
    }
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
        mHadDataHome = true;
        mOldDataHome = old;
    }
    setenv("XDG_CONFIG_HOME", mConfigHome.c_str(), 1);
    setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);

    mPreviousClock = SetClock(&mClock);
    SeedRandom(mOptions.seed);
    SeedCRandom(mOptions.seed);
}

Harness::~Harness() {
    // The application must go first: it writes its settings on destruction, and they belong in the
    // temporary folders, which `mRoot` keeps until after this body.
    Stop();
    SetClock(mPreviousClock);
    if (mHadConfigHome) setenv("XDG_CONFIG_HOME", mOldConfigHome.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    if (mHadDataHome) setenv("XDG_DATA_HOME", mOldDataHome.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

SexyAppBase& Harness::App() const {
    if (!mApp) throw std::logic_error("harness: no application started (call Start first)");
    return *mApp;
}

HeadlessBackend& Harness::Backend() const {
    if (!mBackend) throw std::logic_error("harness: no application started (call Start first)");
    return *mBackend;
}

void Harness::Start(std::unique_ptr<SexyAppBase> app) {
    // Stop fills the two kept lists from the previous application, so they are cleared after it,
    // not before.
    Stop();
    mStoppedBoxes.clear();
    mStoppedSounds.clear();
    mApp = std::move(app);
    auto backend = std::make_unique<HeadlessBackend>();
    backend->SetRefreshRate(mOptions.refreshRate);
    // The plain pointer is taken before ownership moves to the application, and is valid only as
    // long as the application lives.
    mBackend = backend.get();
    mApp->SetBackend(std::move(backend));
    mApp->mPakBaseFolder = mOptions.dataFolder.empty() ? std::string(PELLORIN_BUILD_DIR) + "/" : mOptions.dataFolder;
    if (mOptions.beforeInitialize) mOptions.beforeInitialize(*mApp);
    SeedRandom(mOptions.seed);
    SeedCRandom(mOptions.seed);
    mApp->Initialize();
    // Seeding again makes the first draw after Start independent of how many numbers Initialize
    // used.
    SeedRandom(mOptions.seed);
    SeedCRandom(mOptions.seed);
}

void Harness::Stop() {
    // A second Stop changes nothing, so the sounds and boxes kept by the first remain readable.
    if (!mApp) return;
    mStoppedSounds = mApp->mSoundManager->PlayedSounds();
    mStoppedBoxes = mBackend->MessageBoxes();
    mBackend = nullptr; // owned by the application
    mApp.reset();
}

WidgetManager& Harness::Widgets() const {
    if (!App().mWidgetManager) throw std::logic_error("harness: the application has no widget manager");
    return *App().mWidgetManager;
}

std::vector<HeadlessBackend::MessageBox> Harness::MessageBoxes() const {
    return mBackend ? mBackend->MessageBoxes() : mStoppedBoxes;
}

void Harness::Tick(int n) {
    for (int i = 0; i < n; ++i) {
        // The clock moves first, so that input and update both see the new time.
        mClock.Advance(SexyAppBase::kTickMs);
        App().ProcessInput();
        App().UpdateTick();
    }
}

void Harness::Frame() { App().DrawFrame(); }

void Harness::Step(int n) {
    for (int i = 0; i < n; ++i) {
        Tick();
        Frame();
    }
}

// Checks once more after the last step: `maxTicks` of 3 allows three steps and four checks, and 0
// just evaluates `done`.
bool Harness::StepUntil(const std::function<bool()>& done, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

int Harness::RunLoopAfter(uint32_t milliseconds) {
    // One jump of the clock, unlike Tick's fixed steps; how many updates follow is left to the
    // application's loop.
    mClock.Advance(milliseconds);
    return App().StepMainLoop();
}

void Harness::Send(const InputEvent& event) {
    Backend().Queue(event);
    App().ProcessInput();
}

void Harness::MoveMouse(int x, int y) {
    InputEvent e;
    e.type = InputEvent::MOUSE_MOVE;
    e.x = x;
    e.y = y;
    Send(e);
}

void Harness::Press(int x, int y, int button, int clicks) {
    // The move comes first, so the pointer is already at the spot when the button event arrives.
    MoveMouse(x, y);
    InputEvent e;
    e.type = InputEvent::MOUSE_DOWN;
    e.x = x;
    e.y = y;
    e.button = button;
    e.clicks = clicks;
    Send(e);
}

void Harness::Release(int x, int y, int button) {
    MoveMouse(x, y);
    InputEvent e;
    e.type = InputEvent::MOUSE_UP;
    e.x = x;
    e.y = y;
    e.button = button;
    Send(e);
}

void Harness::Click(int x, int y, int button) {
    Press(x, y, button);
    Release(x, y, button);
}

// Sends eight events, a move before each button event. The first press carries a click count of 1,
// the second 2, and the clock stands still throughout.
void Harness::DoubleClick(int x, int y) {
    Click(x, y);
    Press(x, y, MOUSE_LEFT, 2);
    Release(x, y);
}

Point Harness::CentreOf(const Widget* widget) {
    Point at = widget->AbsolutePosition();
    // Integer division rounds down: a widget at x 100 with width 75 gives 100 + 37 = 137.
    return Point{at.x + widget->mWidth / 2, at.y + widget->mHeight / 2};
}

void Harness::ClickWidget(const Widget* widget, int button) {
    Point c = CentreOf(widget);
    Click(c.x, c.y, button);
}

void Harness::Wheel(int notches) {
    InputEvent e;
    e.type = InputEvent::MOUSE_WHEEL;
    e.delta = notches;
    Send(e);
}

void Harness::KeyDown(int keyCode) {
    InputEvent e;
    e.type = InputEvent::KEY_DOWN;
    e.key = keyCode;
    Send(e);
}

void Harness::KeyUp(int keyCode) {
    InputEvent e;
    e.type = InputEvent::KEY_UP;
    e.key = keyCode;
    Send(e);
}

void Harness::Key(int keyCode) {
    KeyDown(keyCode);
    KeyUp(keyCode);
}

// Sends characters only, without key down or up. A letter that takes two bytes in UTF-8 arrives as
// two events.
void Harness::Type(const std::string& text) {
    for (char c : text) {
        InputEvent e;
        e.type = InputEvent::KEY_CHAR;
        e.ch = c;
        Send(e);
    }
}

// Throws like Backend when no application is running, so save the frame before Stop.
bool Harness::SaveFrame(const std::string& path) const { return WritePngFile(FrameImage(), path); }

std::vector<std::string> Harness::PlayedSounds() const {
    return mApp ? mApp->mSoundManager->PlayedSounds() : mStoppedSounds;
}

} // namespace Sexy
