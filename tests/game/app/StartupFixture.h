#pragma once
// Data folders for start-up tests, made from the staged data of the build: the full set, or a copy
// without some files, or with an edited manifest; and the whole game started on such a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainMenu.h"
#include "app/TessaryApp.h"
#include "framework/resources/PakInterface.h"
#include "tests/support/Harness.h"
#include "tests/support/TestFolder.h"

namespace Sexy::test {

class DataFolder {
public:
    // Copies the staged data except the paths (relative, prefix match) given.
    explicit DataFolder(const std::vector<std::string>& leaveOut = {}) {
        namespace fs = std::filesystem;
        const fs::path stage = fs::path(PELLORIN_BUILD_DIR) / "data_stage";
        for (const auto& entry : fs::recursive_directory_iterator(stage)) {
            if (!entry.is_regular_file()) continue;
            const std::string rel = fs::relative(entry.path(), stage).generic_string();
            bool skip = false;
            for (const std::string& prefix : leaveOut) skip = skip || rel.rfind(prefix, 0) == 0;
            if (skip) continue;
            fs::create_directories((mRoot / rel).parent_path());
            fs::copy_file(entry.path(), mRoot / rel);
        }
    }
    std::string Path() const { return mRoot.string() + "/"; }
    // A harness that reads its data from here.
    Harness::Options HarnessOptions() const {
        Harness::Options options;
        options.dataFolder = Path();
        return options;
    }

    // Drops every manifest line that mentions `text`.
    void RemoveManifestLinesWith(const std::string& text) {
        const auto manifest = mRoot / "properties/resources.xml";
        std::ifstream in(manifest);
        std::stringstream kept;
        for (std::string line; std::getline(in, line);)
            if (line.find(text) == std::string::npos) kept << line << "\n";
        in.close();
        std::ofstream(manifest) << kept.str();
    }

private:
    Sexy::TestFolder mFolder{"pellorin-data"};
    const std::filesystem::path mRoot{mFolder.Path()};
};

// Steps until the title menu's own loader has brought "Title" (and the menu has come up), so
// that a test loading the group itself afterwards finds it there instead of racing the worker.
inline bool WaitForTitleMenu(Harness& h, TessaryApp& app) {
    return app.GetMainMenu() != nullptr &&
           h.StepUntil([&] { return app.GetMainMenu()->IsLoaded() && !app.GetMainMenu()->IsFadingIn(); }, 3000);
}

// The real application started without the first logos, so it goes straight to its screens;
// the title menu has loaded and faded in when a test begins. The archives are cleared on both
// sides, so that the next test may start from other data.
class GameAtTitleMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paks().Clear();
        h = std::make_unique<Harness>(data.HarnessOptions());
        app = &h->Start<TessaryApp>();
        ASSERT_TRUE(WaitForTitleMenu(*h, *app));
    }
    void TearDown() override {
        h.reset();
        Paks().Clear();
    }

    DataFolder data{{"data/logos/corvane", "data/logos/korvell"}};
    std::unique_ptr<Harness> h;
    TessaryApp* app = nullptr;
};

} // namespace Sexy::test
