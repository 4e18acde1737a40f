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

    bool Load();   // false when the file exists but cannot be read; a missing file is empty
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
    std::string mPath;
    std::map<std::string, Value> mValues;
};

} // namespace Sexy
