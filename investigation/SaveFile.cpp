/*
 * Keeps one save file as a byte buffer in memory, with a single position shared by reads and
 * writes. Opening fills or empties the buffer, FindBlock or BeginBlock places the position, the
 * primitives move it on, and Close writes the buffer out when something changed. Writing a block
 * means BeginBlock, the fields, then EndBlock, which compares the real length with the promised
 * one. A mismatch sets a failure mark that lasts until the file is closed, and Close then writes
 * nothing. ReplaceHeaderBlock goes its own way: it builds a new image of the file and writes it at
 * once.
 */
#include "investigation/SaveFile.h"

#include "framework/app/Paths.h"
#include "framework/app/SexyAppBase.h"
#include "investigation/CaseSerializer.h"
#include "model/PlayerProfile.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Sexy {
namespace {

// The header's payload: three flags, the name and its NUL, eleven int32 and 32 bytes.
int32_t HeaderLength(const PlayerProfile& p) { return int32_t(p.name.size()) + 80; }

// Relies on the tags being consecutive, 0xFFF0 to 0xFFF7. A new tag has to extend this range, or
// FindBlock will not take it as a sign of a save file.
bool IsSaveTag(int32_t tag) { return tag >= SAVE_BLOCK_HEADER && tag <= SAVE_BLOCK_MAP_SCENES; }

// The caller must have checked that four bytes are there. Each byte is widened to unsigned before
// the shift, since shifting a promoted int by 24 could run into the sign bit. Bytes F1 FF 00 00
// give 0xFFF1.
int32_t Int32At(const std::vector<uint8_t>& data, size_t pos) {
    return int32_t(uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16 |
                   uint32_t(data[pos + 3]) << 24);
}

} // namespace

std::string GetSavesFolder() {
    std::string dataFolder = AppDataFolderPath();
    std::string saves = dataFolder + "saves/";
    if (!DirectoryExists(saves)) CreateDirectoryPath(saves);
    if (!DirectoryExists(saves)) return dataFolder;
    return saves;
}

void ClearString(std::string& text) { text.clear(); }

void SaveFile::ShowError(const std::string& text) {
    if (gSexyAppBase) gSexyAppBase->ShowErrorBox(text);
}

SaveFile::~SaveFile() { CloseOrReport(); }

void SaveFile::CloseOrReport() {
    // A caller that lets the file close by itself still hears when the save did not reach the disk.
    if (!Close()) ShowError("Error writing header block.");
}

bool SaveFile::Open(const std::string& path, Mode mode) {
    // Has to come before mPath changes: the previous file may still have bytes to write, and Close
    // writes them to mPath. It also leaves the mode at Closed, so an early return below means no
    // file is open.
    CloseOrReport();
    mPath = path;
    mData.clear();
    mPos = 0;
    mBounded = false;
    mOverrun = false;
    mDirty = false;
    mFailed = false;
    mBlockOpen = false;
    try {
        if (mode == Mode::Write) {
            // The file is put on disk when it closes; a folder that is not there fails now.
            const std::string folder = path.substr(0, path.find_last_of('/') + 1);
            // For "saves/a.dat" the folder is "saves/". Without a slash find_last_of gives npos,
            // npos + 1 wraps to 0, and the empty folder skips the folder check.
            if (path.empty() || (!folder.empty() && !DirectoryExists(folder)) || DirectoryExists(path)) return false;
            mMode = mode;
            // Marked as changed at once, so the file is created or emptied on closing even when
            // nothing was written.
            mDirty = true;
            return true;
        }
        if (!FileExists(path) || !ReadFileBytes(path, mData)) {
            mData.clear();
            return false;
        }
    } catch (const std::exception&) {
        mData.clear();
        ShowError("Error opening savefile.");
        return false;
    }
    mMode = mode;
    return true;
}

bool SaveFile::OpenForWrite(const std::string& path) { return Open(path, Mode::Write); }
bool SaveFile::OpenForUpdate(const std::string& path) { return Open(path, Mode::Update); }
bool SaveFile::OpenForRead(const std::string& path) { return Open(path, Mode::Read); }

bool SaveFile::Close() {
    if (mMode == Mode::Closed) return true;
    // A block still open is held to its promised length like any other.
    if (mBlockOpen) EndBlock();
    // Read after EndBlock, because a block of the wrong length sets mFailed there; that is why its
    // return value can be ignored.
    bool ok = !mFailed;
    if (ok && mDirty && IsWritable()) ok = WriteFileAtomically(mPath, mData);
    mMode = Mode::Closed;
    mData.clear();
    mPos = 0;
    mBounded = false;
    mDirty = false;
    mFailed = false;
    mBlockOpen = false;
    return ok;
}

// ---------------------------------------------------------------- primitives

void SaveFile::WriteBytes(const uint8_t* bytes, size_t count) {
    if (!IsWritable() || count == 0) return;
    if (mPos + count > mData.size()) mData.resize(mPos + count);
    std::copy(bytes, bytes + count, mData.begin() + std::ptrdiff_t(mPos));
    mPos += count;
    mDirty = true;
}

void SaveFile::WriteInt32(int32_t value) {
    uint32_t v = uint32_t(value);
    const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    WriteBytes(bytes, 4);
}

void SaveFile::WriteByte(int8_t value) {
    const uint8_t byte = uint8_t(value);
    WriteBytes(&byte, 1);
}

// The text must hold no NUL of its own: ReadString would stop there and the rest would be read as
// the next fields.
void SaveFile::WriteString(const std::string& text) {
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    WriteByte(0);
}

int32_t SaveFile::ReadInt32() {
    // A partial number is not put together: with 2 bytes left both are skipped, so the next reads
    // find the end too instead of picking up stray bytes. The max keeps a position already past
    // the limit from moving back.
    if (Remaining() < 4) {
        mPos = std::max(mPos, Limit());
        mOverrun = true;
        return 0;
    }
    int32_t v = Int32At(mData, mPos);
    mPos += 4;
    return v;
}

int8_t SaveFile::ReadByte() {
    if (AtEnd()) {
        mOverrun = true;
        return 0;
    }
    return int8_t(mData[mPos++]);
}

std::string SaveFile::ReadString() {
    std::string text;
    while (!AtEnd()) {
        char c = char(mData[mPos++]);
        if (c == '\0') return text;
        text += c;
    }
    mOverrun = true;  // no NUL before the end: the string is cut
    return text;
}

std::vector<uint8_t> SaveFile::ReadBytes(size_t count) {
    const size_t available = std::min(count, Remaining());
    std::vector<uint8_t> bytes(mData.begin() + std::ptrdiff_t(mPos),
                               mData.begin() + std::ptrdiff_t(mPos + available));
    mPos += available;
    if (available < count) mOverrun = true;
    return bytes;
}

// ---------------------------------------------------------------- blocks

SaveFile::Search SaveFile::FindBlock(int32_t tag) {
    mBounded = false;
    mOverrun = false;
    if (!IsOpen()) return Search::Missing;
    const size_t size = mData.size();
    size_t pos = 0;
    bool sawSaveBlock = false;
    while (pos + 8 <= size) {
        const int32_t blockTag = Int32At(mData, pos);
        const int32_t blockLength = Int32At(mData, pos + 4);
        pos += 8;
        if (blockLength < 0) {
            // Going back would loop for ever. In a file that is not a save at all this is just
            // noise, and such a file must stay silent.
            mPos = size;
            return (sawSaveBlock || IsSaveTag(blockTag)) ? Search::Corrupt : Search::Missing;
        }
        if (blockTag == tag) {
            mBlockPayload = pos;
            mBlockLength = blockLength;
            // mBlockLength keeps the stated length while mLimit is cut to the data. A payload at 8
            // that states 100 bytes in a 60-byte file ends at 60; it still counts as Found, and
            // reads beyond that mark an overrun.
            mLimit = std::min(pos + size_t(blockLength), size);
            mBounded = true;
            mPos = pos;
            return Search::Found;
        }
        sawSaveBlock = sawSaveBlock || IsSaveTag(blockTag);
        if (size_t(blockLength) > size - pos) break;  // cut off: nothing can follow it
        pos += size_t(blockLength);
    }
    // Leaves the position at the end, so a caller that reads anyway gets zeros and an overrun
    // instead of another block's bytes.
    mPos = size;
    return Search::Missing;
}

// Leaves the position where it is. The overrun mark goes as well, so Overrun has to be asked
// before this call.
void SaveFile::Unbound() {
    mBounded = false;
    mOverrun = false;
}

void SaveFile::BeginBlock(int32_t tag, int32_t length) {
    mBounded = false;
    // An earlier read may have left the position in the middle. One start is remembered, so a
    // block must be ended or abandoned before the next begins.
    mPos = mData.size();
    mOpenBlockStart = mPos;
    mBlockOpen = IsWritable();
    WriteInt32(tag);
    WriteInt32(length);
}

bool SaveFile::EndBlock() {
    if (!mBlockOpen) return false;
    const int32_t promised = Int32At(mData, mOpenBlockStart + 4);
    // The 8 bytes of tag and length are not payload. A header for a three-letter name promises 83;
    // begun at 0 it must leave the buffer 91 bytes long, and 91 - 0 - 8 matches.
    const size_t written = mData.size() - mOpenBlockStart - 8;
    if (promised < 0 || written != size_t(promised)) {
        AbandonBlock();
        return false;
    }
    mBlockOpen = false;
    return true;
}

// Cutting the buffer at the start of the block removes just that block, since blocks are appended.
// The failure mark also holds back the blocks already written whole.
void SaveFile::AbandonBlock() {
    if (mBlockOpen) {
        mData.resize(mOpenBlockStart);
        mPos = mData.size();
    }
    mBlockOpen = false;
    mFailed = true;
}

// ---------------------------------------------------------------- header

bool SaveFile::WriteHeaderBlock(const PlayerProfile* p) {
    if (!p || !IsWritable()) return false;
    try {
        WriteHeaderFields(*p);
        if (EndBlock()) return true;
    } catch (const std::exception&) {
        AbandonBlock();
    }
    ShowError("Error writing header block.");
    return false;
}

void SaveFile::WriteHeaderFields(const PlayerProfile& profile) {
    const PlayerProfile* p = &profile;
    // HeaderLength must match the fields below byte for byte: a field added here without changing
    // its 80 makes EndBlock reject the header. The order must match ReadHeaderFields, as no field
    // carries a tag. The block is left open for the caller to end.
    BeginBlock(SAVE_BLOCK_HEADER, HeaderLength(*p));
    WriteBool(p->reservedFlag);
    WriteBool(p->caseInProgress);
    WriteBool(p->continueBlocked);
    WriteString(p->name);
    for (int32_t v : {p->reputation, p->casesStarted, p->highestRank, p->reputationAtCaseStart, p->caseTimeLimitMs,
                      p->caseTimeLeftMs, p->locationsEntered, p->cluesFound, p->perpsConvicted, p->innocentsAccused,
                      p->breakthroughsAvailable})
        WriteInt32(v);
    WriteBool(p->suspectFled);
    WriteBool(p->showTutorial);
    for (bool pending : p->tipPending) WriteBool(pending);
}

bool SaveFile::ReadHeaderBlock(PlayerProfile* p) {
    if (!p) return false;
    const Search found = FindBlock(SAVE_BLOCK_HEADER);
    if (found == Search::Missing) return false;
    if (found == Search::Corrupt) {
        ShowError("Error reading header block.");
        return false;
    }
    try {
        ReadHeaderFields(p);
    } catch (const std::exception&) {
        Unbound();
        ShowError("Error reading header block.");
        return false;
    }
    Unbound();
    return true;
}

// Running out of data is no failure here: missing numbers become 0, missing flags false, and a
// name without its NUL keeps what was read.
void SaveFile::ReadHeaderFields(PlayerProfile* p) {
    p->reservedFlag = ReadBool();
    p->caseInProgress = ReadBool();
    p->continueBlocked = ReadBool();
    p->name = ReadString();
    for (int32_t* field : {&p->reputation, &p->casesStarted, &p->highestRank, &p->reputationAtCaseStart,
                           &p->caseTimeLimitMs, &p->caseTimeLeftMs, &p->locationsEntered, &p->cluesFound,
                           &p->perpsConvicted, &p->innocentsAccused, &p->breakthroughsAvailable})
        *field = ReadInt32();
    p->suspectFled = ReadBool();
    p->showTutorial = ReadBool();
    for (bool& pending : p->tipPending) pending = ReadBool();
    if (p->reputation < 0) p->reputation = 0;  // never below 0, whatever the file says
}

bool SaveFile::ReplaceHeaderBlock(PlayerProfile* p) {
    if (!p || mMode != Mode::Update) return false;
    const Search found = FindBlock(SAVE_BLOCK_HEADER);
    if (found == Search::Missing) return false;
    if (found == Search::Corrupt) {
        ShowError("Error replacing header block.");
        return false;
    }
    // Copied now, because the FindBlock calls below overwrite mBlockPayload and mBlockLength.
    const size_t payload = mBlockPayload;
    // A header that runs past the end leaves nothing after it.
    const size_t suffixStart = std::min(payload + size_t(mBlockLength), mData.size());

    // The header must not promise a case that the file does not hold: continuing it would load
    // nothing. Without the case blocks the file says no case is in progress.
    bool caseBlocks = true;
    // Covers 0xFFF1 to 0xFFF6. SAVE_BLOCK_MAP_SCENES lies outside the range, since a case loads
    // without it.
    for (int32_t tag = SAVE_BLOCK_MAP; tag <= SAVE_BLOCK_CLUES; ++tag)
        caseBlocks = caseBlocks && FindBlock(tag) == Search::Found;
    Unbound();
    PlayerProfile written = *p;
    written.caseInProgress = p->caseInProgress && caseBlocks;

    std::vector<uint8_t> rewritten;
    try {
        SaveFile header;
        header.mMode = Mode::Write;
        header.WriteHeaderFields(written);
        if (!header.EndBlock()) throw std::runtime_error("header");
        rewritten.reserve(mData.size() + header.mData.size());
        // Ends at payload - 8, where the old tag begins. With an old payload at 8 that is 83 bytes
        // long, nothing precedes it and the rest is copied from 91; a longer or shorter name just
        // shifts that rest.
        rewritten.insert(rewritten.end(), mData.begin(), mData.begin() + std::ptrdiff_t(payload - 8));
        rewritten.insert(rewritten.end(), header.mData.begin(), header.mData.end());
        rewritten.insert(rewritten.end(), mData.begin() + std::ptrdiff_t(suffixStart), mData.end());
        // Keeps the destructor of this in-memory helper from trying to save it, as it was given no
        // path.
        header.mMode = Mode::Closed;
    } catch (const std::exception&) {
        ShowError("Error replacing header block.");
        return false;
    }
    // The old file stays whole until the new one has fully reached the disk.
    if (!WriteFileAtomically(mPath, rewritten)) {
        ShowError("Error replacing header block.");
        return false;
    }
    mData.swap(rewritten);
    mPos = mData.size();
    // The disk now holds the same bytes as the buffer, earlier unsaved writes included, so Close
    // has nothing left to write.
    mDirty = false;
    return true;
}

// ---------------------------------------------------------------- case blocks

bool SaveFile::WriteMapBlock(const CityMap* map) { return CaseSerializer::WriteMap(*this, map); }
bool SaveFile::ReadMapBlock(CityMap* map) { return CaseSerializer::ReadMap(*this, map); }
bool SaveFile::WriteCrimeInfoBlock(const CaseFile* caseFile) { return CaseSerializer::WriteCrimeInfo(*this, caseFile); }
bool SaveFile::ReadCrimeInfoBlock(CaseFile* caseFile) { return CaseSerializer::ReadCrimeInfo(*this, caseFile); }
bool SaveFile::WriteSuspectsBlock(const SuspectPage* page) { return CaseSerializer::WriteSuspects(*this, page); }
bool SaveFile::ReadSuspectsBlock(SuspectPage* page) { return CaseSerializer::ReadSuspects(*this, page); }
bool SaveFile::WritePerpsBlock(const InfoPage* page) { return CaseSerializer::WritePerps(*this, page); }
bool SaveFile::ReadPerpsBlock(InfoPage* page, SuspectPage* suspects) {
    return CaseSerializer::ReadPerps(*this, page, suspects);
}
bool SaveFile::WritePerpCluesBlock(const InfoPage* page) { return CaseSerializer::WritePerpClues(*this, page); }
bool SaveFile::ReadPerpCluesBlock(InfoPage* page) { return CaseSerializer::ReadPerpClues(*this, page); }
bool SaveFile::WriteCluesBlock(const CluePage* page) { return CaseSerializer::WriteClues(*this, page); }
bool SaveFile::ReadCluesBlock(CluePage* page) { return CaseSerializer::ReadClues(*this, page); }

} // namespace Sexy
