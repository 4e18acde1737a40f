/*
 * Decodes sound effects fully into memory at the mixer's rate, plays them as voices and mixes them
 * with the streamed music. Loading runs a file through a PcmSource and a ResamplingStream into a
 * sample buffer, which AddSound registers under a number. PlaySound adds a voice that points at
 * such a buffer, and Mix advances the voices, lets the music add its part and clamps the sum to 16
 * bits. One mutex guards the sounds, voices and flags; another is held for a whole mix and
 * protects the accumulator.
 */
#include "framework/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioDecoder.h"
#include "framework/audio/MusicInterface.h"
#include "framework/audio/ResamplingStream.h"

namespace Sexy {

namespace {

constexpr int kMaxSoundSeconds = 600;
constexpr size_t kPlayedKept = 4096;

double ClampVolume(double volume) {
    if (!(volume >= 0.0)) return 0.0; // also NaN
    return volume > 1.0 ? 1.0 : volume;
}

// Volume as a 1.15 fixed-point gain: 1.0 leaves samples exactly as they are.
int32_t GainOf(double volume) {
    return int32_t(std::lround(ClampVolume(volume) * 32768.0));
}

// Wraps a decoded buffer so that registered PCM at a foreign rate goes through the same resampler.
class BufferSource : public PcmSource {
public:
    BufferSource(std::vector<int16_t> samples, int rate) : mSamples(std::move(samples)) { mRate = rate; }
    int Read(int16_t* out, int maxFrames) override {
        const size_t frames = mSamples.size() / 2;
        // mPos never exceeds the frame count, so the subtraction cannot wrap. A negative maxFrames
        // is raised to 0 before the cast, which would otherwise make it huge.
        const size_t n = std::min(frames - mPos, size_t(std::max(maxFrames, 0)));
        std::copy_n(mSamples.data() + mPos * 2, n * 2, out);
        mPos += n;
        return int(n);
    }
    bool Rewind() override {
        mPos = 0;
        return true;
    }
    bool SeekMilliseconds(int64_t ms) override {
        mPos = std::min(mSamples.size() / 2, size_t(std::max<int64_t>(ms, 0)) * size_t(mRate) / 1000);
        return true;
    }

private:
    std::vector<int16_t> mSamples;
    size_t mPos = 0;
};

// Drains the stream into memory and writes to out only on success, so a caller's buffer is
// unchanged after a failure.
bool ReadAll(ResamplingStream& stream, PcmBuffer& out, std::string* error) {
    const size_t maxFrames = size_t(kMaxSoundSeconds) * size_t(stream.OutputRate());
    std::vector<int16_t> samples;
    int16_t chunk[4096];
    for (;;) {
        const int got = stream.Read(chunk, 2048);
        if (got <= 0) break;
        samples.insert(samples.end(), chunk, chunk + got * 2);
        // Checked after each block of up to 2048 frames, so memory stays bounded however long the
        // input claims to be. At 44100 Hz the limit is 26460000 frames.
        if (samples.size() / 2 > maxFrames) {
            if (error) *error = "sound is too long";
            return false;
        }
    }
    // Read gives the same short count for a normal end and for corrupt data, so frames gathered
    // before the failure are thrown away here.
    if (stream.Failed()) {
        if (error) *error = "sound data is corrupt";
        return false;
    }
    if (samples.empty()) {
        if (error) *error = "sound holds no audio";
        return false;
    }
    out.sampleRate = stream.OutputRate();
    out.samples = std::move(samples);
    return true;
}

} // namespace

bool DecodeAudio(const std::vector<uint8_t>& bytes, int sampleRate, PcmBuffer& out, std::string* error) {
    // The source needs shared ownership of its bytes, so the caller's vector is copied and may
    // change or go away afterwards.
    auto shared = std::make_shared<const std::vector<uint8_t>>(bytes);
    std::unique_ptr<PcmSource> source = OpenPcmSource(std::move(shared), error);
    if (!source) return false;
    ResamplingStream stream(std::move(source), sampleRate);
    return ReadAll(stream, out, error);
}

struct SoundManager::Sound {
    std::string name;
    std::vector<int16_t> samples; // interleaved stereo at the mixer's rate
    size_t Frames() const { return samples.size() / 2; }
};

struct SoundManager::Voice {
    // Keeps the samples alive until the voice has finished, even after the sound is released.
    std::shared_ptr<Sound> sound;
    size_t frame = 0;
};

SoundManager::SoundManager(int sampleRate)
    : mSampleRate(sampleRate > 0 ? sampleRate : 44100), mMusic(std::make_unique<MusicInterface>(mSampleRate)) {}

SoundManager::~SoundManager() = default;

int SoundManager::AddSound(PcmBuffer pcm, const std::string& name) {
    // An odd trailing sample has no partner and is dropped, because the code below counts in
    // stereo pairs.
    if (pcm.samples.size() % 2) pcm.samples.pop_back();
    // A rate of 0 or less is not converted; such samples are taken to be at the mixer's rate
    // already.
    if (pcm.sampleRate != mSampleRate && pcm.sampleRate > 0 && !pcm.samples.empty()) {
        ResamplingStream stream(std::make_unique<BufferSource>(std::move(pcm.samples), pcm.sampleRate), mSampleRate);
        PcmBuffer resampled;
        if (ReadAll(stream, resampled, nullptr)) pcm = std::move(resampled);
        else pcm.samples.clear();
    }
    auto sound = std::make_shared<Sound>();
    sound->name = name;
    sound->samples = std::move(pcm.samples);
    std::lock_guard<std::mutex> lock(mMutex);
    mSounds.push_back(std::move(sound));
    // Numbers start at 1 and are the vector index plus one, so the size after the push is the new
    // sound's number. A buffer that could not be resampled is still registered, but empty.
    return int(mSounds.size());
}

int SoundManager::LoadSound(const std::vector<uint8_t>& bytes, const std::string& name, std::string* error) {
    PcmBuffer pcm;
    std::string why;
    if (!DecodeAudio(bytes, mSampleRate, pcm, &why)) {
        if (error) *error = name.empty() ? why : name + ": " + why;
        return -1;
    }
    return AddSound(std::move(pcm), name);
}

void SoundManager::ReleaseSound(int id) {
    std::lock_guard<std::mutex> lock(mMutex);
    // Voices keep their own reference, so a sound that is playing finishes first.
    if (id >= 1 && size_t(id) <= mSounds.size()) mSounds[size_t(id) - 1].reset();
}

int SoundManager::SoundCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return int(std::count_if(mSounds.begin(), mSounds.end(), [](const auto& s) { return s != nullptr; }));
}

void SoundManager::PlaySound(int id) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (id < 1 || size_t(id) > mSounds.size() || !mSounds[size_t(id) - 1]) return;
    // A muted sound is dropped, not delayed, and does not enter the list of played names either.
    if (mUserMuted || mAutoMuted) return;
    // New voices go to the back, so the first one is the oldest; it is cut off to make room.
    if (int(mVoices.size()) >= kMaxVoices) mVoices.erase(mVoices.begin());
    Voice voice;
    voice.sound = mSounds[size_t(id) - 1];
    mVoices.push_back(std::move(voice));
    // A full list loses its oldest 1024 names at once, so the cost of moving the rest is not paid
    // on each play.
    if (mPlayed.size() >= kPlayedKept) mPlayed.erase(mPlayed.begin(), mPlayed.begin() + kPlayedKept / 4);
    mPlayed.push_back(mVoices.back().sound->name);
}

int SoundManager::ActiveVoices() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return int(mVoices.size());
}

void SoundManager::SetVolume(double volume) {
    std::lock_guard<std::mutex> lock(mMutex);
    mVolume = ClampVolume(volume);
}

void SoundManager::SetUserMuted(bool muted) {
    bool now;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mUserMuted = muted;
        // The two mute reasons are kept apart so that ending one does not lift the other. The
        // music receives the combined state, after this lock has been released.
        now = mUserMuted || mAutoMuted;
    }
    mMusic->SetMuted(now);
}

void SoundManager::SetAutoMuted(bool muted) {
    bool now;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mAutoMuted = muted;
        now = mUserMuted || mAutoMuted;
    }
    mMusic->SetMuted(now);
}

void SoundManager::Mix(int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard<std::mutex> mixLock(mMixMutex);
    // Starts from silence, so a muted mix still fills the output with zeros.
    mAccum.assign(size_t(frames) * 2, 0);
    bool muted;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        muted = mUserMuted || mAutoMuted;
        if (muted) {
            // Voices are discarded under mute, so effects do not resume halfway when it ends.
            mVoices.clear();
        } else {
            const int32_t gain = GainOf(mVolume);
            for (Voice& voice : mVoices) {
                const size_t left = voice.sound->Frames() - voice.frame;
                const size_t n = std::min(left, size_t(frames));
                const int16_t* src = voice.sound->samples.data() + voice.frame * 2;
                // The sum is kept in 32 bits so that overlapping voices can go past the 16-bit
                // range; clamping each one separately would distort the mix.
                for (size_t i = 0; i < n * 2; ++i) mAccum[i] += (int32_t(src[i]) * gain) >> 15;
                voice.frame += n;
            }
            std::erase_if(mVoices, [](const Voice& v) { return v.frame >= v.sound->Frames(); });
        }
    }
    // Called after mMutex is released, so PlaySound and the other control calls do not wait while
    // music is decoded.
    if (!muted) mMusic->MixInto(mAccum.data(), frames);
    // Saturates instead of wrapping: 30000 + 10000 becomes 32767, where a plain cast would give a
    // loud negative value.
    for (size_t i = 0; i < size_t(frames) * 2; ++i)
        out[i] = int16_t(std::clamp<int32_t>(mAccum[i], -32768, 32767));
}

std::vector<std::string> SoundManager::PlayedSounds() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPlayed;
}

void SoundManager::ClearPlayedSounds() {
    std::lock_guard<std::mutex> lock(mMutex);
    mPlayed.clear();
}

} // namespace Sexy
