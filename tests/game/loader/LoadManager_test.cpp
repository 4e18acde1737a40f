/*
 * Runs a LoadManager against the real data.pak and checks what its worker thread and the main
 * thread each do. A test starts the application on the shipped or an edited manifest, adds a
 * loader as a widget and calls StartLoading. The worker then loads and binds a group, while the
 * main thread's ticks report completion to the listener or show the error. The image handles,
 * sound handles and case database are globals shared by the tests, so the fixture clears them
 * first. Tests that need a half-loaded group stop the worker at a gate and must open it before
 * they wait for that worker.
 */
#include "app/LoadManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "res/Res.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/CaseDatabase.h"
#include "tests/game/loader/LoaderFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/Shots.h"

namespace {

using namespace Sexy;
using namespace loadertest;

// Where the bar lies on an 800 x 600 loader, for the scroll-bar image of data.pak (16-pixel cells).
constexpr int kCell = 16;
// Ten of the bar's twenty cells lie on each side of the window's middle, x = 400.
constexpr int kBarLeft = 400 - 10 * kCell;      // 240
constexpr int kBarRight = kBarLeft + 20 * kCell; // 560, exclusive
constexpr int kBarTop = 600 - 40;
constexpr int kFillLeft = kBarLeft + 2;
// Two pixels stay free at each end: 320 - 4 = 316, so a full bar's fill covers columns 242 to 557.
constexpr int kFillWidthMax = 20 * kCell - 4;
constexpr int kFillRow = kBarTop + 9; // the frame's middle cells are clear on this row

// The mask drops the alpha byte, so only red, green and blue are compared.
bool IsFillColour(uint32_t argb) { return (argb & 0xffffff) == 0x2c6d30; }

// The rightmost column of the fill colour on the row, -1 when there is none; fails the test on
// fill outside the bar.
int RightmostFill(const MemoryImage& frame, int row = kFillRow) {
    // Scans the whole row and not just the bar, so that stray fill elsewhere is caught. The
    // expectation below does not end the scan.
    int rightmost = -1;
    for (int x = 0; x < frame.Width(); ++x) {
        if (!IsFillColour(frame.PixelAt(x, row))) continue;
        EXPECT_TRUE(x >= kBarLeft && x < kBarRight) << "fill outside the bar at x " << x;
        rightmost = x;
    }
    return rightmost;
}

// Every mode but MODE_GAME counts as Title here and in HandlesOf, so neither helper suits the
// unknown mode of NothingToLoadTest.
const char* GroupName(int mode) { return mode == LoadManager::MODE_GAME ? "Game" : "Title"; }
const std::vector<HandleRef>& HandlesOf(int mode) {
    return mode == LoadManager::MODE_GAME ? GameHandles() : TitleHandles();
}

class LoaderTest : public ::testing::Test {
protected:
    // A test that ran earlier in the same process may have left handles bound, which would make
    // ExpectUnbound fail and could let ExpectBound look at stale pointers.
    void SetUp() override {
        FreeCaseDatabase();
        ClearHandles(TitleHandles());
        ClearHandles(GameHandles());
    }
    // The loader goes first: its destructor waits for the worker, which still uses the
    // application's resources, and the widget tree holds a raw pointer to it. Only then may the
    // application stop.
    void TearDown() override {
        mLoader.reset();
        mHarness.Stop();
        FreeCaseDatabase();
    }

    // Starts the application on `manifest` (the shipped one when empty), data from `folder`
    // (the build folder when empty).
    LoaderApp& StartApp(const std::function<std::string(const std::string&)>& edit = {},
                        const std::string& folder = "") {
        // The folder has to be set before Start, because the application opens data.pak while it
        // initializes.
        if (!folder.empty()) mHarness.SetDataFolder(folder);
        LoaderApp& app = mHarness.Start<LoaderApp>();
        const std::string shipped = app.ShippedManifest();
        // An edit gets the whole manifest text and returns the one to parse. A failure here is
        // recorded but does not stop the test, as EXPECT is used in a function that returns a
        // value.
        EXPECT_TRUE(app.UseManifest(edit ? edit(shipped) : shipped)) << app.mResourceManager->ErrorText();
        return app;
    }

    // The fixture owns the loader and the widget tree gets only a raw pointer, so a test can
    // destroy the loader early with mLoader.reset().
    LoadManager& AddLoader() {
        mLoader = std::make_unique<LoadManager>(&mListener);
        mHarness.Widgets().AddChild(mLoader.get());
        return *mLoader;
    }

    ResourceManager& Resources() { return *mHarness.App().mResourceManager; }

    // Comparing with the manager's own entry proves more than a non-null handle: it also catches a
    // handle bound to the wrong resource. Exactly one of image and sound is set in a HandleRef,
    // which picks the branch.
    void ExpectBound(const std::vector<HandleRef>& handles) {
        for (const HandleRef& h : handles) {
            if (h.image) {
                EXPECT_NE(*h.image, nullptr) << h.id;
                EXPECT_EQ(*h.image, Resources().GetImage(h.id)) << h.id;
            } else {
                EXPECT_GT(*h.sound, 0) << h.id;
                EXPECT_EQ(*h.sound, Resources().GetSound(h.id)) << h.id;
            }
        }
    }
    // Zero is the unbound value of a sound handle, as null is of an image handle; ClearHandles
    // writes the same values.
    static void ExpectUnbound(const std::vector<HandleRef>& handles) {
        for (const HandleRef& h : handles) {
            if (h.image) EXPECT_EQ(*h.image, nullptr) << h.id;
            else EXPECT_EQ(*h.sound, 0) << h.id;
        }
    }

    // Members are destroyed in reverse order, so the loader goes before the listener it points to
    // and before the harness.
    Harness mHarness;
    RecordingListener mListener;
    std::unique_ptr<LoadManager> mLoader;
};

// --- the shipped groups

struct GroupCase {
    const char* name;
    int mode;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class ShippedGroupTest : public LoaderTest, public ::testing::WithParamInterface<GroupCase> {};

// Follows one load from start to hidden loader. The listener must be called exactly once, on this
// thread, with the group bound and the other group untouched.
TEST_P(ShippedGroupTest, LoadsOnTheWorkerBindsEveryHandleAndFadesOut) {
    const int mode = GetParam().mode;
    const std::string group = GroupName(mode);
    StartApp();
    LoadManager& loader = AddLoader();
    EXPECT_FLOAT_EQ(loader.GetProgress(), 0.0f);
    loader.StartLoading(mode);
    EXPECT_EQ(loader.Bounds(), Rect(0, 0, 800, 600));
    EXPECT_TRUE(loader.IsVisible());

    float last = 0.0f;
    // The condition runs again for each step, so the progress is sampled all through the load: it
    // may stand still but must not fall or pass 1. The wait ends with the listener's first call.
    ASSERT_TRUE(mHarness.StepUntil([&] {
        const float progress = loader.GetProgress();
        EXPECT_GE(progress, last);
        EXPECT_LE(progress, 1.0f);
        last = progress;
        return mListener.calls > 0;
    })) << Resources().ErrorText();

    EXPECT_EQ(mListener.calls, 1);
    // The fixture's test body runs on the main thread, so equal ids mean that the worker did not
    // call the listener itself.
    EXPECT_EQ(mListener.thread, std::this_thread::get_id());
    EXPECT_FALSE(loader.HasFailed());
    EXPECT_TRUE(Resources().GroupIsLoaded(group));
    ExpectBound(HandlesOf(mode));
    ExpectUnbound(HandlesOf(mode == LoadManager::MODE_GAME ? LoadManager::MODE_TITLE : LoadManager::MODE_GAME));
    // The case database comes with the group Game only.
    EXPECT_EQ(CaseData().CaseDatabaseLoaded, mode == LoadManager::MODE_GAME);

    const int count = Resources().CountGroupResources(group);
    EXPECT_EQ(loader.TotalCount(), count);
    EXPECT_EQ(loader.LoadedCount(), count);
    // The application's own task counters must agree with the loader's, both for the total and for
    // the completed part.
    EXPECT_EQ(mHarness.App().mNumLoadingThreadTasks.load(), count);
    EXPECT_EQ(mHarness.App().mCompletedLoadingThreadTasks.load(), count);
    EXPECT_TRUE(mHarness.MessageBoxes().empty());

    // The full bar fades with the loader: fill and frame both dim.
    EXPECT_FLOAT_EQ(loader.GetProgress(), 1.0f);
    // Column 300 lies inside the fill (242 to 557), while kBarLeft is the frame's outermost column
    // and is never filled. Both are sampled now as the reference for the fade.
    const uint32_t fullFill = mHarness.FrameImage().PixelAt(300, kFillRow);
    const uint32_t fullFrame = mHarness.FrameImage().PixelAt(kBarLeft, kFillRow);
    EXPECT_TRUE(IsFillColour(fullFill));
    // A full fill ends at column 557, which is past 550; the check leaves a few pixels of slack.
    EXPECT_GT(RightmostFill(mHarness.FrameImage()), kBarRight - 10);
    // Thirty steps land in the middle of the fade: the fill's green must be lower than before but
    // not yet zero.
    mHarness.Step(30);
    const uint32_t fadingFill = mHarness.FrameImage().PixelAt(300, kFillRow);
    const uint32_t fadingFrame = mHarness.FrameImage().PixelAt(kBarLeft, kFillRow);
    EXPECT_LT((fadingFill >> 8) & 0xff, (fullFill >> 8) & 0xff);
    EXPECT_GT((fadingFill >> 8) & 0xff, 0u);
    EXPECT_LT(fadingFrame & 0xff, fullFrame & 0xff);

    // Sixty steps after completion the fade is over. The loader has hidden and disabled itself
    // without calling the listener again.
    mHarness.Step(30);
    EXPECT_FALSE(loader.IsVisible());
    EXPECT_TRUE(loader.IsDisabled());
    EXPECT_EQ(mListener.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Groups, ShippedGroupTest,
                         ::testing::Values(GroupCase{"Title", LoadManager::MODE_TITLE},
                                           GroupCase{"Game", LoadManager::MODE_GAME}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks a second call at two moments: while the first load is running and after the loader has
// finished and hidden. A loader serves one load only.
TEST_F(LoaderTest, SecondStartLoadingDoesNothing) {
    StartApp();
    LoadManager& loader = AddLoader();
    loader.StartLoading(LoadManager::MODE_TITLE);
    loader.StartLoading(LoadManager::MODE_GAME);
    // The mode is set by the first call; the second must not switch a running worker to another
    // group.
    EXPECT_EQ(loader.GetMode(), LoadManager::MODE_TITLE);
    ASSERT_TRUE(mHarness.StepUntil([&] { return mListener.calls > 0; }));
    mHarness.Step(60); // faded out and hidden

    loader.StartLoading(LoadManager::MODE_GAME);
    mHarness.Step(5);
    EXPECT_EQ(mListener.calls, 1);
    EXPECT_FALSE(loader.IsVisible());
    // The loader staying hidden is not enough: the checks on group, handles and database show that
    // no worker was started for Game.
    EXPECT_FALSE(Resources().GroupIsLoaded("Game"));
    ExpectUnbound(GameHandles());
    EXPECT_FALSE(CaseData().CaseDatabaseLoaded);
}

// --- nothing to load: done at once, reported on the next tick, the bar empty until then

struct NothingToLoadCase {
    const char* name;
    int mode;
    // Loading the group beforehand leaves its handles unbound but its resources present, so the
    // loader finds no work.
    const char* preloadedGroup; // loaded on the main thread first; null for none
};
void PrintTo(const NothingToLoadCase& c, std::ostream* os) { *os << c.name; }

class NothingToLoadTest : public LoaderTest, public ::testing::WithParamInterface<NothingToLoadCase> {};

// Separates the two halves of completion. The worker's side is done at once, but progress and
// listener change only with the main thread's tick.
TEST_P(NothingToLoadTest, CompletesOnTheNextTickWithAnEmptyBar) {
    const NothingToLoadCase& c = GetParam();
    StartApp();
    if (c.preloadedGroup) {
        ASSERT_TRUE(Resources().LoadGroup(c.preloadedGroup));
    }
    LoadManager& loader = AddLoader();
    loader.StartLoading(c.mode);
    // WaitFor polls real time without ticking the application, so the loader is done while its
    // completion is still unreported.
    ASSERT_TRUE(WaitFor([&] { return loader.IsDone(); }));

    // Draws without a tick. The bar has to be empty here even though the loader is done.
    mHarness.Frame();
    EXPECT_EQ(RightmostFill(mHarness.FrameImage()), -1);
    EXPECT_FALSE(IsFillColour(mHarness.FrameImage().PixelAt(kBarLeft, kFillRow)));
    // Guards the two checks above, which a blank picture would pass as well.
    EXPECT_NE(mHarness.FrameImage().PixelAt(kBarLeft, kFillRow) & 0xffffff, 0u) << "the frame is drawn";
    EXPECT_FLOAT_EQ(loader.GetProgress(), 0.0f);
    EXPECT_EQ(mListener.calls, 0);

    // This single tick brings the listener's call and moves the progress from 0 straight to 1.
    mHarness.Tick();
    EXPECT_EQ(mListener.calls, 1);
    EXPECT_FLOAT_EQ(loader.GetProgress(), 1.0f);
    EXPECT_FALSE(loader.HasFailed());
    EXPECT_TRUE(mHarness.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingToLoadTest,
    ::testing::Values(NothingToLoadCase{"TitleAlreadyLoaded", LoadManager::MODE_TITLE, "Title"},
                      NothingToLoadCase{"GameAlreadyLoaded", LoadManager::MODE_GAME, "Game"},
                      NothingToLoadCase{"UnknownMode", 5, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- failures: kept by the worker, shown by the main thread, then the program quits

struct FailureCase {
    const char* name;
    int mode;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    std::string (*edit)(const std::string&);
    // Looked for as a part of the message, so the rest of the wording may change freely.
    const char* expectedText;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class LoadFailureTest : public LoaderTest, public ::testing::WithParamInterface<FailureCase> {};

// The worker only records a failure; the message box and the shutdown belong to the main thread's
// next tick. The listener is never called for a failed load.
TEST_P(LoadFailureTest, ShowsTheErrorOnTheMainThreadThenQuits) {
    const FailureCase& c = GetParam();
    StartApp(c.edit);
    LoadManager& loader = AddLoader();
    loader.StartLoading(c.mode);
    // No tick happens during this wait, so whatever is seen next is the work of the worker alone.
    ASSERT_TRUE(WaitFor([&] { return loader.IsDone(); }));

    EXPECT_TRUE(loader.HasFailed());
    EXPECT_TRUE(mHarness.MessageBoxes().empty()) << "the worker must not show the box";
    EXPECT_FALSE(mHarness.App().IsShuttingDown());

    mHarness.Tick();
    // Has to be an ASSERT, because the next lines index the first box.
    ASSERT_EQ(mHarness.MessageBoxes().size(), 1u);
    EXPECT_EQ(mHarness.MessageBoxes()[0].caption, "FATAL ERROR");
    EXPECT_NE(mHarness.MessageBoxes()[0].text.find(c.expectedText), std::string::npos)
        << mHarness.MessageBoxes()[0].text;
    EXPECT_TRUE(mHarness.App().IsShuttingDown());
    EXPECT_TRUE(mHarness.App().mLoadingFailed.load());

    // Later steps must not show the box a second time or report completion after all.
    mHarness.Step(3);
    EXPECT_EQ(mHarness.MessageBoxes().size(), 1u);
    EXPECT_EQ(mListener.calls, 0);
    EXPECT_FALSE(CaseData().CaseDatabaseLoaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(
        FailureCase{"TitleWithoutAnId", LoadManager::MODE_TITLE,
                    [](const std::string& m) { return WithoutLinesContaining(m, "\"UI_BTN_GLOWMAP\""); },
                    "UI_BTN_GLOWMAP"},
        FailureCase{"GameWithoutAnId", LoadManager::MODE_GAME,
                    [](const std::string& m) { return WithoutLinesContaining(m, "\"SOUND_WIN\""); }, "SOUND_WIN"},
        FailureCase{"TitleFileMissing", LoadManager::MODE_TITLE,
                    [](const std::string& m) {
                        // The id stays in the manifest, so the failure comes from the file and the
                        // message has to name its path. Replaced throws when the text is not
                        // found, so this edit cannot quietly do nothing.
                        return Replaced(m, "images/ui/button_glow", "images/ui/no_such_picture");
                    },
                    "no_such_picture"},
        FailureCase{"GameGroupMissing", LoadManager::MODE_GAME,
                    [](const std::string& m) { return Replaced(m, "<Group name=\"Game\">", "<Group name=\"Other\">"); },
                    "Game"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- a worker held in the middle of its group

constexpr int kGateAfter = 8; // resources loaded before the gate

// Holds the worker at a known point, so tests can look at a half-loaded group without racing it.
// Each test has to open the gate, now or later, before anything that waits for the worker.
class GatedLoadTest : public LoaderTest {
protected:
    // Starts a loader on `mode` whose group has the gate after kGateAfter resources, and waits
    // until the worker is held there.
    LoadManager& StartHeld(int mode) {
        const std::string group = GroupName(mode);
        StartApp(
            [&](const std::string& m) {
                // The gate becomes the group's ninth resource and is counted in the group's total
                // like the others. Capturing the group by reference is fine, as StartApp runs the
                // edit before it returns.
                return WithResourceInserted(m, group, kGateAfter, GatedDataFolder::kGateResource);
            },
            mGate.Path());
        LoadManager& loader = AddLoader();
        loader.StartLoading(mode);
        // The count cannot pass 8 while the gate is shut, so the equality holds once it is reached
        // and polling cannot miss it.
        EXPECT_TRUE(WaitFor([&] { return loader.LoadedCount() == kGateAfter; }));
        return loader;
    }
    // For tests whose main thread is about to block on the worker and so cannot open the gate
    // itself. The delay gives that thread time to start waiting first.
    void OpenGateLater() {
        mOpener = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            mGate.Open();
        });
    }
    void TearDown() override {
        // Joined before the gate is opened here, since Open() tests and sets its descriptor
        // without a lock. A std::thread that is still joinable when destroyed would also end the
        // program.
        if (mOpener.joinable()) mOpener.join();
        // Must come before the base TearDown, which destroys the loader and would wait forever for
        // a worker still held.
        mGate.Open();
        LoaderTest::TearDown();
    }

    // A derived class's members are destroyed before those of its base, so it is the reset in
    // TearDown that makes the loader go first.
    GatedDataFolder mGate; // outlives the loader: its destructor lets a held worker go
    std::thread mOpener;
};

// Compares the drawn bar with the counts while the worker stands still, so the expected pixel is
// exact.
TEST_F(GatedLoadTest, TheBarShowsTheShareLoaded) {
    LoadManager& loader = StartHeld(LoadManager::MODE_TITLE);
    const int total = Resources().CountGroupResources("Title");
    EXPECT_EQ(loader.TotalCount(), total);
    mHarness.Step(3);
    EXPECT_FALSE(loader.IsDone());
    EXPECT_FLOAT_EQ(loader.GetProgress(), float(kGateAfter) / float(total));
    // Same order of float operations and cut to whole pixels as the bar is expected to use. For a
    // total of 16, for example, 8 / 16 x 316 = 158, and the last filled column is 242 + 158 - 1 =
    // 399.
    const int fill = int(float(kGateAfter) / float(total) * float(kFillWidthMax));
    EXPECT_EQ(RightmostFill(mHarness.FrameImage()), kFillLeft + fill - 1);
    SaveShot(mHarness, "loader_midload.png");

    mGate.Open();
    ASSERT_TRUE(mHarness.StepUntil([&] { return mListener.calls > 0; }));
    EXPECT_EQ(loader.LoadedCount(), total);
    ExpectBound(TitleHandles());
}

TEST_F(GatedLoadTest, DestroyingALoaderWaitsForItsWorker) {
    StartHeld(LoadManager::MODE_TITLE);
    OpenGateLater();
    // Blocks here until the opener thread lets the worker go on.
    mLoader.reset();
    // Only a worker that ran to its end has loaded and bound the whole group.
    EXPECT_TRUE(Resources().GroupIsLoaded("Title"));
    ExpectBound(TitleHandles());
}

class ShutDownMidLoadTest : public GatedLoadTest, public ::testing::WithParamInterface<GroupCase> {};

// A shutdown is neither a failure nor a completion: no box, no listener call and no bound handle,
// only the aborted flag.
TEST_P(ShutDownMidLoadTest, StopsBetweenResourcesAndNeverReportsCompletion) {
    const int mode = GetParam().mode;
    LoadManager& loader = StartHeld(mode);
    // Quit comes before the gate opens, so the worker finds the shutdown as soon as it gets past
    // the gate.
    mHarness.App().Quit();
    mGate.Open();
    ASSERT_TRUE(WaitFor([&] { return loader.IsDone(); }));
    mHarness.Step(10);

    EXPECT_TRUE(loader.WasAborted());
    EXPECT_FALSE(loader.HasFailed());
    EXPECT_EQ(mListener.calls, 0);
    EXPECT_FALSE(loader.CompletionReported());
    EXPECT_LT(loader.GetProgress(), 1.0f);
    // The resource that was being read when the shutdown came is not counted, so the count stays
    // at 8.
    EXPECT_EQ(loader.LoadedCount(), kGateAfter);
    EXPECT_TRUE(mHarness.MessageBoxes().empty());
    // Handles are bound only after the whole group is loaded, so even the eight loaded resources
    // leave none behind.
    ExpectUnbound(HandlesOf(mode));
    EXPECT_FALSE(CaseData().CaseDatabaseLoaded);
}

INSTANTIATE_TEST_SUITE_P(Groups, ShutDownMidLoadTest,
                         ::testing::Values(GroupCase{"Title", LoadManager::MODE_TITLE},
                                           GroupCase{"Game", LoadManager::MODE_GAME}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- freeing the group "Game"

TEST_F(LoaderTest, UnloadGameResourcesFreesTheLoadedGroup) {
    StartApp();
    LoadManager& loader = AddLoader();
    loader.StartLoading(LoadManager::MODE_GAME);
    ASSERT_TRUE(mHarness.StepUntil([&] { return mListener.calls > 0; }));
    ASSERT_TRUE(Resources().GroupIsLoaded("Game"));
    // Shows that the image was there, so that the null after the unload means it was freed.
    ASSERT_NE(Resources().GetImage("UI_BACKGROUND"), nullptr);

    UnloadGameResources();
    EXPECT_FALSE(Resources().GroupIsLoaded("Game"));
    EXPECT_EQ(Resources().GetImage("UI_BACKGROUND"), nullptr);
    // Only Game is freed; Init holds the scroll-bar image that loaders draw with.
    EXPECT_TRUE(Resources().GroupIsLoaded("Init"));
}

// Freeing a group under its worker would pull resources away while they load, so the unload has to
// wait and then also silence the loader.
TEST_F(GatedLoadTest, UnloadGameResourcesWaitsForALoadingWorker) {
    LoadManager& loader = StartHeld(LoadManager::MODE_GAME);
    OpenGateLater();
    // Blocks this thread until the worker ends, which is why the opener had to be started first.
    UnloadGameResources();
    EXPECT_TRUE(loader.IsDone());
    // Freed after the worker's last resource, not under it.
    EXPECT_FALSE(Resources().GroupIsLoaded("Game"));
    EXPECT_EQ(Resources().GetImage("UI_WARRANT_BACKGROUND"), nullptr);
    // Its handles point at freed images now: the loader must not announce them.
    mHarness.Step(5);
    EXPECT_EQ(mListener.calls, 0);
}

} // namespace
