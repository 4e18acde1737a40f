#include "investigation/CaseDataReader.h"

#include <cstdio>
#include <exception>
#include <memory>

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
    MacroItemDef* sourceItem;
    CrimeDef* crime;
};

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
        ResolveDeferredLinks();
    }

private:
    static int ReadInt(const XMLElement& e, const char* name) {
        // Saturating: a huge number in the data must not overflow.
        return ParseIntSaturating(e.GetAttribute(name));
    }
    static bool ReadBool(const XMLElement& e, const char* name) { return e.GetAttribute(name) == "true"; }
    static bool Has(const XMLElement& e, const char* name) { return !e.GetAttribute(name).empty(); }

    void StartTag(const XMLElement& e) {
        const std::string& tag = e.mValue;
        if (tag == "Blob") {
            if (!Has(e, "name") || !Has(e, "type")) return;
            mBlob = mDb.AddBlob(std::make_unique<BlobDef>(e.GetAttribute("name"), ReadInt(e, "type")));
        } else if (tag == "Attribute") {
            StartAttribute(e);
        } else if (tag == "AttributeClue") {
            if (!Has(e, "clue") || !mAttribute) return;
            if (ClueDef* clue = mDb.FindAttributeClueByName(e.GetAttribute("clue"))) mAttribute->AddClue(clue);
        } else if (tag == "Value") {
            if (!Has(e, "value") || !mAttribute) return;
            mValue = mAttribute->AddValue(std::make_unique<ValueDef>(mDb, e.GetAttribute("value"), mAttribute));
        } else if (tag == "MetaValue") {
            if (!Has(e, "value") || !mAttribute) return;
            mMetaValue = mAttribute->AddMetaValue(
                std::make_unique<MetaValueDef>(mDb, e.GetAttribute("value"), mAttribute));
        } else if (tag == "MetaRange") {
            if (!Has(e, "name") || !Has(e, "min") || !Has(e, "max") || !mAttribute) return;
            auto range = std::make_unique<MetaValueDef>(mDb, e.GetAttribute("name"), mAttribute);
            range->min = ReadInt(e, "min");
            range->max = ReadInt(e, "max");
            mMetaValue = mAttribute->AddMetaValue(std::move(range));
        } else if (tag == "ValueLink") {
            if (!Has(e, "value") || !mMetaValue) return;
            mDb.LinkMetaValue(mMetaValue, e.GetAttribute("value"));
        } else if (tag == "Location") {
            if (!Has(e, "name")) return;
            mLocation = mDb.AddLocation(std::make_unique<LocationDef>(mDb, e.GetAttribute("name"), ReadInt(e, "id")));
        } else if (tag == "LocationAlias") {
            if (!Has(e, "name") || !mLocation) return;
            mLocation->AddAlias(e.GetAttribute("name"));
        } else if (tag == "Context") {
            if (!Has(e, "perp")) return;
            mDb.AddContext(e.GetAttribute("perp"));
        } else if (tag == "Crime") {
            if (!Has(e, "name")) return;
            mCrime = mDb.AddCrime(std::make_unique<CrimeDef>(mDb, e.GetAttribute("name")));
        } else if (tag == "CrimeMacroLink") {
            if (!Has(e, "macro") || !Has(e, "item") || !mMacroItem || !mCrime) return;
            const int32_t macroId = ReadInt(e, "macro");
            const int32_t itemId = ReadInt(e, "item");
            if (!mDb.LinkCrimeMacroItem(macroId, itemId, mCrime))
                mDeferred.push_back({macroId, itemId, nullptr, mCrime});
        } else if (tag == "LocationLink") {
            if (!Has(e, "name") || !mCrime) return;
            mDb.LinkCrimeLocation(mCrime, e.GetAttribute("name"));
        } else if (tag == "PerpContextLink") {
            if (!Has(e, "perp") || !mCrime) return;
            mDb.LinkCrimeContext(mCrime, e.GetAttribute("perp"));
        } else if (tag == "CrimeBlobLink") {
            if (!Has(e, "blob") || !Has(e, "type") || !mCrime) return;
            const int32_t type = ReadInt(e, "type");
            BlobDef* blob = mDb.FindBlobByNameAndType(e.GetAttribute("blob"), type);
            if (!blob) return;
            if (type == BLOB_INTRO) mCrime->AddIntroBlob(blob);
            else if (type == BLOB_SUMMARY) mCrime->AddSummaryBlob(blob);
        } else if (tag == "Street") {
            if (!Has(e, "name")) return;
            mDb.Streets.push_back(e.GetAttribute("name"));
        } else if (tag == "Clue") {
            if (!Has(e, "name") || !Has(e, "type")) return;
            mClue = mDb.AddClue(std::make_unique<ClueDef>(mDb, e.GetAttribute("name"), ReadInt(e, "type")));
        } else if (tag == "ClueLink") {
            if (!Has(e, "name") || !mValue) return;
            mDb.LinkValueClue(mValue, e.GetAttribute("name"));
        } else if (tag == "Macro") {
            if (!Has(e, "name") || !Has(e, "macro") || !Has(e, "symbol")) return;
            mMacro = mDb.AddMacro(
                std::make_unique<MacroDef>(e.GetAttribute("name"), ReadInt(e, "macro"), e.GetAttribute("symbol")));
        } else if (tag == "MacroItem") {
            if (!Has(e, "item") || !mMacro) return;
            mMacroItem = mMacro->AddItem(std::make_unique<MacroItemDef>(ReadInt(e, "item")));
        } else if (tag == "MacroLink") {
            if (!Has(e, "macro") || !Has(e, "item") || !mMacroItem) return;
            const int32_t macroId = ReadInt(e, "macro");
            const int32_t itemId = ReadInt(e, "item");
            if (!mDb.LinkMacroItem(macroId, itemId, mMacroItem))
                mDeferred.push_back({macroId, itemId, mMacroItem, nullptr});
        } else if (tag == "Name") {
            if (!Has(e, "name") || !Has(e, "type")) return;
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
            if (LocationDef* location = mDb.FindLocationById(ReadInt(e, "category")))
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
            attribute->gender = Has(e, "gender") ? ReadInt(e, "gender") : 2;
            attribute->permutations = Has(e, "permutations") ? ReadInt(e, "permutations") : 1;
            if (attribute->type == ATTRIBUTE_NUMERIC) {
                attribute->min = ReadInt(e, "min");
                attribute->max = ReadInt(e, "max");
            }
            mAttribute = mDb.AddAttribute(std::move(attribute));
        } catch (const std::exception& error) {
            // Out of memory or the like: give up on this element only. Its children then find
            // no attribute and are skipped.
            LogWarning("Case data: attribute \"" + e.GetAttribute("name") + "\" abandoned: " + error.what());
            mAttribute = nullptr;
        }
    }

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
        if (mBlob) mBlob->SetText(text);
        if (mClue) mClue->text = text;
        if (mMacroItem) mMacroItem->text = text;
    }

    void ResolveDeferredLinks() {
        for (const DeferredMacroLink& link : mDeferred) {
            if (link.sourceItem) mDb.LinkMacroItem(link.macroId, link.itemId, link.sourceItem);
            else if (link.crime) mDb.LinkCrimeMacroItem(link.macroId, link.itemId, link.crime);
        }
        mDeferred.clear();
    }

    CaseDatabase& mDb;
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
};

} // namespace

void ReadCaseDatabase(CaseDatabase& db, XMLParser& parser) {
    if (db.CaseDatabaseLoaded) return;
    CaseDataPass(db).Run(parser);
    db.CaseDatabaseLoaded = true;
}

std::vector<std::string> LoadCaseDatabaseFile(CaseDatabase& db, const std::string& fileName) {
    std::vector<std::string> problems;
    if (db.CaseDatabaseLoaded) return problems;
    XMLParser parser;
    if (!parser.OpenDocument(fileName)) problems.push_back("cannot read the case data file \"" + fileName + "\"");
    ReadCaseDatabase(db, parser);
    if (parser.HasFailed() && problems.empty())
        problems.push_back(parser.ErrorText() + " (reading stopped there; what came before is kept)");
    for (std::string& problem : ValidateCaseDatabase(db)) problems.push_back(std::move(problem));
    return problems;
}

void LoadCaseDatabase() {
    CaseDatabase& db = CaseData();
    if (db.CaseDatabaseLoaded) return;
    for (const std::string& problem : LoadCaseDatabaseFile(db, kCaseDataFile))
        LogWarning("Case data: " + problem);
}

} // namespace Sexy
