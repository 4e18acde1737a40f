/*
 * Exercises the save file class against real files in the saves folder, checking results byte by
 * byte where the layout matters. Input files are put together by hand from tag, length and
 * payload, or from header bytes that the writer itself produced, and then stored with Put. A test
 * opens such a file, searches, reads or rewrites it, and compares the outcome with return values,
 * with the bytes on disk, or with the message boxes the harness recorded. Header layout is pinned
 * once, in the golden test; later tests compare against freshly written headers and so follow that
 * layout.
 */
#include "investigation/SaveFile.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

#include "framework/app/Paths.h"
#include "model/PlayerProfile.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

// The harness gives each test its own data folder, so saves land in a fresh place. Tests that
// look at the error boxes start the bare application.
class SaveFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& leaf) { return GetSavesFolder() + leaf; }
    // The result of the read is not checked here, so a file that can't be read shows up only in
    // the caller's comparison.
    std::vector<uint8_t> Bytes(const std::string& leaf) {
        std::vector<uint8_t> bytes;
        ReadFileBytes(PathOf(leaf), bytes);
        return bytes;
    }
    // An ASSERT in a helper leaves only the helper. The calling test carries on after a failed
    // write, with the failure already recorded.
    void Put(const std::string& leaf, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileAtomically(PathOf(leaf), bytes));
    }
    // Keeps the order of the harness's record: tests take back() for the newest message and
    // front() for the first.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& box : harness.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
    Harness harness;
};

// Values chosen to differ from a new profile's, so a field that is lost or swapped shows. Later
// tests count on reputation 13000 and on caseInProgress being left at its default of false.
PlayerProfile Sample(const std::string& name) {
    PlayerProfile p;
    p.name = name;
    p.reputation = 13000;
    p.casesStarted = 4;
    p.highestRank = 6;
    p.caseTimeLeftMs = 777;
    p.breakthroughsAvailable = 2;
    p.suspectFled = true;
    p.ClearTip(13);
    return p;
}

// Low byte first. The cast to unsigned comes before the shift, so negative values keep their two's
// complement bytes: -2 becomes FE FF FF FF.
void PutInt(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// A block made by hand: tag, length, payload.
std::vector<uint8_t> Block(int32_t tag, const std::vector<uint8_t>& payload, int32_t length = -1000) {
    std::vector<uint8_t> out;
    PutInt(out, tag);
    // -1000 is the marker for "use the payload's real size". Another value is written as it
    // stands, which lets a test make a block whose length lies, such as 5000 or -8 over a tiny
    // payload.
    PutInt(out, length == -1000 ? int32_t(payload.size()) : length);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Concatenates with nothing in between, since blocks in a save file follow each other directly.
std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The header block exactly as the writer produces it for this profile, tag and length included. It
// needs a file open for writing, so a scratch one is used and removed again; tests that list the
// folder or check its files must not find it there.
std::vector<uint8_t> HeaderBytes(PlayerProfile p) {
    SaveFile file;
    file.OpenForWrite(GetSavesFolder() + "scratch.sav");
    file.WriteHeaderBlock(&p);
    std::vector<uint8_t> bytes = file.Bytes();
    (void)file.Close();
    RemoveFile(GetSavesFolder() + "scratch.sav");
    return bytes;
}

TEST_F(SaveFileTest, ANewProfileHasTheGoldenHeader) {
    // Worked out by hand from the header's table for a new profile named "Ann".
    const std::vector<uint8_t> golden = {
        0xF0, 0xFF, 0x00, 0x00,  // tag 0xFFF0
        0x53, 0x00, 0x00, 0x00,  // length 3 + 80
        0, 0, 0,                 // reserved, case in progress, continue blocked
        'A', 'n', 'n', 0,        // name
        0, 0, 0, 0,              // reputation
        0, 0, 0, 0,              // cases started
        1, 0, 0, 0,              // highest rank 1
        0, 0, 0, 0,              // reputation at case start
        0x60, 0xE3, 0x16, 0x00,  // time limit 1,500,000 ms
        0x60, 0xE3, 0x16, 0x00,  // time left
        0, 0, 0, 0,              // locations entered
        0, 0, 0, 0,              // clues found
        0, 0, 0, 0,              // perps convicted
        0, 0, 0, 0,              // innocents accused
        0, 0, 0, 0,              // breakthroughs
        0,                       // suspect fled
        1,                       // show tutorial
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // thirty tips pending
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    };
    // 8 bytes of tag and length, 3 flag bytes, 4 for "Ann" with its NUL, 11 integers of 4 bytes, 2
    // more flags and 30 tips: 8 + 3 + 4 + 44 + 2 + 30 = 91. The length field leaves out its own 8
    // bytes, hence 83, or 0x53.
    ASSERT_EQ(golden.size(), 91u);
    PlayerProfile ann;
    ann.name = "Ann";
    SaveFile out;
    // The path comes from the profile while the bytes are read back from "Ann.sav", so this also
    // fixes how the name turns into a file name.
    ASSERT_TRUE(out.OpenForWrite(PathOf(ann.GetSaveFileName())));
    ASSERT_TRUE(out.WriteHeaderBlock(&ann));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(Bytes("Ann.sav"), golden);
}

TEST_F(SaveFileTest, HeaderRoundTrip) {
    // Together with Sample, this moves every stored field away from its value in a new profile. A
    // field the reader skipped would keep its default in the loaded profile and spoil the
    // comparison.
    PlayerProfile saved = Sample("Ada");
    saved.caseInProgress = true;
    saved.continueBlocked = true;
    saved.reputationAtCaseStart = 12000;
    saved.caseTimeLimitMs = 3000000;
    saved.locationsEntered = 3;
    saved.cluesFound = 9;
    saved.perpsConvicted = 1;
    saved.innocentsAccused = 2;
    saved.showTutorial = false;
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf("Ada.sav")));
    ASSERT_TRUE(out.WriteHeaderBlock(&saved));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(Bytes("Ada.sav").size(), 91u);  // 8 + 3 + 80

    PlayerProfile loaded;
    loaded.saveFileName = "kept.sav";
    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("Ada.sav")));
    ASSERT_TRUE(in.ReadHeaderBlock(&loaded));
    loaded.saveFileName = saved.saveFileName;  // not stored: the file's own name stands for it
    // Writing both profiles out again compares all stored fields at once, without a list of them
    // here to keep up to date.
    EXPECT_EQ(HeaderBytes(loaded), HeaderBytes(saved));
    EXPECT_EQ(loaded.name, "Ada");
    EXPECT_EQ(loaded.caseTimeLeftMs, 777);
    EXPECT_TRUE(loaded.continueBlocked);
}

TEST_F(SaveFileTest, FindingBlocks) {
    // The application has to be running for message boxes to be recorded.
    harness.Start<SexyAppBase>();
    const std::vector<uint8_t> header = HeaderBytes(Sample("Bo"));
    const std::vector<uint8_t> clues = Block(SAVE_BLOCK_CLUES, {1, 2, 3, 4});
    const std::vector<uint8_t> unknown = Block(0x1234, {7, 7, 7});
    // "Bo" takes bytes 11 to 13, so 40 bytes still hold the whole name and the name check below
    // applies to this case too. The length field goes on promising the full 82 bytes.
    std::vector<uint8_t> cutHeader(header.begin(), header.begin() + 40);

    // One file and what a search for the header and for the clues block must return on it.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        SaveFile::Search header, clues;
        const char* box;  // the message the header reader shows, if any
    };
    // The search steps from block to block by their lengths. Missing means the walk ended without
    // meeting the tag; Corrupt means it met a negative length first. A negative length counts as
    // corruption only once a known save tag has been seen, the block's own included; without one
    // the file is taken for something other than a save, and the answer is Missing. A wanted block
    // that lies before the damage is still Found.
    const Case cases[] = {
        {"in order", Join({header, clues}), SaveFile::Search::Found, SaveFile::Search::Found, nullptr},
        {"reordered", Join({clues, header}), SaveFile::Search::Found, SaveFile::Search::Found, nullptr},
        {"unknown tags skipped", Join({unknown, header, unknown, clues}), SaveFile::Search::Found,
         SaveFile::Search::Found, nullptr},
        {"cut before a tag", Join({header, {0xF6, 0xFF}}), SaveFile::Search::Found, SaveFile::Search::Missing, nullptr},
        {"cut inside the header", cutHeader, SaveFile::Search::Found, SaveFile::Search::Missing, nullptr},
        {"a block running past the end hides what follows", Join({Block(0x1234, {1}, 5000), header}),
         SaveFile::Search::Missing, SaveFile::Search::Missing, nullptr},
        {"negative length after a save block", Join({clues, Block(0x1234, {}, -8), header}),
         SaveFile::Search::Corrupt, SaveFile::Search::Found, "Error reading header block."},
        {"negative length of a save block", Join({Block(SAVE_BLOCK_MAP, {}, -1), header}), SaveFile::Search::Corrupt,
         SaveFile::Search::Corrupt, "Error reading header block."},
        {"not a save file at all", {0x12, 0x34, 0x56, 0x78, 0xff, 0xff, 0xff, 0xff, 'x'}, SaveFile::Search::Missing,
         SaveFile::Search::Missing, nullptr},
        {"empty", {}, SaveFile::Search::Missing, SaveFile::Search::Missing, nullptr},
    };
    // The harness's record grows over the whole loop, so the expected total is carried from case
    // to case.
    size_t boxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("find.sav", c.file);
        SaveFile file;
        ASSERT_TRUE(file.OpenForRead(PathOf("find.sav")));
        EXPECT_EQ(file.FindBlock(SAVE_BLOCK_HEADER), c.header);
        // In the reordered file the clues lie before the header just found, so a search must begin
        // at the start of the file and not at the current position.
        EXPECT_EQ(file.FindBlock(SAVE_BLOCK_CLUES), c.clues);
        if (c.clues == SaveFile::Search::Found) {
            // A successful search leaves the reading position at the payload: 1, 2, 3, 4 read low
            // byte first is 0x04030201.
            EXPECT_EQ(file.ReadInt32(), 0x04030201);
            EXPECT_EQ(file.ReadByte(), 0);  // held inside the block
            EXPECT_TRUE(file.Overrun());
        }
        PlayerProfile p;
        // The reader looks up the header itself, so it doesn't matter that the clues block was the
        // last one read.
        EXPECT_EQ(file.ReadHeaderBlock(&p), c.header == SaveFile::Search::Found);
        if (c.header == SaveFile::Search::Found) {
            EXPECT_EQ(p.name, "Bo");
        }
        const auto texts = Boxes();
        if (c.box) {
            // Exactly one new box, although FindBlock had already returned Corrupt above: the
            // search stays silent and only the header reader reports.
            ASSERT_EQ(texts.size(), boxes + 1);
            EXPECT_EQ(texts.back(), c.box);
            ++boxes;
        }
        EXPECT_EQ(texts.size(), boxes);
    }
}

TEST_F(SaveFileTest, AHeaderIsReadOnlyInsideItsBlock) {
    // A name without its NUL must not run into the next block, and the fields the block is too
    // short for read as zero.
    const std::vector<uint8_t> shortHeader = Block(SAVE_BLOCK_HEADER, {0, 1, 0, 'Z', 'o'});
    const std::vector<uint8_t> next = Block(SAVE_BLOCK_CLUES, {'x', 'y', 0, 9, 9, 9, 9});
    Put("short.sav", Join({shortHeader, next}));
    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("short.sav")));
    PlayerProfile p;
    // A value that must be overwritten: zero afterwards proves the absent field was read as zero
    // and not skipped.
    p.reputation = 55;
    ASSERT_TRUE(in.ReadHeaderBlock(&p));
    EXPECT_TRUE(p.caseInProgress);
    EXPECT_EQ(p.name, "Zo");
    EXPECT_EQ(p.reputation, 0);
    EXPECT_FALSE(p.showTutorial);
    EXPECT_FALSE(p.tipPending[0]);

    // Cut inside the header: the fields read so far are kept, the rest read as zero.
    std::vector<uint8_t> bytes = HeaderBytes(Sample("Bo"));
    // 90 bytes become 50. The header loses everything after the perps count, while the name and
    // reputation in front of it stay complete. showTutorial sat at byte 59, so it reads as false
    // although a new profile has it true.
    bytes.erase(bytes.end() - 40, bytes.end());
    Put("cut.sav", bytes);
    SaveFile cut;
    ASSERT_TRUE(cut.OpenForRead(PathOf("cut.sav")));
    PlayerProfile q;
    EXPECT_TRUE(cut.ReadHeaderBlock(&q));
    EXPECT_EQ(q.name, "Bo");
    EXPECT_EQ(q.reputation, 13000);
    EXPECT_FALSE(q.showTutorial);
}

TEST_F(SaveFileTest, MissingFilesAndClosedFilesFailQuietly) {
    harness.Start<SexyAppBase>();
    SaveFile file;
    // An unusable path is refused on opening, not later at Close.
    EXPECT_FALSE(file.OpenForWrite(PathOf("no/such/folder/x.sav")));
    EXPECT_FALSE(file.OpenForWrite(GetSavesFolder()));  // a folder is no file
    EXPECT_FALSE(file.OpenForRead(PathOf("none.sav")));
    EXPECT_FALSE(file.OpenForUpdate(PathOf("none.sav")));
    PlayerProfile p;
    // After the failed opens the object holds no file, and every header call has to say so by its
    // return value alone. The check for no boxes at the end covers these calls as well.
    EXPECT_FALSE(file.ReadHeaderBlock(&p));
    EXPECT_FALSE(file.WriteHeaderBlock(&p));
    EXPECT_FALSE(file.WriteHeaderBlock(nullptr));
    EXPECT_FALSE(file.ReplaceHeaderBlock(&p));
    SaveFile reading;
    Put("r.sav", HeaderBytes(p));
    ASSERT_TRUE(reading.OpenForRead(PathOf("r.sav")));
    // A file opened for reading refuses writes even though it is open.
    EXPECT_FALSE(reading.WriteHeaderBlock(&p));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SaveFileTest, StringsAndPrimitivesAreLittleEndianAndNulTerminated) {
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf("raw.sav")));
    out.WriteInt32(0x01020304);
    out.WriteInt32(-2);
    out.WriteBool(true);
    out.WriteByte(-3);
    out.WriteString("ab");
    ASSERT_TRUE(out.Close());
    const std::vector<uint8_t> expected = {4, 3, 2, 1, 0xfe, 0xff, 0xff, 0xff, 1, 0xfd, 'a', 'b', 0};
    EXPECT_EQ(Bytes("raw.sav"), expected);

    Put("raw.sav", {4, 3, 2, 1, 0xfe, 0xff, 0xff, 0xff, 7, 0xfd, 'a', 'b', 0, 'c', 'd'});
    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("raw.sav")));
    // No block was searched for, so reads run from the first byte and are bounded by the end of
    // the file.
    EXPECT_EQ(in.ReadInt32(), 0x01020304);
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_TRUE(in.ReadBool());  // any non-zero byte
    EXPECT_EQ(in.ReadByte(), -3);
    EXPECT_EQ(in.ReadString(), "ab");
    // The NUL is consumed along with "ab", so the next string starts at 'c' and nothing has run
    // over yet.
    EXPECT_FALSE(in.Overrun());
    EXPECT_EQ(in.ReadString(), "cd");  // to the end of the file
    EXPECT_TRUE(in.Overrun());
    EXPECT_EQ(in.ReadInt32(), 0);  // at the end: zero, no read
    EXPECT_EQ(in.ReadString(), "");
}

TEST_F(SaveFileTest, ABlockMustBeAsLongAsItSays) {
    Put("kept.sav", HeaderBytes(Sample("Old")));
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf("kept.sav")));
    PlayerProfile p = Sample("New");
    ASSERT_TRUE(out.WriteHeaderBlock(&p));
    // Size before the block begins. A failed EndBlock takes the buffer back to this point,
    // dropping the tag and length along with the payload.
    const size_t before = out.Bytes().size();
    out.BeginBlock(SAVE_BLOCK_CLUES, 5);
    out.WriteInt32(1);
    EXPECT_FALSE(out.EndBlock());  // four bytes for a promised five
    EXPECT_EQ(out.Bytes().size(), before);
    // The failure sticks to the whole file: Close then refuses to write, even though the header
    // block before it was complete.
    EXPECT_TRUE(out.Failed());
    EXPECT_FALSE(out.Close());  // the previous save stays
    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("kept.sav")));
    PlayerProfile loaded;
    ASSERT_TRUE(in.ReadHeaderBlock(&loaded));
    // Still the old name, so opening for writing did not empty the existing file.
    EXPECT_EQ(loaded.name, "Old");
}

TEST_F(SaveFileTest, ReplacingTheHeaderKeepsTheOtherBlocksAndThePath) {
    PlayerProfile p = Sample("Cy");
    const std::vector<uint8_t> before = Block(0x1111, {42, 0, 0, 0});
    const std::vector<uint8_t> after = Block(SAVE_BLOCK_CLUES, {0, 0, 0, 0});
    Put("Cy.sav", Join({before, HeaderBytes(p), after}));

    p.showTutorial = false;
    p.name = "Cy Two";  // a longer header: the blocks after it move
    SaveFile update;
    ASSERT_TRUE(update.OpenForUpdate(PathOf("Cy.sav")));
    ASSERT_TRUE(update.ReplaceHeaderBlock(&p));
    ASSERT_TRUE(update.Close());
    // Sample leaves caseInProgress false, so the rewrite has no flag to clear and the new header
    // equals HeaderBytes(p) byte for byte.
    EXPECT_EQ(Bytes("Cy.sav"), Join({before, HeaderBytes(p), after}));
    EXPECT_FALSE(FileExists(PathOf("Cy_Two.sav")));  // the file it was opened as is the profile's

    // A header that runs past the end of the file is replaced whole, with nothing after it.
    Put("Di.sav", Block(SAVE_BLOCK_HEADER, {0}, 500));
    SaveFile cut;
    ASSERT_TRUE(cut.OpenForUpdate(PathOf("Di.sav")));
    ASSERT_TRUE(cut.ReplaceHeaderBlock(&p));
    ASSERT_TRUE(cut.Close());
    EXPECT_EQ(Bytes("Di.sav"), HeaderBytes(p));
}

TEST_F(SaveFileTest, ARewrittenHeaderNeverPromisesACaseTheFileLacks) {
    PlayerProfile p = Sample("Eve");
    p.caseInProgress = true;
    std::vector<uint8_t> caseBlocks;
    // Relies on the case block tags being consecutive, from the map's to the clues'.
    for (int32_t tag = SAVE_BLOCK_MAP; tag <= SAVE_BLOCK_CLUES; ++tag)
        caseBlocks = Join({caseBlocks, Block(tag, {0, 0, 0, 0})});
    // The file starts with the flag off, so finding it on afterwards can only come from the
    // rewritten header.
    PlayerProfile ended = p;
    ended.caseInProgress = false;

    // written is the caseInProgress flag expected in the file after the rewrite. It may be on only
    // when all the case blocks are there; the map block alone is not enough.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool written;
    };
    const Case cases[] = {
        {"header only", HeaderBytes(ended), false},
        {"with the case blocks", Join({HeaderBytes(ended), caseBlocks}), true},
        {"with some of them", Join({HeaderBytes(ended), Block(SAVE_BLOCK_MAP, {0, 0, 0, 0})}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Eve.sav", c.file);
        SaveFile update;
        ASSERT_TRUE(update.OpenForUpdate(PathOf("Eve.sav")));
        // Missing case blocks are no error: the call succeeds and writes the rest of the profile
        // with the flag turned off.
        ASSERT_TRUE(update.ReplaceHeaderBlock(&p));
        ASSERT_TRUE(update.Close());
        EXPECT_TRUE(p.caseInProgress);  // the player's own record is left alone
        SaveFile in;
        ASSERT_TRUE(in.OpenForRead(PathOf("Eve.sav")));
        PlayerProfile loaded;
        ASSERT_TRUE(in.ReadHeaderBlock(&loaded));
        EXPECT_EQ(loaded.caseInProgress, c.written);
        EXPECT_EQ(loaded.reputation, 13000);
    }
}

// Writes beyond a byte limit fail for this process while it lives (as on a full disk).
class FileSizeLimit {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. It is ignored before
    // the limit is lowered, so the write call fails with an error instead. Only the soft limit
    // changes, because an ordinary process could not raise the hard one again.
    explicit FileSizeLimit(rlim_t bytes) {
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit limit = mOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The reverse order: the limit goes back up before the signal gets its old handling. The limit
    // covers every file this process writes, so keep the object's scope short.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &mOld);
        std::signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mOld{};
    void (*mOldHandler)(int);
};

TEST_F(SaveFileTest, AFailedWriteLeavesTheFileAsItWas) {
    harness.Start<SexyAppBase>();
    PlayerProfile p = Sample("Fay");
    const std::vector<uint8_t> original = Join({HeaderBytes(p), Block(SAVE_BLOCK_CLUES, std::vector<uint8_t>(300, 5))});
    Put("Fay.sav", original);
    p.reputation = 20000;

    {
        // The header alone, 91 bytes, would fit under 100. The whole file is 91 + 8 + 300 = 399
        // bytes and does not.
        FileSizeLimit limit(100);
        SaveFile update;
        ASSERT_TRUE(update.OpenForUpdate(PathOf("Fay.sav")));
        // An update goes to disk within this call, so the error appears here and not at Close.
        EXPECT_FALSE(update.ReplaceHeaderBlock(&p));
        EXPECT_TRUE(update.Close());  // nothing left to write

        SaveFile save;
        ASSERT_TRUE(save.OpenForWrite(PathOf("Fay.sav")));
        // In a full save the blocks only collect in memory, so these steps succeed and the disk
        // error first appears at Close.
        ASSERT_TRUE(save.WriteHeaderBlock(&p));
        save.BeginBlock(SAVE_BLOCK_CLUES, 300);
        // Filled with 6 where the original has 5, so even a partly written save would differ from
        // it.
        for (int i = 0; i < 300; ++i) save.WriteByte(6);
        ASSERT_TRUE(save.EndBlock());
        EXPECT_FALSE(save.Close());
    }
    EXPECT_EQ(Bytes("Fay.sav"), original);
    EXPECT_EQ(ListFiles(GetSavesFolder()), std::vector<std::string>{"Fay.sav"});  // no temporary left
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().front(), "Error replacing header block.");
}

} // namespace
} // namespace Sexy
