// A whole case through the save file: built from the shipped case data, played for a while,
// written, read into a fresh case file and compared piece by piece; and damaged blocks, each with
// the words it must be reported in and the page it must leave behind.
#include "investigation/CaseSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "framework/app/Paths.h"
#include "investigation/CaseDatabase.h"
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/PerpAttributeClue.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/CaseDataReader.h"
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#include "tests/game/casefile/CaseFileTestSupport.h"

namespace Sexy {
namespace {

// Each serial is followed by one space, so suspects 3 and 17 give "3 17 " and an empty list gives
// an empty string. The list's own order is kept, which makes a comparison of two such strings
// sensitive to order.
std::string Names(const std::vector<Suspect*>& suspects) {
    std::string out;
    for (const Suspect* s : suspects) out += std::to_string(s->mSerial) + " ";
    return out;
}

// Lists whose order a save does not keep (it rebuilds them from the suspects' flags).
std::string SortedNames(std::vector<Suspect*> suspects) {
    // The list came in by value, so the sort moves pointers in a copy and the page keeps its own
    // order.
    std::sort(suspects.begin(), suspects.end(), [](const Suspect* a, const Suspect* b) { return a->mSerial < b->mSerial; });
    return Names(suspects);
}

// Callers name T themselves, because it cannot be deduced from a lambda passed as the function
// pointer. Items with equal serials come out in no fixed order.
template <typename T>
std::vector<T*> BySuspectSerial(const std::vector<T*>& items, int32_t (*serial)(const T*)) {
    std::vector<T*> sorted = items;
    std::sort(sorted.begin(), sorted.end(), [&](const T* a, const T* b) { return serial(a) < serial(b); });
    return sorted;
}

// Perpetrators are told apart by name here, and names may hold spaces, as "Perp 1" does, so a bar
// ends each one.
std::string Names(const std::vector<Perpetrator*>& perps) {
    std::string out;
    for (const Perpetrator* p : perps) out += p->mName + "|";
    return out;
}

// Everything of a case that a save keeps, as text: two cases that print alike are alike.
std::string Dump(const CaseFile& c, const CityMap* map = nullptr) {
    std::ostringstream out;
    // Without a map the whole map section is left out, so two dumps compare only if both were
    // given a map or neither was.
    if (map) {
        out << "crime scene " << (map->CrimeScene() ? map->CrimeScene()->MarkerId() : 0) << " at "
            << (map->GetCurrentLocation() ? map->GetCurrentLocation()->MarkerId() : 0) << "\n";
        // Marker ids run from 1 without gaps as far as this loop is concerned: the first id that
        // finds nothing ends it. Hidden markers are passed over but do not end it.
        for (int id = 1; const MapLocation* m = map->FindMarker(id); ++id)
            if (m->IsVisible())
                out << "marker " << id << " " << m->Scene()->serial << " " << m->SceneIndex() << " " << m->GetName() << "\n";
        for (const MapLocation* m : map->ShownMarkers()) out << "shown " << m->MarkerId() << "\n";
    }
    // A missing crime or location prints as 0, which keeps a case without a scene printable and
    // distinct from one that has a scene with a serial other than 0.
    out << "crime " << (c.Crime() ? c.Crime()->serial : 0) << " at " << (c.CrimeLocation() ? c.CrimeLocation()->serial : 0)
        << " address " << c.CrimeSceneAddress() << "\nintro " << c.IntroText() << "\nsummary " << c.SummaryText() << "\n";
    const SuspectPage& sp = *c.GetSuspectPage();
    // Revealed, hidden and with-info suspects are printed in the page's order, so a load that
    // shuffles them fails the comparison. Only the two lists after them go through SortedNames.
    out << "revealed " << Names(sp.Revealed()) << "\nhidden " << Names(sp.Hidden()) << "\nwith info "
        << Names(sp.WithInfo()) << "\nrevealed perps " << SortedNames(sp.RevealedPerps()) << "\nalibi candidates "
        << SortedNames(sp.AlibiCandidates()) << "\ndna " << sp.DnaAvailable() << "\n";
    // The grid keeps the order of the revealed list after a load, not the order of set-up.
    for (const Suspect* s : BySuspectSerial<Suspect>(sp.AllSuspects(), [](const Suspect* s) { return s->mSerial; })) {
        out << "suspect " << s->mSerial << " " << s->FullName() << " g" << s->mGender << " perp" << s->mIsPerpetrator
            << " rev" << s->mRevealed << " alibi" << s->mAlibi << " int" << s->mInterrogable << " charged"
            << s->mCharged << " cell" << s->mPortraitCell << " unknown" << s->UnknownValues().size() << "\n";
        // Values keep the order in which the suspect holds them. The brackets make an empty text
        // visible as [] and show stray spaces at either end.
        for (const auto& v : s->AttributeValues())
            out << "  " << v->mAttribute->serial << " " << (v->mValue ? v->mValue->serial : 0) << " " << v->mNumber << " "
                << v->mState << " [" << v->mShownText << "] [" << v->mKnownText << "]\n";
    }
    const InfoPage& ip = *c.GetInfoPage();
    out << "discovered " << Names(ip.Discovered()) << "\nundiscovered " << Names(ip.Undiscovered()) << "\nopen "
        << Names(ip.Open()) << "\nselected " << (ip.Selected() ? ip.Selected()->mName : "-") << "\n";
    // Perpetrators are sorted by the serial of their suspect, with 0 for one that has no suspect,
    // so the order of All() is not compared. The discovered, undiscovered and open lists above are
    // compared in order.
    for (const Perpetrator* p : BySuspectSerial<Perpetrator>(
             ip.All(), [](const Perpetrator* p) { return p->mSuspect ? p->mSuspect->mSerial : 0; })) {
        out << "perp " << p->mName << " of " << (p->mSuspect ? p->mSuspect->mSerial : 0) << " d" << p->mDiscovered << " g"
            << p->mGenderGiven << " dna" << p->mDnaOnFile << " id" << p->mIdentified << " open"
            << p->OpenAttributeClues().size() << " cell" << p->mPortraitCell << "\n";
        for (const auto& clue : p->AttributeClues())
            out << "  " << clue->mAttribute->serial << " " << (clue->mChosenGroup ? clue->mChosenGroup->metaSerial : 0)
                << " " << clue->mState << " [" << clue->mShownText << "]\n";
    }
    out << "given";
    for (const ClueDef* clue : ip.Given()) out << " " << clue->serial;
    out << "\npool";
    for (const ClueDef* clue : ip.Pool()) out << " " << clue->serial;
    out << "\nnotes " << ip.Notes() << "\n";
    // The page may be sorted by type, as PlayedCase leaves it, so a copy of the list is put in
    // number order before printing. The stable sort keeps clues that compare equal in page order.
    // The order of the page itself therefore does not show in the dump.
    std::vector<const Clue*> clues(c.GetCluePage()->Clues().begin(), c.GetCluePage()->Clues().end());
    std::stable_sort(clues.begin(), clues.end(), CompareCluesByNumber);
    for (const Clue* clue : clues) out << "clue " << clue->Number() << " " << clue->Type() << " " << clue->Text() << "\n";
    return out.str();
}

class CaseSaveTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can count on the art
    // and both case databases being loaded. TearDown still runs after such a failure.
    void SetUp() override {
        harness.Start<casefiletest::ArtApp>();
        ASSERT_TRUE(static_cast<casefiletest::ArtApp&>(harness.App()).loaded);
        data = casefiletest::ShippedCaseData();
        // The map builds its markers from the program-wide store.
        ASSERT_TRUE(LoadCaseDatabaseFile(CaseData(), kCaseDataFile).empty());
    }
    // The program-wide database and the paks outlive the fixture object, so they are emptied by
    // hand to keep one test's data out of the next.
    void TearDown() override {
        FreeCaseDatabase();
        Paks().Clear();
    }

    // Plain concatenation: the separator has to come with the folder's text.
    std::string PathOf(const std::string& leaf) const { return GetSavesFolder() + leaf; }

    // A case well under way: every kind of clue given, the clues sorted, a perpetrator charged,
    // and, on a map, a place visited.
    std::unique_ptr<CaseFile> PlayedCase(uint32_t seed, CityMap* map = nullptr) {
        // Seeding comes before the case is made and played, so that everything drawn afterwards
        // follows from the seed and a failing seed can be run again.
        casefiletest::Seed(seed);
        auto c = std::make_unique<CaseFile>(nullptr, data.get());
        PlayerProfile profile = casefiletest::Career(30000, 6);
        c->SetUpNewCase(&profile);
        if (map) {
            // The order matters: the scene and the other locations are chosen before anything can
            // be travelled to. The trip goes to the second shown marker, so at least two must be
            // shown by then.
            map->ChooseCrimeScene();
            map->ChooseLocations();
            map->TravelTo(map->ShownMarkers()[1]);
        }
        c->RevealNewSuspect();
        c->RevealNewSuspect();
        // Nothing is checked in these rounds. A test that needs a certain amount of play asserts
        // it itself, as the round trip does with its more than 15 clues.
        for (int i = 0; i < 6; ++i) {
            c->RevealPerpInfo();
            c->RevealSuspectInfo();
            c->RevealAlibi();
        }
        c->RevealNewPerp(0);
        c->RevealDnaClue();
        c->RevealDnaClue();
        for (int i = 0; i < 4; ++i) c->RevealRandomClue();
        // The warrant pairs the first discovered perpetrator with that perpetrator's own suspect,
        // so it is a correct one, and the round trip later expects mIdentified on the same entry.
        // The check is an EXPECT because the ASSERT macros need a function that returns void.
        Perpetrator* first = c->GetInfoPage()->Discovered().front();
        EXPECT_TRUE(c->IssueWarrant(first->mSuspect, first));
        c->GetCluePage()->SortByType();
        return c;
    }

    // Blocks go out in the order of this chain, and the first failure stops it before Close. With
    // no map, the crime info block follows the header directly, which the block length test relies
    // on when it walks from one to the next.
    static bool WriteCase(const CaseFile& c, const std::string& path, const CityMap* map = nullptr) {
        // The player is the same on each call, so the header cannot be the cause of a difference
        // between two files written from equal cases.
        PlayerProfile player = casefiletest::Career(30000, 6);
        player.name = "Ada Moss";
        player.caseInProgress = true;
        SaveFile file;
        return file.OpenForWrite(path) && file.WriteHeaderBlock(&player) && (!map || file.WriteMapBlock(map)) &&
               file.WriteCrimeInfoBlock(&c) &&
               file.WriteSuspectsBlock(c.GetSuspectPage()) &&
               file.WritePerpsBlock(c.GetInfoPage()) && file.WritePerpCluesBlock(c.GetInfoPage()) &&
               file.WriteCluesBlock(c.GetCluePage()) && file.Close();
    }

    // Each read stands to the left of its &&, so it runs even after an earlier one failed, and
    // allRead ends up true only if all succeeded. The case is returned either way. Suspects must
    // be read before perpetrators, because the perpetrator reader looks up its suspects on the
    // page just filled.
    std::unique_ptr<CaseFile> ReadCase(const std::string& path, bool* allRead, CityMap* map = nullptr) {
        auto c = std::make_unique<CaseFile>(nullptr, data.get());
        SaveFile file;
        *allRead = file.OpenForRead(path);
        // The map passed here has to match the writing side: a file written without one has no map
        // block to find.
        if (map) *allRead = file.ReadMapBlock(map) && *allRead;
        *allRead = file.ReadCrimeInfoBlock(c.get()) && *allRead;
        *allRead = file.ReadSuspectsBlock(c->GetSuspectPage()) && *allRead;
        *allRead = file.ReadPerpsBlock(c->GetInfoPage(), c->GetSuspectPage()) && *allRead;
        *allRead = file.ReadPerpCluesBlock(c->GetInfoPage()) && *allRead;
        *allRead = file.ReadCluesBlock(c->GetCluePage()) && *allRead;
        return c;
    }

    // The harness gathers boxes for the whole test, so this list only grows. A caller interested
    // in one step has to compare with the count before it.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : harness.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }

    Harness harness;
    // The fixture owns the data and each CaseFile gets a bare pointer to it. The cases are locals
    // of the tests and so are gone before the fixture is destroyed.
    std::unique_ptr<CaseDatabase> data;
};

// Two comparisons cover different losses. The dumps show what the writer or the reader dropped
// from the case in memory. The bytes of a second save show what the loaded case no longer holds
// even where Dump does not print it.
TEST_F(CaseSaveTest, AWholeCaseReadsBackAsItWasAndWritesTheSameBytes) {
    for (uint32_t seed : {7u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        CityMap playedMap(nullptr);
        std::unique_ptr<CaseFile> original = PlayedCase(seed, &playedMap);
        // The case is worth the trip: it holds every list a save must bring back.
        const InfoPage& info = *original->GetInfoPage();
        ASSERT_GE(info.All().size(), 2u);
        ASSERT_FALSE(info.Given().empty());
        ASSERT_FALSE(original->GetSuspectPage()->Hidden().empty());
        ASSERT_GT(original->GetCluePage()->Clues().size(), 15u);
        ASSERT_TRUE(info.Discovered().front()->mIdentified);

        ASSERT_TRUE(WriteCase(*original, PathOf("case.sav"), &playedMap));
        bool allRead = false;
        CityMap loadedMap(nullptr);  // a map made anew, as on every return to the game
        std::unique_ptr<CaseFile> loaded = ReadCase(PathOf("case.sav"), &allRead, &loadedMap);
        EXPECT_TRUE(allRead);
        EXPECT_EQ(Dump(*loaded, &loadedMap), Dump(*original, &playedMap));
        // No box may have appeared for this seed or an earlier one, as the list covers the whole
        // test.
        EXPECT_TRUE(Boxes().empty());
        // Real saves for the fuzz target's seed corpus.
        const std::string corpus = std::string(PELLORIN_BUILD_DIR) + "/savefile_corpus/";
        CreateDirectoryPath(corpus);
        std::vector<uint8_t> saved;
        ASSERT_TRUE(ReadFileBytes(PathOf("case.sav"), saved));
        // The seed is part of the name, so the loop leaves three files, such as case_7.sav. The
        // result is not checked: the corpus is a by-product and does not decide the test.
        WriteFileAtomically(corpus + "case_" + std::to_string(seed) + ".sav", saved);

        // This save is made from the loaded case and map, not from the originals, so equal bytes
        // mean that the load brought back all that the writer uses.
        ASSERT_TRUE(WriteCase(*loaded, PathOf("again.sav"), &loadedMap));
        std::vector<uint8_t> first, second;
        ASSERT_TRUE(ReadFileBytes(PathOf("case.sav"), first));
        ASSERT_TRUE(ReadFileBytes(PathOf("again.sav"), second));
        EXPECT_EQ(first, second);
    }
}

// Walks a real save block by block. A block has 8 bytes in front of its payload, the tag and then
// the length, so a payload that starts at 8 and is 100 long ends at 108, and the next must start
// at 116.
TEST_F(CaseSaveTest, EveryBlockIsAsLongAsItSays) {
    std::unique_ptr<CaseFile> c = PlayedCase(5);
    ASSERT_TRUE(WriteCase(*c, PathOf("case.sav")));
    SaveFile file;
    ASSERT_TRUE(file.OpenForRead(PathOf("case.sav")));
    ASSERT_EQ(file.FindBlock(SAVE_BLOCK_HEADER), SaveFile::Search::Found);
    size_t end = file.BlockPayload() + size_t(file.BlockLength());
    // This needs the tags from crime info to clues to be consecutive numbers in the same order in
    // which WriteCase writes the blocks.
    for (int32_t tag = SAVE_BLOCK_CRIME_INFO; tag <= SAVE_BLOCK_CLUES; ++tag) {
        ASSERT_EQ(file.FindBlock(tag), SaveFile::Search::Found) << tag;
        EXPECT_EQ(file.BlockPayload(), end + 8) << "blocks follow each other";
        end = file.BlockPayload() + size_t(file.BlockLength());
    }
    // The last block has to end exactly at the end of the file, with nothing left over behind it.
    EXPECT_EQ(end, file.Bytes().size());

    // The empty pages: a suspects block with no suspects is 12 bytes.
    CaseFile empty(nullptr, data.get());
    SaveFile out;
    ASSERT_TRUE(out.OpenForWrite(PathOf("empty.sav")));
    ASSERT_TRUE(out.WriteSuspectsBlock(empty.GetSuspectPage()));
    EXPECT_EQ(out.Bytes().size(), 12u);
    ASSERT_TRUE(out.WriteCluesBlock(empty.GetCluePage()));
    ASSERT_TRUE(out.WritePerpCluesBlock(empty.GetInfoPage()));
    // An empty suspects or clues block is 8 bytes of tag and length plus a 4-byte count, 12 in
    // all. The perpetrator clues block starts with two 32-bit counts and so takes 16, which makes
    // 40 together.
    EXPECT_EQ(out.Bytes().size(), 12u + 12 + 16);
    // A missing page is refused with false, and the file can still be closed normally afterwards.
    EXPECT_FALSE(out.WriteCluesBlock(nullptr));
    ASSERT_TRUE(out.Close());
}

// Hand-made blocks for the damage table.
struct Bytes {
    // Borrowed, not owned. Values go through the save file's own write calls, so hand-made blocks
    // use the same encoding for numbers and strings as real ones.
    SaveFile* file;
    void Int(int32_t v) { file->WriteInt32(v); }
    void Byte(int v) { file->WriteByte(int8_t(v)); }
    void Text(const std::string& s) { file->WriteString(s); }
};

// Each row of the table becomes a file with a single block, which is read into a new case. Three
// things are then checked: the reader's result, the message box and what is left on the page.
TEST_F(CaseSaveTest, DamagedBlocksAreReportedInTheirOwnWordsAndLeaveThePagesAlone) {
    std::unique_ptr<CaseFile> source = PlayedCase(11);
    const Suspect* known = source->GetSuspectPage()->Revealed().front();
    const SuspectAttributeValue* numeric = nullptr;
    // An attribute and value that really belong together are needed, so that a bad record is wrong
    // in just the one place its row is about.
    const SuspectAttributeValue* enumerated = nullptr;
    for (const auto& v : known->AttributeValues()) {
        if (v->mAttribute->type == ATTRIBUTE_NUMERIC && !numeric) numeric = v.get();
        if (v->mAttribute->type == ATTRIBUTE_ENUMERATED && !enumerated) enumerated = v.get();
    }
    ASSERT_TRUE(numeric && enumerated);
    const ClueDef* valueClue = data->ValueClues.front();

    // One good suspect record with its first attribute record chosen by the case.
    auto suspect = [&](Bytes& b, int gender, int cell, int32_t attribute, int32_t value, int32_t alternate,
                       int32_t state) {
        // Writes one suspect record: two strings, five bytes, the portrait cell, the serial, the
        // number of attribute records, and one such record of five integers. The count of suspects
        // is not part of it, so each row writes that first.
        b.Text("Ida");
        b.Text("Marsh");
        b.Byte(gender);
        b.Byte(0);
        b.Byte(1);
        b.Byte(0);
        b.Byte(1);
        b.Int(cell);
        b.Int(known->mSerial);
        b.Int(1);
        for (int32_t v : {attribute, value, alternate, 42, state}) b.Int(v);
    };
    const int32_t enumSerial = enumerated->mAttribute->serial;
    const int32_t enumValue = enumerated->mValue->serial;
    // The tag picks the reader, and read is the result expected of it. A null box means that no
    // message may appear. The payload writes only what comes after the tag and the length.
    struct Case {
        const char* what;
        int32_t tag;
        std::function<void(Bytes&)> payload;
        bool read;
        const char* box;
    };
    const std::vector<Case> cases = {
        {"unknown crime", SAVE_BLOCK_CRIME_INFO,
         [](Bytes& b) {
             // The crime serial matches nothing in the data. The second of the three strings is
             // the intro, which must not reach the case when the block is refused.
             b.Int(9999);
             b.Int(0);
             b.Text("");
             b.Text("intro");
             b.Text("");
         },
         false, "(Save file corrupt) Unknown Crime type or location in crime info block"},
        {"a case data without locations: a crime without a scene", SAVE_BLOCK_CRIME_INFO,
         [&](Bytes& b) {
             // A known crime with location 0 is accepted: the case gets its crime and intro, and
             // its location stays null.
             b.Int(data->Crimes.front()->serial);
             b.Int(0);
             b.Text("");
             b.Text("intro");
             b.Text("");
         },
         true, nullptr},
        {"unknown attribute", SAVE_BLOCK_SUSPECTS,
         [&](Bytes& b) {
             b.Int(1);
             suspect(b, 1, 3, 9999, 0, 0, 0);
         },
         false, "suspect - (Save file corrupt)Invalid Attribute Info ID"},
        {"enumerated without a value", SAVE_BLOCK_SUSPECTS,
         [&](Bytes& b) {
             b.Int(1);
             // The attribute is enumerated and the state is 1, but value 0 names no value, so the
             // record contradicts itself.
             suspect(b, 1, 3, enumSerial, 0, 0, 1);
         },
         false, "suspect - (Save file corrupt)Inconsistancies found in suspect attribute"},
        {"alternate state without an alternate", SAVE_BLOCK_SUSPECTS,
         [&](Bytes& b) {
             b.Int(1);
             // The value is good this time, but state 2 calls for an alternate and the alternate
             // is 0.
             suspect(b, 1, 3, enumSerial, enumValue, 0, 2);
         },
         false, "suspect - (Save file corrupt)Inconsistancies found in suspect attribute"},
        {"a state no save has", SAVE_BLOCK_SUSPECTS,
         [&](Bytes& b) {
             b.Int(1);
             suspect(b, 1, 3, enumSerial, enumValue, 0, 5);
         },
         false, "suspect - (Save file corrupt)Inconsistancies found in suspect attribute"},
        {"portrait past the sheet", SAVE_BLOCK_SUSPECTS,
         [&](Bytes& b) {
             b.Int(1);
             // The attribute record is the good one, so cell 50 alone makes the block fail, where
             // 3 passes in other rows.
             suspect(b, 1, 50, enumSerial, enumValue, 0, 1);
         },
         false, "Error reading suspects block."},
        {"no such gender", SAVE_BLOCK_SUSPECTS,
         [&](Bytes& b) {
             b.Int(1);
             suspect(b, 9, 3, enumSerial, enumValue, 0, 1);
         },
         false, "Error reading suspects block."},
        {"negative count", SAVE_BLOCK_SUSPECTS, [&](Bytes& b) { b.Int(-3); }, false, "Error reading suspects block."},
        {"more suspects than the block holds", SAVE_BLOCK_SUSPECTS,
         [&](Bytes& b) {
             // The count is only an upper limit: the reader stops where the block ends, keeps the
             // one whole suspect and reports success. A negative count, as in the row above, is an
             // error instead.
             b.Int(1000000);
             suspect(b, 0, 3, enumSerial, enumValue, 0, 1);
         },
         true, nullptr},
        {"perp of no suspect", SAVE_BLOCK_PERPS,
         [](Bytes& b) {
             b.Int(1);
             b.Int(424242);
             b.Text("Perp 1");
             for (int i = 0; i < 4; ++i) b.Byte(1);
             b.Int(0);
             b.Int(0);
         },
         false, "(Save file corrupt) Could not locate suspect for perp"},
        {"unknown perp clue", SAVE_BLOCK_PERP_CLUES,
         [&](Bytes& b) {
             // Two counts come first, 2 and 0, then the serials. The first serial is real and the
             // second is not, so the reader fails halfway with one clue already given.
             b.Int(2);
             b.Int(0);
             b.Int(valueClue->serial);
             b.Int(999999);
         },
         false, "(Save file corrupt) Unable to locate perp clue"},
        {"a clue of no kind", SAVE_BLOCK_CLUES,
         [](Bytes& b) {
             // Each clue is a text followed by its type. The first one is good, yet the unknown
             // type 42 in the second leaves the page with no clues at all.
             b.Int(2);
             b.Text("a");
             b.Int(1);
             b.Text("b");
             b.Int(42);
         },
         false, "Error reading clue block."},
        {"a clue cut off", SAVE_BLOCK_CLUES,
         [](Bytes& b) {
             // The second clue has its text but the block ends before its type. Unlike an unknown
             // type, this counts as success, and the whole clue before it is kept.
             b.Int(2);
             b.Text("whole");
             b.Int(1);
             b.Text("cut");
         },
         true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner scope ends the writer's life before the same path is opened for reading.
            SaveFile out;
            ASSERT_TRUE(out.OpenForWrite(PathOf("bad.sav")));
            out.BeginBlock(c.tag, 0);
            Bytes b{&out};
            c.payload(b);
            // The length this block really has.
            std::vector<uint8_t> bytes = out.Bytes();
            const int32_t length = int32_t(bytes.size() - 8);
            // The length sits in bytes 4 to 7, lowest byte first, and was written as 0. The row
            // with a negative count has a 4-byte payload, so its file is 12 bytes long and these
            // become 4, 0, 0, 0.
            for (int i = 0; i < 4; ++i) bytes[4 + i] = uint8_t(uint32_t(length) >> (8 * i));
            // The bytes were copied beforehand, so abandoning the block does not affect them.
            // Whatever Close leaves at this path is replaced by the patched copy.
            out.AbandonBlock();
            (void)out.Close();
            ASSERT_TRUE(WriteFileAtomically(PathOf("bad.sav"), bytes));
        }
        const size_t boxesBefore = Boxes().size();
        CaseFile target(nullptr, data.get());
        SaveFile in;
        ASSERT_TRUE(in.OpenForRead(PathOf("bad.sav")));
        bool read = false;
        switch (c.tag) {
        case SAVE_BLOCK_CRIME_INFO: read = in.ReadCrimeInfoBlock(&target); break;
        case SAVE_BLOCK_SUSPECTS: read = in.ReadSuspectsBlock(target.GetSuspectPage()); break;
        // The source's suspect page is passed because the target has no suspects. The lookup thus
        // fails among real suspects and not merely on an empty page.
        case SAVE_BLOCK_PERPS: read = in.ReadPerpsBlock(target.GetInfoPage(), source->GetSuspectPage()); break;
        case SAVE_BLOCK_PERP_CLUES: read = in.ReadPerpCluesBlock(target.GetInfoPage()); break;
        case SAVE_BLOCK_CLUES: read = in.ReadCluesBlock(target.GetCluePage()); break;
        }
        EXPECT_EQ(read, c.read);
        const std::vector<std::string> boxes = Boxes();
        if (c.box) {
            // This has to be fatal, since the next line takes the last element of the list.
            ASSERT_EQ(boxes.size(), boxesBefore + 1);
            EXPECT_EQ(boxes.back(), c.box);
        } else {
            EXPECT_EQ(boxes.size(), boxesBefore);
        }
        // What each reader leaves behind.
        switch (c.tag) {
        case SAVE_BLOCK_CRIME_INFO:
            EXPECT_EQ(target.Crime(), c.read ? data->Crimes.front().get() : nullptr);
            EXPECT_EQ(target.CrimeLocation(), nullptr);
            EXPECT_EQ(target.IntroText(), c.read ? "intro" : "");
            break;
        case SAVE_BLOCK_SUSPECTS:
            EXPECT_EQ(target.GetSuspectPage()->AllSuspects().size(), c.read ? 1u : 0u);
            break;
        case SAVE_BLOCK_PERPS:
            EXPECT_TRUE(target.GetInfoPage()->All().empty());
            break;
        case SAVE_BLOCK_PERP_CLUES:  // the clues before the bad one stay
            ASSERT_EQ(target.GetInfoPage()->Given().size(), 1u);
            // Notes are built up from the texts of the clues given, so with one clue left they
            // equal that clue's text exactly.
            EXPECT_EQ(target.GetInfoPage()->Notes(), valueClue->text);
            break;
        case SAVE_BLOCK_CLUES:
            ASSERT_EQ(target.GetCluePage()->Clues().size(), c.read ? 1u : 0u);
            if (c.read) {
                EXPECT_EQ(target.GetCluePage()->Clues()[0]->Text(), "whole");
            }
            break;
        }
    }
}

TEST_F(CaseSaveTest, APerpBlockThatFailsLeavesTheSuspectsAlone) {
    // The first record is good, the second names an attribute its perpetrator lacks.
    std::unique_ptr<CaseFile> c = PlayedCase(21);
    const InfoPage& info = *c->GetInfoPage();
    ASSERT_GE(info.All().size(), 2u);
    // The last record in the block is taken to belong to the last undiscovered perpetrator or, if
    // all are discovered, to the last discovered one. It must have attribute clues, or the block
    // would not end in an attribute record.
    const Perpetrator* last = info.Undiscovered().empty() ? info.Discovered().back() : info.Undiscovered().back();
    ASSERT_FALSE(last->AttributeClues().empty());
    ASSERT_TRUE(WriteCase(*c, PathOf("case.sav")));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(PathOf("case.sav"), bytes));

    bool allRead = false;
    // The undamaged file has to load first, so that the failure further down can only come from
    // the changed bytes.
    std::unique_ptr<CaseFile> loaded = ReadCase(PathOf("case.sav"), &allRead);
    ASSERT_TRUE(allRead);
    // Break the last attribute record of the perpetrators block.
    SaveFile find;
    ASSERT_TRUE(find.OpenForRead(PathOf("case.sav")));
    ASSERT_EQ(find.FindBlock(SAVE_BLOCK_PERPS), SaveFile::Search::Found);
    // An attribute record is three 32-bit integers, 12 bytes, with the attribute's serial first.
    // With a payload at 1000 and a length of 500, the last record starts at 1488.
    const size_t lastRecord = find.BlockPayload() + size_t(find.BlockLength()) - 12;
    // Overwrites the serial with 127, lowest byte first. The length of the block is unchanged, so
    // the file stays well formed and only the attribute lookup fails.
    for (int i = 0; i < 4; ++i) bytes[lastRecord + i] = i == 0 ? 0x7f : 0;
    ASSERT_TRUE(WriteFileAtomically(PathOf("broken.sav"), bytes));

    CaseFile target(nullptr, data.get());
    SaveFile in;
    ASSERT_TRUE(in.OpenForRead(PathOf("broken.sav")));
    ASSERT_TRUE(in.ReadSuspectsBlock(target.GetSuspectPage()));
    // Suspects and perpetrators go into the same target, so anything the good first record did to
    // a suspect before the failure would be seen below.
    EXPECT_FALSE(in.ReadPerpsBlock(target.GetInfoPage(), target.GetSuspectPage()));
    EXPECT_EQ(Boxes().back(), "(Save file corrupt) Perp Attribute not found");
    EXPECT_TRUE(target.GetInfoPage()->All().empty());
    for (const Suspect* s : target.GetSuspectPage()->AllSuspects()) {
        // The played case had a suspect charged, so a reader that applied records as it went could
        // leave a link or a charge behind. The suspects must look as if the block had never been
        // read.
        EXPECT_EQ(s->mPerpetrator, nullptr);
        EXPECT_FALSE(s->mCharged);
    }
    EXPECT_FALSE(target.GetSuspectPage()->DnaAvailable());
}

} // namespace
} // namespace Sexy
