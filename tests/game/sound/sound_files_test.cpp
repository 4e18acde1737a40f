// The sounds and music that the data build synthesises: every id has a file, every file decodes,
// and each is level, click-free and of a sensible length.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "res/Res.h"
#include "tests/game/sound/SoundTestSupport.h"

namespace {

using namespace soundtest;

const std::string kStage = std::string(PELLORIN_BUILD_DIR) + "/data_stage/";

// The sounds the game binds, from its own list of resource ids, so a new id without a sound
// fails here rather than at start-up.
std::vector<std::string> SoundIdsOfTheGame() {
    std::vector<std::string> ids;
    for (const char* group : {"Init", "Title", "Game"})
        for (const std::string& id : Sexy::GroupResourceIds(group))
            if (id.rfind("SOUND_", 0) == 0) ids.push_back(id);
    return ids;
}

std::string FileOfSoundId(const std::string& id) {
    std::string name = id.substr(6); // "SOUND_"
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return kStage + "sounds/" + name + ".ogg";
}

// Sounds that the game plays back to back as a continuous bed.
const std::set<std::string> kLoopingSounds = {"SOUND_INFARED_BACKGROUND"};

TEST(SoundFiles, EverySoundIdDecodesAtAComfortableLevelWithoutClicks) {
    const std::vector<std::string> ids = SoundIdsOfTheGame();
    ASSERT_FALSE(ids.empty()) << "no SOUND_ ids in res/ResIds.def";
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const Decoded d = DecodeFile(FileOfSoundId(id));
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_GE(d.Seconds(), 0.04);
        EXPECT_LE(d.Seconds(), 3.2);
        const double peak = PeakDb(d);
        EXPECT_LE(peak, -1.0) << "too hot: the encoder may clip it";
        EXPECT_GE(peak, -12.0) << "far quieter than the rest";
        if (kLoopingSounds.count(id)) {
            for (int c = 0; c < 2; ++c) {
                const SeamReport seam = LoopSeam(d, c);
                EXPECT_LE(seam.seam, seam.typical) << "loop seam clicks on channel " << c;
            }
        } else {
            // Starts and ends at rest: no step from or to silence (the codec's own ringing at the
            // edges stays far below this).
            for (int c = 0; c < 2; ++c) {
                EXPECT_LT(std::fabs(d.At(0, c)), 0.05) << "click at the start, channel " << c;
                EXPECT_LT(std::fabs(d.At(d.Frames() - 1, c)), 0.05) << "click at the end, channel " << c;
            }
            EXPECT_LT(RmsDb(d, d.Frames() - 44, 44), -30.0) << "still sounding in its last millisecond";
        }
    }
}

TEST(SoundFiles, MusicTracksLoopSeamlesslyAndFitTheirBudget) {
    const char* tracks[] = {"background1", "background2", "background3",
                            "recon_minigame", "pursuit_minigame", "interrogation_minigame"};
    uintmax_t totalBytes = 0;
    for (const char* track : tracks) {
        SCOPED_TRACE(track);
        const std::string path = kStage + "data/music/" + track + ".ogg";
        const Decoded d = DecodeFile(path);
        ASSERT_TRUE(d.ok) << d.error;
        totalBytes += std::filesystem::file_size(path);
        EXPECT_GE(d.Seconds(), 30.0);
        EXPECT_LE(d.Seconds(), 90.0);
        const double peak = PeakDb(d);
        EXPECT_LE(peak, -1.0);
        EXPECT_GE(peak, -10.0);
        // Music plays on through the loop point: no gap of silence at either side of it.
        EXPECT_GT(RmsDb(d, 0, 4410), -50.0) << "silent start";
        EXPECT_GT(RmsDb(d, d.Frames() - 4410, 4410), -50.0) << "silent end";
        for (int c = 0; c < 2; ++c) {
            const SeamReport seam = LoopSeam(d, c);
            EXPECT_LE(seam.seam, seam.typical) << "loop seam clicks on channel " << c;
        }
    }
    EXPECT_LE(totalBytes, 8u * 1024u * 1024u);
}

} // namespace
