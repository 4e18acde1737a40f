/*
 * Gives a test its own directory under the system temp folder, named after the running gtest case,
 * and deletes it when the object goes out of scope. The writing helpers create missing parent
 * folders first. Two instances alive in one test share a path, so the second wipes the files of
 * the first.
 */
#pragma once
// A scratch folder for one test, removed afterwards, with helpers to put files in it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Sexy::testing {

class TestFolder {
public:
    TestFolder() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("pellorin_res_") + (info ? info->test_suite_name() : "x") + "_" +
                           (info ? info->name() : "y");
        // Parameterized tests have slashes in their names. Left in, they would make nested
        // directories, and the destructor would remove just the innermost.
        for (char& c : name)
            if (c == '/') c = '_';
        mPath = std::filesystem::temp_directory_path() / name;
        // Clears leftovers of a run that ended before its destructor ran.
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TestFolder() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string Path() const { return mPath.string(); }
    std::string Path(const std::string& relative) const { return (mPath / relative).string(); }

    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        auto full = mPath / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Write(const std::string& relative, const std::string& text) const {
        Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::vector<uint8_t> Read(const std::string& relative) const {
        std::ifstream in(mPath / relative, std::ios::binary);
        // A file that cannot be opened gives an empty vector, the same as an empty file.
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

} // namespace Sexy::testing
