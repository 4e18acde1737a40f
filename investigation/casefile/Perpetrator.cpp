#include "investigation/casefile/Perpetrator.h"

#include <algorithm>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "investigation/CaseDatabase.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/ClueMacros.h"
#include "investigation/casefile/DetailLine.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/PerpAttributeClue.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "res/Res.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

namespace {

void TintFor(Graphics* g, int alpha) {
    if (alpha >= 255) return;
    g->SetColor(Color(255, 255, 255, alpha));
    g->SetTintImages(true);
}

} // namespace

Perpetrator::Perpetrator(Suspect* suspect, InfoPage* page)
    : mPage(page), mPortraitImage(SUSPECT_SPECIAL), mSuspect(suspect) {
    SetPortrait(0, SUSPECT_SPECIAL);
    SetClip(false);
    if (!suspect) return;
    suspect->mPerpetrator = this;
    for (const auto& record : suspect->AttributeValues()) {
        if (!record->mAttribute || !record->mAttribute->allowClue) continue;
        mClues.push_back(std::make_unique<PerpAttributeClue>(this, *record));
        mOpen.push_back(mClues.back().get());
    }
}

Perpetrator::~Perpetrator() {
    if (mSuspect && mSuspect->mPerpetrator == this) mSuspect->ForgetPerpetrator();
}

PerpAttributeClue* Perpetrator::FindAttributeClue(int32_t attributeSerial) const {
    for (const auto& clue : mClues)
        if (clue->mAttribute && clue->mAttribute->serial == attributeSerial) return clue.get();
    return nullptr;
}

bool Perpetrator::RestoreAttributeClue(PerpAttributeClue* clue, MetaValueDef* group, int32_t state) {
    if (!clue || !clue->Restore(group, state)) return false;
    if (!clue->IsOpen()) mOpen.erase(std::remove(mOpen.begin(), mOpen.end(), clue), mOpen.end());
    return true;
}

void Perpetrator::SetPortrait(int cell, Image* image) {
    mPortraitCell = cell;
    mPortraitImage = image;
    if (image) Resize(mX, mY, image->CellWidth(), image->CellHeight());
}

bool Perpetrator::TryIdentify(Suspect* suspect) {
    if (!suspect || suspect != mSuspect) return false;
    mIdentified = true;
    suspect->mCharged = true;
    mName = suspect->FullName();
    SetPortrait(suspect->mPortraitCell, suspect->mPortraitImage);
    if (mPage) mPage->CloseForClues(this);
    return true;
}

bool Perpetrator::HasCluesLeft() const { return !mOpen.empty() || !mGenderGiven; }

int Perpetrator::CountCluesLeft() const { return (mGenderGiven ? 0 : 1) + int(mOpen.size()); }

Clue* Perpetrator::MakePerpClue(const CaseDatabase& db) {
    if (!HasCluesLeft()) return nullptr;
    const bool attributeRoll = NextRandom() % 100 <= 80;
    if ((attributeRoll || mGenderGiven) && !mOpen.empty()) {
        const size_t index = NextRandom() % mOpen.size();
        PerpAttributeClue* record = mOpen[index];
        Clue* clue = record->MakeClue();
        if (!record->IsOpen()) mOpen.erase(mOpen.begin() + std::ptrdiff_t(index));
        return clue;
    }
    return MakeGenderClue(db);
}

Clue* Perpetrator::MakeGenderClue(const CaseDatabase& db) {
    std::string text;
    if (!db.PerpInfoClues.empty())
        text = ExpandPerpTemplate(this, db.PerpInfoClues[NextRandom() % db.PerpInfoClues.size()]);
    else
        text = mName + " Gender:" + GenderName();
    mGenderGiven = true;
    return new Clue(CLUE_KIND_PERP_INFO, text);
}

std::string Perpetrator::GenderName() const {
    return mSuspect && mSuspect->mGender == Suspect::GENDER_MALE ? "Male" : "Female";
}

int Perpetrator::DrawDetails(const Font* font, Graphics* g, int x, int y, const Color& nameColor,
                             const Color& labelColor, const Color& valueColor) const {
    if (!font) return 0;
    g->SetFont(font);
    int baseline = y + font->Height();
    int height = font->Height();
    g->SetColor(nameColor);
    g->DrawString(mName, x, baseline);
    baseline += font->LineSpacing();
    height += font->LineSpacing();
    DrawDetailLine(g, font, "Gender:" + (mGenderGiven ? GenderName() : std::string()), x, baseline, labelColor,
                   valueColor);
    for (const auto& clue : mClues) {
        const std::string line = clue->DetailLine();
        if (line.empty()) continue;
        baseline += font->LineSpacing();
        height += font->LineSpacing();
        DrawDetailLine(g, font, line, x, baseline, labelColor, valueColor);
    }
    return height;
}

void Perpetrator::Draw(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    TintFor(g, alpha);
    if (mPortraitImage) g->DrawCell(mPortraitImage, 0, 0, mPortraitCell);
    if (mIdentified && SUSPECT_STAMPS)
        g->DrawCell(SUSPECT_STAMPS, mWidth / 2 - SUSPECT_STAMPS->CellWidth() / 2,
                    mHeight / 2 - SUSPECT_STAMPS->CellHeight() / 2, Suspect::STAMP_CHARGED);
}

void Perpetrator::MouseEnter() {
    if (mPage) mPage->SelectPerp(this);
}

void Perpetrator::ButtonHovered(int id) {
    if (id == 0 && mPage) mPage->SelectPerp(this);
}

std::string ExpandPerpTemplate(const Perpetrator* perpetrator, const ClueDef* clue) {
    if (!clue) return "No Clue Text";
    const bool male = perpetrator && perpetrator->mSuspect && perpetrator->mSuspect->mGender == Suspect::GENDER_MALE;
    return ExpandClueMacros(clue->text, {{"%PI", perpetrator ? perpetrator->mName : std::string()},
                                         {"%GN", male ? "male" : "female"}});
}

} // namespace Sexy
