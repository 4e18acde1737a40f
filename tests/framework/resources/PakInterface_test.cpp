/*
 * Packs small files with PakWriter, reads them back through PakInterface and checks contents, name
 * matching, file positions and error texts. A typical test writes inputs to a scratch folder,
 * packs them, adds the archive to a fresh PakInterface and compares what it reads with the bytes
 * it began with. Some tests delete the input folder in between, so a file found on disk cannot
 * hide a broken archive lookup. The damage test patches a good archive at the offsets computed in
 * Layout, and the last tests cover the packer and the folding of names.
 */
#include "framework/resources/PakInterface.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "framework/resources/PakWriter.h"
#include "tests/support/TestFolder.h"

namespace Sexy {
namespace {

using Sexy::Bytes;
using Sexy::TestFolder;

// Yields 200 copies of a 37-byte line, 7400 bytes in all, for tests that need an entry to end up
// deflated.
std::vector<uint8_t> Compressible() {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "the same line of text, over and over\n";
    return Bytes(text);
}

// Bytes that deflate cannot shrink.
std::vector<uint8_t> Noise(size_t size, uint32_t seed = 12345) {
    std::vector<uint8_t> out(size);
    for (auto& b : out) {
        // Unsigned arithmetic wraps, so the same size and seed give the same bytes on each call
        // and a test can rebuild its expected data. Bits 23 to 30 are used because the low bits of
        // such a generator repeat after a short period.
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 23);
    }
    return out;
}

// Marks a missing file visibly, so a comparison can tell it from an empty one, which comes back as
// an empty string.
std::string ReadText(PakInterface& paks, const std::string& name) {
    std::vector<uint8_t> bytes;
    if (!paks.ReadFile(name, bytes)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
}

TEST(PakArchive, RoundTripThroughThePacker) {
    TestFolder folder;
    // Covers a deflated entry, a stored one, an empty one and one several folders deep. The sizes
    // 7400, 5000, 0 and 4 make rawTotal 12404, and the archive must land between 5000 and that.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"a/B.png", Compressible()},
        {"noise.bin", Noise(5000)},
        {"empty.txt", {}},
        {"deep/x/y/z.txt", Bytes("deep")},
    };
    uint64_t rawTotal = 0;
    for (const auto& [name, bytes] : files) {
        folder.Write("in/" + name, bytes);
        rawTotal += bytes.size();
    }
    std::string error;
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("in"), folder.Path("out.pak"), &error)) << error;

    PakInterface paks;
    ASSERT_TRUE(paks.AddArchive(folder.Path("out.pak"), &error)) << error;
    std::filesystem::remove_all(folder.Path("in")); // nothing may come from the disk now
    for (const auto& [name, bytes] : files) {
        std::vector<uint8_t> read;
        ASSERT_TRUE(paks.ReadFile(name, read, &error)) << name << ": " << error;
        EXPECT_EQ(read, bytes) << name;
    }
    // The repetitive text must have been deflated, the noise stored as it is.
    EXPECT_LT(folder.Read("out.pak").size(), rawTotal);
    EXPECT_GT(folder.Read("out.pak").size(), Noise(5000).size());
}

TEST(PakArchive, NamesMatchWithEitherSeparatorAndAnyCase) {
    TestFolder folder;
    folder.Write("in/a/b.png", "picture");
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("in"), folder.Path("out.pak")));
    std::filesystem::remove_all(folder.Path("in"));
    PakInterface paks;
    ASSERT_TRUE(paks.AddArchive(folder.Path("out.pak")));
    for (const char* name : {"a/b.png", "a/B.png", "A\\b.PNG", "./a/b.png", ".\\A\\B.png", "a//b.png", "a/./b.png"}) {
        EXPECT_EQ(ReadText(paks, name), "picture") << name;
        EXPECT_TRUE(paks.Exists(name)) << name;
    }
    // A name the archive lacks may still be looked up on disk. The check therefore fails only if
    // the name exists and also yields the packed text, not for some unrelated file.
    for (const char* name : {"b.png", "a/b.pn", "x/a/b.png"})
        EXPECT_FALSE(paks.Exists(name) && ReadText(paks, name) == "picture") << name;
}

TEST(PakArchive, FilesOutsideTheArchiveComeFromDisk) {
    TestFolder folder;
    folder.Write("in/shared.txt", "from archive");
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("in"), folder.Path("base/data.pak")));
    folder.Write("base/shared.txt", "from disk");
    folder.Write("base/Sub/Only_Disk.txt", "disk only");

    PakInterface paks;
    paks.SetBaseFolder(folder.Path("base"));
    std::string error;
    ASSERT_TRUE(paks.AddArchive("data.pak", &error)) << error; // relative to the base folder
    EXPECT_EQ(ReadText(paks, "shared.txt"), "from archive");
    EXPECT_EQ(ReadText(paks, "Sub/Only_Disk.txt"), "disk only");
    // Disk lookups ignore case and separator style as archive lookups do, even where the file
    // system itself tells Sub from sub.
    EXPECT_EQ(ReadText(paks, "sub\\only_disk.TXT"), "disk only");
    EXPECT_EQ(ReadText(paks, folder.Path("base/Sub/Only_Disk.txt")), "disk only"); // absolute path
    EXPECT_FALSE(paks.Exists("missing.txt"));
    EXPECT_EQ(paks.Open("missing.txt", &error), nullptr);
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    EXPECT_EQ(paks.Open("Sub"), nullptr); // a folder is no file

    // Clear drops the archives but keeps the base folder, so the same name now resolves to the
    // disk copy without another SetBaseFolder call.
    paks.Clear();
    EXPECT_EQ(ReadText(paks, "shared.txt"), "from disk");
}

TEST(PakArchive, LaterArchivesWin) {
    TestFolder folder;
    folder.Write("one/x.txt", "first");
    folder.Write("two/x.txt", "second");
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("one"), folder.Path("one.pak")));
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("two"), folder.Path("two.pak")));
    PakInterface paks;
    ASSERT_TRUE(paks.AddArchive(folder.Path("one.pak")));
    ASSERT_TRUE(paks.AddArchive(folder.Path("two.pak")));
    EXPECT_EQ(ReadText(paks, "X.txt"), "second");
}

TEST(PakArchive, SeekTellAndShortReads) {
    TestFolder folder;
    folder.Write("in/stored.bin", Noise(100));
    folder.Write("in/packed.txt", Compressible());
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("in"), folder.Path("out.pak")));
    PakInterface paks;
    ASSERT_TRUE(paks.AddArchive(folder.Path("out.pak")));
    // Entries are named relative to the packed folder, so the archive has stored.bin but no
    // in/stored.bin. The third name is found on disk once the base folder is set, which puts a
    // stored entry, a deflated entry and a plain file through the same steps.
    for (const char* name : {"stored.bin", "packed.txt", "in/stored.bin"}) {
        if (std::string(name) == "in/stored.bin") paks.SetBaseFolder(folder.Path()); // a disk file
        std::vector<uint8_t> whole;
        ASSERT_TRUE(paks.ReadFile(name, whole));
        auto file = paks.Open(name);
        ASSERT_NE(file, nullptr) << name;
        const int64_t size = file->Size();
        EXPECT_EQ(size, int64_t(whole.size()));
        uint8_t byte = 0;
        EXPECT_TRUE(file->Seek(10, SEEK_SET));
        EXPECT_EQ(file->Read(&byte, 1), 1u);
        EXPECT_EQ(byte, whole[10]) << name;
        EXPECT_EQ(file->Tell(), 11);
        // For the 100-byte file this goes to 99, and reading one byte moves to 100. AtEnd must be
        // true at once, without an empty read first.
        EXPECT_TRUE(file->Seek(-1, SEEK_END));
        EXPECT_EQ(file->Read(&byte, 1), 1u);
        EXPECT_EQ(byte, whole.back());
        EXPECT_TRUE(file->AtEnd());
        EXPECT_EQ(file->Read(&byte, 1), 0u);
        // Positions outside the file are refused and leave the position alone.
        EXPECT_FALSE(file->Seek(1, SEEK_END));
        EXPECT_FALSE(file->Seek(-1, SEEK_SET));
        // The position is already at the end, so adding INT64_MAX would overflow int64_t. The call
        // must refuse it rather than wrap to another position.
        EXPECT_FALSE(file->Seek(INT64_MAX, SEEK_CUR));
        EXPECT_EQ(file->Tell(), size);
        // The refused seeks left the position at the end, so in the 100-byte file this lands on 96
        // and a request for 16 bytes gets the 4 that remain.
        EXPECT_TRUE(file->Seek(-4, SEEK_CUR));
        std::vector<uint8_t> tail(16);
        EXPECT_EQ(file->Read(tail.data(), tail.size()), 4u);
        EXPECT_TRUE(std::equal(tail.begin(), tail.begin() + 4, whole.end() - 4));
    }
}

// Eight threads share one PakInterface, four on each entry, and open a new file object every
// round. The archive is added before they start; the threads only open and read.
TEST(PakArchive, ThreadsReadAtOnceWithTheirOwnPositions) {
    TestFolder folder;
    folder.Write("in/stored.bin", Noise(64 * 1024, 7));
    folder.Write("in/packed.txt", Compressible());
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("in"), folder.Path("out.pak")));
    PakInterface paks;
    ASSERT_TRUE(paks.AddArchive(folder.Path("out.pak")));
    const std::vector<uint8_t> expected[2] = {Noise(64 * 1024, 7), Compressible()};
    const char* names[2] = {"stored.bin", "packed.txt"};

    std::vector<std::thread> threads;
    // Sized up front so that the vector never grows while threads run. Each thread writes its own
    // element, which needs no lock, and the counts are checked after the joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            const auto& want = expected[t % 2];
            for (int round = 0; round < 20; ++round) {
                auto file = paks.Open(names[t % 2]);
                if (!file) {
                    ++mismatches[t];
                    continue;
                }
                // Read from a thread-specific start so positions differ between threads.
                size_t start = size_t(t * 97 + round * 13) % want.size();
                file->Seek(int64_t(start), SEEK_SET);
                std::vector<uint8_t> got(want.size() - start);
                // Once done reaches got.size() the next request is for 0 bytes, Read returns 0 and
                // the loop ends. A 0 that comes too early leaves done short, which counts as a
                // mismatch.
                size_t done = 0;
                while (size_t n = file->Read(got.data() + done, std::min<size_t>(777, got.size() - done))) done += n;
                if (done != got.size() || !std::equal(got.begin(), got.end(), want.begin() + long(start)))
                    ++mismatches[t];
            }
        });
    }
    // Use no ASSERT between starting the threads and joining them: its early return would destroy
    // joinable threads and end the program.
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

// A valid archive of two entries whose layout the damage table below relies on:
// "big.txt" (deflated) then "raw.bin" (stored), sorted by name.
struct Layout {
    // After the 16-byte header an entry holds a 2-byte name length, the name, a 1-byte method and
    // three 8-byte numbers. Both names have 7 characters, so big.txt has its method at 25, offset
    // at 26, size at 34 and stored size at 42.
    static constexpr size_t kMethod0 = 16 + 2 + 7, kOffset0 = kMethod0 + 1, kSize0 = kOffset0 + 8,
                            kStored0 = kSize0 + 8;
    // The second entry starts at 50 and the data at 84. Changing the names in SampleArchive or the
    // format moves these positions, and the damage cases would then patch the wrong bytes.
    static constexpr size_t kEntry1 = kStored0 + 8, kMethod1 = kEntry1 + 2 + 7, kOffset1 = kMethod1 + 1,
                            kSize1 = kOffset1 + 8, kStored1 = kSize1 + 8, kDataStart = kStored1 + 8;
};

// Passes the entries out of name order and counts on Build to sort them. EXPECT is used because
// ASSERT cannot return from a function that yields a value.
std::vector<uint8_t> SampleArchive() {
    std::vector<uint8_t> out;
    EXPECT_TRUE(PakWriter::Build({{"raw.bin", Noise(300)}, {"big.txt", Compressible()}}, out));
    return out;
}

// Overwrites eight bytes in place, lowest first, as the archive stores its numbers: 299 becomes 2b
// 01 and six zero bytes. The caller must keep at + 7 inside the vector.
void Put64(std::vector<uint8_t>& bytes, size_t at, uint64_t value) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

TEST(PakArchive, DamagedArchivesAreRefusedWithAText) {
    const std::vector<uint8_t> good = SampleArchive();
    ASSERT_EQ(good[Layout::kMethod0], 1) << "big.txt should be deflated";
    ASSERT_EQ(good[Layout::kMethod1], 0) << "raw.bin should be stored";
    ASSERT_TRUE(PakInterface::CheckArchiveBytes(good));

    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // The inner lambda copies size because it runs after this call has returned.
    auto truncate = [](size_t size) { return Damage([size](std::vector<uint8_t>& b) { b.resize(size); }); };
    const uint64_t end = good.size();
    // What a player is told: the file is not an archive at all, or where one of ours is damaged.
    const std::string notOurs = "is not an archive of this game";
    auto at = [](size_t offset) { return "is damaged at offset " + std::to_string(offset); };
    const std::string entry0 = at(16), entry1 = at(Layout::kEntry1), data0 = at(Layout::kDataStart);
    struct Case {
        const char* what;
        Damage damage;
        const char* text; // part of the error
        std::string kind; // and its verdict
        bool failsOnRead; // the index is sound; the entry's data is not
    };
    // Each change aims at one check. In the wrap-around case the offset is 2^64 - 6, so adding the
    // 300 stored bytes would wrap to 294, a position inside the file. When raw.bin is made too
    // large, both of its sizes change together, since unequal ones would trip the size comparison
    // instead. The broken stream case starts at byte 2 to spare the zlib header, which has its own
    // case.
    const Case cases[] = {
        {"empty file", truncate(0), "the file is empty", notOurs, false},
        {"cut in the magic", truncate(3), "truncated", at(3), false},
        {"cut in the header", truncate(10), "truncated", at(10), false},
        {"header only", truncate(16), "truncated", at(16), false},
        {"cut in the index", truncate(40), "truncated", at(40), false},
        {"cut in the data", truncate(size_t(end - 10)), "outside the archive", entry1, false},
        {"bad magic", [](auto& b) { b[0] = 'X'; }, "bad magic", notOurs, false},
        {"unknown version", [](auto& b) { Put32(b, 4, 9); }, "version 9", "has unsupported archive version", false},
        {"huge count", [](auto& b) { Put32(b, 8, 0xfffffff0u); }, "beyond the limit", at(8), false},
        {"count beyond the index", [](auto& b) { Put32(b, 8, 1000); }, "cannot hold", at(8), false},
        {"index size beyond the file", [](auto& b) { Put32(b, 12, 0x7fffffffu); }, "runs past the end",
         at(size_t(end)), false},
        {"index size too short", [](auto& b) { Put32(b, 12, 60); }, "ends inside the entry", entry1, false},
        {"offset past the end", [end](auto& b) { Put64(b, Layout::kOffset1, end + 1); }, "outside the archive",
         entry1, false},
        {"offset wrapping around", [](auto& b) { Put64(b, Layout::kOffset1, ~uint64_t(0) - 5); }, "outside",
         entry1, false},
        {"size past the end", [](auto& b) { Put64(b, Layout::kStored1, 1u << 20); Put64(b, Layout::kSize1, 1u << 20); },
         "outside the archive", entry1, false},
        {"offset inside the index", [](auto& b) { Put64(b, Layout::kOffset0, 20); }, "outside the archive", entry0,
         false},
        {"empty name", [](auto& b) { b[16] = 0; b[17] = 0; }, "empty name", entry0, false},
        {"name too long", [](auto& b) { b[16] = 0xff; b[17] = 0x7f; }, "too long", entry0, false},
        {"unknown method", [](auto& b) { b[Layout::kMethod1] = 7; }, "compression method 7", entry1, false},
        {"stored size mismatch", [](auto& b) { Put64(b, Layout::kSize1, 299); }, "does not match", entry1, false},
        {"impossible inflated size", [](auto& b) { Put64(b, Layout::kSize0, uint64_t(1) << 40); }, "impossible",
         entry0, false},
        {"duplicate name", [](auto& b) { std::memcpy(&b[Layout::kEntry1 + 2], "big.txt", 7); }, "duplicate", entry1,
         false},
        {"broken zlib stream", [](auto& b) { for (int i = 2; i < 12; ++i) b[Layout::kDataStart + i] ^= 0x5a; },
         "big.txt", data0, true},
        {"zlib header damaged", [](auto& b) { b[Layout::kDataStart] = 0; }, "broken compressed data", data0, true},
        {"inflated size larger than said", [](auto& b) { Put64(b, Layout::kSize0, Compressible().size() - 1); },
         "big.txt", data0, true},
        {"inflated size smaller than said", [](auto& b) { Put64(b, Layout::kSize0, Compressible().size() + 1); },
         "big.txt", data0, true},
        {"empty compressed entry", [](auto& b) { Put64(b, Layout::kStored0, 0); Put64(b, Layout::kSize0, 0); },
         "ends early", data0, true},
    };

    TestFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        std::string checkError;
        EXPECT_FALSE(PakInterface::CheckArchiveBytes(bytes, &checkError));
        EXPECT_NE(checkError.find(c.text), std::string::npos) << checkError;
        EXPECT_NE(checkError.find(c.kind), std::string::npos) << checkError;

        folder.Write("damaged.pak", bytes);
        PakInterface paks;
        std::string error;
        bool added = paks.AddArchive(folder.Path("damaged.pak"), &error);
        // AddArchive checks the index but not the compressed data, so damaged data shows up when
        // the entry is read. CheckArchiveBytes above refuses both kinds.
        if (!c.failsOnRead) {
            EXPECT_FALSE(added);
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
            // Named with the whole path it was looked for at.
            EXPECT_EQ(error.rfind(folder.Path("damaged.pak") + " " + c.kind, 0), 0u) << error;
            continue;
        }
        ASSERT_TRUE(added) << error;
        std::vector<uint8_t> out;
        EXPECT_FALSE(paks.ReadFile("big.txt", out, &error));
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
        EXPECT_EQ(error.rfind(folder.Path("damaged.pak") + " " + c.kind, 0), 0u) << error;
        EXPECT_EQ(paks.Open("big.txt"), nullptr);
        EXPECT_EQ(ReadText(paks, "raw.bin").size(), 300u); // the other entry still reads
    }
}

TEST(PakArchive, MissingArchiveIsAnError) {
    PakInterface paks;
    std::string error;
    EXPECT_FALSE(paks.AddArchive("/nonexistent/folder/data.pak", &error));
    EXPECT_EQ(error, "/nonexistent/folder/data.pak is missing");
}

// The archive may depend only on names and contents; neither the folder's listing order nor file
// times may show in its bytes.
TEST(PakPacker, SameInputGivesTheSameBytes) {
    TestFolder folder;
    // Two folders with the same files, written in opposite orders at different times.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"b/second.txt", Compressible()}, {"a.txt", Bytes("a")}, {"b/a/first.bin", Noise(999)}, {"Z.txt", {}}};
    for (const auto& [name, bytes] : files) folder.Write("one/" + name, bytes);
    for (auto it = files.rbegin(); it != files.rend(); ++it) folder.Write("two/" + it->first, it->second);

    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("one"), folder.Path("1.pak")));
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("one"), folder.Path("1again.pak")));
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("two"), folder.Path("2.pak")));
    EXPECT_EQ(folder.Read("1.pak"), folder.Read("1again.pak"));
    EXPECT_EQ(folder.Read("1.pak"), folder.Read("2.pak"));

    // An output written inside the input folder is not packed into the next run.
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("one"), folder.Path("one/data.pak")));
    ASSERT_TRUE(PakWriter::PackFolder(folder.Path("one"), folder.Path("one/data.pak")));
    EXPECT_EQ(folder.Read("one/data.pak"), folder.Read("1.pak"));
}

// Names that fold to the same key could not be told apart on lookup, so packing them is an error.
// The test needs a file system that keeps Title.png and title.png apart; elsewhere the second
// write would replace the first.
TEST(PakPacker, RefusesWhatTheReaderCouldNotTellApart) {
    TestFolder folder;
    folder.Write("in/Title.png", "upper");
    folder.Write("in/title.png", "lower");
    std::string error;
    EXPECT_FALSE(PakWriter::PackFolder(folder.Path("in"), folder.Path("out.pak"), &error));
    EXPECT_NE(error.find("title.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.pak")));

    EXPECT_FALSE(PakWriter::PackFolder(folder.Path("no-such-folder"), folder.Path("out.pak"), &error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;

    std::vector<uint8_t> out;
    // The first name is too long, and "./" folds to an empty name, which the reader refuses as
    // well.
    EXPECT_FALSE(PakWriter::Build({{std::string(2000, 'n'), {}}}, out, &error));
    EXPECT_FALSE(PakWriter::Build({{"./", {}}}, out, &error));
}

TEST(PakInterfaceNames, Normalise) {
    // Only ASCII letters are lowered: the bytes of Ä stay while B becomes b. Surplus slashes and
    // "." parts vanish, but ".." is kept and not resolved.
    const std::pair<const char*, const char*> cases[] = {
        {"a/B.png", "a/b.png"},     {"A\\b.PNG", "a/b.png"},   {"./a/b.png", "a/b.png"},
        {".\\.\\a\\b", "a/b"},      {"a//b", "a/b"},           {"/a/b", "a/b"},
        {"a/./b/", "a/b"},          {"", ""},                  {"ÄB", "Äb"},
        {"../x", "../x"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PakInterface::NormaliseName(in), out) << in;
}

} // namespace
} // namespace Sexy
