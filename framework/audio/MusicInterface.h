#pragma once
// Streamed music in numbered song slots. Fades are stepped once per update tick (the game's
// speeds, such as 0.002 and 0.004, are volume steps per tick). A song faded out stays loaded in
// its slot until the slot is stopped and unloaded.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Sexy {

class MusicInterface {
public:
    explicit MusicInterface(int sampleRate);
    ~MusicInterface();

    // Loads a song from a path without extension (.ogg, then .wav) through the pak layer.
    bool LoadSong(int slot, const std::string& path);
    void UnloadSong(int slot);
    // Starts (or resumes) a slot fading in from its current volume toward 1. offset: start
    // position in the song (-1 keeps the position); speed 0 starts at full volume at once.
    void FadeInSong(int slot, int offset, double speed, bool noLoop);
    void PlaySong(int slot, bool noLoop) { FadeInSong(slot, 0, 0.0, noLoop); }
    // Fades a slot toward 0; at 0 it pauses, or stops (rewinds) when stopFlag is set.
    void FadeOutSong(int slot, bool stopFlag, double speed);
    void StopSong(int slot);
    void StopAllSongs();
    void SetVolume(double volume);  // master music volume 0..1
    double Volume() const { return mVolume; }
    void SetMuted(bool muted);

    // One update tick: steps every fade.
    void Update();
    // Mixes the playing songs into out (adds, saturating). Called under the sound manager's mix.
    void MixInto(int32_t* accumulator, int frames);

    // Queries (tests and the options screen).
    bool IsLoaded(int slot) const;
    bool IsPlaying(int slot) const;
    double SlotVolume(int slot) const;
    std::string SongPath(int slot) const;

private:
    struct Song;
    int mSampleRate;
    mutable std::mutex mMutex;
    std::map<int, std::unique_ptr<Song>> mSlots;
    double mVolume = 0.85;
    bool mMuted = false;
};

} // namespace Sexy
