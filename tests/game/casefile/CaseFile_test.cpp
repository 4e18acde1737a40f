// The case file: the page stack and its tabs, the darkening, the fades, the kind of the next
// clue with its fallbacks, identification by warrant and by DNA.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/casefile/CaseFileTestSupport.h"

using namespace Sexy;
using casefiletest::TheHarness;

namespace {

// Exercises a case file built on a tiny in-memory database. The fixture makes both anew for each
// test; its helpers put suspects, perpetrators and pool clues straight onto the pages, and the
// tests then ask the case file for clues, warrants or DNA matches and check what changed on the
// pages. Where the outcome hangs on a draw, a ScriptedRandom fixes it; where tips matter, a
// RecordingHost collects them. Only the fade test needs the running harness, because fades advance
// with its steps.
const char* const kData =
    "<CaseData><Clue name=\"coat\" type=\"0\">A grey coat.</Clue>"
    "<Attribute name=\"Height\" type=\"0\" required=\"true\" allowclue=\"true\"/>"
    "<Attribute name=\"Eyes\" type=\"1\" allowclue=\"true\"><Value value=\"Grey\"/><Value value=\"Blue\"/></Attribute>"
    "</CaseData>";

class CaseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The small document has what the helpers look up: the "Eyes" attribute for AddSuspect and
        // a first value clue for Supply.
        db = ReadCaseData(kData);
        caseFile = std::make_unique<CaseFile>(nullptr, db.get());
        suspects = caseFile->GetSuspectPage();
        perps = caseFile->GetInfoPage();
        clues = caseFile->GetCluePage();
    }
    // The suspect is filled in completely before the page adopts it. Its first name comes from the
    // list size before that, so the first is "S0"; suspects made through AddPerp count too.
    Suspect* AddSuspect(bool revealed, bool perpetrator, bool withInfo) {
        auto* s = new Suspect(suspects);
        s->mFirstName = "S" + std::to_string(suspects->AllSuspects().size());
        s->mLastName = "Roe";
        s->mGender = Suspect::GENDER_MALE;
        s->mRevealed = revealed;
        s->mIsPerpetrator = perpetrator;
        if (withInfo) s->AddAttributeValue(db->FindAttributeByName("Eyes"), false);
        suspects->AdoptSuspect(s);
        return s;
    }
    // The suspect comes first because the Perpetrator is built around it. It is already revealed
    // and carries no attribute value, so it does not double as a hidden suspect or a source of
    // suspect info. The flag passed to the page is the reverse of discovered; a discovered one is
    // then moved over by DiscoverPerp, and the layout comes last so that it sees the final lists.
    Perpetrator* AddPerp(bool discovered) {
        Suspect* s = AddSuspect(true, true, false);
        auto* perp = new Perpetrator(s, perps);
        perps->AddPerp(perp, !discovered);
        if (discovered) perps->DiscoverPerp(perp);
        perps->LayoutPerps();
        return perp;
    }
    // One source of clues for each flag that is set.
    void Supply(bool hidden, bool perpInfo, bool suspectInfo, bool undiscovered, bool alibi) {
        if (hidden) AddSuspect(false, false, false);
        if (perpInfo) perps->AddPoolClue(db->ValueClues[0]);
        // The suspect with info is marked as a perpetrator while the alibi suspect is not, which
        // keeps those two sources apart. No Perpetrator is put on the info page for it, so it adds
        // no undiscovered perpetrator either.
        if (suspectInfo) AddSuspect(true, true, true);
        if (undiscovered) AddPerp(false);
        if (alibi) AddSuspect(true, false, false);
        suspects->Repaginate();
    }
    std::unique_ptr<CaseDatabase> db;
    // Declared after the database, hence destroyed before it: the case file is handed a plain
    // pointer to the database. The page pointers below are borrowed from the case file and are
    // good only while it lives.
    std::unique_ptr<CaseFile> caseFile;
    SuspectPage* suspects = nullptr;
    InfoPage* perps = nullptr;
    CluePage* clues = nullptr;
};

TEST_F(CaseFileTest, TabsBringTheirPageToTheFront) {
    casefiletest::RecordingHost host;
    // Indexed by tab number. The pages behind the front one follow in this cyclic order: for tab 2
    // the front is suspects, the middle is cycle[3 % 3], perps, and the back is cycle[4 % 3],
    // clues.
    const std::vector<CaseFilePage*> cycle{perps, clues, suspects};
    // Tabs 1 and 2 report their tip on each selection, even when already in front, as the last two
    // rows show; tab 0 reports none.
    const struct {
        int tab;
        std::vector<int> tips;
    } rows[] = {{1, {15}}, {2, {14}}, {0, {}}, {0, {}}, {2, {14}}, {2, {14}}};
    for (const auto& row : rows) {
        host.tips.clear();
        caseFile->SelectTab(row.tab);
        EXPECT_EQ(caseFile->CurrentTab(), row.tab);
        EXPECT_EQ(host.tips, row.tips);
        CaseFilePage* front = cycle[size_t(row.tab)];
        CaseFilePage* middle = cycle[size_t(row.tab + 1) % 3];
        CaseFilePage* back = cycle[size_t(row.tab + 2) % 3];
        // Each slot further back lies 15 pixels right and 15 up: 46.5/90.5, then 61.5/75.5, then
        // 76.5/60.5. The integer positions checked at the end are these values without the half.
        EXPECT_EQ(front->TargetX(), 46.5);
        EXPECT_EQ(front->TargetY(), 90.5);
        EXPECT_EQ(middle->TargetX(), 61.5);
        EXPECT_EQ(back->TargetY(), 60.5);
        // The last child is the front page, so the order of the children has to follow the stack
        // as well as the positions do.
        EXPECT_EQ(caseFile->Children().back(), front);
        EXPECT_EQ(caseFile->Children().front(), back);
    }
    // A tab number out of range is ignored and leaves the current tab as it was.
    caseFile->SelectTab(7);
    EXPECT_EQ(caseFile->CurrentTab(), 2);
    // The pages glide there at 1.75 pixels a tick.
    for (int i = 0; i < 5; ++i) caseFile->GetCluePage()->Update();
    // No page was updated while the rows ran, so the clue page still starts from 61.5, its middle
    // slot under the initial tab 0, although its target is now the back slot. Five ticks bring it
    // to 70.25.
    EXPECT_DOUBLE_EQ(clues->CurrentX(), 61.5 + 5 * 1.75);
    // The longest way is the suspect page's 30 pixels from back to front. It takes 18 ticks, as 17
    // reach only 29.75, so 20 are enough for all three.
    for (int i = 0; i < 20; ++i)
        for (CaseFilePage* page : cycle) page->Update();
    EXPECT_EQ(suspects->mX, 46);
    EXPECT_EQ(suspects->mY, 90);
    EXPECT_EQ(clues->mX, 76);
    EXPECT_EQ(perps->mY, 75);
}

TEST_F(CaseFileTest, TheScreenBelowIsDarkenedByItsAlpha) {
    // The drop in brightness scales with alpha: 79 at 255, and 79 * 128 / 255, about 40, at 128.
    // That gives roughly 160, within the tolerance of 1 around 161.
    const struct {
        int alpha;
        int expected;
    } rows[] = {{255, 121}, {128, 161}, {0, 200}};
    for (const auto& row : rows) {
        MemoryImage screen;
        screen.CreateBlank(800, 600);
        Graphics fill(&screen);
        fill.SetColor(Color(200, 200, 200));
        fill.FillRect(0, 0, 800, 600);
        caseFile->SetAlpha(row.alpha);
        Graphics g(&screen);
        caseFile->Draw(&g);
        // Row 20 lies above the highest page slot at 60.5, so the pixel shows the darkening alone.
        const uint32_t pixel = screen.PixelAt(400, 20);
        EXPECT_NEAR(int(pixel >> 16 & 255), row.expected, 1) << row.alpha;
        // Red and blue stay equal: the darkening must not tint the grey.
        EXPECT_EQ(pixel >> 16 & 255, pixel & 255);
        EXPECT_EQ(g.GetBlendMode(), 0);  // the mode does not leak
    }
}

TEST_F(CaseFileTest, FadesIgnoreRequestsWhileTheyRun) {
    casefiletest::RecordingHost host;
    Harness& h = TheHarness();
    // The harness outlives this test, so the case file is taken out again at the end, before the
    // fixture destroys it.
    h.Widgets().AddChild(caseFile.get());
    // Starts both hidden and disabled, so the checks after Show prove that it undoes the two at
    // once, before the fade has finished.
    caseFile->SetVisible(false);
    caseFile->SetDisabled(true);

    caseFile->Show();
    EXPECT_TRUE(caseFile->IsVisible());
    EXPECT_FALSE(caseFile->IsDisabled());
    EXPECT_TRUE(caseFile->IsFading());
    // Few enough steps that the fade is still running; Hide would be obeyed if it had ended.
    h.Step(5);
    caseFile->Hide();  // ignored: the fade-in goes on
    ASSERT_TRUE(h.StepUntil([&] { return !caseFile->IsFading(); }, 200));
    EXPECT_EQ(caseFile->Alpha(), 255);
    EXPECT_TRUE(caseFile->IsVisible());
    // One tip for the opening. The size check after hiding proves that neither the fade-out nor
    // the ignored Show adds another.
    EXPECT_EQ(host.tips, std::vector<int>{CaseFile::kTipOpened});

    caseFile->Hide();
    EXPECT_TRUE(caseFile->IsFading());
    h.Step(5);
    caseFile->Show();  // ignored: the case file ends hidden
    ASSERT_TRUE(h.StepUntil([&] { return !caseFile->IsFading(); }, 200));
    EXPECT_FALSE(caseFile->IsVisible());
    EXPECT_TRUE(caseFile->IsDisabled());
    EXPECT_EQ(host.tips.size(), 1u);
    h.Widgets().RemoveChild(caseFile.get());
}

TEST_F(CaseFileTest, TheNextKindIsDrawnAmongThoseWithSupply) {
    const struct {
        bool hidden, perpInfo, suspectInfo, undiscovered, alibi;
        std::vector<int> kinds;
    } rows[] = {
        {false, false, false, false, false, {-1}},
        {false, false, false, false, true, {3}},  // an alibi only as the last resort
        {true, false, false, false, true, {0}},
        {false, true, false, false, false, {1}},
        {false, false, true, false, false, {2}},
        {false, false, false, true, false, {4}},
        {false, true, false, true, true, {1, 4}},
        {true, true, true, true, true, {0, 1, 2, 4}},
    };
    for (const auto& row : rows) {
        caseFile->Reset();
        Supply(row.hidden, row.perpInfo, row.suspectInfo, row.undiscovered, row.alibi);
        for (size_t i = 0; i < row.kinds.size(); ++i) {
            // The single scripted draw i must select entry i of the row, so the loop checks the
            // whole list of candidates and its order: with {1, 4}, draw 0 gives 1 and draw 1 gives
            // 4. Picking does not use up the supply, or the later rounds of a row would find less.
            // The script is uninstalled at the end of each round.
            ScriptedRandom script({uint32_t(i)});
            EXPECT_EQ(caseFile->PickClueCategory(), row.kinds[i]) << i;
        }
    }
}

TEST_F(CaseFileTest, ARandomClueFollowsTheKindDrawn) {
    const struct {
        bool hidden, perpInfo, suspectInfo, undiscovered, alibi;
        int type;
    } rows[] = {
        {true, false, false, false, false, CLUE_KIND_NEW_SUSPECT},
        {false, true, false, false, false, CLUE_KIND_PERP_INFO},
        {false, false, true, false, false, CLUE_KIND_SUSPECT_INFO},
        {false, false, false, false, true, CLUE_KIND_ALIBI},
        {false, false, false, true, false, CLUE_KIND_NEW_PERP},
    };
    for (const auto& row : rows) {
        caseFile->Reset();
        Supply(row.hidden, row.perpInfo, row.suspectInfo, row.undiscovered, row.alibi);
        // No script is needed: each row supplies one kind only, so the draw cannot change the
        // result. The number 1 checked below also shows that Reset restarts the numbering.
        Clue* clue = caseFile->RevealRandomClue();
        EXPECT_EQ(clue->Type(), row.type);
        EXPECT_EQ(clues->Clues().back(), clue);
        EXPECT_EQ(clue->Number(), 1);
        // Asked for a kind without supply, the case file falls back to what there is.
        caseFile->Reset();
        // Supplied afresh, because the clue revealed above has already drawn on the first supply.
        Supply(row.hidden, row.perpInfo, row.suspectInfo, row.undiscovered, row.alibi);
        Clue* other = row.type == CLUE_KIND_DNA ? nullptr : caseFile->RevealDnaClue();
        if (row.type == CLUE_KIND_NEW_PERP) {
            // An undiscovered perpetrator has no sample on file yet: DNA can be told.
            EXPECT_EQ(other->Type(), CLUE_KIND_DNA);
        } else {
            // These rows have no Perpetrator on the info page, not even the suspect-info row whose
            // suspect is marked as one, so there is no DNA to tell.
            EXPECT_EQ(other->Type(), row.type);
        }
    }
}

TEST_F(CaseFileTest, ASpentCaseRepeatsAnOlderClueOrTheEmptyOne) {
    // With neither supply nor older clues, the case file returns its own placeholder, which is not
    // added to the clue page.
    Clue* empty = caseFile->RevealNewSuspect();
    EXPECT_EQ(empty, caseFile->EmptyClue());
    EXPECT_EQ(empty->Text(), "Empty Clue - Unable to find a unique clue.");
    EXPECT_EQ(empty->Type(), CLUE_KIND_SUSPECT_INFO);
    EXPECT_TRUE(clues->Clues().empty());

    Supply(false, true, false, false, false);
    Clue* told = caseFile->RevealPerpInfo();
    // A second, newer clue that must never be the one repeated: all six requests below are
    // expected to return the perpetrator clue, whatever is drawn.
    clues->AddClue(new Clue(CLUE_KIND_NEW_SUSPECT, "a suspect"));
    for (int kind = 0; kind < 6; ++kind) {
        Clue* again = nullptr;
        switch (kind) {
        case 0: again = caseFile->RevealNewSuspect(); break;
        case 1: again = caseFile->RevealPerpInfo(); break;
        case 2: again = caseFile->RevealSuspectInfo(); break;
        case 3: again = caseFile->RevealAlibi(); break;
        case 4: again = caseFile->RevealNewPerp(1); break;
        default: again = caseFile->RevealDnaClue(); break;
        }
        EXPECT_EQ(again, told) << kind;
    }
    EXPECT_EQ(clues->Clues().size(), 2u);  // the older clue is not added again
}

TEST_F(CaseFileTest, DnaNeverComesFromTheFallback) {
    Perpetrator* perp = AddPerp(true);
    // With the sample on file, the gender given and the perpetrator closed for clues, nothing
    // about DNA is left to tell. The hidden suspect below gives the fallback something to find.
    perp->mDnaOnFile = true;
    perp->mGenderGiven = true;
    perps->CloseForClues(perp);
    AddSuspect(false, false, false);
    // The case file is not reset between rounds, so later seeds meet whatever supply the earlier
    // ones left.
    for (uint32_t seed = 0; seed < 5; ++seed) {
        ScriptedRandom script({seed});
        EXPECT_NE(caseFile->RevealDnaClue()->Type(), CLUE_KIND_DNA);
    }
}

TEST_F(CaseFileTest, ADnaMatchMakesAnUnknownPerpetratorKnownFirst) {
    Perpetrator* known = AddPerp(true);
    Perpetrator* unknown = AddPerp(false);
    // The sample on file belongs to the perpetrator nobody has discovered yet.
    {
        // Draw 1 takes the second perpetrator, the unknown one; draw 0 would take the first. The
        // block ends the script before the identification starts.
        ScriptedRandom script({1});
        Clue* clue = caseFile->RevealDnaClue();
        ASSERT_EQ(clue->Type(), CLUE_KIND_DNA);
    }
    ASSERT_TRUE(unknown->mDnaOnFile);
    ASSERT_FALSE(unknown->mDiscovered);
    EXPECT_TRUE(suspects->DnaAvailable());

    EXPECT_FALSE(caseFile->IdentifyByDna(known->mSuspect));  // no sample of that one
    Suspect* match = unknown->mSuspect;
    // A match with an undiscovered perpetrator does two things: it moves them to the discovered
    // list, behind the known one, and identifies them, charging the suspect and filling in the
    // name.
    EXPECT_TRUE(caseFile->IdentifyByDna(match));
    EXPECT_TRUE(unknown->mDiscovered);
    EXPECT_TRUE(unknown->mIdentified);
    EXPECT_TRUE(match->mCharged);
    EXPECT_EQ(unknown->mName, match->FullName());
    EXPECT_EQ(perps->Discovered(), (std::vector<Perpetrator*>{known, unknown}));
    EXPECT_TRUE(perps->Undiscovered().empty());
    EXPECT_TRUE(unknown->IsVisible());
    // Second place in the row of discovered perpetrators: 307 + 88 = 395.
    EXPECT_EQ(unknown->mX, 307 + 88);
    // Once identified, a perpetrator no longer counts as open.
    EXPECT_EQ(std::count(perps->Open().begin(), perps->Open().end(), unknown), 0);
    // Everyone convicted is known.
    EXPECT_EQ(caseFile->CountConvictedPerps(), 1);
    EXPECT_EQ(caseFile->CountKnownPerps(), 2);
    EXPECT_EQ(perps->CountUndiscoveredPerps(), 0);
}

TEST_F(CaseFileTest, WarrantsIdentifyOnlyTheRightSuspect) {
    EXPECT_TRUE(caseFile->AllPerpsConvicted());  // no perpetrators
    Perpetrator* perp = AddPerp(true);
    Suspect* innocent = AddSuspect(true, false, false);
    EXPECT_FALSE(caseFile->AllPerpsConvicted());
    // A warrant without a perpetrator fails, and so does one that pairs the wrong suspect with a
    // real perpetrator. Neither may leave a mark on the innocent, hence the check of mCharged.
    EXPECT_FALSE(caseFile->IssueWarrant(innocent, nullptr));
    EXPECT_FALSE(caseFile->IssueWarrant(innocent, perp));
    EXPECT_FALSE(innocent->mCharged);
    EXPECT_TRUE(caseFile->IssueWarrant(perp->mSuspect, perp));
    EXPECT_TRUE(caseFile->AllPerpsConvicted());
    EXPECT_EQ(caseFile->CountConvictedPerps(), 1);
}

TEST_F(CaseFileTest, ResetEmptiesThePagesButKeepsWhatTheRunRemembers) {
    // A null crime is accepted and reported back as null.
    caseFile->SetUpNewCase(nullptr);
    EXPECT_EQ(caseFile->Crime(), nullptr);
    AddPerp(true);
    clues->AddClue(new Clue(1, "x"));
    caseFile->SetFinalCaseIntroCounter(2);
    // Moves away from the first tab so that the return to it after Reset can be seen.
    caseFile->SelectTab(CaseFile::TAB_SUSPECTS);
    caseFile->Reset();
    EXPECT_EQ(caseFile->CountPerps(), 0);
    EXPECT_TRUE(clues->Clues().empty());
    EXPECT_TRUE(suspects->AllSuspects().empty());
    EXPECT_EQ(caseFile->CurrentTab(), CaseFile::TAB_PERPS);
    EXPECT_EQ(caseFile->FinalCaseIntroCounter(), 2);
}

TEST(TheCaseFile, IsClearedWhenItGoes) {
    auto caseFile = std::make_unique<CaseFile>(nullptr);
    SetTheCaseFile(caseFile.get());
    EXPECT_EQ(TheCaseFile(), caseFile.get());
    // Destroying the case file must clear the global pointer, which would otherwise dangle.
    caseFile.reset();
    EXPECT_EQ(TheCaseFile(), nullptr);
}

} // namespace
