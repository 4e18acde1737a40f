#pragma once
// Builds archives in the layout that PakInterface reads. Output is reproducible: entries sorted
// by name, no timestamps, so the same input always gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace Sexy {

class PakWriter {
public:
    struct File {
        std::string name; // path inside the archive, "/"-separated
        std::vector<uint8_t> bytes;
    };

    // Lays out the archive in memory. False with a text in *error for an unusable name (empty,
    // too long, or equal to another one ignoring case and separators).
    static bool Build(std::vector<File> files, std::vector<uint8_t>& out, std::string* error = nullptr);

    // Packs every regular file below `folder` (named by its relative path) into `outputPath`,
    // written to a temporary file and renamed into place. An output inside the folder is left out.
    static bool PackFolder(const std::string& folder, const std::string& outputPath, std::string* error = nullptr);
};

} // namespace Sexy
