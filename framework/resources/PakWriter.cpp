/*
 * Builds an archive in the layout that ParseIndex reads. PackFolder walks a folder, reads its
 * regular files into memory under their relative names and passes them to Build, which checks the
 * names, compresses what shrinks and lays out header, index and data in one buffer. That buffer is
 * handed over for writing only when complete, so a failure before then leaves an existing output
 * file as it was. Limits and name matching are shared with the reader, because it refuses entries
 * that break them.
 */
#include "framework/resources/PakWriter.h"

#include "framework/app/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "framework/resources/PakFormat.h"
#include "framework/resources/PakInterface.h"

namespace Sexy {

namespace {

using namespace PakFormat;

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

} // namespace

bool PakWriter::Build(std::vector<File> files, std::vector<uint8_t>& out, std::string* error) {
    // Sorting makes the result independent of the order in which a folder lists its files.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
    if (files.size() > kMaxEntries) {
        SetError(error, "too many files for one archive (" + std::to_string(files.size()) + ")");
        return false;
    }

    std::set<std::string> keys;
    uint64_t indexSize = 0;
    for (const File& file : files) {
        std::string key = PakInterface::NormaliseName(file.name);
        if (key.empty() || file.name.size() > kMaxNameLength || file.name.find('\0') != std::string::npos) {
            SetError(error, "unusable name in archive: \"" + file.name + "\"");
            return false;
        }
        // The reader refuses duplicate keys, so "Img/A.png" and "img\a.png" cannot both go in.
        if (!keys.insert(key).second) {
            SetError(error, "two files would share the archive name \"" + key +
                                "\" (names match ignoring case and separators)");
            return false;
        }
        indexSize += kEntryFixedSize + file.name.size();
    }
    if (indexSize > UINT32_MAX) {
        SetError(error, "archive index too large");
        return false;
    }

    struct Packed {
        uint8_t method;
        std::vector<uint8_t> bytes; // empty when stored: the original is used
    };
    std::vector<Packed> packed(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& source = files[i].bytes;
        packed[i].method = kStored;
        // Empty files stay stored, and so do files above kMaxInflatedSize, because the reader
        // refuses a deflated entry of that size.
        if (source.empty() || source.size() > kMaxInflatedSize) continue;
        // bound goes in as the capacity and comes back from compress2 as the length really used.
        uLongf bound = compressBound(uLong(source.size()));
        std::vector<uint8_t> deflated(bound);
        if (compress2(deflated.data(), &bound, source.data(), uLong(source.size()), Z_BEST_COMPRESSION) != Z_OK)
            continue;
        if (bound < source.size()) {
            deflated.resize(bound);
            packed[i].method = kDeflated;
            packed[i].bytes = std::move(deflated);
        }
    }

    std::vector<uint8_t> archive(kHeaderSize + indexSize);
    std::memcpy(archive.data(), kMagic, 4);
    PutU32(&archive[4], kVersion);
    PutU32(&archive[8], uint32_t(files.size()));
    PutU32(&archive[12], uint32_t(indexSize));
    // Data follows the index directly. With names of 5 and 7 bytes the index takes 27 + 5 + 27 + 7
    // = 66 bytes, so the first file starts at 16 + 66 = 82; if it stores 100 bytes, the second
    // starts at 182.
    uint64_t offset = archive.size();
    size_t pos = kHeaderSize;
    for (size_t i = 0; i < files.size(); ++i) {
        const File& file = files[i];
        uint64_t stored = packed[i].method == kStored ? file.bytes.size() : packed[i].bytes.size();
        PutU16(&archive[pos], uint16_t(file.name.size()));
        std::memcpy(&archive[pos + 2], file.name.data(), file.name.size());
        pos += 2 + file.name.size();
        archive[pos] = packed[i].method;
        PutU64(&archive[pos + 1], offset);
        PutU64(&archive[pos + 9], file.bytes.size());
        PutU64(&archive[pos + 17], stored);
        pos += kEntryFixedSize - 2;
        offset += stored;
    }
    archive.reserve(offset);
    // Has to go through the files in the same order as the loop above, or the offsets written
    // there would point at the wrong data.
    for (size_t i = 0; i < files.size(); ++i) {
        const auto& data = packed[i].method == kStored ? files[i].bytes : packed[i].bytes;
        archive.insert(archive.end(), data.begin(), data.end());
    }
    out = std::move(archive);
    return true;
}

bool PakWriter::PackFolder(const std::string& folder, const std::string& outputPath, std::string* error) {
    namespace fs = boost::filesystem;
    boost::system::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        SetError(error, folder + ": not a folder");
        return false;
    }
    // The output may lie inside the folder; an archive from an earlier run must not be packed into
    // the new one.
    fs::path outputCanonical = fs::weakly_canonical(outputPath, ec);
    if (ec) outputCanonical.clear();

    std::vector<File> files;
    fs::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // A code of its own, so an entry whose type cannot be read is skipped instead of ending
        // the walk through ec.
        boost::system::error_code typeError;
        if (!fs::is_regular_file(it->status(typeError))) continue;
        boost::system::error_code same;
        if (!outputCanonical.empty() && fs::equivalent(it->path(), outputCanonical, same)) continue;
        File file;
        file.name = fs::relative(it->path(), folder, ec).generic_string();
        // Leaving here keeps the error for the test after the loop; the next increment would
        // overwrite ec.
        if (ec) break;
        if (!ReadFileBytes(it->path().string(), file.bytes)) {
            SetError(error, it->path().string() + ": cannot be read");
            return false;
        }
        files.push_back(std::move(file));
    }
    if (ec) {
        SetError(error, folder + ": cannot be listed: " + ec.message());
        return false;
    }

    std::vector<uint8_t> archive;
    if (!Build(std::move(files), archive, error)) return false;
    fs::path parent = fs::path(outputPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    return WriteFileAtomically(outputPath, archive, error);
}

} // namespace Sexy
