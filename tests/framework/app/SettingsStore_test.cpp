#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "framework/app/Paths.h"
#include "framework/app/SettingsStore.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStore, RoundTripKeepsTypesAndAwkwardText) {
    Harness h; // private XDG folders
    SettingsStore store("Oakhollow\\Pellorin");
    EXPECT_EQ(store.FilePath(), h.ConfigHome() + "/Oakhollow/Pellorin/settings");
    ASSERT_TRUE(store.Load()); // no file yet: empty
    const std::string awkward = "a b\\c\nd\re\x01 \xe9t\xe9=#";
    store.WriteDword("Zero", 0);
    store.WriteDword("Max", 0xffffffffu);
    store.WriteString("Text", awkward);
    store.WriteString("Empty", "");
    store.WriteString("Name with blank", "x");
    store.WriteDword("Gone", 5);
    store.Erase("Gone");
    ASSERT_TRUE(store.Save());

    SettingsStore again("Oakhollow/Pellorin");
    ASSERT_TRUE(again.Load());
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

TEST(SettingsStore, CorruptFilesReadAsEmpty) {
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
    };
    for (const char* text : cases) {
        WriteText(path, std::string("dword SfxVolume 40\n") + text);
        EXPECT_FALSE(store.Load()) << text;
        EXPECT_FALSE(store.ReadDword("SfxVolume")) << text; // nothing half-read
        // The bad file is moved aside, not lost to the next save.
        EXPECT_FALSE(std::filesystem::exists(path)) << text;
        EXPECT_EQ(ReadText(path + ".corrupt"), std::string("dword SfxVolume 40\n") + text);
    }
    // Comments, blank lines and Windows line ends are fine.
    WriteText(path, "# note\r\n\r\ndword SfxVolume 40\r\nstring Name x\r\n");
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.ReadDword("SfxVolume"), 40u);
    EXPECT_EQ(store.ReadString("Name"), "x");
}

TEST(SettingsStore, KeyPartsCannotLeaveTheConfigFolder) {
    Harness h;
    EXPECT_EQ(ConfigFolderPath("..\\..\\Oakhollow\\.\\Pellorin"), h.ConfigHome() + "/Oakhollow/Pellorin/");
    EXPECT_EQ(ConfigFolderPath(""), h.ConfigHome() + "/");
}

TEST(Paths, FoldersFollowTheXdgVariables) {
    Harness h;
    EXPECT_EQ(AppDataFolderPath(), h.DataHome() + "/Oakhollow/Pellorin/");
    // A relative XDG value is ignored, as the XDG rules say.
    std::string saved = std::getenv("XDG_DATA_HOME");
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "relative/path", 1);
    if (!home.empty()) {
        EXPECT_EQ(AppDataFolderPath(), home + "/.local/share/Oakhollow/Pellorin/");
    }
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST(Paths, FileNameOfPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.sav", "c.sav"}, {"saves\\Jane.sav", "Jane.sav"}, {"mixed/dir\\x", "x"},
        {"plain", "plain"},     {"trailing/", ""},               {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(FileNameOfPath(path), name) << path;
}

TEST(Paths, FilesAndFolders) {
    Harness h;
    const std::string root = h.DataHome() + "/x/y/z/";
    ASSERT_TRUE(CreateDirectoryPath(root));
    EXPECT_TRUE(DirectoryExists(root));
    EXPECT_TRUE(CreateDirectoryPath(root)); // already there
    ASSERT_TRUE(WriteFileAtomically(root + "b.sav", std::string("first")));
    ASSERT_TRUE(WriteFileAtomically(root + "b.sav", std::string("second, longer")));
    ASSERT_TRUE(WriteFileAtomically(root + "a.sav", std::vector<uint8_t>{0, 1, 2}));
    ASSERT_TRUE(CreateDirectoryPath(root + "folder.sav"));
    EXPECT_EQ(ReadText(root + "b.sav"), "second, longer");
    EXPECT_TRUE(FileExists(root + "a.sav"));
    EXPECT_FALSE(FileExists(root + "folder.sav"));
    EXPECT_EQ(ListFiles(root), (std::vector<std::string>{"a.sav", "b.sav"})); // sorted, no folders

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(root + "a.sav", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_FALSE(ReadFileBytes(root + "missing", bytes));
    EXPECT_TRUE(RemoveFile(root + "a.sav"));
    EXPECT_FALSE(RemoveFile(root + "a.sav"));

    EXPECT_THROW(ListFiles(root + "missing/"), FileSystemError);
    EXPECT_FALSE(WriteFileAtomically(root + "missing/c.sav", std::string("x"))); // no folder
    // A file in the way of a folder.
    EXPECT_FALSE(CreateDirectoryPath(root + "b.sav/inner"));
}

TEST(Paths, ExecutableFolderHoldsThisTest) {
    std::string folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(FileExists(folder + "framework_app_tests"));
}

} // namespace
} // namespace Sexy
