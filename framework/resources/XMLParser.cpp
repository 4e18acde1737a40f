#include "framework/resources/XMLParser.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include "framework/resources/PakInterface.h"

namespace Sexy {

namespace {

const std::string kEmpty;

// libxml2 hands out UTF-8; the game's strings are Latin-1, one byte a character. Characters
// beyond Latin-1 become '?'.
std::string Utf8ToLatin1(const xmlChar* text) {
    std::string out;
    if (!text) return out;
    const unsigned char* p = text;
    while (*p) {
        unsigned char c = *p;
        if (c < 0x80) {
            out += char(c);
            ++p;
            continue;
        }
        int extra = (c >= 0xf0) ? 3 : (c >= 0xe0) ? 2 : (c >= 0xc0) ? 1 : 0;
        if (extra == 0) { // a stray continuation byte
            out += '?';
            ++p;
            continue;
        }
        uint32_t code = c & (0x3f >> extra);
        ++p;
        for (int i = 0; i < extra && (*p & 0xc0) == 0x80; ++i, ++p) code = (code << 6) | (*p & 0x3f);
        out += code <= 0xff ? char(code) : '?';
    }
    return out;
}

bool IsBlank(const std::string& text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

void InitLibxml() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

} // namespace

const std::string& XMLElement::GetAttribute(const std::string& name) const {
    auto it = mAttributes.find(name);
    return it == mAttributes.end() ? kEmpty : it->second;
}

// libxml2's reader gives up on every node of the chunk that holds a syntax error, though those
// before the error were well formed. So a document is first read in large slices; when it turns
// out to be broken, it is read again a byte at a time (then the error chunk holds nothing else),
// and the nodes already handed out are skipped.
struct XMLParser::Impl {
    static constexpr size_t kFastSlice = 64 * 1024;

    std::string document;
    std::string name;
    xmlTextReaderPtr reader = nullptr;
    size_t feedPosition = 0;
    size_t slice = kFastSlice;
    std::deque<XMLElement> queue;
    size_t delivered = 0; // nodes handed to the caller
    size_t skip = 0;      // nodes of a re-read that were handed out before
    bool finished = false;
    std::string firstError;
    int errorLine = 0;

    ~Impl() { FreeReader(); }

    void FreeReader() {
        if (reader) xmlFreeTextReader(reader);
        reader = nullptr;
    }

    bool StartReader(size_t sliceSize) {
        FreeReader();
        feedPosition = 0;
        slice = sliceSize;
        firstError.clear();
        errorLine = 0;
        // No network, no DTD loading, no entity substitution: the document alone decides the nodes.
        reader = xmlReaderForIO(&Impl::Feed, &Impl::Close, this, nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_BIG_LINES);
        if (reader) xmlTextReaderSetStructuredErrorHandler(reader, &Impl::OnError, this);
        return reader != nullptr;
    }

    static int Feed(void* self, char* buffer, int length) {
        auto* impl = static_cast<Impl*>(self);
        size_t n = std::min({size_t(length < 0 ? 0 : length), impl->slice,
                             impl->document.size() - impl->feedPosition});
        std::memcpy(buffer, impl->document.data() + impl->feedPosition, n);
        impl->feedPosition += n;
        return int(n);
    }
    static int Close(void*) { return 0; }

    static void OnError(void* self, xmlErrorPtr error) {
        auto* impl = static_cast<Impl*>(self);
        if (!error || error->level < XML_ERR_ERROR || !impl->firstError.empty()) return;
        std::string message = error->message ? error->message : "syntax error";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        impl->firstError = message;
        impl->errorLine = error->line;
    }
};

XMLParser::XMLParser() : mImpl(std::make_unique<Impl>()) {}
XMLParser::~XMLParser() = default;

bool XMLParser::OpenDocument(const std::string& name) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Paks().ReadFile(name, bytes, &error)) {
        mImpl = std::make_unique<Impl>();
        mFailed = true;
        mError = name + ": cannot be read" + (error.empty() ? "" : " (" + error + ")");
        return false;
    }
    return OpenBuffer(std::string(bytes.begin(), bytes.end()), name);
}

bool XMLParser::OpenBuffer(const std::string& contents, const std::string& name) {
    InitLibxml();
    mImpl = std::make_unique<Impl>();
    mFailed = false;
    mError.clear();
    mImpl->document = contents;
    mImpl->name = name;
    if (!mImpl->StartReader(Impl::kFastSlice)) {
        mFailed = true;
        mError = "cannot start the XML reader";
        return false;
    }
    return true;
}

int XMLParser::CurrentLine() const {
    if (mFailed && mImpl->errorLine > 0) return mImpl->errorLine;
    return mImpl->reader ? xmlTextReaderGetParserLineNumber(mImpl->reader) : 0;
}

bool XMLParser::ReadNextElement(XMLElement* element) {
    if (!element) return false;
    Impl& impl = *mImpl;
    while (true) {
        if (!impl.queue.empty()) {
            XMLElement next = std::move(impl.queue.front());
            impl.queue.pop_front();
            if (impl.skip > 0) {
                --impl.skip;
                continue;
            }
            *element = std::move(next);
            ++impl.delivered;
            return true;
        }
        if (!impl.reader || impl.finished) return false;
        FillQueue();
    }
}

void XMLParser::FillQueue() {
    Impl& impl = *mImpl;
    // Text runs are gathered across the reader's pieces (text, CDATA, white space) until the
    // next markup node, so that one run of character data is one text node.
    std::string run;
    std::vector<XMLElement> markup;
    while (markup.empty()) {
        int status = xmlTextReaderRead(impl.reader);
        if (status != 1) {
            bool broken = status < 0 || !impl.firstError.empty();
            if (broken && impl.slice > 1) {
                // Read again, finely, and pass over what the caller has seen.
                impl.queue.clear();
                impl.skip = impl.delivered;
                if (!impl.StartReader(1)) break;
                return;
            }
            impl.finished = true;
            if (broken) {
                mFailed = true;
                int line = impl.errorLine > 0 ? impl.errorLine : xmlTextReaderGetParserLineNumber(impl.reader);
                // libxml2 names a blank document's fault after what it expected next.
                if (impl.document.find_first_not_of(" \t\r\n") == std::string::npos)
                    mError = impl.name + " is empty";
                else
                    mError = impl.name + " line " + std::to_string(line) +
                             ": " + (impl.firstError.empty() ? std::string("syntax error") : impl.firstError);
            }
            break;
        }
        switch (xmlTextReaderNodeType(impl.reader)) {
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
            run += Utf8ToLatin1(xmlTextReaderConstValue(impl.reader));
            break;
        case XML_READER_TYPE_ELEMENT: {
            XMLElement start;
            start.mType = XMLElement::TYPE_START;
            start.mValue = Utf8ToLatin1(xmlTextReaderConstName(impl.reader));
            if (xmlNodePtr node = xmlTextReaderCurrentNode(impl.reader)) start.mLine = int(xmlGetLineNo(node));
            bool empty = xmlTextReaderIsEmptyElement(impl.reader) == 1;
            while (xmlTextReaderMoveToNextAttribute(impl.reader) == 1)
                start.mAttributes[Utf8ToLatin1(xmlTextReaderConstName(impl.reader))] =
                    Utf8ToLatin1(xmlTextReaderConstValue(impl.reader));
            xmlTextReaderMoveToElement(impl.reader);
            markup.push_back(start);
            if (empty) {
                XMLElement end;
                end.mType = XMLElement::TYPE_END;
                end.mValue = start.mValue;
                markup.push_back(std::move(end));
            }
            break;
        }
        case XML_READER_TYPE_END_ELEMENT: {
            XMLElement end;
            end.mType = XMLElement::TYPE_END;
            end.mValue = Utf8ToLatin1(xmlTextReaderConstName(impl.reader));
            markup.push_back(std::move(end));
            break;
        }
        case XML_READER_TYPE_PROCESSING_INSTRUCTION: {
            XMLElement pi;
            pi.mType = XMLElement::TYPE_INSTRUCTION;
            pi.mValue = Utf8ToLatin1(xmlTextReaderConstName(impl.reader));
            markup.push_back(std::move(pi));
            break;
        }
        case XML_READER_TYPE_COMMENT: {
            XMLElement comment;
            comment.mType = XMLElement::TYPE_COMMENT;
            comment.mValue = Utf8ToLatin1(xmlTextReaderConstValue(impl.reader));
            markup.push_back(std::move(comment));
            break;
        }
        default:
            // Doctype, entity references left unexpanded and the like carry nothing for us.
            break;
        }
    }
    // Blank runs between tags are layout, not content: skipped.
    if (!IsBlank(run)) {
        XMLElement text;
        text.mType = XMLElement::TYPE_TEXT;
        text.mValue = std::move(run);
        impl.queue.push_back(std::move(text));
    }
    for (auto& node : markup) impl.queue.push_back(std::move(node));
}

} // namespace Sexy
