// The perpetrator page: discovery and the row of perpetrators, the new-perpetrator texts, the
// perpetrator-information draw between perpetrators and the pool, the notes, DNA samples.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/casefile/CaseFileTestSupport.h"
#include "ui/ScrollingText.h"

using namespace Sexy;

namespace {

// The three flags decide which text kinds the case data holds, so a test can reach the built-in
// texts by leaving one out. Grey links pool_a twice on purpose: the pool must still list it once.
// Height has no ranges and Eyes no groups, so each of them yields a single clue.
std::string InfoData(bool accomplice, bool newPerp, bool dna) {
    std::string xml = "<CaseData>"
                      "<Clue name=\"pool_a\" type=\"0\">Fibres of a grey coat.</Clue>"
                      "<Clue name=\"pool_b\" type=\"0\">A size-twelve shoe print.</Clue>";
    if (accomplice) xml += "<Clue name=\"acc\" type=\"12\">The warrant flushed out %PI, a %GN accomplice.</Clue>";
    if (newPerp) xml += "<Clue name=\"np\" type=\"6\">%PI was in on it too.</Clue>";
    if (dna) xml += "<Clue name=\"dna\" type=\"10\">The lab has a sample: %PI stays unexpanded.</Clue>";
    xml += "<Attribute name=\"Height\" type=\"0\" required=\"true\" allowclue=\"true\"/>"
           "<Attribute name=\"Eyes\" type=\"1\" allowclue=\"true\">"
           "<Value value=\"Grey\"><ClueLink name=\"pool_a\"/><ClueLink name=\"pool_b\"/><ClueLink name=\"pool_a\"/></Value>"
           "<Value value=\"Blue\"/></Attribute>"
           "</CaseData>";
    return xml;
}

class InfoPageTest : public ::testing::Test {
protected:
    // A test may call this again for a second set of data. The page belongs to the case file, so
    // its pointer is fetched anew each time, and perpetrators from an earlier call must not be
    // used afterwards.
    void Make(bool accomplice = true, bool newPerp = true, bool dna = true) {
        db = ReadCaseData(InfoData(accomplice, newPerp, dna));
        caseFile = std::make_unique<CaseFile>(nullptr, db.get());
        page = caseFile->GetInfoPage();
    }
    // A suspect with a height and grey eyes, and its perpetrator on the page.
    Perpetrator* AddPerp(const std::string& name, bool discovered) {
        // The suspect's values go in before the Perpetrator is built, because its constructor
        // makes the attribute clues from the records it finds. Neither raw pointer is deleted in
        // the fixture: AdoptSuspect and AddPerp hand them to their pages.
        auto* s = new Suspect(caseFile->GetSuspectPage());
        s->mFirstName = name;
        s->mLastName = "Doe";
        s->mGender = Suspect::GENDER_MALE;
        s->AddAttributeValue(db->FindAttributeByName("Height"), false);
        auto eyes = std::make_unique<SuspectAttributeValue>(s, db->FindAttributeByName("Eyes"));
        eyes->SetValueByName("Grey");
        s->AdoptAttributeValue(std::move(eyes));
        s->mIsPerpetrator = true;
        caseFile->GetSuspectPage()->AdoptSuspect(s);
        auto* perp = new Perpetrator(s, page);
        // The second argument is true for a perpetrator who stays hidden. A discovered one is
        // added with false and then goes through DiscoverPerp, so the order of AddPerp calls sets
        // the row and the order of discovery sets the numbers.
        page->AddPerp(perp, !discovered);
        if (discovered) page->DiscoverPerp(perp);
        return perp;
    }
    std::unique_ptr<CaseDatabase> db;
    std::unique_ptr<CaseFile> caseFile;
    InfoPage* page = nullptr;
};

TEST_F(InfoPageTest, DiscoveredPerpetratorsStandInARow) {
    Make();
    std::vector<Perpetrator*> perps;
    for (int i = 0; i < 6; ++i) perps.push_back(AddPerp("P" + std::to_string(i), i != 1 && i != 4));
    page->LayoutPerps();
    // Places are 88 apart, starting at 307, and only the discovered use one up. Index 2 is the
    // second discovered, so it stands at 307 + 88 = 395. The hidden ones, 1 and 4, keep their
    // initial 0.
    const int xs[] = {307, 0, 395, 483, 0, 571};
    for (size_t i = 0; i < perps.size(); ++i) {
        const bool discovered = i != 1 && i != 4;
        EXPECT_EQ(perps[i]->IsVisible(), discovered) << i;
        EXPECT_EQ(perps[i]->mX, xs[i]) << i;
        EXPECT_EQ(perps[i]->mY, discovered ? 35 : 0) << i;
    }
    EXPECT_EQ(perps[0]->mName, "Perp 1");
    EXPECT_EQ(perps[5]->mName, "Perp 4");
    EXPECT_EQ(perps[1]->mName, "Undiscovered");
    EXPECT_EQ(page->Selected(), perps[0]);
    EXPECT_EQ(page->Open().size(), 4u);
    EXPECT_EQ(page->CountUndiscoveredPerps(), 2);
    EXPECT_EQ(caseFile->CountKnownPerps(), 4);
    EXPECT_EQ(caseFile->CountPerps(), 6);

    // A new perpetrator clue discovers one of them and numbers it next.
    ScriptedRandom script({1, 0});
    // The hidden are perps[1] and perps[4], and the draw of 1 picks the second. Four are already
    // numbered, so it becomes "Perp 5", yet it stands fourth in the row and pushes perps[5] from
    // 571 to 659. That one keeps its name, "Perp 4".
    std::unique_ptr<Clue> clue(page->RevealNewPerp(0));
    EXPECT_EQ(perps[4]->mName, "Perp 5");
    // The row follows the order of set-up, not of discovery.
    EXPECT_EQ(perps[4]->mX, 571);
    EXPECT_EQ(perps[5]->mX, 659);
    EXPECT_EQ(page->Discovered().back(), perps[4]);

    page->Clear();
    EXPECT_TRUE(page->All().empty() && page->Discovered().empty() && page->Open().empty());
    EXPECT_EQ(page->Selected(), nullptr);
    // With no perpetrators on the page the question has no counterexample, so the answer is true.
    EXPECT_TRUE(page->AllPerpsIdentified());
}

TEST_F(InfoPageTest, NewPerpetratorTexts) {
    // Flag 1 asks for the accomplice text and falls back to the ordinary one when the data has
    // none. Flag 0 does not use the accomplice text even when it is the sole one there, as the
    // last row shows. The default names the suspect, not the number.
    const struct {
        bool accomplice, newPerp;
        int flag;
        const char* text;
    } rows[] = {
        {true, true, 1, "The warrant flushed out Perp 2, a male accomplice."},
        {false, true, 1, "Perp 2 was in on it too."},
        {true, true, 0, "Perp 2 was in on it too."},
        {false, false, 1, "(DEFAULT) New Perp Bo Doe"},
        {true, false, 0, "(DEFAULT) New Perp Bo Doe"},
    };
    for (const auto& row : rows) {
        Make(row.accomplice, row.newPerp);
        AddPerp("Al", true);
        AddPerp("Bo", false);
        // One perpetrator is hidden and each kind has at most one text, so the draws have nothing
        // to choose between and need no script. The second reveal finds nobody hidden and gives
        // null.
        ScriptedRandom script;
        std::unique_ptr<Clue> clue(page->RevealNewPerp(row.flag));
        ASSERT_TRUE(clue);
        EXPECT_EQ(clue->Type(), CLUE_KIND_NEW_PERP);
        EXPECT_EQ(clue->Text(), row.text);
        EXPECT_EQ(page->RevealNewPerp(row.flag), nullptr);
    }
}

TEST_F(InfoPageTest, PerpetratorInformationComesFromThePerpetratorsOrThePool) {
    Make();
    Perpetrator* perp = AddPerp("Al", true);
    // Height is a plain number without a listed value, so the null check skips it. Grey offers
    // three links, pool_a, pool_b and pool_a again, which leave two pool entries.
    for (const auto& record : perp->mSuspect->AttributeValues())
        if (record->mValue)
            for (ClueDef* clue : record->mValue->clues) page->AddPoolClue(clue);
    ASSERT_EQ(page->Pool().size(), 2u);  // listed once however often linked
    // The gender and two attributes, plus two pool clues.
    EXPECT_EQ(page->CountPerpClueSupply(), 5);

    {  // An odd draw takes from the pool; its text is kept in the notes.
        ScriptedRandom script({1});
        std::unique_ptr<Clue> clue(page->RevealPerpInfo());
        EXPECT_EQ(clue->Type(), CLUE_KIND_PERP_INFO);
        ASSERT_EQ(page->Given().size(), 1u);
        EXPECT_EQ(clue->Text(), page->Given()[0]->text);
        EXPECT_EQ(page->Notes(), clue->Text());
    }
    {  // An even draw asks a perpetrator.
        // The 2 is even and selects the perpetrators. A following roll of 0 falls on the attribute
        // side, and without attribute templates the text is the default heading with the detail
        // line. Such clues are not added to Given() or to the notes.
        ScriptedRandom script({2, 0, 0, 0, 0});
        std::unique_ptr<Clue> clue(page->RevealPerpInfo());
        EXPECT_EQ(clue->Text().rfind("Perp Info Clue:\n", 0), 0u) << clue->Text();
        EXPECT_EQ(page->Given().size(), 1u);
    }
    {  // The second pool clue, a blank line below the first.
        ScriptedRandom script({1});
        std::unique_ptr<Clue> clue(page->RevealPerpInfo());
        EXPECT_EQ(page->Notes(), page->Given()[0]->text + "\n\n" + page->Given()[1]->text);
        EXPECT_TRUE(page->Pool().empty());
        EXPECT_NE(page->Given()[0], page->Given()[1]);
    }
    // With the pool empty every draw goes to the perpetrator until it has nothing left.
    int told = 0;
    // The perpetrator began with height, eyes and gender, and one was told above, so two remain.
    // The unique_ptr in the condition owns each clue for one pass, and the loop ends at the first
    // null.
    while (std::unique_ptr<Clue> clue{page->RevealPerpInfo()}) {
        EXPECT_NE(clue->Text(), page->Given()[0]->text);
        ++told;
    }
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(page->HasPerpInfoSupply());
    EXPECT_TRUE(page->Open().empty());
    EXPECT_EQ(page->CountPerpClueSupply(), 0);
}

TEST_F(InfoPageTest, WithoutOpenPerpetratorsThePoolAlwaysGives) {
    Make();
    Perpetrator* perp = AddPerp("Al", true);
    // Identification is asked of the perpetrator directly, yet the page's open list must follow.
    // Its height, eyes and gender are still untold, but they no longer count as supply, which is
    // why the last reveal below gives null.
    perp->TryIdentify(perp->mSuspect);
    EXPECT_TRUE(page->Open().empty());
    page->AddPoolClue(db->ValueClues[0]);
    ScriptedRandom script({2});  // even, yet nobody is open
    std::unique_ptr<Clue> clue(page->RevealPerpInfo());
    EXPECT_EQ(clue->Text(), db->ValueClues[0]->text);
    EXPECT_EQ(page->RevealPerpInfo(), nullptr);
}

TEST_F(InfoPageTest, DnaSamples) {
    for (bool dnaTexts : {true, false}) {
        Make(true, true, dnaTexts);
        Perpetrator* known = AddPerp("Al", true);
        Perpetrator* hidden = AddPerp("Bo", false);
        EXPECT_EQ(page->CountPerpsWithoutDna(), 2);
        {  // Candidates: the discovered first, then the undiscovered.
            // The candidates are Al, then Bo, so a draw of 1 gives the hidden Bo a sample. Being
            // undiscovered does not rule a perpetrator out. The next call needs no script, as Al
            // alone is left.
            ScriptedRandom script({1});
            std::unique_ptr<Clue> clue(page->RevealDnaClue());
            EXPECT_EQ(clue->Type(), CLUE_KIND_DNA);
            EXPECT_EQ(clue->Text(), dnaTexts ? "The lab has a sample: %PI stays unexpanded." : "DNA Clue (default).");
            EXPECT_TRUE(hidden->mDnaOnFile);
            EXPECT_FALSE(known->mDnaOnFile);
        }
        std::unique_ptr<Clue> second(page->RevealDnaClue());
        EXPECT_TRUE(known->mDnaOnFile);
        EXPECT_EQ(page->CountPerpsWithoutDna(), 0);
        EXPECT_EQ(page->RevealDnaClue(), nullptr);
    }
}

TEST_F(InfoPageTest, IntroductionAndNotesShowInTheirTextAreas) {
    Make();
    page->SetIntroduction("Quellory, 9:15 P.M.\n\nA bank was robbed.");
    EXPECT_EQ(caseFile->IntroText(), "Quellory, 9:15 P.M.\n\nA bank was robbed.");
    EXPECT_EQ(page->IntroductionText()->Text(), caseFile->IntroText());
    page->AppendNote("one");
    page->AppendNote("two");
    EXPECT_EQ(page->NotesText()->Text(), "one\n\ntwo");
    EXPECT_EQ(page->NotesText()->mColor, Color(255, 255, 255));
    EXPECT_EQ(page->NotesText()->mWidth, page->mWidth - 341);
    // A reset must empty both the stored texts and the text area that shows the introduction, or
    // the next case would open with the old one.
    caseFile->Reset();
    EXPECT_EQ(caseFile->IntroText(), "");
    EXPECT_EQ(page->IntroductionText()->Text(), "");
    EXPECT_EQ(page->Notes(), "");
}

} // namespace
