/*
 * Drives the track functions over music slots 0 and 1 and reads back slot, path and volume. A new
 * track goes to the other slot and rises at 0.002 a tick while the old one falls at 0.004. The
 * current slot and track are state outside the fixture, so they are reset before and after each
 * test; fades move on in Ticks.
 */
#include "app/MusicTracks.h"

#include <gtest/gtest.h>

#include "framework/audio/MusicInterface.h"
#include "framework/resources/PakInterface.h"

namespace Sexy {
namespace {

// The real music interface on the built data.pak, with no audio device: fades are stepped by hand.
class MusicTracksTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Paks().AddArchive(std::string(PELLORIN_BUILD_DIR) + "/data.pak"));
        ResetMusicTracks();
        SetMusicTracksInterface(&music);
    }
    void TearDown() override {
        // Clears the pointer to the music member before that member is destroyed with the fixture.
        SetMusicTracksInterface(nullptr);
        ResetMusicTracks();
        Paks().Clear();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) music.Update();
    }
    MusicInterface music{44100};
};

TEST_F(MusicTracksTest, FirstTrackPlaysInSlotZeroAndTheNextCrossFades) {
    PlayMusicTrack(TRACK_MENU);
    EXPECT_EQ(CurrentMusicSlot(), 0);
    EXPECT_EQ(music.SongPath(0), "data/music/interrogation_minigame");
    EXPECT_TRUE(music.IsPlaying(0));
    EXPECT_FALSE(music.IsLoaded(1));
    Ticks(500);  // 0.002 a tick: full volume after 500 ticks
    EXPECT_DOUBLE_EQ(music.SlotVolume(0), 1.0);

    PlayMusicTrack(TRACK_BACKGROUND1);
    EXPECT_EQ(CurrentMusicSlot(), 1);
    EXPECT_EQ(music.SongPath(1), "data/music/background1");
    Ticks(250);  // the old track is out after 250 ticks at 0.004
    EXPECT_DOUBLE_EQ(music.SlotVolume(0), 0.0);
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_TRUE(music.IsLoaded(0));  // faded out, still loaded
    EXPECT_TRUE(music.IsPlaying(1));
}

TEST_F(MusicTracksTest, AfterAMiniGameThePreviousTrackResumesWithoutReloading) {
    PlayMusicTrack(TRACK_BACKGROUND2);
    Ticks(500);
    PlayMusicTrack(TRACK_RECONSTRUCTION);
    EXPECT_EQ(music.SongPath(1), "data/music/recon_minigame");
    // After 300 ticks slot 0 is silent, since 250 are enough, and slot 1 has reached 0.6; the
    // resume turns both fades round.
    Ticks(300);
    ResumePreviousMusic();
    EXPECT_EQ(CurrentMusicSlot(), 0);
    EXPECT_EQ(CurrentMusicTrack(), TRACK_BACKGROUND2);
    EXPECT_EQ(music.SongPath(0), "data/music/background2");
    EXPECT_TRUE(music.IsPlaying(0));
    Ticks(500);
    EXPECT_DOUBLE_EQ(music.SlotVolume(0), 1.0);
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_EQ(music.SongPath(1), "data/music/recon_minigame");
}

TEST_F(MusicTracksTest, UnknownTrackFadesToSilenceAndTheSameTrackKeepsPlaying) {
    PlayMusicTrack(TRACK_BACKGROUND3);
    Ticks(100);
    const double volume = music.SlotVolume(0);
    PlayMusicTrack(TRACK_BACKGROUND3);  // already playing: left as it is
    EXPECT_EQ(CurrentMusicSlot(), 0);
    EXPECT_DOUBLE_EQ(music.SlotVolume(0), volume);

    // An id with no song still switches slots but loads nothing, and the current track becomes 0.
    // Slot 0 is at 0.2 after its 100 ticks, so 50 of the 300 below are enough to silence it.
    PlayMusicTrack(99);
    EXPECT_EQ(CurrentMusicSlot(), 1);
    EXPECT_FALSE(music.IsLoaded(1));
    EXPECT_EQ(CurrentMusicTrack(), 0);
    Ticks(300);
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_FALSE(music.IsPlaying(1));
}

} // namespace
} // namespace Sexy
