// Save-file reader on arbitrary bytes: the block finder, the header reader and the header rewrite.
// A found block must lie inside the file and reads must stay inside it; a rewrite must keep every
// other block byte for byte and read back as the profile it wrote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "framework/app/Paths.h"
#include "investigation/SaveFile.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Sexy;
    static const std::string path = ScratchFile();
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
