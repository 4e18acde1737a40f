/*
 * Keeps two texts per record, the true one and the one the player knows, and turns the step from
 * one to the other into a clue. MakeClue calls Reveal, which copies the true text over the known
 * one and picks a template, then fills the template's macros from the updated texts. DetailLine
 * prints only the known text.
 */
#include "investigation/casefile/SuspectAttributeValue.h"

#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/ClueMacros.h"
#include "investigation/casefile/Suspect.h"

namespace Sexy {

namespace {

ClueDef* PickFrom(const std::vector<ClueDef*>& clues) {
    return clues.empty() ? nullptr : clues[NextRandom() % clues.size()];
}

} // namespace

SuspectAttributeValue::SuspectAttributeValue(Suspect* suspect, AttributeDef* attribute)
    : mSuspect(suspect), mAttribute(attribute) {}

// Names match without regard to case, but the text stored is the definition's spelling: "BROWN"
// finds "Brown" and stores "Brown". The numeric branch leaves mState as it was.
void SuspectAttributeValue::SetValueByName(const std::string& name) {
    if (!mAttribute) return;
    if (mAttribute->type == ATTRIBUTE_NUMERIC) {
        mShownText = name;
        mKnownText = name;
        return;
    }
    if (mAttribute->type != ATTRIBUTE_ENUMERATED) return;
    const std::string wanted = ToLowerCopy(name);
    for (const auto& value : mAttribute->values) {
        if (ToLowerCopy(value->name) != wanted) continue;
        mValue = value.get();
        mKnownText = value->name;
        mShownText = value->name;
        mState = STATE_KNOWN;
    }
}

ClueDef* SuspectAttributeValue::Reveal() {
    // Saved before the overwrite below, because %V2 in a clue stands for what was known before
    // this reveal.
    mPreviousKnownText = mKnownText;
    mKnownText = mShownText;
    if (mState == STATE_KNOWN || !mAttribute) {
        mState = STATE_KNOWN;
        return nullptr;
    }
    mState = STATE_KNOWN;
    // Templates of type 5 serve only when the attribute has none of type 3.
    if (ClueDef* clue = PickFrom(mAttribute->cluesOfType3)) return clue;
    return PickFrom(mAttribute->cluesOfType5);
}

Clue* SuspectAttributeValue::MakeClue() {
    const ClueDef* clue = Reveal();
    std::string text;
    if (clue) {
        text = ExpandClueMacros(clue->text, {{"%SN", mSuspect ? mSuspect->FullName() : std::string()},
                                             {"%AN", mAttribute ? mAttribute->name : std::string()},
                                             {"%V1", mKnownText},
                                             {"%V2", mPreviousKnownText}});
    } else {
        text = "Suspect Info Clue:\n" + DetailLine();
    }
    return new Clue(CLUE_KIND_SUSPECT_INFO, text);
}

std::string SuspectAttributeValue::DetailLine() const {
    if (!mAttribute) return {};
    // A required attribute still unknown gets its line with nothing after the colon.
    if (!mAttribute->required && mState == STATE_UNKNOWN) return {};
    return mAttribute->name + ": " + mKnownText;
}

} // namespace Sexy
