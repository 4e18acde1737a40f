/*
 * Turns score text into a Score ready for rendering. Each line is split into words and its first
 * word picks a handler, which fills in settings, instruments or notes. Patterns are only stored
 * until a track line expands them into notes, so instruments and patterns must be defined above
 * the lines that use them. Helpers throw errors without a position, and the reading loop adds file
 * and line. Checks that need the whole score run after the last line.
 */
#include "Score.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace soundgen {

namespace {

// One token of a pattern: its pitches sound together as a chord and share the velocity and the
// length.
struct PatternStep {
    std::vector<double> pitches; // empty = rest
    double velocity = 0.8;
    int steps = 1;               // the step itself plus its ties
};

// The step length is in beats. With step=0.5, the tokens "C4 - D4" make two entries of 2 and 1
// steps, 1.5 beats in all.
struct Pattern {
    double step = 0.5;
    std::vector<PatternStep> steps;
};

std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// Accepts a word only if all of it is a number. std::stod stops at the first character it can't
// use, so "3x" consumes one of two characters and is refused. It also accepts "inf" and "nan",
// which the finite check turns away.
double ParseNumber(const std::string& text, const std::string& what) {
    size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !std::isfinite(value))
        throw ScoreError(what + " is not a number: '" + text + "'");
    return value;
}

// Both limits are allowed values. NaN would pass these comparisons, but ParseNumber has already
// refused it.
double ParseRanged(const std::string& text, const std::string& key, double lo, double hi) {
    const double v = ParseNumber(text, key);
    if (v < lo || v > hi) {
        std::ostringstream msg;
        msg << key << "=" << text << " is outside " << lo << ".." << hi;
        throw ScoreError(msg.str());
    }
    return v;
}

bool ParseBool(const std::string& text, const std::string& key) {
    if (text == "yes" || text == "true" || text == "1") return true;
    if (text == "no" || text == "false" || text == "0") return false;
    throw ScoreError(key + " takes yes or no, not '" + text + "'");
}

// key=value words; anything else is an error.
std::vector<std::pair<std::string, std::string>> KeyValues(const std::vector<std::string>& words, size_t from) {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = from; i < words.size(); ++i) {
        // The split is at the first '=', so a value may contain another one: "a=b=c" gives "a" and
        // "b=c". An empty key or value is an error. Repeated keys are kept in order, so the later
        // one wins when the settings are applied.
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == words[i].size())
            throw ScoreError("expected key=value, found '" + words[i] + "'");
        out.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
    }
    return out;
}

// Bars and meter go to the caller's variables instead of the score, because their product can only
// be taken once all the words of the line have been read.
void SetSongKey(Score& score, const std::string& key, const std::string& value, double& bars, double& meter) {
    if (key == "bpm") score.bpm = ParseRanged(value, key, 20, 400);
    else if (key == "length") score.length = ParseRanged(value, key, 0.01, 2000);
    else if (key == "bars") bars = ParseRanged(value, key, 1, 500);
    else if (key == "meter") meter = ParseRanged(value, key, 1, 16);
    else if (key == "loop") score.loop = ParseBool(value, key);
    else if (key == "swing") score.swing = ParseRanged(value, key, 0.5, 0.75);
    else if (key == "peak") score.peakDb = ParseRanged(value, key, -40, -0.1);
    else if (key == "loudness") score.loudnessDb = ParseRanged(value, key, -40, -0.1);
    else if (key == "fadein") score.fadeIn = ParseRanged(value, key, 0, 5);
    else if (key == "fadeout") score.fadeOut = ParseRanged(value, key, 0, 5);
    else if (key == "reverb") score.reverbMix = ParseRanged(value, key, 0, 1);
    else if (key == "room") score.roomSize = ParseRanged(value, key, 0, 0.98);
    else if (key == "damp") score.damping = ParseRanged(value, key, 0, 1);
    else if (key == "delay") score.delayBeats = ParseRanged(value, key, 0.01, 8);
    else if (key == "feedback") score.delayFeedback = ParseRanged(value, key, 0, 0.9);
    else if (key == "human") score.humanTime = ParseRanged(value, key, 0, 0.05);
    else if (key == "humanvel") score.humanVelocity = ParseRanged(value, key, 0, 0.5);
    else if (key == "seed") score.seed = unsigned(ParseRanged(value, key, 0, 1e9));
    else throw ScoreError("unknown song setting '" + key + "'");
}

Wave ParseWave(const std::string& v) {
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine}, {"tri", Wave::Triangle}, {"saw", Wave::Saw}, {"square", Wave::Square},
        {"noise", Wave::Noise}, {"fm", Wave::Fm}, {"pluck", Wave::Pluck}};
    auto it = waves.find(v);
    if (it == waves.end()) throw ScoreError("unknown wave '" + v + "'");
    return it->second;
}

FilterMode ParseFilter(const std::string& v) {
    if (v == "off") return FilterMode::Off;
    if (v == "lp") return FilterMode::LowPass;
    if (v == "bp") return FilterMode::BandPass;
    if (v == "hp") return FilterMode::HighPass;
    throw ScoreError("unknown filter '" + v + "' (off, lp, bp or hp)");
}

void SetInstrumentKey(Instrument& in, const std::string& key, const std::string& v) {
    // Each key names one field and its sane range; a typo must not pass silently.
    struct Field { double Instrument::*member; double lo, hi; };
    // Pointers to members let one table serve all numeric settings, so a new one needs only a row
    // with its key, field and limits.
    static const std::map<std::string, Field> fields = {
        {"a", {&Instrument::attack, 0, 10}}, {"d", {&Instrument::decay, 0.001, 30}},
        {"s", {&Instrument::sustain, 0, 1}}, {"r", {&Instrument::release, 0.001, 10}}, {"rcurve", {&Instrument::releaseCurve, 1, 4}},
        {"gate", {&Instrument::gate, 0.05, 4}}, {"vol", {&Instrument::volume, 0, 4}},
        {"pan", {&Instrument::pan, -1, 1}}, {"detune", {&Instrument::detune, 0, 100}},
        {"noise", {&Instrument::noise, 0, 1}}, {"pw", {&Instrument::pulseWidth, 0.05, 0.95}},
        {"vibrate", {&Instrument::vibratoRate, 0, 30}}, {"vibdepth", {&Instrument::vibratoDepth, 0, 200}},
        {"tremrate", {&Instrument::tremoloRate, 0, 60}}, {"tremdepth", {&Instrument::tremoloDepth, 0, 1}},
        {"cut", {&Instrument::cutoff, 20, 20000}}, {"res", {&Instrument::resonance, 0, 0.97}},
        {"cutenv", {&Instrument::cutoffEnv, -20000, 20000}}, {"cutdecay", {&Instrument::cutoffDecay, 0.001, 10}},
        {"hp", {&Instrument::highPass, 0, 10000}}, {"pdrop", {&Instrument::pitchDrop, -48, 48}},
        {"ptime", {&Instrument::pitchTime, 0.001, 5}}, {"ratio", {&Instrument::fmRatio, 0.01, 32}},
        {"index", {&Instrument::fmIndex, 0, 30}}, {"idecay", {&Instrument::fmDecay, 0.001, 30}},
        {"drive", {&Instrument::drive, 0, 20}}, {"rev", {&Instrument::reverbSend, 0, 1}},
        {"dly", {&Instrument::delaySend, 0, 1}}, {"velfollow", {&Instrument::velocityFollow, 0, 1}}};
    // These two take words instead of numbers, so they are handled before the numeric table is
    // searched.
    if (key == "wave") { in.wave = ParseWave(v); return; }
    if (key == "filter") { in.filter = ParseFilter(v); return; }
    auto it = fields.find(key);
    if (it == fields.end()) throw ScoreError("unknown instrument setting '" + key + "'");
    in.*(it->second.member) = ParseRanged(v, key, it->second.lo, it->second.hi);
}

// "C4!", "Eb3+G3/0.6", ".", "-"
PatternStep ParseStep(const std::string& token) {
    PatternStep step;
    // A rest returns with no pitches; Place then adds no note but still moves the time on.
    if (token == "." ) return step;
    std::string body = token;
    // The accent mark is removed before the slash is looked for, so it must be the last character,
    // and a velocity written out wins over it: "C4/0.6!" first gets 1.0, then 0.6.
    if (!body.empty() && body.back() == '!') { step.velocity = 1.0; body.pop_back(); }
    else if (!body.empty() && body.back() == '?') { step.velocity = 0.5; body.pop_back(); }
    const size_t slash = body.find('/');
    if (slash != std::string::npos) {
        step.velocity = ParseRanged(body.substr(slash + 1), "velocity", 0, 1);
        body = body.substr(0, slash);
    }
    size_t from = 0;
    // The loop also runs when from equals the size, so a trailing '+' as in "C4+" hands an empty
    // part to ParsePitch, which refuses it instead of letting it vanish.
    while (from <= body.size()) {
        const size_t plus = body.find('+', from);
        const std::string part = body.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        step.pitches.push_back(ParsePitch(part));
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return step;
}

// Twelve semitones double the frequency; 7 semitones take 440 Hz to about 659.26 Hz.
double Transposed(double hz, double semitones) { return hz * std::pow(2.0, semitones / 12.0); }

} // namespace

// Returns a frequency in Hz, from either a plain frequency such as "441hz" or a note name made of
// a capital letter, optional accidentals and one octave digit.
double ParsePitch(const std::string& token) {
    if (token.size() > 2 && token.compare(token.size() - 2, 2, "hz") == 0)
        return ParseRanged(token.substr(0, token.size() - 2), "frequency", 1, 20000);
    // Semitones above the C of the same octave, which is why A and B have the largest values
    // although they come first.
    static const int letterSemis[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (token.empty() || token[0] < 'A' || token[0] > 'G') throw ScoreError("not a pitch: '" + token + "'");
    int semis = letterSemis[token[0] - 'A'];
    size_t i = 1;
    // Accidentals add up, and may cross the octave: "Cb4" gives -1, which lands on the same pitch
    // as "B3".
    for (; i < token.size() && (token[i] == '#' || token[i] == 'b'); ++i) semis += token[i] == '#' ? 1 : -1;
    if (i == token.size()) throw ScoreError("pitch without an octave: '" + token + "'");
    const std::string octaveText = token.substr(i);
    // Exactly one digit is accepted, so a long run of digits is refused here and can't overflow
    // the integer arithmetic below.
    if (octaveText.size() != 1 || !std::isdigit(static_cast<unsigned char>(octaveText[0])))
        throw ScoreError("not a pitch: '" + token + "' (octaves run 0 to 9)");
    const int octave = octaveText[0] - '0';
    // MIDI numbering, where C4 is 60 and A4 is 69 at 440 Hz. For "F#4", semis is 6, midi is 66,
    // and three semitones below A4 gives about 369.99 Hz.
    const int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

// Reads a score line by line; each kind of statement has its own method.
class ScoreReader {
public:
    explicit ScoreReader(std::string fileName) : mFileName(std::move(fileName)) {}

    // Runs every statement, then the checks on the finished score. An instance accumulates state
    // as it reads, so it serves for one text only.
    Score Read(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            // Counted before empty and comment-only lines are skipped, so the numbers in error
            // messages match the file.
            ++mLine;
            const std::vector<std::string> words = SplitWords(WithoutComment(raw));
            if (words.empty()) continue;
            try {
                Statement(words);
            } catch (const ScoreError& e) {
                throw Located(mLine, e.what());
            }
        }
        if (!mSawSong) throw ScoreError(mFileName + ": no 'song' line");
        // Everything is rendered in memory; a slip in bpm or length must not ask for gigabytes.
        if (mScore.length * mScore.SecondsPerBeat() > 600.0) throw ScoreError(mFileName + ": longer than ten minutes");
        // The small tolerance absorbs rounding when many fractional steps add up to exactly the
        // length of the score.
        for (const TrackEnd& end : mTrackEnds)
            if (end.beat > mScore.length + 1e-9) {
                std::ostringstream msg;
                msg << "the track runs to beat " << end.beat << ", past the end of the score (" << mScore.length << ")";
                throw Located(end.line, msg.str());
            }
        if (mScore.notes.empty()) throw ScoreError(mFileName + ": the score plays no note");
        return mScore;
    }

private:
    // Where a track line stopped, in beats. The line number is stored because the check runs after
    // the last line, when mLine no longer points at the track.
    struct TrackEnd { int line; double beat; };

    // A comment starts with '#' at the start of a word, so sharps such as F#4 stay notes.
    static std::string WithoutComment(const std::string& raw) {
        // In "F#4 # high", the first '#' follows a letter and is passed over; the second follows a
        // space, so the text is cut there and "F#4 " remains.
        size_t hash = raw.find('#');
        while (hash != std::string::npos && hash > 0 && !std::isspace(static_cast<unsigned char>(raw[hash - 1])))
            hash = raw.find('#', hash + 1);
        return hash == std::string::npos ? raw : raw.substr(0, hash);
    }

    ScoreError Located(int line, const std::string& msg) const {
        return ScoreError(mFileName + ":" + std::to_string(line) + ": " + msg);
    }

    int FindInstrument(const std::string& name) const {
        auto it = mInstrumentIndex.find(name);
        if (it == mInstrumentIndex.end()) throw ScoreError("unknown instrument '" + name + "'");
        return it->second;
    }

    void Statement(const std::vector<std::string>& words) {
        const std::string& kind = words[0];
        if (kind == "song") Song(words);
        else if (kind == "instrument") NewInstrument(words);
        else if (kind == "note") NewNote(words);
        else if (kind == "pattern") PatternLine(words);
        else if (kind == "track") TrackLine(words);
        else throw ScoreError("unknown line '" + kind + "'");
    }

    void Song(const std::vector<std::string>& words) {
        if (mSawSong) throw ScoreError("a second 'song' line");
        // Notes and tracks need an instrument, so refusing a late song line also means the length
        // is settled before any note is compared with it.
        if (!mScore.instruments.empty() || !mPatterns.empty())
            throw ScoreError("'song' must come before instruments and patterns");
        mSawSong = true;
        double bars = 0.0, meter = 4.0;
        for (auto& [k, v] : KeyValues(words, 1)) SetSongKey(mScore, k, v, bars, meter);
        // Bars override a length given on the same line, in whichever order they stand: bars=8
        // meter=3 makes 24 beats. Without a meter, a bar has 4 beats.
        if (bars > 0) mScore.length = bars * meter;
    }

    void NewInstrument(const std::vector<std::string>& words) {
        if (words.size() < 2) throw ScoreError("instrument without a name");
        if (mInstrumentIndex.count(words[1])) throw ScoreError("instrument '" + words[1] + "' defined twice");
        Instrument inst;
        inst.name = words[1];
        for (auto& [k, v] : KeyValues(words, 2)) SetInstrumentKey(inst, k, v);
        // The size before the push is the position the new instrument will take; notes refer to
        // instruments by this index.
        mInstrumentIndex[inst.name] = int(mScore.instruments.size());
        mScore.instruments.push_back(inst);
    }

    // note TIME INSTRUMENT PITCH LENGTH [vel=] [to=] [pan=]
    void NewNote(const std::vector<std::string>& words) {
        if (words.size() < 5) throw ScoreError("note needs a time, an instrument, a pitch and a length");
        Note note;
        note.start = ParseRanged(words[1], "note time", 0, 1e6);
        note.instrument = FindInstrument(words[2]);
        note.pitch = ParsePitch(words[3]);
        note.length = ParseRanged(words[4], "note length", 0.0001, 1e6);
        for (auto& [k, v] : KeyValues(words, 5)) {
            if (k == "vel") note.velocity = ParseRanged(v, k, 0, 1);
            else if (k == "to") note.glideTo = ParsePitch(v);
            else if (k == "pan") note.pan = ParseRanged(v, k, -1, 1);
            else throw ScoreError("unknown note setting '" + k + "'");
        }
        // Only the start is held to the score's length. A note at beat 0.75 lasting 0.5 is
        // accepted in a score of one beat, although it runs past the end.
        if (note.start >= mScore.length) throw ScoreError("note starts after the end of the score");
        mScore.notes.push_back(note);
    }

    // pattern NAME [step=BEATS] : tokens   (more lines with the same name append)
    void PatternLine(const std::vector<std::string>& words) {
        if (words.size() < 3) throw ScoreError("pattern needs a name and ':'");
        // Must be asked before the next line, since operator[] inserts a missing pattern and every
        // name would then look old.
        const bool isNew = !mPatterns.count(words[1]);
        Pattern& pat = mPatterns[words[1]];
        size_t i = 2;
        for (; i < words.size() && words[i] != ":"; ++i) {
            auto kv = KeyValues({words[i]}, 0);
            if (kv[0].first != "step" || !isNew) throw ScoreError("a pattern takes only step=, on its first line");
            pat.step = ParseRanged(kv[0].second, "step", 1.0 / 64, 16);
        }
        if (i == words.size()) throw ScoreError("pattern line without ':'");
        // Steps over the ':' first. Bar marks '|' are skipped and have no effect on timing.
        for (++i; i < words.size(); ++i) {
            const std::string& tok = words[i];
            if (tok == "|") continue;
            if (tok == "-") {
                if (pat.steps.empty()) throw ScoreError("a tie '-' with nothing before it");
                // A tie lengthens the last step, even if that is a rest or came from an earlier
                // line of the same pattern. "C4 - -" is one entry of 3 steps, 0.75 beats at
                // step=0.25.
                pat.steps.back().steps += 1;
                continue;
            }
            pat.steps.push_back(ParseStep(tok));
        }
    }

    // track INSTRUMENT [at=BEATS] : PATTERN[@SEMITONES][*TIMES] ... rest:BEATS
    void TrackLine(const std::vector<std::string>& words) {
        if (words.size() < 3) throw ScoreError("track needs an instrument and ':'");
        const int inst = FindInstrument(words[1]);
        // A reference into the map, so progress is remembered: another track line for the same
        // instrument goes on where the previous one ended, unless at= moves it. The first line
        // starts at beat 0.
        double& cursor = mCursors[inst];
        size_t i = 2;
        for (; i < words.size() && words[i] != ":"; ++i) {
            auto kv = KeyValues({words[i]}, 0);
            if (kv[0].first != "at") throw ScoreError("a track takes only at=");
            cursor = ParseRanged(kv[0].second, "at", 0, 1e6);
        }
        if (i == words.size()) throw ScoreError("track line without ':'");
        for (++i; i < words.size(); ++i) {
            std::string item = words[i];
            if (item == "|") continue;
            if (item.rfind("rest:", 0) == 0) {
                cursor += ParseRanged(item.substr(5), "rest", 0, 1e6);
                continue;
            }
            int times = 1;
            double transpose = 0.0;
            // The repeat count is cut off before the transposition is read, so it must come last:
            // "p@7*2" leaves "p@7", then "p" with 7 semitones, played twice. In "p*2@7" the count
            // would be "2@7", which is not a number.
            const size_t star = item.find('*');
            if (star != std::string::npos) {
                times = int(ParseRanged(item.substr(star + 1), "repeat", 1, 1000));
                item = item.substr(0, star);
            }
            const size_t at = item.find('@');
            if (at != std::string::npos) {
                transpose = ParseRanged(item.substr(at + 1), "transpose", -48, 48);
                item = item.substr(0, at);
            }
            auto it = mPatterns.find(item);
            if (it == mPatterns.end()) throw ScoreError("unknown pattern '" + item + "'");
            if (it->second.steps.empty()) throw ScoreError("pattern '" + item + "' is empty");
            // Each pass starts where the last one ended. The notes are made now, so lines added to
            // the pattern further down don't change them.
            for (int t = 0; t < times; ++t) cursor = Place(it->second, inst, transpose, cursor);
        }
        // Trailing rests count towards the end too, so a rest alone can push a track past the
        // score's length.
        mTrackEnds.push_back({mLine, cursor});
    }

    // Lays one pass of a pattern down from `cursor`; returns where it ends.
    double Place(const Pattern& pat, int inst, double transpose, double cursor) {
        // The gate changes how long notes sound, not when the next step begins. With step=1,
        // gate=0.5 and one tie, a note sounds for 1 beat while the cursor moves 2.
        const double gate = mScore.instruments[size_t(inst)].gate;
        for (const PatternStep& s : pat.steps) {
            for (double hz : s.pitches) {
                Note note;
                note.start = cursor;
                note.length = s.steps * pat.step * gate;
                note.pitch = Transposed(hz, transpose);
                note.velocity = s.velocity;
                note.instrument = inst;
                mScore.notes.push_back(note);
            }
            cursor += s.steps * pat.step;
        }
        return cursor;
    }

    std::string mFileName;
    int mLine = 0;
    bool mSawSong = false;
    Score mScore;
    // Name to position in mScore.instruments; instruments are only ever appended there, so the
    // positions stay valid.
    std::map<std::string, int> mInstrumentIndex;
    std::map<std::string, Pattern> mPatterns;
    std::map<int, double> mCursors; // per instrument, in beats
    std::vector<TrackEnd> mTrackEnds;
};

} // namespace

Score ParseScore(const std::string& text, const std::string& fileName) {
    return ScoreReader(fileName).Read(text);
}

} // namespace soundgen
