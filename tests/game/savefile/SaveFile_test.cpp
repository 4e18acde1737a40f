#include "investigation/SaveFile.h"

#include <gtest/gtest.h>

#include "framework/app/Paths.h"
#include "model/PlayerProfile.h"
#include "tests/support/Harness.h"

namespace Sexy {
namespace {

// The harness gives each test its own data folder (no application is started), so saves land in
// a fresh place.
class SaveFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& leaf) { return GetSavesFolder() + leaf; }
    std::vector<uint8_t> Bytes(const std::string& leaf) {
        std::vector<uint8_t> bytes;
        ReadFileBytes(PathOf(leaf), bytes);
        return bytes;
    }
    Harness harness;
};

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

TEST_F(SaveFileTest, HeaderRoundTripWithTheDocumentedLength) {
    PlayerProfile saved = Sample("Ada");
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
    EXPECT_EQ(loaded.name, "Ada");
    EXPECT_EQ(loaded.reputation, 13000);
    EXPECT_EQ(loaded.casesStarted, 4);
    EXPECT_EQ(loaded.highestRank, 6);
    EXPECT_EQ(loaded.caseTimeLeftMs, 777);
    EXPECT_EQ(loaded.breakthroughsAvailable, 2);
    EXPECT_TRUE(loaded.suspectFled);
    EXPECT_EQ(loaded.tipPending, saved.tipPending);
    EXPECT_EQ(loaded.saveFileName, "kept.sav");
}

TEST_F(SaveFileTest, ReadersFindTheirBlockAmongOthersAndSurviveDamage) {
    PlayerProfile saved = Sample("Bo");
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf("Bo.sav")));
    out.BeginBlock(0x1234, 3);  // an unknown block first
    for (int i = 0; i < 3; ++i) out.WriteByte(7);
    out.WriteHeaderBlock(&saved);
    ASSERT_TRUE(out.Close());

    PlayerProfile loaded;
    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("Bo.sav")));
    EXPECT_TRUE(in.ReadHeaderBlock(&loaded));
    EXPECT_EQ(loaded.reputation, 13000);
    EXPECT_TRUE(in.Close());

    // A negative length, or one past the end, must not send the search backwards or out of the
    // file: the header behind it is simply not found.
    for (int32_t badLength : {-8, -1, 0x7fffffff}) {
        SaveFile bad;
        ASSERT_TRUE(bad.OpenForWrite(PathOf("bad.sav")));
        bad.BeginBlock(0x1234, badLength);
        bad.WriteHeaderBlock(&saved);
        ASSERT_TRUE(bad.Close());
        SaveFile read;
        ASSERT_TRUE(read.OpenForRead(PathOf("bad.sav")));
        PlayerProfile p;
        EXPECT_FALSE(read.ReadHeaderBlock(&p)) << badLength;
    }

    // Cut inside the header: the fields read so far are kept, the rest read as zero.
    std::vector<uint8_t> bytes = Bytes("Bo.sav");
    ASSERT_GT(bytes.size(), 40u);
    bytes.erase(bytes.end() - 40, bytes.end());
    ASSERT_TRUE(WriteFileAtomically(PathOf("cut.sav"), bytes));
    SaveFile cut;
    ASSERT_TRUE(cut.OpenForRead(PathOf("cut.sav")));
    PlayerProfile p;
    EXPECT_TRUE(cut.ReadHeaderBlock(&p));
    EXPECT_EQ(p.name, "Bo");
    EXPECT_EQ(p.reputation, 13000);
    EXPECT_FALSE(p.showTutorial);
}

TEST_F(SaveFileTest, MissingFilesAndClosedFilesFailQuietly) {
    SaveFile file;
    EXPECT_FALSE(file.OpenForWrite(PathOf("no/such/folder/x.sav")));
    EXPECT_FALSE(file.OpenForRead(PathOf("none.sav")));
    EXPECT_FALSE(file.OpenForUpdate(PathOf("none.sav")));
    PlayerProfile p;
    EXPECT_FALSE(file.ReadHeaderBlock(&p));
    EXPECT_FALSE(file.WriteHeaderBlock(&p));
    EXPECT_FALSE(file.WriteHeaderBlock(nullptr));
}

TEST_F(SaveFileTest, ReplacingTheHeaderKeepsTheOtherBlocksAndFollowsTheName) {
    PlayerProfile p = Sample("Cy");
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf(p.GetSaveFileName())));
    out.BeginBlock(0x1111, 4);
    out.WriteInt32(42);
    out.WriteHeaderBlock(&p);
    out.BeginBlock(SAVE_BLOCK_CLUES, 4);
    out.WriteInt32(0);
    ASSERT_TRUE(out.Close());

    p.showTutorial = false;
    p.name = "Cy Two";
    SaveFile update;
    ASSERT_TRUE(update.OpenForUpdate(PathOf("Cy.sav")));
    ASSERT_TRUE(update.ReplaceHeaderBlock(&p));
    EXPECT_EQ(p.saveFileName, "Cy_Two.sav");
    EXPECT_FALSE(FileExists(PathOf("Cy.sav")));

    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("Cy_Two.sav")));
    PlayerProfile loaded;
    ASSERT_TRUE(in.ReadHeaderBlock(&loaded));
    EXPECT_EQ(loaded.name, "Cy Two");
    EXPECT_FALSE(loaded.showTutorial);
    size_t payload = 0;
    ASSERT_TRUE(in.FindBlock(0x1111, &payload));
    EXPECT_EQ(payload, 8u);  // still first
    EXPECT_EQ(in.ReadInt32(), 42);
    EXPECT_TRUE(in.FindBlock(SAVE_BLOCK_CLUES));
}

TEST_F(SaveFileTest, ReplacingAHeaderThatRunsPastTheEndWritesItWhole) {
    PlayerProfile p = Sample("Di");
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf("Di.sav")));
    out.BeginBlock(SAVE_BLOCK_HEADER, 500);  // claims more than the file holds
    out.WriteBool(false);
    ASSERT_TRUE(out.Close());

    SaveFile update;
    ASSERT_TRUE(update.OpenForUpdate(PathOf("Di.sav")));
    ASSERT_TRUE(update.ReplaceHeaderBlock(&p));
    EXPECT_EQ(Bytes("Di.sav").size(), 8u + 2 + 80);
    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("Di.sav")));
    PlayerProfile loaded;
    ASSERT_TRUE(in.ReadHeaderBlock(&loaded));
    EXPECT_EQ(loaded.reputation, 13000);
}

TEST_F(SaveFileTest, StringsAndPrimitivesAreLittleEndianAndNulTerminated) {
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf("raw.sav")));
    out.WriteInt32(0x01020304);
    out.WriteInt32(-2);
    out.WriteBool(true);
    out.WriteString("ab");
    ASSERT_TRUE(out.Close());
    const std::vector<uint8_t> expected = {4, 3, 2, 1, 0xfe, 0xff, 0xff, 0xff, 1, 'a', 'b', 0};
    EXPECT_EQ(Bytes("raw.sav"), expected);

    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("raw.sav")));
    EXPECT_EQ(in.ReadInt32(), 0x01020304);
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadString(), "ab");
    EXPECT_EQ(in.ReadInt32(), 0);  // at the end: zero, no read
    EXPECT_EQ(in.ReadString(), "");
}

} // namespace
} // namespace Sexy
