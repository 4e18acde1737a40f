// Perpetrators and their clues: candidate groups and ranges, the reveal states, the attribute or
// gender roll, identification, the states a save records, and the order of deletion.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "investigation/casefile/Clue.h"
#include "investigation/casefile/PerpAttributeClue.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "tests/game/casedata/ScriptedRandom.h"
#include "tests/game/casefile/CaseFileTestSupport.h"

using namespace Sexy;

namespace {

// The values cover each kind of membership: Light Blue lies in two groups, Dark Blue and Green in
// one, Brown in none. In a range, -1 leaves that end open. Weight has no ranges, and Age does not
// allow clues. Only Eyes links templates, so Height and Weight fall back to the default text even
// when withTemplates is true.
std::string PerpData(bool withTemplates) {
    std::string xml = "<CaseData>";
    if (withTemplates)
        xml += "<Clue name=\"eyes_group\" type=\"7\">%PI has %V1 eyes (%AN)</Clue>"
               "<Clue name=\"eyes_exact\" type=\"8\">Not just %V2: %PI's eyes are %V1.</Clue>"
               "<Clue name=\"gender\" type=\"9\">%PI is %GN, says %XY.</Clue>";
    xml += "<Attribute name=\"Eyes\" type=\"1\" allowclue=\"true\">"
           "<Value value=\"Light Blue\"/><Value value=\"Dark Blue\"/><Value value=\"Brown\"/><Value value=\"Green\"/>"
           "<MetaValue value=\"Blue\"><ValueLink value=\"Light Blue\"/><ValueLink value=\"Dark Blue\"/></MetaValue>"
           "<MetaValue value=\"Pale\"><ValueLink value=\"Light Blue\"/><ValueLink value=\"Green\"/></MetaValue>";
    if (withTemplates) xml += "<AttributeClue clue=\"eyes_group\"/><AttributeClue clue=\"eyes_exact\"/>";
    xml += "</Attribute>"
           "<Attribute name=\"Height\" type=\"0\" required=\"true\" allowclue=\"true\">"
           "<MetaRange name=\"Short\" min=\"-1\" max=\"60\"/><MetaRange name=\"Middling\" min=\"60\" max=\"70\"/>"
           "<MetaRange name=\"Tall\" min=\"71\" max=\"-1\"/><MetaRange name=\"Giant\" min=\"84\" max=\"90\"/></Attribute>"
           "<Attribute name=\"Weight\" type=\"0\" required=\"true\" allowclue=\"true\"/>"
           "<Attribute name=\"Age\" type=\"0\" min=\"20\" max=\"60\"/>"
           "</CaseData>";
    return xml;
}

class PerpTest : public ::testing::Test {
protected:
    void Make(bool withTemplates = false) {
        db = ReadCaseData(PerpData(withTemplates));
        suspect = std::make_unique<Suspect>(nullptr);
        suspect->mFirstName = "Nora";
        suspect->mLastName = "Bell";
        suspect->mGender = Suspect::GENDER_MALE;
        suspect->mPortraitImage = SUSPECT_PORTRAITS;
        suspect->mPortraitCell = 31;
    }
    // A listed value brings its own text through SetValueByName. A plain number must have its
    // shown text formatted here, since a clue starts from the record's text. The adopted record is
    // returned so that a PerpAttributeClue can be built straight from it.
    SuspectAttributeValue* Give(const char* attribute, const char* value, int32_t number = 0) {
        auto record = std::make_unique<SuspectAttributeValue>(suspect.get(), db->FindAttributeByName(attribute));
        record->mNumber = number;
        if (value) record->SetValueByName(value);
        else record->mShownText = FormatAttributeValue(number, record->mAttribute);
        return suspect->AdoptAttributeValue(std::move(record));
    }
    // The names keep the order of the clue's candidates, and the tests compare whole vectors, so
    // the order of the groups in the case data is checked as well. A scripted draw relies on that
    // order as an index.
    std::vector<std::string> CandidateNames(const PerpAttributeClue& clue) const {
        std::vector<std::string> names;
        for (const MetaValueDef* group : clue.mCandidates) names.push_back(group->name);
        return names;
    }
    // Fields are destroyed in reverse order, so the suspect goes before the database. Its records
    // point at attributes and values that the database owns, which is why the database is declared
    // first.
    std::unique_ptr<CaseDatabase> db;
    std::unique_ptr<Suspect> suspect;
};

TEST_F(PerpTest, CandidatesAreTheGroupsAndRangesThatHoldTheValue) {
    Make();
    // Both ends of a range count. Height 60 lies in Short (up to 60) and in Middling (60 to 70),
    // 70 still belongs to Middling, and 71 starts Tall. Tall has no upper end, so 85 is in both
    // Tall and Giant (84 to 90).
    const struct {
        int32_t inches;
        std::vector<std::string> ranges;
    } heights[] = {{40, {"Short"}},      {60, {"Short", "Middling"}}, {65, {"Middling"}},
                   {70, {"Middling"}}, {71, {"Tall"}},             {85, {"Tall", "Giant"}}};
    for (const auto& row : heights) {
        PerpAttributeClue clue(nullptr, *Give("Height", nullptr, row.inches));
        EXPECT_EQ(CandidateNames(clue), row.ranges) << row.inches;
        // Building a clue reveals nothing yet: its text is still the exact value, and only Reveal
        // replaces it with a group or range name.
        EXPECT_EQ(clue.mShownText, FormatAttributeValue(row.inches, clue.mAttribute));
    }
    const struct {
        const char* value;
        std::vector<std::string> groups;
    } eyes[] = {{"Light Blue", {"Blue", "Pale"}}, {"Dark Blue", {"Blue"}}, {"Green", {"Pale"}}, {"Brown", {}}};
    for (const auto& row : eyes) {
        PerpAttributeClue clue(nullptr, *Give("Eyes", row.value));
        EXPECT_EQ(CandidateNames(clue), row.groups) << row.value;
        EXPECT_EQ(clue.mShownText, row.value);
    }
}

TEST_F(PerpTest, RevealStates) {
    Make(true);
    // In the second row the first 1 is odd, so a group comes first, and the second 1 picks index 1
    // of Blue and Pale. Ranges skip the coin: for 85 the single draw is the index, 0 for Tall and
    // 1 for Giant. A first reveal uses eyes_group even when it gives the exact value; eyes_exact
    // is kept for the follow-up.
    const struct {
        const char* attribute;
        const char* value;
        int32_t number;
        std::vector<uint32_t> script;  // draws of the first reveal
        int32_t state;
        const char* shown;
        const char* templateName;
    } rows[] = {
        // Enumerated: an even coin gives the value at once, an odd one a group first.
        {"Eyes", "Light Blue", 0, {4}, PerpAttributeClue::STATE_DONE, "Light Blue", "eyes_group"},
        {"Eyes", "Light Blue", 0, {1, 1}, PerpAttributeClue::STATE_GROUP_GIVEN, "Pale", "eyes_group"},
        // No group holds brown: exact at once whatever the coin.
        {"Eyes", "Brown", 0, {1}, PerpAttributeClue::STATE_DONE, "Brown", "eyes_group"},
        // Numeric: a range and nothing more; no range, the number as the suspect reads it.
        {"Height", nullptr, 85, {1}, PerpAttributeClue::STATE_DONE, "Giant", nullptr},
        {"Height", nullptr, 85, {0}, PerpAttributeClue::STATE_DONE, "Tall", nullptr},
        {"Weight", nullptr, 180, {}, PerpAttributeClue::STATE_DONE, "180 pounds", nullptr},
    };
    for (const auto& row : rows) {
        PerpAttributeClue clue(nullptr, *Give(row.attribute, row.value, row.number));
        ScriptedRandom script(row.script);
        const ClueDef* chosen = clue.Reveal();
        EXPECT_EQ(clue.mState, row.state) << row.attribute << " " << (row.value ? row.value : "");
        EXPECT_EQ(clue.mShownText, row.shown);
        // A null template is a normal result for Height and Weight, not a failure. Both sides are
        // turned into an empty string first, because a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(chosen ? chosen->name : std::string(), row.templateName ? row.templateName : "");
    }
}

TEST_F(PerpTest, AGroupThenTheExactValue) {
    Make(true);
    Perpetrator perp(suspect.get(), nullptr);
    perp.mName = "Perp 2";
    PerpAttributeClue clue(&perp, *Give("Eyes", "Dark Blue"));
    EXPECT_EQ(clue.DetailLine(), "");  // optional, nothing told
    // The 1 is odd, so a group is told first, and Blue is the only one that holds Dark Blue. The
    // second clue tosses no coin, as after a group only the exact value is left. In its text %V1
    // is the new value and %V2 the group told before.
    ScriptedRandom script({1, 0, 0});
    std::unique_ptr<Clue> first(clue.MakeClue());
    EXPECT_EQ(first->Type(), CLUE_KIND_PERP_INFO);
    EXPECT_EQ(first->Text(), "Perp 2 has Blue eyes (Eyes)");
    EXPECT_EQ(clue.DetailLine(), "Eyes: Blue");
    std::unique_ptr<Clue> second(clue.MakeClue());
    EXPECT_EQ(second->Text(), "Not just Blue: Perp 2's eyes are Dark Blue.");
    EXPECT_FALSE(clue.IsOpen());
    // A finished clue gives no template and leaves its text alone, so an extra call does no harm.
    EXPECT_EQ(clue.Reveal(), nullptr);
    EXPECT_EQ(clue.mShownText, "Dark Blue");
}

TEST_F(PerpTest, WithoutTemplatesTheDetailLineIsTheText) {
    Make(false);
    Perpetrator perp(suspect.get(), nullptr);
    PerpAttributeClue height(&perp, *Give("Height", nullptr, 66));
    // Because the attribute is required, its line appears before anything is told, with nothing
    // after the colon. The exact height stays out of it. Once revealed, 66 falls in the range 60
    // to 70 and reads Middling.
    EXPECT_EQ(height.DetailLine(), "Height: ");  // required: always a line
    std::unique_ptr<Clue> clue(height.MakeClue());
    EXPECT_EQ(clue->Text(), "Perp Info Clue:\nHeight: Middling");
}

TEST_F(PerpTest, AnEnumeratedRecordWithoutAValueKeepsItsText) {
    Make(true);
    auto record = std::make_unique<SuspectAttributeValue>(suspect.get(), db->FindAttributeByName("Eyes"));
    record->mShownText = "";
    PerpAttributeClue clue(nullptr, *record);
    // An odd coin would ask for a group, but without a value there are no candidates, so the clue
    // is finished at once and its text is kept. The restore then reopens it at the group stage,
    // and the second reveal has no exact value to put in place of "Blue".
    ScriptedRandom script({1});
    clue.Reveal();
    EXPECT_EQ(clue.mState, PerpAttributeClue::STATE_DONE);
    EXPECT_EQ(clue.mShownText, "");
    // A state-2 record restored from a save, whose value is gone, neither.
    EXPECT_TRUE(clue.Restore(db->FindAttributeByName("Eyes")->metaValues[0].get(), PerpAttributeClue::STATE_GROUP_GIVEN));
    clue.Reveal();
    EXPECT_EQ(clue.mShownText, "Blue");
}

TEST_F(PerpTest, OneClueForEachClueAllowedAttributeAndTheGender) {
    Make();
    Give("Eyes", "Green");
    Give("Height", nullptr, 70);
    Give("Age", nullptr, 33);  // no clues allowed
    Perpetrator perp(suspect.get(), nullptr);
    // The constructor also links the suspect back to its perpetrator. The count of 3 is the two
    // clues for eyes and height plus the gender; Age gets no clue object, so looking it up gives
    // null.
    EXPECT_EQ(suspect->mPerpetrator, &perp);
    EXPECT_EQ(perp.mName, "Undiscovered");
    EXPECT_EQ(perp.AttributeClues().size(), 2u);
    EXPECT_EQ(perp.CountCluesLeft(), 3);
    EXPECT_EQ(perp.FindAttributeClue(db->FindAttributeByName("Height")->serial)->mNumber, 70);
    EXPECT_EQ(perp.FindAttributeClue(db->FindAttributeByName("Age")->serial), nullptr);

    // A suspect without attributes still leaves one clue, the gender, so MakePerpClue must reach
    // it whatever the roll. After that the supply is empty and the answer is null.
    Suspect bare(nullptr);
    bare.mGender = Suspect::GENDER_FEMALE;
    Perpetrator lone(&bare, nullptr);
    EXPECT_TRUE(lone.HasCluesLeft());
    EXPECT_EQ(lone.CountCluesLeft(), 1);
    std::unique_ptr<Clue> gender(lone.MakePerpClue(*db));
    EXPECT_EQ(gender->Text(), "Undiscovered Gender:Female");
    EXPECT_FALSE(lone.HasCluesLeft());
    EXPECT_EQ(lone.MakePerpClue(*db), nullptr);
}

TEST_F(PerpTest, EightyOneInAHundredGoToAnAttribute) {
    Make(true);
    Give("Height", nullptr, 50);
    const struct {
        // The first number is taken modulo 100 and compared with 81: 80 goes to an attribute and
        // 81 to the gender, and likewise 180 gives 80 and 181 gives 81. A new Perpetrator for each
        // row keeps both kinds of clue untold, since with one used up the roll would no longer
        // decide.
        uint32_t roll;
        bool gender;
    } rows[] = {{0, false}, {80, false}, {81, true}, {99, true}, {180, false}, {181, true}};
    for (const auto& row : rows) {
        Perpetrator perp(suspect.get(), nullptr);
        perp.mName = "Perp 1";
        ScriptedRandom script({row.roll, 0, 0});
        std::unique_ptr<Clue> clue(perp.MakePerpClue(*db));
        EXPECT_EQ(perp.mGenderGiven, row.gender) << row.roll;
        // The unknown tag %XY has to come through unchanged.
        EXPECT_EQ(clue->Text(), row.gender ? "Perp 1 is male, says %XY." : "Perp Info Clue:\nHeight: Short") << row.roll;
    }
    // Once the gender is told, every roll goes to an attribute; none is left after the last.
    Perpetrator perp(suspect.get(), nullptr);
    perp.mGenderGiven = true;
    ScriptedRandom script({99, 0});
    std::unique_ptr<Clue> clue(perp.MakePerpClue(*db));
    EXPECT_EQ(clue->Text(), "Perp Info Clue:\nHeight: Short");
    EXPECT_FALSE(perp.HasCluesLeft());
    EXPECT_EQ(perp.MakePerpClue(*db), nullptr);
}

TEST_F(PerpTest, GenderTextWithoutTemplates) {
    Make(false);
    Perpetrator perp(suspect.get(), nullptr);
    perp.mName = "Perp 3";
    std::unique_ptr<Clue> clue(perp.MakeGenderClue(*db));
    EXPECT_EQ(clue->Text(), "Perp 3 Gender:Male");
    EXPECT_EQ(clue->Type(), CLUE_KIND_PERP_INFO);
    // A null template has a text of its own, different from the gender default, so MakeGenderClue
    // must deal with missing templates before it expands anything.
    EXPECT_EQ(ExpandPerpTemplate(&perp, nullptr), "No Clue Text");
}

TEST_F(PerpTest, OnlyItsOwnSuspectIdentifiesIt) {
    Make();
    Give("Height", nullptr, 50);
    Perpetrator perp(suspect.get(), nullptr);
    perp.mName = "Perp 1";
    Suspect other(nullptr);
    // A wrong guess and a null suspect must both leave everything as it was: no flag on either
    // side, the same name and the unknown portrait.
    EXPECT_FALSE(perp.TryIdentify(&other));
    EXPECT_FALSE(perp.TryIdentify(nullptr));
    EXPECT_FALSE(perp.mIdentified);
    EXPECT_FALSE(other.mCharged);
    EXPECT_EQ(perp.mName, "Perp 1");
    EXPECT_EQ(perp.mPortraitImage, SUSPECT_SPECIAL);

    // The second pass checks that repeating a correct identification succeeds again and changes
    // nothing. The perpetrator takes over the suspect's full name, image and cell, and its width
    // follows the new image.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(perp.TryIdentify(suspect.get()));
        EXPECT_TRUE(perp.mIdentified);
        EXPECT_TRUE(suspect->mCharged);
        EXPECT_EQ(perp.mName, "Nora Bell");
        EXPECT_EQ(perp.mPortraitImage, SUSPECT_PORTRAITS);
        EXPECT_EQ(perp.mPortraitCell, 31);
        EXPECT_EQ(perp.mWidth, SUSPECT_PORTRAITS->CellWidth());
    }
}

TEST_F(PerpTest, SavedStatesReadBackAsTheyWereWritten) {
    Make();
    Perpetrator perp(suspect.get(), nullptr);
    // Weight has no ranges: its one clue tells the number, with no group to save.
    PerpAttributeClue told(&perp, *Give("Weight", nullptr, 212));
    ScriptedRandom script;
    told.Reveal();
    ASSERT_EQ(told.mState, PerpAttributeClue::STATE_DONE);
    ASSERT_EQ(told.mChosenGroup, nullptr);

    PerpAttributeClue loaded(&perp, *Give("Weight", nullptr, 212));
    EXPECT_TRUE(loaded.Restore(told.mChosenGroup, told.mState));
    EXPECT_EQ(loaded.mShownText, told.mShownText);
    EXPECT_EQ(loaded.mShownText, "212 pounds");
    EXPECT_FALSE(loaded.IsOpen());

    MetaValueDef* blue = db->FindAttributeByName("Eyes")->metaValues[0].get();
    MetaValueDef* middling = db->FindAttributeByName("Height")->metaValues[1].get();
    // State 0 is untold, 1 finished and 2 a group given. State 2 without a group is refused, as
    // there would be nothing to show, and so is the unknown 7; both keep the initial text. In
    // state 1 a listed attribute shows its exact value even with a group, while a numeric one
    // shows its range if it has one, because for numbers the range is the final answer.
    const struct {
        const char* attribute;
        const char* value;
        int32_t number;
        MetaValueDef* group;
        int32_t state;
        bool accepted;
        const char* shown;
    } rows[] = {
        {"Eyes", "Dark Blue", 0, blue, 2, true, "Blue"},
        {"Eyes", "Dark Blue", 0, nullptr, 2, false, "Dark Blue"},
        {"Eyes", "Dark Blue", 0, blue, 1, true, "Dark Blue"},
        {"Eyes", "Dark Blue", 0, nullptr, 1, true, "Dark Blue"},
        {"Height", nullptr, 66, middling, 1, true, "Middling"},
        {"Height", nullptr, 66, nullptr, 1, true, "5 feet 6 inches"},
        {"Height", nullptr, 66, nullptr, 0, true, "5 feet 6 inches"},
        {"Height", nullptr, 66, nullptr, 7, false, "5 feet 6 inches"},
    };
    for (const auto& row : rows) {
        PerpAttributeClue clue(&perp, *Give(row.attribute, row.value, row.number));
        EXPECT_EQ(clue.Restore(row.group, row.state), row.accepted) << row.attribute << " " << row.state;
        EXPECT_EQ(clue.mShownText, row.shown) << row.attribute << " " << row.state;
    }
    // Through the perpetrator, a finished clue leaves the open list.
    Perpetrator restored(suspect.get(), nullptr);
    // The search expects a hit: the rows above gave the suspect a Height before this perpetrator
    // was built. Without one, the index would run past the end of the list.
    PerpAttributeClue* height = restored.AttributeClues()[size_t(std::find_if(
        restored.AttributeClues().begin(), restored.AttributeClues().end(),
        [](const auto& c) { return c->mAttribute->name == "Height"; }) - restored.AttributeClues().begin())].get();
    const size_t open = restored.OpenAttributeClues().size();
    EXPECT_TRUE(restored.RestoreAttributeClue(height, middling, 1));
    EXPECT_EQ(restored.OpenAttributeClues().size(), open - 1);
}

TEST_F(PerpTest, EitherMayBeDeletedFirst) {
    Make();
    Give("Height", nullptr, 50);
    auto perp = std::make_unique<Perpetrator>(suspect.get(), nullptr);
    // Deleting the suspect must clear the perpetrator's pointer, or its own destructor would later
    // reach into freed memory. The suspect was male, so "Female" is simply what GenderName answers
    // when there is no suspect.
    suspect.reset();  // suspects are cleared before perpetrators
    EXPECT_EQ(perp->mSuspect, nullptr);
    EXPECT_EQ(perp->GenderName(), "Female");
    perp.reset();

    auto s = std::make_unique<Suspect>(nullptr);
    auto p = std::make_unique<Perpetrator>(s.get(), nullptr);
    // In the other order, the perpetrator clears the suspect's link on its way out.
    p.reset();
    EXPECT_EQ(s->mPerpetrator, nullptr);
}

} // namespace
