#pragma once
// Shared pieces of the loader tests: an application with the real data.pak, manifest edits, a
// gate that holds a worker in the middle of a group, and the tables of the handles each group
// binds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/LoadManager.h"
#include "res/Res.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "tests/support/TestFolder.h"

namespace loadertest {

// A plain application on the game's data: data.pak, a manifest of the test's choosing, "Init"
// loaded and bound (the progress bar draws with its scroll-bar image).
class LoaderApp : public Sexy::SexyAppBase {
public:
    void Initialize() override {
        SexyAppBase::Initialize();
        // The framework does not hand its sound manager over yet; the groups hold sounds.
        mResourceManager->SetSoundManager(mSoundManager);
        Sexy::Paks().Clear();
        if (!Sexy::Paks().AddArchive("data.pak")) throw std::runtime_error("data.pak is missing");
    }

    std::string ShippedManifest() const {
        std::vector<uint8_t> bytes;
        if (!Sexy::Paks().ReadFile("properties/resources.xml", bytes))
            throw std::runtime_error("no manifest in data.pak");
        return std::string(bytes.begin(), bytes.end());
    }

    // Parses the manifest and loads and binds "Init", as the game's start-up does.
    bool UseManifest(const std::string& xml) {
        return mResourceManager->ParseManifestText(xml, "test manifest") && mResourceManager->LoadGroup("Init") &&
               Sexy::BindInitResources(mResourceManager);
    }
};

inline std::string WithoutLinesContaining(const std::string& xml, const std::string& text) {
    std::istringstream in(xml);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find(text) == std::string::npos) kept += line + "\n";
    return kept;
}

inline std::string Replaced(std::string xml, const std::string& from, const std::string& to) {
    const size_t at = xml.find(from);
    if (at == std::string::npos) throw std::runtime_error("manifest lacks " + from);
    return xml.replace(at, from.size(), to);
}

// Puts `line` into the group after its first `after` resources.
inline std::string WithResourceInserted(const std::string& xml, const std::string& group, int after,
                                        const std::string& line) {
    std::istringstream in(xml);
    std::string out;
    int seen = -1; // -1: not inside the group yet
    bool inserted = false;
    for (std::string current; std::getline(in, current);) {
        if (seen >= 0 && !inserted && seen == after) {
            out += line + "\n";
            inserted = true;
        }
        if (current.find("<Group name=\"" + group + "\">") != std::string::npos) seen = 0;
        else if (seen >= 0 && !inserted) ++seen;
        out += current + "\n";
    }
    if (!inserted) throw std::runtime_error("group " + group + " is too short for the insertion");
    return out;
}

// Polls real time: the worker is a real thread.
inline bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct RecordingListener : Sexy::LoaderListener {
    int calls = 0;
    std::thread::id thread;
    std::function<void()> onComplete;
    void OnLoadingComplete() override {
        ++calls;
        thread = std::this_thread::get_id();
        if (onComplete) onComplete();
    }
};

// A data folder with data.pak and an image "gate/slow" that holds a worker until Open(): its
// .png is a FIFO, which blocks the reader until a writer appears and is then skipped for the
// real .jpg beside it.
class GatedDataFolder {
public:
    static constexpr const char* kGateResource = R"(    <Image id="LOADER_GATE" file="gate/slow"/>)";

    GatedDataFolder() {
        namespace fs = std::filesystem;
        fs::create_symlink(fs::path(PELLORIN_BUILD_DIR) / "data.pak", mRoot / "data.pak");
        fs::create_directories(mRoot / "gate");
        if (mkfifo((mRoot / "gate/slow.png").c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
        fs::copy_file(fs::path(PELLORIN_TEST_DATA_DIR) / "resources/photo.jpg", mRoot / "gate/slow.jpg");
    }
    ~GatedDataFolder() {
        Open(); // a worker left waiting would hang its loader's destructor
        if (mWriter >= 0) ::close(mWriter);
    }
    GatedDataFolder(const GatedDataFolder&) = delete;
    GatedDataFolder& operator=(const GatedDataFolder&) = delete;

    std::string Path() const { return mRoot.string() + "/"; }
    // From now on every read of the gate goes through at once.
    void Open() {
        if (mWriter < 0) mWriter = ::open((mRoot / "gate/slow.png").c_str(), O_RDWR | O_CLOEXEC);
    }

private:
    Sexy::TestFolder mFolder{"pellorin-loader"};
    const std::filesystem::path mRoot{mFolder.Path()};
    int mWriter = -1;
};

// Each handle a group's binder fills, with its id.
struct HandleRef {
    const char* id;
    Sexy::MemoryImage** image; // null for a sound
    int* sound;                // null for an image
};
#define IMAGE_HANDLE(name) HandleRef{#name, &Sexy::name, nullptr}
#define SOUND_HANDLE(name) HandleRef{#name, nullptr, &Sexy::name}

inline const std::vector<HandleRef>& TitleHandles() {
    static const std::vector<HandleRef> handles = {
        SOUND_HANDLE(SOUND_DEFAULT_CLICK),
        SOUND_HANDLE(SOUND_NEGATIVE),
        IMAGE_HANDLE(TITLE_BACKGROUND),
        IMAGE_HANDLE(TITLE_BUBBLE),
        IMAGE_HANDLE(UI_ARROWS),
        IMAGE_HANDLE(UI_BTN_GENERIC),
        IMAGE_HANDLE(UI_BTN_GLOWMAP),
        IMAGE_HANDLE(UI_CHK_GREEN),
        IMAGE_HANDLE(UI_CREDITS_LOGO),
        IMAGE_HANDLE(UI_DIALOG_HEADER),
        IMAGE_HANDLE(UI_DIALOG_NOHEADER),
        IMAGE_HANDLE(UI_END_CASE_BACKGROUND),
        IMAGE_HANDLE(UI_OPTIONS_BACKGROUND),
        IMAGE_HANDLE(UI_SLIDER_THUMB),
        IMAGE_HANDLE(UI_SLIDER_TRACK),
    };
    return handles;
}

inline const std::vector<HandleRef>& GameHandles() {
    static const std::vector<HandleRef> handles = {
        IMAGE_HANDLE(CASE_BTN_CLOSE),
        IMAGE_HANDLE(CASE_BTN_ISSUE_WARRANT),
        IMAGE_HANDLE(CASE_FILE_PAGE),
        IMAGE_HANDLE(CASE_FILE_TABS),
        IMAGE_HANDLE(CASE_LARGE_POSTIT),
        IMAGE_HANDLE(EFFECT_AWARD),
        IMAGE_HANDLE(EFFECT_AWARD_TEXT),
        IMAGE_HANDLE(EFFECT_BADGES),
        IMAGE_HANDLE(EFFECT_SCANNER),
        IMAGE_HANDLE(EFFECT_WARRANT),
        IMAGE_HANDLE(MAP_MARKERS),
        IMAGE_HANDLE(MAP_PAPER),
        IMAGE_HANDLE(MAP_POPUP),
        IMAGE_HANDLE(MINI_DNA_FACES),
        IMAGE_HANDLE(MINI_DOUBLE_TILE),
        IMAGE_HANDLE(MINI_POLICE_CAR),
        IMAGE_HANDLE(MINI_QUESTIONS_LEFT),
        IMAGE_HANDLE(MINI_ROAD),
        IMAGE_HANDLE(MINI_SINGLE_TILE),
        IMAGE_HANDLE(MINI_SUSPECT_CAR),
        SOUND_HANDLE(SOUND_CASEFILE_TABS),
        SOUND_HANDLE(SOUND_CENTRIFUGE),
        SOUND_HANDLE(SOUND_EXIT_LEVEL),
        SOUND_HANDLE(SOUND_HINT),
        SOUND_HANDLE(SOUND_INFARED_BACKGROUND),
        SOUND_HANDLE(SOUND_INFARED_ZERO_IN),
        SOUND_HANDLE(SOUND_INTERROGATE_CLICK),
        SOUND_HANDLE(SOUND_INTERROGATE_END_FAIL),
        SOUND_HANDLE(SOUND_INTERROGATE_MATCH),
        SOUND_HANDLE(SOUND_INTERROGATE_NOMATCH),
        SOUND_HANDLE(SOUND_LAB_END_FAIL),
        SOUND_HANDLE(SOUND_LAB_END_SUCCESS),
        SOUND_HANDLE(SOUND_LAB_LAND),
        SOUND_HANDLE(SOUND_LAB_MATCH),
        SOUND_HANDLE(SOUND_LAB_SPIN),
        SOUND_HANDLE(SOUND_OPEN_CASEFILE),
        SOUND_HANDLE(SOUND_PHONE_AVAILABLE),
        SOUND_HANDLE(SOUND_PURSUIT_END_SUCCESS),
        SOUND_HANDLE(SOUND_PURSUIT_SPEEDUP),
        SOUND_HANDLE(SOUND_RANK_SLIDE),
        SOUND_HANDLE(SOUND_RANK_UP),
        SOUND_HANDLE(SOUND_SCANNER),
        SOUND_HANDLE(SOUND_SHUFFLE),
        SOUND_HANDLE(SOUND_TECH_AVAILABLE),
        SOUND_HANDLE(SOUND_TILE_MATCH),
        SOUND_HANDLE(SOUND_TILE_MATCH_ACCOMPLICE),
        SOUND_HANDLE(SOUND_TILE_MATCH_ALIBI),
        SOUND_HANDLE(SOUND_TILE_MATCH_BREAKTHROUGH),
        SOUND_HANDLE(SOUND_TILE_MATCH_DNA),
        SOUND_HANDLE(SOUND_TILE_MATCH_PERP_INFO),
        SOUND_HANDLE(SOUND_TILE_MATCH_SUSPECT),
        SOUND_HANDLE(SOUND_TILE_MATCH_SUSPECT_INFO),
        SOUND_HANDLE(SOUND_TILE_WOOSH),
        SOUND_HANDLE(SOUND_UNDO),
        SOUND_HANDLE(SOUND_WARRANT_STAMP),
        SOUND_HANDLE(SOUND_WARRANT_TYPING),
        SOUND_HANDLE(SOUND_WIN),
        IMAGE_HANDLE(SUSPECT_PORTRAITS),
        IMAGE_HANDLE(SUSPECT_SPECIAL),
        IMAGE_HANDLE(SUSPECT_STAMPS),
        IMAGE_HANDLE(TILE_BASES_DEFAULT),
        IMAGE_HANDLE(TILE_FACES_DEFAULT),
        IMAGE_HANDLE(TILE_FACES_DEFAULT_MINI),
        IMAGE_HANDLE(TILE_MAG_DEFAULT),
        IMAGE_HANDLE(UI_BACKGROUND),
        IMAGE_HANDLE(UI_BOARD_BOTTOM),
        IMAGE_HANDLE(UI_BOARD_TOP),
        IMAGE_HANDLE(UI_BTN_CASE),
        IMAGE_HANDLE(UI_BTN_MAP),
        IMAGE_HANDLE(UI_BTN_PHONE),
        IMAGE_HANDLE(UI_BTN_POWERUP),
        IMAGE_HANDLE(UI_CLUE_ICON),
        IMAGE_HANDLE(UI_END_CASE_NOTEPAD),
        IMAGE_HANDLE(UI_END_CASE_RANKS),
        IMAGE_HANDLE(UI_END_GAME_LETTER),
        IMAGE_HANDLE(UI_EVIDENCE_BAG),
        IMAGE_HANDLE(UI_HIGHLIGHT),
        IMAGE_HANDLE(UI_MAGNIFIED_TILE),
        IMAGE_HANDLE(UI_MAGNIFIER),
        IMAGE_HANDLE(UI_NEW_GAME_LETTER),
        IMAGE_HANDLE(UI_WARRANT_BACKGROUND),
    };
    return handles;
}
#undef IMAGE_HANDLE
#undef SOUND_HANDLE

inline void ClearHandles(const std::vector<HandleRef>& handles) {
    for (const HandleRef& h : handles) {
        if (h.image) *h.image = nullptr;
        if (h.sound) *h.sound = 0;
    }
}

} // namespace loadertest
