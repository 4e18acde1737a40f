// Manifest parser (and the XML reader below it) on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/resources/ResourceManager.h"
#include "framework/resources/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Sexy::ResourceManager manager;
    if (manager.ParseManifestText(text, "fuzz.xml")) {
        for (const char* group : {"Init", "Title", "Game"})
            for (const std::string& id : manager.GroupIds(group))
                if (!manager.KindOf(id)) __builtin_trap(); // every declared id has a kind
    } else if (manager.ErrorText().empty()) {
        __builtin_trap(); // a refusal must say why
    }

    Sexy::XMLParser parser;
    if (parser.OpenBuffer(text)) {
        Sexy::XMLElement element;
        int depth = 0;
        while (parser.ReadNextElement(&element)) {
            if (element.mType == Sexy::XMLElement::TYPE_START) ++depth;
            if (element.mType == Sexy::XMLElement::TYPE_END && --depth < 0) __builtin_trap(); // unbalanced
        }
    }
    return 0;
}
