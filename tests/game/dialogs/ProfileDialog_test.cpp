// The profile dialogs played in the real application over a saves folder made by the test.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

#include <algorithm>
#include <set>

#include "framework/app/Paths.h"
#include "framework/app/SettingsStore.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/dialogs/NewProfileDialog.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "model/PlayerProfile.h"
#include "tests/game/dialogs/DialogsFixture.h"
#include "ui/ConfirmDialog.h"
#include "ui/KestButton.h"
#include "ui/StoryDialog.h"

namespace Sexy::dialogtest {
namespace {

// Puts real save files in the saves folder, opens the profile dialog over them and drives it
// through harness clicks and typing. Tests that expect listed saves call SaveProfile before Open.
// Results are then read from four places: the dialog, the board's profile, the app's default name
// and the files on disk.
class ProfileDialogTest : public DialogsTest {
protected:
    // The ASSERT macros need a void function and return from this helper alone, so after a failure
    // here the calling test still runs on, with the failure recorded.
    static void SaveProfile(const std::string& name, int reputation = 0) {
        PlayerProfile p;
        p.name = name;
        p.reputation = reputation;
        SaveFile file;
        // The file name is derived from the profile name and can differ from it: "Jo Ann" is
        // stored as Jo_Ann.sav.
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + p.GetSaveFileName()));
        ASSERT_TRUE(file.WriteHeaderBlock(&p));
        ASSERT_TRUE(file.Close());
    }
    ProfileDialog* Open() {
        // The 7 is the dialog's id. It comes back as the first half of the pair in screen.results
        // when the dialog closes.
        ProfileDialog* dialog = ShowProfileDialog(screen.dialogs, 7, TheGameBoard());
        harness.Step(60);
        return dialog;
    }
    static std::vector<std::string> Labels(const ProfileDialog* dialog) {
        std::vector<std::string> labels;
        for (const KestButton* button : dialog->ProfileButtons()) labels.push_back(button->mLabel);
        return labels;
    }
    // The newest dialog the profile dialog opened, of the given class.
    template <typename T>
    static T* Newest(ProfileDialog* dialog) {
        const auto& open = dialog->Dialogs().Dialogs();
        // Gives null both when nothing is open and when the newest dialog is of another class, so
        // callers must check the result before using it.
        return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
    }
    // "New Profile", then the name typed into the field once it has the focus.
    NewProfileDialog* AskNewProfile(ProfileDialog* dialog, const std::string& name) {
        harness.ClickWidget(dialog->NewProfileButton());
        NewProfileDialog* ask = Newest<NewProfileDialog>(dialog);
        // Returns before typing, so the text cannot land in some other dialog and the caller's
        // ASSERT reports the missing one.
        if (ask == nullptr) return nullptr;
        harness.Step(60);
        harness.Type(name);
        return ask;
    }
    // The player clicks into the field before typing more.
    void TypeInto(NewProfileDialog* ask, const std::string& text) {
        harness.ClickWidget(ask->NameField());
        harness.Type(text);
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : harness.MessageBoxes()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(ProfileDialogTest, ListsTheSavesAndChoosesOne) {
    SaveProfile("Ada");
    SaveProfile("Bo", 4200);
    SaveProfile("Cy Vale");
    const std::string folder = GetSavesFolder();
    ASSERT_TRUE(WriteFileAtomically(folder + "notes.txt", std::string("not a save at all")));
    // The leftover gets Bo's own bytes, so its content is a good profile and only its file name
    // can keep it off the list.
    std::vector<uint8_t> bo;
    ASSERT_TRUE(ReadFileBytes(folder + "Bo.sav", bo));
    ASSERT_TRUE(WriteFileAtomically(folder + "Bo.sav.tmp-Qx81aZ", bo));  // left by a killed save
    // A folder whose name ends like a save must be passed over as well.
    ASSERT_TRUE(CreateDirectoryPath(folder + "old.sav"));
    // Set before Open, because the dialog preselects the profile with this file name: button 1,
    // the one with reputation 4200.
    app->mDefaultProfileName = "Bo.sav";

    ProfileDialog* dialog = Open();
    EXPECT_EQ(dialog->Box(), Rect(250, 50, 300, 500));
    ASSERT_EQ(Labels(dialog), (std::vector<std::string>{"Ada", "Bo", "Cy Vale"}));
    for (size_t i = 0; i < 3; ++i) {
        const KestButton* button = dialog->ProfileButtons()[i];
        EXPECT_EQ(button->Id(), 500 + int(i));
        EXPECT_EQ(button->mX, 275);
        // Rows are 33 pixels apart: 105, 138, 171. The column starts 25 pixels inside the box, and
        // a width of 250 ends at 525, again 25 short of the box's right edge at 550.
        EXPECT_EQ(button->mY, 105 + 33 * int(i));
        EXPECT_GE(button->mWidth, 250);
        EXPECT_EQ(button->IsHighlighted(), i == 1);
    }
    ASSERT_NE(dialog->SelectedProfile(), nullptr);
    EXPECT_EQ(dialog->SelectedProfile()->reputation, 4200);
    EXPECT_FALSE(dialog->NewProfileButton()->IsDisabled());
    // The three entries that are no saves are skipped without a message to the player.
    EXPECT_TRUE(Boxes().empty());
    Shot("profile_dialog.png");

    const int clicks = Clicks();
    harness.ClickWidget(dialog->ProfileButtons()[0]);
    EXPECT_TRUE(dialog->ProfileButtons()[0]->IsHighlighted());
    EXPECT_FALSE(dialog->ProfileButtons()[1]->IsHighlighted());
    EXPECT_EQ(dialog->SelectedProfile()->name, "Ada");
    EXPECT_EQ(Clicks(), clicks);  // choosing is silent
    EXPECT_EQ(app->mDefaultProfileName, "Ada.sav");
    ASSERT_NE(TheGameBoard()->Profile(), nullptr);
    EXPECT_EQ(TheGameBoard()->Profile()->name, "Ada");
    EXPECT_NE(TheGameBoard()->Profile(), dialog->SelectedProfile());  // a copy
    // A second store loaded afresh shows that the choice was already written out, before the
    // dialog is closed. A missing value reads as an empty string and fails the comparison.
    SettingsStore stored(app->mRegKey);
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.ReadString("DefaultProfileName").value_or(""), "Ada.sav");

    harness.ClickWidget(dialog->Buttons()[2]);  // "Close"
    ASSERT_EQ(screen.results.size(), 1u);
    // The pair holds the id given in Open and the result of "Close", which is 3.
    EXPECT_EQ(screen.results[0], std::make_pair(7, 3));
}

TEST_F(ProfileDialogTest, CreatesAProfileWithItsTutorialChoice) {
    ProfileDialog* dialog = Open();
    EXPECT_TRUE(dialog->ProfileButtons().empty());
    EXPECT_EQ(dialog->SelectedProfile(), nullptr);

    NewProfileDialog* ask = AskNewProfile(dialog, "");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->Box(), Rect(250, 150, 300, 300));
    EXPECT_TRUE(ask->Profile().showTutorial);  // ticked at the start
    Shot("new_profile_dialog.png");
    const int clicks = Clicks();
    harness.ClickWidget(ask->Buttons()[0]);  // "Create Profile" with no name: nothing at all
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_FALSE(ask->ResultGiven());

    // The space tells the two names apart: the button and the header keep "Dee Ro", while the file
    // becomes Dee_Ro.sav.
    TypeInto(ask, "Dee Ro");
    harness.ClickWidget(ask->TutorialCheckbox());
    EXPECT_FALSE(ask->Profile().showTutorial);
    harness.ClickWidget(ask->Buttons()[0]);
    EXPECT_EQ(Clicks(), clicks + 1);
    harness.Step(60);

    ASSERT_EQ(Labels(dialog), std::vector<std::string>{"Dee Ro"});
    EXPECT_TRUE(dialog->ProfileButtons()[0]->IsHighlighted());
    EXPECT_EQ(dialog->ProfileButtons()[0]->mY, 105);
    EXPECT_EQ(app->mDefaultProfileName, "Dee_Ro.sav");
    ASSERT_NE(TheGameBoard()->Profile(), nullptr);
    // The unticked box has to reach both the board's profile and the header on disk, so each is
    // checked.
    EXPECT_FALSE(TheGameBoard()->Profile()->showTutorial);
    SaveFile file;
    ASSERT_TRUE(file.OpenForRead(GetSavesFolder() + "Dee_Ro.sav"));
    PlayerProfile saved;
    ASSERT_TRUE(file.ReadHeaderBlock(&saved));
    EXPECT_EQ(saved.name, "Dee Ro");
    EXPECT_FALSE(saved.showTutorial);
    EXPECT_EQ(file.Bytes().size(), 8u + 6 + 80);  // the header alone
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProfileDialogTest, ATakenNameIsRefusedAndNoFileIsOverwritten) {
    SaveProfile("Ada");
    SaveProfile("Jo Ann", 999);
    // A file that is no profile still holds a name that a new player would write over.
    ASSERT_TRUE(WriteFileAtomically(GetSavesFolder() + "Max.sav", std::string("keep me")));
    ProfileDialog* dialog = Open();
    ASSERT_EQ(Labels(dialog).size(), 2u);

    // Each name collides in its own way: two differ only in case, Jo_Ann matches the file name of
    // "Jo Ann", one adds a dot, and Max has a file but no button in the list.
    for (const char* name : {"ADA", "jo ann", "Jo_Ann", "Jo Ann.", "Max"}) {
        SCOPED_TRACE(name);
        NewProfileDialog* ask = AskNewProfile(dialog, name);
        ASSERT_NE(ask, nullptr);
        harness.ClickWidget(ask->Buttons()[0]);
        StoryDialog* story = Newest<StoryDialog>(dialog);
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->GetDialogId(), 3);
        EXPECT_EQ(story->Text(), "A profile with that name already exists.\nPlease choose another name.");
        EXPECT_FALSE(ask->ResultGiven());  // still open, the name still typed
        EXPECT_EQ(ask->NameField()->GetText(), name);
        harness.Step(60);
        // The message is dismissed first, then the name dialog under it. Both must be gone before
        // the next round, since Newest looks only at the last dialog opened.
        harness.ClickWidget(story->Buttons()[0]);
        harness.Step(60);
        harness.ClickWidget(ask->Buttons()[1]);  // "Cancel"
        harness.Step(60);
        EXPECT_TRUE(dialog->Dialogs().IsEmpty());
    }
    EXPECT_EQ(Labels(dialog).size(), 2u);
    std::vector<uint8_t> kept;
    ASSERT_TRUE(ReadFileBytes(GetSavesFolder() + "Max.sav", kept));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    SaveFile file;
    ASSERT_TRUE(file.OpenForRead(GetSavesFolder() + "Jo_Ann.sav"));
    PlayerProfile jo;
    ASSERT_TRUE(file.ReadHeaderBlock(&jo));
    // SaveProfile wrote this 999, so reading it back shows that the refused spellings left the old
    // header in place.
    EXPECT_EQ(jo.reputation, 999);
}

TEST_F(ProfileDialogTest, ElevenProfilesAtMostAndDeletingMakesRoom) {
    // The braces build a string of two characters, giving P0 to P9.
    for (char digit = '0'; digit <= '9'; ++digit) SaveProfile(std::string{'P', digit});
    ProfileDialog* dialog = Open();
    ASSERT_EQ(dialog->ProfileButtons().size(), 10u);
    EXPECT_FALSE(dialog->NewProfileButton()->IsDisabled());

    // Calls the dialog directly, without the name question. The new profile goes to the end of the
    // list: sorted in, "Eleven" would come first and button 2 below would be P1, not P2.
    dialog->CreateProfile("Eleven", true);
    EXPECT_EQ(dialog->ProfileButtons().size(), 11u);
    EXPECT_TRUE(dialog->NewProfileButton()->IsDisabled());
    EXPECT_EQ(dialog->SelectedProfile()->name, "Eleven");

    // Delete needs a choice; then it asks first.
    harness.ClickWidget(dialog->ProfileButtons()[2]);
    harness.ClickWidget(dialog->Buttons()[1]);  // "Delete"
    ConfirmDialog* confirm = Newest<ConfirmDialog>(dialog);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Text(), "Are you sure you want to delete the profile : P2?");
    harness.Step(60);
    harness.ClickWidget(confirm->Buttons()[0]);  // "Yes"
    EXPECT_FALSE(FileExists(GetSavesFolder() + "P2.sav"));
    EXPECT_EQ(dialog->ProfileButtons().size(), 10u);
    EXPECT_EQ(dialog->SelectedProfile(), nullptr);
    EXPECT_FALSE(dialog->NewProfileButton()->IsDisabled());
    // The buttons below the deleted one move up to close the gap, so the tenth ends at 105 + 33 *
    // 9 = 402.
    for (size_t i = 0; i < dialog->ProfileButtons().size(); ++i)
        EXPECT_EQ(dialog->ProfileButtons()[i]->mY, 105 + 33 * int(i));
    EXPECT_EQ(app->mDefaultProfileName, "P2.sav");  // the next start finds no such profile
    EXPECT_EQ(TheGameBoard()->Profile(), nullptr);

    harness.Step(60);
    harness.ClickWidget(dialog->Buttons()[1]);  // "Delete" with nothing chosen: no question
    EXPECT_TRUE(dialog->Dialogs().IsEmpty());

    // A profile made after a deletion never shares a listed button's id.
    dialog->CreateProfile("Twelve", true);
    // The set drops repeated ids, so equal sizes mean that all differ. Ids taken from the list's
    // size would clash: Eleven, added to ten profiles, would get 510, and so would Twelve.
    std::set<int> ids;
    for (const KestButton* button : dialog->ProfileButtons()) ids.insert(button->Id());
    EXPECT_EQ(ids.size(), dialog->ProfileButtons().size());
    harness.ClickWidget(dialog->ProfileButtons().back());
    EXPECT_EQ(dialog->SelectedProfile()->name, "Twelve");
}

TEST_F(ProfileDialogTest, AProfileThatCannotBeWrittenIsNotListed) {
    ProfileDialog* dialog = Open();
    ASSERT_TRUE(CreateDirectoryPath(GetSavesFolder() + "Dir.sav"));  // the file cannot be opened
    dialog->CreateProfile("Dir", true);
    {
        // A disk that fills up while the header is written.
        void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit tight = old;
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process. Twenty bytes still let the file be created but cannot hold the header. Only the
        // soft limit is lowered, so it can be raised again.
        tight.rlim_cur = 20;
        setrlimit(RLIMIT_FSIZE, &tight);
        dialog->CreateProfile("Full", true);
        // The limit covers the whole process and must be lifted before anything else writes a
        // file. It goes back before the signal handler, so no write can meet the limit while the
        // signal is deadly. An ASSERT between the two setrlimit calls could return early and skip
        // this.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_TRUE(dialog->ProfileButtons().empty());
    EXPECT_EQ(dialog->SelectedProfile(), nullptr);
    // The file that was begun must be gone too, or a broken save would stay in the folder.
    EXPECT_FALSE(FileExists(GetSavesFolder() + "Full.sav"));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error creating new profile.", "Error creating new profile."}));
}

} // namespace
} // namespace Sexy::dialogtest
