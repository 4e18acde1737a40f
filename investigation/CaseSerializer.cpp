/*
 * Writes a case's map, crime, suspects, perpetrators and clues as tagged blocks of a save file and
 * rebuilds them from it. A writer works out the block's length first and then writes that many
 * bytes inside WriteBlock; a reader's main block goes through ReadBlock, which turns exceptions
 * into a message and a false result. Links between records are kept as serials or marker ids and
 * looked up again on reading, so the suspects must be on their page before ReadPerps runs. In the
 * list readers a block that ends early is no error: the complete records before the cut are kept.
 */
#include "investigation/CaseSerializer.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Image.h"
#include "investigation/CaseDatabase.h"
#include "investigation/SaveFile.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/PerpAttributeClue.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "investigation/map/CityMap.h"
#include "investigation/map/MapLocation.h"
#include "res/Res.h"

namespace Sexy {
namespace {

// A corrupt file, told to the player in its own words.
struct CorruptFile : std::exception {
    // Keeps the pointer, not a copy, so the text must outlive the throw; the throws below pass
    // string literals.
    explicit CorruptFile(const char* text) : text(text) {}
    const char* text;
};
// Damage the file has no words of its own for: the reader's fixed text.
struct DamagedFile : std::exception {};

// Counts bytes, not characters, because the result goes into block lengths. In the sums below a
// string costs this plus one byte.
int32_t Length(const std::string& text) { return int32_t(text.size()); }

// Finds the block and runs the reader's body on it, which returns false only for a missing
// block's worth of nothing; failures throw.
template <typename Body>
bool ReadBlock(SaveFile& file, int32_t tag, const char* fixedText, const char* corruptPrefix, Body body) {
    if (!file.IsOpen()) return false;
    const SaveFile::Search found = file.FindBlock(tag);
    // A missing block gives false without a message, while a damaged one is reported. The result
    // alone does not tell the caller which it was.
    if (found == SaveFile::Search::Missing) return false;
    try {
        if (found == SaveFile::Search::Corrupt) throw DamagedFile();
        body();
        file.Unbound();
        return true;
    } catch (const CorruptFile& corrupt) {
        // CorruptFile is itself a std::exception, so its handler has to stand before the general
        // one or its own text would be lost. With the prefix "suspect - " the player reads
        // "suspect - (Save file corrupt)Invalid Attribute Info ID".
        file.Unbound();
        SaveFile::ShowError(std::string(corruptPrefix) + corrupt.text);
    } catch (const std::exception&) {
        file.Unbound();
        SaveFile::ShowError(fixedText);
    }
    return false;
}

// Runs a writer's body, which begins the block and writes it; the file holds it to its length.
template <typename Body>
bool WriteBlock(SaveFile& file, bool haveObject, const char* fixedText, Body body) {
    // The body runs only past this test, so the writers may dereference their object inside the
    // lambda without testing it again. No object or a file not open for writing gives false
    // without a message.
    if (!haveObject || !file.IsWritable()) return false;
    try {
        body();
        // A false result from EndBlock drops through to the error message, as an exception does,
        // but only the exception path abandons the block.
        if (file.EndBlock()) return true;
    } catch (const std::exception&) {
        file.AbandonBlock();
    }
    SaveFile::ShowError(fixedText);
    return false;
}

// A count read from the file: never negative.
int32_t ReadCount(SaveFile& file) {
    const int32_t count = file.ReadInt32();
    // Only the sign is checked. A count that is too large is stopped in the reading loops, which
    // test AtEnd or Overrun as they go.
    if (count < 0) throw DamagedFile();
    return count;
}

// A null pointer is saved as serial 0. ReadCrimeInfo takes 0 to mean no record, so a crime or
// location whose real serial was 0 would come back as none.
int32_t SerialOf(const CrimeDef* crime) { return crime ? crime->serial : 0; }
int32_t SerialOf(const LocationDef* location) { return location ? location->serial : 0; }
int32_t SerialOf(const ValueDef* value) { return value ? value->serial : 0; }
int32_t MetaSerialOf(const MetaValueDef* group) { return group ? group->metaSerial : 0; }

// The suspects in the order the block keeps them.
std::vector<const Suspect*> SuspectsInOrder(const SuspectPage& page) {
    // Revealed suspects go first, then hidden ones. The place in the list does not tell the reader
    // which is which; each record carries its own revealed flag.
    std::vector<const Suspect*> suspects(page.Revealed().begin(), page.Revealed().end());
    suspects.insert(suspects.end(), page.Hidden().begin(), page.Hidden().end());
    return suspects;
}

std::vector<const Perpetrator*> PerpsInOrder(const InfoPage& page) {
    std::vector<const Perpetrator*> perps(page.Discovered().begin(), page.Discovered().end());
    perps.insert(perps.end(), page.Undiscovered().begin(), page.Undiscovered().end());
    return perps;
}

// Relies on the clue kinds being numbered without gaps between these two constants. A kind added
// outside them would be written by WriteClues and then refused by ReadClues.
bool IsClueKind(int32_t type) { return type >= CLUE_KIND_NEW_SUSPECT && type <= CLUE_KIND_LAB_PENDING; }

bool IsPortraitCell(int32_t cell) {
    // The limit is the smaller of the cells in the loaded sheet and the portrait count; without a
    // sheet the count alone decides. A sheet of 4 rows and 5 columns allows at most cells 0 to 19.
    const int cells = SUSPECT_PORTRAITS != nullptr ? SUSPECT_PORTRAITS->Rows() * SUSPECT_PORTRAITS->Columns() : Suspect::kPortraitCount;
    return cell >= 0 && cell < std::min(cells, int(Suspect::kPortraitCount));
}

} // namespace

// ---------------------------------------------------------------- map

bool CaseSerializer::WriteMap(SaveFile& file, const CityMap* map) {
    if (map == nullptr) return false;
    // The crime scene comes first, then the other shown markers; a map without a crime scene
    // writes none (id 0) in its place.
    std::vector<const MapLocation*> markers = {map->CrimeScene()};
    // The first slot is filled even when the crime scene is null, because ReadMap treats the
    // record at index 0 as the crime scene.
    markers.insert(markers.end(), map->ShownMarkers().begin(), map->ShownMarkers().end());
    const int32_t count = int32_t(markers.size());
    const bool written = WriteBlock(file, true, "Error writing map block.", [&] {
        // Eight bytes for each marker and eight for the current id and the count: a crime scene
        // with five other markers takes 8 * 6 + 8 = 56.
        file.BeginBlock(SAVE_BLOCK_MAP, 8 * count + 8);
        file.WriteInt32(map->GetCurrentLocation() ? map->GetCurrentLocation()->MarkerId() : 0);
        file.WriteInt32(count);
        for (const MapLocation* marker : markers) {
            file.WriteInt32(marker ? marker->MarkerId() : 0);
            file.WriteInt32(marker ? marker->SceneIndex() : 0);
        }
    });
    // The scenes block is written only after the map block has succeeded. If the second one fails
    // the method returns false although the map block has been completed.
    if (!written) return false;
    // The scene index names a scene only for points with linked locations; the others drew
    // theirs from every location, so their scene and name are kept as they are.
    return WriteBlock(file, true, "Error writing map block.", [&] {
        int32_t length = 4;
        // Nine bytes are the id, the scene serial and the one extra byte of the name. A missing
        // marker writes an empty name, so it still costs nine.
        for (const MapLocation* marker : markers) length += 9 + (marker ? Length(marker->GetName()) : 0);
        file.BeginBlock(SAVE_BLOCK_MAP_SCENES, length);
        file.WriteInt32(count);
        for (const MapLocation* marker : markers) {
            file.WriteInt32(marker ? marker->MarkerId() : 0);
            file.WriteInt32(marker ? SerialOf(marker->Scene()) : 0);
            file.WriteString(marker ? marker->GetName() : std::string());
        }
    });
}

bool CaseSerializer::ReadMap(SaveFile& file, CityMap* map) {
    if (map == nullptr) return false;
    const bool read = ReadBlock(file, SAVE_BLOCK_MAP, "Error reading map block.", "", [&] {
        const int32_t currentId = file.ReadInt32();
        const int32_t count = ReadCount(file);
        std::vector<MapLocation*> shown;
        // AtEnd ends the loop when the block holds fewer records than its count says, and the
        // Overrun test inside drops a record that was cut in the middle.
        for (int32_t i = 0; i < count && !file.AtEnd(); ++i) {
            const int32_t id = file.ReadInt32();
            const int32_t index = file.ReadInt32();
            if (file.Overrun()) break;
            // Id 0 is accepted only in the first slot. In a later one it is looked up like any
            // other id, and the block fails if no marker has it.
            if (i == 0 && id == 0) {  // saved without a crime scene
                map->SetCrimeScene(nullptr);
                continue;
            }
            MapLocation* marker = map->FindMarker(id);
            if (!marker) throw CorruptFile("(Save file corrupt) unable to find map location in map block");
            marker->AssignScene(index);
            if (i == 0) map->SetCrimeScene(marker);
            else shown.push_back(marker);
        }
        // An unknown current id does not fail the block, unlike an unknown marker in the list: the
        // lookup's result is passed on untested. Both calls wait until the whole list has been
        // read.
        map->SetCurrentLocation(map->FindMarker(currentId));
        map->RestoreShownMarkers(shown);
    });
    if (!read) return false;
    // Files written before the scenes were kept have no such block: their free points keep the
    // scenes just drawn. A damaged one is passed over the same way.
    if (file.FindBlock(SAVE_BLOCK_MAP_SCENES) == SaveFile::Search::Found) {
        // Read without ReadCount, whose exception would have no handler here outside ReadBlock. A
        // negative count simply skips the loop.
        const int32_t count = file.ReadInt32();
        for (int32_t i = 0; i < count && !file.AtEnd(); ++i) {
            const int32_t id = file.ReadInt32();
            const int32_t serial = file.ReadInt32();
            const std::string name = file.ReadString();
            if (file.Overrun()) break;
            MapLocation* marker = map->FindMarker(id);
            LocationDef* scene = CaseData().FindLocationBySerial(serial);
            // Replaces the scene that AssignScene gave above and hands the marker's present index
            // back in. An entry whose marker or location is unknown is skipped, and that marker
            // keeps what it has.
            if (marker && scene) marker->RestoreScene(scene, name, marker->SceneIndex());
        }
    }
    // Reached whether or not the scenes block was found, so the file is unbound on this path as
    // ReadBlock does on its own.
    file.Unbound();
    return true;
}

// ---------------------------------------------------------------- crime information

bool CaseSerializer::WriteCrimeInfo(SaveFile& file, const CaseFile* caseFile) {
    return WriteBlock(file, caseFile != nullptr, "Error saving crime info", [&] {
        const std::string& address = caseFile->CrimeSceneAddress();
        const std::string intro = caseFile->IntroText();
        // The texts are fetched once and held, so the lengths announced in BeginBlock are those of
        // the very strings written below.
        const std::string summary = caseFile->SummaryText();
        // Eleven is two serials of four bytes and one extra byte for each of three strings. Texts
        // of 10, 100 and 50 bytes give a block of 171.
        file.BeginBlock(SAVE_BLOCK_CRIME_INFO, Length(address) + Length(intro) + Length(summary) + 11);
        file.WriteInt32(SerialOf(caseFile->Crime()));
        file.WriteInt32(SerialOf(caseFile->CrimeLocation()));
        file.WriteString(address);
        file.WriteString(intro);
        file.WriteString(summary);
    });
}

bool CaseSerializer::ReadCrimeInfo(SaveFile& file, CaseFile* caseFile) {
    if (caseFile == nullptr) return false;
    return ReadBlock(file, SAVE_BLOCK_CRIME_INFO, "Error reading case info block.", "", [&] {
        const int32_t crimeSerial = file.ReadInt32();
        const int32_t locationSerial = file.ReadInt32();
        const std::string address = file.ReadString();
        const std::string intro = file.ReadString();
        const std::string summary = file.ReadString();
        const CaseDatabase& data = caseFile->Data();
        // 0 is no record at all: a case data without locations gives a case without a scene.
        CrimeDef* crime = crimeSerial != 0 ? data.FindCrimeBySerial(crimeSerial) : nullptr;
        LocationDef* location = locationSerial != 0 ? data.FindLocationBySerial(locationSerial) : nullptr;
        // Both lookups are checked before the first setter, so an unknown serial leaves the case
        // file as it was.
        if ((crimeSerial != 0 && !crime) || (locationSerial != 0 && !location))
            throw CorruptFile("(Save file corrupt) Unknown Crime type or location in crime info block");
        caseFile->SetCrime(crime);
        caseFile->SetCrimeLocation(location);
        caseFile->SetCrimeSceneAddress(address);
        // The two texts live on the info page; a case file without one still takes the crime,
        // location and address.
        if (InfoPage* info = caseFile->GetInfoPage()) {
            info->SetIntroduction(intro);
            info->SetSummary(summary);
        }
    });
}

// ---------------------------------------------------------------- suspects

bool CaseSerializer::WriteSuspects(SaveFile& file, const SuspectPage* page) {
    return WriteBlock(file, page != nullptr, "Error saving suspects", [&] {
        const std::vector<const Suspect*> suspects = SuspectsInOrder(*page);
        int32_t length = 4;
        // Nineteen is two extra string bytes, the gender byte, four flags and three integers; an
        // attribute record is five integers, or 20 bytes. "Ann" "Lee" with two attributes takes 3
        // + 3 + 19 + 40 = 65. A field added below must be added to this sum and to ReadSuspects in
        // the same place.
        for (const Suspect* s : suspects)
            length += Length(s->mFirstName) + Length(s->mLastName) + 19 + 20 * int32_t(s->AttributeValues().size());
        file.BeginBlock(SAVE_BLOCK_SUSPECTS, length);
        file.WriteInt32(int32_t(suspects.size()));
        for (const Suspect* s : suspects) {
            file.WriteString(s->mFirstName);
            file.WriteString(s->mLastName);
            file.WriteByte(int8_t(s->mGender));
            file.WriteBool(s->mIsPerpetrator);
            file.WriteBool(s->mRevealed);
            file.WriteBool(s->mAlibi);
            file.WriteBool(s->mInterrogable);
            file.WriteInt32(s->mPortraitCell);
            file.WriteInt32(s->mSerial);
            file.WriteInt32(int32_t(s->AttributeValues().size()));
            for (const auto& record : s->AttributeValues()) {
                file.WriteInt32(record->mAttribute ? record->mAttribute->serial : 0);
                file.WriteInt32(SerialOf(record->mValue));
                file.WriteInt32(SerialOf(record->mAlternateValue));
                file.WriteInt32(record->mNumber);
                file.WriteInt32(record->mState);
            }
        }
    });
}

bool CaseSerializer::ReadSuspects(SaveFile& file, SuspectPage* page) {
    if (page == nullptr) return false;
    // The page is touched only after ReadBlock succeeds. A throw discards every suspect made here,
    // while a cut-off block counts as success and keeps the finished ones.
    std::vector<std::unique_ptr<Suspect>> made;  // deleted again unless the whole block reads
    const bool read = ReadBlock(file, SAVE_BLOCK_SUSPECTS, "Error reading suspects block.", "suspect - ", [&] {
        const CaseDatabase& data = page->Data();
        const int32_t count = ReadCount(file);
        for (int32_t i = 0; i < count && !file.AtEnd(); ++i) {
            auto suspect = std::make_unique<Suspect>(page);
            suspect->mFirstName = file.ReadString();
            suspect->mLastName = file.ReadString();
            const int32_t gender = file.ReadByte();
            suspect->mIsPerpetrator = file.ReadBool();
            suspect->mRevealed = file.ReadBool();
            suspect->mAlibi = file.ReadBool();
            suspect->mInterrogable = file.ReadBool();
            const int32_t cell = file.ReadInt32();
            const int32_t serial = file.ReadInt32();
            const int32_t values = ReadCount(file);
            // Has to precede the range checks: fields beyond the end hold no saved data, and
            // testing them would report a cut-off file as a damaged one.
            if (file.Overrun()) break;  // cut off: the records before it are kept
            if (gender < Suspect::GENDER_FEMALE || gender > Suspect::GENDER_UNSET || !IsPortraitCell(cell))
                throw DamagedFile();
            suspect->mGender = gender;
            suspect->mPortraitImage = SUSPECT_PORTRAITS;
            suspect->mPortraitCell = cell;
            suspect->mSerial = serial;
            bool cut = false;
            // This loop has no AtEnd test; the Overrun test below stops it when the count is
            // larger than the block.
            for (int32_t v = 0; v < values; ++v) {
                const int32_t attributeSerial = file.ReadInt32();
                const int32_t valueSerial = file.ReadInt32();
                const int32_t alternateSerial = file.ReadInt32();
                const int32_t number = file.ReadInt32();
                const int32_t state = file.ReadInt32();
                // The break leaves only the inner loop, so the flag carries the news to the outer
                // one. The suspect is then dropped whole rather than kept with part of its
                // attributes.
                if ((cut = file.Overrun())) break;
                AttributeDef* attribute = data.FindAttributeBySerial(attributeSerial);
                if (!attribute) throw CorruptFile("(Save file corrupt)Invalid Attribute Info ID");
                ValueDef* value = attribute->FindValueBySerial(valueSerial);
                ValueDef* alternate = attribute->FindValueBySerial(alternateSerial);
                // The value may be missing for an attribute that is not enumerated, which is
                // described by its number instead. The alternate may be missing too, unless the
                // state says that it is the one known.
                if (state < SuspectAttributeValue::STATE_UNKNOWN || state > SuspectAttributeValue::STATE_ALTERNATE ||
                    (state == SuspectAttributeValue::STATE_ALTERNATE && !alternate) ||
                    (attribute->type == ATTRIBUTE_ENUMERATED && !value))
                    throw CorruptFile("(Save file corrupt)Inconsistancies found in suspect attribute");
                auto record = std::make_unique<SuspectAttributeValue>(suspect.get(), attribute);
                record->mValue = value;
                record->mAlternateValue = alternate;
                record->mNumber = number;
                record->mState = state;
                // The texts are not in the file but worked out again: the value's name if there is
                // one, otherwise the formatted number.
                record->mShownText = value ? value->name : FormatAttributeValue(number, attribute);
                // The known text follows the state: the alternate's name, or the shown text when
                // the true value is known. In the unknown state it is left as the new record has
                // it.
                if (state == SuspectAttributeValue::STATE_ALTERNATE) record->mKnownText = alternate->name;
                else if (state == SuspectAttributeValue::STATE_KNOWN) record->mKnownText = record->mShownText;
                suspect->AdoptAttributeValue(std::move(record));
            }
            if (cut) break;
            made.push_back(std::move(suspect));
        }
    });
    if (!read) return false;
    // release() passes ownership to the page. The page is laid out and the selection cleared once,
    // after the last suspect is in.
    for (auto& suspect : made) page->AdoptSuspect(suspect.release());
    page->Repaginate();
    page->SelectSuspect(nullptr);
    return true;
}

// ---------------------------------------------------------------- perpetrators

bool CaseSerializer::WritePerps(SaveFile& file, const InfoPage* page) {
    return WriteBlock(file, page != nullptr, "Error saving perps", [&] {
        const std::vector<const Perpetrator*> perps = PerpsInOrder(*page);
        int32_t length = 4;
        // Seventeen is the suspect serial, the name's extra byte, four flags, the reserved integer
        // and the clue count; a clue adds three integers. A perpetrator named "Perp 2" with three
        // clues takes 6 + 17 + 36 = 59.
        for (const Perpetrator* p : perps) length += Length(p->mName) + 17 + 12 * int32_t(p->AttributeClues().size());
        file.BeginBlock(SAVE_BLOCK_PERPS, length);
        file.WriteInt32(int32_t(perps.size()));
        for (const Perpetrator* p : perps) {
            file.WriteInt32(p->mSuspect ? p->mSuspect->mSerial : 0);
            file.WriteString(p->mName);
            file.WriteBool(p->mDiscovered);
            file.WriteBool(p->mGenderGiven);
            file.WriteBool(p->mDnaOnFile);
            file.WriteBool(p->mIdentified);
            file.WriteInt32(0);  // reserved
            file.WriteInt32(int32_t(p->AttributeClues().size()));
            for (const auto& clue : p->AttributeClues()) {
                file.WriteInt32(clue->mAttribute ? clue->mAttribute->serial : 0);
                file.WriteInt32(MetaSerialOf(clue->mChosenGroup));
                file.WriteInt32(clue->mState);
            }
        }
    });
}

bool CaseSerializer::ReadPerps(SaveFile& file, InfoPage* page, SuspectPage* suspects) {
    if (page == nullptr || suspects == nullptr) return false;
    // The name and the identified flag wait beside the perpetrator because they are applied only
    // when it is put on the page.
    struct Made {
        std::unique_ptr<Perpetrator> perpetrator;
        std::string name;
        bool identified;
    };
    std::vector<Made> made;  // deleted again unless the whole block reads
    const bool read = ReadBlock(file, SAVE_BLOCK_PERPS, "Error reading perp block.", "", [&] {
        const int32_t count = ReadCount(file);
        for (int32_t i = 0; i < count && !file.AtEnd(); ++i) {
            const int32_t suspectSerial = file.ReadInt32();
            std::string name = file.ReadString();
            const bool discovered = file.ReadBool();
            const bool genderGiven = file.ReadBool();
            const bool dnaOnFile = file.ReadBool();
            const bool identified = file.ReadBool();
            // The value is dropped but its four bytes must be read, or the clue count would be
            // taken from them.
            file.ReadInt32();  // reserved
            const int32_t clues = ReadCount(file);
            if (file.Overrun()) break;
            // Perpetrators point at suspects already on the page, so a suspect not yet read back
            // makes this fail as a corrupt file.
            Suspect* suspect = suspects->FindSuspectBySerial(suspectSerial);
            if (!suspect) throw CorruptFile("(Save file corrupt) Could not locate suspect for perp");
            // Also refuses a suspect that had a perpetrator before this read began.
            if (suspect->mPerpetrator) throw DamagedFile();  // one suspect, two perpetrators
            auto perpetrator = std::make_unique<Perpetrator>(suspect, page);
            perpetrator->mDiscovered = discovered;
            perpetrator->mGenderGiven = genderGiven;
            perpetrator->mDnaOnFile = dnaOnFile;
            bool cut = false;
            for (int32_t c = 0; c < clues; ++c) {
                const int32_t attributeSerial = file.ReadInt32();
                const int32_t groupSerial = file.ReadInt32();
                const int32_t state = file.ReadInt32();
                if ((cut = file.Overrun())) break;
                // Clues are looked up, not created: the new perpetrator must already hold one for
                // the attribute, and the file supplies only its group and state.
                PerpAttributeClue* clue = perpetrator->FindAttributeClue(attributeSerial);
                if (!clue) throw CorruptFile("(Save file corrupt) Perp Attribute not found");
                // An unknown group serial gives null here and is not an error by itself;
                // RestoreAttributeClue judges the group and state together.
                MetaValueDef* group = clue->mAttribute ? clue->mAttribute->FindMetaValueBySerial(groupSerial) : nullptr;
                if (!perpetrator->RestoreAttributeClue(clue, group, state))
                    throw CorruptFile("(Save file corrupt) Inconsistancies in Perp attribute block");
            }
            if (cut) break;
            made.push_back({std::move(perpetrator), std::move(name), identified});
        }
    });
    if (!read) return false;
    for (Made& m : made) {
        Perpetrator* perpetrator = m.perpetrator.release();
        // DNA is only switched on here: one perpetrator with DNA on file is enough, and the others
        // do not switch it off again.
        if (perpetrator->mDnaOnFile) suspects->SetDnaAvailable(true);
        // Identification is replayed with the perpetrator's own suspect, before the page receives
        // it. The saved name is set last, after DiscoverPerp, so that it is the one that stays.
        if (m.identified) perpetrator->TryIdentify(perpetrator->mSuspect);
        page->AddPerp(perpetrator, !perpetrator->mDiscovered);
        if (perpetrator->mDiscovered) {
            page->DiscoverPerp(perpetrator);
            // Discovering numbers it afresh; the name it had ("Perp 2", or the full name once
            // identified) is the one saved.
            perpetrator->mName = m.name;
        }
    }
    // Layout and selection wait until the last perpetrator has been added, since adding and
    // discovering change the page's lists.
    page->LayoutPerps();
    page->SelectPerp(nullptr);
    return true;
}

// ---------------------------------------------------------------- perpetrator clues

bool CaseSerializer::WritePerpClues(SaveFile& file, const InfoPage* page) {
    return WriteBlock(file, page != nullptr, "Error saving perp clues", [&] {
        const auto& given = page->Given();
        const auto& pool = page->Pool();
        // Two counts, then two lists with no mark between them. Three given and five pool clues
        // take 4 * 8 + 8 = 40 bytes.
        file.BeginBlock(SAVE_BLOCK_PERP_CLUES, 4 * int32_t(given.size() + pool.size()) + 8);
        file.WriteInt32(int32_t(given.size()));
        file.WriteInt32(int32_t(pool.size()));
        for (const ClueDef* clue : given) file.WriteInt32(clue ? clue->serial : 0);
        for (const ClueDef* clue : pool) file.WriteInt32(clue ? clue->serial : 0);
    });
}

bool CaseSerializer::ReadPerpClues(SaveFile& file, InfoPage* page) {
    if (page == nullptr) return false;
    return ReadBlock(file, SAVE_BLOCK_PERP_CLUES, "Error reading perp clue block.", "", [&] {
        const CaseDatabase& data = page->Data();
        // Held in 64 bits because the sum of two large 32-bit counts could overflow in the loop
        // test.
        const int64_t given = ReadCount(file);
        const int64_t pool = ReadCount(file);
        for (int64_t i = 0; i < given + pool && !file.AtEnd(); ++i) {
            const int32_t serial = file.ReadInt32();
            if (file.Overrun()) break;
            ClueDef* clue = data.FindValueClueBySerial(serial);
            if (!clue) throw CorruptFile("(Save file corrupt) Unable to locate perp clue");
            // The first count alone splits the run: with 3 given and 5 in the pool, entries 0 to 2
            // are given and 3 to 7 belong to the pool.
            if (i < given) {
                page->AddGivenClue(clue);
                // The note is rebuilt from the clue's text in the case data, as the block keeps
                // only serials. Pool clues add no note.
                page->AppendNote(clue->text);
            } else {
                page->AddPoolClue(clue);
            }
        }
    });
}

// ---------------------------------------------------------------- clues

bool CaseSerializer::WriteClues(SaveFile& file, const CluePage* page) {
    return WriteBlock(file, page != nullptr, "Error saving clues", [&] {
        // In the order they came, whatever the page is sorted by: the reader numbers them by
        // their order in the file, so the numbers come back as they were.
        std::vector<const Clue*> clues(page->Clues().begin(), page->Clues().end());
        // Sorts a copy of the pointers, so saving does not disturb the order the player sees on
        // the page.
        std::stable_sort(clues.begin(), clues.end(), CompareCluesByNumber);
        int32_t length = 4;
        // Five is the text's extra byte and the type: a text of 20 bytes adds 25.
        for (const Clue* clue : clues) length += Length(clue->Text()) + 5;
        file.BeginBlock(SAVE_BLOCK_CLUES, length);
        file.WriteInt32(int32_t(clues.size()));
        for (const Clue* clue : clues) {
            file.WriteString(clue->Text());
            file.WriteInt32(clue->Type());
        }
    });
}

bool CaseSerializer::ReadClues(SaveFile& file, CluePage* page) {
    if (page == nullptr) return false;
    // Clues are collected first and added after the block has been read, so a bad kind in the last
    // record leaves the page without any of them.
    std::vector<std::unique_ptr<Clue>> made;
    const bool read = ReadBlock(file, SAVE_BLOCK_CLUES, "Error reading clue block.", "", [&] {
        const int32_t count = ReadCount(file);
        for (int32_t i = 0; i < count && !file.AtEnd(); ++i) {
            std::string text = file.ReadString();
            const int32_t type = file.ReadInt32();
            // A clue cut in the middle is dropped before its type is tested; those already
            // collected are still added.
            if (file.Overrun()) break;
            if (!IsClueKind(type)) throw DamagedFile();
            made.push_back(std::make_unique<Clue>(type, text));
        }
    });
    if (!read) return false;
    // The page takes ownership, and adding in file order is what gives the clues their old numbers
    // back.
    for (auto& clue : made) page->AddClue(clue.release());
    page->Repaginate();
    page->SelectClue(nullptr);
    return true;
}

} // namespace Sexy
