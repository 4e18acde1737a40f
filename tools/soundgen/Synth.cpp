/*
 * Adds each note as one voice to shared dry, reverb-send and echo-send buffers, then runs the
 * effects over the sends and mixes them back. Render drives the work: it settles the start time,
 * velocity and noise seed of each note, and RenderNote does the oscillator, filter, envelope and
 * pan. In a loop the tails are folded onto the start before the effects run, so the effects hear
 * them too. The gain comes last because it is measured on the finished mix.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

namespace soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Small, fast and the same everywhere, so a build always makes the same files.
struct NoiseSource {
    // Xorshift maps zero to itself, so the state must never be zero; the constructor swaps a zero
    // seed for a fixed one. Next then gives values from just above -1 to just below 1.
    uint32_t state;
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// sin(2π × phase) from a table with linear interpolation: far cheaper than std::sin and some
// 130 dB clean, beyond what 16 bits can show.
double SineOfCycles(double phase) {
    constexpr size_t kSize = 4096;
    static const std::vector<double> table = [] {
        std::vector<double> t(kSize + 1);
        for (size_t i = 0; i <= kSize; ++i) t[i] = std::sin(kTwoPi * double(i) / kSize);
        return t;
    }();
    phase -= std::floor(phase);
    const double x = phase * kSize;
    // Rounding can turn a tiny negative phase into exactly 1.0, which makes x 4096. The cap then
    // picks i = 4095 with a fraction of 1, and the extra table entry supplies the end value.
    const size_t i = std::min(size_t(x), kSize - 1);
    return table[i] + (table[i + 1] - table[i]) * (x - double(i));
}

// Softens the jump of a naive saw or square so high notes do not alias into hiss.
double PolyBlep(double t, double dt) {
    // t is the phase and dt the phase step per sample, both in cycles. The correction runs from -1
    // up to 0 in the step after a jump and from 0 up to 1 in the step before it. At the saw's
    // wrap, -1 minus -1 gives 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Oscillator {
    double phase = 0.0;
    double Step(Wave wave, double freq, double sampleRate, double pulseWidth) {
        // Keeping dt under one half stops the two PolyBlep zones from overlapping and lets a
        // single subtraction below bring the phase back under 1.
        const double dt = std::min(freq / sampleRate, 0.49);
        double out = 0.0;
        switch (wave) {
        case Wave::Sine: out = SineOfCycles(phase); break;
        case Wave::Triangle: out = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Wave::Saw: out = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
        case Wave::Square: {
            out = phase < pulseWidth ? 1.0 : -1.0;
            out += PolyBlep(phase, dt);
            double shifted = phase - pulseWidth;
            if (shifted < 0.0) shifted += 1.0;
            out -= PolyBlep(shifted, dt);
            break;
        }
        default: break;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return out;
    }
};

// Zero-delay-feedback state-variable filter: stable for any cutoff the envelope sweeps to.
struct StateVariableFilter {
    double ic1 = 0.0, ic2 = 0.0, g = 0.0, k = 2.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    void Set(double cutoff, double resonance, double sampleRate) {
        // The tangent below grows without bound towards half the sample rate, and a negative
        // cutoffEnv can pull the cutoff under zero. At 44100 Hz the range is 20 to 19845 Hz.
        cutoff = std::clamp(cutoff, 20.0, sampleRate * 0.45);
        g = std::tan(kPi * cutoff / sampleRate);
        k = 2.0 - 2.0 * resonance;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double Process(double x, FilterMode mode) {
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (mode) {
        case FilterMode::LowPass: return v2;
        case FilterMode::BandPass: return v1;
        case FilterMode::HighPass: return x - k * v1 - v2;
        default: return x;
        }
    }
};

struct Buffers {
    std::vector<float> dryL, dryR, revL, revR, dlyL, dlyR;
    void Resize(size_t n) {
        for (auto* b : {&dryL, &dryR, &revL, &revR, &dlyL, &dlyR}) b->assign(n, 0.0f);
    }
};

// Times are in seconds from the note's onset. The release starts from the level reached at hold,
// so a note let go halfway through its attack fades from 0.5 and does not jump to full level. With
// a release of 0.08 and a curve of 2, a quarter of that level is left 0.04 s after hold.
double EnvelopeAt(const Instrument& in, double t, double hold, double attack) {
    auto sustainPhase = [&](double u) {
        if (u < attack) return u / attack;
        return in.sustain + (1.0 - in.sustain) * std::exp(-(u - attack) / in.decay);
    };
    if (t < hold) return sustainPhase(t);
    const double x = (t - hold) / in.release;
    if (x >= 1.0) return 0.0;
    return sustainPhase(hold) * std::pow(1.0 - x, in.releaseCurve);
}

// Adds to what the buffers already hold, so notes can overlap. A voice is cut at the end of the
// buffers, and one that starts beyond them adds nothing. note.instrument must be a valid index
// into the score's instruments.
void RenderNote(const Score& score, const Note& note, double startSeconds, double velocity, Buffers& out,
                uint32_t seed) {
    const Instrument& in = score.instruments[size_t(note.instrument)];
    const double sr = score.sampleRate;
    const double hold = note.length * score.SecondsPerBeat();
    const double attack = std::max(in.attack, 0.0005); // never a step from silence
    const size_t first = size_t(std::llround(startSeconds * sr));
    const size_t count = size_t((hold + in.release) * sr) + 1;
    const size_t last = std::min(first + count, out.dryL.size());
    if (first >= last) return;

    const double pan = note.pan < -1.0 ? in.pan : note.pan;
    // Equal-power panning: -1 gives 1 and 0, and the centre gives about 0.707 on both sides, so
    // loudness holds steady across the field.
    const double gainL = std::cos((pan + 1.0) * kPi / 4.0), gainR = std::sin((pan + 1.0) * kPi / 4.0);
    const double loud = in.volume * (1.0 - in.velocityFollow + in.velocityFollow * velocity);
    const double detuneRatio = std::pow(2.0, in.detune / 1200.0);

    Oscillator osc1, osc2, modulator;
    osc2.phase = 0.37; // the second voice starts apart, so the pair beats from the first cycle
    NoiseSource noise(seed);
    StateVariableFilter filter;
    double hpState = 0.0, hpPrev = 0.0;
    const double hpCoef = in.highPass > 0.0 ? std::exp(-kTwoPi * in.highPass / sr) : 0.0;

    // Karplus-Strong string: a burst of noise circulating through a softening delay line.
    std::vector<double> string;
    size_t stringPos = 0;
    if (in.wave == Wave::Pluck) {
        // The line holds about one period of the note: 440 Hz at 44100 Hz takes 100 samples. Its
        // length is set once, so glide, vibrato, pitch drop and detune do not reach a plucked
        // note.
        const size_t period = std::max<size_t>(2, size_t(std::lround(sr / note.pitch)));
        string.resize(period);
        double lowpassed = 0.0;
        for (double& s : string) {
            lowpassed += 0.5 * (noise.Next() - lowpassed); // a rounder, woodier attack
            s = lowpassed;
        }
    }
    // The loss applies once per trip round the string, about pitch times a second, so this factor
    // alone brings the level to 1/e after decay seconds. A decay of 0.2 at 440 Hz means 88 trips
    // at about 0.989 each.
    const double stringLoss = in.wave == Wave::Pluck ? std::exp(-1.0 / (in.decay * note.pitch)) : 1.0;

    // Envelope and pitch change slowly: work them out every few samples and draw straight lines
    // between, which keeps the exp and pow calls out of the inner loop.
    auto frequencyAt = [&](double t) {
        double freq = note.pitch;
        if (note.glideTo > 0.0 && hold > 0.0) freq *= std::pow(note.glideTo / note.pitch, std::min(t / hold, 1.0));
        if (in.pitchDrop != 0.0) freq *= std::pow(2.0, in.pitchDrop * std::exp(-t / in.pitchTime) / 12.0);
        if (in.vibratoDepth > 0.0) {
            const double fadeInVibrato = std::min(t / 0.25, 1.0);
            freq *= std::pow(2.0, fadeInVibrato * in.vibratoDepth * SineOfCycles(in.vibratoRate * t) / 1200.0);
        }
        return freq;
    };
    constexpr size_t kControlStep = 8;
    double envFrom = 0.0, envTo = EnvelopeAt(in, 0.0, hold, attack);
    double freqFrom = 0.0, freqTo = frequencyAt(0.0);
    for (size_t i = first; i < last; ++i) {
        const size_t k = (i - first) % kControlStep;
        const double t = double(i - first) / sr;
        if (k == 0) {
            envFrom = envTo;
            freqFrom = freqTo;
            const double next = double(i - first + kControlStep) / sr;
            envTo = EnvelopeAt(in, next, hold, attack);
            freqTo = frequencyAt(next);
        }
        const double blend = double(k) / kControlStep;
        const double env = envFrom + (envTo - envFrom) * blend;
        // The envelope is also zero at the onset, so silence ends the voice only after the hold,
        // and only if the next control point is silent too.
        if (t > hold && env <= 0.0 && envTo <= 0.0) break;
        const double freq = freqFrom + (freqTo - freqFrom) * blend;

        double x = 0.0;
        switch (in.wave) {
        case Wave::Noise: x = noise.Next(); break;
        case Wave::Fm: {
            // The index decays apart from the envelope, so the tone loses overtones while it still
            // sounds. It is in radians, hence the division by 2π where it is added to a phase in
            // cycles.
            const double index = in.fmIndex * std::exp(-t / in.fmDecay);
            const double mod = SineOfCycles(modulator.phase);
            modulator.phase += freq * in.fmRatio / sr;
            modulator.phase -= std::floor(modulator.phase);
            x = SineOfCycles(osc1.phase + index * mod / kTwoPi);
            osc1.phase += freq / sr;
            osc1.phase -= std::floor(osc1.phase);
            break;
        }
        case Wave::Pluck: {
            const size_t next = stringPos + 1 == string.size() ? 0 : stringPos + 1;
            x = string[stringPos];
            string[stringPos] = 0.5 * (string[stringPos] + string[next]) * stringLoss;
            stringPos = next;
            break;
        }
        default:
            x = osc1.Step(in.wave, freq, sr, in.pulseWidth);
            if (in.detune > 0.0) x = 0.5 * (x + osc2.Step(in.wave, freq * detuneRatio, sr, in.pulseWidth));
            break;
        }
        if (in.noise > 0.0 && in.wave != Wave::Noise) x = x * (1.0 - in.noise) + noise.Next() * in.noise;

        if (in.filter != FilterMode::Off) {
            // Coefficients are renewed every 16 samples, which keeps tan and exp out of most
            // passes. The test counts from the note's own start, so its first sample already has
            // them.
            if ((i - first) % 16 == 0) filter.Set(in.cutoff + in.cutoffEnv * std::exp(-t / in.cutoffDecay), in.resonance, sr);
            x = filter.Process(x, in.filter);
        }
        if (hpCoef > 0.0) {
            hpState = hpCoef * (hpState + x - hpPrev);
            hpPrev = x;
            x = hpState;
        }
        // Dividing by tanh(1 + drive) maps an input of 1 back to 1, so drive adds density without
        // raising a full-scale peak.
        if (in.drive > 0.0) x = std::tanh(x * (1.0 + in.drive)) / std::tanh(1.0 + in.drive);
        if (in.tremoloDepth > 0.0) x *= 1.0 - in.tremoloDepth * 0.5 * (1.0 + SineOfCycles(in.tremoloRate * t));

        const double y = x * env * loud;
        const float l = float(y * gainL), r = float(y * gainR);
        out.dryL[i] += l;
        out.dryR[i] += r;
        if (in.reverbSend > 0.0) { out.revL[i] += float(l * in.reverbSend); out.revR[i] += float(r * in.reverbSend); }
        if (in.delaySend > 0.0) { out.dlyL[i] += float(l * in.delaySend); out.dlyR[i] += float(r * in.delaySend); }
    }
}

// A Schroeder-Moorer room after the well-known public-domain tunings: eight damped combs and four
// all-passes per side, the right side a little longer for width.
class Reverb {
public:
    Reverb(double roomSize, double damping, double sampleRate) {
        static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int allpasses[4] = {556, 441, 341, 225};
        const double scale = sampleRate / 44100.0;
        for (int side = 0; side < 2; ++side) {
            for (int c = 0; c < 8; ++c) mComb[side][c].line.assign(size_t((combs[c] + side * 23) * scale), 0.0);
            for (int a = 0; a < 4; ++a) mAllpass[side][a].line.assign(size_t((allpasses[a] + side * 23) * scale), 0.0);
        }
        // A roomSize of 0 to 1 gives a feedback of 0.7 to 0.98, and 0.6 gives 0.868. It must stay
        // below 1 for the tail to die away.
        mFeedback = roomSize * 0.28 + 0.7;
        mDamp = damping * 0.4;
    }
    // Both sides get the same mono input; width comes only from their different line lengths. The
    // combs run in parallel and are summed, then the all-passes run in series on that sum.
    void Process(float inL, float inR, float& outL, float& outR) {
        const double input = (inL + inR) * 0.015;
        double out[2] = {0.0, 0.0};
        for (int side = 0; side < 2; ++side) {
            for (Comb& c : mComb[side]) {
                const double y = c.line[c.pos];
                c.store = y * (1.0 - mDamp) + c.store * mDamp;
                c.line[c.pos] = input + c.store * mFeedback;
                if (++c.pos == c.line.size()) c.pos = 0;
                out[side] += y;
            }
            for (Allpass& a : mAllpass[side]) {
                const double buffered = a.line[a.pos];
                const double y = buffered - out[side];
                a.line[a.pos] = out[side] + buffered * 0.5;
                if (++a.pos == a.line.size()) a.pos = 0;
                out[side] = y;
            }
        }
        outL = float(out[0]);
        outR = float(out[1]);
    }

private:
    struct Comb { std::vector<double> line; size_t pos = 0; double store = 0.0; };
    struct Allpass { std::vector<double> line; size_t pos = 0; };
    std::array<std::array<Comb, 8>, 2> mComb;
    std::array<std::array<Allpass, 4>, 2> mAllpass;
    double mFeedback = 0.8, mDamp = 0.2;
};

// Echoes that cross from side to side.
class Echo {
public:
    Echo(size_t delaySamples, double feedback) : mL(std::max<size_t>(delaySamples, 1), 0.0f), mR(mL), mFeedback(feedback) {}
    void Process(float inL, float inR, float& outL, float& outR) {
        outL = mL[mPos];
        outR = mR[mPos];
        // Each line stores its own input plus the other side's output. With a feedback of 0.3, a
        // left-only click returns on the left at full level, then on the right at 0.3, then on the
        // left at 0.09.
        mL[mPos] = float(inL + outR * mFeedback);
        mR[mPos] = float(inR + outL * mFeedback);
        if (++mPos == mL.size()) mPos = 0;
    }

private:
    std::vector<float> mL, mR;
    double mFeedback;
    size_t mPos = 0;
};

// Off-centre pulse waves and pitch drops leave a DC offset; a gentle high-pass at 15 Hz takes it
// out. Around a loop it runs two laps so the filter state at the start is the one at the end.
void RemoveDc(StereoBuffer& buffer, bool loop) {
    const double coef = std::exp(-kTwoPi * 15.0 / buffer.sampleRate);
    for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        std::vector<float>& x = *channel;
        const std::vector<float> input = x;
        double state = 0.0, previous = loop ? input.back() : 0.0;
        for (int lap = loop ? 0 : 1; lap < 2; ++lap) {
            for (size_t i = 0; i < input.size(); ++i) {
                state = coef * (state + input[i] - previous);
                previous = input[i];
                if (lap == 1) x[i] = float(state);
            }
        }
    }
}

double LoudestWindowRms(const StereoBuffer& buffer, bool loop) {
    const size_t n = buffer.Frames();
    const size_t window = std::max<size_t>(1, size_t(buffer.sampleRate / 10));
    const size_t hop = std::max<size_t>(1, window / 10);
    double loudest = 0.0;
    // An exclusive bound. A loop tries a window at each hop and wraps past the end; otherwise only
    // whole windows count, or a single shorter one if the sound is under a tenth of a second.
    const size_t lastStart = loop ? n : (n > window ? n - window : 0) + 1;
    for (size_t start = 0; start < lastStart; start += hop) {
        double sum = 0.0;
        size_t count = 0;
        for (size_t k = 0; k < window && (loop || start + k < n); ++k) {
            const size_t i = (start + k) % n;
            sum += double(buffer.left[i]) * buffer.left[i] + double(buffer.right[i]) * buffer.right[i];
            count += 2;
        }
        if (count) loudest = std::max(loudest, std::sqrt(sum / double(count)));
    }
    return std::max(loudest, 1e-9);
}

// Moves only notes on the half beat: with a swing of 0.6, beat 2.5 becomes 2.6 while 2.25 stays.
// The small tolerances absorb rounding in the position.
double SwungBeat(double beat, double swing) {
    const double whole = std::floor(beat + 1e-9);
    if (std::fabs(beat - whole - 0.5) < 1e-6) return whole + swing;
    return beat;
}

} // namespace

StereoBuffer Render(const Score& score) {
    const double sr = score.sampleRate;
    const double seconds = score.length * score.SecondsPerBeat();
    const size_t frames = std::max<size_t>(1, size_t(std::llround(seconds * sr)));
    double longestRelease = 0.0;
    for (const Instrument& in : score.instruments) longestRelease = std::max(longestRelease, in.release);
    double longestNote = 0.0;
    for (const Note& n : score.notes) longestNote = std::max(longestNote, n.length * score.SecondsPerBeat());
    // A loop keeps what rings past its end, to fold it back; a sound effect simply ends.
    const size_t tail = score.loop ? size_t((longestNote + longestRelease) * sr) + 1 : 0;

    Buffers buffers;
    buffers.Resize(frames + tail);
    std::mt19937 random(score.seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    uint32_t voiceSeed = score.seed * 2654435761u + 1u;
    for (const Note& note : score.notes) {
        double start = SwungBeat(note.start, score.swing) * score.SecondsPerBeat();
        double velocity = note.velocity;
        // A random number is drawn only for a setting above zero, time before velocity, so turning
        // one on or reordering notes changes what later draws get.
        if (score.humanTime > 0.0) start = std::max(0.0, start + unit(random) * score.humanTime);
        if (score.humanVelocity > 0.0) velocity = std::clamp(velocity * (1.0 + unit(random) * score.humanVelocity), 0.0, 1.0);
        RenderNote(score, note, start, velocity, buffers, voiceSeed);
        voiceSeed = voiceSeed * 1664525u + 1013904223u;
    }
    if (score.loop) {
        for (auto* b : {&buffers.dryL, &buffers.dryR, &buffers.revL, &buffers.revR, &buffers.dlyL, &buffers.dlyR}) {
            // The modulo lets a tail longer than the loop go round several times: with 100 frames,
            // sample 250 lands on 50.
            for (size_t i = frames; i < b->size(); ++i) (*b)[i % frames] += (*b)[i];
            b->resize(frames);
        }
    }

    StereoBuffer out;
    out.sampleRate = score.sampleRate;
    out.left = buffers.dryL;
    out.right = buffers.dryR;

    const bool anyReverb = score.reverbMix > 0.0;
    bool anyEcho = false;
    for (const Instrument& in : score.instruments) anyEcho = anyEcho || in.delaySend > 0.0;
    if (anyReverb || anyEcho) {
        Reverb reverb(score.roomSize, score.damping, sr);
        Echo echo(size_t(score.delayBeats * score.SecondsPerBeat() * sr), score.delayFeedback);
        // Around a loop the effects run lap after lap until their state has settled, and only the
        // last lap is kept: the reverb entering the start is the one leaving the end.
        const double settleSeconds = 8.0;
        // A loop of 2 seconds gives 1 + 4 = 5 laps, four to settle and one to keep. The effects
        // carry their state from lap to lap, so they must be created outside this loop.
        const size_t laps = score.loop ? 1 + size_t(std::ceil(settleSeconds / seconds)) : 1;
        for (size_t lap = 0; lap < laps; ++lap) {
            const bool keep = lap + 1 == laps;
            for (size_t i = 0; i < frames; ++i) {
                float rl = 0, rr = 0, el = 0, er = 0;
                if (anyReverb) reverb.Process(buffers.revL[i], buffers.revR[i], rl, rr);
                if (anyEcho) echo.Process(buffers.dlyL[i], buffers.dlyR[i], el, er);
                if (keep) {
                    out.left[i] += float(rl * score.reverbMix * 3.0 + el);
                    out.right[i] += float(rr * score.reverbMix * 3.0 + er);
                }
            }
        }
    }

    RemoveDc(out, score.loop); // before the fades, so the ends still come to rest at zero
    if (!score.loop) {
        const size_t fadeIn = std::min(frames, size_t(score.fadeIn * sr));
        const size_t fadeOut = std::min(frames, size_t(score.fadeOut * sr));
        for (size_t i = 0; i < fadeIn; ++i) {
            // The first sample becomes exactly zero, and the mirrored fade below does the same to
            // the last. A fade of zero frames skips its loop, so nothing is divided by zero.
            const float g = float(i) / float(fadeIn);
            out.left[i] *= g;
            out.right[i] *= g;
        }
        for (size_t i = 0; i < fadeOut; ++i) {
            const float g = float(i) / float(fadeOut);
            out.left[frames - 1 - i] *= g;
            out.right[frames - 1 - i] *= g;
        }
    }

    float peak = 0.0f;
    for (size_t i = 0; i < frames; ++i) peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    if (!(peak > 1e-6f)) throw ScoreError("the score renders to silence");
    // Peaks set the level of sparse sounds; dense ones (buzzes, engines) would sound far louder at
    // the same peak, so their loudest moment is held down too.
    const double loudest = LoudestWindowRms(out, score.loop);
    // The stricter limit wins. With targets of -3 dB (0.708) and -14 dB (0.2), a peak of 0.5
    // allows a gain of 1.42 but a loudest moment of 0.25 allows only 0.80, so the peak ends near
    // 0.4.
    const double gain = std::min(std::pow(10.0, score.peakDb / 20.0) / peak, std::pow(10.0, score.loudnessDb / 20.0) / loudest);
    for (size_t i = 0; i < frames; ++i) {
        out.left[i] = float(out.left[i] * gain);
        out.right[i] = float(out.right[i] * gain);
    }
    return out;
}

} // namespace soundgen
