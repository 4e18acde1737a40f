/*
 * Tests the music slots of MusicInterface through the SoundManager that owns the mix. Two clocks
 * run separately: Update advances fades by one tick, and Mix advances the playing songs by frames,
 * so a test can move either one alone. Most songs count upwards frame by frame, which lets one
 * mixed sample show the play position, while SlotVolume shows the fade. The last test runs Mix on
 * a second thread while slots are changed, as the locking between the two has to allow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "audio_fixture.h"
#include "tests/support/TestFolder.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundManager.h"

using namespace Sexy;
using audiotest::MakeWav;

namespace {

constexpr int kRate = 8000;

// A song whose frame n holds the value n + 1 on both sides, so a mixed sample tells where the
// song is. At the mixer's rate nothing is resampled.
std::vector<uint8_t> CountingSong(int frames) {
    // Starting at 1 keeps 0 free to mean silence. Values must fit 16 bits, so a song may have at
    // most 32767 frames.
    std::vector<int> samples;
    for (int i = 0; i < frames; ++i) samples.push_back(i + 1);
    return MakeWav({1, 16, kRate}, samples);
}

// Gives each test a fresh folder and mixer. Both volumes are set to full, so that a song at slot
// volume 1 reaches the mix with its sample values unchanged.
class MusicTest : public testing::Test {
protected:
    void SetUp() override {
        sound.SetVolume(1.0);
        music().SetVolume(1.0);
    }
    MusicInterface& music() { return *sound.Music(); }
    // Takes the name with its extension, whereas LoadSong is given the path without one and tries
    // the extensions itself.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        audiotest::WriteFile(folder / name, bytes);
        return folder / name;
    }
    // Mixes n frames and returns the left samples.
    std::vector<int> Mix(int frames) {
        // Moves the playing songs on by this many frames, so even a call whose result is ignored
        // changes the position.
        std::vector<int16_t> out(size_t(frames) * 2);
        sound.Mix(out.data(), frames);
        std::vector<int> left;
        for (int i = 0; i < frames; ++i) left.push_back(out[size_t(i) * 2]);
        return left;
    }
    int NextSample() { return Mix(1)[0]; }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) music().Update();
    }

    // Declared before the sound manager, so it is destroyed after it and outlives the loaded
    // songs.
    Sexy::TestFolder folder{"pellorin-audio"};
    SoundManager sound{kRate};
};

} // namespace

TEST_F(MusicTest, LoadsOggBeforeWavAndFailsWithoutEither) {
    Write("both.wav", CountingSong(10));
    Write("both.ogg", audiotest::ReadDataFile("tone.ogg"));
    Write("wavonly.wav", CountingSong(10));
    // Has the Ogg capture pattern but no stream behind it, so the loader has to fall back to the
    // WAV of the same name.
    Write("badogg.ogg", {'O', 'g', 'g', 'S', 1, 2, 3});
    Write("badogg.wav", CountingSong(10));

    ASSERT_TRUE(music().LoadSong(0, folder / "both"));
    music().PlaySong(0, false);
    // The counting WAV never goes above 10; the Ogg is a half-scale sine.
    int peak = 0;
    for (int v : Mix(400)) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 5000) << "the WAV was chosen over the Ogg";

    // The second pass loads over the song already in slot 1, so replacing a loaded song is covered
    // as well.
    for (const char* name : {"wavonly", "badogg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(music().LoadSong(1, folder / name));
        EXPECT_FALSE(music().IsPlaying(1)) << "a loaded song waits to be started";
        EXPECT_EQ(music().SlotVolume(1), 0.0);
        EXPECT_EQ(music().SongPath(1), folder / name);
    }
    // A failed load leaves the slot as it was.
    EXPECT_FALSE(music().LoadSong(1, folder / "missing"));
    EXPECT_EQ(music().SongPath(1), folder / "badogg");
    // The header claims 200 bytes but the file ends after "WAVE". Unlike the missing file above,
    // this one opens and then fails to decode.
    Write("corrupt.wav", {'R', 'I', 'F', 'F', 200, 0, 0, 0, 'W', 'A', 'V', 'E'});
    EXPECT_FALSE(music().LoadSong(1, folder / "corrupt"));
    EXPECT_TRUE(music().IsLoaded(1));
    // Operations on empty slots do nothing.
    for (int slot : {5, -1}) {
        music().FadeInSong(slot, -1, 0.002, false);
        music().FadeOutSong(slot, true, 0.004);
        music().StopSong(slot);
        music().UnloadSong(slot);
        EXPECT_FALSE(music().IsLoaded(slot));
    }
}

TEST_F(MusicTest, FadesTakeOneStepPerTick) {
    Write("song.wav", CountingSong(100));
    struct Case {
        double speed;
        int ticks; // to reach the end of the fade
    };
    // Ticks are 1 / speed rounded up: 0.3 needs 4, the last step being cut short at 1. Ten
    // additions of 0.1 give 0.9999999999999999 in doubles, yet the test wants exactly 1.0 at tick
    // 10, so a fade must settle on its end value and not rely on the sum.
    for (Case c : {Case{0.004, 250}, Case{0.002, 500}, Case{0.01, 100}, Case{0.1, 10}, Case{0.3, 4}}) {
        SCOPED_TRACE(c.speed);
        // Loading again puts the slot volume back to 0, so each speed fades over the full range.
        ASSERT_TRUE(music().LoadSong(0, folder / "song"));
        music().FadeInSong(0, -1, c.speed, false);
        EXPECT_TRUE(music().IsPlaying(0));
        Ticks(c.ticks - 1);
        EXPECT_LT(music().SlotVolume(0), 1.0);
        Ticks(1);
        EXPECT_EQ(music().SlotVolume(0), 1.0);

        music().FadeOutSong(0, false, c.speed);
        Ticks(c.ticks - 1);
        EXPECT_GT(music().SlotVolume(0), 0.0);
        EXPECT_TRUE(music().IsPlaying(0));
        Ticks(1);
        EXPECT_EQ(music().SlotVolume(0), 0.0);
        EXPECT_FALSE(music().IsPlaying(0));
        EXPECT_TRUE(music().IsLoaded(0)) << "a faded-out song stays in its slot";
        // Further ticks must not carry the volume below 0 or start the fade again.
        Ticks(10);
        EXPECT_EQ(music().SlotVolume(0), 0.0);
    }
}

TEST_F(MusicTest, SpeedZeroAndAFadeMidwayStartFromWhereTheVolumeIs) {
    Write("song.wav", CountingSong(100));
    ASSERT_TRUE(music().LoadSong(0, folder / "song"));
    // Speed 0 means at once: the volume is there before any tick.
    music().FadeInSong(0, -1, 0.0, false);
    EXPECT_EQ(music().SlotVolume(0), 1.0);
    music().FadeOutSong(0, false, 0.004);
    // 125 steps of 0.004 take off exactly half.
    Ticks(125);
    EXPECT_NEAR(music().SlotVolume(0), 0.5, 1e-9);
    music().FadeInSong(0, -1, 0.002, false); // back up from one half: 250 ticks
    Ticks(249);
    EXPECT_LT(music().SlotVolume(0), 1.0);
    Ticks(1);
    EXPECT_EQ(music().SlotVolume(0), 1.0);
    music().FadeOutSong(0, false, 0.0);
    EXPECT_EQ(music().SlotVolume(0), 0.0);
    EXPECT_FALSE(music().IsPlaying(0));
}

TEST_F(MusicTest, PausingKeepsThePlaceAndStoppingRewinds) {
    Write("song.wav", CountingSong(1000));
    ASSERT_TRUE(music().LoadSong(0, folder / "song"));
    music().PlaySong(0, false);
    EXPECT_EQ(Mix(3), (std::vector<int>{1, 2, 3}));

    // At speed 0.5 two ticks end the fade. The false flag makes it end in a pause, which keeps the
    // position.
    music().FadeOutSong(0, false, 0.5);
    Ticks(2);
    EXPECT_EQ(Mix(2), (std::vector<int>{0, 0})) << "paused songs are not mixed";
    music().FadeInSong(0, -1, 0.0, false);
    EXPECT_EQ(NextSample(), 4) << "offset -1 goes on from the pause";

    music().FadeOutSong(0, true, 0.5);
    Ticks(2);
    music().FadeInSong(0, -1, 0.0, false);
    EXPECT_EQ(NextSample(), 1) << "a fade-out with the stop flag rewinds";

    // Moves away from the start, so that the rewind by StopSong can be seen.
    Mix(10);
    music().StopSong(0);
    EXPECT_FALSE(music().IsPlaying(0));
    EXPECT_TRUE(music().IsLoaded(0));
    music().FadeInSong(0, -1, 0.0, false);
    EXPECT_EQ(NextSample(), 1);

    music().FadeInSong(0, 50, 0.0, false); // milliseconds: 400 frames in at 8000 Hz
    EXPECT_EQ(NextSample(), 401);
}

TEST_F(MusicTest, SongsLoopUnlessToldNotTo) {
    Write("short.wav", CountingSong(5));
    ASSERT_TRUE(music().LoadSong(0, folder / "short"));
    music().PlaySong(0, false);
    // The end of the song falls inside one Mix call, which must carry on from the first frame
    // without a gap.
    EXPECT_EQ(Mix(12), (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2}));
    EXPECT_TRUE(music().IsPlaying(0));

    // The song stood at its third frame after the twelve mixed above; PlaySong starts it from the
    // top again, this time without looping.
    music().PlaySong(0, true);
    EXPECT_EQ(Mix(7), (std::vector<int>{1, 2, 3, 4, 5, 0, 0}));
    EXPECT_FALSE(music().IsPlaying(0));
    EXPECT_TRUE(music().IsLoaded(0));
    music().FadeInSong(0, -1, 0.0, true);
    EXPECT_EQ(NextSample(), 1) << "a song that played out starts again from the top";
}

TEST_F(MusicTest, MasterVolumeMuteAndSoundsShareTheMix) {
    // A constant level makes the position irrelevant, so each sample shows only the volume.
    std::vector<int> level(4000, 8000);
    Write("level.wav", MakeWav({1, 16, kRate}, level));
    ASSERT_TRUE(music().LoadSong(0, folder / "level"));
    music().PlaySong(0, false);
    EXPECT_EQ(NextSample(), 8000);
    music().SetVolume(0.5);
    EXPECT_EQ(NextSample(), 4000);
    music().SetVolume(3.0);
    EXPECT_EQ(music().Volume(), 1.0);

    // Music and effects add up, and the sum saturates.
    PcmBuffer loud;
    loud.sampleRate = kRate;
    // 20 samples are 10 frames. The sum 8000 + 30000 = 38000 is over the limit and comes out as
    // 32767.
    loud.samples.assign(20, 30000);
    sound.PlaySound(sound.AddSound(loud, "loud"));
    EXPECT_EQ(NextSample(), 32767);

    sound.SetAutoMuted(true);
    EXPECT_EQ(Mix(3), (std::vector<int>{0, 0, 0}));
    sound.SetAutoMuted(false);
    sound.SetUserMuted(true);
    EXPECT_EQ(NextSample(), 0);
    sound.SetUserMuted(false);
    // Only five of the effect's ten frames have gone by, so a plain 8000 shows that the mute
    // dropped the effect while the song went on.
    EXPECT_EQ(NextSample(), 8000);
}

TEST_F(MusicTest, CrossFadeBetweenSlotsKeepsTheOldSong) {
    // The game's switch: the old slot fades out without stopping, the new one fades in; a
    // later switch back needs no reload.
    Write("a.wav", CountingSong(4000));
    Write("b.wav", MakeWav({1, 16, kRate}, std::vector<int>(4000, 2000)));
    ASSERT_TRUE(music().LoadSong(0, folder / "a"));
    music().FadeInSong(0, -1, 0.002, false);
    Ticks(500);
    // Leaves slot 0 at frame 100, whose value 101 is looked for at the end.
    Mix(100);
    music().FadeOutSong(0, false, 0.004);
    ASSERT_TRUE(music().LoadSong(1, folder / "b"));
    music().FadeInSong(1, -1, 0.002, false);
    // 250 ticks finish the fade-out at 0.004 but bring the fade-in at 0.002 only to one half, so
    // the mix is 2000 * 0.5 from slot 1 alone.
    Ticks(250);
    EXPECT_FALSE(music().IsPlaying(0));
    EXPECT_NEAR(music().SlotVolume(1), 0.5, 1e-9);
    EXPECT_EQ(NextSample(), 1000);

    music().FadeOutSong(1, false, 0.004);
    music().FadeInSong(0, -1, 0.0, false);
    // Slot 1 needs just 125 of these ticks to fall from one half to 0, so only slot 0 is left in
    // the mix.
    Ticks(250);
    EXPECT_EQ(music().SongPath(0), folder / "a");
    EXPECT_EQ(NextSample(), 101) << "slot 0 goes on where it paused";
}

TEST_F(MusicTest, MixingOnAnotherThreadWhileTheMainThreadChangesSlotsAndPlaysSounds) {
    Write("ogg.ogg", audiotest::ReadDataFile("tone.ogg"));
    Write("wav.wav", CountingSong(300));
    // Shared by both threads, hence atomic. The mixer thread holds references to them, so it has
    // to be joined before they go out of scope.
    std::atomic<bool> stop{false};
    std::atomic<long> mixed{0};
    std::thread mixer([&] {
        std::vector<int16_t> out(256 * 2);
        while (!stop.load()) {
            sound.Mix(out.data(), 256);
            mixed.fetch_add(1);
        }
    });
    // The different divisors below combine fades, stops, offsets, looping and mutes in changing
    // ways without random numbers, so each run makes the same calls.
    for (int round = 0; round < 200; ++round) {
        const int slot = round % 2;
        music().FadeOutSong(1 - slot, round % 3 == 0, 0.004);
        music().StopSong(slot);
        music().UnloadSong(slot);
        // Rounds 0 and 1 of every four load the Ogg and 2 and 3 the WAV, so both slots get both
        // kinds.
        ASSERT_TRUE(music().LoadSong(slot, folder / (round % 4 < 2 ? "ogg" : "wav")));
        music().FadeInSong(slot, round % 5 == 0 ? 10 : -1, 0.002, round % 7 == 0);
        for (int t = 0; t < 20; ++t) music().Update();
        music().SetVolume((round % 10) / 10.0);
        sound.SetAutoMuted(round % 11 == 0);
        const int effect = sound.LoadSound(CountingSong(50), "effect");
        sound.PlaySound(effect);
        sound.SetVolume((round % 4) / 4.0);
        // Releases the sound just after starting it, when the other thread may be mixing it; the
        // voice must keep its samples alive.
        if (round % 3 == 0) sound.ReleaseSound(effect);
        (void)music().IsPlaying(slot);
        (void)music().SlotVolume(slot);
        std::this_thread::yield();
    }
    // Five more passes after the last change show that no lock was left held. If the mixer were
    // stuck, the loop below would never end.
    const long before = mixed.load();
    while (mixed.load() < before + 5) std::this_thread::yield(); // the mixer is still alive
    stop = true;
    mixer.join();
    music().StopAllSongs();
    EXPECT_FALSE(music().IsPlaying(0));
    EXPECT_FALSE(music().IsPlaying(1));
}
