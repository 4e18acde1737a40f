/*
 * Drives SoundManager without an audio device: sounds are constant-valued buffers, and the tests
 * call Mix themselves and read the numbers it writes. Because voices add up, a mixed sample
 * reveals how many are sounding and at what volume. PlayedSounds is the second thing watched, a
 * log of the names of sounds that really started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundManager.h"

using namespace Sexy;

namespace {

constexpr int kRate = 8000;

// Takes a frame count and stores twice as many samples, one for each side. Unless another rate is
// given it matches the mixer's, so the values come out of the mix without resampling.
PcmBuffer Constant(int16_t value, int frames, int rate = kRate) {
    PcmBuffer pcm;
    pcm.sampleRate = rate;
    pcm.samples.assign(size_t(frames) * 2, value);
    return pcm;
}

std::vector<int16_t> MixFrames(SoundManager& sound, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2, 12345); // Mix must overwrite, not add
    sound.Mix(out.data(), frames);
    return out;
}

bool Silent(const std::vector<int16_t>& samples) {
    for (int16_t s : samples)
        if (s != 0) return false;
    return true;
}

} // namespace

TEST(SoundManager, GivesIdsFromOneAndRecordsWhatStarted) {
    SoundManager sound(kRate);
    sound.SetVolume(1.0);
    const int click = sound.AddSound(Constant(1, 10), "click");
    const int match = sound.AddSound(Constant(1, 10), "match");
    EXPECT_EQ(click, 1);
    EXPECT_EQ(match, 2);
    std::string error;
    // A failed load returns -1 and uses up no id: the sound added at the end of this test still
    // gets 3.
    EXPECT_EQ(sound.LoadSound({'n', 'o', 'p', 'e'}, "broken", &error), -1);
    EXPECT_NE(error.find("broken"), std::string::npos);

    // Ids 0, -1, 3 and 99 name no sound at this point and must be ignored without a log entry; the
    // valid ones are logged in order, repeats included.
    for (int id : {match, 0, -1, 3, 99, click, match}) sound.PlaySound(id);
    EXPECT_EQ(sound.PlayedSounds(), (std::vector<std::string>{"match", "click", "match"}));
    sound.ClearPlayedSounds();
    EXPECT_TRUE(sound.PlayedSounds().empty());

    // A released sound that was playing plays out; its id then does nothing and is not reused.
    sound.ReleaseSound(click);
    EXPECT_EQ(sound.SoundCount(), 1);
    EXPECT_EQ(MixFrames(sound, 1)[0], 3); // three voices of 1
    sound.PlaySound(click);
    EXPECT_TRUE(sound.PlayedSounds().empty());
    EXPECT_EQ(sound.AddSound(Constant(1, 10), "new"), 3);
}

TEST(SoundManager, ScalesByTheClampedVolume) {
    struct Case {
        double volume;
        int16_t expected;
    };
    // Values outside 0..1 go to the nearer end, and NaN counts as silence. NaN needs care because
    // its comparisons are false, so an ordinary clamp lets it through; the two range checks below
    // would then fail.
    for (Case c : {Case{1.0, 10000}, Case{0.5, 5000}, Case{0.25, 2500}, Case{0.0, 0}, Case{1.7, 10000},
                   Case{-0.3, 0}, Case{std::nan(""), 0}}) {
        SCOPED_TRACE(c.volume);
        SoundManager sound(kRate);
        sound.SetVolume(c.volume);
        EXPECT_GE(sound.Volume(), 0.0);
        EXPECT_LE(sound.Volume(), 1.0);
        sound.PlaySound(sound.AddSound(Constant(10000, 4), "tone"));
        const auto out = MixFrames(sound, 2);
        EXPECT_EQ(out[0], c.expected);
        // Index 3 is the right side of the second frame, so both sides and more than the first
        // frame are covered.
        EXPECT_EQ(out[3], c.expected);
    }
}

TEST(SoundManager, SaturatesInsteadOfWrapping) {
    for (int16_t value : {int16_t(30000), int16_t(-30000)}) {
        SoundManager sound(kRate);
        sound.SetVolume(1.0);
        const int id = sound.AddSound(Constant(value, 4), "loud");
        sound.PlaySound(id);
        sound.PlaySound(id);
        // Two voices sum to 60000, which would wrap to -5536 in 16 bits; the mix must stop at the
        // 16-bit limits instead.
        EXPECT_EQ(MixFrames(sound, 1)[0], value > 0 ? 32767 : -32768);
    }
}

TEST(SoundManager, VoicesEndWithTheirSoundAndAreCapped) {
    SoundManager sound(kRate);
    sound.SetVolume(1.0);
    const int id = sound.AddSound(Constant(100, 3), "short");
    sound.PlaySound(id);
    const auto out = MixFrames(sound, 5);
    // Three frames of sound fill six samples, and the rest of the same Mix call must be written as
    // silence.
    EXPECT_EQ(out, (std::vector<int16_t>{100, 100, 100, 100, 100, 100, 0, 0, 0, 0}));
    EXPECT_EQ(sound.ActiveVoices(), 0);

    // Past the cap the oldest voice gives way: the mix never holds more than the cap.
    const int one = sound.AddSound(Constant(1, 1000), "one");
    for (int i = 0; i < SoundManager::kMaxVoices + 5; ++i) sound.PlaySound(one);
    EXPECT_EQ(sound.ActiveVoices(), SoundManager::kMaxVoices);
    // Each voice adds 1 at full volume, so the sample is the number of voices mixed. The sound is
    // 1000 frames long, so none has ended by itself.
    EXPECT_EQ(MixFrames(sound, 1)[0], SoundManager::kMaxVoices);
}

TEST(SoundManager, SoundsAtAnotherRateAreResampled) {
    SoundManager sound(kRate);
    sound.SetVolume(1.0);
    // 400 frames at half the rate last 800 frames here, so frame 700 is inside the sound and frame
    // 899 is past its end.
    sound.PlaySound(sound.AddSound(Constant(700, 400, kRate / 2), "half rate"));
    const auto out = MixFrames(sound, 900);
    EXPECT_EQ(out[2 * 700], 700);       // still sounding: twice as long at our rate
    EXPECT_EQ(out[2 * 899], 0);
}

TEST(SoundManager, UserAndAutomaticMuteAreToldApart) {
    struct Case {
        bool user, automatic;
    };
    // No volume is set here, so the unmuted case also needs the default volume to be above zero.
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << " auto " << c.automatic);
        SoundManager sound(kRate);
        const int id = sound.AddSound(Constant(1000, 100), "tone");
        sound.PlaySound(id); // playing before the mute: silenced and dropped by it
        sound.SetUserMuted(c.user);
        sound.SetAutoMuted(c.automatic);
        EXPECT_EQ(sound.UserMuted(), c.user);
        EXPECT_EQ(sound.AutoMuted(), c.automatic);
        const bool muted = c.user || c.automatic;
        EXPECT_EQ(sound.IsMuted(), muted);
        EXPECT_EQ(Silent(MixFrames(sound, 4)), muted);
        sound.ClearPlayedSounds();
        sound.PlaySound(id);
        // A sound asked for while muted does not start, so it is not logged either.
        EXPECT_EQ(sound.PlayedSounds().empty(), muted);
    }
    // Regaining the focus does not undo the user's mute.
    SoundManager sound(kRate);
    sound.SetUserMuted(true);
    sound.SetAutoMuted(true);
    // Both mutes are on and only the automatic one is lifted; a single shared flag would unmute
    // here.
    sound.SetAutoMuted(false);
    EXPECT_TRUE(sound.IsMuted());
    sound.SetUserMuted(false);
    EXPECT_FALSE(sound.IsMuted());
}
