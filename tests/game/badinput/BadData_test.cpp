// Damaged game data as a player meets it: a manifest that is broken or names what is not there,
// art that will not decode, case data that cannot make a case. Each is told in one "FATAL ERROR"
// box that says what is wrong and where, the game ends at the point where it needs the data, and
// the player's settings and save file come through untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/LogoDisplay.h"
#include "app/MainMenu.h"
#include "app/TessaryApp.h"
#include "framework/app/SettingsStore.h"
#include "framework/resources/PakInterface.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "model/PlayerProfile.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/TestFiles.h"
#include "ui/KestButton.h"

namespace Sexy {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Where in a run the damage shows.
enum class Stage {
    Start,     // before the logos: "Init" and the manifest
    Menu,      // the title menu's own load: "Title"
    FirstGame, // the first game the player starts: "Game" and the case data
};

struct Damage {
    const char* what;
    Stage stage;
    std::function<void(const std::string& data)> spoil; // on the data folder (ends with "/")
    std::vector<std::string> said;                      // parts of the one message shown
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class BadDataTest : public ::testing::TestWithParam<Damage> {
protected:
    void TearDown() override { Paks().Clear(); }
};

TEST_P(BadDataTest, IsToldInOneBoxEndsTheRunAndLosesNothing) {
    const Damage& d = GetParam();
    test::DataFolder data({"data/logos/corvane", "data/logos/korvell"});
    d.spoil(data.Path());
    Paks().Clear();
    Harness::Options options;
    options.dataFolder = data.Path();
    Harness h(options);

    // A player who has played before: a career on file, a volume of their own, the player chosen.
    PlayerProfile player;
    player.name = "Ada Moss";
    player.casesStarted = 4;
    player.reputation = 2600;
    {
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + player.GetSaveFileName()));
        ASSERT_TRUE(file.WriteHeaderBlock(&player));
        ASSERT_TRUE(file.Close());
        SettingsStore settings("Oakhollow\\Pellorin");
        settings.WriteString("DefaultProfileName", player.saveFileName);
        settings.WriteDword("MusicVolume", 40);
        ASSERT_TRUE(settings.Save());
    }
    const std::string savePath = GetSavesFolder() + player.saveFileName;
    const std::string saved = ReadTestText(savePath);

    TessaryApp& app = h.Start<TessaryApp>();
    if (d.stage == Stage::Start) {
        EXPECT_EQ(app.GetLogoDisplay(), nullptr) << "nothing was shown";
    } else {
        ASSERT_TRUE(h.StepUntil([&] { return app.GetMainMenu() != nullptr || app.IsShuttingDown(); }, 100));
        if (d.stage == Stage::FirstGame) {
            ASSERT_TRUE(test::WaitForTitleMenu(h, app)) << (h.MessageBoxes().empty() ? "" : h.MessageBoxes()[0].text);
            ASSERT_TRUE(h.MessageBoxes().empty()) << h.MessageBoxes()[0].text;
            ASSERT_NE(app.GetCurrentProfile(), nullptr);
            h.ClickWidget(app.GetMainMenu()->FindButton(MainMenu::BUTTON_CLASSIC));
        }
        // The loaders work in real time: wait for the end, not for a number of ticks.
        EXPECT_TRUE(h.StepUntil([&] { return app.IsShuttingDown(); }, 1000000));
        EXPECT_FALSE(app.GetMainMenu()->IsLoaded() && d.stage == Stage::Menu) << "the menu never came";
        EXPECT_FALSE(app.GetGameBoard()->IsLoaded()) << "no game was played on the broken data";
    }
    EXPECT_TRUE(app.IsShuttingDown());
    EXPECT_TRUE(app.HadFatalError()) << "the run ends as a failure";
    ASSERT_EQ(h.MessageBoxes().size(), 1u);
    EXPECT_EQ(h.MessageBoxes()[0].caption, "FATAL ERROR");
    for (const std::string& part : d.said)
        EXPECT_NE(h.MessageBoxes()[0].text.find(part), std::string::npos)
            << "\"" << part << "\" missing from: " << h.MessageBoxes()[0].text;

    h.Stop();
    EXPECT_EQ(ReadTestText(savePath), saved) << "the save file was touched";
    SettingsStore settings("Oakhollow\\Pellorin");
    ASSERT_TRUE(settings.Load());
    EXPECT_EQ(settings.ReadString("DefaultProfileName").value_or(""), player.saveFileName);
    EXPECT_EQ(settings.ReadDword("MusicVolume").value_or(0), 40u);
}

// Text edits on a data file.
std::function<void(const std::string&)> Edit(const std::string& file,
                                              const std::function<std::string(const std::string&)>& change) {
    return [=](const std::string& data) { WriteText(data + file, change(ReadTestText(data + file))); };
}
std::function<void(const std::string&)> Remove(const std::string& file) {
    return [=](const std::string& data) { fs::remove(data + file); };
}
std::string WithoutLinesContaining(const std::string& text, const std::string& needle) {
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) == std::string::npos) kept += line + "\n";
    return kept;
}
std::string FirstHalf(const std::string& text) { return text.substr(0, text.size() / 2); }
std::string Damaged(const std::string& bytes) { return bytes.substr(0, 60) + std::string(200, '\x5a'); }

const char* kManifest = "properties/resources.xml";
const char* kCaseData = "properties/Quellory.xml";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataTest,
    ::testing::Values(
        Damage{"ManifestCutInHalf", Stage::Start, Edit(kManifest, FirstHalf), {"properties/resources.xml line "}},
        Damage{"ManifestEmpty", Stage::Start, Edit(kManifest, [](const std::string&) { return ""; }),
               {"properties/resources.xml is empty"}},
        Damage{"ManifestNotXml", Stage::Start,
               Edit(kManifest, [](const std::string&) { return "Group Init: fonts, images\n"; }),
               {"properties/resources.xml line 1: "}},
        Damage{"ManifestWithABadValue", Stage::Start,
               Edit(kManifest,
                    [](const std::string& m) {
                        std::string out = m;
                        out.replace(out.find("size=\"11\""), 9, "size=\"eleven\"");
                        return out;
                    }),
               {"properties/resources.xml line ", "FONT_ARNO_11", "bad size \"eleven\""}},
        Damage{"FontFileMissing", Stage::Start, Remove("fonts/ocra.ttf"), {"FONT_OCRA_10", "fonts/ocra.ttf"}},
        Damage{"TitleIdMissing", Stage::Menu, Edit(kManifest, [](const std::string& m) {
                   return WithoutLinesContaining(m, "\"UI_BTN_GLOWMAP\"");
               }),
               {"UI_BTN_GLOWMAP"}},
        Damage{"TitleArtDamaged", Stage::Menu, Edit("images/title/background.png", Damaged),
               {"TITLE_BACKGROUND", "images/title/background"}},
        Damage{"GameIdMissing", Stage::FirstGame, Edit(kManifest, [](const std::string& m) {
                   return WithoutLinesContaining(m, "\"MAP_PAPER\"");
               }),
               {"MAP_PAPER"}},
        Damage{"GameArtMissing", Stage::FirstGame, Remove("images/map/markers.png"),
               {"MAP_MARKERS", "images/map/markers"}},
        Damage{"CaseDataEmpty", Stage::FirstGame, Edit(kCaseData, [](const std::string&) { return ""; }),
               {"The case data cannot be used: properties/Quellory.xml is empty", "more problems"}},
        Damage{"CaseDataCutInHalf", Stage::FirstGame, Edit(kCaseData, FirstHalf),
               {"The case data cannot be used: properties/Quellory.xml line "}},
        Damage{"CaseDataMissing", Stage::FirstGame, Remove(kCaseData),
               {"The case data cannot be used: cannot read the case data file \"properties/Quellory.xml\""}},
        Damage{"CaseDataWithoutCrimes", Stage::FirstGame,
               Edit(kCaseData, [](const std::string&) { return "<?xml version=\"1.0\"?>\n<CaseData/>\n"; }),
               {"The case data cannot be used: fewer than 2 crimes"}}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace Sexy
