#pragma once
// A score: the instruments of one sound or music track and the notes they play, read from the
// small text language of assets/sound/ (see assets/sound/README.md).
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square, Noise, Fm, Pluck };
enum class FilterMode { Off, LowPass, BandPass, HighPass };

struct Instrument {
    std::string name;
    Wave wave = Wave::Sine;
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.08; // seconds, level 0..1
    double releaseCurve = 2.0;  // 1: linear, which cross-fades evenly with an attack in a loop
    double gate = 0.9;          // part of a pattern step held before the release
    double volume = 0.5, pan = 0.0;
    double detune = 0.0;        // cents; a second oscillator this far apart
    double noise = 0.0;         // noise mixed into the oscillator
    double pulseWidth = 0.5;
    double vibratoRate = 0.0, vibratoDepth = 0.0; // Hz, cents
    double tremoloRate = 0.0, tremoloDepth = 0.0; // Hz, 0..1
    FilterMode filter = FilterMode::Off;
    double cutoff = 2000.0, resonance = 0.1;
    double cutoffEnv = 0.0, cutoffDecay = 0.1;    // Hz added at the onset, decaying
    double highPass = 0.0;                        // Hz, one-pole; 0 = off
    double pitchDrop = 0.0, pitchTime = 0.05;     // semitones above the note at the onset
    double fmRatio = 1.0, fmIndex = 1.0, fmDecay = 0.5;
    double drive = 0.0;                           // tanh saturation
    double reverbSend = 0.0, delaySend = 0.0;
    double velocityFollow = 1.0;                  // how much velocity changes loudness
};

struct Note {
    double start = 0.0, length = 0.0; // beats
    double pitch = 0.0;               // Hz
    double glideTo = 0.0;             // Hz, 0 = none
    double velocity = 0.8;
    double pan = -2.0;                // < -1: the instrument's own
    int instrument = 0;
};

struct Score {
    double bpm = 60.0;          // at 60 a beat is a second, which suits sound effects
    double length = 1.0;        // beats
    bool loop = false;
    double swing = 0.5;         // share of a beat taken by the first of two eighths
    double peakDb = -3.0;
    double loudnessDb = -14.0;  // RMS of the loudest tenth of a second, at most
    double fadeIn = 0.002, fadeOut = 0.015; // seconds, sound effects only
    double reverbMix = 0.0, roomSize = 0.6, damping = 0.4;
    double delayBeats = 0.75, delayFeedback = 0.3;
    double humanTime = 0.0, humanVelocity = 0.0; // seconds, 0..1
    unsigned seed = 1;
    int sampleRate = 44100;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;

    double SecondsPerBeat() const { return 60.0 / bpm; }
};

// Thrown for any fault in a score, with "file:line: " in front of the text.
struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Score ParseScore(const std::string& text, const std::string& fileName);

// "A4" -> 440, "C#3", "Bb2", or a frequency written "523.25hz". Throws ScoreError(message).
double ParsePitch(const std::string& token);

} // namespace soundgen
