#include "investigation/WarrantRules.h"

#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"

namespace Sexy {

bool WarrantRules::CanIssue(const Suspect* suspect, const Perpetrator* perpetrator) {
    return suspect && perpetrator && !perpetrator->mIdentified && !suspect->mCharged;
}

WarrantRules::AfterConviction WarrantRules::Next(bool allConvicted, int knownAtLarge, int unknown) {
    if (allConvicted) return AfterConviction::CloseCase;
    // Counted from who is still at large rather than by comparing totals, so that a perpetrator
    // identified before being discovered cannot hold the next one back.
    if (knownAtLarge <= 0 && unknown > 0) return AfterConviction::RevealAccomplice;
    return AfterConviction::CarryOn;
}

WarrantRules::AfterConviction WarrantRules::Next(const CaseFile& caseFile) {
    const InfoPage* page = caseFile.GetInfoPage();
    if (!page) return AfterConviction::CloseCase;
    int knownAtLarge = 0;
    for (const Perpetrator* perpetrator : page->Discovered()) knownAtLarge += perpetrator->mIdentified ? 0 : 1;
    int unknownAtLarge = 0;
    for (const Perpetrator* perpetrator : page->Undiscovered()) unknownAtLarge += perpetrator->mIdentified ? 0 : 1;
    return Next(caseFile.AllPerpsConvicted(), knownAtLarge, unknownAtLarge);
}

} // namespace Sexy
