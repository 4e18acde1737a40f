#pragma once
// Streamed music in numbered song slots. Fades are stepped once per update tick (the game's
// speeds, such as 0.002 and 0.004, are volume steps per tick). A song faded out stays loaded in
// its slot until the slot is stopped and unloaded.
//
// Songs keep their compressed bytes in memory and are decoded as the mixer pulls them, on the
// audio thread. The slot table is guarded by a mutex that the mixer holds only to read the slots'
// state; decoding runs under each song's own lock, so loading, fading and unloading on the main
// thread never wait for a decode.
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

    // Loads a song from a path without extension (.ogg, then .wav) through the pak layer. The
    // song starts stopped at volume 0. False (the slot left as it was) when neither file is there
    // or the file does not decode.
    bool LoadSong(int slot, const std::string& path);
    void UnloadSong(int slot);
    // Starts (or resumes) a slot fading in from its current volume toward 1. offset: start
    // position in the song in milliseconds (-1 keeps the position); speed 0 starts at full volume
    // at once. A song loops unless noLoop; one that plays to its end stops and rewinds.
    void FadeInSong(int slot, int offset, double speed, bool noLoop);
    void PlaySong(int slot, bool noLoop) { FadeInSong(slot, 0, 0.0, noLoop); }
    // Fades a slot toward 0; at 0 it pauses, or stops (rewinds) when stopFlag is set.
    void FadeOutSong(int slot, bool stopFlag, double speed);
    void StopSong(int slot);              // stops, rewinds, volume 0; the song stays loaded
    void StopAllSongs();
    void SetVolume(double volume);  // master music volume 0..1, clamped
    double Volume() const { return mVolume; }
    void SetMuted(bool muted);

    // One update tick: steps every fade.
    void Update();
    // Adds the playing songs to an interleaved stereo accumulator (the sound manager saturates
    // it). Called from the sound manager's mix, on the audio thread.
    void MixInto(int32_t* accumulator, int frames);

    // Queries (tests and the options screen).
    bool IsLoaded(int slot) const;
    bool IsPlaying(int slot) const;
    double SlotVolume(int slot) const;
    std::string SongPath(int slot) const;

private:
    struct Song;
    struct Stream;
    int mSampleRate;
    mutable std::mutex mMutex;
    std::map<int, std::unique_ptr<Song>> mSlots;
    double mVolume = 0.85;
    bool mMuted = false;
};

} // namespace Sexy
