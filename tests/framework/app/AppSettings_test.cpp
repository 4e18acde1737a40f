/*
 * Checks which settings the application reads at start and what it writes back while running and
 * at its end. Most tests follow one path: create a Harness, put values in the store with Seed,
 * start SettingsApp, look at its members, stop it, and read the store again through Stored. Seed
 * has to come before Start, because the application takes its values from the store at that point.
 * Both helpers and the application use the same registry key, which is what makes them meet in one
 * store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/app/SettingsStore.h"
#include "framework/app/SexyAppBase.h"
#include "framework/backend/Backend.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

class SettingsApp : public SexyAppBase {
public:
    // These members are set in the constructor so that they are in place before the start looks
    // for stored settings. The full screen choice here is the default that holds when no valid
    // ScreenMode is stored.
    SettingsApp() {
        mProdName = "Pellorin";
        mCompanyName = "Oakhollow";
        mRegKey = "Oakhollow\\Pellorin";
        mIsWindowed = false;
    }
};

// Stores values before the application starts, as a previous run would have left them.
void Seed(const std::function<void(SettingsStore&)>& fill) {
    SettingsStore store("Oakhollow\\Pellorin");
    store.Load();
    fill(store);
    // A failed ASSERT leaves only this function, not the test that called it, so the test would go
    // on without its seeded values.
    ASSERT_TRUE(store.Save());
}

// Loads a new store at each call, so a test sees what was really written and not what the
// application holds in memory.
SettingsStore Stored() {
    SettingsStore store("Oakhollow\\Pellorin");
    store.Load();
    return store;
}

TEST(AppSettings, DefaultsWhenNothingIsStored) {
    Harness h;
    SettingsApp& app = h.Start<SettingsApp>();
    EXPECT_DOUBLE_EQ(app.MusicVolume(), 0.85);
    EXPECT_DOUBLE_EQ(app.SfxVolume(), 0.85);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_FALSE(app.mIsWindowed); // this game starts full screen
    EXPECT_FALSE(h.Backend().Windowed());
    EXPECT_EQ(app.mPreferredX, -1);
    EXPECT_EQ(app.mPreferredY, -1);
    EXPECT_FALSE(app.mCustomCursorsEnabled);
    EXPECT_FALSE(app.mWaitForVSync);
    EXPECT_FALSE(app.mLastRunCrashed);
    EXPECT_EQ(app.mDefaultProfileName, "");
    h.Stop();
    SettingsStore s = Stored();
    EXPECT_EQ(s.ReadDword("MusicVolume"), 85u);
    EXPECT_EQ(s.ReadDword("SfxVolume"), 85u);
    EXPECT_EQ(s.ReadDword("Muted"), 0u);
    EXPECT_EQ(s.ReadDword("ScreenMode"), 1u);
    // The position -1, meaning none, is stored as an unsigned DWORD and so reads back with all
    // bits set.
    EXPECT_EQ(s.ReadDword("PreferredX"), 0xffffffffu);
    EXPECT_EQ(s.ReadDword("InProgress"), 0u);
    EXPECT_EQ(s.ReadString("DefaultProfileName"), "");
}

TEST(AppSettings, VolumesReadAsFractionsAndWriteAsTruncatedPercent) {
    struct Case {
        uint32_t stored;    // read: stored / 100, held to 0..1
        double read;
        double set;         // written: set * 100 truncated
        uint32_t written;
    };
    // In double arithmetic 0.58 * 100 and 0.29 * 100 fall just below 58 and 29, so these rows
    // demand that the rounding error is absorbed before the cut. A real fraction must still be
    // dropped: 0.857 gives 85 and 0.999 gives 99. The stored 250 shows the upper limit on reading.
    const Case cases[] = {
        {100, 1.0, 0.857, 85}, {58, 0.58, 0.58, 58}, {0, 0.0, 0.29, 29},
        {250, 1.0, 1.0, 100},  {7, 0.07, 0.999, 99}, {33, 0.33, 0.0, 0},
    };
    for (const Case& c : cases) {
        Harness h;
        Seed([&](SettingsStore& s) {
            s.WriteDword("MusicVolume", c.stored);
            s.WriteDword("SfxVolume", c.stored);
        });
        SettingsApp& app = h.Start<SettingsApp>();
        EXPECT_NEAR(app.MusicVolume(), c.read, 1e-12) << c.stored;
        EXPECT_NEAR(app.SfxVolume(), c.read, 1e-12) << c.stored;
        app.SetMusicVolume(c.set);
        app.SetSfxVolume(c.set);
        h.Stop();
        EXPECT_EQ(Stored().ReadDword("MusicVolume"), c.written) << c.set;
        EXPECT_EQ(Stored().ReadDword("SfxVolume"), c.written) << c.set;
    }
}

TEST(AppSettings, StoredValuesAreRead) {
    Harness h;
    Seed([](SettingsStore& s) {
        s.WriteDword("Muted", 3); // any count means muted
        s.WriteDword("ScreenMode", 0);
        s.WriteDword("PreferredX", 40);
        s.WriteDword("PreferredY", 60);
        s.WriteDword("CustomCursors", 1);
        s.WriteDword("WaitForVSync", 1);
        s.WriteDword("Is3D", 1);
        s.WriteString("DefaultProfileName", "Jane_Doe.sav");
    });
    SettingsApp& app = h.Start<SettingsApp>();
    EXPECT_TRUE(app.IsMuted());
    EXPECT_TRUE(app.IsUserMuted());
    EXPECT_TRUE(app.mIsWindowed);
    EXPECT_TRUE(h.Backend().Windowed());
    EXPECT_EQ(app.mPreferredX, 40);
    EXPECT_EQ(app.mPreferredY, 60);
    EXPECT_TRUE(app.mCustomCursorsEnabled);
    EXPECT_TRUE(app.mWaitForVSync);
    EXPECT_EQ(app.mDefaultProfileName, "Jane_Doe.sav");
    app.mDefaultProfileName = "Ann.sav";
    h.Stop();
    SettingsStore s = Stored();
    // The stored 3 comes back as 1: the saved value is a flag, not the count that was read.
    EXPECT_EQ(s.ReadDword("Muted"), 1u);
    EXPECT_EQ(s.ReadDword("ScreenMode"), 0u);
    EXPECT_EQ(s.ReadDword("PreferredY"), 60u);
    EXPECT_EQ(s.ReadDword("Is3D"), 1u); // kept although nobody here reads it
    EXPECT_EQ(s.ReadString("DefaultProfileName"), "Ann.sav");
}

TEST(AppSettings, ABadLineInTheFileLosesNoOtherSetting) {
    Harness h;
    const std::string path = Stored().FilePath();
    // An output stream does not create missing directories, and no application has run yet to make
    // them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string text = "dword MusicVolume 40\nstring DefaultProfileName Jane_Doe.sav\n"
                             "dword ScreenMode windowed\ndword Muted 1\n";
    std::ofstream(path, std::ios::binary) << text;
    // The capture keeps the start's error output out of the test log; the text is dropped
    // unchecked.
    testing::internal::CaptureStderr();
    SettingsApp& app = h.Start<SettingsApp>();
    testing::internal::GetCapturedStderr();
    EXPECT_DOUBLE_EQ(app.MusicVolume(), 0.40);
    EXPECT_EQ(app.mDefaultProfileName, "Jane_Doe.sav");
    EXPECT_TRUE(app.IsUserMuted());
    EXPECT_FALSE(app.mIsWindowed); // the bad line's own value takes its default
    // The start writes a clean file at once; the old one is kept beside it.
    SettingsStore s = Stored();
    EXPECT_EQ(s.ReadString("DefaultProfileName"), "Jane_Doe.sav");
    EXPECT_EQ(s.ReadDword("MusicVolume"), 40u);
    std::ifstream kept(path + ".corrupt", std::ios::binary);
    // Both streams are binary, so the comparison holds byte for byte, with no line ending
    // translated.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
}

TEST(AppSettings, TheWindowReopensWhereItWasLeft) {
    struct Case {
        const char* what;
        uint32_t screenMode, x, y;
        int placedX, placedY;     // where the window opens
        uint32_t movedX, movedY;  // written after the player moved it to (300, 200)
    };
    // An unusable position, whether off every display or never stored, falls back to (100, 100).
    // In full screen the stored position is neither used nor replaced: the move to (300, 200)
    // leaves 40 and 60 in the store.
    const Case cases[] = {
        {"windowed", 0, 40, 60, 40, 60, 300, 200},
        {"off every display", 0, 5000, 60, 100, 100, 300, 200},
        {"never stored", 0, uint32_t(-1), uint32_t(-1), 100, 100, 300, 200},
        {"full screen keeps it", 1, 40, 60, 100, 100, 40, 60},
    };
    for (const Case& c : cases) {
        Harness h;
        Seed([&](SettingsStore& s) {
            s.WriteDword("ScreenMode", c.screenMode);
            s.WriteDword("PreferredX", c.x);
            s.WriteDword("PreferredY", c.y);
        });
        h.Start<SettingsApp>();
        int x = 0, y = 0;
        ASSERT_TRUE(h.Backend().WindowPosition(&x, &y));
        EXPECT_EQ(x, c.placedX) << c.what;
        EXPECT_EQ(y, c.placedY) << c.what;
        h.Backend().PlaceWindow(300, 200);
        h.Stop();
        EXPECT_EQ(Stored().ReadDword("PreferredX"), c.movedX) << c.what;
        EXPECT_EQ(Stored().ReadDword("PreferredY"), c.movedY) << c.what;
    }
}

TEST(AppSettings, ProfileNameOfAnotherTypeOrTooLongIsAbsent) {
    struct Case {
        const char* what;
        std::function<void(SettingsStore&)> fill;
        std::string expected;
    };
    // The two lengths sit on either side of the limit: 1023 characters are the longest name
    // accepted, and one more makes the whole name absent instead of cutting it. A number under
    // this name is not turned into text.
    const Case cases[] = {
        {"a DWORD", [](SettingsStore& s) { s.WriteDword("DefaultProfileName", 7); }, ""},
        {"1023 characters", [](SettingsStore& s) { s.WriteString("DefaultProfileName", std::string(1023, 'a')); },
         std::string(1023, 'a')},
        {"1024 characters", [](SettingsStore& s) { s.WriteString("DefaultProfileName", std::string(1024, 'a')); }, ""},
    };
    for (const Case& c : cases) {
        Harness h;
        Seed(c.fill);
        EXPECT_EQ(h.Start<SettingsApp>().mDefaultProfileName, c.expected) << c.what;
    }
}

TEST(AppSettings, InProgressMarksARunThatDidNotEndCleanly) {
    Harness h;
    h.Start<SettingsApp>();
    EXPECT_EQ(Stored().ReadDword("InProgress"), 1u); // written at once, while running
    h.Stop();
    EXPECT_EQ(Stored().ReadDword("InProgress"), 0u);
    // The second start follows a clean stop, so it finds the 0 just checked and reports no crash.
    EXPECT_FALSE(h.Start<SettingsApp>().mLastRunCrashed);
    h.Stop();

    // Seeded after the stop, since stopping writes 0 and would wipe out the mark.
    Seed([](SettingsStore& s) { s.WriteDword("InProgress", 1); }); // as a crash leaves it
    EXPECT_TRUE(h.Start<SettingsApp>().mLastRunCrashed);
}

// IsMuted reports silence from either cause, while IsUserMuted reports only the player's own
// choice, and only that choice is saved. The first half stops the application while the focus is
// still lost, the moment at which the temporary mute could slip into the store.
TEST(AppSettings, FocusLossMutesWithoutBecomingTheUsersChoice) {
    Harness h;
    SettingsApp& app = h.Start<SettingsApp>();
    InputEvent lost;
    lost.type = InputEvent::FOCUS_LOST;
    h.Send(lost);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_FALSE(app.IsUserMuted());
    h.Stop();
    EXPECT_EQ(Stored().ReadDword("Muted"), 0u);

    SettingsApp& again = h.Start<SettingsApp>();
    again.Mute(); // the user's choice
    // The focus is lost on top of the user's mute, so both causes are active before the focus
    // returns.
    h.Send(lost);
    InputEvent gained;
    gained.type = InputEvent::FOCUS_GAINED;
    h.Send(gained);
    EXPECT_TRUE(again.IsMuted()); // regaining focus does not undo the user's mute
    // One call is enough to be heard again, which shows that the focus loss left no second mute
    // behind.
    again.Unmute();
    EXPECT_FALSE(again.IsMuted());
    again.Mute();
    h.Stop();
    EXPECT_EQ(Stored().ReadDword("Muted"), 1u);
}

// The plain base class is started because SettingsApp would set a registry key. Looking at the
// directory after the stop covers the writes at start and at the end alike.
TEST(AppSettings, NoRegistryKeyReadsAndWritesNothing) {
    Harness h;
    h.Start<SexyAppBase>();
    h.Stop();
    EXPECT_TRUE(std::filesystem::is_empty(h.ConfigHome()));
}

} // namespace
} // namespace Sexy
