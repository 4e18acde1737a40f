#include "investigation/casefile/PerpAttributeClue.h"

#include <algorithm>

#include "framework/util/Random.h"
#include "investigation/CaseDatabase.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/ClueMacros.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/SuspectAttributeValue.h"

namespace Sexy {

namespace {

ClueDef* PickFrom(const std::vector<ClueDef*>& clues) {
    return clues.empty() ? nullptr : clues[NextRandom() % clues.size()];
}

bool IsEnumerated(const AttributeDef* attribute) { return attribute && attribute->type == ATTRIBUTE_ENUMERATED; }

} // namespace

PerpAttributeClue::PerpAttributeClue(Perpetrator* perpetrator, const SuspectAttributeValue& record)
    : mPerpetrator(perpetrator), mAttribute(record.mAttribute), mNumber(record.mNumber), mValue(record.mValue) {
    mShownText = record.mShownText;
    if (!mAttribute) return;
    if (mAttribute->type == ATTRIBUTE_NUMERIC) {
        for (const auto& group : mAttribute->metaValues) {
            const bool aboveMin = group->min < 0 || mNumber >= group->min;
            const bool belowMax = group->max < 0 || mNumber <= group->max;
            if (aboveMin && belowMax) mCandidates.push_back(group.get());
        }
    } else if (mAttribute->type == ATTRIBUTE_ENUMERATED && mValue) {
        mShownText = mValue->name;
        for (const auto& group : mAttribute->metaValues)
            if (std::find(group->values.begin(), group->values.end(), mValue) != group->values.end())
                mCandidates.push_back(group.get());
    }
}

ClueDef* PerpAttributeClue::Reveal() {
    if (!mAttribute) return nullptr;
    if (mState == STATE_NOTHING_GIVEN) {
        const bool enumerated = IsEnumerated(mAttribute);
        const bool exact = (enumerated && NextRandom() % 2 == 0) || mCandidates.empty();
        if (exact) {
            // A numeric value, or one the data left without a value, keeps the text it has.
            if (enumerated && mValue) mShownText = mValue->name;
            mState = STATE_DONE;
        } else {
            mChosenGroup = mCandidates[NextRandom() % mCandidates.size()];
            mShownText = mChosenGroup->name;
            mState = enumerated ? STATE_GROUP_GIVEN : STATE_DONE;
        }
        return PickFrom(mAttribute->cluesOfType7);
    }
    if (mState == STATE_GROUP_GIVEN) {
        mPreviousShownText = mShownText;
        if (mValue) mShownText = mValue->name;
        mState = STATE_DONE;
        return PickFrom(mAttribute->cluesOfType8);
    }
    return nullptr;
}

Clue* PerpAttributeClue::MakeClue() {
    const ClueDef* clue = Reveal();
    std::string text;
    if (clue) {
        text = ExpandClueMacros(clue->text, {{"%PI", mPerpetrator ? mPerpetrator->mName : std::string()},
                                             {"%AN", mAttribute ? mAttribute->name : std::string()},
                                             {"%V1", mShownText},
                                             {"%V2", mPreviousShownText}});
    } else {
        text = "Perp Info Clue:\n" + DetailLine();
    }
    return new Clue(CLUE_KIND_PERP_INFO, text);
}

std::string PerpAttributeClue::DetailLine() const {
    if (!mAttribute) return {};
    if (!mAttribute->required && mState == STATE_NOTHING_GIVEN) return {};
    return mAttribute->name + ": " + (mState != STATE_NOTHING_GIVEN ? mShownText : std::string());
}

bool PerpAttributeClue::Restore(MetaValueDef* group, int32_t state) {
    if (state < STATE_NOTHING_GIVEN || state > STATE_GROUP_GIVEN) return false;
    if (state == STATE_GROUP_GIVEN && !group) return false;
    mChosenGroup = group;
    mState = state;
    if (group && state != STATE_NOTHING_GIVEN) {
        // A group given, or a numeric value told by its range.
        if (state == STATE_GROUP_GIVEN || !IsEnumerated(mAttribute)) mShownText = group->name;
    } else if (state == STATE_DONE && mAttribute && mAttribute->type == ATTRIBUTE_NUMERIC) {
        // A number in no range was told exactly, as the suspect's value reads.
        mShownText = FormatAttributeValue(mNumber, mAttribute);
    }
    return true;
}

} // namespace Sexy
