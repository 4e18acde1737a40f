// Case-data reader and its checks on arbitrary text, then the expansion of what was read: a
// damaged or hand-made file must load in bounded time and memory and never crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/resources/XMLParser.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/CaseDatabaseValidation.h"
#include "investigation/CaseText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Sexy::CaseDatabase db;
    Sexy::XMLParser parser;
    parser.OpenBuffer(text, "fuzz.xml");
    Sexy::ReadCaseDatabase(db, parser);
    if (!db.CaseDatabaseLoaded) __builtin_trap();
    if (parser.HasFailed() && parser.ErrorText().empty()) __builtin_trap(); // a failure must say why
    Sexy::ValidateCaseDatabase(db);

    // Texts built from the file's own macros stay within the cap (or the template's own size).
    int expanded = 0;
    for (const auto& blob : db.AllBlobs) {
        if (++expanded > 4) break;
        std::string address;
        const std::string out = Sexy::ExpandCaseText(db, blob.get(), address);
        if (out.size() > std::max(Sexy::kMaxCaseTextLength, blob->text.size())) __builtin_trap();
    }
    return 0;
}
