#pragma once
// One file API for the whole program: files inside added archives are read from them, every
// other file from disk. Names match with "/" or "\" and ignore ASCII case, as the data was
// authored for a case-insensitive file system. Safe to call from several threads at once.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Sexy {

// An open file, read-only. Reads past the end return fewer bytes.
class PakFile {
public:
    virtual ~PakFile() = default;
    virtual size_t Read(void* buffer, size_t bytes) = 0;
    // whence: SEEK_SET, SEEK_CUR or SEEK_END. False when the position would fall outside the file.
    virtual bool Seek(int64_t offset, int whence) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Size() const = 0;
    bool AtEnd() const { return Tell() >= Size(); }
};

class PakInterface {
public:
    PakInterface();
    ~PakInterface();

    // Adds an archive (a path on disk, relative to the base folder unless absolute). False, with
    // a text in *error, when it is missing, truncated or corrupt; nothing is added then.
    bool AddArchive(const std::string& path, std::string* error = nullptr);
    // Folder against which relative disk paths resolve (the executable's folder in the game).
    void SetBaseFolder(const std::string& folder);
    const std::string& BaseFolder() const { return mBaseFolder; }

    // Opens a file from the archives (latest added first) or else from disk. Null when absent
    // or unreadable (a damaged archive entry), with a text in *error.
    std::unique_ptr<PakFile> Open(const std::string& name, std::string* error = nullptr);
    bool ReadFile(const std::string& name, std::vector<uint8_t>& out, std::string* error = nullptr);
    bool Exists(const std::string& name);
    // Removes every archive (tests).
    void Clear();

    // Lookup key of a name: "\" turned into "/", ASCII lower case, "./" prefixes dropped.
    static std::string NormaliseName(const std::string& name);

    // Reads an archive's index from its bytes without touching the disk (fuzzing, tests).
    // False with a text in *error when the archive is damaged.
    static bool CheckArchiveBytes(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

private:
    struct Archive;
    std::mutex mMutex;
    std::vector<std::shared_ptr<Archive>> mArchives;
    std::string mBaseFolder;
};

// The program-wide instance.
PakInterface& Paks();

} // namespace Sexy
