/*
 * Turns a player's reputation and number of started cases into ranks, time limits, suspect counts
 * and chances. ApplyReputationEvent moves the reputation, and the difficulty rules compute their
 * answers from the current fields at each call. ResetForCase must run after any change of
 * reputation that the next case should feel, because it stores the time limit and the starting
 * reputation. The random rules draw from the shared generator, so asking twice can give two
 * answers.
 */
#include "model/PlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/util/Random.h"

namespace Sexy {
namespace {

// The thresholds here and the comparisons in RankFromReputation state the same limits separately,
// so a change to one needs the same change in the other.
struct RankInfo {
    const char* title;
    int threshold;
};

// The trailing blank of "Inspector " is how the title has always been shown.
constexpr RankInfo kRanks[PlayerProfile::kTopRank] = {
    {"Detective", 0},           {"Sergeant", 1000},         {"Lieutenant", 2000},
    {"Captain", 4000},          {"Deputy Inspector", 8000}, {"Inspector ", 13000},
    {"Chief Inspector", 20000}, {"Precinct Commander", 30000}, {"Department Chief", 40000},
    {"Deputy Commissioner", 50000},
};

// Characters a file name on the player's disk cannot hold; removing the separators also keeps the
// name from ever becoming a path.
constexpr const char* kForbiddenFileChars = ".?\\/\"<>|:";

int Truncate(double value) { return static_cast<int>(value); }

// Reputation comes back from save files as it was stored: keep the sums inside int range.
int32_t AddReputation(int32_t reputation, int delta) {
    // The sum is made in 64 bits because a stored value near the int limit would overflow in 32. A
    // reputation of 300 with a delta of -500 ends at 0.
    int64_t sum = int64_t(reputation) + delta;
    return int32_t(std::clamp<int64_t>(sum, 0, INT32_MAX));
}

} // namespace

// Any rank outside 1 to 10 gets the first title, including the 0 that highestRank holds before
// ResetForCase raises it.
std::string RankName(int rank) {
    if (rank < 1 || rank > PlayerProfile::kTopRank) return kRanks[0].title;
    return kRanks[rank - 1].title;
}

int RankThreshold(int rank) {
    if (rank < 2 || rank > PlayerProfile::kTopRank) return 0;
    return kRanks[rank - 1].threshold;
}

PlayerProfile::PlayerProfile() {
    tipPending.fill(true);
    ResetCareer();
}

// The reputation has to be zero before ResetForCase runs, since that derives the rank and the time
// limit from it. The name, the save file name and the tutorial flags stay as they are.
void PlayerProfile::ResetCareer() {
    reputation = 0;
    highestRank = 0;
    casesStarted = 0;
    continueBlocked = false;
    ResetForCase();
}

void PlayerProfile::ResetForCase() {
    reputationAtCaseStart = reputation;
    int rank = RankFromReputation();
    // The highest rank only rises here; a player whose reputation has dropped keeps the better
    // one.
    if (rank >= highestRank) highestRank = rank;
    caseInProgress = false;
    suspectFled = false;
    perpsConvicted = 0;
    innocentsAccused = 0;
    cluesFound = 0;
    locationsEntered = 0;
    breakthroughsAvailable = 0;
    caseTimeLimitMs = CaseTimeLimit();
    caseTimeLeftMs = caseTimeLimitMs;
}

// "Jane Doe?" becomes "Jane_Doe.sav". Once set, the result no longer follows the name, so a
// renamed player keeps the same file.
std::string PlayerProfile::GetSaveFileName() {
    if (!saveFileName.empty()) return saveFileName;
    std::string cleaned;
    cleaned.reserve(name.size());
    for (char c : name) {
        if (c == '\0' || std::strchr(kForbiddenFileChars, c)) continue;
        cleaned += (c == ' ') ? '_' : c;
    }
    saveFileName = cleaned + ".sav";
    return saveFileName;
}

int PlayerProfile::RankFromReputation() const {
    const int r = reputation;
    if (r > 49999) return 10;
    if (r > 39999) return 9;
    if (r > 29999) return 8;
    if (r > 19999) return 7;
    if (r > 12999) return 6;
    if (r > 7999) return 5;
    if (r >= 4000) return 4;
    if (r >= 2000) return 3;
    if (r >= 1000) return 2;
    return 1;
}

void PlayerProfile::ApplyReputationEvent(int event) {
    switch (event) {
    case EVENT_PERP_CONVICTED:
        reputation = AddReputation(reputation, 1000);
        ++perpsConvicted;
        break;
    case EVENT_CLUE_FOUND:
        reputation = AddReputation(reputation, 10);
        ++cluesFound;
        break;
    case EVENT_PERP_ESCAPED:
        reputation = AddReputation(reputation, -500);
        break;
    case EVENT_INNOCENT_ACCUSED:
        reputation = AddReputation(reputation, -500);
        ++innocentsAccused;
        break;
    default:
        break;
    }
}

bool PlayerProfile::IsTipPending(int tip) const {
    return showTutorial && tip >= 0 && tip < kTipCount && tipPending[size_t(tip)];
}

void PlayerProfile::ClearTip(int tip) {
    if (tip < 0 || tip >= kTipCount) return;
    tipPending[size_t(tip)] = false;
    // Clearing tip 13 also retires tip 10, but not the other way round.
    if (tip == 13) tipPending[10] = false;
}

int PlayerProfile::CaseTimeLimit() const {
    // In double throughout, so an absurd reputation from a damaged save cannot overflow.
    double limit = 1500000.0 + std::trunc(reputation / 50000.0 * 3000000.0);
    return Truncate(std::clamp(limit, 0.0, double(INT32_MAX)));
}

int PlayerProfile::SuspectCount() const {
    return std::min(35, 10 + Truncate(25.0 * reputation / 50000.0));
}

int PlayerProfile::RevealedSuspectCount(int count) const {
    if (reputation <= 1000) return count;
    // The share shrinks from 1 towards a floor of 0.4, reached at 50000. With 25 suspects and a
    // reputation of 25000 it is 0.7, so 17.5 is cut to 17.
    double f = 1.0 - reputation / 50000.0 * 0.6;
    return Truncate(std::max(0.4, f) * count);
}

int PlayerProfile::KnownAttributeCount(int count) const {
    if (casesStarted <= 1) return Truncate(0.7 * count);
    // The second case starts at a half and reaches nothing at 5000; later cases start at a quarter
    // and reach nothing at 50000. In the second case at 2500, 10 attributes give 2.
    double f = casesStarted == 2 ? 0.5 - 0.5 * reputation / 5000.0 : 0.25 - 0.25 * reputation / 50000.0;
    if (f <= 0) return 0;
    return Truncate(f * count);
}

int PlayerProfile::ExtraAttributeCount() const {
    return Truncate(reputation * 2.0 / 50000.0 + 2.0);
}

int PlayerProfile::PerpCount() const {
    // Adding 0.5 before the cut rounds to the nearest whole number: one perp at 0, two from 4167,
    // three from 12500, four from 20834.
    return std::min(4, Truncate(reputation * 3.0 / 25000.0 + 0.5) + 1);
}

int PlayerProfile::KnownPerpCount(int count) const {
    int rank = RankFromReputation();
    if (rank <= 2) return count;
    if (rank == 10) return 1;
    // At 20000 the factor is 0.7, so 4 perps give 2; the lower bound keeps at least one known.
    return std::max(1, Truncate((1.0 - reputation / 50000.0 * 0.75) * count));
}

int PlayerProfile::TimeBonusTileCount() const {
    return reputation >= 10000 ? int(NextRandom() % 2) + 1 : 0;
}

int PlayerProfile::BreakthroughTileCount() const {
    return reputation >= 1000 ? int(NextRandom() % 2) + 1 : 0;
}

bool PlayerProfile::AllowsNewPerpTile() const {
    if (locationsEntered > 2) return true;
    if (locationsEntered == 2) return NextRandom() % 100 > 50;
    return false;
}

int PlayerProfile::BreakthroughEffectKind() const {
    int rank = RankFromReputation();
    if (rank <= 2) return 1;
    if (rank <= 4) return 2;
    if (rank <= 6) return 3;
    return int(NextRandom() % 3) + 1;
}

bool PlayerProfile::RollSuspectFlees() {
    if (!CanSuspectFlee()) return false;
    // Remainders 76 to 99 pass, 24 of 100. The flag set here makes CanSuspectFlee refuse until
    // ResetForCase clears it, so a suspect flees at most once a case.
    if (NextRandom() % 100 > 75) {
        suspectFled = true;
        return true;
    }
    return false;
}

bool PlayerProfile::RollDelayedClue() const {
    return reputation >= 4000 && NextRandom() % 100 > 85;
}

int PlayerProfile::PhoneCallDelay() const {
    return int(NextRandom() % 180000) + 120000;
}

int PlayerProfile::ReconMatchesRequired() const {
    return Truncate(reputation * 60.0 / 50000.0 + 30.0);
}

} // namespace Sexy
