// Save-file reader on arbitrary bytes: the block finder, the header reader and the header rewrite,
// then every case block into a fresh case file and map made from the shipped case data. A found
// block must lie inside the file and reads must stay inside it; a rewrite must keep every other
// block byte for byte and read back as the profile it wrote; whatever case a file gives, once
// written it must read back whole and write the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/app/Paths.h"
#include "framework/resources/XMLParser.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/map/CityMap.h"
#include "model/PlayerProfile.h"

namespace {

std::string ScratchFile() {
    // tmpfs when there is one: the atomic writer's fsync is then free.
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/savefuzz-XXXXXX");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) __builtin_trap();
    close(fd);
    return name.data();
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Everything of a block but its header, to compare a file before and after a rewrite.
std::vector<std::vector<uint8_t>> OtherBlocks(Sexy::SaveFile& file) {
    std::vector<std::vector<uint8_t>> blocks;
    for (int32_t tag = Sexy::SAVE_BLOCK_MAP; tag <= Sexy::SAVE_BLOCK_MAP_SCENES; ++tag) {
        if (file.FindBlock(tag) == Sexy::SaveFile::Search::Found) blocks.push_back(file.ReadBytes(file.Remaining()));
        else blocks.emplace_back();
    }
    return blocks;
}

bool LoadCaseData() {
    std::ifstream in(PELLORIN_SOURCE_DIR "/assets/properties/Quellory.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Sexy::XMLParser parser;
    if (!parser.OpenBuffer(text.str())) return false;
    Sexy::ReadCaseDatabase(Sexy::CaseData(), parser);
    return !Sexy::CaseData().MapLocations.empty();
}

// Reads the case blocks in the controller's order, each even when one before failed.
void ReadCase(Sexy::SaveFile& file, Sexy::CityMap& map, Sexy::CaseFile& caseFile, bool* all) {
    bool ok = file.ReadMapBlock(&map);
    ok = file.ReadCrimeInfoBlock(&caseFile) && ok;
    ok = file.ReadSuspectsBlock(caseFile.GetSuspectPage()) && ok;
    ok = file.ReadPerpsBlock(caseFile.GetInfoPage(), caseFile.GetSuspectPage()) && ok;
    ok = file.ReadPerpCluesBlock(caseFile.GetInfoPage()) && ok;
    ok = file.ReadCluesBlock(caseFile.GetCluePage()) && ok;
    if (all) *all = ok;
}

std::vector<uint8_t> WriteCase(const std::string& path, const Sexy::CityMap& map, const Sexy::CaseFile& caseFile) {
    Sexy::SaveFile file;
    Check(file.OpenForWrite(path));
    Check(file.WriteMapBlock(&map) && file.WriteCrimeInfoBlock(&caseFile) &&
          file.WriteSuspectsBlock(caseFile.GetSuspectPage()) && file.WritePerpsBlock(caseFile.GetInfoPage()) &&
          file.WritePerpCluesBlock(caseFile.GetInfoPage()) && file.WriteCluesBlock(caseFile.GetCluePage()));
    std::vector<uint8_t> bytes = file.Bytes();
    Check(file.Close());
    return bytes;
}

// Every suspect in exactly one of the revealed and hidden lists; every perpetrator's suspect on
// the page and pointing back at it.
void CheckPages(const Sexy::CaseFile& caseFile) {
    const Sexy::SuspectPage& page = *caseFile.GetSuspectPage();
    Check(page.AllSuspects().size() == page.Revealed().size() + page.Hidden().size());
    for (const Sexy::Perpetrator* perp : caseFile.GetInfoPage()->All()) {
        Check(perp->mSuspect != nullptr && perp->mSuspect->mPerpetrator == perp);
        Check(page.FindSuspectBySerial(perp->mSuspect->mSerial) != nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Sexy;
    static const std::string path = ScratchFile();
    static const std::string copy = ScratchFile();
    static const bool dataLoaded = LoadCaseData();
    Check(dataLoaded);
    const std::vector<uint8_t> bytes(data, data + size);
    if (!WriteFileAtomically(path, bytes)) return 0;

    SaveFile file;
    Check(file.OpenForRead(path));
    for (int32_t tag = SAVE_BLOCK_HEADER; tag <= SAVE_BLOCK_MAP_SCENES; ++tag) {
        if (file.FindBlock(tag) != SaveFile::Search::Found) continue;
        Check(file.BlockPayload() <= size && file.BlockLength() >= 0);
        Check(file.BlockPayload() + file.Remaining() <= size);
        // Strings and numbers in turn, as the records are: each step takes something and none
        // leaves the block.
        size_t remaining = file.Remaining();
        while (!file.AtEnd()) {
            const std::string text = file.ReadString();
            Check(text.size() <= remaining);
            file.ReadInt32();
            Check(file.Remaining() < remaining);
            remaining = file.Remaining();
        }
        Check(file.ReadByte() == 0 && file.Overrun());
    }
    PlayerProfile profile;
    const bool hadHeader = file.ReadHeaderBlock(&profile);
    const auto blocksBefore = OtherBlocks(file);

    {
        CityMap map(nullptr);
        CaseFile caseFile(nullptr);
        ReadCase(file, map, caseFile, nullptr);
        CheckPages(caseFile);
        const std::vector<uint8_t> first = WriteCase(copy, map, caseFile);
        SaveFile again;
        Check(again.OpenForRead(copy));
        CityMap map2(nullptr);
        CaseFile caseFile2(nullptr);
        bool all = false;
        ReadCase(again, map2, caseFile2, &all);
        Check(all);
        CheckPages(caseFile2);
        Check(WriteCase(copy, map2, caseFile2) == first);
        (void)again.Close();
    }
    (void)file.Close();

    if (!hadHeader) return 0;
    SaveFile update;
    Check(update.OpenForUpdate(path));
    profile.reputation = profile.reputation < 1000000 ? profile.reputation + 1 : 0;
    if (update.ReplaceHeaderBlock(&profile)) {
        Check(update.Close());
        SaveFile again;
        Check(again.OpenForRead(path));
        PlayerProfile reread;
        Check(again.ReadHeaderBlock(&reread));
        Check(reread.name == profile.name);
        Check(reread.reputation == profile.reputation);
        Check(OtherBlocks(again) == blocksBefore);
        (void)again.Close();
    } else {
        (void)update.Close();
    }
    return 0;
}
