#pragma once
// A pull parser: one node at a time. No network access, no DTD loading, no external entities;
// only the predefined entities and character references are decoded. Names and texts come out
// in Latin-1 (one byte a character; characters beyond it read as '?'). A run of character data
// is one text node (CDATA included); runs of white space alone are skipped.
// After a syntax error every markup node before it has been delivered, but the text run just
// before the error is not: a run is only known whole at the markup that closes it, and a broken
// or cut-off file (a half sentence, a run with a bad entity inside) would otherwise hand the game
// a truncated text as if it were complete.
#include <map>
#include <memory>
#include <string>

namespace Sexy {

struct XMLElement {
    enum Type {
        TYPE_NONE = 0,
        TYPE_START = 1,       // mValue = element name, attributes filled
        TYPE_END = 2,         // mValue = element name (also delivered for <x/>)
        TYPE_TEXT = 3,        // mValue = the text, entities decoded
        TYPE_INSTRUCTION = 4, // mValue = target
        TYPE_COMMENT = 5,     // mValue = comment text
    };
    int mType = TYPE_NONE;
    std::string mValue;
    std::map<std::string, std::string> mAttributes;
    int mLine = 0; // line of a start tag in the document (for messages)

    // The attribute's text, or "" when missing.
    const std::string& GetAttribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const { return mAttributes.count(name) != 0; }
};

class XMLParser {
public:
    XMLParser();
    ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // Opens a document through the pak layer. False when it cannot be read.
    bool OpenDocument(const std::string& name);
    // Parses a document held in memory; `name` labels its error texts.
    bool OpenBuffer(const std::string& contents, const std::string& name = "XML");
    // Fills `element` with the next node. False at the end, on a syntax error (nodes before it
    // were already delivered) or with no document open.
    bool ReadNextElement(XMLElement* element);
    bool HasFailed() const { return mFailed; }
    const std::string& ErrorText() const { return mError; }
    int CurrentLine() const;

private:
    void FillQueue();
    struct Impl;
    std::unique_ptr<Impl> mImpl;
    bool mFailed = false;
    std::string mError;
};

} // namespace Sexy
