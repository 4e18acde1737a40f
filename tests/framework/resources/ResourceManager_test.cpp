/*
 * Checks how ResourceManager parses a manifest, loads its groups of images, fonts and sounds,
 * hands the results out by id and reports what went wrong. Parser tests feed it text directly and
 * touch no resource files. Loading tests use a fixture that points the program-wide Paks() at a
 * scratch folder, so file names in a manifest resolve there or in an archive added on top. The
 * order is the same throughout: parse a manifest, load a group in one call or step by step, then
 * use the getters. A sound also needs a SoundManager set before its group loads.
 */
#include "framework/resources/ResourceManager.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "framework/audio/SoundManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/PakWriter.h"
#include "tests/support/TestFolder.h"

namespace Sexy {
namespace {

using Sexy::TestFolder;

// The macro must expand to a string literal, since it is joined to the next literal at compile
// time.
const std::string kData = PELLORIN_TEST_DATA_DIR "/resources/";

// Builds a mono 16-bit WAV in memory: a 44-byte header followed by two bytes for each frame. With
// 200 frames the data chunk is 400 bytes and the whole file 444.
std::vector<uint8_t> Wav(int frames) {
    // Both helpers write the low byte first, as WAV requires, whatever the byte order of the
    // machine.
    auto u32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
    };
    auto u16 = [](std::vector<uint8_t>& v, uint16_t x) {
        v.push_back(uint8_t(x));
        v.push_back(uint8_t(x >> 8));
    };
    std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the first 8 bytes of the file, so it is 36 header bytes plus the
    // data: 436 for 200 frames.
    u32(v, 36 + frames * 2);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(v, 16);
    u16(v, 1);     // PCM
    u16(v, 1);     // mono
    u32(v, 22050); // rate
    u32(v, 44100); // bytes a second
    // Two bytes for each frame, then 16 bits for each sample. These must agree with the rate
    // fields above: 22050 * 2 = 44100.
    u16(v, 2);
    u16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    u32(v, frames * 2);
    // A sawtooth that restarts every 50 frames and peaks at 49 * 400 = 19600, which fits a signed
    // 16-bit sample.
    for (int i = 0; i < frames; ++i) u16(v, uint16_t((i % 50) * 400));
    return v;
}

// Data files in a scratch folder that the program-wide pak layer reads from.
class ResourceFiles : public ::testing::Test {
protected:
    // Paks() is shared by the whole test program, so archives left by an earlier test are dropped
    // before the base folder moves to this test's files.
    void SetUp() override {
        Paks().Clear();
        Paks().SetBaseFolder(folder.Path());
        folder.Copy(kData + "sheet.png", "images/sheet.png");
        folder.Copy(kData + "sheet_a.png", "images/sheet_a.png");
        folder.Copy(kData + "small_a.png", "images/small_a.png");
        folder.Copy(kData + "photo.jpg", "images/photo.jpg");
        folder.Copy(kData + "broken.png", "images/broken.png");
        // Needs the DejaVu Sans font installed at this system path; the tests that load a font
        // depend on it.
        folder.Copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts/sans.ttf");
        folder.Write("sounds/click.wav", Wav(200));
        // Starts like a WAV file but holds no audio, so it is found by name and then fails to
        // decode.
        folder.Write("sounds/noise.wav", "RIFF....not audio");
    }
    // Resets the shared state, so that later tests do not look for files in this fixture's folder.
    void TearDown() override {
        Paks().Clear();
        Paks().SetBaseFolder("");
    }

    static std::string Manifest(const std::string& groups) {
        return "<?xml version=\"1.0\"?>\n<Resources>\n" + groups + "</Resources>\n";
    }

    // A member rather than a local, so it outlives the test body and TearDown. Each test gets a
    // new fixture and with it a new folder.
    TestFolder folder;
};

// All of these are caught while parsing, before any resource file is opened, so the files named
// here need not exist.
TEST(ResourceManifest, BadManifestsFailWithATextNamingTheLine) {
    struct Case {
        std::string body; // inside <Resources>, starting on line 2
        std::string text;
    };
    const Case cases[] = {
        {"<Group name=\"Init\">\n<Picture id=\"A\" file=\"a\"/>\n</Group>", "line 3: unknown element <Picture>"},
        {"<Group name=\"Init\">\n<Image file=\"a\"/>\n</Group>", "line 3: <Image> without an id"},
        {"<Group name=\"Init\">\n<Image id=\"A\"/>\n</Group>", "line 3: <Image id=\"A\"> without a file"},
        {"<Group name=\"Init\">\n<Font id=\"F\" file=\"f.ttf\"/>\n</Group>", "line 3: <Font id=\"F\"> without a size"},
        {"<Group name=\"Init\"><Image id=\"A\" file=\"a\"/></Group>\n<Group name=\"Title\">\n<Sound id=\"A\" file=\"s\"/>"
         "</Group>",
         "line 4: duplicate id \"A\""},
        {"<Group name=\"Init\"><Image id=\"A\" file=\"a\" rows=\"0\"/></Group>", "bad rows \"0\""},
        {"<Group name=\"Init\"><Image id=\"A\" file=\"a\" rows=\"x\"/></Group>", "bad rows \"x\""},
        {"<Group name=\"Init\"><Image id=\"A\" file=\"a\" cols=\"-2\"/></Group>", "bad cols \"-2\""},
        {"<Group name=\"Init\"><Image id=\"A\" file=\"a\" cols=\"3 \"/></Group>", "bad cols \"3 \""},
        {"<Group name=\"Init\"><Image id=\"A\" file=\"a\" cols=\"99999999999\"/></Group>", "bad cols"},
        {"<Group name=\"Init\"><Font id=\"F\" file=\"f.ttf\" size=\"0\"/></Group>", "bad size \"0\""},
        {"<Group name=\"Init\"><Font id=\"F\" file=\"f.ttf\" size=\"twelve\"/></Group>", "bad size \"twelve\""},
        {"<Group name=\"Init\"><Image id=\"A\" file=\"a\" colums=\"2\"/></Group>", "unknown attribute \"colums\""},
        {"<Group>\n</Group>", "line 2: <Group> without a name"},
        {"<Group name=\"G\"/>\n<Group name=\"G\"/>", "line 3: duplicate group \"G\""},
        {"<Group name=\"G\"><Group name=\"H\"/></Group>", "<Group> inside group \"G\""},
        {"<Image id=\"A\" file=\"a\"/>", "<Image> outside a <Group>"},
        {"<Group name=\"G\"><Image id=\"A\" file=\"a\"><Image id=\"B\" file=\"b\"/></Image></Group>",
         "inside a resource element"},
        {"<Group name=\"G\"><Image id=\"A\" file=\"/etc/passwd\"/></Group>", "not a relative path"},
        {"<Group name=\"G\"><Image id=\"A\" file=\"images\\..\\..\\x\"/></Group>", "not a relative path"},
        {"<Group name=\"G\"><Image id=\"A\" file=\"a\" alpha=\"../a\"/></Group>", "not a relative path"},
        {"<Group name=\"G\">\n<Image id=\"A\" file=\"a\">\n</Group>", "line 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ResourceManager manager;
        EXPECT_FALSE(manager.ParseManifestText("<Resources>\n" + c.body + "\n</Resources>", "res.xml"));
        EXPECT_NE(manager.ErrorText().find(c.text), std::string::npos) << manager.ErrorText();
        // The error must begin with the source name passed to the parser, not merely contain it.
        EXPECT_EQ(manager.ErrorText().rfind("res.xml", 0), 0u) << manager.ErrorText();
    }

    // One manager takes all of these failures without ClearError in between, so an earlier error
    // must not hide a later one.
    ResourceManager manager;
    EXPECT_FALSE(manager.ParseManifestText("<Other/>", "res.xml"));
    EXPECT_NE(manager.ErrorText().find("unknown element <Other>"), std::string::npos) << manager.ErrorText();
    EXPECT_FALSE(manager.ParseManifestText("<!-- nothing -->", "res.xml"));
    EXPECT_FALSE(manager.ParseManifest("no/such/manifest.xml"));
    EXPECT_NE(manager.ErrorText().find("no/such/manifest.xml"), std::string::npos) << manager.ErrorText();
}

TEST(ResourceManifest, DeclarationsAreKnownWithoutLoading) {
    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifestText("<Resources>"
                                          "<Group name=\"Init\">"
                                          "  <Font id=\"FONT_B\" file=\"f.ttf\" size=\"10\"/>"
                                          "  <Image id=\"IMG_A\" file=\"a\" rows=\"2\" cols=\"3\"/>"
                                          "</Group>"
                                          "<Group name=\"Game\"><Sound id=\"SND\" file=\"s\"/></Group>"
                                          "<Group name=\"Empty\"/>"
                                          "</Resources>"))
        << manager.ErrorText();
    // Ids come back in the order of the manifest, across kinds.
    EXPECT_EQ(manager.GroupIds("Init"), (std::vector<std::string>{"FONT_B", "IMG_A"}));
    EXPECT_EQ(manager.GroupIds("Game"), (std::vector<std::string>{"SND"}));
    EXPECT_TRUE(manager.GroupIds("Empty").empty());
    EXPECT_TRUE(manager.GroupIds("init").empty()); // group names compare exactly
    EXPECT_EQ(manager.KindOf("FONT_B"), ResourceKind::Font);
    EXPECT_EQ(manager.KindOf("IMG_A"), ResourceKind::Image);
    EXPECT_EQ(manager.KindOf("SND"), ResourceKind::Sound);
    EXPECT_EQ(manager.KindOf("NOPE"), std::nullopt);
    EXPECT_EQ(manager.CountGroupResources("Init"), 2);
    // An unknown group counts 0, just like an empty one; HasGroup is what tells them apart.
    EXPECT_EQ(manager.CountGroupResources("Missing"), 0);
    EXPECT_TRUE(manager.HasGroup("Empty"));
    EXPECT_FALSE(manager.GroupIsLoaded("Init"));

    // A broken manifest afterwards leaves the good one in place.
    EXPECT_FALSE(manager.ParseManifestText("<Resources><Bad/></Resources>"));
    EXPECT_EQ(manager.GroupIds("Init"), (std::vector<std::string>{"FONT_B", "IMG_A"}));
}

TEST_F(ResourceFiles, ImagesTakeCellsAlphaAndFallBackToJpeg) {
    ResourceManager manager;
    // The files are named without an extension, once with a backslash and once with other
    // capitals. "Images/Photo" has to end up at images/photo.jpg, since there is no PNG of that
    // name.
    ASSERT_TRUE(manager.ParseManifestText(Manifest(
        "<Group name=\"Init\">"
        "  <Image id=\"SHEET\" file=\"images/sheet\" rows=\"2\" cols=\"4\" alpha=\"images\\sheet_a\"/>"
        "  <Image id=\"PHOTO\" file=\"Images/Photo\"/>"
        "</Group>")))
        << manager.ErrorText();
    ASSERT_TRUE(manager.LoadGroup("Init")) << manager.ErrorText();
    EXPECT_TRUE(manager.GroupIsLoaded("Init"));

    MemoryImage* sheet = manager.GetImageOrThrow("SHEET");
    ASSERT_EQ(sheet->Width(), 4);
    ASSERT_EQ(sheet->Height(), 2);
    EXPECT_EQ(sheet->Rows(), 2);
    EXPECT_EQ(sheet->Columns(), 4);
    // The sheet is 4 by 2 pixels, so 4 columns and 2 rows leave cells of a single pixel.
    EXPECT_EQ(sheet->CellWidth(), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // The expected value has alpha in the top byte. At x = 3, y = 1 the bytes are 250,
            // 180, 100 and 7, or 0xfab46407. No two pixels are equal, so swapped axes or a missing
            // alpha image would show.
            uint32_t want = (uint32_t(80 * x + 10 * y) << 24) | (uint32_t(60 * x) << 16) | (uint32_t(100 * y) << 8) | 7;
            EXPECT_EQ(sheet->PixelAt(x, y), want) << x << "," << y;
        }

    MemoryImage* photo = manager.GetImageOrThrow("PHOTO");
    EXPECT_EQ(photo->Width(), 8);
    EXPECT_EQ(photo->Rows(), 1);
    // JPEG carries no alpha, so the pixel must come out fully opaque.
    EXPECT_EQ(photo->PixelAt(3, 3) >> 24, 0xffu);
}

TEST_F(ResourceFiles, AFileThatIsMissingOrDoesNotDecodeFailsTheGroup) {
    struct Case {
        std::string resource;
        std::vector<std::string> texts; // all in the error
    };
    // Besides missing and undecodable files, this covers an alpha image of 2x2 for a 4x2 sheet and
    // 3 rows for an image 2 pixels high. The texts name the resource id and the file, so an error
    // can be traced back to its manifest entry.
    const Case cases[] = {
        {"<Image id=\"UI_GONE\" file=\"images/gone\"/>", {"UI_GONE", "images/gone", "not found", "\"Init\""}},
        {"<Image id=\"UI_BROKEN\" file=\"images/broken\"/>", {"UI_BROKEN", "images/broken.png", "does not decode"}},
        {"<Image id=\"UI_A\" file=\"images/sheet\" alpha=\"images/small_a\"/>", {"UI_A", "images/small_a.png", "2x2"}},
        {"<Image id=\"UI_A\" file=\"images/sheet\" alpha=\"images/none\"/>", {"UI_A", "alpha", "images/none"}},
        {"<Image id=\"UI_CELLS\" file=\"images/sheet\" rows=\"3\"/>", {"UI_CELLS", "3 rows", "images/sheet.png"}},
        {"<Font id=\"FONT_GONE\" file=\"fonts/gone.ttf\" size=\"12\"/>", {"FONT_GONE", "fonts/gone.ttf", "not found"}},
        {"<Font id=\"FONT_BAD\" file=\"images/sheet.png\" size=\"12\"/>", {"FONT_BAD", "images/sheet.png", "font"}},
        {"<Sound id=\"SOUND_GONE\" file=\"sounds/gone\"/>", {"SOUND_GONE", "sounds/gone", "not found"}},
        {"<Sound id=\"SOUND_BAD\" file=\"sounds/noise\"/>", {"SOUND_BAD", "sounds/noise.wav", "does not decode"}},
    };
    // Shared by all cases and declared outside the loop, so it outlives every manager that is
    // given its address.
    SoundManager sounds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        ResourceManager manager;
        manager.SetSoundManager(&sounds);
        // FIRST loads without trouble, so the failure comes from the second resource. One good
        // resource must not make the group count as loaded.
        ASSERT_TRUE(manager.ParseManifestText(Manifest("<Group name=\"Init\">"
                                                       "<Image id=\"FIRST\" file=\"images/sheet\"/>" +
                                                       c.resource + "</Group>")))
            << manager.ErrorText();
        EXPECT_FALSE(manager.LoadGroup("Init"));
        EXPECT_FALSE(manager.GroupIsLoaded("Init"));
        for (const std::string& text : c.texts)
            EXPECT_NE(manager.ErrorText().find(text), std::string::npos) << manager.ErrorText();
    }
    // Neither failed sound may leave an entry behind in the sound manager.
    EXPECT_EQ(sounds.SoundCount(), 0);
}

TEST_F(ResourceFiles, FontsAndSoundsLoadAndGroupsDelete) {
    SoundManager sounds;
    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifestText(Manifest("<Group name=\"Title\">"
                                                   "  <Font id=\"FONT_SANS_12\" file=\"fonts/sans.ttf\" size=\"12\"/>"
                                                   "  <Sound id=\"SOUND_CLICK\" file=\"sounds/click\"/>"
                                                   "</Group>")));
    // Without a sound manager the sound cannot load, and says why.
    EXPECT_FALSE(manager.LoadGroup("Title"));
    EXPECT_NE(manager.ErrorText().find("SOUND_CLICK"), std::string::npos) << manager.ErrorText();
    EXPECT_NE(manager.ErrorText().find("no sound manager"), std::string::npos) << manager.ErrorText();

    // A failed load is not final: once the cause is gone, the same manager can load the group
    // without parsing again.
    manager.SetSoundManager(&sounds);
    // Clearing the old error makes the HadError check below speak for the second load alone.
    manager.ClearError();
    ASSERT_TRUE(manager.LoadGroup("Title")) << manager.ErrorText();
    EXPECT_FALSE(manager.HadError());
    Font* font = manager.GetFontOrThrow("FONT_SANS_12");
    EXPECT_EQ(font->PixelSize(), 12);
    EXPECT_GT(font->StringWidth("Pellorin"), 0);
    int click = manager.GetSoundOrThrow("SOUND_CLICK");
    EXPECT_GT(click, 0);
    EXPECT_EQ(sounds.SoundCount(), 1);
    EXPECT_TRUE(manager.LoadGroup("Title")); // already loaded: nothing loads twice
    EXPECT_EQ(sounds.SoundCount(), 1);

    manager.DeleteGroup("TITLE"); // names compare exactly: nothing happens
    EXPECT_TRUE(manager.GroupIsLoaded("Title"));
    // Deleting a group also releases its sounds in the sound manager, which is why the count falls
    // back to 0.
    manager.DeleteGroup("Title");
    EXPECT_FALSE(manager.GroupIsLoaded("Title"));
    EXPECT_EQ(sounds.SoundCount(), 0);
    // The two kinds of getter differ on a resource that is not loaded: the OrThrow form throws,
    // while GetSound returns -1 and GetFont and GetImage return null.
    EXPECT_THROW(manager.GetFontOrThrow("FONT_SANS_12"), ResourceManagerException);
    EXPECT_EQ(manager.GetSound("SOUND_CLICK"), -1);

    // DeleteGroup unloads the resources but keeps their declarations, so the group can be loaded
    // again.
    ASSERT_TRUE(manager.LoadGroup("Title")) << manager.ErrorText();
    EXPECT_NE(manager.GetFont("FONT_SANS_12"), nullptr);
}

TEST_F(ResourceFiles, GettersThrowWithTheirTexts) {
    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifestText(Manifest("<Group name=\"Init\"><Image id=\"LOADED\" file=\"images/sheet\"/>"
                                                   "<Font id=\"FONT_X\" file=\"fonts/sans.ttf\" size=\"9\"/></Group>"
                                                   "<Group name=\"Game\"><Image id=\"LATER\" file=\"images/sheet\"/>"
                                                   "</Group>")));
    ASSERT_TRUE(manager.LoadGroup("Init")) << manager.ErrorText();
    EXPECT_NE(manager.GetImageOrThrow("LOADED"), nullptr);

    struct Case {
        // Wrapped in a function so that the call runs inside the try block below and not while the
        // table is built.
        std::function<void()> call;
        std::string text;
    };
    const Case cases[] = {
        {[&] { manager.GetImageOrThrow("UI_BTN_GLOWMAP"); }, "Image resource not found: UI_BTN_GLOWMAP"},
        {[&] { manager.GetImageOrThrow("LATER"); }, "Image resource not found: LATER"}, // group not loaded
        {[&] { manager.GetImageOrThrow("FONT_X"); }, "Image resource not found: FONT_X"}, // wrong kind
        {[&] { manager.GetFontOrThrow("LOADED"); }, "Font resource not found: LOADED"},
        {[&] { manager.GetFontOrThrow("FONT_NONE"); }, "Font resource not found: FONT_NONE"},
        {[&] { manager.GetSoundOrThrow("SOUND_NONE"); }, "Sound resource not found: SOUND_NONE"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const ResourceManagerException& e) {
            // Compares the complete text, so any change of wording in the exception breaks this
            // test. The message is the same for an unknown id, an id of another kind and a group
            // not yet loaded.
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
    EXPECT_EQ(manager.GetImage("LATER"), nullptr);
    EXPECT_EQ(manager.GetSound("SOUND_NONE"), -1);
}

// BeginGroupLoad starts a group and each LoadNextInGroup handles one resource. It returns true
// after a success and false once the group is finished or a resource has failed; FailedLastLoad
// tells those two apart.
TEST_F(ResourceFiles, IncrementalLoadingCountsEachResource) {
    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifestText(Manifest("<Group name=\"Title\">"
                                                   "  <Image id=\"A\" file=\"images/sheet\"/>"
                                                   "  <Image id=\"B\" file=\"images/photo\"/>"
                                                   "  <Font id=\"C\" file=\"fonts/sans.ttf\" size=\"11\"/>"
                                                   "</Group>"
                                                   "<Group name=\"Broken\">"
                                                   "  <Image id=\"D\" file=\"images/sheet\"/>"
                                                   "  <Image id=\"E\" file=\"images/gone\"/>"
                                                   "  <Image id=\"F\" file=\"images/sheet\"/>"
                                                   "</Group>"
                                                   "<Group name=\"Empty\"></Group>")));
    struct Case {
        std::string group;
        int count;        // CountGroupResources
        int trueCalls;    // LoadNextInGroup calls that return true
        bool failed;      // FailedLastLoad afterwards
        bool loaded;      // GroupIsLoaded afterwards
    };
    // In "Broken", D loads and gives the one true result, E fails and ends the load, and F is
    // never tried. "Empty" gives false at once and still counts as loaded.
    const Case cases[] = {
        {"Title", 3, 3, false, true},
        {"Broken", 3, 1, true, false},
        {"Empty", 0, 0, false, true},
        {"Title", 3, 3, false, true}, // a loaded group counts through again without reloading
    };
    // All rows use one manager, so the rows after "Broken" also show that BeginGroupLoad resets
    // the failure flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(manager.CountGroupResources(c.group), c.count);
        ASSERT_TRUE(manager.BeginGroupLoad(c.group));
        EXPECT_FALSE(manager.FailedLastLoad());
        // The counter doubles as a guard: if LoadNextInGroup never returned false, the ASSERT
        // below would stop the test after 10 calls.
        int calls = 0;
        while (manager.LoadNextInGroup()) ASSERT_LE(++calls, 10);
        EXPECT_EQ(calls, c.trueCalls);
        EXPECT_EQ(manager.FailedLastLoad(), c.failed);
        EXPECT_EQ(manager.GroupIsLoaded(c.group), c.loaded);
        EXPECT_FALSE(manager.LoadNextInGroup()); // stays finished
    }
    // The error from "Broken" is still there after two later loads that succeeded. D also stays
    // available although its group failed.
    EXPECT_NE(manager.ErrorText().find("images/gone"), std::string::npos) << manager.ErrorText();
    EXPECT_NE(manager.GetImage("D"), nullptr);
    EXPECT_EQ(manager.GetImage("F"), nullptr);

    // An unknown group fails right at the start, and LoadNextInGroup then has nothing to do.
    EXPECT_FALSE(manager.BeginGroupLoad("Nowhere"));
    EXPECT_TRUE(manager.FailedLastLoad());
    EXPECT_FALSE(manager.LoadNextInGroup());
    EXPECT_NE(manager.ErrorText().find("Resource group not found: Nowhere"), std::string::npos);
}

TEST_F(ResourceFiles, AWorkerLoadsWhileTheMainThreadPolls) {
    ResourceManager manager;
    std::string groups = "<Group name=\"Init\"><Image id=\"FIRST\" file=\"images/sheet\"/></Group><Group name=\"Game\">";
    // Even numbers use the photo and odd ones the sheet. With the font the group has 31 resources,
    // and IMG_29 is a sheet 4 pixels wide.
    for (int i = 0; i < 30; ++i)
        groups += "<Image id=\"IMG_" + std::to_string(i) + "\" file=\"images/" + (i % 2 ? "sheet" : "photo") + "\"/>";
    groups += "<Font id=\"FONT\" file=\"fonts/sans.ttf\" size=\"14\"/></Group>";
    ASSERT_TRUE(manager.ParseManifestText(Manifest(groups)));
    // Loaded before the worker starts, so the main thread has a finished group to read from while
    // the other one loads.
    ASSERT_TRUE(manager.LoadGroup("Init"));

    std::atomic<int> progress{0};
    std::atomic<bool> done{false};
    const int total = manager.CountGroupResources("Game");
    // The whole load, from BeginGroupLoad to the last LoadNextInGroup, stays on this one thread.
    // Until the join below the main thread may use EXPECT but not ASSERT, whose early return would
    // destroy a running thread object and end the program.
    std::thread worker([&] {
        manager.BeginGroupLoad("Game");
        while (manager.LoadNextInGroup()) progress.fetch_add(1, std::memory_order_relaxed);
        // The release store pairs with the acquire load in the polling loop, so once the loop sees
        // done, the worker's earlier writes are visible too. The progress counter can be relaxed
        // because nothing else is read on the strength of it.
        done.store(true, std::memory_order_release);
    });
    // The main thread keeps reading what it may read meanwhile: counters, and the group it has.
    int polls = 0;
    while (!done.load(std::memory_order_acquire)) {
        EXPECT_LE(progress.load(std::memory_order_relaxed), total);
        EXPECT_NE(manager.GetImage("FIRST"), nullptr);
        // The answer is ignored because it may be either one at this moment; the point is to make
        // the call while the worker is loading.
        manager.GroupIsLoaded("Game");
        ++polls;
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_FALSE(manager.FailedLastLoad());
    EXPECT_EQ(progress.load(), total);
    EXPECT_TRUE(manager.GroupIsLoaded("Game"));
    EXPECT_EQ(manager.GetImageOrThrow("IMG_29")->Width(), 4);
    EXPECT_EQ(manager.GetFontOrThrow("FONT")->PixelSize(), 14);
}

TEST_F(ResourceFiles, ManifestAndFilesComeFromAnArchive) {
    // The archive holds Images/Sheet.png while the manifest asks for images\sheet, so the lookup
    // must add the extension and ignore both case and separator.
    folder.Copy(kData + "sheet.png", "pack/Images/Sheet.png");
    folder.Write("pack/properties/resources.xml",
                 Manifest("<Group name=\"Init\"><Image id=\"A\" file=\"images\\sheet\" cols=\"2\"/></Group>"));
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("pack"), folder.Path("data.pak")));
    // With the packed folder and the loose sheet.png both gone, the manifest and the image can
    // only come from the archive.
    std::filesystem::remove_all(folder.Path("pack"));
    std::filesystem::remove(folder.Path("images/sheet.png"));
    std::string error;
    ASSERT_TRUE(Paks().AddArchive("data.pak", &error)) << error;

    ResourceManager manager;
    ASSERT_TRUE(manager.ParseManifest("properties\\resources.xml")) << manager.ErrorText();
    ASSERT_TRUE(manager.LoadGroup("Init")) << manager.ErrorText();
    // The sheet is 4 pixels wide, so 2 columns give cells of 2.
    EXPECT_EQ(manager.GetImageOrThrow("A")->CellWidth(), 2);
}

} // namespace
} // namespace Sexy

namespace Sexy {
namespace {

// When the manifest could not be read, no group is known and each load fails. The error must still
// name the manifest's path, for LoadGroup as well as BeginGroupLoad, since a text about an unknown
// group alone would hide the real cause.
TEST(ResourceManagerErrors, AManifestThatCannotBeReadIsWhatTheGroupLoadReports) {
    ResourceManager manager;
    EXPECT_FALSE(manager.ParseManifest("no/such/folder/resources.xml"));
    EXPECT_FALSE(manager.LoadGroup("Init"));
    EXPECT_NE(manager.ErrorText().find("no/such/folder/resources.xml"), std::string::npos) << manager.ErrorText();
    EXPECT_FALSE(manager.BeginGroupLoad("Title"));
    EXPECT_NE(manager.ErrorText().find("no/such/folder/resources.xml"), std::string::npos) << manager.ErrorText();
}

} // namespace
} // namespace Sexy
