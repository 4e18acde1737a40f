// The classic difficulty choice and the two career letters, played in the real application.
#include <gtest/gtest.h>

#include "framework/graphics/Image.h"
#include "investigation/dialogs/ClassicDialog.h"
#include "investigation/dialogs/LetterDialog.h"
#include "tests/game/dialogs/DialogsFixture.h"
#include "ui/KestButton.h"

namespace Sexy::dialogtest {
namespace {

using ClassicAndLetters = DialogsTest;

TEST_F(ClassicAndLetters, TheClassicButtonsCloseWithTheirDifficulty) {
    // The ids follow the row order, and the rows are 35 apart from 28 below the box's top: 253,
    // 288 and 323.
    const std::pair<const char*, int> buttons[] = {{"Easy", 4}, {"Medium", 5}, {"Hard", 6}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(buttons[i].first);
        // A click closes the dialog, so each button gets a fresh one.
        ClassicDialog* dialog = ShowClassicDialog(screen.dialogs);
        EXPECT_EQ(dialog->GetDialogId(), 11);
        EXPECT_EQ(dialog->Box(), Rect(325, 225, 150, 150));
        ASSERT_EQ(dialog->Buttons().size(), 3u);
        for (size_t b = 0; b < 3; ++b) {
            const KestButton* button = dialog->Buttons()[b];
            EXPECT_EQ(button->mLabel, buttons[b].first);
            EXPECT_EQ(button->Id(), buttons[b].second);
            EXPECT_EQ(button->mY, 225 + 28 + 35 * int(b));
            EXPECT_EQ(button->mX + button->mWidth / 2, 400);  // centred on the middle column
        }
        const int updates = screen.updates;
        harness.Step(60);
        EXPECT_EQ(screen.updates, updates + 60);  // the screen below keeps running
        if (i == 0) Shot("classic_dialog.png");
        const int clicks = Clicks();
        harness.ClickWidget(dialog->Buttons()[i]);
        // The result arrives with the click, before the dialog has faded. Results pile up over the
        // passes, hence i + 1.
        ASSERT_EQ(screen.results.size(), i + 1);
        EXPECT_EQ(screen.results.back(), std::make_pair(11, buttons[i].second));
        EXPECT_EQ(Clicks(), clicks + 1);
        // These steps let the fade finish and the owner screen's Update reap the closed dialog;
        // without them the manager would not yet be empty.
        harness.Step(60);
        EXPECT_TRUE(screen.dialogs.IsEmpty());
    }
}

TEST_F(ClassicAndLetters, ALetterClosesWithThreeFromItsButtonAndTwoFromElsewhere) {
    struct Case {
        const char* label;
        int id;
        bool button;
    };
    const Case cases[] = {{"first case", 22, true}, {"first case", 22, false}, {"credits", 23, true},
                          {"credits", 23, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + (c.button ? " by its button" : " by the letter"));
        // Cleared on each pass, so that the checks below can expect exactly one result.
        screen.results.clear();
        LetterDialog* letter = c.id == 22 ? static_cast<LetterDialog*>(ShowNewGameDialog(screen.dialogs, nullptr))
                                          : ShowEndGameDialog(screen.dialogs, nullptr);
        EXPECT_EQ(letter->GetDialogId(), c.id);
        const KestButton* button = letter->Button();
        EXPECT_EQ(button->mLabel, c.label);
        EXPECT_EQ(button->mX + button->mWidth, 790);  // bottom right corner
        EXPECT_EQ(button->mY, 560);
        EXPECT_EQ(letter->Letter(), c.id == 22 ? UI_NEW_GAME_LETTER : UI_END_GAME_LETTER);

        // Frozen below while it is open.
        const int updates = screen.updates;
        // Besides showing that the screen below stands still, these steps bring the letter to full
        // alpha, which the pixel comparison needs.
        harness.Step(60);
        EXPECT_EQ(screen.updates, updates);
        if (c.button) Shot(c.id == 22 ? "new_game_letter.png" : "end_game_letter.png");

        // At full alpha the letter is drawn as it is.
        MemoryImage* image = static_cast<MemoryImage*>(letter->Letter());
        // Ten rows (50 to 455) by ten columns (40 to 436) make 100 samples, of which at least 96
        // must match. The letter's top left corner lies at (144, 2) on the screen, so that offset
        // is added to the frame's coordinates but not to the image's.
        int same = 0;
        for (int y = 50; y < 500; y += 45)
            for (int x = 40; x < 480; x += 44)
                same += harness.FrameImage().PixelAt(144 + x, 2 + y) == image->PixelAt(x, y);
        EXPECT_GT(same, 95);

        const int clicks = Clicks();
        if (c.button) harness.ClickWidget(button);
        else harness.Click(60, 300);
        ASSERT_EQ(screen.results.size(), 1u);
        EXPECT_EQ(screen.results[0], std::make_pair(c.id, c.button ? 3 : 2));
        EXPECT_EQ(Clicks(), clicks + (c.button ? 1 : 0));
        // The letter is still fading out here, and a second click must not report a second result.
        harness.Click(60, 300);  // once only
        harness.Step(10);
        EXPECT_EQ(screen.results.size(), 1u);
        harness.Step(60);
        EXPECT_TRUE(screen.dialogs.IsEmpty());
    }
}

} // namespace
} // namespace Sexy::dialogtest
