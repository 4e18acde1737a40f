/*
 * Turns a file name into a readable object, looking in the archives first and on disk otherwise.
 * AddArchive opens a disk file as a ByteSource, has ParseIndex check it into a hash map and
 * appends both to a list. Open normalises the name, searches that list from the back and passes a
 * hit to OpenEntry, which gives a RangeFile for stored data or a BufferFile for inflated data.
 * Open files own or share what they read from, so they survive Clear. The mutex guards the list
 * and the base folder and is not held while entries are read or inflated.
 */
#include "framework/resources/PakInterface.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "framework/resources/PakFormat.h"

// Archive layout (all integers little-endian):
//
//   header, 16 bytes:
//     magic        4 bytes  "PLPK"
//     version      u32      1
//     entry count  u32      at most 2^20
//     index size   u32      bytes of the index that follows the header
//   index, entry count times:
//     name length  u16      1..1024
//     name         bytes    the path inside the archive, "/"-separated
//     method       u8       0 stored, 1 zlib (deflate with zlib header)
//     offset       u64      from the start of the archive; at or after the end of the index
//     size         u64      bytes of the file
//     stored size  u64      bytes in the archive (equal to size when stored)
//   data: the entries' bytes, wherever their offsets say.
//
// Every count, length and range is checked against the archive's real size before anything is
// allocated, so a damaged archive is refused with a text instead of read outside its bounds.
// The index never changes once an archive is added; each open file keeps its own position and
// reads with pread, so any number of threads can read at once.

namespace Sexy {

namespace {

using namespace PakFormat;

// Random-access bytes: a descriptor on disk, or a buffer in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `bytes` at `offset`; returns how many were read.
    virtual size_t ReadAt(uint64_t offset, void* buffer, size_t bytes) const = 0;
    virtual uint64_t Size() const = 0;
};

// Owns the descriptor and closes it on destruction, so copying is deleted: two copies would close
// the same number twice, and the second close could hit a descriptor opened since by someone else.
class FdSource : public ByteSource {
public:
    FdSource(int fd, uint64_t size) : mFd(fd), mSize(size) {}
    ~FdSource() override { ::close(mFd); }
    FdSource(const FdSource&) = delete;
    FdSource& operator=(const FdSource&) = delete;

    // Loops because pread may return less than asked. End of file and a real error both end the
    // loop with a short count: 100 bytes wanted, 60 read and then 0 returns 60. Callers have to
    // compare the result with what they asked for.
    size_t ReadAt(uint64_t offset, void* buffer, size_t bytes) const override {
        size_t done = 0;
        auto* out = static_cast<uint8_t*>(buffer);
        while (done < bytes) {
            ssize_t got = ::pread(mFd, out + done, bytes - done, off_t(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += size_t(got);
        }
        return done;
    }
    uint64_t Size() const override { return mSize; }

private:
    int mFd;
    uint64_t mSize;
};

// Keeps a reference to the caller's vector, not a copy, so the vector must outlive the source and
// must not change meanwhile.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(const std::vector<uint8_t>& bytes) : mBytes(bytes) {}
    size_t ReadAt(uint64_t offset, void* buffer, size_t bytes) const override {
        // An empty entry reads into an empty buffer, whose data() may be null.
        if (bytes == 0 || offset >= mBytes.size()) return 0;
        size_t n = std::min<uint64_t>(bytes, mBytes.size() - offset);
        std::memcpy(buffer, mBytes.data() + offset, n);
        return n;
    }
    uint64_t Size() const override { return mBytes.size(); }

private:
    const std::vector<uint8_t>& mBytes;
};

// Shared position arithmetic of every PakFile.
bool SeekWithin(int64_t& position, int64_t size, int64_t offset, int whence) {
    // position is written only after all tests pass, so a refused seek leaves it where it was.
    // With size 100, SEEK_END and 0 give 100, which is allowed; SEEK_END and 1 give 101 and are
    // refused.
    int64_t base = 0;
    switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = position; break;
    case SEEK_END: base = size; break;
    default: return false;
    }
    // Tested before the sum is formed, since overflow of signed integers is undefined behaviour in
    // C++.
    if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset) ||
        (offset < 0 && base < std::numeric_limits<int64_t>::min() - offset))
        return false;
    int64_t target = base + offset;
    if (target < 0 || target > size) return false;
    position = target;
    return true;
}

// A window [offset, offset + size) of a byte source: a file on disk or a stored entry.
class RangeFile : public PakFile {
public:
    RangeFile(std::shared_ptr<const ByteSource> source, uint64_t offset, uint64_t size)
        : mSource(std::move(source)), mOffset(offset), mSize(int64_t(size)) {}

    // Clamps the request to the window, so a stored entry does not read into its neighbour's
    // bytes: with size 100, position 90 and 64 wanted, 10 are read. The position moves by what
    // ReadAt delivered. Nothing locks mPosition, so one open file is for one thread at a time.
    size_t Read(void* buffer, size_t bytes) override {
        if (mPosition >= mSize || bytes == 0) return 0;
        size_t n = size_t(std::min<uint64_t>(bytes, uint64_t(mSize - mPosition)));
        size_t got = mSource->ReadAt(mOffset + uint64_t(mPosition), buffer, n);
        mPosition += int64_t(got);
        return got;
    }
    bool Seek(int64_t offset, int whence) override { return SeekWithin(mPosition, mSize, offset, whence); }
    int64_t Tell() const override { return mPosition; }
    int64_t Size() const override { return mSize; }

private:
    // Shared with the archive and its other open entries; the descriptor stays open until the last
    // holder is gone.
    std::shared_ptr<const ByteSource> mSource;
    uint64_t mOffset;
    int64_t mSize;
    int64_t mPosition = 0;
};

// An entry inflated into memory.
class BufferFile : public PakFile {
public:
    explicit BufferFile(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

    size_t Read(void* buffer, size_t bytes) override {
        int64_t size = Size();
        if (mPosition >= size || bytes == 0) return 0;
        size_t n = size_t(std::min<uint64_t>(bytes, uint64_t(size - mPosition)));
        std::memcpy(buffer, mBytes.data() + mPosition, n);
        mPosition += int64_t(n);
        return n;
    }
    bool Seek(int64_t offset, int whence) override { return SeekWithin(mPosition, Size(), offset, whence); }
    int64_t Tell() const override { return mPosition; }
    int64_t Size() const override { return int64_t(mBytes.size()); }
    // Lets ReadFile move the inflated bytes out instead of copying them; the file has no use after
    // that.
    std::vector<uint8_t>& Bytes() { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
    int64_t mPosition = 0;
};

struct Entry {
    std::string name; // as packed, for messages
    uint8_t method = kStored;
    uint64_t offset = 0, size = 0, storedSize = 0;
};

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Shows control bytes as hex so that a damaged name cannot break up the message: a line feed
// becomes \x0a. The loop variable is unsigned so that bytes from 0x80 up are not taken for
// negative values below 0x20.
std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

using Index = std::unordered_map<std::string, Entry>;

std::string HexBytes(const uint8_t* bytes, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%s%02x", i ? " " : "", bytes[i]);
        out += hex;
    }
    return out;
}

// Errors say what the file is: missing, not an archive at all, or one of ours damaged at a
// byte offset (most often a copy cut short).
bool ParseIndex(const ByteSource& source, const std::string& label, Index& index, std::string* error) {
    // The order of the checks matters: later ones subtract and allocate with values that earlier
    // ones have bounded. The first failure ends the parse, and index is left untouched by it.
    const uint64_t fileSize = source.Size();
    const std::string ofSize = " (the file has " + std::to_string(fileSize) + " bytes)";
    auto notArchive = [&](const std::string& text) {
        SetError(error, label + " is not an archive of this game: " + text);
        return false;
    };
    auto damaged = [&](uint64_t offset, const std::string& text) {
        SetError(error, label + " is damaged at offset " + std::to_string(offset) + ": " + text);
        return false;
    };
    uint8_t header[kHeaderSize];
    const size_t got = source.ReadAt(0, header, kHeaderSize);
    if (got == 0) return notArchive("the file is empty");
    // Compares just the bytes that were read, so a two-byte file holding "PL" passes here and is
    // reported below as truncated, while a wrong start is reported as a foreign file.
    if (std::memcmp(header, kMagic, std::min<size_t>(got, 4)) != 0)
        return notArchive("it starts with bytes " + HexBytes(header, std::min<size_t>(got, 4)) +
                          ", not \"PLPK\" (bad magic)");
    if (fileSize < kHeaderSize || got != kHeaderSize)
        return damaged(got, "truncated archive (the file ends inside the " + std::to_string(kHeaderSize) +
                                "-byte header)");
    uint32_t version = GetU32(header + 4);
    if (version != kVersion) {
        SetError(error, label + " has unsupported archive version " + std::to_string(version) +
                            " (this game reads version " + std::to_string(kVersion) + ")");
        return false;
    }
    uint32_t count = GetU32(header + 8);
    uint32_t indexSize = GetU32(header + 12);
    if (count > kMaxEntries)
        return damaged(8, "entry count " + std::to_string(count) + " is beyond the limit of " +
                              std::to_string(kMaxEntries));
    // The header check has shown that fileSize is at least 16, so the subtraction cannot wrap.
    // Passing this also limits the allocation of raw to the size of the file.
    if (uint64_t(indexSize) > fileSize - kHeaderSize)
        return damaged(fileSize, "truncated archive (the index of " + std::to_string(indexSize) +
                                     " bytes runs past the end of the file)" + ofSize);
    // An entry takes at least 28 bytes, 27 fixed ones and a name of one byte, so ten entries need
    // 280. The test comes before reserve, which would otherwise trust a false count.
    if (uint64_t(count) * (kEntryFixedSize + 1) > indexSize)
        return damaged(8, "an index of " + std::to_string(indexSize) + " bytes cannot hold " + std::to_string(count) +
                              " entries");

    std::vector<uint8_t> raw(indexSize);
    if (source.ReadAt(kHeaderSize, raw.data(), raw.size()) != raw.size())
        return damaged(kHeaderSize, "truncated archive (index could not be read)");
    const uint64_t dataStart = kHeaderSize + uint64_t(indexSize);

    size_t pos = 0;
    Index parsed;
    parsed.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t at = kHeaderSize + pos; // where this entry starts in the file
        const std::string where = "entry " + std::to_string(i);
        if (raw.size() - pos < 2) return damaged(at, where + ": index ends inside the entry");
        size_t nameLength = GetU16(raw.data() + pos);
        pos += 2;
        if (nameLength == 0) return damaged(at, where + ": empty name");
        if (nameLength > kMaxNameLength)
            return damaged(at, where + ": name length " + std::to_string(nameLength) + " is too long");
        // The 2 bytes of name length are consumed already, so 25 of the 27 fixed bytes must still
        // follow the name. The reads below, up to pos + 17 + 8, rely on this.
        if (raw.size() - pos < nameLength + (kEntryFixedSize - 2))
            return damaged(at, where + ": index ends inside the entry");
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(raw.data() + pos), nameLength);
        pos += nameLength;
        if (entry.name.find('\0') != std::string::npos) return damaged(at, where + ": name holds a NUL byte");
        entry.method = raw[pos];
        entry.offset = GetU64(raw.data() + pos + 1);
        entry.size = GetU64(raw.data() + pos + 9);
        entry.storedSize = GetU64(raw.data() + pos + 17);
        pos += kEntryFixedSize - 2;

        const std::string named = where + " " + Quoted(entry.name);
        if (entry.method != kStored && entry.method != kDeflated)
            return damaged(at, named + ": unknown compression method " + std::to_string(entry.method));
        // The middle test must precede the subtraction, which would wrap for an offset beyond the
        // end. In an archive of 1000 bytes, offset 900 with 100 stored bytes passes and with 101
        // fails.
        if (entry.offset < dataStart || entry.offset > fileSize || entry.storedSize > fileSize - entry.offset)
            return damaged(at, named + ": data (offset " + std::to_string(entry.offset) + ", " +
                                   std::to_string(entry.storedSize) + " bytes) lies outside the archive" +
                                   (entry.offset >= dataStart ? ofSize + "; it looks cut short" : ofSize));
        if (entry.method == kStored && entry.size != entry.storedSize)
            return damaged(at, named + ": size " + std::to_string(entry.size) + " does not match stored size " +
                                   std::to_string(entry.storedSize));
        // Bounds the buffer that OpenEntry allocates from this claim: 10 stored bytes may claim at
        // most 10 * 1040 + 64 = 10464.
        if (entry.method == kDeflated &&
            (entry.size > kMaxInflatedSize || entry.size > entry.storedSize * kMaxDeflateRatio + 64))
            return damaged(at, named + ": size " + std::to_string(entry.size) +
                                   " is impossible for its compressed size " + std::to_string(entry.storedSize));
        // Lookups use the normalised form, so the map must too. A name such as "./" leaves nothing
        // to look up.
        std::string key = PakInterface::NormaliseName(entry.name);
        if (key.empty()) return damaged(at, named + ": name is no path");
        // emplace may have moved from entry even when the key was taken, so the message uses key,
        // which was passed as a copy. "A.txt" and "a.txt" count as duplicates.
        if (!parsed.emplace(key, std::move(entry)).second)
            return damaged(at, where + ": duplicate name " + Quoted(key));
    }
    if (pos != raw.size()) return damaged(kHeaderSize + pos, "index size does not match its entries");
    index = std::move(parsed);
    return true;
}

std::unique_ptr<PakFile> OpenEntry(const std::shared_ptr<const ByteSource>& source, const std::string& label,
                                   const Entry& entry, std::string* error) {
    // Stored data is not read here; a RangeFile fetches it from the archive on demand. Deflated
    // data is unpacked whole, since BufferFile serves it from memory.
    if (entry.method == kStored) return std::make_unique<RangeFile>(source, entry.offset, entry.size);

    const std::string what =
        label + " is damaged at offset " + std::to_string(entry.offset) + ": entry " + Quoted(entry.name);
    // Even an empty file deflates to a few bytes, so nothing stored is damage.
    if (entry.storedSize == 0) {
        SetError(error, what + ": compressed data ends early (none is stored)");
        return nullptr;
    }
    std::vector<uint8_t> packed(entry.storedSize);
    if (source->ReadAt(entry.offset, packed.data(), packed.size()) != packed.size()) {
        SetError(error, what + ": could not be read");
        return nullptr;
    }
    std::vector<uint8_t> out(entry.size);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        SetError(error, what + ": zlib failed to start");
        return nullptr;
    }
    // zlib counts in uInt; feed and drain in slices so entries above 4 GiB cannot wrap.
    constexpr size_t kSlice = 1u << 30;
    size_t inUsed = 0, outUsed = 0;
    int status = Z_OK;
    // Runs while zlib reports progress short of the end. If the index claims 100 bytes and the
    // data holds 120, the output fills up and a later round without room ends with Z_BUF_ERROR. If
    // the data holds 80, the loop ends with Z_STREAM_END and the size test below refuses it.
    while (status == Z_OK) {
        stream.next_in = packed.data() + inUsed;
        stream.avail_in = uInt(std::min(kSlice, packed.size() - inUsed));
        stream.next_out = out.data() + outUsed;
        stream.avail_out = uInt(std::min(kSlice, out.size() - outUsed));
        uInt inBefore = stream.avail_in, outBefore = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        inUsed += inBefore - stream.avail_in;
        outUsed += outBefore - stream.avail_out;
        // Z_OK without any progress would repeat forever; the texts below report it as data that
        // ends early.
        if (status == Z_OK && inBefore == stream.avail_in && outBefore == stream.avail_out) break;
    }
    std::string zlibMessage = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    // zlib reports Z_STREAM_END after its checksum of the output has matched. The two counts add
    // what it does not know: the size in the index, and that no bytes follow the end of the
    // stream.
    if (status == Z_STREAM_END && outUsed == out.size() && inUsed == packed.size())
        return std::make_unique<BufferFile>(std::move(out));

    if (status == Z_STREAM_END)
        SetError(error, what + ": inflated size or stored size does not match the index (" +
                            std::to_string(entry.size) + " bytes expected)");
    else if (status == Z_OK || status == Z_BUF_ERROR)
        SetError(error, what + ": compressed data ends early or inflates beyond " +
                            std::to_string(entry.size) + " bytes");
    else
        SetError(error, what + ": broken compressed data" + (zlibMessage.empty() ? "" : " (" + zlibMessage + ")"));
    return nullptr;
}

// The descriptor belongs to this function until FdSource takes it over, so a failed check has to
// close it. The type is tested because opening a folder for reading succeeds on POSIX systems. The
// size is taken once; later growth of the file is not seen.
std::shared_ptr<const ByteSource> OpenDiskSource(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, errno == ENOENT ? path + " is missing" : path + " cannot be opened: " + std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        SetError(error, path + " is not a regular file");
        return nullptr;
    }
    return std::make_shared<FdSource>(fd, uint64_t(info.st_size));
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = x - 'A' + 'a';
        if (y >= 'A' && y <= 'Z') y = y - 'A' + 'a';
        if (x != y) return false;
    }
    return true;
}

// The data was authored for a case-insensitive file system: when the exact path is missing,
// look for each component ignoring ASCII case.
std::string FindOnDisk(const std::string& path) {
    namespace fs = boost::filesystem;
    boost::system::error_code ec;
    if (fs::exists(path, ec)) return path;

    // With "data/img.png" on disk, "Data/IMG.png" resolves in two steps: "Data" is missing, so the
    // current folder is scanned and gives "data"; then "data/" is scanned and gives
    // "data/img.png".
    std::string resolved;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::string candidate = resolved + part;
        // "." and ".." are taken as they are, since a directory listing leaves them out.
        if (part == "." || part == ".." || fs::exists(candidate, ec)) {
            resolved = candidate;
        } else {
            bool found = false;
            for (fs::directory_iterator it(resolved.empty() ? "." : resolved, ec), endIt; !ec && it != endIt;
                 it.increment(ec)) {
                std::string name = it->path().filename().string();
                // If several names differ only in case, the first one listed is taken, and the
                // order of a listing is not defined.
                if (EqualsIgnoringCase(name, part)) {
                    resolved += name;
                    found = true;
                    break;
                }
            }
            // Handing back the original path makes the later open fail with the name that was
            // asked for.
            if (!found) return path;
        }
        if (end < path.size()) resolved += "/";
    }
    return resolved;
}

} // namespace

// Filled by AddArchive before it enters the list and not changed afterwards, which is why Open may
// search an index without the lock.
struct PakInterface::Archive {
    std::string label;
    std::shared_ptr<const ByteSource> source;
    Index index;
};

PakInterface::PakInterface() = default;
PakInterface::~PakInterface() = default;

// Splits at either slash and joins the parts that are neither empty nor ".", so
// ".\Images//Foo.PNG" becomes "images/foo.png". A leading slash vanishes too, so "/a/b" finds the
// entry "a/b". ".." is kept as an ordinary part and not resolved.
std::string PakInterface::NormaliseName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && name[end] != '/' && name[end] != '\\') ++end;
        if (end > start && !(end - start == 1 && name[start] == '.')) {
            if (!out.empty()) out += '/';
            for (size_t i = start; i < end; ++i) {
                char c = name[i];
                out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
            }
        }
        start = end + 1;
    }
    return out;
}

void PakInterface::SetBaseFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(mMutex);
    mBaseFolder = folder;
}

// Opens and parses without the lock, so other threads can open files meanwhile; the lock covers
// reading the base folder and the final append. Unlike Open, it does not try other spellings, so
// on a case-sensitive file system the path must match exactly.
bool PakInterface::AddArchive(const std::string& path, std::string* error) {
    std::string diskPath = path;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!path.empty() && path[0] != '/' && !mBaseFolder.empty())
            diskPath = mBaseFolder + (mBaseFolder.back() == '/' ? "" : "/") + path;
    }
    auto archive = std::make_shared<Archive>();
    archive->label = diskPath; // errors say where the file was looked for
    archive->source = OpenDiskSource(diskPath, error);
    if (!archive->source) return false;
    if (!ParseIndex(*archive->source, archive->label, archive->index, error)) return false;

    std::lock_guard<std::mutex> lock(mMutex);
    mArchives.push_back(std::move(archive));
    return true;
}

// Runs ParseIndex and OpenEntry on the caller's memory and needs no instance. The source merely
// refers to bytes, which works because it and the opened files end with this call.
bool PakInterface::CheckArchiveBytes(const std::vector<uint8_t>& bytes, std::string* error) {
    auto source = std::make_shared<MemorySource>(bytes);
    Index index;
    if (!ParseIndex(*source, "archive", index, error)) return false;
    // Read every entry through the same path the game takes, so damaged data shows here.
    std::vector<uint8_t> buffer(4096);
    for (const auto& [key, entry] : index) {
        auto file = OpenEntry(source, "archive", entry, error);
        if (!file) return false;
        // Read returns 0 at the end and also on failure, so the total is compared with the index
        // to tell them apart.
        uint64_t total = 0;
        while (size_t got = file->Read(buffer.data(), buffer.size())) total += got;
        if (total != entry.size) {
            SetError(error, "archive: entry " + Quoted(entry.name) + " could not be read whole");
            return false;
        }
    }
    return true;
}

// Copies the list and the base folder under the lock and works on the copies. The copied
// shared_ptrs keep the archives alive if Clear runs meanwhile.
std::unique_ptr<PakFile> PakInterface::Open(const std::string& name, std::string* error) {
    std::vector<std::shared_ptr<Archive>> archives;
    std::string base;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        archives = mArchives;
        base = mBaseFolder;
    }
    const std::string key = NormaliseName(name);
    // From the back, so an archive added later overrides earlier ones. A hit decides the matter:
    // if OpenEntry fails, neither an older archive nor the disk is tried.
    for (auto it = archives.rbegin(); it != archives.rend(); ++it) {
        auto found = (*it)->index.find(key);
        if (found != (*it)->index.end()) return OpenEntry((*it)->source, (*it)->label, found->second, error);
    }

    // The disk path starts from name rather than key, because key has lost the case and a leading
    // slash.
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty()) {
        SetError(error, "empty file name");
        return nullptr;
    }
    if (path[0] != '/' && !base.empty()) path = base + (base.back() == '/' ? "" : "/") + path;
    auto source = OpenDiskSource(FindOnDisk(path), error);
    if (!source) return nullptr;
    uint64_t size = source->Size();
    return std::make_unique<RangeFile>(std::move(source), 0, size);
}

// out is assigned only on success and keeps its old content otherwise. Inflated entries are moved
// out of their BufferFile; stored entries and disk files are read into a fresh buffer.
bool PakInterface::ReadFile(const std::string& name, std::vector<uint8_t>& out, std::string* error) {
    auto file = Open(name, error);
    if (!file) return false;
    if (auto* buffer = dynamic_cast<BufferFile*>(file.get())) {
        out = std::move(buffer->Bytes());
        return true;
    }
    int64_t size = file->Size();
    if (uint64_t(size) > std::numeric_limits<size_t>::max()) {
        SetError(error, name + ": too large to read");
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    size_t got = bytes.empty() ? 0 : file->Read(bytes.data(), bytes.size());
    if (got != bytes.size()) {
        SetError(error, name + ": could not be read whole");
        return false;
    }
    out = std::move(bytes);
    return true;
}

// An archive hit is answered from the index alone, so it does not show whether the data can be
// inflated. A disk file is really opened, so a folder of that name counts as absent. The lock has
// to end before Open, which takes the same non-recursive mutex.
bool PakInterface::Exists(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        const std::string key = NormaliseName(name);
        for (const auto& archive : mArchives)
            if (archive->index.count(key)) return true;
    }
    return Open(name) != nullptr;
}

// The base folder stays as it is; just the list is emptied.
void PakInterface::Clear() {
    std::lock_guard<std::mutex> lock(mMutex);
    mArchives.clear();
}

// Built on the first call; C++ guarantees that simultaneous first calls build it once.
PakInterface& Paks() {
    static PakInterface instance;
    return instance;
}

} // namespace Sexy
