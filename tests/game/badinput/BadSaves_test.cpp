// Damaged save files as a player meets them: "continue case" on a file whose case blocks are
// corrupt shows the reader's own words and goes back to the menu with the file left as it was;
// every other profile still lists, loads and plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainMenu.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/dialogs/NewCaseDialog.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/game/badinput/BadInputFixture.h"
#include "tests/support/TestFiles.h"
#include "ui/KestButton.h"

namespace Sexy {
namespace {

using badinput::Game;
using badinput::Player;
using badinput::PlayToTheCrimeSceneAndBack;

using Bytes = std::vector<uint8_t>;

// Replaces the whole file, so a shortened buffer leaves no old tail behind; an empty one gives a
// file of zero bytes.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
// Reads four bytes, lowest first: 0F 27 00 00 gives 0x270F, or 9999. The shifts are done unsigned
// so that a top byte of 0x80 or more does not overflow an int. The caller must make sure that four
// bytes are there.
int32_t GetInt(const Bytes& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}
// Overwrites in place and keeps the buffer's size, so the blocks after it stay where they were.
// -20 is stored as EC FF FF FF.
void PutInt(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}
// Where a block's payload starts; 0 when the file has no such block.
size_t PayloadOf(const Bytes& b, int32_t tag) {
    // Each block is a four-byte tag, a four-byte payload length and the payload. A block at 0 with
    // length 40 is followed by one at 48. A payload starts at 8 at the earliest, so 0 is free to
    // mean not found.
    for (size_t at = 0; at + 8 <= b.size(); at += 8 + size_t(GetInt(b, at + 4)))
        if (GetInt(b, at) == tag) return at + 8;
    return 0;
}

class BadSaveTest : public ::testing::Test {
protected:
    BadSaveTest() : data({"data/logos/corvane", "data/logos/korvell"}) {}
    test::DataFolder data;
};

// spoil edits the bytes of a good save in place and may also shorten them; said must match the
// first box's text in full, not in part.
struct Corruption {
    const char* what;
    std::function<void(Bytes&)> spoil;
    std::string said; // the one message shown on "continue case"
};

TEST_F(BadSaveTest, AContinueOnACorruptCaseSaysSoKeepsTheFileAndEveryOtherProfilePlays) {
    // The ids written are ones the reader is expected not to know. The two cuts subtract the 8
    // bytes of tag and length from the payload's start: with a payload at 120 the file keeps 112
    // bytes, so that block and all after it are gone while those before stay whole.
    const Corruption cases[] = {
        {"a map marker unknown", [](Bytes& b) { PutInt(b, PayloadOf(b, SAVE_BLOCK_MAP) + 8, 9999); },
         "(Save file corrupt) unable to find map location in map block"},
        {"a crime unknown", [](Bytes& b) { PutInt(b, PayloadOf(b, SAVE_BLOCK_CRIME_INFO), 99999); },
         "(Save file corrupt) Unknown Crime type or location in crime info block"},
        {"a suspect's attribute unknown",
         [](Bytes& b) {
             // Skips one int, then walks over two zero-terminated names; at ends on the byte after
             // the second zero. With names "Al" and "Bo" that is 10 bytes into the payload.
             size_t at = PayloadOf(b, SAVE_BLOCK_SUSPECTS) + 4;
             for (int names = 0; names < 2; ++at) names += b[at] == 0;
             // One byte and four ints make 17, so in the same example the first attribute's id
             // lies at byte 27.
             PutInt(b, at + 1 + 4 + 4 + 4 + 4, 99999); // past gender, flags, portrait, serial, count
         },
         "suspect - (Save file corrupt)Invalid Attribute Info ID"},
        {"a perpetrator's suspect unknown", [](Bytes& b) { PutInt(b, PayloadOf(b, SAVE_BLOCK_PERPS) + 4, 99999); },
         "(Save file corrupt) Could not locate suspect for perp"},
        {"a perpetrator clue unknown", [](Bytes& b) { PutInt(b, PayloadOf(b, SAVE_BLOCK_PERP_CLUES) + 8, 99999); },
         "(Save file corrupt) Unable to locate perp clue"},
        {"the case cut off after the header", [](Bytes& b) { b.resize(PayloadOf(b, SAVE_BLOCK_MAP) - 8); },
         GameBoard::kSavedCaseIncompleteText},
        {"the case cut off after the suspects", [](Bytes& b) { b.resize(PayloadOf(b, SAVE_BLOCK_PERPS) - 8); },
         GameBoard::kSavedCaseIncompleteText},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(data.Path());
        // The Game comes first because the saves go to the folders of its harness. Ada has no
        // cases and starts a new investigation; Bo has two and can go straight to continue.
        Game::SaveHeader(Player("Ada Moss", 0));
        Game::SaveHeader(Player("Bo Lind", 2));
        Game::ChoosePlayer("Ada_Moss.sav");
        game.Start();
        ASSERT_NE(game.app->GetCurrentProfile(), nullptr);
        PlayToTheCrimeSceneAndBack(game);
        const std::string path = GetSavesFolder() + "Ada_Moss.sav";
        Bytes damaged = ReadTestFile(path);
        // A missing block would make PayloadOf return 0 and the edits land in the header. The
        // count at +4 must be above 0, because the clue edit at +8 overwrites the first entry, and
        // with no entries it would hit bytes outside the block.
        ASSERT_NE(PayloadOf(damaged, SAVE_BLOCK_PERP_CLUES), 0u);
        ASSERT_GT(GetInt(damaged, PayloadOf(damaged, SAVE_BLOCK_PERP_CLUES) + 4), 0) << "clues left to give";
        c.spoil(damaged);
        // Written while the game waits at the menu, so the same run that made the case reads it
        // back damaged.
        WriteFile(path, damaged);
        game.ClickMenu(MainMenu::BUTTON_CONTINUE);
        ASSERT_TRUE(game.h->StepUntil([&] { return !game.h->MessageBoxes().empty(); }, 3000));
        // The wait ends at the first box; these steps let any that follow appear before the list
        // is copied and counted.
        game.h->Step(20);
        // The damaged block's own words first; a block that needs it may follow with its own.
        const auto boxes = game.h->MessageBoxes();
        ASSERT_GE(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "FATAL ERROR");
        EXPECT_EQ(boxes[0].text, c.said);
        // This covers the first box too, so the text for an incomplete case must also contain
        // these words.
        for (const auto& box : boxes) EXPECT_NE(box.text.find("(Save file corrupt)"), std::string::npos) << box.text;
        EXPECT_FALSE(game.app->IsShuttingDown()) << "the game goes on";
        ASSERT_TRUE(game.BackAtTheMenu());
        // Compared only once the game is back at the menu, so a save made on the way out would
        // show up as a difference.
        EXPECT_EQ(ReadTestFile(path), damaged) << "the file is left for the player";

        // Both players are listed; the other one takes over and plays a case.
        game.ClickMenu(MainMenu::BUTTON_CHANGE_PLAYER);
        auto* profiles = game.WaitForDialog<ProfileDialog>(*game.Menu()->Dialogs());
        ASSERT_NE(profiles, nullptr);
        std::vector<std::string> listed;
        KestButton* bo = nullptr;
        for (KestButton* b : profiles->ProfileButtons()) {
            listed.push_back(b->mLabel);
            if (b->mLabel == "Bo Lind") bo = b;
        }
        // Ada is still listed because every corruption lies behind the header block, which is left
        // whole.
        EXPECT_EQ(listed.size(), 2u);
        ASSERT_NE(bo, nullptr);
        game.h->ClickWidget(bo);
        for (KestButton* b : profiles->Buttons())
            if (b->Id() == PROFILE_CLOSE) game.h->ClickWidget(b);
        game.h->Step(60);
        // The greeting shows that the switch of player took effect before continue is clicked, so
        // the case that opens is Bo's.
        EXPECT_EQ(game.Menu()->GreetingText(), "Welcome Back, Detective Bo Lind");
        game.ClickMenu(MainMenu::BUTTON_CONTINUE);
        EXPECT_NE(game.WaitForDialog<NewCaseDialog>(*game.Board()->GetDialogManager()), nullptr)
            << "Bo's next case begins";
        // Counted against the boxes Ada's file caused; Bo's case must add none.
        EXPECT_EQ(game.h->MessageBoxes().size(), boxes.size()) << "and nothing more";
        game.Stop();
    }
}

// The chosen player's file has no header that reads: the game starts without a current player
// and leaves the file alone; a header whose length is impossible is named as such.
TEST_F(BadSaveTest, AChosenPlayerWhoseHeaderDoesNotReadLeavesNoPlayerAndTheOthersListed) {
    // An empty said means that no box at all may appear.
    struct Case {
        const char* what;
        std::function<Bytes()> bytes;
        std::vector<std::string> said; // at start-up, and again when the players are listed
    };
    const Case cases[] = {
        {"random bytes",
         [] {
             // A fixed seed gives the same 300 bytes on every run. Each step wraps at 32 bits and
             // the top byte is kept; the first one is 60.
             Bytes b(300);
             uint32_t seed = 3;
             for (uint8_t& x : b) x = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
             return b;
         },
         {}},
        {"an empty file", [] { return Bytes(); }, {}},
        {"a header of negative length",
         [] {
             // Tag and length only, with no payload: the tag is the right one, so it is the length
             // that gets refused.
             Bytes b(8);
             PutInt(b, 0, SAVE_BLOCK_HEADER);
             PutInt(b, 4, -20);
             return b;
         },
         {"Error reading header block.", "Error reading header block."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(data.Path());
        const Bytes bytes = c.bytes();
        const std::string path = GetSavesFolder() + "Ada_Moss.sav";
        WriteFile(path, bytes);
        Game::SaveHeader(Player("Bo Lind", 2));
        // The settings name the unreadable file, so start-up has to try it rather than Bo's.
        Game::ChoosePlayer("Ada_Moss.sav");
        game.Start();
        EXPECT_EQ(game.app->GetCurrentProfile(), nullptr);
        EXPECT_TRUE(game.Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled());
        game.ClickMenu(MainMenu::BUTTON_CHANGE_PLAYER);
        auto* profiles = game.WaitForDialog<ProfileDialog>(*game.Menu()->Dialogs());
        ASSERT_NE(profiles, nullptr);
        // Bo alone is listed, as a file without a readable header gives no name to show; the count
        // also guards the index below.
        ASSERT_EQ(profiles->ProfileButtons().size(), 1u);
        EXPECT_EQ(profiles->ProfileButtons()[0]->mLabel, "Bo Lind");
        std::vector<std::string> said;
        for (const auto& box : game.h->MessageBoxes()) said.push_back(box.text);
        // The whole list is compared, so an extra, missing or reordered box fails too.
        EXPECT_EQ(said, c.said);
        game.Stop();
        // Read after Stop, so that a write at shutdown would be caught as well.
        EXPECT_EQ(ReadTestFile(path), bytes);
    }
}

} // namespace
} // namespace Sexy
