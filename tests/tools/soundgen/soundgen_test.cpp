// The score renderer run as the data build runs it: bad scores fail loudly and leave no file;
// good ones come out at the right length, pitch and level, and loops wrap around.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/game/sound/SoundTestSupport.h"

namespace {

using namespace soundtest;
namespace fs = std::filesystem;

const std::string kSoundgen = std::string(PELLORIN_BUILD_DIR) + "/tools/soundgen/soundgen";

class Soundgen : public ::testing::Test {
protected:
    void SetUp() override {
        mDir = fs::temp_directory_path() / ("soundgen_test_" + std::to_string(getpid()));
        fs::create_directories(mDir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mDir, ignored);
    }
    // Writes the score, runs the tool; the exit status, with its error text in mErrors.
    int Run(const std::string& score) {
        const fs::path scorePath = mDir / "test.score";
        std::ofstream(scorePath) << score;
        const std::string command = "'" + kSoundgen + "' '" + scorePath.string() + "' '" + Output() + "' 2>'" +
                                    (mDir / "errors.txt").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream errors(mDir / "errors.txt");
        mErrors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return (mDir / "out.wav").string(); }

    fs::path mDir;
    std::string mErrors;
};

TEST_F(Soundgen, RejectsBrokenScoresWithTheLineAndWritesNothing) {
    struct Case {
        const char* score;
        const char* message;
    };
    const Case cases[] = {
        {"song length=1\ninstrument a\nnote 0 b C4 0.5\n", "test.score:3: unknown instrument 'b'"},
        {"song length=1\ninstrument a wav=sine\n", "test.score:2: unknown instrument setting 'wav'"},
        {"song length=1\ninstrument a vol=9\n", "vol=9 is outside"},
        {"song length=1\ninstrument a\nnote 0 a H4 0.5\n", "not a pitch: 'H4'"},
        {"song length=1\ninstrument a\nnote 0 a C 0.5\n", "pitch without an octave"},
        {"song length=1\ninstrument a\nnote 0 a C99999999999 0.5\n", "test.score:3: not a pitch: 'C99999999999'"},
        {"song bpm=20 length=2000\ninstrument a\nnote 0 a C4 1\n", "longer than ten minutes"},
        {"song length=1\ninstrument a\nnote 1.5 a C4 0.5\n", "after the end"},
        {"song length=2\ninstrument a\npattern p step=1 : C4 D4 E4\ntrack a : p\n", "test.score:4: the track runs to beat 3"},
        {"song length=2\ninstrument a\ntrack a : nothing\n", "unknown pattern 'nothing'"},
        {"song length=2\ninstrument a\npattern p step=1 : - C4\n", "a tie '-' with nothing before it"},
        {"instrument a\nnote 0 a C4 0.5\n", "no 'song' line"},
        {"song length=1\ninstrument a\nsong length=2\n", "test.score:3: a second 'song' line"},
        {"song length=1\ninstrument a\n", "plays no note"},
        {"song length=1\ninstrument a vol=0\nnote 0 a C4 0.5\n", "renders to silence"},
        {"song length=1 tempo=90\n", "unknown song setting 'tempo'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_NE(Run(c.score), 0);
        EXPECT_NE(mErrors.find(c.message), std::string::npos) << mErrors;
        EXPECT_FALSE(fs::exists(Output()));
        EXPECT_FALSE(fs::exists(Output() + ".part"));
    }
}

TEST_F(Soundgen, SharpsAreNotesAndHashWordsAreComments) {
    ASSERT_EQ(Run("# a test tone\n"
                  "song length=1 fadeout=0.01 loudness=-3 # one second\n"
                  "instrument tone wave=sine a=0.01 d=1 s=1 r=0.01\n"
                  "note 0 tone F#4 0.9   # F sharp, 370 Hz\n"), 0) << mErrors;
    const Decoded d = DecodeFile(Output());
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.Frames(), 44100u);
    // Count upward zero crossings over the steady middle of the note.
    int crossings = 0;
    for (size_t f = 4410; f < 4410 + 22050; ++f)
        if (d.At(f - 1, 0) < 0.0 && d.At(f, 0) >= 0.0) ++crossings;
    EXPECT_NEAR(crossings * 2.0, 369.99, 4.0);
    EXPECT_NEAR(PeakDb(d), -3.0, 0.1);
}

TEST_F(Soundgen, DenseSoundsAreHeldToTheLoudnessCeiling) {
    // A square wave peaking at -3 dBFS would be far louder than anything else; the loudest tenth
    // of a second is capped at the score's loudness instead (-14 dBFS by default).
    ASSERT_EQ(Run("song length=1\n"
                  "instrument buzz wave=square a=0.01 d=1 s=1 r=0.01\n"
                  "note 0 buzz 220hz 0.95\n"), 0) << mErrors;
    const Decoded d = DecodeFile(Output());
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_NEAR(RmsDb(d, 22050, 4410), -14.0, 0.5);
    EXPECT_LT(PeakDb(d), -8.0);
}

TEST_F(Soundgen, ALoopCarriesWhatRingsPastItsEndBackToItsStart) {
    // A note from 0.75 s to 1.25 s in a one-second loop: its second half belongs at the start.
    ASSERT_EQ(Run("song length=1 loop=yes\n"
                  "instrument tone wave=sine a=0.01 d=1 s=1 r=0.02 rcurve=1\n"
                  "note 0.75 tone 441hz 0.5\n"), 0) << mErrors;
    const Decoded d = DecodeFile(Output());
    ASSERT_TRUE(d.ok) << d.error;
    ASSERT_EQ(d.Frames(), 44100u);
    EXPECT_GT(RmsDb(d, 0, 8820), -20.0) << "the tail did not wrap to the start";
    EXPECT_LT(RmsDb(d, 13230, 17640), -60.0) << "the middle should be silent";
    EXPECT_GT(RmsDb(d, 35280, 8820), -20.0);
    for (int c = 0; c < 2; ++c) {
        const SeamReport seam = LoopSeam(d, c);
        EXPECT_LE(seam.seam, seam.typical) << "channel " << c;
    }
}

TEST_F(Soundgen, PatternsTiesRestsAndTranspositionPlaceNotesInTime) {
    // Quarter-second steps at 60 bpm: a note, a rest, a tied note, then the pattern a fifth up.
    ASSERT_EQ(Run("song length=2 fadeout=0.005\n"
                  "instrument tone wave=sine a=0.005 d=1 s=1 r=0.01 gate=1\n"
                  "pattern p step=0.25 : A4 . A4 -\n"
                  "track tone : p p@7\n"), 0) << mErrors;
    const Decoded d = DecodeFile(Output());
    ASSERT_TRUE(d.ok) << d.error;
    ASSERT_EQ(d.Frames(), 88200u);
    const size_t quarter = 11025;
    EXPECT_GT(RmsDb(d, 1000, quarter - 2000), -20.0);           // A4
    EXPECT_LT(RmsDb(d, quarter + 1000, quarter - 2000), -60.0); // rest
    EXPECT_GT(RmsDb(d, 2 * quarter + 1000, 2 * quarter - 2000), -20.0); // tied: half a second
    int crossings = 0;
    for (size_t f = 4 * quarter + 1000; f < 4 * quarter + 1000 + 8820; ++f)
        if (d.At(f - 1, 0) < 0.0 && d.At(f, 0) >= 0.0) ++crossings;
    EXPECT_NEAR(crossings * 5.0, 659.26, 10.0); // E5, a fifth above A4
}

} // namespace
