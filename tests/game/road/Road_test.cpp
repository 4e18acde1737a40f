// The player's road through the real game, played with clicks and keys at the places where the
// widgets stand: from the logos to the menu and into a first case, classic games at each
// difficulty to a cleared board, the options, changing the player, quitting and starting again;
// and for a detective of standing a chase, a DNA test and an interrogation.
// Each screen that must appear is waited for, and a frame of it is saved under road/ in the
// build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/LogoDisplay.h"
#include "app/MainMenu.h"
#include "app/MusicTracks.h"
#include "app/TessaryApp.h"
#include "boards/LocationBoard.h"
#include "boards/TessaryTile.h"
#include "boards/hud/GameUI.h"
#include "boards/minigames/InterrogationBoard.h"
#include "boards/minigames/PursuitBoard.h"
#include "boards/minigames/ReconBoard.h"
#include "framework/widgets/KeyCodes.h"
#include "framework/app/SettingsStore.h"
#include "framework/resources/PakInterface.h"
#include "framework/widgets/EditWidget.h"
#include "investigation/CaseDatabase.h"
#include "investigation/GameBoard.h"
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/dialogs/ClueDialog.h"
#include "investigation/dialogs/EndCaseDialog.h"
#include "investigation/dialogs/IssueWarrantDialog.h"
#include "investigation/dialogs/NewCaseDialog.h"
#include "investigation/dialogs/SuspectDialog.h"
#include "investigation/dialogs/TutorialDialog.h"
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#include "investigation/dialogs/ClassicDialog.h"
#include "investigation/dialogs/LetterDialog.h"
#include "investigation/dialogs/NewProfileDialog.h"
#include "investigation/dialogs/ProfileDialog.h"
#include "model/PlayerProfile.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/BoardSolver.h"
#include "tests/support/Harness.h"
#include "tests/support/OpenDialogs.h"
#include "tests/support/TileCells.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/WidgetManager.h"
#include "ui/ConfirmDialog.h"
#include "ui/DialogManager.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"
#include "ui/OptionsDialog.h"
#include "ui/StoryDialog.h"

using namespace Sexy;

namespace {

// Drives one real game through a harness and gives the tests the moves of a player: wait for a
// screen, find a dialog, click a button, play a board. Start or Restart has to run before any
// other helper, since they all go through the harness and the app pointer those two set. The play
// helpers talk to each other through fields: AnswerMessages raises fled, PlayLocation stops on it,
// and the test lowers it and calls Chase, which leaves its result in chaseOutcome. GoogleTest
// builds a new fixture for each test, so none of these fields carries over from one test to the
// next.
class RoadTest : public ::testing::Test {
protected:
    RoadTest() : noLogos({"data/logos/corvane", "data/logos/korvell"}) {
        // Shot writes into this folder, so it has to be there before the first frame is saved.
        // create_directories makes missing parents too and accepts a folder that already exists,
        // so each test can run it again.
        std::filesystem::create_directories(std::string(PELLORIN_BUILD_DIR) + "/road");
    }
    void TearDown() override {
        // The harness goes before the paks are cleared, so no game is left running on them. After
        // this the app pointer and every widget pointer taken from it are dead.
        h.reset();
        Paks().Clear();
    }
    // The game as the player starts it; without the logos it comes straight to its screens.
    void Start(bool withLogos) {
        // The pak registry is reached through a global function and outlives a harness, so it is
        // emptied before a new game fills it.
        Paks().Clear();
        Harness::Options options;
        // Only the shortened start names a data folder; with the logos the options keep the folder
        // they have by default.
        if (!withLogos) options.dataFolder = noLogos.Path();
        h = std::make_unique<Harness>(options);
        app = &h->Start<TessaryApp>();
    }
    // The same player folders, the program started again.
    void Restart() {
        // The harness itself stays, and with it the player's saves and settings; only the app is
        // replaced. Pointers to dialogs, boards or profiles taken before this call must be fetched
        // again. Two tests call Stop themselves to write saves first, so this may be the second
        // Stop in a row.
        h->Stop();
        // A new process numbers the case data from 1 again, as every start of the program does.
        CaseDatabase& data = CaseData();
        // These counters belong to the process and not to the app, so Stop leaves them where the
        // last run ended. Left alone, the game started next would go on counting from there, and
        // its case data would get other numbers than in a program freshly started.
        for (int32_t* next : {&data.nextAttributeSerial, &data.nextValueSerial, &data.nextMetaValueSerial,
                              &data.nextClueSerial, &data.nextCrimeSerial, &data.nextLocationSerial,
                              &data.nextMapLocationSerial})
            *next = 1;
        Paks().Clear();
        app = &h->Start<TessaryApp>();
    }
    // A frame drawn after the latest input, saved.
    void Shot(const std::string& name) {
        // The step comes first because a click changes the widgets but draws nothing; without it
        // the picture would show the screen as it was before the input.
        h->Step(1);
        const std::string path = std::string(PELLORIN_BUILD_DIR) + "/road/" + name + ".png";
        // EXPECT and not ASSERT, so a picture that can't be written is reported with its path
        // while the road plays on.
        EXPECT_TRUE(h->SaveFrame(path)) << path;
    }
    // The condition is asked again while the game steps, for at most the given number of ticks, so
    // it must read live state and not a value taken earlier. A failed ASSERT leaves only this
    // helper, not its caller; that is why the long loops ask HasFatalFailure() after calling
    // helpers.
    void WaitFor(const std::function<bool()>& done, const std::string& what, int ticks = 3000) {
        ASSERT_TRUE(h->StepUntil(done, ticks)) << what << " did not appear";
    }
    MainMenu* Menu() const { return app->GetMainMenu(); }
    GameBoard* Board() const { return app->GetGameBoard(); }
    void WaitForMenu() {
        // Two waits in this order: the first allows for a menu that does not exist yet, and the
        // second relies on it being there. The board's visibility belongs to the second because
        // the menu stays visible below a classic game, so a visible menu alone does not mean the
        // player is back at it.
        WaitFor([&] { return Menu() && Menu()->IsLoaded(); }, "the main menu");
        WaitFor([&] { return Menu()->IsVisible() && !Menu()->IsFadingIn() && !Board()->IsVisible(); },
                "the menu, faded in, with nothing above it");
    }
    void ClickMenu(int button) {
        KestButton* b = Menu()->FindButton(button);
        ASSERT_NE(b, nullptr);
        // A menu entry that is greyed out fails here under its own label, instead of later as some
        // dialog that did not appear.
        ASSERT_FALSE(b->IsDisabled()) << b->mLabel;
        h->ClickWidget(b);
    }
    // The newest dialog of a manager of that class that is still open, waited for.
    template <typename T>
    T* WaitForDialog(const DialogManager& manager, const std::string& what, int id = -1) {
        // Each manager holds only its own dialogs, so the caller has to pass the one that opened
        // the dialog: the menu's, the board's, a page's or another dialog's. A negative id accepts
        // any dialog of the class. Fatal assertions need a void function, so a timeout is reported
        // with EXPECT and null is returned; callers check with ASSERT_NE before they use it.
        T* found = nullptr;
        const bool came = h->StepUntil(
            [&] {
                // The walk runs from the back of the list, where the newest dialog stands, and
                // stops at the first match. Dialogs that are done or fading out are passed over,
                // so one just answered is not taken for a new one of the same class.
                for (auto it = manager.Dialogs().rbegin(); it != manager.Dialogs().rend() && !found; ++it)
                    if (auto* d = dynamic_cast<T*>(*it); d && !d->IsFadingOut() && !d->IsDone() &&
                                                         (id < 0 || d->GetDialogId() == id))
                        found = d;
                return found != nullptr;
            },
            3000);
        EXPECT_TRUE(came) << what << " did not appear";
        if (found) h->Step(60); // faded in
        return found;
    }
    // Ids count only within one dialog. On the road 2 is the "Ok" of a StoryDialog, while 0 and 1
    // are "Yes" and "No" of a ConfirmDialog. Null comes back for an id the dialog does not have,
    // which ClickButton reports.
    static KestButton* ButtonOf(const KestDialog* dialog, int id) {
        for (KestButton* b : dialog->Buttons())
            if (b->Id() == id) return b;
        return nullptr;
    }
    // The null check lets callers pass the result of FindButton or ButtonOf straight in. The text
    // names the button in the failure, since a null button has no label to print.
    void ClickButton(KestButton* button, const std::string& what) {
        ASSERT_NE(button, nullptr) << what;
        ASSERT_TRUE(button->IsVisible() && !button->IsDisabled()) << what;
        h->ClickWidget(button);
    }
    LocationBoard* Location() const { return Board()->GetLocationBoard(); }
    bool Settled() const { return TilesAtRest(*Location()); }
    void ClickTile(const TessaryTile* tile) { ClickTileCentre(*h, tile); }
    // Writes a save that holds nothing but its header block, which is enough for the game to list
    // the player. It is called between Stop and Restart: the harness has its folders by then, no
    // running game can write over the file, and the next start reads it.
    static void SaveProfile(const std::string& name, int casesStarted) {
        PlayerProfile p;
        p.name = name;
        p.casesStarted = casesStarted;
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + p.GetSaveFileName()));
        ASSERT_TRUE(file.WriteHeaderBlock(&p));
        ASSERT_TRUE(file.Close());
    }

    // The dialog on top of the screen, open or still fading out.
    KestDialog* TopDialogOrClosing() const {
        const auto& children = h->Widgets().Children();
        // The last child lies on top, so the search runs from the back. A dialog that is fading
        // out still counts here; waiting for this to change tells when the mouse is free again.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* d = dynamic_cast<KestDialog*>(*it); d && d->IsVisible() && !d->IsDone()) return d;
        return nullptr;
    }
    // The dialog on top of the screen, whoever opened it; null when none is open.
    KestDialog* TopDialog() const {
        const auto& children = h->Widgets().Children();
        // Leaves out dialogs that are fading out, unlike TopDialogOrClosing. Right after a click
        // on "Ok" this already returns null or the next dialog, while the other still returns the
        // one that was clicked.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* d = dynamic_cast<KestDialog*>(*it); d && d->IsVisible() && !d->IsFadingOut() && !d->IsDone())
                return d;
        return nullptr;
    }
    // Answers the dialogs that come up while playing, as a player reads and closes them: clue
    // and story messages with their button, a tutorial step by switching tips off (the road has
    // seen the first) and "Ok". Anything else is left for the road to answer. Returns how many.
    int AnswerMessages(const std::string& shotPrefix = "") {
        int answered = 0;
        // wait counts ticks in a row without a dialog, and 40 of them end the loop, so a call with
        // nothing on the screen costs 40 ticks. The pause is needed because one message may bring
        // up the next only a few ticks after it has closed.
        for (int wait = 0; wait < 40; ++wait) {
            KestDialog* d = TopDialog();
            if (!d) {
                h->Step(1);
                continue;
            }
            h->Step(60);
            if (d->IsFadingOut() || d->IsDone()) continue;
            KestButton* button = nullptr;
            if (auto* clue = dynamic_cast<ClueDialog*>(d)) {
                // The counter moves only when a shot prefix is given, since && stops before it
                // otherwise. PlayLocation passes a prefix, so the first test can ask afterwards
                // whether a clue was told. Only the first clue dialog is photographed.
                if (!shotPrefix.empty() && clueDialogsSeen++ == 0) Shot(shotPrefix + "clue_dialog");
                button = clue->OkButton();
            } else if (auto* tip = dynamic_cast<TutorialDialog*>(d)) {
                if (!shotPrefix.empty() || keepTips) Shot("tip_" + std::to_string(tip->Step()));
                // A ticked box means tips are on, so it is clicked only while ticked; a second
                // click would turn them on again. With keepTips the box is left alone and the tip
                // is just closed, so later tips still come.
                if (!keepTips && tip->ShowCheckbox() && tip->ShowCheckbox()->IsChecked())
                    h->ClickWidget(tip->ShowCheckbox());
                button = tip->CloseButton();
            } else if (dynamic_cast<StoryDialog*>(d)) {
                if (!shotPrefix.empty()) Shot(shotPrefix + "story_" + std::to_string(d->GetDialogId()));
                button = ButtonOf(d, 2);
            } else {
                // A question with a choice, such as a ConfirmDialog, is left open. The caller has
                // to answer it, because the right button depends on where the road is.
                return answered;
            }
            if (!button) return answered;
            h->ClickWidget(button);
            ++answered;
            // This return comes before the wait for the fade-out, so that the caller can turn to
            // the chase at once. Both the id and the class must fit before the flag is raised.
            if (d->GetDialogId() == DIALOG_SUSPECT_FLED && dynamic_cast<StoryDialog*>(d)) {
                fled = true; // the chase comes next, for the road to play
                return answered;
            }
            // Each answered message starts the quiet count again, so a chain of clues, stories and
            // tips is read to its end however long it is.
            wait = 0;
            // Until it has faded away it still holds the mouse.
            WaitFor([&] { return d != TopDialogOrClosing(); }, "the dialog's end", 300);
        }
        return answered;
    }
    // A match for the bag's newest tile, or else two free tiles that match each other.
    static std::vector<const TessaryTile*> FreePair(const TessaryBoard& board) {
        // Returns one tile when the bag's newest can be matched at once, two when a new pair has
        // to be started, and nothing when neither is possible. Only tiles that are free and still
        // on the board are considered.
        std::vector<const TessaryTile*> free;
        for (const TessaryTile* t : board.Tiles())
            if (t->IsFree() && !t->IsRemoved()) free.push_back(t);
        // Face and type must both agree. Two tiles that show the same face but differ in type are
        // not a pair here.
        auto same = [](const TessaryTile* a, const TessaryTile* b) {
            return a->GetFace() == b->GetFace() && a->GetType() == b->GetType();
        };
        if (!board.Bag().Tiles().empty()) {
            const TessaryTile* top = board.Bag().Tiles().back();
            for (const TessaryTile* t : free)
                if (same(t, top)) return {t};
        }
        // With five or more tiles waiting in the bag no new pair is begun, so unless the newest
        // one has a match the result is empty. With four in the bag a pair is still looked for.
        if (board.Bag().Tiles().size() >= 5) return {};
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
                if (same(free[i], free[j])) return {free[i], free[j]};
        return {};
    }
    // Plays the location board to its end by clicking its tiles, answering what comes up.
    void PlayLocation(const std::string& name) {
        int moves = 0;
        bool noWayThrough = false;
        // The board can end in several ways: it goes inactive, runs out of tiles, or a suspect
        // flees. In the last case the board may still hold tiles, and the caller comes back to it
        // after the chase.
        while (Location()->IsActive() && !Location()->Tiles().empty() && moves < 400 && !fled) {
            // Once the search has found no way through, pairs are played while they last.
            std::vector<const TessaryTile*> plan;
            if (!noWayThrough) plan = BoardSolver(*Location()).Solve();
            // Once the solver returns an empty plan this stays true: the next round skips the
            // solver, the plan starts empty and the flag is set again. From then on each round
            // plays just one or two tiles from FreePair, until that finds nothing either.
            noWayThrough = plan.empty();
            if (plan.empty()) plan = FreePair(*Location());
            if (plan.empty()) return;                       // stuck

            for (const TessaryTile* tile : plan) {
                // The plan was made for the board as it stood. When a dialog is up a click would
                // land on it and not on the tile, so the rest of the plan is dropped and the outer
                // loop looks again.
                if (!Location()->IsActive() || TopDialog()) break;
                if (!tile->IsFree()) break; // the board changed under the plan: plan again
                ClickTile(tile);
                ++moves;
                // The next tile of the plan may become free only when the last one has left, so
                // the tiles must come to rest before the next click.
                WaitFor([&] { return Settled(); }, "the tiles at rest", 1000);
                if (moves == 12) Shot(name + "_play");
                AnswerMessages(name + "_");
                // WaitFor's failed ASSERT left only WaitFor, so it is asked for here; otherwise
                // the loop would go on clicking a board that is stuck.
                if (HasFatalFailure() || fled) return;
            }
        }
    }
    // A point on the marker's badge, where a click reaches it.
    static Point MarkerPoint(const MapLocation* marker) {
        const Point at = marker->AbsolutePosition();
        // Contains takes coordinates within the marker. The scan goes row by row and wants a point
        // that lies on the marker together with the one 20 pixels below it, then returns the lower
        // of the two. For a marker at (100, 200) whose first such point is (12, 5), the click goes
        // to (112, 225).
        for (int dy = 0; dy < marker->mHeight; ++dy)
            for (int dx = 0; dx < marker->mWidth; ++dx)
                if (marker->Contains(dx, dy) && marker->Contains(dx, dy + 20)) return Point(at.x + dx, at.y + dy + 20);
        // Reached when no two points 20 pixels apart lie on the marker, as with one less than 21
        // pixels high; its centre has to do then.
        return Point(at.x + marker->mWidth / 2, at.y + marker->mHeight / 2);
    }
    CityMap* Map() const { return Board()->GetCityMap(); }
    // The map and the location board each have a HUD of their own, with the same button ids. A
    // button must be taken from the HUD of the screen that is showing.
    GameUI* MapHud() const { return Map()->HUD(); }
    int clueDialogsSeen = 0;
    bool keepTips = false; // read the tips and leave them on
    bool fled = false;     // a suspect fled: the chase is next

    // A suspect's portrait on the case file's suspect page, paged to and clicked; the suspect
    // dialog it opens.
    SuspectDialog* OpenSuspect(Suspect* suspect) {
        // Expects the suspects tab to be open, which OpenSuspectsTab sees to. A portrait on
        // another page is not visible, so the scrollbar's second arrow is clicked until it is, at
        // most 20 times, with ten ticks after each click for the page to turn.
        SuspectPage* page = Board()->GetCaseFile()->GetSuspectPage();
        for (int turn = 0; !suspect->IsVisible() && turn < 20; ++turn) {
            h->ClickWidget(page->Scrollbar()->SecondArrow());
            h->Step(10);
        }
        EXPECT_TRUE(suspect->IsVisible()) << suspect->FullName() << "'s portrait";
        h->ClickWidget(suspect);
        return WaitForDialog<SuspectDialog>(page->Dialogs(), "the suspect dialog of " + suspect->FullName());
    }
    void OpenSuspectsTab() {
        CaseFile* file = Board()->GetCaseFile();
        // Can be called from the map, from a location or with the case file already open. Clicks
        // are made only where something has to change, and messages are read after each, because
        // opening a page may bring up a tip that would cover the next button.
        if (!file->IsVisible()) {
            KestButton* open = Map()->IsVisible() ? MapHud()->FindButton(HUD_BUTTON_CASE_FILE)
                                                  : Location()->GetGameUI()->FindButton(HUD_BUTTON_CASE_FILE);
            ClickButton(open, "the case file button");
            WaitFor([&] { return file->IsVisible() && !file->IsFading(); }, "the case file");
            AnswerMessages();
        }
        if (file->CurrentTab() != CaseFile::TAB_SUSPECTS) {
            ClickButton(file->GetSuspectPage()->TabButton(), "the suspects tab");
            h->Step(60);
            AnswerMessages();
        }
    }
    // Plays the pursuit that follows a fled suspect: each road tile that comes up is matched
    // with a free board tile of its face.
    void Chase(const std::string& name) {
        // Call it once AnswerMessages has raised fled and closed the story dialog; the pursuit
        // board appears some ticks later. A tip may come before the chase, so the start goes
        // through StartOnceTold.
        WaitFor([&] { return Board()->GetPursuitBoard() != nullptr; }, "the pursuit");
        PursuitBoard* pursuit = Board()->GetPursuitBoard();
        StartOnceTold([&] { return pursuit->IsRunning(); }, "the chase under way");
        bool shot = false;
        // Steps one tick at a time, because the chase goes on while the road looks for a match.
        // The limit of 20000 ticks turns a chase that does not end into a failure with a picture
        // and the positions of both cars.
        for (int tick = 0; tick < 20000 && pursuit->IsRunning(); ++tick) {
            h->Step(1);
            if (tick == 300 && !shot) {
                Shot(name + "_chase");
                shot = true;
            }
            // Takes the first tile in the road queue that has a free match on the board. Empty
            // places, removed tiles and tiles without a match are passed over. Faces alone are
            // compared here, not types as in FreePair.
            for (const TessaryTile* road : pursuit->RoadQueue()) {
                if (!road || road->IsRemoved()) continue;
                auto free = std::find_if(pursuit->Tiles().begin(), pursuit->Tiles().end(), [&](const TessaryTile* t) {
                    return t->IsFree() && !t->IsRemoved() && !t->IsMoving() && t->GetFace() == road->GetFace();
                });
                if (free == pursuit->Tiles().end()) continue;
                ClickTile(*free);
                // At most one click per tick; the game has to step before the queue and the free
                // tiles are looked at again.
                break;
            }
        }
        if (pursuit->IsRunning()) Shot(name + "_chase_unended");
        ASSERT_FALSE(pursuit->IsRunning()) << "the chase never ended: " << pursuit->Tiles().size() << " tiles, police "
                                           << pursuit->PoliceX() << ", suspect " << pursuit->SuspectX();
        auto* outcome = WaitForDialog<StoryDialog>(*pursuit->GetDialogManager(), "the chase's outcome");
        ASSERT_NE(outcome, nullptr);
        // Kept as a copy, because the dialog goes with the pursuit board after "Ok" while the test
        // judges the text only at the end of its search.
        chaseOutcome = outcome->Text();
        Shot(name + "_chase_outcome");
        ClickButton(ButtonOf(outcome, 2), "Ok");
        WaitFor([&] { return Board()->GetPursuitBoard() == nullptr; }, "the pursuit's end");
        AnswerMessages();
    }
    std::string chaseOutcome;
    // Waits for a mini-game to begin (or end), reading the dialogs that come first.
    void StartOnceTold(const std::function<bool()>& running, const std::string& what, int dialogs = 3) {
        // Each round waits until the game runs or a dialog lies on top, then reads what is there.
        // AnswerMessages may answer several dialogs in one round, so the number limits rounds and
        // not messages. If the condition already holds, no dialog is touched.
        for (int round = 0; round < dialogs && !running(); ++round) {
            WaitFor([&] { return running() || TopDialog() != nullptr; }, what);
            AnswerMessages();
        }
        WaitFor(running, what);
    }
    // Locations the seasoned detective has searched, known by their marker's address. This holds
    // within one case, where the map keeps its markers.
    std::set<const MapLocation*> visited;
    // A dialog of that class if one comes up within a moment; null otherwise.
    template <typename T>
    T* WaitForDialogIfAny(const DialogManager& manager) {
        T* found = nullptr;
        // The result of StepUntil is dropped on purpose: a dialog that does not come is a normal
        // answer here, where WaitForDialog would report a failure.
        h->StepUntil(
            [&] {
                found = NewestOpen<T>(manager);
                return found != nullptr;
            },
            60);
        if (found) h->Step(60);
        return found;
    }

    // Declared before the harness, so it is destroyed after it: members go in reverse order, and
    // the game runs on this folder's path.
    test::DataFolder noLogos;
    std::unique_ptr<Harness> h;
    // Belongs to the harness. Valid from Start or Restart until the next Stop.
    TessaryApp* app = nullptr;
};

// One long road, since each stage needs the one before: the new player opens a case, the case
// gives the perpetrator to charge, the solved case gives the rank, and the rank is read again in
// the greeting after the restart. A missing dialog therefore ends the test with ASSERT, while
// wrong texts and counts only EXPECT.
TEST_F(RoadTest, FromTheLogosThroughANewPlayerToTheFirstCase) {
    Start(true);
    LogoDisplay* logos = app->GetLogoDisplay();
    ASSERT_NE(logos, nullptr);
    ASSERT_TRUE(logos->IsRunning());
    h->Step(400);
    Shot("01_logos");
    // The publisher's and the developer's logos give way to a click.
    int ticks = 0;
    WaitFor(
        [&] {
            // The condition does work of its own here: every 40th time it is asked, and only once
            // the timeline is past 760, it clicks the middle of the screen. Clicks are spread out
            // so that one can end a logo and a later one the next.
            if (++ticks % 40 == 0 && logos->Timeline() > 760) h->Click(400, 300);
            return !logos->IsRunning();
        },
        "the end of the logos", 1400);

    WaitForMenu();
    EXPECT_EQ(CurrentMusicTrack(), TRACK_MENU);
    EXPECT_EQ(Menu()->Alpha(), 255);
    EXPECT_EQ(app->GetCurrentProfile(), nullptr);
    EXPECT_TRUE(Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled());
    Shot("02_menu");

    // "new investigation" without a player asks for one.
    ClickMenu(MainMenu::BUTTON_NEW_INVESTIGATION);
    // The id tells which way the dialog was opened: 8 from "new investigation", 7 from "change
    // player". With 8, closing it leads on to the game; with 7 it leads back to the menu.
    auto* profiles = WaitForDialog<ProfileDialog>(*Menu()->Dialogs(), "the profile dialog", 8);
    ASSERT_NE(profiles, nullptr);
    EXPECT_TRUE(profiles->ProfileButtons().empty());
    Shot("03_profiles");
    ClickButton(profiles->NewProfileButton(), "New Profile");
    auto* ask = WaitForDialog<NewProfileDialog>(profiles->Dialogs(), "the new-profile dialog");
    ASSERT_NE(ask, nullptr);
    // Typed without clicking the field first, so this also shows that the name field has the
    // keyboard as soon as the dialog opens.
    h->Type("Ada Moss");
    EXPECT_EQ(ask->NameField()->GetText(), "Ada Moss");
    Shot("04_new_profile");
    ClickButton(ButtonOf(ask, NEW_PROFILE_CREATE), "Create Profile");
    h->Step(60);
    ASSERT_EQ(profiles->ProfileButtons().size(), 1u);
    EXPECT_EQ(profiles->ProfileButtons()[0]->mLabel, "Ada Moss");
    EXPECT_TRUE(profiles->ProfileButtons()[0]->IsHighlighted());
    // The file name is made from the player's name with the space turned into an underscore.
    // Creating a player also makes it the one that the next start will choose.
    EXPECT_EQ(app->mDefaultProfileName, "Ada_Moss.sav");
    Shot("05_profile_created");

    // Closing it goes on to the investigation: the game loads over the fading menu.
    ClickButton(ButtonOf(profiles, PROFILE_CLOSE), "Close");
    ASSERT_NE(app->GetCurrentProfile(), nullptr);
    EXPECT_EQ(app->GetCurrentProfile()->name, "Ada Moss");
    EXPECT_TRUE(Board()->IsVisible());
    EXPECT_FALSE(Board()->IsClassicMode());
    h->Step(3);
    Shot("06_loading");

    // A first case opens with its letter.
    auto* letter = WaitForDialog<NewGameDialog>(*Board()->GetDialogManager(), "the first-case letter");
    ASSERT_NE(letter, nullptr);
    Shot("07_first_case_letter");
    ClickButton(letter->Button(), "the letter's button");
    h->Step(60);
    const PlayerProfile* player = app->GetCurrentProfile();
    ASSERT_NE(player, nullptr);
    // The case counts as started once the first letter is closed, before its own introduction has
    // been answered.
    EXPECT_EQ(player->casesStarted, 1);
    EXPECT_TRUE(player->caseInProgress);
    ASSERT_NE(Board()->GetCaseFile(), nullptr);
    EXPECT_GE(Board()->GetCaseFile()->CountPerps(), 1) << "a case was made";

    // The case's own letter; its button takes the detective to the crime scene.
    auto* intro = WaitForDialog<NewCaseDialog>(*Board()->GetDialogManager(), "the case introduction");
    ASSERT_NE(intro, nullptr);
    // The letter froze what lay below it; the menu has faded away since.
    EXPECT_FALSE(Menu()->IsVisible());
    Shot("08_case_intro");
    ClickButton(intro->StartButton(), "the case introduction's button");
    WaitFor([&] { return Location()->IsVisible() && Location()->IsActive() && Settled(); }, "the crime scene's board");
    // Either the clock already runs or a dialog has come up over the board; both are right at this
    // moment, since the first tip may arrive before or after this line.
    EXPECT_TRUE(Board()->Timer()->IsRunning() || TopDialog()) << "the clock runs";

    // The first tip greets the player; unticked, no more come.
    auto* tip = WaitForDialog<TutorialDialog>(*Board()->GetDialogManager(), "the first tutorial step", 10);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Step(), 0);
    // rfind with position 0 can match only at the very start of the text, so this asks whether the
    // tip begins with the greeting, whatever follows it.
    EXPECT_EQ(tip->Text().rfind("Welcome to Pellorin, Detective Ada Moss. ", 0), 0u);
    Shot("09_first_tip");
    h->ClickWidget(tip->ShowCheckbox());
    ClickButton(tip->CloseButton(), "Ok");
    EXPECT_FALSE(app->GetCurrentProfile()->showTutorial);
    h->Step(60);
    Shot("10_crime_scene");

    // Clue pairs, clue dialogs, the board's end.
    const size_t cluesBefore = Board()->GetCaseFile()->GetCluePage()->Clues().size();
    PlayLocation("11_crime_scene");
    if (HasFatalFailure()) return;
    EXPECT_GT(clueDialogsSeen, 0) << "a clue pair was matched and told";
    EXPECT_GT(Board()->GetCaseFile()->GetCluePage()->Clues().size(), cluesBefore);
    AnswerMessages("12_");

    // The map button leads to the city map.
    GameUI* hud = Location()->GetGameUI();
    ClickButton(hud->FindButton(HUD_BUTTON_MAP), "the map button");
    WaitFor([&] { return Map()->AcceptsClicks(); }, "the city map");
    AnswerMessages();
    Shot("13_city_map");

    // The case file and its pages.
    ClickButton(MapHud()->FindButton(HUD_BUTTON_CASE_FILE), "the case file button");
    CaseFile* file = Board()->GetCaseFile();
    WaitFor([&] { return file->IsVisible() && !file->IsFading(); }, "the case file");
    AnswerMessages();
    Shot("14_case_file");
    ClickButton(file->GetCluePage()->TabButton(), "the clues tab");
    h->Step(60);
    AnswerMessages();
    EXPECT_EQ(file->CurrentTab(), CaseFile::TAB_CLUES);
    Shot("15_case_file_clues");
    ClickButton(file->GetSuspectPage()->TabButton(), "the suspects tab");
    h->Step(60);
    AnswerMessages();
    EXPECT_EQ(file->CurrentTab(), CaseFile::TAB_SUSPECTS);
    Shot("16_case_file_suspects");

    // The warrant: the perpetrator, then the suspect who fits, then "Issue Warrant".
    ClickButton(file->GetSuspectPage()->WarrantButton(), "Issue Warrant");
    auto* warrant = WaitForDialog<IssueWarrantDialog>(*Board()->GetDialogManager(), "the warrant screen",
                                                      IssueWarrantDialog::kDialogId);
    ASSERT_NE(warrant, nullptr);
    AnswerMessages();
    Shot("17_warrant");
    ASSERT_FALSE(warrant->Perpetrators().empty());
    // The answer is read from the game's own data, not worked out from clues, so the road charges
    // the right suspect however the case was dealt.
    const Suspect* guilty = warrant->Perpetrators().front()->mSuspect;
    ClickButton(ButtonOf(warrant, IssueWarrantDialog::PERP_BUTTON_BASE), "the perpetrator");
    const auto& suspects = warrant->Suspects();
    const auto at = std::find(suspects.begin(), suspects.end(), guilty);
    ASSERT_NE(at, suspects.end()) << "the guilty suspect is among those known";
    // Suspects and their buttons stand in the same order, so the place in one list serves for the
    // other: a guilty suspect at index 3 is picked with button 3.
    KestButton* pick = warrant->SuspectButtons()[size_t(at - suspects.begin())];
    // A button on a page that is not showing stands at a negative x. The list is paged on until
    // the button has come into view, at most ten times, since a click to the left of the window
    // would reach nothing.
    for (int page = 0; pick->mX < 0 && page < 10; ++page) {
        h->ClickWidget(warrant->Scrollbar()->SecondArrow());
        h->Step(10);
    }
    ClickButton(pick, "the guilty suspect");
    ClickButton(warrant->IssueButton(), "the warrant's issue button");
    // The question and the outcome below open inside the warrant screen and are in its own
    // manager; a search in the board's manager would not find them.
    auto* confirm = WaitForDialog<ConfirmDialog>(warrant->NestedDialogs(), "the warrant's question");
    ASSERT_NE(confirm, nullptr);
    Shot("18_warrant_question");
    ClickButton(ButtonOf(confirm, 0), "Yes");
    h->Step(200);
    Shot("19_warrant_banner");
    auto* served = WaitForDialog<StoryDialog>(warrant->NestedDialogs(), "the warrant's outcome");
    ASSERT_NE(served, nullptr);
    Shot("20_warrant_served");
    ClickButton(ButtonOf(served, 2), "Ok");

    // Every perpetrator charged: the case ends with its score.
    auto* end = WaitForDialog<EndCaseDialog>(*Board()->GetDialogManager(), "the end of the case",
                                             EndCaseDialog::kDialogId);
    ASSERT_NE(end, nullptr);
    h->Step(200); // the ranks panel slides out
    Shot("21_end_of_case");
    EXPECT_FALSE(app->GetCurrentProfile()->caseInProgress);
    EXPECT_GT(app->GetCurrentProfile()->reputation, 0);
    ClickButton(end->NextCaseButton(), "next case");

    // The next case.
    auto* next = WaitForDialog<NewCaseDialog>(*Board()->GetDialogManager(), "the next case's introduction");
    ASSERT_NE(next, nullptr);
    Shot("22_next_case");
    EXPECT_EQ(app->GetCurrentProfile()->casesStarted, 2);
    EXPECT_TRUE(app->GetCurrentProfile()->caseInProgress);
    ClickButton(next->StartButton(), "start case");
    WaitFor([&] { return Location()->IsVisible() && Location()->IsActive() && Settled(); }, "the next crime scene");
    AnswerMessages();
    EXPECT_FALSE(Location()->Tiles().empty()) << "the next crime scene is dealt";
    Shot("22_next_crime_scene");
    // Leaving a board with tiles on it asks first; "No" stays.
    ClickButton(Location()->GetGameUI()->FindButton(HUD_BUTTON_MAP), "the map button");
    auto* stay = WaitForDialog<ConfirmDialog>(*Board()->GetDialogManager(), "the question before leaving",
                                              DIALOG_LEAVE_LOCATION);
    ASSERT_NE(stay, nullptr);
    Shot("22_leave_location_question");
    ClickButton(ButtonOf(stay, 1), "No");
    // Waits for the fade-out to finish and not just for the click, because the closing dialog
    // still holds the mouse and would take the next click on the HUD.
    WaitFor([&] { return TopDialogOrClosing() == nullptr; }, "the question closed", 300);
    EXPECT_TRUE(Location()->IsVisible() && Location()->IsActive()) << "still at the location";

    // Back to the menu from the options, the case kept; then quit.
    ClickButton(Location()->GetGameUI()->FindButton(HUD_BUTTON_OPTIONS), "Options");
    // Opened from a board the options carry id 14, from the menu id 6, so the id also shows that
    // the right screen opened them.
    auto* options = WaitForDialog<OptionsDialog>(*Board()->GetDialogManager(), "the options in a case", 14);
    ASSERT_NE(options, nullptr);
    Shot("23_options_in_a_case");
    ClickButton(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU), "MAIN MENU");
    auto* leave = WaitForDialog<ConfirmDialog>(*options->OwnDialogs(), "the question before leaving a case");
    ASSERT_NE(leave, nullptr);
    Shot("23_options_leave_case_question");
    ClickButton(ButtonOf(leave, 0), "Yes");
    WaitForMenu();
    EXPECT_FALSE(Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled());
    // Copied into a string, because the profile goes with the app at Restart and the greeting is
    // compared after it.
    const std::string rankAfterFirstCase = app->GetCurrentProfile()->HighestRankName();
    EXPECT_NE(rankAfterFirstCase, "Detective") << "a solved case raises the rank";
    ClickMenu(MainMenu::BUTTON_QUIT);
    ASSERT_TRUE(app->IsShuttingDown());

    // Started again, "continue case" goes back to the case on its map.
    Restart();
    WaitForMenu();
    EXPECT_EQ(Menu()->GreetingText(), "Welcome Back, " + rankAfterFirstCase + " Ada Moss");
    ClickMenu(MainMenu::BUTTON_CONTINUE);
    // The map is tested for null first, since it may not exist until the case has been loaded.
    WaitFor([&] { return Map() && Map()->AcceptsClicks(); }, "the city map of the case continued");
    AnswerMessages();
    ASSERT_NE(Map()->GetCurrentLocation(), nullptr);
    EXPECT_FALSE(MapHud()->Caption().empty()) << "the map names where the case was put away";
    EXPECT_EQ(MapHud()->Caption(), Map()->GetCurrentLocation()->GetName());
    EXPECT_TRUE(app->GetCurrentProfile()->caseInProgress);
    // Still 2: going back to a case kept from before does not count as starting one.
    EXPECT_EQ(app->GetCurrentProfile()->casesStarted, 2);
    Shot("24_case_continued");
}

// A detective of long standing meets what a first case does not offer: a suspect who flees and
// is chased, a DNA test and an interrogation.
TEST_F(RoadTest, ASeasonedDetectiveChasesTestsTheDnaOfAndInterrogatesSuspects) {
    // Started and stopped at once so that the harness has its folders; the player and the settings
    // are then written while no game runs, and Restart reads them.
    Start(false);
    h->Stop();
    {
        PlayerProfile p;
        p.name = "Cal Reyes";
        p.casesStarted = 6;
        p.reputation = 26000; // DNA samples turn up from the third location of a case on
        p.highestRank = p.RankFromReputation();
        // The tips of the mini-games are all this player has still to read.
        p.tipPending.fill(false);
        // Steps whose tip is still to come. 21 is the interrogation's, as is checked further down;
        // all others are marked as read, so they do not interrupt the search.
        for (int step : {21, 22, 23}) p.tipPending[size_t(step)] = true;
        SaveFile file;
        ASSERT_TRUE(file.OpenForWrite(GetSavesFolder() + p.GetSaveFileName()));
        ASSERT_TRUE(file.WriteHeaderBlock(&p));
        ASSERT_TRUE(file.Close());
        SettingsStore settings("Oakhollow\\Pellorin");
        (void)settings.Load();
        // Settings already there are loaded first, so that Save keeps them and changes only the
        // default player. A load that fails is no matter here, as the one value needed is written
        // anyway.
        settings.WriteString("DefaultProfileName", p.GetSaveFileName());
        ASSERT_TRUE(settings.Save());
    }
    Restart();
    // Unticking the box on one tip would turn off all that follow, and the interrogation's tip is
    // waited for later.
    keepTips = true;
    WaitForMenu();
    // No case in progress, but cases played: "continue case" takes the detective to a new one.
    ClickMenu(MainMenu::BUTTON_CONTINUE);
    auto* intro = WaitForDialog<NewCaseDialog>(*Board()->GetDialogManager(), "a new case from \"continue case\"");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(app->GetCurrentProfile()->casesStarted, 7);
    ClickButton(intro->StartButton(), "the case introduction's button");

    // Locations searched until a suspect has fled and a DNA sample is on file.
    SuspectPage* suspects = Board()->GetCaseFile()->GetSuspectPage();
    bool chased = false;
    // Ends as soon as both things have happened, in either order, or after eight visits. Visit 0
    // is the crime scene, where the case introduction has already taken the detective.
    for (int visit = 0; visit < 8 && !(chased && suspects->DnaAvailable()); ++visit) {
        const std::string name = "30_location_" + std::to_string(visit);
        if (visit > 0) {
            // On to a location not yet searched.
            WaitFor([&] { return Map()->AcceptsClicks(); }, "the city map");
            AnswerMessages();
            const MapLocation* next = nullptr;
            for (const MapLocation* marker : Map()->ShownMarkers())
                if (marker->IsVisible() && !marker->IsCurrentLocation() && !visited.count(marker)) next = marker;
            for (const MapLocation* marker : Map()->ShownMarkers())
                if (!next && marker->IsVisible() && !marker->IsCurrentLocation()) next = marker; // searched again
            ASSERT_NE(next, nullptr) << "a location to go to, visit " << visit << " of "
                                     << Map()->ShownMarkers().size() << " shown";
            visited.insert(next);
            const Point at = MarkerPoint(next);
            h->Click(at.x, at.y);
        } else {
            visited.insert(Map()->CrimeScene());
        }
        WaitFor([&] { return Location()->IsVisible() && Location()->IsActive() && Settled(); }, name);
        AnswerMessages();
        // Another round is needed because a chase interrupts the board: PlayLocation returns with
        // fled set, the chase is played, and the next round goes on with the tiles that are left.
        // If it returns with the board active and nobody fled, no move is left and the visit ends.
        for (int round = 0; round < 6 && !Location()->Tiles().empty(); ++round) {
            PlayLocation(name);
            if (HasFatalFailure()) return;
            if (fled) {
                fled = false;
                Chase(name);
                if (HasFatalFailure()) return;
                chased = true;
                WaitFor([&] { return Location()->IsVisible() && Location()->IsActive(); }, "the location after the chase");
            } else if (Location()->IsActive()) {
                break; // stuck: no move left
            }
        }
        AnswerMessages();
        ClickButton(Location()->GetGameUI()->FindButton(HUD_BUTTON_MAP), "the map button");
        // The question comes only when tiles are left on the board, so here it may or may not
        // appear.
        if (auto* leave = WaitForDialogIfAny<ConfirmDialog>(*Board()->GetDialogManager())) ClickButton(ButtonOf(leave, 0), "Yes");
    }
    ASSERT_TRUE(chased) << "no suspect fled in eight locations";
    // Either outcome will do: whether the suspect is caught depends on how the tiles fall, and the
    // test is about the chase reaching an end.
    EXPECT_TRUE(chaseOutcome == "You have successfully apprehended the suspect." ||
                chaseOutcome.find("escaped") != std::string::npos)
        << chaseOutcome;
    ASSERT_TRUE(suspects->DnaAvailable()) << "no DNA sample in eight locations";
    WaitFor([&] { return Map()->AcceptsClicks(); }, "the city map");
    AnswerMessages();

    // A DNA test on a perpetrator known to the page, played to its end.
    OpenSuspectsTab();
    Shot("31_suspects");
    Suspect* tested = nullptr;
    for (Suspect* s : suspects->Revealed())
        if (!tested || (s->mIsPerpetrator && !tested->mIsPerpetrator)) tested = s;
    ASSERT_NE(tested, nullptr);
    SuspectDialog* actions = OpenSuspect(tested);
    ASSERT_NE(actions, nullptr);
    Shot("32_suspect_dialog");
    ClickButton(actions->FindButton(SuspectDialog::DNA_BUTTON), "DNA test");
    auto* sure = WaitForDialog<ConfirmDialog>(actions->NestedDialogs(), "the DNA test's question");
    ASSERT_NE(sure, nullptr);
    ClickButton(ButtonOf(sure, 0), "Yes");
    WaitFor([&] { return Board()->GetReconBoard() != nullptr && Board()->GetReconBoard()->IsVisible(); }, "the DNA test");
    ReconBoard* recon = Board()->GetReconBoard();
    StartOnceTold([&] { return recon->IsRunning(); }, "the pieces falling");
    h->Step(300);
    Shot("33_dna_test");
    // Dropped as they come, the pieces stack up to the top before enough strings are made.
    for (int tick = 0; tick < 60000 && recon->IsRunning(); tick += 5) {
        h->Key(KEYCODE_DOWN);
        h->Step(5);
    }
    ASSERT_FALSE(recon->IsRunning()) << "the DNA test never ended";
    auto* result = WaitForDialog<StoryDialog>(*recon->GetDialogManager(), "the DNA test's result");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->Text() == "Reconstruction Failed." || result->Text() == "Reconstruction Complete.")
        << result->Text();
    Shot("34_dna_result");
    ClickButton(ButtonOf(result, 2), "Ok");
    WaitFor([&] { return Board()->GetReconBoard() == nullptr; }, "the DNA test's end");
    AnswerMessages();

    // An interrogation of a suspect still open to it, every pair turned.
    OpenSuspectsTab();
    Suspect* questioned = nullptr;
    // No break here either: of the suspects who can still be questioned, the last one on the page
    // is taken.
    for (Suspect* s : suspects->Revealed())
        if (SuspectDialog::CanInterrogate(*s, app->GetCurrentProfile())) questioned = s;
    ASSERT_NE(questioned, nullptr) << "a suspect to question";
    actions = OpenSuspect(questioned);
    ASSERT_NE(actions, nullptr);
    ClickButton(actions->FindButton(SuspectDialog::INTERROGATE_BUTTON), "Interrogate");
    sure = WaitForDialog<ConfirmDialog>(actions->NestedDialogs(), "the interrogation's question");
    ASSERT_NE(sure, nullptr);
    ClickButton(ButtonOf(sure, 0), "Yes");
    WaitFor([&] { return Board()->GetInterrogationBoard() != nullptr; }, "the interrogation");
    InterrogationBoard* interrogation = Board()->GetInterrogationBoard();
    WaitFor([&] { return interrogation->IsVisible() && !interrogation->Tiles().empty(); }, "the interrogation's tiles");
    auto* tip = WaitForDialog<TutorialDialog>(*Board()->GetDialogManager(), "the interrogation's tip", DIALOG_TUTORIAL);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Step(), 21);
    // The tip is still open and keepTips is set, so it is photographed and closed without being
    // switched off.
    AnswerMessages();
    // Tiles still on their way to their places are waited for, so that the picture shows the full
    // deal and the first click finds its tile at rest.
    WaitFor([&] {
        return std::none_of(interrogation->Tiles().begin(), interrogation->Tiles().end(),
                            [](const TessaryTile* t) { return t->IsMoving(); });
    }, "the tiles dealt");
    Shot("35_interrogation");
    // A copy of the list, so the walk and the search for mates keep their footing whatever the
    // board does to its own list as pairs go.
    const std::vector<TessaryTile*> tiles = interrogation->Tiles();
    for (TessaryTile* tile : tiles) {
        if (interrogation->IsRoundOver()) break;
        if (tile->IsRemoved() || tile->IsFaceShown()) continue;
        // The mate is found by reading the faces of covered tiles, which a player can't do, so
        // each pair is turned at the first try.
        auto mate = std::find_if(tiles.begin(), tiles.end(), [&](const TessaryTile* t) {
            return t != tile && !t->IsRemoved() && !t->IsFaceShown() && t->GetFace() == tile->GetFace();
        });
        ASSERT_NE(mate, tiles.end());
        for (TessaryTile* turn : {tile, *mate}) {
            ClickTile(turn);
            // The second tile is clicked only when the first lies open and still; the same wait
            // then covers the second one.
            WaitFor([&] { return turn->IsFaceShown() && !turn->IsMoving(); }, "a tile turned", 300);
        }
        h->Step(30);
    }
    WaitFor([&] { return interrogation->IsRoundOver(); }, "the last question");
    auto* told = WaitForDialog<StoryDialog>(*interrogation->GetDialogManager(), "the interrogation's end");
    ASSERT_NE(told, nullptr);
    Shot("36_interrogation_end");
    ClickButton(ButtonOf(told, 2), "Ok");
    // What it brought to light, one clue after another, then the board goes.
    StartOnceTold([&] { return Board()->GetInterrogationBoard() == nullptr; }, "the interrogation's board gone", 20);
    Shot("38_after_interrogation");
}

TEST_F(RoadTest, ClassicGamesAtEachDifficultyToAClearedBoardAndItsBonus) {
    Start(false);
    WaitForMenu();
    struct Level {
        int button;
        const char* name;
    };
    bool first = true;
    for (const Level level : {Level{CLASSIC_EASY, "easy"}, Level{CLASSIC_MEDIUM, "medium"}, Level{CLASSIC_HARD, "hard"}}) {
        SCOPED_TRACE(level.name);
        const std::string name = std::string("classic_") + level.name;
        ClickMenu(MainMenu::BUTTON_CLASSIC);
        EXPECT_TRUE(Board()->IsVisible());
        EXPECT_TRUE(Board()->IsClassicMode());
        EXPECT_TRUE(Menu()->IsVisible()) << "the menu stays below a classic game";
        auto* difficulty = WaitForDialog<ClassicDialog>(*Board()->GetDialogManager(), "the difficulty dialog");
        ASSERT_NE(difficulty, nullptr);
        if (first) Shot("10_classic_difficulty");
        ClickButton(ButtonOf(difficulty, level.button), level.name);
        // An empty board is also at rest, so the tiles are asked for as well; otherwise the wait
        // could end before the deal.
        WaitFor([&] { return Location()->IsActive() && !Location()->Tiles().empty() && Settled(); }, "a dealt board");
        h->Step(60);
        Shot(name + "_dealt");

        GameUI* hud = Location()->GetGameUI();
        ASSERT_NE(hud, nullptr);
        if (first) {
            // The options in play, and back to the board.
            ClickButton(hud->FindButton(HUD_BUTTON_OPTIONS), "Options");
            auto* options = WaitForDialog<OptionsDialog>(*Board()->GetDialogManager(), "the options in play", 14);
            ASSERT_NE(options, nullptr);
            EXPECT_FALSE(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU)->IsDisabled());
            Shot("11_options_in_play");
            ClickButton(options->FindButton(OptionsDialog::BUTTON_CLOSE), "CLOSE");
            WaitFor([&] { return Board()->GetDialogManager()->IsEmpty(); }, "the options closed");
        }

        // Solved once and played straight through, unlike PlayLocation, since no messages are
        // expected between moves. The order matters: a later tile may be free only because earlier
        // ones are gone, which the check before each click confirms.
        const std::vector<const TessaryTile*> plan = BoardSolver(*Location()).Solve();
        ASSERT_FALSE(plan.empty()) << "no way through this deal";
        for (size_t i = 0; i < plan.size(); ++i) {
            ASSERT_TRUE(plan[i]->IsFree()) << "move " << i;
            ClickTile(plan[i]);
            WaitFor([&] { return Settled(); }, "the tiles at rest", 1000);
            // Half way by count of moves: a plan of 100 moves is photographed after the click with
            // index 50.
            if (i == plan.size() / 2) Shot(name + "_half");
        }
        EXPECT_GT(Board()->ClassicScore(), 0);
        auto* cleared =
            WaitForDialog<StoryDialog>(*Board()->GetDialogManager(), "the cleared board's score", DIALOG_CLASSIC_FINISHED);
        ASSERT_NE(cleared, nullptr);
        EXPECT_EQ(cleared->Text().rfind("Congratulations, you've cleared the board\n\nScore:", 0), 0u) << cleared->Text();
        EXPECT_NE(cleared->Text().find("Time Bonus: "), std::string::npos);
        EXPECT_NE(cleared->Text().find("Total:"), std::string::npos);
        Shot(name + "_cleared");
        ClickButton(ButtonOf(cleared, 2), "Ok");
        WaitForMenu();
        first = false;
    }

    // In a classic game "MAIN MENU" goes back at once.
    ClickMenu(MainMenu::BUTTON_CLASSIC);
    auto* difficulty = WaitForDialog<ClassicDialog>(*Board()->GetDialogManager(), "the difficulty dialog");
    ASSERT_NE(difficulty, nullptr);
    ClickButton(ButtonOf(difficulty, CLASSIC_EASY), "easy");
    WaitFor([&] { return Location()->IsActive() && Settled(); }, "a dealt board");
    ClickButton(Location()->GetGameUI()->FindButton(HUD_BUTTON_OPTIONS), "Options");
    auto* options = WaitForDialog<OptionsDialog>(*Board()->GetDialogManager(), "the options in play", 14);
    ASSERT_NE(options, nullptr);
    // No question is answered here, unlike in a case. If one came up, the board would stay in view
    // and the wait for the menu would fail.
    ClickButton(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU), "MAIN MENU");
    WaitForMenu();
    Shot("12_back_from_classic");
}

TEST_F(RoadTest, OptionsAndChangingPlayerFromTheMenuThenQuitAndStartAgain) {
    Start(false);
    h->Stop();
    // Ada has played before and Bo has not. The menu's "continue case" depends on that: it is
    // enabled for Ada, even without a case in progress, and disabled for Bo.
    SaveProfile("Ada", 2);
    SaveProfile("Bo", 0);
    {
        SettingsStore settings("Oakhollow\\Pellorin");
        (void)settings.Load();
        settings.WriteString("DefaultProfileName", "Ada.sav");
        ASSERT_TRUE(settings.Save());
    }
    Restart();
    WaitForMenu();
    EXPECT_EQ(Menu()->GreetingText(), "Welcome Back, Detective Ada");
    EXPECT_FALSE(Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled());
    Shot("20_menu_greeting");

    ClickMenu(MainMenu::BUTTON_OPTIONS);
    auto* options = WaitForDialog<OptionsDialog>(*Menu()->Dialogs(), "the options", 6);
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->FindButton(OptionsDialog::BUTTON_MAIN_MENU)->IsDisabled());
    KestButton* tutorial = options->FindButton(OptionsDialog::BUTTON_TUTORIAL);
    ASSERT_NE(tutorial, nullptr) << "a player has a tutorial switch";
    EXPECT_EQ(tutorial->mLabel, "HIDE TUTORIAL");
    KestButton* mute = options->FindButton(OptionsDialog::BUTTON_MUTE);
    // One button does both: its label changes with the state, so the same pointer is clicked again
    // to undo it.
    ClickButton(mute, "MUTE ALL");
    EXPECT_TRUE(app->IsMuted());
    EXPECT_EQ(mute->mLabel, "UNMUTE ALL");
    Shot("21_options");
    ClickButton(mute, "UNMUTE ALL");
    EXPECT_FALSE(app->IsMuted());
    ClickButton(options->FindButton(OptionsDialog::BUTTON_CLOSE), "CLOSE");
    WaitFor([&] { return Menu()->Dialogs()->IsEmpty(); }, "the options closed");

    ClickMenu(MainMenu::BUTTON_CHANGE_PLAYER);
    auto* profiles = WaitForDialog<ProfileDialog>(*Menu()->Dialogs(), "the profile dialog", 7);
    ASSERT_NE(profiles, nullptr);
    ASSERT_EQ(profiles->ProfileButtons().size(), 2u);
    EXPECT_TRUE(profiles->ProfileButtons()[0]->IsHighlighted()) << "the current player";
    // The click only picks the player in the list; the menu's greeting is checked after the dialog
    // has been closed.
    ClickButton(profiles->ProfileButtons()[1], "Bo");
    Shot("22_change_player");
    ClickButton(ButtonOf(profiles, PROFILE_CLOSE), "Close");
    h->Step(60);
    EXPECT_EQ(Menu()->GreetingText(), "Welcome Back, Detective Bo");
    EXPECT_TRUE(Menu()->FindButton(MainMenu::BUTTON_CONTINUE)->IsDisabled()) << "Bo has no case to continue";
    Shot("23_new_greeting");

    ClickMenu(MainMenu::BUTTON_QUIT);
    EXPECT_TRUE(app->IsShuttingDown());

    // The next start remembers the player.
    Restart();
    WaitForMenu();
    // Nothing is written by the test between the change of player and this start, so the game
    // itself must have saved Bo as the default.
    EXPECT_EQ(Menu()->GreetingText(), "Welcome Back, Detective Bo");
}

} // namespace
