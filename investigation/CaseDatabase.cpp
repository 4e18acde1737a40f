/*
 * Builds the store of case records and answers lookups in it. Records that have a serial take it
 * while being constructed; an Add call then passes ownership to the store or to a parent record
 * and returns a plain pointer. Clues and blobs are also filed by type in lists of plain pointers.
 * The Link calls that search by name or number find only what was added earlier, so the order of
 * loading matters. Records keep their address until Free, which lets them refer to one another by
 * pointer. The last two functions turn stored data into text for display.
 */
#include "investigation/CaseDatabase.h"

#include <algorithm>

#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"

namespace Sexy {

namespace {

// Compares addresses, not contents, so two separate records with the same name count as different.
template <typename List, typename T>
bool Contains(const List& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Returns the number before raising the counter, so a counter starting at 1 gives the first record
// 1. The number is used up at construction, even if the record is never added to the store.
int32_t TakeSerial(int32_t& counter) { return counter++; }

} // namespace

ClueDef::ClueDef(CaseDatabase& db, std::string name, int32_t type)
    : serial(TakeSerial(db.nextClueSerial)), name(std::move(name)), type(type) {}

// Plain values and meta values draw on the same value counter. In a fresh store, two values
// followed by a range get value serials 1, 2 and 3, while the range's meta serial is 1.
ValueDef::ValueDef(CaseDatabase& db, std::string name, AttributeDef* attribute)
    : serial(TakeSerial(db.nextValueSerial)), name(std::move(name)), attribute(attribute) {}

// The value part takes its serial first, then the meta serial.
MetaValueDef::MetaValueDef(CaseDatabase& db, std::string name, AttributeDef* attribute)
    : ValueDef(db, std::move(name), attribute), metaSerial(TakeSerial(db.nextMetaValueSerial)) {}

void MetaValueDef::AddValue(ValueDef* value) {
    if (value && !Contains(values, value)) values.push_back(value);
}

AttributeDef::AttributeDef(CaseDatabase& db, std::string name, int32_t type)
    : serial(TakeSerial(db.nextAttributeSerial)), name(std::move(name)), type(type) {}

// Ownership passes to the attribute. The returned pointer stays good while the list grows, because
// growth moves the owning pointers and not the records behind them.
ValueDef* AttributeDef::AddValue(std::unique_ptr<ValueDef> value) {
    if (!value) return nullptr;
    values.push_back(std::move(value));
    return values.back().get();
}

MetaValueDef* AttributeDef::AddMetaValue(std::unique_ptr<MetaValueDef> metaValue) {
    if (!metaValue) return nullptr;
    metaValues.push_back(std::move(metaValue));
    return metaValues.back().get();
}

// The attribute keeps a plain pointer and does not own the clue. The types handled here must match
// those in CluesOfType and those that CaseDatabase::AddClue files under AttributeClues.
void AttributeDef::AddClue(ClueDef* clue) {
    if (!clue) return;
    switch (clue->type) {
    case CLUE_SUSPECT_INFO: cluesOfType3.push_back(clue); break;
    case CLUE_SUSPECT_INFO_EXTRA: cluesOfType4.push_back(clue); break;
    case CLUE_SUSPECT_INFO_FALLBACK: cluesOfType5.push_back(clue); break;
    case CLUE_PERP_GROUP: cluesOfType7.push_back(clue); break;
    case CLUE_PERP_EXACT: cluesOfType8.push_back(clue); break;
    default: break;
    }
}

// Hands out the live list, so clues added later show up through the same pointer. Null and an
// empty list differ: the empty list belongs to a valid type that has no clue yet.
const std::vector<ClueDef*>* AttributeDef::CluesOfType(int32_t clueType) const {
    switch (clueType) {
    case CLUE_SUSPECT_INFO: return &cluesOfType3;
    case CLUE_SUSPECT_INFO_EXTRA: return &cluesOfType4;
    case CLUE_SUSPECT_INFO_FALLBACK: return &cluesOfType5;
    case CLUE_PERP_GROUP: return &cluesOfType7;
    case CLUE_PERP_EXACT: return &cluesOfType8;
    default: return nullptr;
    }
}

// Searches the plain values only. A group or range is not found here, although its value serial
// comes from the same counter.
ValueDef* AttributeDef::FindValueBySerial(int32_t wanted) const {
    for (const auto& value : values)
        if (value->serial == wanted) return value.get();
    return nullptr;
}

// Matches the meta serial, not the value serial the record inherits; the two can differ on one
// record.
MetaValueDef* AttributeDef::FindMetaValueBySerial(int32_t wanted) const {
    for (const auto& metaValue : metaValues)
        if (metaValue->metaSerial == wanted) return metaValue.get();
    return nullptr;
}

BlobDef::BlobDef(std::string name, int32_t type) : name(std::move(name)), type(type) {}

// Pairs are taken from the left: "One@@Two" becomes two lines, "@@@" becomes a line break followed
// by one '@', and a single '@' stays as it is. The argument must not be the blob's own text, which
// is emptied before the copy.
void BlobDef::SetText(const std::string& newText) {
    // The data is written one text to a line; "@@" marks where a line break goes.
    text.clear();
    // Each pair shrinks to one character, so the result is never longer than the input and one
    // reservation is enough.
    text.reserve(newText.size());
    for (size_t i = 0; i < newText.size(); ++i) {
        if (newText[i] == '@' && i + 1 < newText.size() && newText[i + 1] == '@') {
            text.push_back('\n');
            // Steps over the second '@' so that it is not read again as the start of another pair.
            ++i;
        } else {
            text.push_back(newText[i]);
        }
    }
}

LocationDef::LocationDef(CaseDatabase& db, std::string name, int32_t id)
    : serial(TakeSerial(db.nextLocationSerial)), name(std::move(name)), id(id) {}

MapLocationDef::MapLocationDef(CaseDatabase& db, int32_t locx, int32_t locy)
    : serial(TakeSerial(db.nextMapLocationSerial)), locx(locx), locy(locy) {}

// Both lists have to grow together, or the index of a location would no longer lead to its alias.
void MapLocationDef::AddLink(LocationDef* location, const std::string& alias) {
    locations.push_back(location);
    aliases.push_back(alias);
}

// Lifts the current block on directly linked items only. Their restricted flag stays set, so
// ResetBlocked can bring the block back.
void MacroItemDef::UnblockLinked() {
    for (MacroItemDef* item : linkedItems) item->blocked = false;
}

MacroDef::MacroDef(std::string name, int32_t macroId, std::string symbol)
    : name(std::move(name)), symbol(std::move(symbol)), macroId(macroId) {}

MacroItemDef* MacroDef::AddItem(std::unique_ptr<MacroItemDef> item) {
    if (!item) return nullptr;
    items.push_back(std::move(item));
    return items.back().get();
}

MacroItemDef* MacroDef::FindItem(int32_t wanted) const {
    for (const auto& item : items)
        if (item->itemId == wanted) return item.get();
    return nullptr;
}

void MacroDef::ResetBlocks() {
    for (const auto& item : items) item->ResetBlocked();
}

// The argument is moved into the member before the body runs. Its different name makes `name` in
// the body mean the filled member and not the emptied argument.
CrimeDef::CrimeDef(CaseDatabase& db, std::string crimeName)
    : serial(TakeSerial(db.nextCrimeSerial)), name(std::move(crimeName)) {
    // The last crime of a special name wins.
    const std::string lower = ToLowerCopy(name);
    // The whole name must match, in any letter case: "Final Case" is recorded, "bank robbery" is
    // not. Other names leave the three serials as they were.
    if (lower == "final case") db.FinalCaseCrimeSerial = serial;
    else if (lower == "robbery") db.RobberyCrimeSerial = serial;
    else if (lower == "counterfeiting") db.CounterfeitingCrimeSerial = serial;
}

void CrimeDef::AddLocation(LocationDef* location) {
    if (location && !Contains(locations, location)) locations.push_back(location);
}

// Duplicates are recognised by address. That works for equal wording because LinkCrimeContext
// passes the first stored copy each time.
void CrimeDef::AddContext(const std::string* context) {
    if (context && !Contains(contexts, context)) contexts.push_back(context);
}

// --- store

AttributeDef* CaseDatabase::AddAttribute(std::unique_ptr<AttributeDef> attribute) {
    if (!attribute) return nullptr;
    // The flag is read once, here, so it must be set before the attribute is added; a later change
    // does not move the attribute to the other list.
    auto& list = attribute->required ? RequiredAttributes : OptionalAttributes;
    list.push_back(std::move(attribute));
    return list.back().get();
}

ClueDef* CaseDatabase::AddClue(std::unique_ptr<ClueDef> clue) {
    if (!clue) return nullptr;
    // Taken before the move, because `clue` is null afterwards.
    ClueDef* raw = clue.get();
    AllClues.push_back(std::move(clue));
    std::vector<ClueDef*>* list = nullptr;
    switch (raw->type) {
    case CLUE_VALUE: list = &ValueClues; break;
    case CLUE_NEW_SUSPECT: list = &NewSuspectClues; break;
    case CLUE_ALIBI: list = &AlibiClues; break;
    case CLUE_SUSPECT_INFO:
    case CLUE_SUSPECT_INFO_EXTRA:
    case CLUE_SUSPECT_INFO_FALLBACK:
    case CLUE_PERP_GROUP:
    case CLUE_PERP_EXACT: list = &AttributeClues; break;
    case CLUE_NEW_PERP: list = &NewPerpClues; break;
    case CLUE_PERP_INFO: list = &PerpInfoClues; break;
    case CLUE_DNA: list = &DnaClues; break;
    case CLUE_DELAYED: list = &DelayedClues; break;
    case CLUE_ACCOMPLICE: list = &AccompliceClues; break;
    default: break;
    }
    // A clue of an unknown type is still owned by AllClues, but no type list leads to it.
    if (list) list->push_back(raw);
    return raw;
}

BlobDef* CaseDatabase::AddBlob(std::unique_ptr<BlobDef> blob) {
    if (!blob) return nullptr;
    BlobDef* raw = blob.get();
    AllBlobs.push_back(std::move(blob));
    // The type is read once at this point, so it must be final before the call. These cases have
    // to agree with BlobsOfType, which hands the same lists back.
    switch (raw->type) {
    case BLOB_INTRO: IntroBlobs.push_back(raw); break;
    case BLOB_SUMMARY: SummaryBlobs.push_back(raw); break;
    case BLOB_CHARGE_ALL_FOUND: ChargeAllFoundBlobs.push_back(raw); break;
    case BLOB_CHARGE_PERPS_LEFT: ChargePerpsLeftBlobs.push_back(raw); break;
    case BLOB_CHARGE_FAIL: ChargeFailBlobs.push_back(raw); break;
    case BLOB_OUT_OF_TIME: OutOfTimeBlobs.push_back(raw); break;
    case BLOB_LOCATION_COMPLETE: LocationCompleteBlobs.push_back(raw); break;
    default: break;
    }
    return raw;
}

CrimeDef* CaseDatabase::AddCrime(std::unique_ptr<CrimeDef> crime) {
    if (!crime) return nullptr;
    Crimes.push_back(std::move(crime));
    return Crimes.back().get();
}

LocationDef* CaseDatabase::AddLocation(std::unique_ptr<LocationDef> location) {
    if (!location) return nullptr;
    Locations.push_back(std::move(location));
    return Locations.back().get();
}

// Each text is its own allocation, so the pointers held by crimes survive growth of the list.
// Equal texts are not merged.
const std::string* CaseDatabase::AddContext(const std::string& context) {
    Contexts.push_back(std::make_unique<std::string>(context));
    return Contexts.back().get();
}

MacroDef* CaseDatabase::AddMacro(std::unique_ptr<MacroDef> macro) {
    if (!macro) return nullptr;
    Macros.push_back(std::move(macro));
    return Macros.back().get();
}

MapLocationDef* CaseDatabase::AddMapLocation(std::unique_ptr<MapLocationDef> mapLocation) {
    if (!mapLocation) return nullptr;
    MapLocations.push_back(std::move(mapLocation));
    return MapLocations.back().get();
}

AttributeDef* CaseDatabase::FindAttributeByName(const std::string& wanted) const {
    const std::string lower = ToLowerCopy(wanted);
    // Required attributes are searched first, so one of them hides an optional attribute of the
    // same name.
    for (const auto* list : {&RequiredAttributes, &OptionalAttributes})
        for (const auto& attribute : *list)
            if (ToLowerCopy(attribute->name) == lower) return attribute.get();
    return nullptr;
}

AttributeDef* CaseDatabase::FindAttributeBySerial(int32_t wanted) const {
    for (const auto* list : {&RequiredAttributes, &OptionalAttributes})
        for (const auto& attribute : *list)
            if (attribute->serial == wanted) return attribute.get();
    return nullptr;
}

ClueDef* CaseDatabase::FindValueClueBySerial(int32_t wanted) const {
    for (ClueDef* clue : ValueClues)
        if (clue->serial == wanted) return clue;
    return nullptr;
}

// Letter case counts here, unlike in the lookups of attributes and blobs by name.
ClueDef* CaseDatabase::FindAttributeClueByName(const std::string& wanted) const {
    for (ClueDef* clue : AttributeClues)
        if (clue->name == wanted) return clue;
    return nullptr;
}

LocationDef* CaseDatabase::FindLocationBySerial(int32_t wanted) const {
    for (const auto& location : Locations)
        if (location->serial == wanted) return location.get();
    return nullptr;
}

// Several locations may share an id, while a serial belongs to one record; the earliest added
// location is returned.
LocationDef* CaseDatabase::FindLocationById(int32_t wanted) const {
    for (const auto& location : Locations)
        if (location->id == wanted) return location.get();
    return nullptr;
}

CrimeDef* CaseDatabase::FindCrimeBySerial(int32_t wanted) const {
    for (const auto& crime : Crimes)
        if (crime->serial == wanted) return crime.get();
    return nullptr;
}

MacroDef* CaseDatabase::FindMacroBySymbol(const std::string& wanted) const {
    for (const auto& macro : Macros)
        if (macro->symbol == wanted) return macro.get();
    return nullptr;
}

MacroDef* CaseDatabase::FindMacroById(int32_t wanted) const {
    for (const auto& macro : Macros)
        if (macro->macroId == wanted) return macro.get();
    return nullptr;
}

const std::vector<BlobDef*>* CaseDatabase::BlobsOfType(int32_t type) const {
    switch (type) {
    case BLOB_INTRO: return &IntroBlobs;
    case BLOB_SUMMARY: return &SummaryBlobs;
    case BLOB_CHARGE_ALL_FOUND: return &ChargeAllFoundBlobs;
    case BLOB_CHARGE_PERPS_LEFT: return &ChargePerpsLeftBlobs;
    case BLOB_CHARGE_FAIL: return &ChargeFailBlobs;
    case BLOB_OUT_OF_TIME: return &OutOfTimeBlobs;
    case BLOB_LOCATION_COMPLETE: return &LocationCompleteBlobs;
    default: return nullptr;
    }
}

BlobDef* CaseDatabase::FindBlobByNameAndType(const std::string& wanted, int32_t type) const {
    const auto* list = BlobsOfType(type);
    if (!list) return nullptr;
    const std::string lower = ToLowerCopy(wanted);
    for (BlobDef* blob : *list)
        if (ToLowerCopy(blob->name) == lower) return blob;
    return nullptr;
}

MacroItemDef* CaseDatabase::LinkMacroItem(int32_t macroId, int32_t itemId, MacroItemDef* source) {
    MacroDef* macro = FindMacroById(macroId);
    // A missing macro is passed on as a null target, so the overload deals with a missing macro
    // and a missing item alike.
    return LinkMacroItem(macro ? macro->FindItem(itemId) : nullptr, source);
}

MacroItemDef* CaseDatabase::LinkCrimeMacroItem(int32_t macroId, int32_t itemId, CrimeDef* crime) {
    MacroDef* macro = FindMacroById(macroId);
    return LinkCrimeMacroItem(macro ? macro->FindItem(itemId) : nullptr, crime);
}

MacroItemDef* CaseDatabase::LinkMacroItem(MacroItemDef* target, MacroItemDef* source) {
    if (!target || !source) return nullptr;
    // The restricted flag is the lasting rule and blocked the state of the moment. If item A links
    // to item B, B starts out blocked, A's UnblockLinked frees it, and B's ResetBlocked blocks it
    // again.
    target->restricted = true;
    target->blocked = target->restricted;
    source->linkedItems.push_back(target);
    return target;
}

MacroItemDef* CaseDatabase::LinkCrimeMacroItem(MacroItemDef* target, CrimeDef* crime) {
    if (!target || !crime) return nullptr;
    target->restricted = true;
    target->blocked = target->restricted;
    // The crime only notes the target. UnblockLinked walks the linkedItems of a macro item, so it
    // does not reach an item through this list.
    crime->macroItems.push_back(target);
    return target;
}

// Takes the first clue of that name and stops. An unknown name changes nothing and is not
// reported, so the clue has to be added before it is linked.
void CaseDatabase::LinkValueClue(ValueDef* value, const std::string& clueName) {
    if (!value) return;
    for (ClueDef* clue : ValueClues)
        if (clue->name == clueName) {
            value->clues.push_back(clue);
            return;
        }
}

// Looks only at the plain values of the group's own attribute, so this call cannot put another
// group, or a value of another attribute, into the group.
void CaseDatabase::LinkMetaValue(MetaValueDef* metaValue, const std::string& valueName) {
    if (!metaValue || !metaValue->attribute) return;
    for (const auto& value : metaValue->attribute->values)
        if (value->name == valueName) {
            metaValue->AddValue(value.get());
            return;
        }
}

void CaseDatabase::LinkCrimeLocation(CrimeDef* crime, const std::string& locationName) {
    if (!crime) return;
    for (const auto& location : Locations)
        if (location->name == locationName) {
            crime->AddLocation(location.get());
            return;
        }
}

// Matches by wording but stores the address of the first equal copy, so linking the same wording
// twice leaves one entry.
void CaseDatabase::LinkCrimeContext(CrimeDef* crime, const std::string& context) {
    if (!crime) return;
    for (const auto& text : Contexts)
        if (*text == context) {
            crime->AddContext(text.get());
            return;
        }
}

void CaseDatabase::ResetMacroBlocks() {
    for (const auto& macro : Macros) macro->ResetBlocks();
}

// Pointers to records obtained earlier dangle after this call. The owning lists can be cleared in
// any order among themselves, since no record's destructor follows its plain pointers.
void CaseDatabase::Free() {
    // By-type lists first: they point into the owning lists.
    for (auto* list : {&ValueClues, &NewSuspectClues, &AlibiClues, &AttributeClues, &NewPerpClues,
                       &PerpInfoClues, &DnaClues, &DelayedClues, &AccompliceClues})
        list->clear();
    for (auto* list : {&IntroBlobs, &SummaryBlobs, &ChargeAllFoundBlobs, &ChargePerpsLeftBlobs,
                       &ChargeFailBlobs, &OutOfTimeBlobs, &LocationCompleteBlobs})
        list->clear();
    RequiredAttributes.clear();
    OptionalAttributes.clear();
    Locations.clear();
    Crimes.clear();
    Contexts.clear();
    Streets.clear();
    MapLocations.clear();
    Macros.clear();
    AllBlobs.clear();
    AllClues.clear();
    MaleFirstNames.clear();
    FemaleFirstNames.clear();
    LastNames.clear();
    // Lets the reader fill the store again. The counters run on, so if 40 clues had been
    // constructed before, the next one gets serial 41.
    CaseDatabaseLoaded = false;
}

CaseDatabase& CaseData() {
    // Constructed on the first call, and C++ lets only one thread do it. That guarantee does not
    // extend to later reads and writes of the store.
    static CaseDatabase store;
    return store;
}

void FreeCaseDatabase() { CaseData().Free(); }

std::string FormatAttributeValue(int32_t number, const AttributeDef* attribute) {
    if (!attribute || attribute->type != ATTRIBUTE_NUMERIC) return std::string();
    const std::string lower = ToLowerCopy(attribute->name);
    // The number counts inches: 75 gives 75 / 12 = 6 feet and 75 % 12 = 3 inches.
    if (lower == "height") return FormatString("%i feet %i inches", number / 12, number % 12);
    if (lower == "weight") return FormatString("%i pounds", number);
    return FormatString("%i", number);
}

std::string LocationDisplayName(const LocationDef* location) {
    if (!location) return std::string();
    const uint32_t aliasCount = uint32_t(location->aliases.size());
    const uint32_t roll = NextRandom() % 100;
    // With three aliases the limit is 100 / 4 = 25, so rolls 0 to 24 give the name and the others
    // go on to pick an alias. With no aliases the limit is 100, which every roll is below, so the
    // remainder by zero in the next line is never reached.
    if (roll < 100 / (aliasCount + 1)) return location->name;
    return location->aliases[NextRandom() % aliasCount];
}

} // namespace Sexy
