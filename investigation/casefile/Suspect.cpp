#include "investigation/casefile/Suspect.h"

#include <algorithm>

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/ClueMacros.h"
#include "investigation/casefile/DetailLine.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/RandomDistributions.h"

namespace Sexy {

namespace {

int32_t gNextSuspectSerial = 1;

// Enumerated draws give up on chance after this many and take the first free value.
constexpr int kMaxValueDraws = 1000;
// An attribute listed more often than this for one suspect adds nothing but draws.
constexpr int kMaxPermutations = 100;

const char* const kRaceNames[] = {"African American", "Caucasian", "Asian American", "Hispanic American"};

void TintFor(Graphics* g, int alpha) {
    if (alpha >= 255) return;
    g->SetColor(Color(255, 255, 255, alpha));
    g->SetTintImages(true);
}

} // namespace

Suspect::Suspect(SuspectPage* page)
    : mPage(page),
      mPortraitImage(SUSPECT_SPECIAL),
      mSerial(gNextSuspectSerial++),
      mFont(page ? page->PageFont() : FONT_OCRA_8) {
    if (SUSPECT_SPECIAL) Resize(0, 0, SUSPECT_SPECIAL->CellWidth(), SUSPECT_SPECIAL->CellHeight());
    SetDoFinger(true);
    // The names are drawn below the portrait.
    SetClip(false);
}

Suspect::~Suspect() {
    if (mPerpetrator) mPerpetrator->ForgetSuspect();
}

SuspectAttributeValue* Suspect::AddAttributeValue(AttributeDef* attribute, bool known) {
    auto record = std::make_unique<SuspectAttributeValue>(this, attribute);
    GenerateAttributeValue(record.get(), known);
    return AdoptAttributeValue(std::move(record));
}

SuspectAttributeValue* Suspect::AdoptAttributeValue(std::unique_ptr<SuspectAttributeValue> record) {
    SuspectAttributeValue* kept = record.get();
    kept->mSuspect = this;
    mValues.push_back(std::move(record));
    if (kept->mState != SuspectAttributeValue::STATE_KNOWN) mUnknown.push_back(kept);
    return kept;
}

void Suspect::GenerateAttributeValue(SuspectAttributeValue* record, bool known) {
    AttributeDef* attribute = record ? record->mAttribute : nullptr;
    if (!attribute) return;
    record->mShownText.clear();
    record->mKnownText.clear();
    const bool female = mGender == GENDER_FEMALE;
    if (attribute->type == ATTRIBUTE_NUMERIC) {
        const std::string name = ToLowerCopy(attribute->name);
        if (name == "height") {
            record->mNumber = int32_t(RandomHeight(female));
        } else if (name == "weight") {
            const SuspectAttributeValue* height = FindAttributeValue("height");
            record->mNumber = int32_t(RandomWeight(female, height ? double(height->mNumber) : 150.0));
        } else if (attribute->max > attribute->min) {
            const uint32_t span = uint32_t(int64_t(attribute->max) - attribute->min);
            record->mNumber = int32_t(int64_t(attribute->min) + NextRandom() % span);
        } else {
            // An empty range has one value to give.
            record->mNumber = attribute->min;
        }
        record->mShownText = FormatAttributeValue(record->mNumber, attribute);
        if (NextRandom() % 100 < 50) {
            record->mState = SuspectAttributeValue::STATE_KNOWN;
            record->mKnownText = record->mShownText;
        }
    } else if (attribute->type == ATTRIBUTE_ENUMERATED) {
        // Without a value of its own left the record stays empty (the suspect builder never asks).
        if (!CanTakeValueOf(attribute)) return;
        const auto& values = attribute->values;
        ValueDef* chosen = nullptr;
        for (int draw = 0; draw < kMaxValueDraws && !chosen; ++draw) {
            ValueDef* value = values[NextRandom() % values.size()].get();
            if (value && !HasValue(record, value, attribute)) chosen = value;
        }
        for (size_t i = 0; i < values.size() && !chosen; ++i)
            if (!HasValue(record, values[i].get(), attribute)) chosen = values[i].get();
        record->mValue = chosen;
        record->mShownText = chosen->name;
        if (known) {
            record->mState = SuspectAttributeValue::STATE_KNOWN;
            record->mKnownText = record->mShownText;
        }
    }
    if (attribute->known && record->mState == SuspectAttributeValue::STATE_UNKNOWN) {
        record->mKnownText = record->mShownText;
        record->mState = SuspectAttributeValue::STATE_KNOWN;
    }
}

bool Suspect::HasValue(const SuspectAttributeValue* record, const ValueDef* value, const AttributeDef* attribute) const {
    for (const auto& other : mValues)
        if (other.get() != record && other->mAttribute == attribute && other->mValue == value) return true;
    return false;
}

bool Suspect::CanTakeValueOf(const AttributeDef* attribute) const {
    if (!attribute) return false;
    if (attribute->type != ATTRIBUTE_ENUMERATED) return true;
    for (const auto& value : attribute->values)
        if (!HasValue(nullptr, value.get(), attribute)) return true;
    return false;
}

SuspectAttributeValue* Suspect::FindAttributeValue(const std::string& attributeName) const {
    const std::string wanted = ToLowerCopy(attributeName);
    for (const auto& record : mValues)
        if (record->mAttribute && ToLowerCopy(record->mAttribute->name) == wanted) return record.get();
    return nullptr;
}

void Suspect::ApplyPortraitAppearance(int number) {
    if (SuspectAttributeValue* race = FindAttributeValue("Race")) {
        const int index = number < 40 ? (number % 20) / 5 : 1;
        race->SetValueByName(kRaceNames[index]);
    }
    if (SuspectAttributeValue* hair = FindAttributeValue("Hair")) {
        switch (number % 5) {
        case 0: hair->SetValueByName(NextRandom() % 2 == 0 ? "Light Brown Haired" : "Dark Brown Haired"); break;
        case 1: hair->SetValueByName("Blond Haired"); break;
        case 2: hair->SetValueByName("Black Haired"); break;
        case 3: hair->SetValueByName(NextRandom() % 2 == 0 ? "Light Red Haired" : "Dark Red Haired"); break;
        default: hair->SetValueByName("Bald"); break;
        }
    }
}

Clue* Suspect::MakeInfoClue() {
    if (mUnknown.empty()) return nullptr;
    const size_t index = NextRandom() % mUnknown.size();
    SuspectAttributeValue* record = mUnknown[index];
    Clue* clue = record->MakeClue();
    mUnknown.erase(mUnknown.begin() + std::ptrdiff_t(index));
    return clue;
}

std::string Suspect::PickName(const CaseDatabase& db) {
    const bool male = mGender == GENDER_MALE;
    const std::vector<std::string>& firsts = male ? db.MaleFirstNames : db.FemaleFirstNames;
    mFirstName = firsts.empty() ? (male ? "Danny" : "Debra") : firsts[NextRandom() % firsts.size()];
    mLastName = db.LastNames.empty() ? "De`fault" : db.LastNames[NextRandom() % db.LastNames.size()];
    return FullName();
}

void Suspect::SetExcluded(bool excluded) {
    mExcluded = excluded;
    if (!mPage) return;
    if (excluded)
        mPage->ExcludeSuspect(this);
    else
        mPage->IncludeSuspect(this);
}

void Suspect::DrawDetails(const Font* font, Graphics* g, int x, int y, const Color& nameColor, const Color& labelColor,
                          const Color& valueColor) const {
    if (!font) return;
    g->SetFont(font);
    int baseline = y + font->Height();
    g->SetColor(nameColor);
    g->DrawString(FullName(), x, baseline);
    baseline += font->LineSpacing();
    const char* gender = mGender == GENDER_MALE ? "Male" : mGender == GENDER_FEMALE ? "Female" : "Unknown";
    DrawDetailLine(g, font, std::string("Gender: ") + gender, x, baseline, labelColor, valueColor);
    for (const auto& record : mValues) {
        const std::string line = record->DetailLine();
        if (line.empty()) continue;
        baseline += font->LineSpacing();
        DrawDetailLine(g, font, line, x, baseline, labelColor, valueColor);
    }
}

void Suspect::DrawPortrait(Graphics* g, int alpha, int x, int y) const {
    TintFor(g, alpha);
    if (mPortraitImage) g->DrawCell(mPortraitImage, x, y, mPortraitCell);
}

int Suspect::StampCell() const {
    if (mCharged) return STAMP_CHARGED;
    if (mAlibi) return STAMP_ALIBI;
    if (mExcluded) return STAMP_EXCLUDED;
    return -1;
}

void Suspect::DrawStamp(Graphics* g, int alpha, int x, int y) const {
    const int cell = StampCell();
    if (cell < 0 || !SUSPECT_STAMPS) return;
    TintFor(g, alpha);
    g->DrawCell(SUSPECT_STAMPS, x, y, cell);
}

void Suspect::Draw(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    DrawPortrait(g, alpha, 0, 0);
    if (SUSPECT_STAMPS)
        DrawStamp(g, alpha, mWidth / 2 - SUSPECT_STAMPS->CellWidth() / 2, mHeight / 2 - SUSPECT_STAMPS->CellHeight() / 2);
    if (!mFont) return;
    g->SetTintImages(false);
    g->SetFont(mFont);
    g->SetColor(Color(112, 236, 103, alpha));
    const int centre = mWidth / 2;
    g->DrawString(mFirstName, centre - mFont->StringWidth(mFirstName) / 2, mHeight + mFont->Height() + 3);
    g->DrawString(mLastName, centre - mFont->StringWidth(mLastName) / 2,
                  mHeight + mFont->Height() + mFont->LineSpacing() + 3);
}

void Suspect::MouseEnter() {
    if (mPage) mPage->SelectSuspect(this);
}

void Suspect::MouseRelease(int x, int y) {
    // Only a release over the portrait opens the dialog; dragging off it cancels.
    if (!mPage || !Contains(x, y)) return;
    if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_DEFAULT_CLICK);
    mPage->OpenSuspectDialog(this);
}

int32_t PortraitGender(int number) { return number < 40 ? number / 20 : (number - 40) / 5; }

void BuildSuspect(const PlayerProfile& profile, Suspect* suspect, int number, const CaseDatabase& db) {
    if (!suspect) return;
    number = std::clamp(number, 0, Suspect::kPortraitCount - 1);
    suspect->mGender = PortraitGender(number);
    int budget = int(db.RequiredAttributes.size()) + profile.ExtraAttributeCount();
    int known = profile.KnownAttributeCount(budget);
    auto applies = [&](const AttributeDef* attribute) {
        return (attribute->gender == 2 || attribute->gender == suspect->mGender) && suspect->CanTakeValueOf(attribute);
    };
    for (const auto& attribute : db.RequiredAttributes) {
        if (budget <= 0) break;
        if (!applies(attribute.get())) continue;
        suspect->AddAttributeValue(attribute.get(), known > 0);
        --known;
        --budget;
    }
    std::vector<AttributeDef*> pool;
    for (const auto& attribute : db.OptionalAttributes)
        for (int i = 0; i < std::min(attribute->permutations, kMaxPermutations); ++i) pool.push_back(attribute.get());
    CRandShuffle(pool);
    for (AttributeDef* attribute : pool) {
        if (budget <= 0) break;
        if (!applies(attribute)) continue;
        suspect->AddAttributeValue(attribute, known > 0);
        --known;
        --budget;
    }
    suspect->mPortraitImage = SUSPECT_PORTRAITS;
    suspect->mPortraitCell = number;
    suspect->ApplyPortraitAppearance(number);
}

std::string ExpandSuspectTemplate(const Suspect* suspect, const ClueDef* clue) {
    if (!clue) return "No Clue Text";
    return ExpandClueMacros(clue->text, {{"%SN", suspect ? suspect->FullName() : std::string()}});
}

} // namespace Sexy
