#pragma once
// One player's record: name, career, the case in progress and the tutorial flags, with every rule
// that depends on the player's progress (ranks, reputation events, difficulty).
#include <array>
#include <cstdint>
#include <string>

namespace Sexy {

// The ten ranks, 1 ("Detective") to 10 ("Deputy Commissioner").
std::string RankName(int rank);
int RankThreshold(int rank);

class PlayerProfile {
public:
    static constexpr int kTipCount = 30;
    static constexpr int kTopRank = 10;

    enum ReputationEvent {
        EVENT_PERP_CONVICTED = 0,
        EVENT_CLUE_FOUND = 1,
        EVENT_PERP_ESCAPED = 2,
        EVENT_INNOCENT_ACCUSED = 3,
    };

    // Fields in declared order. The save file's header stores them in an order of its own
    // (see SaveFile::WriteHeaderBlock).
    std::string name;
    std::string saveFileName;
    bool reservedFlag = false;
    bool caseInProgress = false;
    bool continueBlocked = false;
    int32_t casesStarted = 0;
    int32_t reputation = 0;
    int32_t highestRank = 0;
    int32_t reputationAtCaseStart = 0;
    int32_t breakthroughsAvailable = 0;
    int32_t cluesFound = 0;
    int32_t perpsConvicted = 0;
    int32_t innocentsAccused = 0;
    int32_t caseTimeLimitMs = 0;
    int32_t caseTimeLeftMs = 0;
    int32_t locationsEntered = 0;
    bool suspectFled = false;
    bool showTutorial = true;
    std::array<bool, kTipCount> tipPending{};

    PlayerProfile();

    // --- record operations
    void ResetCareer();
    void ResetForCase();
    bool CanContinueCase() const { return caseInProgress && !saveFileName.empty(); }
    bool HasNoCases() const { return casesStarted == 0; }
    // The save file's leaf name, made from the name once and then kept.
    std::string GetSaveFileName();
    int RankFromReputation() const;
    std::string HighestRankName() const { return RankName(highestRank); }
    void ApplyReputationEvent(int event);
    bool IsTipPending(int tip) const;
    void ClearTip(int tip);

    // --- difficulty rules
    int CaseTimeLimit() const;
    int SuspectCount() const;
    int RevealedSuspectCount(int count) const;
    int KnownAttributeCount(int count) const;
    int ExtraAttributeCount() const;
    int PerpCount() const;
    int KnownPerpCount(int count) const;
    double SpecialTileShare() const { return 0.2; }
    double NewSuspectTileRatio() const { return 0.5; }
    double AlibiTileRatio() const { return reputation > 100 ? 0.2 : 0.0; }
    int TimeBonusTileCount() const;
    int BreakthroughTileCount() const;
    bool AllowsDnaTile() const { return reputation >= 25000 && locationsEntered >= 2; }
    bool AllowsNewPerpTile() const;
    int BreakthroughEffectKind() const;
    bool HasInterrogationAccess() const { return reputation >= 1000 && casesStarted >= 3; }
    bool CanSuspectFlee() const { return reputation >= 10000 && !suspectFled; }
    bool RollSuspectFlees();
    bool RollDelayedClue() const;
    int PhoneCallDelay() const;
    bool ReputationAtLeast1000() const { return reputation >= 1000; }
    bool ReputationAtLeast4000() const { return reputation >= 4000; }
    bool ReputationAtLeast10000() const { return reputation >= 10000; }
    double ReconFallInterval() const { return 600.0 - reputation * 200.0 / 50000.0; }
    int ReconMatchesRequired() const;
    double PursuitSpeed() const { return 0.2; }
};

} // namespace Sexy
