/*
 * Checks the settings file and the path helpers against real files below the private folders a
 * Harness sets up. The settings tests store values or write raw text, load it through a
 * SettingsStore, then look at what the reads return, what was said on stderr and what lies in the
 * folder. Loading does more than read: it moves a file it cannot fully use to a .corrupt copy and
 * clears old temporary files, so such a file has to be written again before the next load.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include "framework/app/Paths.h"
#include "framework/app/SettingsStore.h"
#include "tests/support/Harness.h"
#include "tests/support/TestFiles.h"

namespace Sexy {
namespace {

std::string ReadText(const std::string& path) { return ReadTestText(path); }

// Creates the parent folders first, since an ofstream does not. Binary mode keeps \r\n as given,
// and the temporary stream closes at the end of its statement, so the text is on disk before the
// caller loads it.
void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStore, RoundTripKeepsTypesAndAwkwardText) {
    Harness h; // private XDG folders
    SettingsStore store("Oakhollow\\Pellorin");
    EXPECT_EQ(store.FilePath(), h.ConfigHome() + "/Oakhollow/Pellorin/settings");
    ASSERT_TRUE(store.Load()); // no file yet: empty
    // Mixes what a format of one line per value could trip over: a backslash, both line end
    // characters, a control byte, blanks, bytes above 0x7f, and = and #.
    const std::string awkward = "a b\\c\nd\re\x01 \xe9t\xe9=#";
    store.WriteDword("Zero", 0);
    store.WriteDword("Max", 0xffffffffu);
    store.WriteString("Text", awkward);
    store.WriteString("Empty", "");
    store.WriteString("Name with blank", "x");
    store.WriteDword("Gone", 5);
    store.Erase("Gone");
    ASSERT_TRUE(store.Save());

    // A second store, so the values can come from nowhere but the saved file; the forward slash in
    // its key leads to the same path as the backslash above.
    SettingsStore again("Oakhollow/Pellorin");
    ASSERT_TRUE(again.Load());
    // A stored 0 must differ from an absent value, which would compare unequal here; the empty
    // string below makes the same point for text.
    EXPECT_EQ(again.ReadDword("Zero"), 0u);
    EXPECT_EQ(again.ReadDword("Max"), 0xffffffffu);
    EXPECT_EQ(again.ReadString("Text"), awkward);
    EXPECT_EQ(again.ReadString("Empty"), std::string());
    EXPECT_EQ(again.ReadString("Name with blank"), "x");
    EXPECT_FALSE(again.ReadDword("Gone"));
    // A value of the other type reads as absent.
    EXPECT_FALSE(again.ReadString("Max"));
    EXPECT_FALSE(again.ReadDword("Text"));
    // The file is one line per value, and no temporary file is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(h.ConfigHome() + "/Oakhollow/Pellorin"))
        EXPECT_EQ(entry.path().filename(), "settings");
}

TEST(SettingsStore, ABadLineCostsOnlyItsOwnValue) {
    Harness h;
    SettingsStore store("Oakhollow\\Pellorin");
    const std::string path = store.FilePath();
    const char* cases[] = {
        "dword MusicVolume\n",              // no value
        "dword MusicVolume eighty\n",       // not a number
        "dword MusicVolume 4294967296\n",   // too large for a DWORD
        "dword MusicVolume -1\n",
        "float MusicVolume 0.5\n",          // unknown type
        "string Name bad\\q escape\n",
        "string Name cut\\x4\n",
        "garbage\n",
        "\x7f\x45\x4c\x46\x02\x01\n",          // binary junk
    };
    for (const char* bad : cases) {
        SCOPED_TRACE(bad);
        const std::string text = std::string("dword SfxVolume 40\n") + bad + "string DefaultProfileName Sam_Vale.sav\n";
        // Written anew for each case, because the load before has moved the file away.
        WriteText(path, text);
        testing::internal::CaptureStderr();
        // False means that something was skipped, not that nothing was loaded: the good values are
        // readable all the same.
        EXPECT_FALSE(store.Load());
        const std::string said = testing::internal::GetCapturedStderr();
        // Every good value is kept, before and after the bad line.
        EXPECT_EQ(store.ReadDword("SfxVolume"), 40u);
        EXPECT_EQ(store.ReadString("DefaultProfileName"), "Sam_Vale.sav");
        EXPECT_FALSE(store.ReadDword("MusicVolume"));
        EXPECT_FALSE(store.ReadString("Name"));
        // Told once, with the line, and the file kept aside rather than lost to the next save.
        EXPECT_EQ(said, "Settings file " + path +
                            ": unreadable line 2 skipped, the other values kept; the file is kept as " + path +
                            ".corrupt\n");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(ReadText(path + ".corrupt"), text);
    }
    // Several bad lines make one report.
    WriteText(path, "x\ndword A 1\ny\n\nz\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Load());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("unreadable lines 1, 3, 5 skipped"), std::string::npos);
    EXPECT_EQ(store.ReadDword("A"), 1u);
    // Comments, blank lines and Windows line ends are fine.
    WriteText(path, "# note\r\n\r\ndword SfxVolume 40\r\nstring Name x\r\n");
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.ReadDword("SfxVolume"), 40u);
    // Must be "x" and not "x\r": the carriage return belongs to the line end, not to the value.
    EXPECT_EQ(store.ReadString("Name"), "x");
}

TEST(SettingsStore, AFileTooLargeIsKeptAside) {
    Harness h;
    SettingsStore store("Oakhollow\\Pellorin");
    const std::string path = store.FilePath();
    // One good line of 19 bytes plus 2 << 20 = 2097152 filler bytes. The filler starts with #, so
    // it reads as a comment and the size alone is the reason to refuse the file.
    const std::string huge = "dword SfxVolume 40\n" + std::string(2 << 20, '#');
    WriteText(path, huge);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Load());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("too large"), std::string::npos);
    // Unlike a file with a bad line, one that is too large yields nothing, not even its good first
    // line.
    EXPECT_FALSE(store.ReadDword("SfxVolume"));
    EXPECT_EQ(ReadText(path + ".corrupt"), huge);
    store.WriteDword("SfxVolume", 50);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(path + ".corrupt"), huge); // the save leaves the copy alone
}

TEST(SettingsStore, StaleTemporaryFilesOfOursAreRemoved) {
    Harness h;
    SettingsStore store("Oakhollow\\Pellorin");
    const std::filesystem::path folder = std::filesystem::path(store.FilePath()).parent_path();
    // Taken from the file clock, since last_write_time expects time points of that clock and not
    // of system_clock.
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto hourAgo = now - std::chrono::hours(1);
    struct Case {
        const char* name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"settings.tmp-Ab3xYz", true, true},     // left by a crash mid-write
        {"settings.tmp-Qw9rTy", false, false},   // may be another copy's write under way
        {"settings.tmp-notes.txt", true, false}, // not a name the writer makes
        {"settings.tmp-ab", true, false},
        {"profile.sav.tmp-Ab3xYz", true, false}, // someone else's
        {"settings", true, false},
    };
    for (const Case& c : cases) {
        WriteText((folder / c.name).string(), "dword SfxVolume 40\n");
        // Has to follow the write, which would set the time to now again.
        if (c.old) std::filesystem::last_write_time(folder / c.name, hourAgo);
    }
    // Old, and with six characters after the dash like the name that is removed, so being a folder
    // is what spares it.
    std::filesystem::create_directories(folder / "settings.tmp-Dir123");
    std::filesystem::last_write_time(folder / "settings.tmp-Dir123", hourAgo);

    // Loading does the clean-up. It also reads "settings" itself, which is just as old but must
    // stay.
    ASSERT_TRUE(store.Load());
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(folder / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.tmp-Dir123"));
    EXPECT_EQ(store.ReadDword("SfxVolume"), 40u);
}

TEST(SettingsStore, KeyPartsCannotLeaveTheConfigFolder) {
    Harness h;
    // Backslashes separate the parts, and the parts "." and ".." are dropped rather than followed,
    // which leaves Oakhollow and Pellorin.
    EXPECT_EQ(ConfigFolderPath("..\\..\\Oakhollow\\.\\Pellorin"), h.ConfigHome() + "/Oakhollow/Pellorin/");
    EXPECT_EQ(ConfigFolderPath(""), h.ConfigHome() + "/");
}

TEST(Paths, FoldersFollowTheXdgVariables) {
    Harness h;
    EXPECT_EQ(AppDataFolderPath(), h.DataHome() + "/Oakhollow/Pellorin/");
    // A relative XDG value is ignored, as the XDG rules say.
    std::string saved = std::getenv("XDG_DATA_HOME");
    // HOME may be unset, and a std::string must not be built from a null pointer; without it there
    // is no fallback path to compare.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "relative/path", 1);
    if (!home.empty()) {
        EXPECT_EQ(AppDataFolderPath(), home + "/.local/share/Oakhollow/Pellorin/");
    }
    // Put back while the Harness still lives, so that whatever runs next finds its private folder
    // and not the relative path.
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(Paths, FileNameOfPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.sav", "c.sav"}, {"saves\\Jane.sav", "Jane.sav"}, {"mixed/dir\\x", "x"},
        {"plain", "plain"},     {"trailing/", ""},               {"", ""},
    };
    // Either kind of slash ends a folder and the last one counts: "mixed/dir\\x" gives "x", while
    // "trailing/" leaves an empty name.
    for (const auto& [path, name] : cases) EXPECT_EQ(FileNameOfPath(path), name) << path;
}

TEST(Paths, FilesAndFolders) {
    Harness h;
    const std::string root = h.DataHome() + "/x/y/z/";
    ASSERT_TRUE(CreateDirectoryPath(root));
    EXPECT_TRUE(DirectoryExists(root));
    EXPECT_TRUE(CreateDirectoryPath(root)); // already there
    ASSERT_TRUE(WriteFileAtomically(root + "b.sav", std::string("first")));
    // Replaces the file as a whole; the longer text must come back with nothing left of the first.
    ASSERT_TRUE(WriteFileAtomically(root + "b.sav", std::string("second, longer")));
    ASSERT_TRUE(WriteFileAtomically(root + "a.sav", std::vector<uint8_t>{0, 1, 2}));
    // A folder named like a save file, to show that FileExists and ListFiles go by what an entry
    // is and not by its name.
    ASSERT_TRUE(CreateDirectoryPath(root + "folder.sav"));
    EXPECT_EQ(ReadText(root + "b.sav"), "second, longer");
    EXPECT_TRUE(FileExists(root + "a.sav"));
    EXPECT_FALSE(FileExists(root + "folder.sav"));
    // b.sav was written before a.sav, so this order does not follow from the order of creation.
    EXPECT_EQ(ListFiles(root), (std::vector<std::string>{"a.sav", "b.sav"})); // sorted, no folders

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(root + "a.sav", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_FALSE(ReadFileBytes(root + "missing", bytes));
    EXPECT_TRUE(RemoveFile(root + "a.sav"));
    // The second removal finds nothing and reports that as false.
    EXPECT_FALSE(RemoveFile(root + "a.sav"));

    // A missing folder throws instead of giving an empty list, so a caller can tell it from a
    // folder without files.
    EXPECT_THROW(ListFiles(root + "missing/"), FileSystemError);
    EXPECT_FALSE(WriteFileAtomically(root + "missing/c.sav", std::string("x"))); // no folder
    // A file in the way of a folder.
    EXPECT_FALSE(CreateDirectoryPath(root + "b.sav/inner"));
}

TEST(Paths, ExecutableFolderHoldsThisTest) {
    std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // Depends on the name of the test executable: renaming that target means changing this string
    // too. The trailing slash checked above lets the name be appended directly.
    EXPECT_TRUE(FileExists(folder + "framework_app_tests"));
}

} // namespace
} // namespace Sexy
