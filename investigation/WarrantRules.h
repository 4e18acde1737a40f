#pragma once
// When a warrant may be issued, and what a conviction leads to.
namespace Sexy {

class CaseFile;
class Perpetrator;
class Suspect;

class WarrantRules {
public:
    // A warrant needs a chosen perpetrator who is still at large and a chosen suspect who has
    // not been charged yet.
    static bool CanIssue(const Suspect* suspect, const Perpetrator* perpetrator);

    enum class AfterConviction {
        CloseCase,        // every perpetrator of the case is convicted
        RevealAccomplice, // none of the known ones is at large, but some are still unknown
        CarryOn,          // a known perpetrator is still at large
    };
    // knownAtLarge: discovered perpetrators not identified; unknown: perpetrators not discovered.
    static AfterConviction Next(bool allConvicted, int knownAtLarge, int unknown);
    // The same for the case as it stands (a case file of nothing to convict closes).
    static AfterConviction Next(const CaseFile& caseFile);
};

} // namespace Sexy
