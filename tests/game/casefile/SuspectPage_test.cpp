// The suspect page: a new case's suspects, the grid of eight, the lists that clues are drawn
// from and their orders, exclusion, names, and the portrait's clicks.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/casefile/CaseFileTestSupport.h"
#include "ui/KestScrollbar.h"

using namespace Sexy;
using casefiletest::Career;
using casefiletest::Seed;
using casefiletest::TheHarness;

namespace {

// A count, not a yes or no, so that the checks below also catch a suspect listed twice.
size_t CountIn(const std::vector<Suspect*>& list, const Suspect* s) { return size_t(std::count(list.begin(), list.end(), s)); }

// What must hold of the page's lists at any time.
void ExpectListsAgree(const SuspectPage& page) {
    // Each suspect is either revealed or hidden. One who is revealed and has no alibi stands in
    // exactly one of two lists, the perpetrators or the alibi candidates; a hidden or cleared one
    // is in neither. The info list is checked one way only: whoever is in it must qualify, but a
    // qualifying suspect need not be in it.
    for (const Suspect* s : page.AllSuspects()) {
        EXPECT_EQ(CountIn(page.Revealed(), s) + CountIn(page.Hidden(), s), 1u) << s->FullName();
        EXPECT_EQ(CountIn(page.Revealed(), s), s->mRevealed ? 1u : 0u);
        const size_t lists = CountIn(page.AlibiCandidates(), s) + CountIn(page.RevealedPerps(), s);
        EXPECT_EQ(lists, s->mRevealed && !s->mAlibi ? 1u : 0u) << s->FullName();
        if (CountIn(page.RevealedPerps(), s)) {
            EXPECT_TRUE(s->mIsPerpetrator);
        }
        if (CountIn(page.AlibiCandidates(), s)) {
            EXPECT_FALSE(s->mIsPerpetrator);
        }
        if (CountIn(page.WithInfo(), s)) {
            EXPECT_TRUE(s->mRevealed && !s->mAlibi && s->HasInfoLeft());
        }
    }
    // Given the checks above, equal sizes also rule out an entry in either list that the page does
    // not know as a suspect.
    EXPECT_EQ(page.AllSuspects().size(), page.Revealed().size() + page.Hidden().size());
}

class SuspectPageTest : public ::testing::Test {
protected:
    // This is the full case data, so most tests look for a name inside a text and do not compare
    // whole sentences. The fixture holds the database itself, which lets a test empty or replace
    // its lists.
    void SetUp() override {
        db = casefiletest::ShippedCaseData();
        caseFile = std::make_unique<CaseFile>(nullptr, db.get());
        page = caseFile->GetSuspectPage();
    }
    // Suspects made by hand: `revealed` of `count` revealed, each with one unknown value.
    void MakeSuspects(int count, int revealed) {
        for (int i = 0; i < count; ++i) {
            // The page takes over the new suspect through AdoptSuspect. The revealed flag is set
            // before that, since the page's lists depend on it, and one Repaginate at the end
            // places the portraits once all are in.
            auto* s = new Suspect(page);
            s->mFirstName = "S" + std::to_string(i);
            s->mLastName = "Doe";
            s->mGender = Suspect::GENDER_FEMALE;
            s->mRevealed = i < revealed;
            s->AddAttributeValue(db->FindAttributeByName("Eyes"), false);
            page->AdoptSuspect(s);
        }
        page->Repaginate();
    }
    std::unique_ptr<CaseDatabase> db;
    std::unique_ptr<CaseFile> caseFile;
    SuspectPage* page = nullptr;
};

TEST_F(SuspectPageTest, ANewCaseRevealsAsTheCareerSays) {
    const struct {
        int reputation, cases;
    } careers[] = {{0, 0}, {1000, 3}, {20000, 6}, {49000, 12}};
    for (const auto& career : careers) {
        const PlayerProfile profile = Career(career.reputation, career.cases);
        for (uint32_t seed : {1u, 17u, 99u}) {
            Seed(seed);
            // Set-up runs many times on the same page, so it must drop the previous suspects
            // first; otherwise the count below would grow with each seed.
            page->SetUpCase(profile);
            page->BuildAlibiCandidates();
            const int count = profile.SuspectCount();
            ASSERT_EQ(int(page->AllSuspects().size()), count);
            // The expected numbers come from the profile, not from the table, so this checks that
            // the page obeys the career and leaves the formula itself alone.
            EXPECT_EQ(int(page->Revealed().size()), profile.RevealedSuspectCount(count));
            ExpectListsAgree(*page);
            // Sets drop duplicates, so a size equal to the number of suspects means that no name
            // and no portrait was used twice.
            std::set<std::string> names;
            std::set<int> portraits;
            for (const Suspect* s : page->AllSuspects()) {
                names.insert(s->FullName());
                portraits.insert(s->mPortraitCell);
                EXPECT_EQ(s->mPage, page);
                EXPECT_NE(s->mGender, Suspect::GENDER_UNSET);
            }
            EXPECT_EQ(int(names.size()), count);
            EXPECT_EQ(int(portraits.size()), count);
            // The revealed come in the order of the grid, and only they have grid places.
            std::vector<Suspect*> shownOrder;
            for (Suspect* s : page->AllSuspects())
                if (s->mRevealed) shownOrder.push_back(s);
            EXPECT_EQ(shownOrder, page->Revealed());
            for (const Suspect* s : page->Hidden()) EXPECT_FALSE(s->IsVisible());
        }
    }
    // Up to reputation 1000 every suspect is known from the start.
    Seed(3);
    page->SetUpCase(Career(1000, 1));
    EXPECT_EQ(page->CountHiddenSuspects(), 0);
    EXPECT_EQ(page->RevealNewSuspect(), nullptr);
}

TEST_F(SuspectPageTest, EightPortraitsToAGridPage) {
    // Nine revealed portraits need two pages of eight, hence the scrollbar maximum of 2. The three
    // hidden suspects take no place.
    MakeSuspects(12, 9);
    EXPECT_EQ(page->Scrollbar()->GetMaxValue(), 2.0);
    EXPECT_TRUE(page->Scrollbar()->IsVisible());
    // Four to a row, 95 apart: index 3 stands at 280 + 3 * 95 = 565, and index 4 starts the second
    // row, 145 lower, at 190.
    const struct {
        int index, x, y;
    } places[] = {{0, 280, 45}, {3, 565, 45}, {4, 280, 190}, {7, 565, 190}};
    for (const auto& p : places) {
        const Suspect* s = page->AllSuspects()[size_t(p.index)];
        EXPECT_TRUE(s->IsVisible());
        EXPECT_EQ(s->mX, p.x) << p.index;
        EXPECT_EQ(s->mY, p.y) << p.index;
    }
    Suspect* ninth = page->AllSuspects()[8];
    EXPECT_FALSE(ninth->IsVisible());
    // Scrollbar values count pages from 0, so 1 shows the second page. There the ninth suspect
    // takes the first place, and the portraits of the first page are hidden.
    page->Scrollbar()->SetValue(1);
    EXPECT_TRUE(ninth->IsVisible());
    EXPECT_EQ(ninth->mX, 280);
    EXPECT_EQ(ninth->mY, 45);
    EXPECT_FALSE(page->AllSuspects()[0]->IsVisible());
    for (const Suspect* s : page->Hidden()) {
        EXPECT_FALSE(s->IsVisible());
        EXPECT_EQ(s->mX, -200);
    }
    EXPECT_EQ(page->SelectedSuspect(), page->Revealed().front());
}

TEST_F(SuspectPageTest, AnExcludedSuspectMovesToTheEndOfTheGrid) {
    MakeSuspects(5, 5);
    Suspect* first = page->AllSuspects()[0];
    Suspect* third = page->Revealed()[2];
    first->SetExcluded(true);
    EXPECT_TRUE(first->mExcluded);
    EXPECT_EQ(page->AllSuspects().back(), first);
    EXPECT_EQ(first->mX, 280 + 95 * 0);  // fifth place: second row
    EXPECT_EQ(first->mY, 190);
    EXPECT_EQ(first->StampCell(), Suspect::STAMP_EXCLUDED);
    // Two orders are at work. Exclusion moves a suspect to the end of the grid list, and lifting
    // it does not move it back there, but puts it at the front of the revealed list. The latter
    // happens even for the third suspect, who was not excluded to begin with.
    first->SetExcluded(false);
    EXPECT_FALSE(first->mExcluded);
    EXPECT_EQ(page->AllSuspects().back(), first);  // its grid place stays
    EXPECT_EQ(page->Revealed().front(), first);
    third->SetExcluded(false);
    EXPECT_EQ(page->Revealed().front(), third);
    ExpectListsAgree(*page);
}

TEST_F(SuspectPageTest, RevealsKeepTheirListOrders) {
    MakeSuspects(6, 3);
    // The mark goes on a suspect who is still hidden, so the three revealed ones remain the alibi
    // candidates. The draw of 1 below then picks this one, at index 1 of the hidden.
    page->Hidden()[1]->mIsPerpetrator = true;
    Suspect* perp = page->Hidden()[1];
    page->BuildAlibiCandidates();
    EXPECT_EQ(page->CountAlibiCandidates(), 3);
    ExpectListsAgree(*page);

    ScriptedRandom script({1});
    std::unique_ptr<Clue> clue(page->RevealNewSuspect());
    EXPECT_EQ(clue->Type(), CLUE_KIND_NEW_SUSPECT);
    EXPECT_EQ(page->Revealed().front(), perp);
    EXPECT_EQ(page->WithInfo().front(), perp);
    EXPECT_EQ(page->RevealedPerps(), std::vector<Suspect*>{perp});
    EXPECT_EQ(CountIn(page->AlibiCandidates(), perp), 0u);  // a perpetrator never gets an alibi
    EXPECT_NE(clue->Text().find(perp->FullName()), std::string::npos);
    ExpectListsAgree(*page);

    // Taken before the reveal, because a suspect who gets an alibi leaves the candidate list and
    // moves to the end of the revealed one.
    Suspect* cleared = page->AlibiCandidates()[0];
    std::unique_ptr<Clue> alibi(page->RevealAlibi());
    EXPECT_EQ(alibi->Type(), CLUE_KIND_ALIBI);
    EXPECT_TRUE(cleared->mAlibi);
    EXPECT_EQ(page->Revealed().back(), cleared);
    // The cleared suspect still has untold information, but an alibi takes it out of the draw, so
    // its facts stay untold.
    EXPECT_EQ(CountIn(page->WithInfo(), cleared), 0u);
    EXPECT_TRUE(cleared->HasInfoLeft());
    EXPECT_EQ(cleared->StampCell(), Suspect::STAMP_ALIBI);
    ExpectListsAgree(*page);

    // Information never comes about the suspect with the alibi, whatever the draws.
    for (uint32_t draw = 0; draw < 8; ++draw) {
        ScriptedRandom each({draw});
        std::unique_ptr<Clue> info(page->RevealSuspectInfo(nullptr));
        // The supply can run out before the eight draws are done, and null then ends the loop.
        if (!info) break;
        EXPECT_EQ(info->Text().find(cleared->FullName()), std::string::npos);
    }
    // Each clue given lowers the count by one until null comes back. Ending at exactly 0 shows
    // that the page's count matches what it can really give.
    int left = page->CountSuspectInfoLeft();
    while (std::unique_ptr<Clue> info{page->RevealSuspectInfo(nullptr)}) --left;
    EXPECT_EQ(left, 0);
    EXPECT_FALSE(page->HasSuspectsWithInfo());
    EXPECT_EQ(page->RevealSuspectInfo(page->Revealed()[0]), nullptr);
    ExpectListsAgree(*page);
}

TEST_F(SuspectPageTest, DefaultTextsWithoutCaseDataTexts) {
    db->NewSuspectClues.clear();
    db->AlibiClues.clear();
    MakeSuspects(2, 1);
    page->BuildAlibiCandidates();
    // The names are copied first, since the reveal empties the hidden list and reorders the
    // revealed one. Afterwards both suspects can get an alibi, and the draw of 0 picks the one
    // known from the start.
    const std::string hidden = page->Hidden()[0]->FullName();
    const std::string known = page->Revealed()[0]->FullName();
    std::unique_ptr<Clue> clue(page->RevealNewSuspect());
    EXPECT_EQ(clue->Text(), "(DEFAULT)New Suspect " + hidden + " revealed.");
    ScriptedRandom script({0});
    std::unique_ptr<Clue> alibi(page->RevealAlibi());
    EXPECT_EQ(alibi->Text(), "(DEFAULT) Suspect " + known + " has an alibi.");
    EXPECT_EQ(ExpandSuspectTemplate(page->Revealed()[0], nullptr), "No Clue Text");
}

TEST_F(SuspectPageTest, NamesAreRedrawnUntilNewButNotForEver) {
    // One name of each kind: every suspect ends up with the same one, and set-up ends.
    db->MaleFirstNames = {"Al"};
    db->FemaleFirstNames = {"Bea"};
    db->LastNames = {"Moss"};
    Seed(5);
    page->SetUpCase(Career(0, 0));
    EXPECT_EQ(page->AllSuspects().size(), 10u);
    for (const Suspect* s : page->AllSuspects())
        EXPECT_EQ(s->FullName(), s->mGender == Suspect::GENDER_MALE ? "Al Moss" : "Bea Moss");
    // No names at all: the fixed defaults.
    db->MaleFirstNames.clear();
    db->FemaleFirstNames.clear();
    db->LastNames.clear();
    page->SetUpCase(Career(0, 0));
    for (const Suspect* s : page->AllSuspects())
        EXPECT_EQ(s->FullName(), s->mGender == Suspect::GENDER_MALE ? "Danny De`fault" : "Debra De`fault");
    // Names compare exactly.
    std::vector<Suspect*> some(page->AllSuspects().begin(), page->AllSuspects().begin() + 1);
    EXPECT_TRUE(SuspectPage::IsNameTaken(some[0]->FullName(), some));
    EXPECT_FALSE(SuspectPage::IsNameTaken("debra de`fault", some));
}

TEST_F(SuspectPageTest, LookupsAndSelection) {
    MakeSuspects(4, 2);
    const Suspect* hidden = page->Hidden()[1];
    EXPECT_EQ(page->FindSuspectBySerial(hidden->mSerial), hidden);
    EXPECT_EQ(page->FindSuspectBySerial(page->Revealed()[0]->mSerial), page->Revealed()[0]);
    EXPECT_EQ(page->FindSuspectBySerial(-5), nullptr);
    // Serials are unique for the run.
    EXPECT_NE(page->Hidden()[0]->mSerial, hidden->mSerial);
    page->SelectSuspect(page->Revealed()[1]);
    EXPECT_EQ(page->SelectedSuspect(), page->Revealed()[1]);
    // Selecting null means going back to the default, the first revealed suspect. On an empty page
    // there is none, so the selection becomes null.
    page->SelectSuspect(nullptr);
    EXPECT_EQ(page->SelectedSuspect(), page->Revealed()[0]);
    page->Clear();
    EXPECT_EQ(page->SelectedSuspect(), nullptr);
    page->SelectSuspect(nullptr);
    EXPECT_EQ(page->SelectedSuspect(), nullptr);
    EXPECT_FALSE(page->DnaAvailable());
}

// A portrait on screen: hovering selects it, a release over it opens the suspect dialog.
struct OpenedDialog {
    // The opener is installed as a plain function pointer and cannot carry state, so its calls are
    // recorded in statics. They outlive a test and have to be cleared before use. Returning null
    // means that no real dialog is made.
    static inline std::vector<std::pair<Suspect*, bool>> calls;
    static inline int dialogId = 0;
    static KestDialog* Open(DialogManager&, Suspect* s, bool dna, int id) {
        calls.emplace_back(s, dna);
        dialogId = id;
        return nullptr;
    }
};

TEST_F(SuspectPageTest, PortraitsAnswerTheMouse) {
    casefiletest::RecordingHost host;
    Harness& h = TheHarness();
    h.Widgets().AddChild(caseFile.get());
    caseFile->SelectTab(CaseFile::TAB_SUSPECTS);
    // The harness runs on for a while after the tab is chosen, before any portrait is made and its
    // position read for the mouse.
    h.Step(40);
    MakeSuspects(3, 3);
    page->SetDnaAvailable(true);
    SetSuspectDialogOpener(&OpenedDialog::Open);
    OpenedDialog::calls.clear();

    Suspect* second = page->Revealed()[1];
    const Point at = Harness::CentreOf(second);
    // Moving the mouse is enough to select, with no press. The click then has to pass on both the
    // suspect and the DNA setting made above, which is the true in the recorded pair.
    h.MoveMouse(at.x, at.y);
    EXPECT_EQ(page->SelectedSuspect(), second);
    h.Click(at.x, at.y);
    ASSERT_EQ(OpenedDialog::calls.size(), 1u);
    EXPECT_EQ(OpenedDialog::calls[0], std::make_pair(second, true));
    EXPECT_EQ(OpenedDialog::dialogId, SuspectPage::kSuspectDialogId);
    const auto sounds = h.PlayedSounds();
    EXPECT_EQ(sounds.empty() ? std::string() : sounds.back(), "SOUND_DEFAULT_CLICK");
    // Pressed on the portrait and released off it: nothing opens.
    h.Press(at.x, at.y);
    // The release decides: it lands away from the portrait, so the number of calls stays at 1.
    h.Release(5, 5);
    EXPECT_EQ(OpenedDialog::calls.size(), 1u);

    // Clearing the opener tests the case without dialog code and also keeps this stub from staying
    // installed for later tests.
    SetSuspectDialogOpener(nullptr);
    h.Click(at.x, at.y);  // no dialog code installed: nothing happens
    // The fixture owns the case file and destroys it after the test, while the harness lives on.
    // It must be taken out first, or the widget tree would keep a dangling child.
    h.Widgets().RemoveChild(caseFile.get());
}

} // namespace
