// Case-text expansion of arbitrary templates against the shipped case data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/resources/XMLParser.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/CaseText.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

Sexy::CaseDatabase& ShippedData() {
    static Sexy::CaseDatabase db;
    if (!db.CaseDatabaseLoaded) {
        Sexy::XMLParser parser;
        if (!parser.OpenBuffer(fuzzsupport::ReadWhole(PELLORIN_SOURCE_DIR "/assets/properties/Quellory.xml")))
            __builtin_trap();
        Sexy::ReadCaseDatabase(db, parser);
        if (parser.HasFailed() || db.Macros.empty()) __builtin_trap(); // the shipped file must read whole
    }
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sexy::CaseDatabase& db = ShippedData();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string address = "unset";
    const std::string out = Sexy::ExpandCaseTemplate(db, text, address);
    if (out.size() > std::max(Sexy::kMaxCaseTextLength, text.size())) __builtin_trap();
    // Without any token the text comes back as it was.
    if (text.find('%') == std::string::npos && out != text) __builtin_trap();
    return 0;
}
