/*
 * Plays streamed songs from numbered slots and adds them to the sound mix. Control calls change
 * only a song's small state under the slot-table lock: whether it plays, its volume, its fade step
 * and a pending seek. Update moves the fades along, and MixInto copies that state into jobs, drops
 * the lock, then seeks, decodes and adds each song under that song's stream lock. A song that ends
 * is marked stopped by a second, short visit to the table. The two kinds of lock are not held
 * together here, so no lock order has to be kept.
 */
#include "framework/audio/MusicInterface.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioDecoder.h"
#include "framework/audio/ResamplingStream.h"
#include "framework/resources/PakInterface.h"

namespace Sexy {

namespace {

constexpr int kChunkFrames = 1024;
// Fades step by sums of decimal fractions; this much off the end counts as having arrived, so
// that 0.004 reaches 0 on exactly the 250th tick.
constexpr double kFadeEpsilon = 1e-9;

double ClampUnit(double v) {
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(v >= 0.0)) return 0.0;
    return v > 1.0 ? 1.0 : v;
}

} // namespace

// The decoder side of a song: touched by the mixing thread under its own lock.
struct MusicInterface::Stream {
    std::mutex mutex;
    std::unique_ptr<ResamplingStream> decoder;
    // Scratch space for one decoder read, two samples per frame. It is allocated once with the
    // stream, so mixing does not allocate it again.
    std::vector<int16_t> chunk = std::vector<int16_t>(size_t(kChunkFrames) * 2);
};

// The control side of a song: touched under the slot-table lock.
struct MusicInterface::Song {
    std::string path;
    // Shared so that a mix in progress keeps the decoder alive when the slot is unloaded or
    // reloaded. The pointer also tells MixInto whether a slot still holds the song it was mixing.
    std::shared_ptr<Stream> stream;
    bool playing = false;
    double volume = 0.0;     // the slot's fade volume
    double fadeStep = 0.0;   // per tick: > 0 fading in, < 0 fading out
    bool stopAtZero = false; // rewind when the fade-out ends
    bool noLoop = false;
    // -1 means no seek, 0 a rewind and a positive value a position. Storing the request here
    // spares the control calls from waiting on a stream that is being decoded.
    int64_t pendingSeekMs = -1; // applied by the mixer before it next reads
};

MusicInterface::MusicInterface(int sampleRate) : mSampleRate(sampleRate > 0 ? sampleRate : 44100) {}

MusicInterface::~MusicInterface() = default;

bool MusicInterface::LoadSong(int slot, const std::string& path) {
    // Read and open outside the lock: the mixer must never wait for the disk or a header parse.
    std::unique_ptr<PcmSource> source;
    for (const char* extension : {".ogg", ".wav"}) {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!Paks().ReadFile(path + extension, *bytes)) continue;
        source = OpenPcmSource(std::move(bytes));
        // An .ogg that exists but does not open falls through to the .wav of the same name.
        if (source) break;
    }
    if (!source) return false;
    auto song = std::make_unique<Song>();
    song->path = path;
    song->stream = std::make_shared<Stream>();
    song->stream->decoder = std::make_unique<ResamplingStream>(std::move(source), mSampleRate);
    std::unique_ptr<Song> old;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Creates an empty entry for a new slot; it is filled before the lock is released, so
        // other methods can dereference the entries they find without a null check.
        std::unique_ptr<Song>& entry = mSlots[slot];
        old = std::move(entry);
        entry = std::move(song);
    }
    return true; // `old` goes here, outside the lock
}

void MusicInterface::UnloadSong(int slot) {
    // Declared outside the locked block so that the song, and perhaps its decoder and bytes, is
    // freed after the mutex is released.
    std::unique_ptr<Song> old;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mSlots.find(slot);
        if (it == mSlots.end()) return;
        old = std::move(it->second);
        mSlots.erase(it);
    }
}

void MusicInterface::FadeInSong(int slot, int offset, double speed, bool noLoop) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mSlots.find(slot);
    if (it == mSlots.end()) return;
    Song& song = *it->second;
    song.noLoop = noLoop;
    // A negative offset leaves an earlier request in place, so a song that was stopped still
    // starts from its beginning.
    if (offset >= 0) song.pendingSeekMs = offset;
    song.playing = true;
    song.stopAtZero = false;
    // The fade goes on from the present volume, so it can turn round a fade-out midway: from 0.4
    // at 0.004 per tick it needs 150 ticks. A song already at full volume has nothing to fade and
    // takes the other branch.
    if (speed > 0.0 && song.volume < 1.0 - kFadeEpsilon) {
        song.fadeStep = speed;
    } else {
        song.volume = 1.0;
        song.fadeStep = 0.0;
    }
}

void MusicInterface::FadeOutSong(int slot, bool stopFlag, double speed) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mSlots.find(slot);
    if (it == mSlots.end()) return;
    Song& song = *it->second;
    song.stopAtZero = stopFlag;
    // While the fade runs the song keeps playing, and Update finishes the job at zero. With no
    // speed or no volume left, the same end state is set at once below.
    if (speed > 0.0 && song.volume > kFadeEpsilon) {
        song.fadeStep = -speed;
        return;
    }
    song.volume = 0.0;
    song.fadeStep = 0.0;
    song.playing = false;
    if (stopFlag) song.pendingSeekMs = 0;
}

void MusicInterface::StopSong(int slot) {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mSlots.find(slot);
    if (it == mSlots.end()) return;
    Song& song = *it->second;
    song.playing = false;
    song.volume = 0.0;
    song.fadeStep = 0.0;
    song.pendingSeekMs = 0;
}

void MusicInterface::StopAllSongs() {
    // The slot numbers are copied first because StopSong takes mMutex itself, and a std::mutex
    // must not be locked twice by one thread. A slot unloaded in between is ignored by StopSong.
    std::vector<int> slots;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        for (const auto& entry : mSlots) slots.push_back(entry.first);
    }
    for (int slot : slots) StopSong(slot);
}

void MusicInterface::SetVolume(double volume) {
    std::lock_guard<std::mutex> lock(mMutex);
    mVolume = ClampUnit(volume);
}

void MusicInterface::SetMuted(bool muted) {
    // Muting makes MixInto return before it reads a song, so positions and pending seeks stay put,
    // while Update still steps the fades.
    std::lock_guard<std::mutex> lock(mMutex);
    mMuted = muted;
}

void MusicInterface::Update() {
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& entry : mSlots) {
        Song& song = *entry.second;
        if (song.fadeStep == 0.0) continue;
        song.volume += song.fadeStep;
        // Snaps to the exact end value, so that a step past it, such as 0.998 + 0.004, does not
        // leave the volume above 1.
        if (song.fadeStep > 0.0 && song.volume >= 1.0 - kFadeEpsilon) {
            song.volume = 1.0;
            song.fadeStep = 0.0;
        } else if (song.fadeStep < 0.0 && song.volume <= kFadeEpsilon) {
            song.volume = 0.0;
            song.fadeStep = 0.0;
            song.playing = false;
            if (song.stopAtZero) song.pendingSeekMs = 0;
        }
    }
}

void MusicInterface::MixInto(int32_t* accumulator, int frames) {
    if (!accumulator || frames <= 0) return;
    struct Job {
        int slot;
        std::shared_ptr<Stream> stream;
        int32_t gain;
        int64_t seekMs;
        bool noLoop;
    };
    std::vector<Job> jobs;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mMuted) return;
        for (auto& [slot, song] : mSlots) {
            if (!song->playing) continue;
            // The master and slot volumes are multiplied into a gain where 32768 is unity: 0.85 *
            // 1.0 gives 27853, which turns a sample of 10000 into 8500.
            const int32_t gain = int32_t(std::lround(ClampUnit(mVolume * song->volume) * 32768.0));
            jobs.push_back(Job{slot, song->stream, gain, song->pendingSeekMs, song->noLoop});
            // The job now owns the seek. Left in place, it would be repeated on each mix and the
            // song would never get past its first block.
            song->pendingSeekMs = -1;
        }
    }
    for (Job& job : jobs) {
        bool ended = false;
        {
            std::lock_guard<std::mutex> streamLock(job.stream->mutex);
            ResamplingStream& decoder = *job.stream->decoder;
            if (job.seekMs == 0) decoder.Rewind();
            else if (job.seekMs > 0) decoder.SeekMilliseconds(job.seekMs);
            int done = 0;
            bool justRewound = false;
            while (done < frames) {
                const int want = std::min(frames - done, kChunkFrames);
                const int got = decoder.Read(job.stream->chunk.data(), want);
                const int16_t* src = job.stream->chunk.data();
                int32_t* dst = accumulator + size_t(done) * 2;
                for (int i = 0; i < got * 2; ++i) dst[i] += (int32_t(src[i]) * job.gain) >> 15;
                done += got;
                if (got > 0) justRewound = false;
                if (got == want) continue;
                // The end of the song: loop it, unless told not to, or it failed, or a rewind
                // gave nothing (which would spin here forever).
                if (job.noLoop || decoder.Failed() || justRewound || !decoder.Rewind()) {
                    ended = true;
                    break;
                }
                justRewound = true;
            }
        }
        if (ended) {
            std::lock_guard<std::mutex> lock(mMutex);
            auto it = mSlots.find(job.slot);
            // Only when the slot still holds the song that ended (it may have been replaced).
            if (it != mSlots.end() && it->second->stream == job.stream) {
                Song& song = *it->second;
                song.playing = false;
                song.fadeStep = 0.0;
                song.volume = 0.0;
                // The next start then plays from the beginning even if it gives no offset.
                song.pendingSeekMs = 0;
            }
        }
    }
}

bool MusicInterface::IsLoaded(int slot) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mSlots.count(slot) > 0;
}

bool MusicInterface::IsPlaying(int slot) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mSlots.find(slot);
    return it != mSlots.end() && it->second->playing;
}

double MusicInterface::SlotVolume(int slot) const {
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mSlots.find(slot);
    return it != mSlots.end() ? it->second->volume : 0.0;
}

std::string MusicInterface::SongPath(int slot) const {
    // The path is returned as a copy made under the lock, so it stays valid after the slot is
    // reloaded or unloaded.
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mSlots.find(slot);
    return it != mSlots.end() ? it->second->path : std::string();
}

} // namespace Sexy
