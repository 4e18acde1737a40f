/*
 * Fills the case store from a stream of XML elements in a single forward pass, then has the result
 * validated and returns the problems as text. Start tags create records in the store or link
 * existing ones, and the pointer to the record currently open tells nested tags and text where
 * they belong. New records are also entered in a private index, through which links find their
 * targets by name or id. Most links are resolved on the spot, so their target must come earlier in
 * the file, and a link that finds none is dropped silently. Macro links alone may point forward:
 * they are queued and resolved after the last element. A flag in the store makes loading happen
 * once.
 */
#include "investigation/CaseDataReader.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "framework/resources/XMLParser.h"
#include "framework/util/Log.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/CaseDatabaseValidation.h"

namespace Sexy {

namespace {

// A macro link whose target may come later in the file.
struct DeferredMacroLink {
    int32_t macroId;
    int32_t itemId;
    // Exactly one of sourceItem and crime is set. Which one it is tells ResolveDeferredLinks
    // whether the link came from a MacroLink or a CrimeMacroLink.
    MacroItemDef* sourceItem;
    CrimeDef* crime;
};

// The clue types an attribute files (the store's AttributeClues list).
bool IsAttributeClueType(int32_t type) {
    return type == CLUE_SUSPECT_INFO || type == CLUE_SUSPECT_INFO_EXTRA || type == CLUE_SUSPECT_INFO_FALLBACK ||
           type == CLUE_PERP_GROUP || type == CLUE_PERP_EXACT;
}

// Hash of a pair of record pointers, for the links that must not be made twice.
struct PairHash {
    // The factor 31 makes the order of the pair count, so (a, b) and (b, a) normally hash
    // differently. A collision costs only time, because the set still compares the pointers
    // themselves.
    size_t operator()(const std::pair<const void*, const void*>& pair) const {
        return std::hash<const void*>()(pair.first) * 31 + std::hash<const void*>()(pair.second);
    }
};
using LinkSet = std::unordered_set<std::pair<const void*, const void*>, PairHash>;

// The pass's own lookups, kept up as records arrive: the store searches its lists from the
// start, which for a file of many records and links would make the pass quadratic. Each index
// keeps the first record of a key, as those searches find.
struct CaseDataIndex {
    // One map per blob type, indexed directly by the type number. The index holds plain pointers
    // into the store and owns nothing, so records must stay at their address until the pass ends.
    std::unordered_map<std::string, BlobDef*> blobs[BLOB_LOCATION_COMPLETE + 1]; // by lower-case name
    std::unordered_map<std::string, ClueDef*> attributeClues;
    std::unordered_map<std::string, ClueDef*> valueClues;
    // Values are filed per attribute, so the same value name under two attributes stays two
    // separate entries.
    std::unordered_map<const AttributeDef*, std::unordered_map<std::string, ValueDef*>> values;
    std::unordered_map<std::string, LocationDef*> locationsByName;
    std::unordered_map<int32_t, LocationDef*> locationsById;
    std::unordered_map<std::string, const std::string*> contexts;
    std::unordered_map<int32_t, MacroDef*> macros;
    std::unordered_map<const MacroDef*, std::unordered_map<int32_t, MacroItemDef*>> macroItems;
    // Pairs already linked. An emplace that reports no insertion means the link exists, which
    // spares a search through the target's own list.
    LinkSet crimeLocations, crimeContexts, metaValues;

    void Add(BlobDef* blob) {
        // The type comes straight from the file, so this range check is what keeps the array index
        // in bounds. A blob of another type is left out of the index and can't be found by a link.
        if (blob && blob->type >= BLOB_INTRO && blob->type <= BLOB_LOCATION_COMPLETE)
            blobs[blob->type].emplace(ToLowerCopy(blob->name), blob);
    }
    void Add(ClueDef* clue) {
        if (!clue) return;
        // Value clues and attribute clues have separate maps, so a clue of one kind never hides
        // one of the other with the same name. Clues of the remaining types are not indexed.
        if (clue->type == CLUE_VALUE) valueClues.emplace(clue->name, clue);
        else if (IsAttributeClueType(clue->type)) attributeClues.emplace(clue->name, clue);
    }
    void Add(LocationDef* location) {
        // emplace leaves an existing key alone, so the first record wins. With two locations of id
        // 4, a later lookup of 4 gives the one read first.
        locationsByName.emplace(location->name, location);
        locationsById.emplace(location->id, location);
    }

    // Works only for maps whose mapped type is a pointer, since a missing key is reported as null.
    // Unlike operator[], it adds no empty entry for a key that isn't there.
    template <typename Map>
    static auto Find(const Map& map, const typename Map::key_type& key) -> typename Map::mapped_type {
        auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }
    // Goes from id to macro record and from there to its items; null means that either step
    // failed. Items hang on the record and not on the id, so if two macro records share id 5, only
    // the items of the first are reachable.
    MacroItemDef* FindMacroItem(int32_t macroId, int32_t itemId) const {
        const MacroDef* macro = Find(macros, macroId);
        auto items = macro ? macroItems.find(macro) : macroItems.end();
        return items == macroItems.end() ? nullptr : Find(items->second, itemId);
    }
};

// State of one pass over one document: the store being filled, the records currently open, the
// index and the queued macro links.
class CaseDataPass {
public:
    explicit CaseDataPass(CaseDatabase& db) : mDb(db) {}

    void Run(XMLParser& parser) {
        XMLElement element;
        while (parser.ReadNextElement(&element)) {
            switch (element.mType) {
            case XMLElement::TYPE_START: StartTag(element); break;
            case XMLElement::TYPE_END: EndTag(element.mValue); break;
            case XMLElement::TYPE_TEXT: Text(element.mValue); break;
            default: break;
            }
        }
        // Must come after the loop: only then does the index hold the macro items that stand later
        // in the file than the links to them. The loop also ends here when the parser stops early,
        // and what was read so far is kept.
        ResolveDeferredLinks();
    }

private:
    static int ReadInt(const XMLElement& e, const char* name) {
        // Saturating: a huge number in the data must not overflow.
        return ParseIntSaturating(e.GetAttribute(name));
    }
    // Only the exact text "true" counts; "True", "1" and a missing attribute all give false.
    static bool ReadBool(const XMLElement& e, const char* name) { return e.GetAttribute(name) == "true"; }
    // An attribute that is present but empty counts as missing. The test is on the text and not
    // the number, so min="0" passes.
    static bool Has(const XMLElement& e, const char* name) { return !e.GetAttribute(name).empty(); }

    // One branch per tag. A tag lacking a required attribute or its enclosing record is skipped
    // without a message. Records are handed over as unique_ptr, and the pointer the store returns
    // is the one to keep and index.
    void StartTag(const XMLElement& e) {
        const std::string& tag = e.mValue;
        if (tag == "Blob") {
            if (!Has(e, "name") || !Has(e, "type")) return;
            mBlob = mDb.AddBlob(std::make_unique<BlobDef>(e.GetAttribute("name"), ReadInt(e, "type")));
            mIndex.Add(mBlob);
        } else if (tag == "Attribute") {
            StartAttribute(e);
        } else if (tag == "AttributeClue") {
            if (!Has(e, "clue") || !mAttribute) return;
            if (ClueDef* clue = CaseDataIndex::Find(mIndex.attributeClues, e.GetAttribute("clue")))
                mAttribute->AddClue(clue);
        } else if (tag == "Value") {
            if (!Has(e, "value") || !mAttribute) return;
            mValue = mAttribute->AddValue(std::make_unique<ValueDef>(mDb, e.GetAttribute("value"), mAttribute));
            mIndex.values[mAttribute].emplace(mValue->name, mValue);
        } else if (tag == "MetaValue") {
            if (!Has(e, "value") || !mAttribute) return;
            mMetaValue = mAttribute->AddMetaValue(
                std::make_unique<MetaValueDef>(mDb, e.GetAttribute("value"), mAttribute));
        } else if (tag == "MetaRange") {
            if (!Has(e, "name") || !Has(e, "min") || !Has(e, "max") || !mAttribute) return;
            auto range = std::make_unique<MetaValueDef>(mDb, e.GetAttribute("name"), mAttribute);
            // The bounds go in before the record is moved into the attribute, as range is null
            // after the move.
            range->min = ReadInt(e, "min");
            range->max = ReadInt(e, "max");
            mMetaValue = mAttribute->AddMetaValue(std::move(range));
        } else if (tag == "ValueLink") {
            if (!Has(e, "value") || !mMetaValue) return;
            // The search covers only the attribute that owns the meta value, so a ValueLink can't
            // reach a value of the same name elsewhere. find is used here so that an attribute
            // without values gets no empty map.
            auto values = mIndex.values.find(mMetaValue->attribute);
            if (values == mIndex.values.end()) return;
            ValueDef* value = CaseDataIndex::Find(values->second, e.GetAttribute("value"));
            if (value && mIndex.metaValues.emplace(mMetaValue, value).second) mMetaValue->values.push_back(value);
        } else if (tag == "Location") {
            if (!Has(e, "name")) return;
            mLocation = mDb.AddLocation(std::make_unique<LocationDef>(mDb, e.GetAttribute("name"), ReadInt(e, "id")));
            mIndex.Add(mLocation);
        } else if (tag == "LocationAlias") {
            if (!Has(e, "name") || !mLocation) return;
            mLocation->AddAlias(e.GetAttribute("name"));
        } else if (tag == "Context") {
            if (!Has(e, "perp")) return;
            const std::string* context = mDb.AddContext(e.GetAttribute("perp"));
            mIndex.contexts.emplace(*context, context);
        } else if (tag == "Crime") {
            if (!Has(e, "name")) return;
            mCrime = mDb.AddCrime(std::make_unique<CrimeDef>(mDb, e.GetAttribute("name")));
        } else if (tag == "CrimeMacroLink") {
            if (!Has(e, "macro") || !Has(e, "item") || !mMacroItem || !mCrime) return;
            const int32_t macroId = ReadInt(e, "macro");
            const int32_t itemId = ReadInt(e, "item");
            // If a crime names macro 5, item 2 before that item has been read, the lookup gives
            // null and {5, 2, nullptr, mCrime} is queued. If the item is already known, it is
            // linked at once.
            if (MacroItemDef* target = mIndex.FindMacroItem(macroId, itemId)) mDb.LinkCrimeMacroItem(target, mCrime);
            else mDeferred.push_back({macroId, itemId, nullptr, mCrime});
        } else if (tag == "LocationLink") {
            if (!Has(e, "name") || !mCrime) return;
            LocationDef* location = CaseDataIndex::Find(mIndex.locationsByName, e.GetAttribute("name"));
            if (location && mIndex.crimeLocations.emplace(mCrime, location).second) mCrime->locations.push_back(location);
        } else if (tag == "PerpContextLink") {
            if (!Has(e, "perp") || !mCrime) return;
            const std::string* context = CaseDataIndex::Find(mIndex.contexts, e.GetAttribute("perp"));
            if (context && mIndex.crimeContexts.emplace(mCrime, context).second) mCrime->contexts.push_back(context);
        } else if (tag == "CrimeBlobLink") {
            if (!Has(e, "blob") || !Has(e, "type") || !mCrime) return;
            const int32_t type = ReadInt(e, "type");
            // Has to precede the lookup below, which uses the type as an array index. Only these
            // two kinds of blob can be attached to a crime.
            if (type != BLOB_INTRO && type != BLOB_SUMMARY) return;
            // Blob names match regardless of case because Add lowers them too; both sides must use
            // the same conversion. The other name lookups in this pass are case-sensitive.
            BlobDef* blob = CaseDataIndex::Find(mIndex.blobs[type], ToLowerCopy(e.GetAttribute("blob")));
            if (!blob) return;
            if (type == BLOB_INTRO) mCrime->AddIntroBlob(blob);
            else if (type == BLOB_SUMMARY) mCrime->AddSummaryBlob(blob);
        } else if (tag == "Street") {
            if (!Has(e, "name")) return;
            mDb.Streets.push_back(e.GetAttribute("name"));
        } else if (tag == "Clue") {
            if (!Has(e, "name") || !Has(e, "type")) return;
            mClue = mDb.AddClue(std::make_unique<ClueDef>(mDb, e.GetAttribute("name"), ReadInt(e, "type")));
            mIndex.Add(mClue);
        } else if (tag == "ClueLink") {
            if (!Has(e, "name") || !mValue) return;
            if (ClueDef* clue = CaseDataIndex::Find(mIndex.valueClues, e.GetAttribute("name"))) mValue->clues.push_back(clue);
        } else if (tag == "Macro") {
            if (!Has(e, "name") || !Has(e, "macro") || !Has(e, "symbol")) return;
            mMacro = mDb.AddMacro(
                std::make_unique<MacroDef>(e.GetAttribute("name"), ReadInt(e, "macro"), e.GetAttribute("symbol")));
            mIndex.macros.emplace(mMacro->macroId, mMacro);
        } else if (tag == "MacroItem") {
            if (!Has(e, "item") || !mMacro) return;
            mMacroItem = mMacro->AddItem(std::make_unique<MacroItemDef>(ReadInt(e, "item")));
            mIndex.macroItems[mMacro].emplace(mMacroItem->itemId, mMacroItem);
        } else if (tag == "MacroLink") {
            if (!Has(e, "macro") || !Has(e, "item") || !mMacroItem) return;
            const int32_t macroId = ReadInt(e, "macro");
            const int32_t itemId = ReadInt(e, "item");
            if (MacroItemDef* target = mIndex.FindMacroItem(macroId, itemId)) mDb.LinkMacroItem(target, mMacroItem);
            else mDeferred.push_back({macroId, itemId, mMacroItem, nullptr});
        } else if (tag == "Name") {
            if (!Has(e, "name") || !Has(e, "type")) return;
            // The type picks the list: 0 and 1 are first names, 2 is last names. Names with
            // another number are ignored.
            switch (ReadInt(e, "type")) {
            case 0: mDb.MaleFirstNames.push_back(e.GetAttribute("name")); break;
            case 1: mDb.FemaleFirstNames.push_back(e.GetAttribute("name")); break;
            case 2: mDb.LastNames.push_back(e.GetAttribute("name")); break;
            default: break;
            }
        } else if (tag == "MapLocation") {
            if (!Has(e, "locx") || !Has(e, "locy")) return;
            mMapLocation = mDb.AddMapLocation(
                std::make_unique<MapLocationDef>(mDb, ReadInt(e, "locx"), ReadInt(e, "locy")));
        } else if (tag == "MapLocationLink") {
            if (!Has(e, "category") || !Has(e, "alias") || !mMapLocation) return;
            // The category attribute holds a location's id, not its name, so this link goes
            // through the id index.
            if (LocationDef* location = CaseDataIndex::Find(mIndex.locationsById, ReadInt(e, "category")))
                mMapLocation->AddLink(location, e.GetAttribute("alias"));
        }
    }

    void StartAttribute(const XMLElement& e) {
        if (!Has(e, "name")) return;
        try {
            auto attribute = std::make_unique<AttributeDef>(mDb, e.GetAttribute("name"), ReadInt(e, "type"));
            attribute->required = ReadBool(e, "required");
            attribute->allowClue = ReadBool(e, "allowclue");
            attribute->known = ReadBool(e, "known");
            // A missing or empty gender becomes 2 and missing permutations become 1, so a file
            // need only state them where they differ.
            attribute->gender = Has(e, "gender") ? ReadInt(e, "gender") : 2;
            attribute->permutations = Has(e, "permutations") ? ReadInt(e, "permutations") : 1;
            if (attribute->type == ATTRIBUTE_NUMERIC) {
                attribute->min = ReadInt(e, "min");
                attribute->max = ReadInt(e, "max");
            }
            // Last step on purpose: the record joins the store only once it is filled in. If
            // something throws before this, the unique_ptr frees the unfinished record.
            mAttribute = mDb.AddAttribute(std::move(attribute));
        } catch (const std::exception& error) {
            // Out of memory or the like: give up on this element only. Its children then find
            // no attribute and are skipped.
            LogWarning("Case data: attribute \"" + e.GetAttribute("name") + "\" abandoned: " + error.what());
            mAttribute = nullptr;
        }
    }

    // Closing a tag clears the matching pointer, so that later tags and text don't attach to a
    // finished record. There is one pointer per kind and no stack, so an element nested in another
    // of its own kind would not get the outer one back.
    void EndTag(const std::string& tag) {
        if (tag == "Attribute") mAttribute = nullptr;
        else if (tag == "MetaValue") mMetaValue = nullptr;
        else if (tag == "Value") mValue = nullptr;
        else if (tag == "Crime") mCrime = nullptr;
        else if (tag == "Blob") mBlob = nullptr;
        else if (tag == "Clue") mClue = nullptr;
        else if (tag == "Macro") mMacro = nullptr;
        else if (tag == "MacroItem") mMacroItem = nullptr;
        else if (tag == "Location") mLocation = nullptr;
        else if (tag == "MapLocation") mMapLocation = nullptr;
    }

    void Text(const std::string& text) {
        // Text goes to whichever of these records are open and is ignored when none is. For clues
        // and macro items it replaces what was there, so the last piece of text stays.
        if (mBlob) mBlob->SetText(text);
        if (mClue) mClue->text = text;
        if (mMacroItem) mMacroItem->text = text;
    }

    void ResolveDeferredLinks() {
        for (const DeferredMacroLink& link : mDeferred) {
            MacroItemDef* target = mIndex.FindMacroItem(link.macroId, link.itemId);
            if (link.sourceItem) mDb.LinkMacroItem(target, link.sourceItem);
            else if (link.crime) mDb.LinkCrimeMacroItem(target, link.crime);
        }
        mDeferred.clear();
    }

    CaseDatabase& mDb;
    // The records currently open, null when there is none. They are borrowed from the store, never
    // deleted here.
    AttributeDef* mAttribute = nullptr;
    ValueDef* mValue = nullptr;
    MetaValueDef* mMetaValue = nullptr;
    ClueDef* mClue = nullptr;
    BlobDef* mBlob = nullptr;
    CrimeDef* mCrime = nullptr;
    LocationDef* mLocation = nullptr;
    MacroDef* mMacro = nullptr;
    MacroItemDef* mMacroItem = nullptr;
    MapLocationDef* mMapLocation = nullptr;
    std::vector<DeferredMacroLink> mDeferred;
    CaseDataIndex mIndex;
};

} // namespace

void ReadCaseDatabase(CaseDatabase& db, XMLParser& parser) {
    // A second call leaves both the store and the parser untouched.
    if (db.CaseDatabaseLoaded) return;
    CaseDataPass(db).Run(parser);
    // Set only after the pass returns, so an exception that escapes Run leaves the store marked as
    // not loaded. A parser that stops early does not prevent it from being set.
    db.CaseDatabaseLoaded = true;
}

std::vector<std::string> LoadCaseDatabaseFile(CaseDatabase& db, const std::string& fileName) {
    std::vector<std::string> problems;
    // Problems are handed out only by the call that does the loading; later calls get an empty
    // list.
    if (db.CaseDatabaseLoaded) return problems;
    XMLParser parser;
    if (!parser.OpenDocument(fileName)) problems.push_back("cannot read the case data file \"" + fileName + "\"");
    ReadCaseDatabase(db, parser);
    // The check for an empty list keeps a file that could not be opened from being reported a
    // second time as a parser failure.
    if (parser.HasFailed() && problems.empty())
        problems.push_back(parser.ErrorText());
    // Validation needs the finished store, so it follows the read. It also runs after a failed or
    // partial read, and its findings are added behind the reading error.
    for (std::string& problem : ValidateCaseDatabase(db)) problems.push_back(std::move(problem));
    return problems;
}

// Loads the shared store from the standard file. Problems are logged as well as returned, so a
// caller may ignore the result without losing them.
std::vector<std::string> LoadCaseDatabase() {
    CaseDatabase& db = CaseData();
    if (db.CaseDatabaseLoaded) return {};
    std::vector<std::string> problems = LoadCaseDatabaseFile(db, kCaseDataFile);
    for (const std::string& problem : problems) LogWarning("Case data: " + problem);
    return problems;
}

} // namespace Sexy
