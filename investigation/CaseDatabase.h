#pragma once
// Everything the case-data file defines, held once per process. The reader fills it on the
// loader's worker thread; the main thread reads it only after the loader reports done, so it
// needs no lock. Lists keep document order, and lookups are plain linear searches: saves refer to
// records by serial, and random picks index into these lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {

class CaseDatabase;
struct AttributeDef;

// Types of the clue texts in the case data (not the case file's clue widget types).
enum CaseClueType : int32_t {
    CLUE_VALUE = 0,              // about one attribute value, linked to it by ClueLink
    CLUE_NEW_SUSPECT = 1,
    CLUE_ALIBI = 2,
    CLUE_SUSPECT_INFO = 3,       // per attribute
    CLUE_SUSPECT_INFO_EXTRA = 4, // per attribute
    CLUE_SUSPECT_INFO_FALLBACK = 5,
    CLUE_NEW_PERP = 6,
    CLUE_PERP_GROUP = 7,         // per attribute: the first, vague perpetrator clue
    CLUE_PERP_EXACT = 8,         // per attribute: the exact value after a group
    CLUE_PERP_INFO = 9,
    CLUE_DNA = 10,
    CLUE_DELAYED = 11,
    CLUE_ACCOMPLICE = 12,
};

enum CaseBlobType : int32_t {
    BLOB_INTRO = 1,
    BLOB_SUMMARY = 2,
    BLOB_CHARGE_ALL_FOUND = 3,
    BLOB_CHARGE_PERPS_LEFT = 4,
    BLOB_CHARGE_FAIL = 5,
    BLOB_OUT_OF_TIME = 6,
    BLOB_LOCATION_COMPLETE = 7,
};

enum CaseAttributeType : int32_t {
    ATTRIBUTE_NUMERIC = 0,
    ATTRIBUTE_ENUMERATED = 1,
};

struct ClueDef {
    int32_t serial;
    std::string name;
    std::string text;
    int32_t type;

    ClueDef(CaseDatabase& db, std::string name, int32_t type);
};

struct ValueDef {
    int32_t serial;
    std::string name;
    AttributeDef* attribute;
    // Type-0 clues in link order; the same clue may be listed twice.
    std::vector<ClueDef*> clues;

    ValueDef(CaseDatabase& db, std::string name, AttributeDef* attribute);
    virtual ~ValueDef() = default;
    ValueDef(const ValueDef&) = delete;
    ValueDef& operator=(const ValueDef&) = delete;
};

// A named group (MetaValue) or range (MetaRange) of one attribute's values. It takes a value
// serial as well as its own meta serial.
struct MetaValueDef : ValueDef {
    int32_t metaSerial;
    std::vector<ValueDef*> values;
    // Bounds of a range; a negative bound is open. Both 0 for a plain group.
    int32_t min = 0;
    int32_t max = 0;

    MetaValueDef(CaseDatabase& db, std::string name, AttributeDef* attribute);
    // Appends unless that very record is already listed.
    void AddValue(ValueDef* value);
};

struct AttributeDef {
    int32_t serial;
    std::string name;
    int32_t type;
    int32_t min = 0;
    int32_t max = 0;
    int32_t permutations = 1;
    std::vector<std::unique_ptr<ValueDef>> values;
    std::vector<std::unique_ptr<MetaValueDef>> metaValues;
    int32_t gender = 2; // 0 female, 1 male, 2 both
    bool required = false;
    bool allowClue = false;
    bool known = false;
    // The attribute's own clue texts, by clue type.
    std::vector<ClueDef*> cluesOfType3;
    std::vector<ClueDef*> cluesOfType5;
    std::vector<ClueDef*> cluesOfType4;
    std::vector<ClueDef*> cluesOfType7;
    std::vector<ClueDef*> cluesOfType8;

    AttributeDef(CaseDatabase& db, std::string name, int32_t type);
    AttributeDef(const AttributeDef&) = delete;
    AttributeDef& operator=(const AttributeDef&) = delete;

    ValueDef* AddValue(std::unique_ptr<ValueDef> value);
    MetaValueDef* AddMetaValue(std::unique_ptr<MetaValueDef> metaValue);
    // Files the clue under its type (3, 4, 5, 7 or 8); any other type is ignored.
    void AddClue(ClueDef* clue);
    // The list for a clue type, or null for a type the attribute keeps no list of.
    const std::vector<ClueDef*>* CluesOfType(int32_t clueType) const;

    ValueDef* FindValueBySerial(int32_t serial) const;
    MetaValueDef* FindMetaValueBySerial(int32_t metaSerial) const;
};

struct BlobDef {
    std::string name;
    std::string text;
    int32_t type;

    BlobDef(std::string name, int32_t type);
    // Stores the text with every "@@" turned into a line feed.
    void SetText(const std::string& newText);
};

struct LocationDef {
    int32_t serial;
    std::string name;
    // The kind of place; also the icon type of its map marker.
    int32_t id;
    std::vector<std::string> aliases;

    LocationDef(CaseDatabase& db, std::string name, int32_t id);
    void AddAlias(const std::string& alias) { aliases.push_back(alias); }
};

struct MapLocationDef {
    int32_t serial;
    int32_t locx;
    int32_t locy;
    // Parallel lists: aliases[i] is the display name of locations[i] at this point.
    std::vector<std::string> aliases;
    std::vector<LocationDef*> locations;

    MapLocationDef(CaseDatabase& db, int32_t locx, int32_t locy);
    void AddLink(LocationDef* location, const std::string& alias);
};

struct MacroItemDef {
    std::string text;
    int32_t itemId;
    std::vector<MacroItemDef*> linkedItems;
    bool blocked = false;
    // Only available once an item linking to it has been picked in the same expansion.
    bool restricted = false;

    explicit MacroItemDef(int32_t itemId) : itemId(itemId) {}
    void ResetBlocked() { blocked = restricted; }
    void UnblockLinked();
};

struct MacroDef {
    std::string name;
    std::string symbol; // "%" and two characters
    int32_t macroId;
    std::vector<std::unique_ptr<MacroItemDef>> items;

    MacroDef(std::string name, int32_t macroId, std::string symbol);
    MacroItemDef* AddItem(std::unique_ptr<MacroItemDef> item);
    MacroItemDef* FindItem(int32_t itemId) const;
    void ResetBlocks();
};

struct CrimeDef {
    int32_t serial;
    std::string name;
    std::vector<LocationDef*> locations;
    std::vector<const std::string*> contexts;
    std::vector<BlobDef*> introBlobs;
    std::vector<BlobDef*> summaryBlobs;
    std::vector<MacroItemDef*> macroItems;

    // Takes the next crime serial and records it when the name marks a special crime.
    CrimeDef(CaseDatabase& db, std::string name);
    void AddLocation(LocationDef* location);
    void AddContext(const std::string* context);
    void AddIntroBlob(BlobDef* blob) { introBlobs.push_back(blob); }
    void AddSummaryBlob(BlobDef* blob) { summaryBlobs.push_back(blob); }
};

class CaseDatabase {
public:
    CaseDatabase() = default;
    CaseDatabase(const CaseDatabase&) = delete;
    CaseDatabase& operator=(const CaseDatabase&) = delete;

    bool CaseDatabaseLoaded = false;

    // Serial counters: the next serial of each kind. Never reset, so serials stay unique for the
    // whole run.
    int32_t nextAttributeSerial = 1;
    int32_t nextValueSerial = 1;
    int32_t nextMetaValueSerial = 1;
    int32_t nextClueSerial = 1;
    int32_t nextCrimeSerial = 1;
    int32_t nextLocationSerial = 1;
    int32_t nextMapLocationSerial = 1;

    int32_t FinalCaseCrimeSerial = -1;
    int32_t RobberyCrimeSerial = -1;
    int32_t CounterfeitingCrimeSerial = -1;

    std::vector<std::unique_ptr<AttributeDef>> RequiredAttributes;
    std::vector<std::unique_ptr<AttributeDef>> OptionalAttributes;

    std::vector<std::unique_ptr<ClueDef>> AllClues;
    std::vector<ClueDef*> ValueClues;      // 0
    std::vector<ClueDef*> NewSuspectClues; // 1
    std::vector<ClueDef*> AlibiClues;      // 2
    std::vector<ClueDef*> AttributeClues;  // 3, 4, 5, 7 and 8
    std::vector<ClueDef*> NewPerpClues;    // 6
    std::vector<ClueDef*> PerpInfoClues;   // 9
    std::vector<ClueDef*> DnaClues;        // 10
    std::vector<ClueDef*> DelayedClues;    // 11
    std::vector<ClueDef*> AccompliceClues; // 12

    std::vector<std::unique_ptr<BlobDef>> AllBlobs;
    std::vector<BlobDef*> IntroBlobs;            // 1
    std::vector<BlobDef*> SummaryBlobs;          // 2
    std::vector<BlobDef*> ChargeAllFoundBlobs;   // 3
    std::vector<BlobDef*> ChargePerpsLeftBlobs;  // 4
    std::vector<BlobDef*> ChargeFailBlobs;       // 5
    std::vector<BlobDef*> OutOfTimeBlobs;        // 6
    std::vector<BlobDef*> LocationCompleteBlobs; // 7

    std::vector<std::unique_ptr<CrimeDef>> Crimes;
    std::vector<std::unique_ptr<LocationDef>> Locations;
    std::vector<std::unique_ptr<std::string>> Contexts;
    std::vector<std::string> Streets;
    std::vector<std::unique_ptr<MacroDef>> Macros;
    std::vector<std::unique_ptr<MapLocationDef>> MapLocations;

    std::vector<std::string> MaleFirstNames;   // Name type 0
    std::vector<std::string> FemaleFirstNames; // Name type 1
    std::vector<std::string> LastNames;        // Name type 2

    // --- appends (the reader's)
    // To RequiredAttributes or OptionalAttributes by the required flag.
    AttributeDef* AddAttribute(std::unique_ptr<AttributeDef> attribute);
    // To AllClues and the list of its type (none for a type outside 0 to 12).
    ClueDef* AddClue(std::unique_ptr<ClueDef> clue);
    // To AllBlobs and the list of its type (none for a type outside 1 to 7).
    BlobDef* AddBlob(std::unique_ptr<BlobDef> blob);
    CrimeDef* AddCrime(std::unique_ptr<CrimeDef> crime);
    LocationDef* AddLocation(std::unique_ptr<LocationDef> location);
    const std::string* AddContext(const std::string& context);
    MacroDef* AddMacro(std::unique_ptr<MacroDef> macro);
    MapLocationDef* AddMapLocation(std::unique_ptr<MapLocationDef> mapLocation);

    // --- lookups: the first match in list order, or null
    AttributeDef* FindAttributeByName(const std::string& name) const; // ignores letter case
    AttributeDef* FindAttributeBySerial(int32_t serial) const;
    ClueDef* FindValueClueBySerial(int32_t serial) const;
    ClueDef* FindAttributeClueByName(const std::string& name) const;
    LocationDef* FindLocationBySerial(int32_t serial) const;
    LocationDef* FindLocationById(int32_t id) const;
    CrimeDef* FindCrimeBySerial(int32_t serial) const;
    MacroDef* FindMacroBySymbol(const std::string& symbol) const;
    MacroDef* FindMacroById(int32_t macroId) const;
    // Types 1 to 7 only; names compared ignoring letter case.
    BlobDef* FindBlobByNameAndType(const std::string& name, int32_t type) const;
    // The list of a blob type, or null outside 1 to 7.
    const std::vector<BlobDef*>* BlobsOfType(int32_t type) const;

    CrimeDef* CrimeAt(size_t index) const { return index < Crimes.size() ? Crimes[index].get() : nullptr; }
    MapLocationDef* MapLocationDefAt(size_t index) const {
        return index < MapLocations.size() ? MapLocations[index].get() : nullptr;
    }

    // --- links
    // Restricts and blocks the target item and links it from the source item. Null, changing
    // nothing, when the macro or the item does not exist.
    MacroItemDef* LinkMacroItem(int32_t macroId, int32_t itemId, MacroItemDef* source);
    MacroItemDef* LinkCrimeMacroItem(int32_t macroId, int32_t itemId, CrimeDef* crime);
    // The same with the target already found; null targets or sources change nothing.
    MacroItemDef* LinkMacroItem(MacroItemDef* target, MacroItemDef* source);
    MacroItemDef* LinkCrimeMacroItem(MacroItemDef* target, CrimeDef* crime);
    void LinkValueClue(ValueDef* value, const std::string& clueName);
    void LinkMetaValue(MetaValueDef* metaValue, const std::string& valueName);
    void LinkCrimeLocation(CrimeDef* crime, const std::string& locationName);
    void LinkCrimeContext(CrimeDef* crime, const std::string& context);

    // Every macro item's blocked flag back to its restricted flag.
    void ResetMacroBlocks();

    // Deletes every record and empties every list, then clears the loaded flag. Serial counters
    // and the special crime serials are kept.
    void Free();
};

// The program-wide store.
CaseDatabase& CaseData();
void FreeCaseDatabase();

// A numeric attribute's value as the player reads it ("6 feet 3 inches", "180 pounds", "42");
// empty for an enumerated attribute.
std::string FormatAttributeValue(int32_t number, const AttributeDef* attribute);
// The location's name or, at random, one of its aliases.
std::string LocationDisplayName(const LocationDef* location);

} // namespace Sexy
