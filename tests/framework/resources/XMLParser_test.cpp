/*
 * Runs XMLParser over small documents and compares the flat stream of nodes it delivers with a
 * written-out list. Most tests open a buffer or file, drain it through ReadAll, then look at
 * HasFailed and ErrorText, because a syntax error shows up while reading and not when a buffer is
 * opened. The error tests pin down which nodes still arrive before the failure. The last one goes
 * through the shared Paks() object, whose base folder has to be put back afterwards.
 */
#include "framework/resources/XMLParser.h"

#include <gtest/gtest.h>

#include "framework/resources/PakInterface.h"
#include "tests/support/TestFolder.h"

namespace Sexy {
namespace {

struct Node {
    int type;
    std::string value;
    // The default lets expected nodes without attributes be written as {type, value}.
    std::map<std::string, std::string> attributes = {};
};

std::vector<Node> ReadAll(XMLParser& parser) {
    std::vector<Node> nodes;
    // One element serves for all reads, so values the parser failed to overwrite would show up in
    // the next node.
    XMLElement element;
    while (parser.ReadNextElement(&element)) nodes.push_back({element.mType, element.mValue, element.mAttributes});
    return nodes;
}

void ExpectNodes(const std::vector<Node>& got, const std::vector<Node>& want) {
    // A fatal failure returns from this helper alone: it keeps the loop from indexing past the end
    // of got, while the calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i) + " " + want[i].value);
        EXPECT_EQ(got[i].type, want[i].type);
        EXPECT_EQ(got[i].value, want[i].value);
        EXPECT_EQ(got[i].attributes, want[i].attributes);
    }
}

constexpr int S = XMLElement::TYPE_START, E = XMLElement::TYPE_END, T = XMLElement::TYPE_TEXT,
              P = XMLElement::TYPE_INSTRUCTION, C = XMLElement::TYPE_COMMENT;

TEST(XMLParser, NodeStreamOfAFixture) {
    XMLParser parser;
    ASSERT_TRUE(parser.OpenDocument(PELLORIN_TEST_DATA_DIR "/resources/nodes.xml")) << parser.ErrorText();
    // A comment splits the text of Clue into two T nodes, and the self-closing Empty still yields
    // both a start and an end. The \xE9 is a single byte, so text is expected in a one-byte
    // encoding and not as UTF-8, where that letter takes two.
    ExpectNodes(ReadAll(parser), {
        {C, " leading comment "},
        {S, "Root", {{"kind", "test"}, {"note", "Tom & \"Jerry\""}}},
        {S, "Clue", {{"name", "a"}, {"type", "3"}}},
        {T, "first part"},
        {C, " split "},
        {T, "second part"},
        {E, "Clue"},
        {S, "Empty", {{"flag", "true"}}},
        {E, "Empty"},
        {S, "Text"},
        {T, "Tom & Jerry <3 AB caf\xE9 ?"},
        {E, "Text"},
        {P, "render"},
        {S, "Data"},
        {T, "raw <b> and more"},
        {E, "Data"},
        {S, "Blob", {{"name", "b"}, {"type", "1"}}},
        {T, "line one@@line two\ncontinued"},
        {E, "Blob"},
        {E, "Root"},
    });
    EXPECT_FALSE(parser.HasFailed()) << parser.ErrorText();
    XMLElement element;
    EXPECT_FALSE(parser.ReadNextElement(&element)); // stays at the end
}

TEST(XMLParser, MissingAttributesReadEmpty) {
    XMLParser parser;
    ASSERT_TRUE(parser.OpenBuffer("<a x=\"1\"/>"));
    XMLElement element;
    ASSERT_TRUE(parser.ReadNextElement(&element));
    EXPECT_EQ(element.GetAttribute("x"), "1");
    EXPECT_EQ(element.GetAttribute("y"), "");
    EXPECT_FALSE(element.HasAttribute("y"));
    // An end tag carries no attributes over from the start tag.
    ASSERT_TRUE(parser.ReadNextElement(&element));
    EXPECT_EQ(element.mType, E);
    EXPECT_TRUE(element.mAttributes.empty());
}

TEST(XMLParser, SyntaxErrorKeepsTheNodesBeforeIt) {
    XMLParser parser;
    ASSERT_TRUE(parser.OpenBuffer("<A><B x='1'>text</B><C>\n</A>"));
    ExpectNodes(ReadAll(parser), {{S, "A"}, {S, "B", {{"x", "1"}}}, {T, "text"}, {E, "B"}, {S, "C"}});
    EXPECT_TRUE(parser.HasFailed());
    // The newline after <C> puts the mismatched </A> on the second line.
    EXPECT_NE(parser.ErrorText().find("line 2"), std::string::npos) << parser.ErrorText();
    XMLElement element;
    EXPECT_FALSE(parser.ReadNextElement(&element));
}

TEST(XMLParser, TheTextRunCutByASyntaxErrorIsNotDelivered) {
    // The run may be a fragment of a longer text, so it is withheld rather than passed on as whole.
    const struct {
        const char* xml;
        // "kept" is expected because </b> ended its run before the error. "half a sente" is still
        // open when the input ends, and "bad " is cut by the unknown entity, so neither appears.
        std::vector<Node> expected;
    } cases[] = {
        {"<a><b>oops</c></a>", {{S, "a"}, {S, "b"}}},
        {"<a><b>kept</b>half a sente", {{S, "a"}, {S, "b"}, {T, "kept"}, {E, "b"}}},
        {"<a><b>bad &nosuch; entity</b></a>", {{S, "a"}, {S, "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        XMLParser parser;
        ASSERT_TRUE(parser.OpenBuffer(c.xml));
        ExpectNodes(ReadAll(parser), c.expected);
        EXPECT_TRUE(parser.HasFailed());
    }
}

TEST(XMLParser, SyntaxErrorFarIntoALongDocument) {
    // Far beyond the reader's first chunk: every element before the error still arrives.
    std::string xml = "<Root>";
    for (int i = 0; i < 3000; ++i) xml += "<Item n=\"" + std::to_string(i) + "\">t" + std::to_string(i) + "</Item>\n";
    xml += "<Broken attr=></Root>";
    XMLParser parser;
    ASSERT_TRUE(parser.OpenBuffer(xml));
    auto nodes = ReadAll(parser);
    EXPECT_TRUE(parser.HasFailed());
    // Root is node 0, and item i gives its start, text and end at 1 + 3i, 2 + 3i and 3 + 3i; the
    // newlines between items add no nodes. For i = 2999 the start is node 8998 and the text 8999,
    // so at least 9001 nodes must exist before they are indexed below.
    ASSERT_GE(nodes.size(), 1u + 3000u * 3u);
    EXPECT_EQ(nodes[1 + 2999 * 3].attributes["n"], "2999");
    EXPECT_EQ(nodes[2 + 2999 * 3].value, "t2999");
}

TEST(XMLParser, EntitiesAreNotExpandedAndNothingIsFetched) {
    TestFolder folder;
    folder.Write("secret.txt", "SECRET-CONTENT");
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY e \"EXPANDED\">]><r>a&e;b</r>",
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + folder.Path("secret.txt") + "\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"file://" + folder.Path("secret.txt") + "\"><r>plain</r>",
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<r a=\"x\">&d;&d;&d;</r>",
    };
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml);
        XMLParser parser;
        ASSERT_TRUE(parser.OpenBuffer(xml));
        size_t textBytes = 0;
        // HasFailed is not checked here: the parser may skip such references or stop at them, as
        // long as no replacement text comes through.
        for (const Node& node : ReadAll(parser)) {
            EXPECT_EQ(node.value.find("SECRET"), std::string::npos);
            EXPECT_EQ(node.value.find("EXPANDED"), std::string::npos);
            textBytes += node.value.size();
        }
        // Expanded in full, the last case would give 3 * 10000 bytes: a is 10 bytes long and b, c
        // and d each multiply that by ten.
        EXPECT_LT(textBytes, 100u);
    }
}

TEST(XMLParser, NoDocumentGivesNoNodes) {
    XMLParser parser;
    XMLElement element;
    EXPECT_FALSE(parser.ReadNextElement(&element));
    EXPECT_FALSE(parser.OpenDocument("no/such/file.xml"));
    EXPECT_NE(parser.ErrorText().find("no/such/file.xml"), std::string::npos);
    EXPECT_FALSE(parser.ReadNextElement(&element));
    EXPECT_FALSE(parser.ReadNextElement(nullptr));

    // An empty or text-only document is a syntax error with no nodes.
    for (const char* text : {"", "just text", "<unclosed"}) {
        // The same parser is opened again after each failure, so opening has to clear the earlier
        // error state. Even the empty string opens; the failure is looked for after reading.
        ASSERT_TRUE(parser.OpenBuffer(text));
        auto nodes = ReadAll(parser);
        EXPECT_TRUE(parser.HasFailed()) << text;
        EXPECT_LE(nodes.size(), 1u) << text;
    }
}

TEST(XMLParser, ReadsDocumentsFromArchivesByTheirGameName) {
    TestFolder folder;
    folder.Write("base/Properties/Quellory.xml", "<Case><Crime name=\"theft\"/></Case>");
    Paks().SetBaseFolder(folder.Path("base"));
    XMLParser parser;
    // The file was written as "Properties/Quellory.xml", so the lookup has to ignore case and
    // accept a backslash as separator.
    bool opened = parser.OpenDocument("properties\\quellory.xml");
    // Comes before the ASSERT because a failed ASSERT leaves the test at once, and the shared
    // object would keep pointing into a deleted folder.
    Paks().SetBaseFolder("");
    ASSERT_TRUE(opened) << parser.ErrorText();
    ExpectNodes(ReadAll(parser), {{S, "Case"}, {S, "Crime", {{"name", "theft"}}}, {E, "Crime"}, {E, "Case"}});
}

} // namespace
} // namespace Sexy
