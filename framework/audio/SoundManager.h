#pragma once
// Sound effects and the mixer. Sounds are decoded once into 16-bit stereo PCM at the mixer's rate
// and played fire-and-forget. The mixer runs on the audio device's thread in the game, and is
// pulled by hand when there is no device (headless tests), so what plays can be checked.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Sexy {

class MusicInterface;

struct PcmBuffer {
    int sampleRate = 44100;
    std::vector<int16_t> samples; // interleaved stereo
};

// Decodes Ogg Vorbis (Tremor) or RIFF WAV (PCM 8/16-bit, mono/stereo) bytes, resampled to the
// given rate. False with a text in *error when the data does not decode (or would decode to more
// than ten minutes: a sound effect that long is a broken or hostile file).
bool DecodeAudio(const std::vector<uint8_t>& bytes, int sampleRate, PcmBuffer& out, std::string* error = nullptr);

class SoundManager {
public:
    explicit SoundManager(int sampleRate = 44100);
    ~SoundManager();

    int SampleRate() const { return mSampleRate; }

    // At most this many sounds play at once; a new one then replaces the oldest.
    static constexpr int kMaxVoices = 32;

    // Registers a decoded sound (resampled when its rate is not the mixer's); returns its id
    // (1, 2, 3, ...: 0 is never a sound, and ids are not reused after ReleaseSound). Thread-safe.
    int AddSound(PcmBuffer pcm, const std::string& name);
    // Decodes and registers. -1 with *error when the bytes do not decode.
    int LoadSound(const std::vector<uint8_t>& bytes, const std::string& name, std::string* error = nullptr);
    void ReleaseSound(int id);
    int SoundCount() const;                 // sounds registered and not released

    void PlaySound(int id);                 // ignored for unknown ids and while muted
    int ActiveVoices() const;
    void SetVolume(double volume);          // 0..1, clamped
    double Volume() const { return mVolume; }

    // Mute by the user's choice, and the automatic mute while the window has no focus; either
    // silences everything.
    void SetUserMuted(bool muted);
    bool UserMuted() const { return mUserMuted; }
    void SetAutoMuted(bool muted);
    bool AutoMuted() const { return mAutoMuted; }
    bool IsMuted() const { return mUserMuted || mAutoMuted; }

    MusicInterface* Music() { return mMusic.get(); }

    // Mixes `frames` stereo frames of everything playing (sounds and music) into `out`,
    // overwriting it and saturating at the 16-bit limits. Called by the audio device's thread, or
    // by hand when there is none. While muted it writes silence, drops the sounds that were
    // playing and holds the music where it is.
    void Mix(int16_t* out, int frames);

    // What was started, in order (names), for tests and the headless backend. Only the latest
    // few thousand are kept.
    std::vector<std::string> PlayedSounds() const;
    void ClearPlayedSounds();

private:
    struct Voice;
    struct Sound;
    int mSampleRate;
    mutable std::mutex mMutex;
    std::vector<std::shared_ptr<Sound>> mSounds;
    std::vector<Voice> mVoices;
    std::vector<std::string> mPlayed;
    std::mutex mMixMutex;          // one Mix at a time (guards mAccum)
    std::vector<int32_t> mAccum;
    double mVolume = 0.85;
    bool mUserMuted = false, mAutoMuted = false;
    std::unique_ptr<MusicInterface> mMusic;
};

} // namespace Sexy
