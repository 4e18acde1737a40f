#pragma once
// Helpers for the mini-game tests: the application with the game's art, and a controller that
// records what the boards ask of it and answers as told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/PlayerProfile.h"
#include "tests/support/FakeGameHost.h"
#include "tests/support/GameArtApp.h"
#include "tests/support/Harness.h"
#include "tests/support/OpenDialogs.h"

namespace minitest {

using MiniApp = Sexy::GameArtApp;

// The controller as the mini-games meet it (see FakeGameHost): clues to give and clue and
// tutorial dialogs that open.
class RecordingHost : public Sexy::FakeGameHost {
public:
    RecordingHost() {
        cluesAvailable = 10;
        cluesToReveal = 10;
        clueDialogsOpen = true;
        tutorialDialogsOpen = true;
    }
};

// The suspect every test hands to its board.
inline Sexy::Suspect* TheSuspect() { return Sexy::FakeGameHost::TheSuspect(); }

// A harness with the application started and a host; dialogs are answered at their buttons.
class MiniGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    int Played(const std::string& sound) const;
    // Clicks the first button of the newest dialog of the manager once it has faded in; false
    // when there was none.
    bool AnswerDialog(const Sexy::DialogManager& manager);
    // Answers each dialog the manager opens, one after another, until no further one follows;
    // returns their ids in order.
    std::vector<int> AnswerEach(const Sexy::DialogManager& manager);
    // Writes the frame under the build folder and returns the path.
    std::string Save(const std::string& name);
    // A fresh profile for the host.
    Sexy::PlayerProfile& NewProfile();

    Sexy::Harness h;
    MiniApp* app = nullptr;
    std::unique_ptr<RecordingHost> host;
    Sexy::PlayerProfile profile;
};

} // namespace minitest
