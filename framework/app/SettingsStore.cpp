#include "framework/app/SettingsStore.h"

#include <cstdio>
#include <iostream>
#include <sys/stat.h>
#include <vector>
#include "framework/app/Paths.h"

namespace Sexy {
namespace {

// One value a line: "dword <name> <decimal>" or "string <name> <text>". Names and texts are
// escaped (\\, \n, \r, \xHH for blanks, control and non-ASCII bytes) so the file stays one line
// per value and plain ASCII.
constexpr const char* kHeader = "# Pellorin settings (generated; edit with care)";
constexpr size_t kMaxFileBytes = 1 << 20;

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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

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

} // namespace

SettingsStore::SettingsStore(const std::string& registryKey)
    : mPath(ConfigFolderPath(registryKey) + "settings") {}

bool SettingsStore::Load() {
    mValues.clear();
    struct stat st;
    if (::stat(mPath.c_str(), &st) != 0) return true; // nothing stored yet
    if (st.st_size > off_t(kMaxFileBytes)) {
        std::cerr << "Settings file " << mPath << " is too large; using defaults\n";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(mPath, bytes)) {
        std::cerr << "Settings file " << mPath << " cannot be read; using defaults\n";
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    std::map<std::string, Value> values;
    size_t lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t s1 = line.find(' ');
        size_t s2 = s1 == std::string::npos ? std::string::npos : line.find(' ', s1 + 1);
        std::string type = line.substr(0, s1), name, value;
        bool ok = s2 != std::string::npos && Unescape(line.substr(s1 + 1, s2 - s1 - 1), name) && !name.empty();
        Value v;
        if (ok && type == "dword") {
            ok = ParseDword(line.substr(s2 + 1), v.dword);
        } else if (ok && type == "string") {
            v.isString = true;
            ok = Unescape(line.substr(s2 + 1), v.text);
        } else {
            ok = false;
        }
        if (!ok) {
            // Kept aside rather than overwritten by the next save, for whoever looks into it.
            std::string aside = mPath + ".corrupt";
            bool kept = std::rename(mPath.c_str(), aside.c_str()) == 0;
            std::cerr << "Settings file " << mPath << " is corrupt (line " << lineNo << "); using defaults"
                      << (kept ? "; the file is kept as " + aside : std::string()) << "\n";
            return false;
        }
        values[name] = std::move(v);
    }
    mValues = std::move(values);
    return true;
}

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
