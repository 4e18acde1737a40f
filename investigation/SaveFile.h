#pragma once
// One profile's save file: tagged, length-prefixed blocks, little-endian, no padding. A reader
// finds its block by tag, so blocks may come in any order and unknown ones are skipped.
//
// The file is read whole into memory when opened; what is written is kept in memory and put on
// disk atomically (temporary file, then rename) when the file is closed, so a crash or a full disk
// never leaves a torn save.
#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {

class PlayerProfile;

// The saves folder ("saves/" under the game's data folder, created when missing; the data folder
// itself when it cannot be made), ending with a separator.
std::string GetSavesFolder();
// Erases a string's whole contents.
void ClearString(std::string& text);

enum SaveBlockTag : int32_t {
    SAVE_BLOCK_HEADER = 0xFFF0,
    SAVE_BLOCK_MAP = 0xFFF1,
    SAVE_BLOCK_CRIME_INFO = 0xFFF2,
    SAVE_BLOCK_SUSPECTS = 0xFFF3,
    SAVE_BLOCK_PERPS = 0xFFF4,
    SAVE_BLOCK_PERP_CLUES = 0xFFF5,
    SAVE_BLOCK_CLUES = 0xFFF6,
};

class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool OpenForWrite(const std::string& path);  // created or emptied
    bool OpenForUpdate(const std::string& path); // must exist; read and written
    bool OpenForRead(const std::string& path);   // must exist
    // Writes what changed (atomically) and closes. False when the write failed. A file left to
    // close by itself (destruction, another open) shows the failure to the player instead.
    [[nodiscard]] bool Close();
    bool IsOpen() const { return mMode != Mode::Closed; }
    const std::string& Path() const { return mPath; }

    // --- primitives. Reads at the end of the file give 0, false or what was read so far.
    void WriteInt32(int32_t value);
    void WriteByte(int8_t value);
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteString(const std::string& text); // bytes and a NUL
    void WriteBytes(const uint8_t* bytes, size_t count);
    int32_t ReadInt32();
    int8_t ReadByte();
    bool ReadBool() { return ReadByte() != 0; }
    std::string ReadString();
    std::vector<uint8_t> ReadBytes(size_t count);
    bool AtEnd() const { return mPos >= mData.size(); }

    // --- blocks
    bool WriteHeaderBlock(const PlayerProfile* profile);
    bool ReadHeaderBlock(PlayerProfile* profile);
    // Rewrites the header in place of the old one, keeping every other block; the file is
    // renamed after the profile's name (its save-file name is made again).
    bool ReplaceHeaderBlock(PlayerProfile* profile);

    // Moves to the payload of the first block with the tag; false when there is none. A length
    // that is negative or runs past the end of the file ends the search: the file is corrupt
    // from there on.
    bool FindBlock(int32_t tag, size_t* payloadStart = nullptr, int32_t* length = nullptr);
    // Prepares a block: moves to the end and writes the tag and length.
    void BeginBlock(int32_t tag, int32_t length);

private:
    enum class Mode { Closed, Read, Write, Update };
    bool Open(const std::string& path, Mode mode);
    void ReadHeaderFields(PlayerProfile* profile);
    void WriteHeaderFields(const PlayerProfile& profile);
    void CloseOrReport();

    std::string mPath;
    Mode mMode = Mode::Closed;
    std::vector<uint8_t> mData;
    size_t mPos = 0;
    bool mDirty = false;
};

} // namespace Sexy
