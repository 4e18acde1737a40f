/*
 * Checks how case templates become finished text: %TI turns into a time, %AD into an address and
 * macro symbols into one of their items, with capitals, articles and full stops adjusted around
 * them. ScriptedRandom supplies the draws, so both the result and the number of draws can be
 * compared exactly. That makes the order of draws part of what is tested. Later tests cover linked
 * items, which open during an expansion, and the two caps that stop text which keeps feeding
 * itself.
 */
#include "investigation/CaseText.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "CaseDataFixture.h"
#include "ScriptedRandom.h"
#include "investigation/CaseDatabase.h"

using namespace Sexy;

namespace {

// Item ids count from 1 in the order of the texts, so LinkMacroItem(2, 2, ...) means the second
// text of macro 2.
MacroDef* AddMacro(CaseDatabase& db, int id, const std::string& symbol, const std::vector<std::string>& texts) {
    MacroDef* macro = db.AddMacro(std::make_unique<MacroDef>(std::string("m").append(std::to_string(id)), id, symbol));
    int itemId = 1;
    for (const std::string& text : texts) macro->AddItem(std::make_unique<MacroItemDef>(itemId++))->text = text;
    return macro;
}

// Drops the address, for tests in which it plays no part.
std::string Expand(CaseDatabase& db, const std::string& text) {
    std::string address = "unchanged";
    return ExpandCaseTemplate(db, text, address);
}

TEST(CaseTextTime, HourMinuteAndPartOfDay) {
    // The hour is the first draw mod 24, plus 1: draw 18 is hour 19, written 7 P.M., and 47 wraps
    // to 23, which gives hour 24, written 12 P.M. this evening. Minutes are taken mod 60, so 90
    // becomes 30, and are padded to two digits.
    const struct {
        uint32_t hourDraw, minuteDraw;
        const char* text;
    } cases[] = {
        {0, 0, "1:00 A.M. this morning"},     {11, 5, "12:05 A.M. this morning"},
        {12, 59, "1:59 P.M. this afternoon"}, {18, 10, "7:10 P.M. this afternoon"},
        {19, 9, "8:09 P.M. this evening"},    {47, 90, "12:30 P.M. this evening"},
    };
    for (const auto& c : cases) {
        ScriptedRandom random({c.hourDraw, c.minuteDraw});
        EXPECT_EQ(MakeRandomTime(), c.text);
        EXPECT_EQ(random.Draws(), 2u);
    }
}

TEST(CaseTextAddress, NumberThenStreet) {
    CaseDatabase db;
    {
        ScriptedRandom random({3, 7});
        EXPECT_EQ(MakeRandomAddress(db), "307") << "no streets: the bare number";
        EXPECT_EQ(random.Draws(), 2u);
    }
    db.Streets = {"Pike Street", "Gilt Street"};
    // The number is (first mod 30) * 100 + (second mod 100), without leading zeros: draws 31 and
    // 105 give 1 * 100 + 5 = 105. The third draw picks the street mod the street count, so 3 means
    // the second of two. With no streets that draw is not made.
    const struct {
        std::vector<uint32_t> draws;
        const char* text;
    } cases[] = {
        {{0, 0, 1}, "0 Gilt Street"},
        {{29, 99, 0}, "2999 Pike Street"},
        {{31, 105, 3}, "105 Gilt Street"},
        {{0, 42, 2}, "42 Pike Street"},
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(MakeRandomAddress(db), c.text);
        EXPECT_EQ(random.Draws(), 3u);
    }
}

TEST(CaseTextExpansion, TimeAndAddressInTemplateOrder) {
    CaseDatabase db;
    db.Streets = {"Pike Street", "Gilt Street"};
    BlobDef blob("intro", 1);
    blob.SetText("At %TI, %AD.@@Then %AD");
    std::string address = "old";
    // Read in template order: 13 and 4 make 2:04 P.M., then 1, 2, 1 make 102 Gilt Street and 2, 3,
    // 0 make 203 Pike Street.
    ScriptedRandom random({13, 4, 1, 2, 1, 2, 3, 0});
    EXPECT_EQ(ExpandCaseText(db, &blob, address), "At 2:04 P.M. this afternoon, 102 Gilt Street.\nThen 203 Pike Street");
    EXPECT_EQ(address, "203 Pike Street") << "the last address generated";
    EXPECT_EQ(random.Draws(), 8u);

    std::string untouched = "kept";
    blob.SetText("No address here. 100% sure");
    EXPECT_EQ(ExpandCaseText(db, &blob, untouched), "No address here. 100% sure");
    // The caller's string is written only when an address is generated.
    EXPECT_EQ(untouched, "kept");
}

TEST(CaseTextExpansion, GrammarAroundMacroItems) {
    CaseDatabase db;
    AddMacro(db, 1, "%MA", {"apple"});
    AddMacro(db, 2, "%MB", {"Orange"});
    AddMacro(db, 3, "%MC", {"pear"});
    AddMacro(db, 4, "%MD", {"done."});
    AddMacro(db, 5, "%NE", {"a %MA"});
    // An item with empty text does not replace its token, so "%EM" stays visible in the result.
    AddMacro(db, 6, "%EM", {""});
    AddMacro(db, 7, "%ma", {"lower"});
    // A capital follows the start of the text or a sentence end with at most two spaces after it;
    // three spaces no longer count. "a " before a vowel becomes "an " by looking at that letter
    // alone, hence "Pizzan apple", while a capital "A" is left as it is. An item that ends in a
    // full stop absorbs the one after its token. Symbols match case exactly, so "%mA" fits neither
    // "%MA" nor "%ma".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"%MA and more", "Apple and more"},
        {"End. %MA", "End. Apple"},
        {"End.\n%MA", "End.\nApple"},
        {"Wow!  %MA", "Wow!  Apple"},
        {"Why?%MA", "Why?Apple"},
        {"Wow!   %MA", "Wow!   apple"},
        {"x%MA", "xapple"},
        {"a %MA", "an apple"},
        {"take a %MB", "take an Orange"},
        {"take A %MA", "take A apple"},
        {"a %MC", "a pear"},
        {"Pizza %MA", "Pizzan apple"},
        {"See %MD.", "See done."},
        {"See %MD", "See done."},
        {"%MD. Next", "Done. Next"},
        {"I saw %NE today", "I saw an apple today"},
        {"%MA %MA", "Apple apple"},
        {"100%XYZ", "100%XYZ"},
        {"ends %M", "ends %M"},
        {"%%MA", "%apple"},
        {"keep %EM here", "keep %EM here"},
        {"case %mA", "case %mA"},
        {"plain text", "plain text"},
        {"%", "%"},
    };
    for (const auto& c : cases) {
        ScriptedRandom random;
        EXPECT_EQ(Expand(db, c.in), c.out) << c.in;
    }
}

TEST(CaseTextExpansion, LinkedItemsOpenOnlyAfterTheirSourceIsPicked) {
    CaseDatabase db;
    MacroDef* weapon = AddMacro(db, 1, "%WE", {"gun", "knife"});
    MacroDef* evidence = AddMacro(db, 2, "%EV", {"glove", "shells"});
    MacroDef* lone = AddMacro(db, 3, "%LO", {"only once linked"});
    // Picking "gun" opens both "shells" and the single item of %LO. Until then these are closed
    // and cannot be drawn.
    ASSERT_NE(db.LinkMacroItem(2, 2, weapon->items[0].get()), nullptr);
    ASSERT_NE(db.LinkMacroItem(3, 1, weapon->items[0].get()), nullptr);
    (void)evidence;
    (void)lone;

    // In the second row "knife" opens nothing, so %EV has one open item and draw 1 mod 1 gives
    // "glove". In the third, %LO has no open item: its token stays and no draw is spent.
    const struct {
        std::vector<uint32_t> draws;
        const char* in;
        const char* out;
        size_t drawsTaken;
    } cases[] = {
        {{0, 1}, "%WE then %EV", "Gun then shells", 2},
        {{1, 1}, "%WE then %EV", "Knife then glove", 2},
        {{0}, "%EV and %LO", "Glove and %LO", 1},
        {{0, 0}, "%WE, %LO", "Gun, only once linked", 2},
        {{0, 0, 0}, "%WE %WE %WE", "Gun gun gun", 3},
    };
    for (const auto& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(Expand(db, c.in), c.out) << c.in;
        EXPECT_EQ(random.Draws(), c.drawsTaken) << c.in;
    }
    // Each expansion starts blocked again.
    {
        ScriptedRandom random({0, 0});
        EXPECT_EQ(Expand(db, "%WE %LO"), "Gun only once linked");
    }
    ScriptedRandom random;
    // The expansion just before opened this item, yet it is closed again here, so nothing carries
    // over between calls.
    EXPECT_EQ(Expand(db, "%LO"), "%LO");
}

TEST(CaseTextExpansion, MacroItemsMayHoldBuiltInTokens) {
    CaseDatabase db;
    db.Streets = {"Pike Street"};
    AddMacro(db, 1, "%WH", {"at %TI near %AD"});
    std::string address;
    // The first 0 picks the item, whose text is then scanned in turn: 20 and 5 make 9:05 P.M., 1
    // and 1 make 101, and the last 0 picks the street.
    ScriptedRandom random({0, 20, 5, 1, 1, 0});
    EXPECT_EQ(ExpandCaseTemplate(db, "seen %WH", address), "seen at 9:05 P.M. this evening near 101 Pike Street");
    EXPECT_EQ(address, "101 Pike Street");
}

TEST(CaseTextExpansion, SelfFeedingTextStopsAtTheReplacementCap) {
    CaseDatabase db;
    AddMacro(db, 1, "%LP", {"x%LP"});
    ScriptedRandom random;
    const std::string text = Expand(db, "%LP");
    // Each replacement adds one "x" and puts the three-character token back, so the length is the
    // cap plus 3.
    ASSERT_EQ(text.size(), size_t(kMaxCaseTextReplacements) + 3);
    EXPECT_EQ(text.substr(0, 2), "Xx");
    EXPECT_EQ(text.substr(text.size() - 3), "%LP");

    CaseDatabase streets;
    // Here the generated address itself contains the token, so the cap must also cover built-in
    // tokens.
    streets.Streets = {"%AD Street"};
    std::string address;
    const std::string looped = ExpandCaseTemplate(streets, "at %AD", address);
    EXPECT_NE(looped.find("%AD"), std::string::npos);
}

TEST(CaseTextExpansion, ALongSelfFeedingTextStopsAtTheLengthCapAndIsReportedOnce) {
    // A 4 KB item naming itself would reach 40 MB within the replacement cap.
    CaseDatabase db;
    const std::string body(4096, 'w');
    std::string item = body;
    item.append(" %LP");
    AddMacro(db, 1, "%LP", {item});
    ScriptedRandom random;
    testing::internal::CaptureStderr();
    const std::string first = Expand(db, "Then %LP");
    const std::string second = Expand(db, "Then %LP");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_LE(first.size(), kMaxCaseTextLength);
    // One more round swaps 3 characters for 4100, a gain of 4097. Stopping any earlier than
    // necessary would leave the text shorter than this bound.
    EXPECT_GT(first.size(), kMaxCaseTextLength - body.size() - 8) << "what fitted was expanded";
    EXPECT_EQ(first.substr(0, 6), "Then w");
    EXPECT_EQ(first.substr(first.size() - 4), " %LP");
    EXPECT_EQ(first, second);
    // Reported once for the whole run, however often it recurs (an earlier test may have used it).
    EXPECT_LE(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

TEST(CaseTextExpansion, LongFiniteExpansionIsNotCutShort) {
    CaseDatabase db;
    AddMacro(db, 1, "%AB", {"%CD %CD"});
    AddMacro(db, 2, "%CD", {"word"});
    std::string text;
    // Each "%AB" costs three replacements, one for itself and two for "%CD", so the 2000 copies
    // need 6000. Both caps must leave room for that, or a "%" would remain.
    for (int i = 0; i < 2000; ++i) text += "%AB ";
    ScriptedRandom random;
    const std::string out = Expand(db, text);
    EXPECT_EQ(out.find('%'), std::string::npos);
}

TEST(CaseTextExpansion, PickFromAMacroWithoutOpenItems) {
    CaseDatabase db;
    MacroDef* macro = AddMacro(db, 1, "%AB", {});
    ScriptedRandom random;
    EXPECT_EQ(PickMacroItem(macro), "");
    EXPECT_EQ(PickMacroItem(nullptr), "");
    // With nothing to choose from, no draw is used up, so the rest of a script stays in step.
    EXPECT_EQ(random.Draws(), 0u);
    std::string address;
    EXPECT_EQ(ExpandCaseText(db, nullptr, address), "");
}

} // namespace
