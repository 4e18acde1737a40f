// The built game started as a player starts it: its own process, the SDL backend, a real (virtual)
// X display or none at all, and what it prints and returns.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/resources/PakFormat.h"
#include "framework/resources/PakWriter.h"
#include "tests/support/TestFolder.h"

extern char** environ;

namespace Sexy {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Sexy::TestFolder;

const std::string kGame = std::string(PELLORIN_BUILD_DIR) + "/pellorin";

// The environment of this test with some variables changed (a value) or removed (nullopt).
std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!changes.count(entry.substr(0, entry.find('=')))) out.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) out.push_back(name + "=" + *value);
    return out;
}

// A child process whose standard error is collected; killed if still running when it goes.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd = -1) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        mErr = pipeFds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd); // clears close-on-exec
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        envp.push_back(nullptr);
        if (posix_spawn(&mPid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        fcntl(mErr, F_SETFL, O_NONBLOCK);
    }
    ~Child() {
        if (mPid > 0 && !mExit) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
        if (mErr >= 0) close(mErr);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return mPid > 0; }
    void Signal(int sig) const {
        if (mPid > 0 && !mExit) kill(mPid, sig);
    }
    // The exit status once the process has ended by itself within `limit`; nullopt otherwise.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (!mExit) {
            Drain();
            int status = 0;
            pid_t done = waitpid(mPid, &status, WNOHANG);
            if (done == mPid) {
                mExit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (Clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(20ms);
        }
        Drain();
        return mExit;
    }
    bool Running() {
        Drain();
        return mPid > 0 && !mExit && waitpid(mPid, nullptr, WNOHANG) == 0;
    }
    const std::string& Stderr() {
        Drain();
        return mText;
    }

private:
    void Drain() {
        char buffer[4096];
        ssize_t n;
        while (mErr >= 0 && (n = read(mErr, buffer, sizeof buffer)) > 0) mText.append(buffer, size_t(n));
    }
    pid_t mPid = -1;
    int mErr = -1;
    std::optional<int> mExit;
    std::string mText;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Folders of a first start: no settings, no saves.
struct FreshUser {
    TestFolder home{"pellorin-user"};
    std::map<std::string, std::optional<std::string>> Env() const {
        // Under the sanitizers the system's display and bus libraries (libdbus, Mesa) report leaks
        // of their own at exit, mostly from modules already unloaded; our code's leaks are checked
        // in process by the other tests. Every other sanitizer check stays on.
        const char* asan = std::getenv("ASAN_OPTIONS");
        return {{"XDG_CONFIG_HOME", home / "config"},
                {"XDG_DATA_HOME", home / "data"},
                {"PELLORIN_VERBOSE", {}},
                {"ASAN_OPTIONS", std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0"}};
    }
    std::string SettingsText() const {
        std::ifstream in(home / "config/Oakhollow/Pellorin/settings");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(GameProcess, WithoutADisplayItSaysSoAndExitsAtOnce) {
    FreshUser user;
    // A returning player: what they set and saved must come through a start that could not be.
    user.home.Write("config/Oakhollow/Pellorin/settings",
                    "dword MusicVolume 40\ndword ScreenMode 1\nstring DefaultProfileName Ada_Moss.sav\n");
    const std::vector<uint8_t> save = {0xf0, 0xff, 0, 0, 3, 0, 0, 0, 0, 0, 0};
    user.home.Write("data/Oakhollow/Pellorin/saves/Ada_Moss.sav", save);
    auto env = user.Env();
    env["DISPLAY"] = std::nullopt;
    env["WAYLAND_DISPLAY"] = std::nullopt;
    env["XDG_RUNTIME_DIR"] = std::nullopt; // no Wayland compositor to be found either
    env["SDL_VIDEODRIVER"] = std::nullopt;
    for (const char* display : {"", ":64999"}) { // none, and one that cannot be opened
        SCOPED_TRACE(display);
        if (*display) env["DISPLAY"] = display;
        Child game({kGame}, Environment(env));
        ASSERT_TRUE(game.Started());
        // Not an invisible window running for ever: a message and a failure, within seconds.
        std::optional<int> status = game.WaitForExit(10s);
        ASSERT_TRUE(status) << "still running without a display: " << game.Stderr();
        EXPECT_EQ(*status, 1);
        const std::vector<std::string> lines = Lines(game.Stderr());
        ASSERT_EQ(lines.size(), 1u) << game.Stderr();
        EXPECT_EQ(lines[0].rfind("FATAL ERROR: cannot open a window: x11 not available", 0), 0u) << lines[0];
        for (const char* kept : {"dword MusicVolume 40\n", "dword ScreenMode 1\n", "string DefaultProfileName Ada_Moss.sav\n"})
            EXPECT_NE(user.SettingsText().find(kept), std::string::npos) << kept << " lost from:\n" << user.SettingsText();
        EXPECT_EQ(user.home.Read("data/Oakhollow/Pellorin/saves/Ada_Moss.sav"), save);
    }
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(GameProcess, AnUnusableDataPakIsNamedWithWhatIsWrongAndFailsTheRun) {
    const std::vector<uint8_t> real = ReadAll(std::string(PELLORIN_BUILD_DIR) + "/data.pak");
    ASSERT_GT(real.size(), 100000u);
    std::vector<uint8_t> noise(4096);
    uint32_t seed = 7;
    for (uint8_t& b : noise) b = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
    noise[0] = 0x3c; // not the magic's first byte
    std::vector<uint8_t> newer = real;
    uint8_t version[4];
    PakFormat::PutU32(version, PakFormat::kVersion + 1);
    std::copy(version, version + 4, newer.begin() + 4);

    // The archive of the staged data with one file changed, or left out (nullopt).
    auto repacked = [](const std::string& name, const std::optional<std::string>& text) {
        const std::filesystem::path stage = std::string(PELLORIN_BUILD_DIR) + "/data_stage";
        std::vector<PakWriter::File> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(stage)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = std::filesystem::relative(entry.path(), stage).generic_string();
            if (rel != name) files.push_back({rel, ReadAll(entry.path().string())});
            else if (text) files.push_back({rel, std::vector<uint8_t>(text->begin(), text->end())});
        }
        std::vector<uint8_t> pak;
        EXPECT_TRUE(PakWriter::Build(std::move(files), pak));
        return pak;
    };
    const std::vector<uint8_t> manifest = ReadAll(std::string(PELLORIN_BUILD_DIR) + "/data_stage/properties/resources.xml");
    const std::string halfManifest(manifest.begin(), manifest.begin() + long(manifest.size() / 2));

    struct Case {
        const char* what;
        std::optional<std::vector<uint8_t>> bytes; // nullopt: no file
        std::string verdict;                      // what follows the path in the message
        std::string message = "";                 // else: the whole message, for an archive that reads
    };
    const Case cases[] = {
        {"missing", std::nullopt, " is missing"},
        {"empty", std::vector<uint8_t>{}, " is not an archive of this game: the file is empty"},
        {"truncated", std::vector<uint8_t>(real.begin(), real.begin() + long(real.size() / 2)),
         " is damaged at offset "},
        {"random bytes", noise, " is not an archive of this game: it starts with bytes 3c "},
        {"newer version", newer, " has unsupported archive version " + std::to_string(PakFormat::kVersion + 1)},
        {"manifest cut in half", repacked("properties/resources.xml", halfManifest), "",
         "FATAL ERROR: properties/resources.xml line "},
        {"manifest missing", repacked("properties/resources.xml", std::nullopt), "",
         "FATAL ERROR: Resource manifest properties/resources.xml cannot be read: "},
        {"manifest empty", repacked("properties/resources.xml", ""), "", "FATAL ERROR: properties/resources.xml is empty"},
    };
    // The game looks for data.pak beside its executable: a copy of it in a folder of our own.
    TestFolder install{"pellorin-install"};
    install.Copy(kGame, "pellorin");
    std::filesystem::permissions(install / "pellorin", std::filesystem::perms::owner_all);
    const std::string pak = std::filesystem::canonical(install.Path()).string() + "/data.pak";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(pak);
        if (c.bytes) install.Write("data.pak", *c.bytes);
        FreshUser user;
        auto env = user.Env();
        env["SDL_VIDEODRIVER"] = "dummy"; // a window that needs no display, asked for on purpose
        env["SDL_AUDIODRIVER"] = "dummy";
        Child game({install / "pellorin"}, Environment(env));
        ASSERT_TRUE(game.Started());
        std::optional<int> status = game.WaitForExit(20s);
        ASSERT_TRUE(status) << game.Stderr();
        EXPECT_EQ(*status, 1);
        if (!c.message.empty()) {
            EXPECT_NE(game.Stderr().find(c.message), std::string::npos) << game.Stderr();
            continue;
        }
        const std::string expected = "FATAL ERROR: cannot read the game's data: " + pak + c.verdict;
        EXPECT_NE(game.Stderr().find(expected), std::string::npos) << game.Stderr();
        EXPECT_EQ(game.Stderr().find("resources.xml"), std::string::npos) << game.Stderr();
    }
}

// Xvfb's screen, as it keeps it in a file (XWD layout: a big-endian header, then the pixels).
class VirtualScreen {
public:
    explicit VirtualScreen(const std::string& path) : mPath(path) {}
    // Pixels of the screen whose red, green and blue are all above `level`.
    int BrightPixels(int level) const {
        std::vector<uint8_t> bytes = ReadAll(mPath);
        if (bytes.size() < 100) return -1;
        auto field = [&](int i) {
            const uint8_t* p = bytes.data() + 4 * i;
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        };
        const uint32_t headerSize = field(0), width = field(4), height = field(5), bitsPerPixel = field(11),
                       bytesPerLine = field(12), colours = field(19);
        const size_t start = size_t(headerSize) + size_t(colours) * 12;
        if (bitsPerPixel != 32 || bytes.size() < start + size_t(bytesPerLine) * height) return -1;
        int count = 0;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const uint8_t* p = bytes.data() + start + size_t(y) * bytesPerLine + 4 * x;
                count += p[0] > level && p[1] > level && p[2] > level ? 1 : 0;
            }
        return count;
    }

private:
    std::string mPath;
};

std::string FindProgram(const std::string& name) {
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (access((std::string(folder) + name).c_str(), X_OK) == 0) return folder + name;
    return "";
}

TEST(GameProcess, OnARealDisplayItShowsTheLogosQuietlyAndQuitsCleanly) {
    const std::string xvfb = FindProgram("Xvfb");
    ASSERT_FALSE(xvfb.empty()) << "Xvfb is missing: scripts/setup.sh installs it (Debian package xvfb)";
    TestFolder screenFolder{"pellorin-xvfb"};
    int displayPipe[2];
    ASSERT_EQ(pipe2(displayPipe, O_CLOEXEC), 0);
    // Xvfb picks a free display itself and writes its number to the pipe when it is ready.
    Child server({xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "800x600x24", "-nolisten",
                  "tcp", "-fbdir", screenFolder.Path()},
                 Environment({}), displayPipe[1]);
    close(displayPipe[1]);
    ASSERT_TRUE(server.Started());
    std::string number;
    pollfd ready{displayPipe[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0) {
        char c;
        if (read(displayPipe[0], &c, 1) != 1) break;
        number += c;
    }
    close(displayPipe[0]);
    ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb did not start: " << server.Stderr();
    number.pop_back();

    FreshUser user;
    auto env = user.Env();
    env["DISPLAY"] = ":" + number;
    env["SDL_VIDEODRIVER"] = std::nullopt; // SDL's own choice
    env["SDL_AUDIODRIVER"] = std::nullopt;
    Child game({kGame}, Environment(env));
    ASSERT_TRUE(game.Started());

    // The rating card fades in on black: its light border and disc show on the screen.
    VirtualScreen screen(screenFolder / "Xvfb_screen0");
    const auto deadline = Clock::now() + 20s;
    int bright = 0;
    while (Clock::now() < deadline && game.Running() && (bright = screen.BrightPixels(0xc0)) < 8000)
        std::this_thread::sleep_for(100ms);
    EXPECT_GE(bright, 8000) << game.Stderr();
    EXPECT_LT(bright, 800 * 600 / 4); // on black, not a white or stray screen
    ASSERT_TRUE(game.Running()) << game.Stderr();
    // Full screen from the first start; the run is marked as under way.
    EXPECT_NE(user.SettingsText().find("dword InProgress 1"), std::string::npos);

    // Closing the session's way (SIGTERM reaches SDL as a quit) ends it as a success.
    game.Signal(SIGTERM);
    std::optional<int> status = game.WaitForExit(10s);
    ASSERT_TRUE(status) << game.Stderr();
    EXPECT_EQ(*status, 0) << game.Stderr();
    EXPECT_NE(user.SettingsText().find("dword InProgress 0"), std::string::npos);
    // Quiet: at most the one line about a missing sound card.
    for (const std::string& line : Lines(game.Stderr()))
        EXPECT_TRUE(line.rfind("No audio device: ", 0) == 0 && line.find("; playing silently") != std::string::npos)
            << line;
    EXPECT_LE(Lines(game.Stderr()).size(), 1u) << game.Stderr();
    server.Signal(SIGTERM);
    server.WaitForExit(5s);
}

} // namespace
} // namespace Sexy
