#pragma once
// The case in a save file: the city map, the crime, the suspects, the perpetrators, the
// perpetrator clues and the clues, one block each (the byte format is SaveFile's). Writers
// compute each block's length in advance and the file holds them to it. Readers take only their
// own block, report a corrupt file with its own text, and on failure leave their page as it was
// (except where noted).
namespace Sexy {

class CaseFile;
class CityMap;
class CluePage;
class InfoPage;
class SaveFile;
class SuspectPage;

class CaseSerializer {
public:
    static bool WriteMap(SaveFile& file, const CityMap* map);
    // The scenes and the crime scene set before a failure stay.
    static bool ReadMap(SaveFile& file, CityMap* map);
    static bool WriteCrimeInfo(SaveFile& file, const CaseFile* caseFile);
    static bool ReadCrimeInfo(SaveFile& file, CaseFile* caseFile);
    static bool WriteSuspects(SaveFile& file, const SuspectPage* page);
    static bool ReadSuspects(SaveFile& file, SuspectPage* page);
    static bool WritePerps(SaveFile& file, const InfoPage* page);
    // Needs the suspects read first.
    static bool ReadPerps(SaveFile& file, InfoPage* page, SuspectPage* suspects);
    static bool WritePerpClues(SaveFile& file, const InfoPage* page);
    // The clues added before a failure stay.
    static bool ReadPerpClues(SaveFile& file, InfoPage* page);
    static bool WriteClues(SaveFile& file, const CluePage* page);
    static bool ReadClues(SaveFile& file, CluePage* page);
};

} // namespace Sexy
