/*
 * Starts the real application on a headless harness with different data folders, archives and
 * settings, then checks how far it gets: to the logos, to the screens, to a loaded profile or to a
 * fatal message. Whatever a test wants the game to meet, such as an edited manifest, a cut archive
 * or a stored setting, has to be in place before Start or Initialize runs, since the outcome is
 * read straight afterwards. The archive set behind Paks() outlives each test body, so the fixture
 * empties it between tests.
 */
#include "app/TessaryApp.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "app/BlankWidget.h"
#include "app/LogoDisplay.h"
#include "investigation/GameBoard.h"
#include "res/Res.h"
#include "framework/app/SettingsStore.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakInterface.h"
#include "framework/widgets/WidgetManager.h"
#include "model/PlayerProfile.h"
#include "investigation/SaveFile.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

class StartupTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone, so no Harness or application is still using the
    // archives when they are cleared.
    void TearDown() override { Paks().Clear(); }
};

TEST_F(StartupTest, RealDataLoadsInitAndStartsTheLogos) {
    Harness h;
    TessaryApp& app = h.Start<TessaryApp>();
    EXPECT_TRUE(h.MessageBoxes().empty());
    EXPECT_FALSE(app.mLoadingFailed);
    EXPECT_FALSE(app.HadFatalError());
    ASSERT_NE(FONT_OCRA_10, nullptr);
    ASSERT_NE(UI_SCROLL_BAR_HORIZONTAL, nullptr);
    ASSERT_NE(app.GetLogoDisplay(), nullptr);
    EXPECT_TRUE(app.GetLogoDisplay()->IsRunning());
    // The screens are not built while the logos run; a backdrop this early would mean both were
    // created together.
    EXPECT_EQ(app.GetBackdrop(), nullptr);
    EXPECT_EQ(app.mProdName, "Pellorin");
    EXPECT_EQ(app.mRegKey, "Oakhollow\\Pellorin");
    EXPECT_FALSE(app.mIsWindowed);

    // The whole sequence runs in 12.5 s of frames; then the backdrop covers the logos, the menu
    // lies on the backdrop and the hidden game board above the menu.
    h.Step(1300);
    EXPECT_FALSE(app.GetLogoDisplay()->IsRunning());
    ASSERT_NE(app.GetBackdrop(), nullptr);
    // Copied into a vector so that the children can be checked by position, from the backmost to
    // the frontmost.
    const std::vector<Widget*> order(h.Widgets().Children().begin(), h.Widgets().Children().end());
    // Has to stop the test on a mismatch, because order[3] below would read past the end of a
    // shorter list.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], app.GetLogoDisplay());
    EXPECT_EQ(order[1], app.GetBackdrop());
    EXPECT_EQ(order[2], app.GetMainMenu());
    EXPECT_EQ(order[3], app.GetGameBoard());
    EXPECT_FALSE(app.GetGameBoard()->IsVisible());
    ASSERT_TRUE(test::WaitForTitleMenu(h, app));
}

TEST_F(StartupTest, MissingInitIdShowsFatalErrorAndQuits) {
    test::DataFolder data;
    // Only the manifest entry goes; the font's own files stay in the folder. The start therefore
    // fails on an undeclared id, and the message has to name it.
    data.RemoveManifestLinesWith("FONT_OCRA_12");
    Harness h(data.HarnessOptions());
    TessaryApp& app = h.Start<TessaryApp>();
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].caption, "FATAL ERROR");
    EXPECT_NE(h.MessageBoxes()[0].text.find("FONT_OCRA_12"), std::string::npos) << h.MessageBoxes()[0].text;
    EXPECT_TRUE(app.mLoadingFailed);
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_TRUE(app.HadFatalError());
    EXPECT_EQ(app.GetLogoDisplay(), nullptr);
}

TEST_F(StartupTest, LooseDataServesWithoutAnArchiveButADamagedArchiveIsFatal) {
    test::DataFolder data; // the files data.pak is made of, and no data.pak
    {
        // The inner scope destroys the first application and its harness before the archives are
        // cleared and the second start begins on the same folder.
        Harness h(data.HarnessOptions());
        TessaryApp& app = h.Start<TessaryApp>();
        EXPECT_TRUE(h.MessageBoxes().empty());
        EXPECT_NE(app.GetLogoDisplay(), nullptr);
        EXPECT_FALSE(app.HadFatalError());
    }
    Paks().Clear();
    // A broken archive is not quietly passed over for whatever lies beside it.
    std::filesystem::copy_file(std::string(PELLORIN_BUILD_DIR) + "/data.pak", data.Path() + "data.pak");
    // Keeps the first 1000 bytes, so the archive is found and opened but ends too early.
    std::filesystem::resize_file(data.Path() + "data.pak", 1000);
    Harness h(data.HarnessOptions());
    TessaryApp& app = h.Start<TessaryApp>();
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].caption, "FATAL ERROR");
    const std::string said = h.MessageBoxes()[0].text;
    // rfind with position 0 matches only at the start of the text, which pins the message up to
    // the offset and leaves the number itself open.
    EXPECT_EQ(said.rfind("cannot read the game's data: " + data.Path() + "data.pak is damaged at offset ", 0), 0u)
        << said;
    EXPECT_TRUE(app.HadFatalError());
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_EQ(app.GetLogoDisplay(), nullptr);
}

TEST_F(StartupTest, WithoutPublisherAndDeveloperLogosTheScreensComeAtOnce) {
    // The entries are path prefixes, so each drops its logo whatever the file's extension.
    test::DataFolder data({"data/logos/corvane", "data/logos/korvell"});
    Harness h(data.HarnessOptions());
    TessaryApp& app = h.Start<TessaryApp>();
    // The logo widget is still created with nothing to show; it is just not running, and the
    // backdrop exists as soon as Start returns.
    ASSERT_NE(app.GetLogoDisplay(), nullptr);
    EXPECT_FALSE(app.GetLogoDisplay()->IsRunning());
    EXPECT_NE(app.GetBackdrop(), nullptr);
    h.Step(3);  // later frames must not build a second set of screens
    EXPECT_EQ(h.Widgets().Children().size(), 4u); // logos, backdrop, menu, game board
    ASSERT_TRUE(test::WaitForTitleMenu(h, app));
}

// A display that refuses every window.
class NoWindowBackend : public HeadlessBackend {
public:
    // The reason given here reaches the player: the test below expects it after "cannot open a
    // window: ".
    bool OpenWindow(const std::string&, int, int, bool, std::string* error) override {
        if (error) *error = "no display";
        return false;
    }
};

TEST_F(StartupTest, NoWindowEndsTheStartWithAMessageAndNoCrash) {
    Harness h;  // for its folders and clock only
    TessaryApp app;
    auto backend = std::make_unique<NoWindowBackend>();
    // Taken before the move, since the application owns the backend afterwards and the test still
    // needs to read its message boxes.
    NoWindowBackend* display = backend.get();
    app.SetBackend(std::move(backend));
    // Harness::Start is not used here, so the data folder is set by hand before Initialize.
    app.mPakBaseFolder = std::string(PELLORIN_BUILD_DIR) + "/";
    app.Initialize();
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_EQ(app.GetLogoDisplay(), nullptr);
    ASSERT_EQ(display->MessageBoxes().size(), 1u);
    EXPECT_EQ(display->MessageBoxes()[0].caption, "FATAL ERROR");
    EXPECT_EQ(display->MessageBoxes()[0].text, "cannot open a window: no display");
    EXPECT_TRUE(app.HadFatalError());
}

TEST_F(StartupTest, DefaultProfileNameIsOnlyEverABareFileName) {
    struct Case { const char* name; const char* expected; };
    // A name comes back unchanged or as an empty string, never trimmed to its last part: "a/b.sav"
    // gives "" and not "b.sav".
    const Case cases[] = {
        {"Sam_Vale.sav", "Sam_Vale.sav"}, {"", ""}, {".", ""}, {"..", ""}, {"../x.sav", ""},
        {"a/b.sav", ""}, {"a\\b.sav", ""}, {"/etc/passwd", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SanitisedProfileFileName(c.name), c.expected) << c.name;
    // The longest accepted name has 1023 characters; one more and the whole name is refused rather
    // than cut.
    EXPECT_EQ(SanitisedProfileFileName(std::string(1023, 'a')), std::string(1023, 'a'));
    EXPECT_EQ(SanitisedProfileFileName(std::string(1024, 'a')), "");
}

// Starts the game with DefaultProfileName set and no publisher/developer logos, so the profile is
// read during start-up.
class DefaultProfileTest : public StartupTest {
protected:
    DefaultProfileTest() : data({"data/logos/corvane", "data/logos/korvell"}) {}

    // Takes a harness that is built but not started, because the setting must be saved before the
    // game reads it. The key is the one the application reports as mRegKey; under another key the
    // name would not be found.
    TessaryApp& StartWithProfileName(Harness& h, const std::string& name) {
        SettingsStore settings("Oakhollow\\Pellorin");
        settings.WriteString("DefaultProfileName", name);
        // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(settings.Save());
        return h.Start<TessaryApp>();
    }
    // A fixture member, so the folder outlives the harnesses that the test bodies create on it.
    test::DataFolder data;
};

TEST_F(DefaultProfileTest, EmptyDanglingOrUnsafeNamesLoadNothingAndShowNothing) {
    // "Nobody.sav" is a valid bare name with no file behind it, while the two names with dots are
    // refused by SanitisedProfileFileName. Both kinds must end the same way: no profile, no
    // message, and the game keeps running.
    for (const char* name : {"", "Nobody.sav", "..", "../escape.sav"}) {
        Harness h(data.HarnessOptions());
        TessaryApp& app = StartWithProfileName(h, name);
        EXPECT_EQ(app.GetCurrentProfile(), nullptr) << name;
        EXPECT_TRUE(h.MessageBoxes().empty()) << name;
        EXPECT_FALSE(app.IsShuttingDown()) << name;
    }
}

TEST_F(DefaultProfileTest, SavedHeaderBecomesTheCurrentProfile) {
    Harness h(data.HarnessOptions());
    {
        PlayerProfile saved;
        saved.name = "Sam Vale";
        saved.reputation = 4200;
        saved.casesStarted = 3;
        saved.ClearTip(4);
        SaveFile file;
        // The file name is derived from the profile's name, "Sam Vale" becoming "Sam_Vale.sav",
        // and has to equal the setting passed to StartWithProfileName below.
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + saved.GetSaveFileName()));
        ASSERT_TRUE(file.WriteHeaderBlock(&saved));
        ASSERT_TRUE(file.Close());
    }
    TessaryApp& app = StartWithProfileName(h, "Sam_Vale.sav");
    ASSERT_NE(app.GetCurrentProfile(), nullptr);
    EXPECT_EQ(app.GetCurrentProfile()->name, "Sam Vale");
    EXPECT_EQ(app.GetCurrentProfile()->reputation, 4200);
    EXPECT_EQ(app.GetCurrentProfile()->casesStarted, 3);
    EXPECT_FALSE(app.GetCurrentProfile()->tipPending[4]);
    EXPECT_EQ(app.GetCurrentProfile()->saveFileName, "Sam_Vale.sav");
    EXPECT_TRUE(h.MessageBoxes().empty());
}

TEST_F(DefaultProfileTest, AFileWithoutAHeaderLeavesNoProfile) {
    Harness h(data.HarnessOptions());
    {
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + "Empty.sav"));
        // Despite its name the file is not empty: it holds a clue block but no header, so it opens
        // properly and still yields no profile.
        file.BeginBlock(SAVE_BLOCK_CLUES, 4);
        file.WriteInt32(0);
        ASSERT_TRUE(file.Close());
    }
    TessaryApp& app = StartWithProfileName(h, "Empty.sav");
    EXPECT_EQ(app.GetCurrentProfile(), nullptr);
    EXPECT_TRUE(h.MessageBoxes().empty());
}

} // namespace
} // namespace Sexy
