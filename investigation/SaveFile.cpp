#include "investigation/SaveFile.h"

#include "framework/app/Paths.h"
#include "framework/app/SexyAppBase.h"
#include "model/PlayerProfile.h"

#include <algorithm>
#include <exception>

namespace Sexy {
namespace {

void ShowError(const char* text) {
    if (gSexyAppBase) gSexyAppBase->ShowErrorBox(text);
}

// The header's payload: three flags, the name and its NUL, eleven int32 and 32 bytes.
int32_t HeaderLength(const PlayerProfile& p) { return int32_t(p.name.size()) + 80; }

} // namespace

std::string GetSavesFolder() {
    std::string dataFolder = AppDataFolderPath();
    std::string saves = dataFolder + "saves/";
    if (!DirectoryExists(saves)) CreateDirectoryPath(saves);
    if (!DirectoryExists(saves)) return dataFolder;
    return saves;
}

void ClearString(std::string& text) { text.clear(); }

SaveFile::~SaveFile() { CloseOrReport(); }

void SaveFile::CloseOrReport() {
    // A caller that lets the file close by itself still hears when the save did not reach the disk.
    if (!Close()) ShowError("Error writing header block.");
}

bool SaveFile::Open(const std::string& path, Mode mode) {
    CloseOrReport();
    mPath = path;
    mData.clear();
    mPos = 0;
    mDirty = false;
    try {
        if (mode == Mode::Write) {
            // The file is put on disk when it closes; a folder that is not there fails now.
            const std::string folder = path.substr(0, path.find_last_of('/') + 1);
            if (!folder.empty() && !DirectoryExists(folder)) return false;
            mMode = mode;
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
    bool ok = true;
    if (mDirty && mMode != Mode::Read) ok = WriteFileAtomically(mPath, mData);
    mMode = Mode::Closed;
    mData.clear();
    mPos = 0;
    mDirty = false;
    return ok;
}

void SaveFile::WriteBytes(const uint8_t* bytes, size_t count) {
    if (mMode == Mode::Closed || mMode == Mode::Read) return;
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

void SaveFile::WriteString(const std::string& text) {
    WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    WriteByte(0);
}

int32_t SaveFile::ReadInt32() {
    if (mPos + 4 > mData.size()) {
        mPos = mData.size();
        return 0;
    }
    uint32_t v = uint32_t(mData[mPos]) | uint32_t(mData[mPos + 1]) << 8 | uint32_t(mData[mPos + 2]) << 16 |
                 uint32_t(mData[mPos + 3]) << 24;
    mPos += 4;
    return int32_t(v);
}

int8_t SaveFile::ReadByte() {
    if (AtEnd()) return 0;
    return int8_t(mData[mPos++]);
}

std::string SaveFile::ReadString() {
    std::string text;
    while (!AtEnd()) {
        char c = char(mData[mPos++]);
        if (c == '\0') break;
        text += c;
    }
    return text;
}

std::vector<uint8_t> SaveFile::ReadBytes(size_t count) {
    size_t available = std::min(count, mData.size() - std::min(mPos, mData.size()));
    std::vector<uint8_t> bytes(mData.begin() + std::ptrdiff_t(mPos), mData.begin() + std::ptrdiff_t(mPos + available));
    mPos += available;
    return bytes;
}

bool SaveFile::FindBlock(int32_t tag, size_t* payloadStart, int32_t* length) {
    if (!IsOpen()) return false;
    mPos = 0;
    while (mPos + 8 <= mData.size()) {
        int32_t blockTag = ReadInt32();
        int32_t blockLength = ReadInt32();
        if (blockTag == tag) {
            if (payloadStart) *payloadStart = mPos;
            if (length) *length = blockLength;
            return true;
        }
        if (blockLength < 0 || size_t(blockLength) > mData.size() - mPos) break;
        mPos += size_t(blockLength);
    }
    mPos = mData.size();
    return false;
}

void SaveFile::BeginBlock(int32_t tag, int32_t length) {
    mPos = mData.size();
    WriteInt32(tag);
    WriteInt32(length);
}

bool SaveFile::WriteHeaderBlock(const PlayerProfile* p) {
    if (!p || mMode == Mode::Closed || mMode == Mode::Read) return false;
    try {
        WriteHeaderFields(*p);
    } catch (const std::exception&) {
        ShowError("Error writing header block.");
        return false;
    }
    return true;
}

void SaveFile::WriteHeaderFields(const PlayerProfile& profile) {
    const PlayerProfile* p = &profile;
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
    if (!p || !FindBlock(SAVE_BLOCK_HEADER)) return false;
    try {
        ReadHeaderFields(p);
    } catch (const std::exception&) {
        ShowError("Error reading header block.");
        return false;
    }
    return true;
}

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
    size_t payload = 0;
    int32_t length = 0;
    if (!FindBlock(SAVE_BLOCK_HEADER, &payload, &length)) return false;
    if (length < 0) {
        ShowError("Error replacing header block.");
        return false;
    }
    // A header that runs past the end leaves nothing after it.
    const size_t suffixStart = std::min(payload + size_t(length), mData.size());
    std::vector<uint8_t> prefix(mData.begin(), mData.begin() + std::ptrdiff_t(payload - 8));
    std::vector<uint8_t> suffix(mData.begin() + std::ptrdiff_t(suffixStart), mData.end());
    const std::string oldPath = mPath;
    mMode = Mode::Closed;
    mData.clear();

    const std::string oldSaveFileName = p->saveFileName;
    ClearString(p->saveFileName);
    const std::string newPath = GetSavesFolder() + p->GetSaveFileName();
    // Written in full before the old file goes, so the profile is never lost halfway; on failure
    // the profile keeps naming the file that is still there.
    bool ok = OpenForWrite(newPath);
    if (ok) {
        WriteBytes(prefix.data(), prefix.size());
        ok = WriteHeaderBlock(p);
        mPos = mData.size();
        WriteBytes(suffix.data(), suffix.size());
        ok = Close() && ok;
    }
    if (!ok) {
        p->saveFileName = oldSaveFileName;
        ShowError("Error replacing header block.");
        return false;
    }
    if (oldPath != newPath) RemoveFile(oldPath);
    return true;
}

} // namespace Sexy
