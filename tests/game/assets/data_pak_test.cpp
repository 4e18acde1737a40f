// The built data.pak: every group loads and binds, the pictures have the sizes and cells the game
// draws with, and the pictures loaded by path open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "res/Res.h"
#include "framework/audio/SoundManager.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"

namespace Sexy {
namespace {

const char* const kPak = PELLORIN_BUILD_DIR "/data.pak";

class DataPak : public ::testing::Test {
protected:
    // Loaded once for the suite; a failure is reported by every test (a failed assertion here
    // would only skip them).
    static void SetUpTestSuite() {
        std::string error;
        if (!Paks().AddArchive(kPak, &error)) {
            sSetupError = std::string(kPak) + ": " + error;
            return;
        }
        sManager = new ResourceManager();
        sSounds = new SoundManager();
        sManager->SetSoundManager(sSounds);
        if (!sManager->ParseManifest()) {
            sSetupError = sManager->ErrorText();
            return;
        }
        for (const char* group : {"Init", "Title", "Game"}) {
            if (!sManager->LoadGroup(group)) {
                sSetupError = std::string(group) + ": " + sManager->ErrorText();
                return;
            }
        }
        if (!(BindInitResources(sManager) && BindTitleResources(sManager) && BindGameResources(sManager)))
            sSetupError = "binding: " + sManager->ErrorText();
    }
    static void TearDownTestSuite() {
        delete sManager;
        delete sSounds;
        sManager = nullptr;
        sSounds = nullptr;
        Paks().Clear();
    }
    void SetUp() override { ASSERT_TRUE(sSetupError.empty()) << sSetupError; }

    static ResourceManager* sManager;
    static SoundManager* sSounds;
    static std::string sSetupError;
};

ResourceManager* DataPak::sManager = nullptr;
SoundManager* DataPak::sSounds = nullptr;
std::string DataPak::sSetupError;

bool CellHasInk(const Image& image, int cell) {
    const Rect r = image.CellRect(cell);
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if ((image.PixelAt(x, y) >> 24) > 128) return true;
    return false;
}

std::vector<uint32_t> CellPixels(const Image& image, int cell) {
    const Rect r = image.CellRect(cell);
    std::vector<uint32_t> out;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) out.push_back(image.PixelAt(x, y));
    return out;
}

// Every id the binders ask for is there, of the right kind, in the group the game loads.
TEST_F(DataPak, EveryBinderIdIsDeclaredInItsGroup) {
    for (const char* group : {"Init", "Title", "Game"}) {
        const std::vector<std::string> declared = sManager->GroupIds(group);
        const std::set<std::string> inGroup(declared.begin(), declared.end());
        for (const std::string& id : GroupResourceIds(group)) {
            EXPECT_TRUE(inGroup.count(id)) << id << " missing from " << group;
            const auto kind = sManager->KindOf(id);
            ASSERT_TRUE(kind.has_value()) << id;
            const ResourceKind expected = id.rfind("FONT_", 0) == 0    ? ResourceKind::Font
                                          : id.rfind("SOUND_", 0) == 0 ? ResourceKind::Sound
                                                                       : ResourceKind::Image;
            EXPECT_EQ(*kind, expected) << id;
        }
    }
}

struct CellLayout {
    const char* name;
    MemoryImage* const* image;
    int minCells;
    int cellWidth;  // 0: any
    int cellHeight; // 0: any
};

// The cell counts and cell sizes that the drawing code indexes into.
TEST_F(DataPak, SheetsHaveTheCellsTheGameDraws) {
    const CellLayout layouts[] = {
        {"TILE_BASES_DEFAULT", &TILE_BASES_DEFAULT, 4, 35, 46},
        {"TILE_FACES_DEFAULT", &TILE_FACES_DEFAULT, 62, 0, 0},
        {"TILE_FACES_DEFAULT_MINI", &TILE_FACES_DEFAULT_MINI, 62, 27, 37},
        {"SUSPECT_PORTRAITS", &SUSPECT_PORTRAITS, 50, 0, 0},
        {"SUSPECT_SPECIAL", &SUSPECT_SPECIAL, 1, 0, 0},
        {"SUSPECT_STAMPS", &SUSPECT_STAMPS, 3, 0, 0},
        {"MAP_MARKERS", &MAP_MARKERS, 20, 216, 135},
        {"EFFECT_BADGES", &EFFECT_BADGES, 9, 0, 0},
        {"EFFECT_AWARD_TEXT", &EFFECT_AWARD_TEXT, 9, 0, 0},
        {"MINI_DNA_FACES", &MINI_DNA_FACES, 5, 0, 0},
        {"UI_ARROWS", &UI_ARROWS, 4, 0, 0},
        {"UI_BTN_GENERIC", &UI_BTN_GENERIC, 4, 0, 0},
        {"UI_BTN_GLOWMAP", &UI_BTN_GLOWMAP, 2, 0, 0},
        {"CASE_FILE_TABS", &CASE_FILE_TABS, 3, 0, 0},
        {"UI_BTN_CASE", &UI_BTN_CASE, 2, 0, 0},
        {"UI_BTN_PHONE", &UI_BTN_PHONE, 2, 0, 0},
        {"UI_BTN_POWERUP", &UI_BTN_POWERUP, 2, 0, 0},
        {"UI_BTN_MAP", &UI_BTN_MAP, 2, 0, 0},
    };
    for (const CellLayout& l : layouts) {
        SCOPED_TRACE(l.name);
        ASSERT_NE(*l.image, nullptr);
        const Image& image = **l.image;
        EXPECT_GE(image.CellCount(), l.minCells);
        if (l.cellWidth) { EXPECT_EQ(image.CellWidth(), l.cellWidth); }
        if (l.cellHeight) { EXPECT_EQ(image.CellHeight(), l.cellHeight); }
        // cells split the image exactly, so no cell reads past its neighbour
        EXPECT_EQ(image.CellWidth() * image.Columns(), image.Width());
        EXPECT_EQ(image.CellHeight() * image.Rows(), image.Height());
        for (int cell = 0; cell < l.minCells; ++cell) EXPECT_TRUE(CellHasInk(image, cell)) << "cell " << cell;
    }
    // Both face sheets hold the same faces, and a stamp can be painted as a portrait's face.
    EXPECT_EQ(TILE_FACES_DEFAULT->CellCount(), TILE_FACES_DEFAULT_MINI->CellCount());
    EXPECT_EQ(SUSPECT_SPECIAL->CellWidth(), SUSPECT_PORTRAITS->CellWidth());
    EXPECT_EQ(SUSPECT_SPECIAL->CellHeight(), SUSPECT_PORTRAITS->CellHeight());
    EXPECT_EQ(SUSPECT_STAMPS->CellWidth(), SUSPECT_PORTRAITS->CellWidth());
    EXPECT_EQ(SUSPECT_STAMPS->CellHeight(), SUSPECT_PORTRAITS->CellHeight());
}

// Sizes the screens are laid out around.
TEST_F(DataPak, FixedSizesMatchTheScreens) {
    struct Size { const char* name; MemoryImage* const* image; int w, h; };
    const Size sizes[] = {
        {"UI_BOARD_BOTTOM", &UI_BOARD_BOTTOM, 800, 40},
        {"UI_BOARD_TOP", &UI_BOARD_TOP, 800, 48},
        {"UI_BACKGROUND", &UI_BACKGROUND, 800, 600},
        {"TITLE_BACKGROUND", &TITLE_BACKGROUND, 800, 600},
        {"MINI_SINGLE_TILE", &MINI_SINGLE_TILE, 44, 44},
        {"MINI_DOUBLE_TILE", &MINI_DOUBLE_TILE, 44, 88},
        {"UI_OPTIONS_BACKGROUND", &UI_OPTIONS_BACKGROUND, 434, 263},
        {"EFFECT_AWARD", &EFFECT_AWARD, 597, 0},
        {"EFFECT_WARRANT", &EFFECT_WARRANT, 663, 0},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(*s.image, nullptr);
        EXPECT_EQ((*s.image)->Width(), s.w);
        if (s.h) { EXPECT_EQ((*s.image)->Height(), s.h); }
    }
    // The road is tiled nine times across the screen; the cars stand on it.
    EXPECT_GE(MINI_ROAD->Width() * 9, 800 + MINI_ROAD->Width());
    EXPECT_LE(MINI_POLICE_CAR->Height(), 100);
    EXPECT_LE(MINI_SUSPECT_CAR->Height(), 100);
    // Nine-grid frames cut into equal thirds.
    for (MemoryImage* frame : {UI_DIALOG_HEADER, UI_DIALOG_NOHEADER, UI_HIGHLIGHT}) {
        EXPECT_EQ(frame->Width() % 3, 0);
        EXPECT_EQ(frame->Height() % 3, 0);
    }
}

// Faces and portraits must be told apart: no two cells alike.
TEST_F(DataPak, FacesAndPortraitsAreAllDifferent) {
    for (MemoryImage* sheet : {TILE_FACES_DEFAULT_MINI, TILE_FACES_DEFAULT, SUSPECT_PORTRAITS}) {
        const int count = sheet == SUSPECT_PORTRAITS ? 50 : 62;
        std::set<std::vector<uint32_t>> seen;
        for (int cell = 0; cell < count; ++cell)
            EXPECT_TRUE(seen.insert(CellPixels(*sheet, cell)).second)
                << sheet->mFilePath << " cell " << cell << " repeats an earlier cell";
    }
}

// Each marker's pin tip lies on the anchor the map places it by.
TEST_F(DataPak, MarkerPinsTouchTheirAnchors) {
    const int anchors[20][2] = {{126, 86}, {142, 92}, {146, 86}, {130, 78}, {161, 89}, {133, 91}, {145, 112},
                                {115, 75}, {137, 97}, {115, 82}, {135, 82}, {142, 116}, {120, 70}, {118, 66},
                                {137, 89}, {132, 80}, {133, 83}, {132, 81}, {122, 74}, {130, 72}};
    for (int type = 0; type < 20; ++type) {
        const Rect cell = MAP_MARKERS->CellRect(type);
        const int ax = cell.x + anchors[type][0], ay = cell.y + anchors[type][1];
        bool tip = false;
        for (int y = ay - 4; y <= ay && !tip; ++y)
            for (int x = ax - 1; x <= ax + 1 && !tip; ++x)
                tip = (MAP_MARKERS->PixelAt(x, y) >> 24) > 128;
        EXPECT_TRUE(tip) << "marker " << type;
        // nothing of the icon hangs below its anchor but the shadow
        bool below = false;
        for (int y = ay + 6; y < cell.y + cell.height; ++y)
            for (int x = cell.x; x < cell.x + cell.width; ++x) below |= (MAP_MARKERS->PixelAt(x, y) >> 24) > 0;
        EXPECT_FALSE(below) << "marker " << type;
    }
}

// Stretched images stay seamless: middle slices are uniform along the stretched axis, and the
// scroll track is hollow where the game fills the thumb.
TEST_F(DataPak, StretchedSlicesTileWithoutSeams) {
    auto columnsUniform = [](const Image& image, int x0, int x1, int y0, int y1) {
        for (int x = x0; x + 1 < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (image.PixelAt(x, y) != image.PixelAt(x + 1, y)) return false;
        return true;
    };
    auto rowsUniform = [](const Image& image, int x0, int x1, int y0, int y1) {
        for (int y = y0; y + 1 < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.PixelAt(x, y) != image.PixelAt(x, y + 1)) return false;
        return true;
    };
    // button faces and their glow are three-sliced with a cap of a third of the cell
    for (MemoryImage* sheet : {UI_BTN_GENERIC, UI_BTN_GLOWMAP}) {
        for (int cell = 0; cell < sheet->CellCount(); ++cell) {
            const Rect r = sheet->CellRect(cell);
            const int cap = r.width / 3;
            EXPECT_TRUE(columnsUniform(*sheet, r.x + cap, r.x + 2 * cap, r.y, r.y + r.height))
                << sheet->mFilePath << " cell " << cell;
        }
    }
    // the welcome bubble repeats its middle cell
    const int bubble = TITLE_BUBBLE->Width() / 3;
    EXPECT_TRUE(columnsUniform(*TITLE_BUBBLE, bubble, 2 * bubble, 0, TITLE_BUBBLE->Height()));
    for (MemoryImage* frame : {UI_DIALOG_HEADER, UI_DIALOG_NOHEADER, UI_HIGHLIGHT}) {
        const int cw = frame->Width() / 3, ch = frame->Height() / 3;
        EXPECT_TRUE(columnsUniform(*frame, cw, 2 * cw, 0, frame->Height())) << frame->mFilePath;
        EXPECT_TRUE(rowsUniform(*frame, 0, frame->Width(), ch, 2 * ch)) << frame->mFilePath;
    }
    const int cap = UI_SCROLL_BAR_HORIZONTAL->Width() / 3;
    EXPECT_TRUE(columnsUniform(*UI_SCROLL_BAR_HORIZONTAL, cap, 2 * cap, 0, UI_SCROLL_BAR_HORIZONTAL->Height()));
    const int vcap = UI_SCROLL_BAR_VERTICAL->Height() / 3;
    EXPECT_TRUE(rowsUniform(*UI_SCROLL_BAR_VERTICAL, 0, UI_SCROLL_BAR_VERTICAL->Width(), vcap, 2 * vcap));
    // the thumb is filled at 2..14 across the bar; the track must let it show
    for (int across = 4; across < 12; ++across) {
        EXPECT_EQ(UI_SCROLL_BAR_HORIZONTAL->PixelAt(cap + cap / 2, across) >> 24, 0u) << across;
        EXPECT_EQ(UI_SCROLL_BAR_VERTICAL->PixelAt(across, vcap + vcap / 2) >> 24, 0u) << across;
    }
}

struct PathImage {
    std::string path;
    int width;  // 0: any width up to the screen's
    int height; // 0: any height up to the screen's
};

std::vector<PathImage> PathImages() {
    std::vector<PathImage> out = {
        {"data/logos/esrb", 0, 0},          {"data/logos/portal", 0, 0},
        {"data/logos/corvane", 0, 0},       {"data/logos/korvell", 0, 0},
        {"data/mini/interrogation_scene", 800, 600}, {"data/mini/pursuit_scene", 800, 600},
        {"data/mini/recon_scene", 800, 552},
    };
    for (const char* name : {"alley", "bank", "bar", "bball", "bridge", "casino", "condo", "garage", "hotel",
                             "lab", "mall", "office", "park", "playground", "restaurant", "rooftop", "stadium",
                             "strip", "trainstation", "truckstop"})
        out.push_back({std::string("data/scenes/") + name + "_scene", 800, 512});
    return out;
}

// The images the game opens by path (logos, scenes, mini-game backgrounds) decode at their size.
TEST(DataPakPaths, PathLoadedImagesOpenAtTheirSize) {
    PakInterface paks;
    std::string error;
    ASSERT_TRUE(paks.AddArchive(kPak, &error)) << error;
    for (const PathImage& p : PathImages()) {
        SCOPED_TRACE(p.path);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(paks.ReadFile(p.path + ".png", bytes) || paks.ReadFile(p.path + ".jpg", bytes));
        std::string decodeError;
        auto image = DecodeImage(bytes, &decodeError);
        ASSERT_NE(image, nullptr) << decodeError;
        EXPECT_EQ(image->Width(), p.width ? p.width : std::min(image->Width(), 800));
        EXPECT_EQ(image->Height(), p.height ? p.height : std::min(image->Height(), 600));
    }
}

// Runs a command, returning its exit status and what it printed.
int RunCapturing(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    return pclose(pipe);
}

// The build-time check rejects a manifest that lacks an id or declares it as the wrong kind, and
// names the id, so that a failing data build says what to fix.
TEST(ManifestCheck, RejectsMissingAndMiskindedIds) {
    const std::string tool = PELLORIN_BUILD_DIR "/tools/manifestcheck/manifestcheck";
    const std::string data = PELLORIN_TEST_DATA_DIR "/assets/";
    struct Case { const char* file; const char* id; };
    const Case broken[] = {
        {"missing_glowmap.xml", "UI_BTN_GLOWMAP"},   // an image of "Title" left out
        {"sound_as_image.xml", "SOUND_NEGATIVE"},    // a sound declared as an image
        {"font_in_wrong_group.xml", "FONT_OCRA_9"},  // an "Init" font moved to "Title"
    };
    std::string output;
    for (const Case& c : broken) {
        EXPECT_NE(RunCapturing(tool + " " + data + c.file, output), 0) << c.file;
        EXPECT_NE(output.find(c.id), std::string::npos) << c.file << ": " << output;
    }
    // the real manifest passes
    EXPECT_EQ(RunCapturing(tool + " " + PELLORIN_BUILD_DIR "/data_stage/properties/resources.xml", output), 0)
        << output;
}

} // namespace
} // namespace Sexy
