// The title menu in the real application: its buttons and what each does, the answers of its
// dialogs, the greeting bubble, and fades that call each other off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MusicTracks.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/WidgetManager.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "res/Res.h"
#include "tests/game/menu/MenuFixture.h"
#include "tests/support/Shots.h"
#include "ui/ConfirmDialog.h"
#include "ui/OptionsDialog.h"

using namespace Sexy;
using menutest::MenuTest;

namespace {

// Pixels of the frame in a rectangle that differ from the title picture.
int ChangedFromTitle(const MemoryImage& frame, const Rect& r) {
    int changed = 0;
    // Both images are read at the same coordinates, so the rectangle has to lie inside both of
    // them.
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            changed += frame.PixelAt(x, y) != TITLE_BACKGROUND->PixelAt(x, y);
    return changed;
}

TEST_F(MenuTest, SixButtonsAsTheTableGivesThem) {
    struct Row {
        int id;
        const char* label;
        int y;
        int passes;
    };
    // Rows stand in the order the buttons are made, which is top to bottom, 37 pixels apart, and
    // not the order of their ids.
    const Row rows[] = {{0, "new investigation", 353, 2}, {1, "continue case", 390, 3}, {5, "classic game", 427, 3},
                        {4, "options", 464, 3},           {3, "change player", 501, 3}, {2, "quit", 538, 3}};
    // Made in this order, as the menu's children after its loader.
    std::vector<KestButton*> made;
    // The menu has other children too; the cast keeps the buttons and leaves their order alone.
    for (Widget* child : menu->Children())
        if (auto* b = dynamic_cast<KestButton*>(child)) made.push_back(b);
    ASSERT_EQ(made.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const Row& row = rows[i];
        KestButton* b = made[i];
        SCOPED_TRACE(row.label);
        EXPECT_EQ(b->Id(), row.id);
        EXPECT_EQ(b->mLabel, row.label);
        EXPECT_EQ(b->mX, 536);
        EXPECT_EQ(b->mY, row.y);
        EXPECT_EQ(b->mWidth, 180);
        EXPECT_EQ(b->mGlowPasses, row.passes);
        EXPECT_EQ(b->FaceImage(), UI_BTN_GENERIC);
        EXPECT_EQ(b->FaceCel(), 3);
        EXPECT_EQ(b->GlowCel(), 1);
        EXPECT_TRUE(b->mGlowOn);
        EXPECT_EQ(b->mFont, FONT_OCRA_8);
        EXPECT_EQ(b->mLabelColor.r, 110);
        EXPECT_EQ(b->mLabelColor.g, 170);
        EXPECT_EQ(b->mLabelColor.b, 80);
        // No profile has been set at this point, which is why the button with id 1 is disabled.
        EXPECT_EQ(b->IsDisabled(), row.id == 1) << "only \"continue case\" waits for a profile";
    }
    // Up with its music, at full strength.
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(menu->Alpha(), 255);
    EXPECT_EQ(CurrentMusicTrack(), TRACK_MENU);
    SaveShot(*h, "menu_no_profile.png");
    // This point lies well left of the buttons at x 536, so it must show the bare title picture,
    // not darkened by a fade.
    EXPECT_EQ(h->FrameImage().PixelAt(20, 300), TITLE_BACKGROUND->PixelAt(20, 300));
}

TEST_F(MenuTest, ContinueIsOfferedToAProfileThatHasStartedACase) {
    struct Case {
        const char* what;
        bool profile;
        int casesStarted;
        bool inProgress;
        bool blocked;
        bool enabled;
    };
    // A started case is enough to enable the button, even with none in progress, while
    // continueBlocked overrules a case in progress.
    const Case cases[] = {
        {"no profile", false, 0, false, false, false},
        {"a profile without a case", true, 0, false, false, false},
        {"a case in progress", true, 2, true, false, true},
        {"cases started, none in progress", true, 2, false, false, true},
        {"continuing blocked", true, 2, true, true, false},
    };
    for (const Case& c : cases) {
        if (c.profile) {
            PlayerProfile p;
            p.name = "Ada Moss";
            p.casesStarted = c.casesStarted;
            p.caseInProgress = c.inProgress;
            p.continueBlocked = c.blocked;
            // The local profile is gone before the button is refreshed and read, so this relies on
            // the controller holding a copy of its own.
            board->SetProfile(&p);
        } else {
            board->SetProfile(nullptr);
        }
        // Called after each change of profile, because the check below reads the button at once,
        // without a tick in between.
        menu->RefreshContinueButton();
        EXPECT_EQ(!Button(MainMenu::BUTTON_CONTINUE)->IsDisabled(), c.enabled) << c.what;
    }
}

TEST_F(MenuTest, ButtonsWithoutAProfileAskForOne) {
    struct Case {
        int button;
        int dialogId;
    };
    // Both buttons open a ProfileDialog, and only the id tells why it was opened: after 8 a new
    // investigation follows, after 7 nothing more than the change of player.
    for (const Case c : {Case{0, 8}, Case{3, 7}}) {
        // Counted before the press, so the check holds for each round whatever was clicked
        // earlier.
        const int clicks = Clicks();
        h->ClickWidget(Button(c.button));
        EXPECT_EQ(Clicks(), clicks + 1);
        const std::vector<KestDialog*> open = OpenDialogs();
        ASSERT_EQ(open.size(), 1u) << c.button;
        EXPECT_EQ(open[0]->GetDialogId(), c.dialogId);
        EXPECT_NE(dynamic_cast<ProfileDialog*>(open[0]), nullptr);
        // Dialogs left open would add up and break the count of one in the next round.
        menu->Dialogs()->DeleteAll();
    }
    // "continue case" cannot be pressed without a profile; asked anyway, it asks for one too.
    h->ClickWidget(Button(MainMenu::BUTTON_CONTINUE));
    EXPECT_TRUE(OpenDialogs().empty());
    // Calling the handler directly gets past the disabled button, which let the click above do
    // nothing.
    menu->ButtonClicked(MainMenu::BUTTON_CONTINUE);
    ASSERT_EQ(OpenDialogs().size(), 1u);
    EXPECT_EQ(OpenDialogs()[0]->GetDialogId(), 7);
    menu->Dialogs()->DeleteAll();
    EXPECT_FALSE(board->IsVisible());
}

TEST_F(MenuTest, OptionsFromTheMenuCannotLeaveForTheMenu) {
    h->ClickWidget(Button(MainMenu::BUTTON_OPTIONS));
    ASSERT_EQ(OpenDialogs().size(), 1u);
    auto* options = dynamic_cast<OptionsDialog*>(OpenDialogs()[0]);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetDialogId(), 6);
    EXPECT_TRUE(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU)->IsDisabled());
    EXPECT_EQ(options->FindButton(OptionsDialog::BUTTON_TUTORIAL), nullptr) << "no profile, no tutorial switch";
    h->Step(60);
    SaveShot(*h, "menu_options.png");
    h->ClickWidget(options->FindButton(OptionsDialog::BUTTON_CLOSE));
    // The dialog list is checked only after these ticks, which leave the dialog time to close.
    h->Step(80);
    EXPECT_TRUE(menu->Dialogs()->IsEmpty());
    EXPECT_TRUE(menu->IsVisible());
}

TEST_F(MenuTest, TheScreenModeButtonNamesTheModeTheDisplayIsIn) {
    h->ClickWidget(Button(MainMenu::BUTTON_OPTIONS));
    ASSERT_EQ(OpenDialogs().size(), 1u);
    auto* options = dynamic_cast<OptionsDialog*>(OpenDialogs()[0]);
    ASSERT_NE(options, nullptr);
    h->Step(60);
    KestButton* mode = options->FindButton(OptionsDialog::BUTTON_SCREEN_MODE);
    ASSERT_NE(mode, nullptr);
    // The label names the mode a press leads to: "FULL SCREEN" while windowed, "WINDOWED"
    // otherwise. The lambda reads the flag at each call, so it also gives the right answer after a
    // switch.
    auto offered = [&] { return app->mIsWindowed ? "FULL SCREEN" : "WINDOWED"; };
    EXPECT_EQ(mode->mLabel, offered());
    const bool before = app->mIsWindowed;
    h->ClickWidget(mode);
    EXPECT_NE(app->mIsWindowed, before) << "switched";
    EXPECT_EQ(mode->mLabel, offered());
    // A switch the display refuses leaves the mode, and so the label, as they were.
    h->Backend().RefuseModeChanges(true);
    // A label that simply flipped with each press would pass the check above and fail here, where
    // the press changes nothing.
    const bool kept = app->mIsWindowed;
    h->ClickWidget(mode);
    EXPECT_EQ(app->mIsWindowed, kept);
    EXPECT_EQ(mode->mLabel, offered());
}

TEST_F(MenuTest, NewInvestigationStartsAtOnceOrAsksFirst) {
    // Never played: straight in, the menu fading out under the controller.
    GiveProfile(0);
    h->ClickWidget(Button(MainMenu::BUTTON_NEW_INVESTIGATION));
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_TRUE(board->IsVisible());
    // Checked before any tick: the click itself shows the controller and begins the menu's fade.
    EXPECT_TRUE(menu->IsFadingOut());
    // Long enough for the fade to end, and only then is the menu hidden.
    h->Step(80);
    EXPECT_FALSE(menu->IsVisible());
}

TEST_F(MenuTest, StartingOverIsConfirmedAndNoLeavesTheCareer) {
    GiveProfile(3);
    h->ClickWidget(Button(MainMenu::BUTTON_NEW_INVESTIGATION));
    std::vector<KestDialog*> open = OpenDialogs();
    ASSERT_EQ(open.size(), 1u);
    auto* confirm = dynamic_cast<ConfirmDialog*>(open[0]);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetDialogId(), 9);
    EXPECT_EQ(confirm->Text(), "Are you sure you want to start over again as Detective?");
    h->Step(60);
    SaveShot(*h, "menu_confirm_new.png");

    h->ClickWidget(confirm->Buttons()[1]); // "No"
    // The first dialog has to be gone before the button is pressed again, as exactly one open
    // dialog is expected after that.
    h->Step(80);
    EXPECT_EQ(board->Profile()->casesStarted, 3);
    EXPECT_FALSE(board->IsVisible());
    EXPECT_TRUE(menu->IsVisible());

    h->ClickWidget(Button(MainMenu::BUTTON_NEW_INVESTIGATION));
    open = OpenDialogs();
    ASSERT_EQ(open.size(), 1u);
    h->Step(60);
    KestButton* yes = open[0]->Buttons()[0];
    // "Yes" is the first button and has id 0, the value that OnDialogResult takes as consent for
    // dialog 9.
    ASSERT_EQ(yes->Id(), 0);
    h->ClickWidget(yes);
    // Read right after the click, before any tick in which a new case could begin and be counted.
    EXPECT_EQ(board->Profile()->casesStarted, 0) << "the career starts over";
    EXPECT_TRUE(board->IsVisible());
    EXPECT_TRUE(menu->IsFadingOut());
}

TEST_F(MenuTest, ContinueAndClassicLeaveTheMenuTheirOwnWay) {
    // A case in progress whose blocks the file does not hold.
    GiveProfile(2, true);
    h->ClickWidget(Button(MainMenu::BUTTON_CONTINUE));
    EXPECT_TRUE(board->IsVisible());
    EXPECT_FALSE(board->IsClassicMode());
    EXPECT_TRUE(menu->IsFadingOut());
    // Pressing the button shows the controller at once, but the saved case is not turned down
    // until the game has loaded, which takes many ticks.
    ASSERT_TRUE(h->StepUntil([&] { return board->IsLoaded(); }, 3000));
    h->Step(80);
    // It cannot be read: back to the menu, faded in again.
    EXPECT_FALSE(board->IsVisible());
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(menu->Alpha(), 255);

    // The classic game keeps the menu below it, so the way back needs no fade-in.
    h->ClickWidget(Button(MainMenu::BUTTON_CLASSIC));
    EXPECT_TRUE(board->IsVisible());
    EXPECT_TRUE(board->IsClassicMode());
    // Unlike "continue case" above, the classic game starts no fade-out of the menu.
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_FALSE(menu->IsFadingOut());
    app->ReturnToMenu();
    // ReturnToMenu must not restart a fade on a menu that never left, or it would flash from
    // transparent to full.
    EXPECT_FALSE(menu->IsFadingIn());
    EXPECT_EQ(menu->Alpha(), 255);
    h->Step(80); // the game fades away from over the menu

    h->ClickWidget(Button(MainMenu::BUTTON_QUIT));
    // Quitting needs no confirmation and takes effect with the click.
    EXPECT_TRUE(app->IsShuttingDown());
}

TEST_F(MenuTest, ContinueWithNoCaseInProgressStartsTheNextCase) {
    // Offered because a case was started once; with none in progress the next one begins.
    GiveProfile(2, false);
    ASSERT_FALSE(Button(MainMenu::BUTTON_CONTINUE)->IsDisabled());
    h->ClickWidget(Button(MainMenu::BUTTON_CONTINUE));
    EXPECT_TRUE(board->IsVisible());
    // Two cases were started before, so the next one makes three. It begins some ticks after the
    // click, once the controller is ready, hence the wait.
    ASSERT_TRUE(h->StepUntil([&] { return board->Profile()->casesStarted == 3; }, 3000)) << "no case started";
    EXPECT_TRUE(board->Profile()->caseInProgress);
    EXPECT_TRUE(board->IsVisible()) << "the controller stays up with its case";
    // The letter belongs to the controller's own dialog manager, not to the menu's, so that is the
    // list to search.
    for (const KestDialog* d : board->GetDialogManager()->Dialogs())
        EXPECT_NE(d->GetDialogId(), DIALOG_NEW_GAME) << "the first-case letter is for a first case only";
}

TEST_F(MenuTest, DialogAnswersByDialogId) {
    struct Case {
        const char* what;
        int casesStarted; // -1: no profile
        int dialogId;
        int button;
        bool starts;
        bool confirms;
    };
    // Each row feeds one dialog id and button to the menu's handler. With id 8 the outcome hangs
    // on the profile: none does nothing, no cases played starts at once, and four cases lead to
    // the confirmation with id 9.
    const Case cases[] = {
        {"options closed", 0, 6, 5, false, false},
        {"player changed", 0, 7, 3, false, false},
        {"profile for a new investigation, never played", 0, 8, 3, true, false},
        {"profile for a new investigation, played before", 4, 8, 3, false, true},
        {"profile dialog closed without a profile", -1, 8, 3, false, false},
        {"start over: yes", 4, 9, 0, true, false},
        {"start over: no", 4, 9, 1, false, false},
    };
    // Stays true once a row has started a game. Until then there is no load to wait for, and
    // waiting for IsLoaded could use up all 3000 ticks and fail.
    bool loading = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A game load begun by an earlier case ends, and what it opened goes, before the next.
        ASSERT_TRUE(h->StepUntil([&] { return !loading || board->IsLoaded(); }, 3000));
        h->Step(5);
        board->GetDialogManager()->DeleteAll();
        // Puts the menu back in front after a row that started a game; the ticks that follow let
        // the fades end, so the controller is hidden before the next answer.
        app->ReturnToMenu();
        h->Step(80);
        menu->Dialogs()->DeleteAll();
        if (c.casesStarted < 0)
            board->SetProfile(nullptr);
        else
            GiveProfile(c.casesStarted);
        // A bare dialog with the right id is enough, since the answer is handled by the dialog's
        // id and the button alone.
        KestDialog answer(c.dialogId, nullptr);
        menu->OnDialogResult(&answer, c.button);
        EXPECT_EQ(board->IsVisible(), c.starts);
        loading = loading || c.starts;
        if (c.starts) {
            // Holds for both ways to start: a profile that never played is at 0 already, and
            // "start over: yes" takes 4 back to 0.
            EXPECT_EQ(board->Profile()->casesStarted, 0);
        }
        const std::vector<KestDialog*> open = OpenDialogs();
        EXPECT_EQ(open.size(), c.confirms ? 1u : 0u);
        // A failed EXPECT does not end the test, so the list is checked again before its first
        // entry is used.
        if (c.confirms && !open.empty()) {
            EXPECT_EQ(open[0]->GetDialogId(), 9);
        }
    }
}

TEST_F(MenuTest, ThePlayerChosenIsTheControllersAndTheContinueButtonFollows) {
    GiveProfile(2, true);
    // The profile stays in the list of players but is no longer the controller's, so the dialog
    // has one to offer and none is in use.
    board->SetProfile(nullptr);
    menu->RefreshContinueButton();
    ASSERT_TRUE(Button(MainMenu::BUTTON_CONTINUE)->IsDisabled());
    h->ClickWidget(Button(MainMenu::BUTTON_CHANGE_PLAYER));
    // An empty list makes at() throw, which fails the test instead of reading past the end.
    auto* profiles = dynamic_cast<ProfileDialog*>(OpenDialogs().at(0));
    ASSERT_NE(profiles, nullptr);
    h->Step(60);
    ASSERT_EQ(profiles->ProfileButtons().size(), 1u);
    h->ClickWidget(profiles->ProfileButtons()[0]);
    // The choice is checked after the dialog is closed, when the menu has its result and has
    // refreshed the button.
    h->ClickWidget(profiles->Buttons()[2]); // "Close"
    ASSERT_NE(board->Profile(), nullptr);
    EXPECT_EQ(board->Profile()->name, "Ada Moss");
    EXPECT_FALSE(Button(MainMenu::BUTTON_CONTINUE)->IsDisabled());

    // The same player again: the controller keeps its own, fresher copy.
    h->Step(80);
    // Makes the controller's profile differ from the stored one. Were the stored one loaded over
    // it, tip 12 would be pending again.
    board->Profile()->ClearTip(12);
    h->ClickWidget(Button(MainMenu::BUTTON_CHANGE_PLAYER));
    profiles = dynamic_cast<ProfileDialog*>(OpenDialogs().at(0));
    ASSERT_NE(profiles, nullptr);
    h->Step(60);
    // The current player is already marked, so closing without a click chooses the same one again.
    EXPECT_TRUE(profiles->ProfileButtons()[0]->IsHighlighted());
    h->ClickWidget(profiles->Buttons()[2]);
    EXPECT_FALSE(board->Profile()->tipPending[12]);
}

TEST(MenuBubble, CellsCoverTheTextExactly) {
    struct Case {
        // The bubble starts at x 60 with its left cell. For width 233 and cell 16, 233 = 14 * 16 +
        // 9 gives 14 middles and a partial of 9; the right cell starts at 60 + 16 + 233 = 309, and
        // the text centres on 233 / 2 + 16 + 60 = 192, with the half rounded down.
        int width, cell, middles, partial, rightX, centre;
    };
    const Case cases[] = {
        {0, 20, 0, 0, 80, 80},      // the two ends touch
        {7, 20, 0, 7, 87, 83},      // less than a cell: only a part of one
        {40, 20, 2, 0, 120, 100},   // whole cells, nothing partial
        {45, 20, 2, 5, 125, 102},   // whole cells and a part
        {233, 16, 14, 9, 309, 192}, // a long name
    };
    for (const Case& c : cases) {
        const MainMenu::BubbleLayout layout = MainMenu::LayoutBubble(c.width, c.cell);
        EXPECT_EQ(layout.middles, c.middles) << c.width;
        EXPECT_EQ(layout.partial, c.partial) << c.width;
        EXPECT_EQ(layout.rightX, c.rightX) << c.width;
        EXPECT_EQ(layout.textCentreX, c.centre) << c.width;
        // The left cell, the whole middles and the partial one must end exactly where the right
        // cell starts, with neither gap nor overlap.
        EXPECT_EQ(60 + c.cell + layout.middles * c.cell + layout.partial, layout.rightX) << c.width;
    }
}

TEST_F(MenuTest, GreetingOnItsBubbleOnlyWithAProfile) {
    const Image* bubble = TITLE_BUBBLE;
    // The bubble picture holds three cells side by side: left end, middle and right end.
    const int c = bubble->Width() / 3;
    // The full width of the screen down to 4 pixels below the bubble, which is drawn at y 40, so
    // that stray pixels beside or under it are noticed too.
    const Rect area(0, 0, 800, 40 + bubble->Height() + 4);
    h->Step(2);
    EXPECT_EQ(menu->GreetingText(), "");
    EXPECT_EQ(ChangedFromTitle(h->FrameImage(), area), 0) << "no greeting, no bubble";

    GiveProfile(2);
    // The greeting reaches the frame only when it is drawn again, so the frame is read after a few
    // ticks.
    h->Step(2);
    EXPECT_EQ(menu->GreetingText(), "Welcome Back, Detective Ada Moss");
    const std::string shot = SaveShot(*h, "menu_greeting.png");
    // Measured with the greeting's font, so the positions below follow from the text and need no
    // fixed numbers.
    const int w = FONT_OCRA_10->StringWidth(menu->GreetingText());
    const int right = 60 + c + w; // where the right cell starts
    const MemoryImage& frame = h->FrameImage();
    // The bubble spans 60 .. right + c, and nothing of it lies beyond.
    EXPECT_GT(ChangedFromTitle(frame, Rect(60, 40, c, bubble->Height())), 0) << shot;
    EXPECT_GT(ChangedFromTitle(frame, Rect(right, 40, c, bubble->Height())), 0) << shot;
    // A right end drawn one cell too far, or a middle cell too many, would leave changed pixels in
    // this strip.
    EXPECT_EQ(ChangedFromTitle(frame, Rect(right + c, 0, 800 - right - c, area.height)), 0) << shot;
    EXPECT_EQ(ChangedFromTitle(frame, Rect(0, 0, 60, area.height)), 0) << shot;
    // The text sits on the bubble's middle, inside its ends.
    int inkLeft = 800, inkRight = 0;
    for (int x = 60 + c; x < right; ++x)
        for (int y = 40; y < 40 + bubble->Height(); ++y)
            if ((frame.PixelAt(x, y) & 0xff00) > 0x9000 && (frame.PixelAt(x, y) & 0xff0000) < 0x800000) {
                // The limits start out crossed, 800 and 0, so the first text pixel found sets
                // both. Text is told from the bubble by colour: green above 0x90 and red below
                // 0x80.
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    // Three pixels of slack cover the rounding of both halves and the blank edges of the first and
    // last letters.
    EXPECT_LE(std::abs((inkLeft + inkRight) / 2 - (w / 2 + c + 60)), 3) << shot;
}

TEST_F(MenuTest, ShownAgainWhileFadingOutItStaysUp) {
    app->HideMainMenu();
    // Partway through the fade: the alpha has dropped, but the menu is not hidden yet.
    h->Step(20);
    ASSERT_TRUE(menu->IsFadingOut());
    ASSERT_LT(menu->Alpha(), 255);
    app->ShowMainMenu();
    EXPECT_FALSE(menu->IsFadingOut());
    // Far longer than a fade. A fade-out that was still running underneath would have hidden and
    // disabled the menu by now.
    h->Step(100);
    EXPECT_TRUE(menu->IsVisible());
    // Hiding the menu also disables it, so a menu that stays up has to be usable as well as
    // visible.
    EXPECT_FALSE(menu->IsDisabled());
    EXPECT_EQ(menu->Alpha(), 255);

    // And hidden while fading in, it goes.
    app->HideMainMenu();
    h->Step(100);
    ASSERT_FALSE(menu->IsVisible());
    app->ShowMainMenu();
    // Only the start of the fade-in, so that the next call has a running fade to turn round.
    h->Step(10);
    ASSERT_TRUE(menu->IsFadingIn());
    app->HideMainMenu();
    h->Step(100);
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(menu->IsDisabled());
}

TEST_F(MenuTest, BlackUntilTitleHasLoaded) {
    // A second menu that has not loaded, drawn over white.
    MainMenu early(app);
    early.Resize(0, 0, 800, 600);
    // Set by hand, because this menu never goes through ShowMainMenu.
    early.SetVisible(true);
    MemoryImage target(800, 600);
    Graphics g(&target);
    // White underneath proves that Draw paints the black itself: a Draw that did nothing would
    // leave 0xffffff.
    g.SetColor(Color(255, 255, 255));
    g.FillRect(0, 0, 800, 600);
    early.Draw(&g);
    // The mask drops the alpha byte, so only the colour is compared.
    EXPECT_EQ(target.PixelAt(400, 300) & 0xffffff, 0u);
    // The corner where the greeting bubble would start, which must be as black as the middle.
    EXPECT_EQ(target.PixelAt(60, 40) & 0xffffff, 0u);
}

} // namespace
