#pragma once
// One track at a time, cross-faded between two song slots. The slot faded out keeps its song, so
// returning from a mini-game to the track before it needs no reload.
namespace Sexy {

class MusicInterface;

enum MusicTrack {
    TRACK_MENU = 1,
    TRACK_BACKGROUND1 = 2,
    TRACK_BACKGROUND2 = 3,
    TRACK_BACKGROUND3 = 4,
    TRACK_RECONSTRUCTION = 5,
    TRACK_PURSUIT = 6,
    TRACK_INTERROGATION = 7,
};

// Switches to a track: the playing slot fades out, the other loads the track and fades in.
// A number outside 1..7 loads nothing (the music fades to silence).
void PlayMusicTrack(int track);
// Cross-fades back to the song in the other slot, which still holds the track played before.
void ResumePreviousMusic();

// The music interface used (the application's by default; tests may set their own).
void SetMusicTracksInterface(MusicInterface* music);
int CurrentMusicSlot();
int CurrentMusicTrack(); // the track in the current slot, 0 for none
void ResetMusicTracks(); // back to "nothing played yet" (tests)

} // namespace Sexy
