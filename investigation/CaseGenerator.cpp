/*
 * Picks a crime by the stage of the player's career, then draws a scene and texts from that
 * crime's own lists. The chosen crime is passed back in to the later calls, since nothing is
 * remembered here: the last crime's serial and the introduction counter belong to the caller.
 * Returned pointers refer to records already in the case data, so the caller must not delete them.
 */
#include "investigation/CaseGenerator.h"

#include <vector>

#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "model/PlayerProfile.h"

namespace Sexy {

namespace {

template <typename T>
T* PickFrom(const std::vector<T*>& items) {
    // The empty test must come first, since a remainder by zero is undefined.
    return items.empty() ? nullptr : items[NextRandom() % items.size()];
}

} // namespace

bool CaseGenerator::IsFinalCase(const CrimeDef* crime) const {
    return crime && ToLowerCopy(crime->name) == "final case";
}

CrimeDef* CaseGenerator::ChooseCrime(const PlayerProfile& profile, int32_t lastCrimeSerial) const {
    std::vector<CrimeDef*> all;
    for (const auto& crime : mDb.Crimes) all.push_back(crime.get());
    if (all.empty()) return nullptr;

    // Tested before the career count, so the top rank gets the final case even with no case
    // started.
    if (profile.RankFromReputation() >= kFinalRank) {
        if (CrimeDef* final = mDb.FindCrimeBySerial(mDb.FinalCaseCrimeSerial)) return final;
        return PickFrom(all);
    }

    auto acceptable = [&](const CrimeDef* crime) {
        return crime && !IsFinalCase(crime) && crime->serial != lastCrimeSerial;
    };
    CrimeDef* crime = nullptr;
    if (profile.casesStarted == 0)
        crime = mDb.FindCrimeBySerial(mDb.RobberyCrimeSerial);
    else if (profile.casesStarted == 1)
        crime = mDb.FindCrimeBySerial(mDb.CounterfeitingCrimeSerial);
    // The fixed crimes must pass too: a robbery that was also the last crime falls through to the
    // draw.
    if (acceptable(crime)) return crime;

    // A uniform draw among the crimes that may follow, as redrawing until one fits would give.
    std::vector<CrimeDef*> fitting, ordinary;
    for (CrimeDef* candidate : all) {
        if (acceptable(candidate)) fitting.push_back(candidate);
        if (!IsFinalCase(candidate)) ordinary.push_back(candidate);
    }
    if (!fitting.empty()) return PickFrom(fitting);
    // Data without a second ordinary crime: the previous one again, the final case only when
    // nothing else exists.
    if (!ordinary.empty()) return PickFrom(ordinary);
    return PickFrom(all);
}

LocationDef* CaseGenerator::ChooseCrimeScene(const CrimeDef* crime) const {
    if (crime && !crime->locations.empty()) return PickFrom(crime->locations);
    if (mDb.Locations.empty()) return nullptr;
    return mDb.Locations[NextRandom() % mDb.Locations.size()].get();
}

BlobDef* CaseGenerator::ChooseIntroBlob(const CrimeDef* crime, int32_t& finalCaseIntroCounter) const {
    if (!crime || crime->introBlobs.empty()) return nullptr;
    if (!IsFinalCase(crime)) return PickFrom(crime->introBlobs);
    // With three introductions the counter runs 0, 1, 2 and is left at 3; the next call restarts
    // at 0.
    if (finalCaseIntroCounter < 0 || finalCaseIntroCounter >= int32_t(crime->introBlobs.size()))
        finalCaseIntroCounter = 0;
    return crime->introBlobs[size_t(finalCaseIntroCounter++)];
}

BlobDef* CaseGenerator::ChooseSummaryBlob(const CrimeDef* crime) const {
    return crime ? PickFrom(crime->summaryBlobs) : nullptr;
}

} // namespace Sexy
