/*
 * Holds named settings in a map and carries them to and from a small text file. Load empties the
 * map, clears old temporary files, then parses the file line by line, so it has to run before the
 * first write call. The read and write methods touch the map alone, and a change reaches the disk
 * only when Save writes the whole map out again. Escape and Unescape must stay exact inverses,
 * because ParseLine relies on blanks and line ends inside values having been escaped.
 */
#include "framework/app/SettingsStore.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "framework/app/Paths.h"
#include "framework/util/Log.h"

namespace Sexy {
namespace {

// One value a line: "dword <name> <decimal>" or "string <name> <text>". Names and texts are
// escaped (\\, \n, \r, \xHH for blanks, control and non-ASCII bytes) so the file stays one line
// per value and plain ASCII.
constexpr const char* kHeader = "# Pellorin settings (generated; edit with care)";
// The size is checked before reading, so an oversized file never gets into memory. Exactly 1048576
// bytes is still accepted.
constexpr size_t kMaxFileBytes = 1 << 20;
// A temporary file exactly 60 seconds old is removed. One whose time lies in the future has a
// negative age and stays.
constexpr time_t kStaleTemporaryAgeSeconds = 60;
constexpr size_t kMaxLinesNamed = 10;

// Names are written with escapeBlank, because ParseLine cuts at the first two blanks: "a b"
// becomes "a\x20b". Texts keep their blanks, since all that follows the second one belongs to the
// text. The loop variable is unsigned so that a byte such as 0xC3 indexes the digit table as 12
// and 3 and never as a negative number.
std::string Escape(const std::string& text, bool escapeBlank) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c >= 0x7f || (escapeBlank && c == ' ')) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else out += char(c);
    }
    return out;
}

// Escape writes lower-case digits only; capitals are accepted for lines edited by hand.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strict: a backslash at the end, an unknown escape or a short or bad \x pair fails the whole
// text, and out then holds only the part decoded so far.
bool Unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // Here i stands on the 'x', so both digits must lie inside the text. "\x41" has size 4
            // and i = 1, so i + 2 = 3 passes and gives 4 * 16 + 1 = 65, while "\x4" is refused.
            if (i + 2 >= text.size()) return false;
            int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out += char(hi * 16 + lo);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

// Ten digits are enough for 4294967295, and even 9999999999 fits in 64 bits, so the sum cannot
// overflow before the range check refuses 4294967296 and above. Signs and blanks fail too, and out
// is left alone on failure.
bool ParseDword(const std::string& text, uint32_t& out) {
    if (text.empty() || text.size() > 10) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint64_t(c - '0');
    }
    if (value > 0xffffffffull) return false;
    out = uint32_t(value);
    return true;
}

// The prefix already ends in ".tmp-": with "settings.tmp-", the name "settings.tmp-a1B2c3"
// matches, being 13 + 6 characters long.
bool IsOurTemporaryName(const std::string& name, const std::string& prefix) {
    // WriteFileAtomically's temporary names: the target's name, ".tmp-" and six characters.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

} // namespace

// Cuts at the first two blanks: "string Title Hello world" gives the name "Title" and the text
// "Hello world". An empty string value still needs its second blank. On failure name and v may be
// partly filled, so the caller must drop them.
bool SettingsStore::ParseLine(const std::string& line, std::string& name, Value& v) {
    size_t s1 = line.find(' ');
    size_t s2 = s1 == std::string::npos ? std::string::npos : line.find(' ', s1 + 1);
    if (s2 == std::string::npos || !Unescape(line.substr(s1 + 1, s2 - s1 - 1), name) || name.empty()) return false;
    const std::string type = line.substr(0, s1);
    if (type == "dword") return ParseDword(line.substr(s2 + 1), v.dword);
    if (type == "string") {
        v.isString = true;
        return Unescape(line.substr(s2 + 1), v.text);
    }
    return false;
}

SettingsStore::SettingsStore(const std::string& registryKey)
    : mPath(ConfigFolderPath(registryKey) + "settings") {}

std::string SettingsStore::KeepAside() const {
    // Kept for whoever looks into it, rather than overwritten by the next save.
    std::string aside = mPath + ".corrupt";
    // The rename replaces an earlier ".corrupt" file, so only the latest damaged one is kept.
    if (std::rename(mPath.c_str(), aside.c_str()) != 0) return "; it could not be kept aside";
    return "; the file is kept as " + aside;
}

void SettingsStore::RemoveStaleTemporaryFiles() const {
    size_t cut = mPath.find_last_of('/');
    if (cut == std::string::npos) return;
    const std::string folder = mPath.substr(0, cut + 1);
    const std::string prefix = mPath.substr(cut + 1) + ".tmp-";
    std::vector<std::string> names;
    try {
        names = ListFiles(folder);
    } catch (const FileSystemError&) {
        return; // no folder yet, or none we may read: nothing of ours to clean
    }
    const time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        if (!IsOurTemporaryName(name, prefix)) continue;
        const std::string path = folder + name;
        struct stat st;
        // lstat looks at the entry itself, so a symbolic link is skipped and not followed; files
        // of other users are left alone as well.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
        // A younger one may belong to another copy of the game writing right now.
        if (now - st.st_mtime < kStaleTemporaryAgeSeconds) continue;
        if (RemoveFile(path)) LogInfo("Removed " + path + ", left by an interrupted settings write");
    }
}

bool SettingsStore::Load() {
    mValues.clear();
    RemoveStaleTemporaryFiles();
    struct stat st;
    if (::stat(mPath.c_str(), &st) != 0) return true; // nothing stored yet
    if (st.st_size > off_t(kMaxFileBytes)) {
        LogWarning("Settings file " + mPath + " is too large (" + std::to_string(st.st_size) +
                   " bytes); using defaults" + KeepAside());
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(mPath, bytes)) {
        LogWarning("Settings file " + mPath + " cannot be read; using defaults" + KeepAside());
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    std::vector<size_t> badLines;
    size_t lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still read; start then passes the end and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that a reported number matches
        // the line in an editor.
        ++lineNo;
        // Allows for files saved with CRLF ends. A carriage return that belongs to a value is
        // stored as "\r" in escaped form, so it is not lost here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string name;
        Value v;
        // When a name occurs twice, the later line wins.
        if (ParseLine(line, name, v)) mValues[name] = std::move(v);
        else badLines.push_back(lineNo);
    }
    if (badLines.empty()) return true;
    // One bad line costs only its own value.
    std::string which;
    for (size_t i = 0; i < badLines.size() && i < kMaxLinesNamed; ++i)
        which += (i ? ", " : "") + std::to_string(badLines[i]);
    // With 13 bad lines, the first ten are named, followed by " and 3 more".
    if (badLines.size() > kMaxLinesNamed) which += " and " + std::to_string(badLines.size() - kMaxLinesNamed) + " more";
    // This moves the whole file away, good lines included, so the settings file exists again only
    // after the next Save.
    LogWarning("Settings file " + mPath + ": unreadable " + (badLines.size() == 1 ? "line " : "lines ") + which +
               " skipped, the other values kept" + KeepAside());
    return false;
}

// Writes every value in the map, including names the program does not ask for, in name order. When
// the folder cannot be made, it returns false before touching the file.
bool SettingsStore::Save() const {
    size_t cut = mPath.find_last_of('/');
    if (cut != std::string::npos && !CreateDirectoryPath(mPath.substr(0, cut + 1))) return false;
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, v] : mValues) {
        text += v.isString ? "string " : "dword ";
        text += Escape(name, true);
        text += ' ';
        text += v.isString ? Escape(v.text, false) : std::to_string(v.dword);
        text += '\n';
    }
    return WriteFileAtomically(mPath, text);
}

std::optional<uint32_t> SettingsStore::ReadDword(const std::string& name) const {
    auto it = mValues.find(name);
    if (it == mValues.end() || it->second.isString) return std::nullopt;
    return it->second.dword;
}

std::optional<std::string> SettingsStore::ReadString(const std::string& name) const {
    auto it = mValues.find(name);
    if (it == mValues.end() || !it->second.isString) return std::nullopt;
    return it->second.text;
}

// A fresh Value replaces the old entry whole, so a name may change its type and no former text
// stays behind.
void SettingsStore::WriteDword(const std::string& name, uint32_t value) {
    Value v;
    v.dword = value;
    mValues[name] = v;
}

void SettingsStore::WriteString(const std::string& name, const std::string& value) {
    Value v;
    v.isString = true;
    v.text = value;
    mValues[name] = v;
}

void SettingsStore::Erase(const std::string& name) { mValues.erase(name); }

} // namespace Sexy
