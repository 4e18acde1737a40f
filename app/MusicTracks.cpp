/*
 * Plays music through two song slots that take turns. PlayMusicTrack fades out the current slot
 * and loads the new track into the other, while ResumePreviousMusic swaps back without loading.
 * gCurrentSlot and gSlotTrack carry the state between calls.
 */
#include "app/MusicTracks.h"

#include "framework/app/SexyAppBase.h"
#include "framework/audio/MusicInterface.h"

namespace Sexy {
namespace {

constexpr double kFadeOutSpeed = 0.004;
constexpr double kFadeInSpeed = 0.002;

// -1 until the first track is played; after that 0 or 1.
int gCurrentSlot = -1;
// The track each slot holds. Recorded so that a request for the track already playing can keep
// it playing instead of restarting it.
int gSlotTrack[2] = {0, 0};
MusicInterface* gMusic = nullptr;

const char* TrackFile(int track) {
    switch (track) {
    case TRACK_MENU: return "data/music/interrogation_minigame";
    case TRACK_BACKGROUND1: return "data/music/background1";
    case TRACK_BACKGROUND2: return "data/music/background2";
    case TRACK_BACKGROUND3: return "data/music/background3";
    case TRACK_RECONSTRUCTION: return "data/music/recon_minigame";
    case TRACK_PURSUIT: return "data/music/pursuit_minigame";
    case TRACK_INTERROGATION: return "data/music/interrogation_minigame";
    default: return nullptr;
    }
}

// An interface set through SetMusicTracksInterface wins over the application's.
MusicInterface* Music() {
    if (gMusic) return gMusic;
    return gSexyAppBase ? gSexyAppBase->mMusicInterface : nullptr;
}

} // namespace

void PlayMusicTrack(int track) {
    MusicInterface* music = Music();
    if (!music) return;
    if (gCurrentSlot >= 0 && TrackFile(track) && gSlotTrack[gCurrentSlot] == track) return;

    if (gCurrentSlot >= 0) music->FadeOutSong(gCurrentSlot, false, kFadeOutSpeed);
    // From -1 this gives slot 0, then 1, then 0 again.
    gCurrentSlot = gCurrentSlot == 0 ? 1 : 0;
    // This slot may still hold the track before last, perhaps still fading, so it is emptied
    // before loading.
    music->StopSong(gCurrentSlot);
    music->UnloadSong(gCurrentSlot);
    gSlotTrack[gCurrentSlot] = 0;
    if (const char* file = TrackFile(track)) {
        music->LoadSong(gCurrentSlot, file);
        gSlotTrack[gCurrentSlot] = track;
    }
    music->FadeInSong(gCurrentSlot, -1, kFadeInSpeed, false);
}

void ResumePreviousMusic() {
    MusicInterface* music = Music();
    if (!music || gCurrentSlot < 0) return;
    music->FadeOutSong(gCurrentSlot, false, kFadeOutSpeed);
    // gSlotTrack stays as it is, since both slots keep their songs.
    gCurrentSlot = gCurrentSlot == 0 ? 1 : 0;
    music->FadeInSong(gCurrentSlot, -1, kFadeInSpeed, false);
}

void SetMusicTracksInterface(MusicInterface* music) { gMusic = music; }
int CurrentMusicSlot() { return gCurrentSlot; }
int CurrentMusicTrack() { return gCurrentSlot < 0 ? 0 : gSlotTrack[gCurrentSlot]; }

// Clears only the bookkeeping: songs are not stopped, and an interface set earlier stays.
void ResetMusicTracks() {
    gCurrentSlot = -1;
    gSlotTrack[0] = gSlotTrack[1] = 0;
}

} // namespace Sexy
