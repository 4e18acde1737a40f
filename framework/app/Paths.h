#pragma once
// Folders and files on disk. The game reaches the file system only through these calls (and the
// pak layer for its data). Inside the framework, folders are walked with Boost.Filesystem alone:
// the save-folder lookup and the profile listing are built on it, so the archive code uses it
// too rather than a second library with its own error rules. (The stand-alone sound synthesiser
// under tools/ keeps to the standard library so the data build needs nothing more.)
#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {

// $XDG_DATA_HOME (default ~/.local/share) + "/Oakhollow/Pellorin/", with a trailing "/".
std::string AppDataFolderPath();
// $XDG_CONFIG_HOME (default ~/.config) + "/" + the registry key's parts + "/".
std::string ConfigFolderPath(const std::string& registryKey);
// Creates every missing folder of a path. False when it cannot.
bool CreateDirectoryPath(const std::string& path);
// The last component of a path ("a/b/c.sav" -> "c.sav"); "/" and "\" both separate.
std::string FileNameOfPath(const std::string& path);
// The folder holding the running executable, with a trailing "/".
std::string ExecutableFolder();

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Names (not paths) of the regular files in a folder, sorted; directories are skipped.
// Throws FileSystemError when the folder cannot be listed.
std::vector<std::string> ListFiles(const std::string& folder);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
// Writes to a temporary file beside the target, flushes it, then renames it over the target.
// The one way the program writes a file: a temporary file beside it with a unique name, written,
// flushed to disk and renamed over the old one, so a crash or a full disk never leaves a torn
// file. On failure the old file stays and `error` (when given) says why.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
bool WriteFileAtomically(const std::string& path, const std::string& text);
bool RemoveFile(const std::string& path);

// What the folder helpers throw when the file system fails (a lookup, a listing).
class FileSystemError : public std::exception {
public:
    explicit FileSystemError(std::string what) : mWhat(std::move(what)) {}
    const char* what() const noexcept override { return mWhat.c_str(); }
private:
    std::string mWhat;
};

} // namespace Sexy
