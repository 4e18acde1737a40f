#pragma once
// One profile's save file: tagged, length-prefixed blocks, little-endian, no padding. A reader
// finds its block by tag, so blocks may come in any order and unknown ones are skipped.
//
// The file is read whole into memory when opened; what is written is kept in memory and put on
// disk atomically (temporary file, then rename) when the file is closed, so a crash or a full disk
// never leaves a torn save, and a save that failed halfway leaves the previous file as it was.
//
// The case blocks (map, crime, suspects, perpetrators, their clues, clues) are written and read
// by CaseSerializer; the methods here only hand them over.
#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {

class CaseFile;
class CityMap;
class CluePage;
class InfoPage;
class PlayerProfile;
class SuspectPage;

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
    // The exact scene and name of every marker of the map block. Files without it still load:
    // the markers then draw their scenes again.
    SAVE_BLOCK_MAP_SCENES = 0xFFF7,
};

class SaveFile {
public:
    enum class Search { Found, Missing, Corrupt };

    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool OpenForWrite(const std::string& path);  // created or emptied when closed
    bool OpenForUpdate(const std::string& path); // must exist; read and written
    bool OpenForRead(const std::string& path);   // must exist
    // Writes what changed (atomically) and closes. False when the write failed or a block could
    // not be written whole: the file on disk is then left as it was. A file left to close by
    // itself (destruction, another open) shows the failure to the player instead.
    [[nodiscard]] bool Close();
    bool IsOpen() const { return mMode != Mode::Closed; }
    bool IsWritable() const { return mMode == Mode::Write || mMode == Mode::Update; }
    const std::string& Path() const { return mPath; }
    // A block could not be written: closing will not touch the disk.
    bool Failed() const { return mFailed; }
    const std::vector<uint8_t>& Bytes() const { return mData; }

    // --- primitives. Reads stop at the end of the current block (or of the file when no block
    // was found): past it they give 0, false or what was read so far, and mark an overrun.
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
    bool AtEnd() const { return mPos >= Limit(); }
    // A read ran into the end of the block: the record being read is cut.
    bool Overrun() const { return mOverrun; }
    size_t Remaining() const { return mPos < Limit() ? Limit() - mPos : 0; }

    // --- blocks
    // Moves to the payload of the first block with the tag; reads are then held inside it. A
    // block that runs past the end of the file is cut there. A negative length in a file that
    // has shown itself a save file is corruption; in any other file there is no block at all.
    Search FindBlock(int32_t tag);
    // The payload of the block last found: its offset and its stated length.
    size_t BlockPayload() const { return mBlockPayload; }
    int32_t BlockLength() const { return mBlockLength; }
    // Frees reads from the last block's bounds (to the whole file).
    void Unbound();

    // Starts a block at the end of the file: the tag and the payload length it promises.
    void BeginBlock(int32_t tag, int32_t length);
    // Checks that the payload written since BeginBlock is as long as promised; when it is not the
    // block is taken out again and the file is marked failed.
    bool EndBlock();
    // Takes out the block begun last and marks the file failed.
    void AbandonBlock();

    bool WriteHeaderBlock(const PlayerProfile* profile);
    bool ReadHeaderBlock(PlayerProfile* profile);
    // Rewrites the header in place of the old one, keeping every other block, at the path the file
    // was opened with. Written through a temporary file: on failure the file stays as it was.
    bool ReplaceHeaderBlock(PlayerProfile* profile);

    // --- case blocks (see CaseSerializer)
    // The map block, followed by the block that keeps every marker's exact scene.
    bool WriteMapBlock(const CityMap* map);
    bool ReadMapBlock(CityMap* map);
    bool WriteCrimeInfoBlock(const CaseFile* caseFile);
    bool ReadCrimeInfoBlock(CaseFile* caseFile);
    bool WriteSuspectsBlock(const SuspectPage* page);
    bool ReadSuspectsBlock(SuspectPage* page);
    bool WritePerpsBlock(const InfoPage* page);
    bool ReadPerpsBlock(InfoPage* page, SuspectPage* suspects);
    bool WritePerpCluesBlock(const InfoPage* page);
    bool ReadPerpCluesBlock(InfoPage* page);
    bool WriteCluesBlock(const CluePage* page);
    bool ReadCluesBlock(CluePage* page);

    // Shows a failure to the player ("FATAL ERROR" box); nothing without an application.
    static void ShowError(const std::string& text);

private:
    enum class Mode { Closed, Read, Write, Update };
    bool Open(const std::string& path, Mode mode);
    void ReadHeaderFields(PlayerProfile* profile);
    void WriteHeaderFields(const PlayerProfile& profile);
    void CloseOrReport();
    size_t Limit() const { return mBounded ? mLimit : mData.size(); }

    std::string mPath;
    Mode mMode = Mode::Closed;
    std::vector<uint8_t> mData;
    size_t mPos = 0;
    size_t mLimit = 0;
    bool mBounded = false;
    bool mOverrun = false;
    bool mDirty = false;
    bool mFailed = false;
    size_t mBlockPayload = 0;
    int32_t mBlockLength = 0;
    size_t mOpenBlockStart = 0; // where the block being written begins
    bool mBlockOpen = false;
};

} // namespace Sexy
