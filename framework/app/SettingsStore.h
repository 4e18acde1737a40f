#pragma once
// Stands in for the registry: typed values (DWORD or string) under a key, kept in a file under
// $XDG_CONFIG_HOME/<key path>/settings (default ~/.config), written atomically.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Sexy {

class SettingsStore {
public:
    // registryKey such as "Oakhollow\Pellorin": its parts become folders.
    explicit SettingsStore(const std::string& registryKey);

    // Reads the file line by line and keeps every good value; a missing file is empty. False when
    // something was lost (unreadable lines, a file too large or unreadable): that is reported
    // once and the file is renamed to "<file>.corrupt". Also removes the temporary files that a
    // write cut short by a crash left beside it.
    bool Load();
    bool Save() const;

    std::optional<uint32_t> ReadDword(const std::string& name) const;  // absent, or a string
    std::optional<std::string> ReadString(const std::string& name) const; // absent, or a DWORD
    void WriteDword(const std::string& name, uint32_t value);
    void WriteString(const std::string& name, const std::string& value);
    void Erase(const std::string& name);

    const std::string& FilePath() const { return mPath; }

private:
    struct Value {
        bool isString = false;
        uint32_t dword = 0;
        std::string text;
    };
    static bool ParseLine(const std::string& line, std::string& name, Value& v);
    std::string KeepAside() const; // the rename's outcome, as the end of a message
    void RemoveStaleTemporaryFiles() const;

    std::string mPath;
    std::map<std::string, Value> mValues;
};

} // namespace Sexy
