#pragma once
// The choices that start a case, made from the case data and the player's career: the crime, its
// crime scene, and the introduction and summary texts. The case file builds the rest of the case
// (suspects, perpetrators) from them.
#include <cstdint>

namespace Sexy {

class CaseDatabase;
class PlayerProfile;
struct BlobDef;
struct CrimeDef;
struct LocationDef;

class CaseGenerator {
public:
    static constexpr int kFinalRank = 10;

    explicit CaseGenerator(const CaseDatabase& db) : mDb(db) {}

    // The robbery for a career's first case and the counterfeiting for its second, the final
    // case at the top rank, otherwise any crime but the final case and the one set up last.
    // When the data leaves no such crime the previous one is repeated (the final case only as a
    // last resort); null without any crime.
    CrimeDef* ChooseCrime(const PlayerProfile& profile, int32_t lastCrimeSerial) const;
    // One of the crime's own locations, else any location; null without locations.
    LocationDef* ChooseCrimeScene(const CrimeDef* crime) const;
    // The final case walks through its introductions in order (counter is the case file's
    // final-case counter); other crimes draw one. Null without introductions.
    BlobDef* ChooseIntroBlob(const CrimeDef* crime, int32_t& finalCaseIntroCounter) const;
    BlobDef* ChooseSummaryBlob(const CrimeDef* crime) const;
    bool IsFinalCase(const CrimeDef* crime) const;

private:
    const CaseDatabase& mDb;
};

} // namespace Sexy
