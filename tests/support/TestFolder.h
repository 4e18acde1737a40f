/*
 * Lets a test write, read and copy files by relative path inside a directory of its own. The
 * constructor creates the directory and the destructor deletes it, so the paths handed out are
 * useful only while the object lives. Writing and copying create missing parent folders first.
 */
#pragma once
// A fresh scratch folder for one test (a unique name under the system's temporary folder, so
// parallel test processes never meet), removed with everything in it when the object goes.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace Sexy {

class TestFolder {
public:
    explicit TestFolder(const std::string& prefix = "pellorin-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer; the
        // final name is then taken from that buffer.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
        mPath = buffer.data();
    }
    ~TestFolder() {
        // With an error code, a failed removal is dropped instead of throwing a filesystem error
        // out of the destructor, which would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    // A copy would own the same folder, and the first one destroyed would delete it under the
    // other.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string Path() const { return mPath.string(); }
    // An absolute argument would replace the folder's path instead of extending it.
    std::string Path(const std::string& relative) const { return (mPath / relative).string(); }
    std::string operator/(const std::string& relative) const { return Path(relative); }

    // Writes a file (making its folders), replacing what was there.
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        auto full = mPath / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Write(const std::string& relative, const std::string& text) const {
        Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A file that cannot be opened gives an empty result, just as an empty file does.
    std::vector<uint8_t> Read(const std::string& relative) const {
        std::ifstream in(mPath / relative, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Copy(const std::string& from, const std::string& relative) const {
        auto full = mPath / relative;
        std::filesystem::create_directories(full.parent_path());
        std::filesystem::copy_file(from, full, std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::filesystem::path mPath;
};

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace Sexy
