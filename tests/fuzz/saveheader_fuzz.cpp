// Save-file header reader on an arbitrary file: a header that reads must write and read back
// to the same profile.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/PlayerProfile.h"
#include "investigation/SaveFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Compares field by field, so a field left out of this list could change on the round trip
// unnoticed.
bool SameHeader(const Sexy::PlayerProfile& a, const Sexy::PlayerProfile& b) {
    return a.reservedFlag == b.reservedFlag && a.caseInProgress == b.caseInProgress &&
           a.continueBlocked == b.continueBlocked && a.name == b.name && a.reputation == b.reputation &&
           a.casesStarted == b.casesStarted && a.highestRank == b.highestRank &&
           a.reputationAtCaseStart == b.reputationAtCaseStart && a.caseTimeLimitMs == b.caseTimeLimitMs &&
           a.caseTimeLeftMs == b.caseTimeLeftMs && a.locationsEntered == b.locationsEntered &&
           a.cluesFound == b.cluesFound && a.perpsConvicted == b.perpsConvicted &&
           a.innocentsAccused == b.innocentsAccused && a.breakthroughsAvailable == b.breakthroughsAvailable &&
           a.suspectFled == b.suspectFled && a.showTutorial == b.showTutorial && a.tipPending == b.tipPending;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzzsupport::ScratchFolder() + "/input.sav";
    const std::string output = fuzzsupport::ScratchFolder() + "/output.sav";
    fuzzsupport::WriteWhole(input, data, size);

    Sexy::PlayerProfile read;
    {
        Sexy::SaveFile file;
        // The file was just written, so failing to open it is a trap, not a rejected input.
        if (!file.OpenForRead(input)) __builtin_trap();
        // Arbitrary bytes may well be no header: a refusal ends the run normally, and only
        // accepted headers go on to the round trip.
        if (!file.ReadHeaderBlock(&read)) return 0;
        if (!file.Close()) __builtin_trap();
    }
    {
        Sexy::SaveFile file;
        // The || chain keeps the order open, write, close, and a failure at any step traps.
        if (!file.OpenForWrite(output) || !file.WriteHeaderBlock(&read) || !file.Close()) __builtin_trap();
    }
    // A fresh profile, so a value lost on the way cannot be hidden by what the first read left.
    Sexy::PlayerProfile back;
    Sexy::SaveFile file;
    // Unlike the first read, a refusal here traps, since WriteHeaderBlock produced these bytes.
    if (!file.OpenForRead(output) || !file.ReadHeaderBlock(&back)) __builtin_trap();
    if (!SameHeader(read, back)) __builtin_trap();
    if (!file.Close()) __builtin_trap();
    return 0;
}
