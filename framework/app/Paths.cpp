/*
 * Works out the folders for data, settings and the program itself, and reads, lists, replaces and
 * removes files. The folder functions return text ending in a slash and create nothing;
 * CreateDirectoryPath has to make a folder before WriteFileAtomically can put a file in it. File
 * operations report failure by returning false, except ListFiles, which throws FileSystemError.
 */
#include "framework/app/Paths.h"

#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

namespace Sexy {
namespace {

namespace fs = boost::filesystem;

// An empty HOME counts as unset; the user database is asked next, and /tmp is the last resort.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid())) if (pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are ignored,
// as the XDG rules say), else the default below the home folder.
std::string XdgFolder(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    // A value such as "/data/" comes out as "/data", so callers add their own slash; a lone "/" is
    // kept.
    std::string folder = (value && value[0] == '/') ? std::string(value) : HomeFolder() + "/" + fallbackBelowHome;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The parts of a key such as "Oakhollow\Pellorin" that can be folder names; "." and ".." and
// empty parts are dropped so a key can never point outside the settings folder.
std::vector<std::string> SafeParts(const std::string& key) {
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (!part.empty() && part != "." && part != "..") parts.push_back(part);
        part.clear();
    };
    for (char c : key) {
        if (c == '\\' || c == '/') flush();
        else if (c != '\0') part += c;
    }
    // No separator follows the last part, so it is added here: A\..\B gives A and B.
    flush();
    return parts;
}

} // namespace

std::string AppDataFolderPath() { return XdgFolder("XDG_DATA_HOME", ".local/share") + "/Oakhollow/Pellorin/"; }

std::string ConfigFolderPath(const std::string& registryKey) {
    std::string folder = XdgFolder("XDG_CONFIG_HOME", ".config") + "/";
    for (const std::string& part : SafeParts(registryKey)) folder += part + "/";
    return folder;
}

bool CreateDirectoryPath(const std::string& path) {
    if (path.empty()) return false;
    boost::system::error_code ec;
    fs::create_directories(fs::path(path), ec);
    // create_directories also returns false for a folder that already exists, so its result is not
    // used; what counts is whether a folder stands there afterwards.
    return fs::is_directory(fs::path(path), ec);
}

std::string FileNameOfPath(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string ExecutableFolder() {
    std::vector<char> buffer(4096);
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return "./";
    std::string exe(buffer.data(), size_t(n));
    size_t cut = exe.find_last_of('/');
    return cut == std::string::npos ? "./" : exe.substr(0, cut + 1);
}

bool FileExists(const std::string& path) {
    boost::system::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

bool DirectoryExists(const std::string& path) {
    boost::system::error_code ec;
    return fs::is_directory(fs::path(path), ec);
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    try {
        for (fs::directory_iterator it(folder), end; it != end; ++it) {
            boost::system::error_code ec;
            if (fs::is_directory(it->path(), ec)) continue;
            if (!fs::is_regular_file(it->path(), ec)) continue;
            names.push_back(it->path().filename().string());
        }
    } catch (const fs::filesystem_error& e) {
        throw FileSystemError(e.what());
    }
    // Directory order is unspecified; sorting makes the list the same for the same names.
    std::sort(names.begin(), names.end());
    return names;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. An empty file
    // succeeds with no bytes; a failed read hands back none of what it got.
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    auto fail = [&](const std::string& what, int code) {
        if (error) *error = path + ": " + what + (code != 0 ? std::string(": ") + std::strerror(code) : "");
        return false;
    };
    if (path.empty()) return fail("no file name", 0);
    // A unique name beside the target, so the rename stays within one file system.
    std::string tmpl = path + ".tmp-XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer ending in zero.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return fail("cannot create a temporary file", errno);
    int code = 0;
    size_t done = 0;
    while (code == 0 && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A short write only moves done forward; a write of 0 bytes becomes EIO so that the loop
        // cannot run for ever.
        if (n <= 0) code = n < 0 ? errno : EIO;
        else done += size_t(n);
    }
    // mkstemp creates the file with mode 0600, which the rename would carry over to the target.
    if (code == 0 && ::fchmod(fd, 0644) != 0) code = errno;
    // The data must be on disk before the name points at it, or a crash could leave a torn file.
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    // The descriptor is closed after a failure too, and the first error code is the one kept.
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && std::rename(name.data(), path.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(name.data());
        return fail("cannot be written", code);
    }
    // Make the rename itself durable.
    size_t cut = path.find_last_of('/');
    std::string folder = cut == std::string::npos ? "." : (cut == 0 ? "/" : path.substr(0, cut));
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new file is already in place, so a folder that cannot be opened or synced does not make
    // the call fail.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& text) {
    return WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Returns false also when there was no such file.
bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

} // namespace Sexy
