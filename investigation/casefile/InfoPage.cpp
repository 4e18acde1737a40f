/*
 * Chooses the case's perpetrators among the suspects and hands out what can be learned about them.
 * The suspect page must be filled and the crime set before SetUpCase runs. Every perpetrator is in
 * mAll, which owns it; the discovered, undiscovered and open lists only point to the same objects.
 * Clues come from two supplies, the open perpetrators and a shared pool of attribute clues, and a
 * reveal returns null once its supply is used up. New clues go to the caller, not into any list
 * here.
 */
#include "investigation/casefile/InfoPage.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/CaseGenerator.h"
#include "investigation/CaseText.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectAttributeValue.h"
#include "investigation/casefile/SuspectPage.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/NineGridImage.h"
#include "ui/ScrollingText.h"

namespace Sexy {

namespace {

// Drops every occurrence of the pointer but does not delete the object; a list without it stays as
// it was.
template <typename T>
void Erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The empty check also keeps the modulo from dividing by zero. Callers have to handle the null.
ClueDef* PickFrom(const std::vector<ClueDef*>& clues) {
    return clues.empty() ? nullptr : clues[NextRandom() % clues.size()];
}

} // namespace

InfoPage::InfoPage(CaseFile* caseFile) : CaseFilePage(caseFile) {
    mTabButton = MakeTabButton(TAB_BUTTON, 2, 28, -23, this);
    mWarrantButton = MakeTextButton(WARRANT_BUTTON, "issue warrant", 191, 416, this);
    mCloseButton = MakeTextButton(CLOSE_BUTTON, "close", 34, 416, this);
    mIntroText = new ScrollingText("", PageFont());
    mIntroText->SetBounds(27, 55, 270, 305);
    AddChild(mIntroText);
    mNotesText = new ScrollingText("", PageFont());
    mNotesText->SetBounds(311, 235, mWidth - 341, 150);
    mNotesText->mColor = Color(255, 255, 255);
    AddChild(mNotesText);
    mSelectionFrame = std::make_unique<NineGridImage>(UI_HIGHLIGHT);
    // Ten pixels larger than a portrait cell, which together with the offset of 5 in Draw leaves a
    // margin of 5 on each side.
    if (SUSPECT_SPECIAL) mSelectionFrame->SetSize(SUSPECT_SPECIAL->CellWidth() + 10, SUSPECT_SPECIAL->CellHeight() + 10);
}

InfoPage::~InfoPage() {
    // Has to come before the controls are deleted, because Clear still empties both text widgets.
    Clear();
    for (Widget* control : std::initializer_list<Widget*>{mTabButton, mWarrantButton, mCloseButton, mIntroText, mNotesText}) {
        RemoveChild(control);
        delete control;
    }
}

void InfoPage::SetUpCase(const PlayerProfile& profile) {
    if (!mCaseFile) return;
    const CaseGenerator generator(Data());
    if (CrimeDef* crime = mCaseFile->Crime()) {
        int32_t counter = mCaseFile->FinalCaseIntroCounter();
        if (const BlobDef* intro = generator.ChooseIntroBlob(crime, counter)) {
            std::string address = mCaseFile->CrimeSceneAddress();
            // The address is passed as a variable and stored again afterwards, so what the
            // expansion leaves in it becomes the case's crime scene address.
            SetIntroduction(ExpandCaseText(Data(), intro, address));
            mCaseFile->SetCrimeSceneAddress(address);
        }
        // Written back even when no introduction was chosen, since the counter was handed to the
        // choice either way.
        mCaseFile->SetFinalCaseIntroCounter(counter);
        if (const BlobDef* summary = generator.ChooseSummaryBlob(crime)) {
            std::string scratch;
            SetSummary(ExpandCaseText(Data(), summary, scratch));
        }
    }

    std::vector<Suspect*> candidates;
    if (const SuspectPage* suspects = mCaseFile->GetSuspectPage()) {
        candidates = suspects->Revealed();
        // Hidden suspects take part as well, so a perpetrator can be someone the player has not
        // met yet.
        candidates.insert(candidates.end(), suspects->Hidden().begin(), suspects->Hidden().end());
    }
    CRandShuffle(candidates);
    const int count = profile.PerpCount();
    int known = profile.KnownPerpCount(count);
    // The shuffle makes the first entries a random choice without repeats. With count 3 and known
    // 1, the first becomes "Perp 1" at once and the other two wait in mUndiscovered. Too few
    // suspects simply means fewer perpetrators.
    for (int i = 0; i < count && i < int(candidates.size()); ++i) {
        Suspect* suspect = candidates[size_t(i)];
        suspect->mIsPerpetrator = true;
        auto* perpetrator = new Perpetrator(suspect, this);
        AddPerp(perpetrator, known <= 0);
        if (known > 0) {
            DiscoverPerp(perpetrator);
            --known;
        }
        // Fills the pool from the perpetrators' attribute values. Two who share a value would
        // bring the same clues twice, which AddPoolClue filters out.
        for (const auto& record : suspect->AttributeValues())
            if (record->mValue)
                for (ClueDef* clue : record->mValue->clues) AddPoolClue(clue);
    }
    LayoutPerps();
}

void InfoPage::Clear() {
    mIntroduction.clear();
    mSummary.clear();
    mIntroText->SetText("");
    // Only mAll is walked for deletion; the other lists hold the same pointers and are just
    // emptied, as deleting through them would free objects twice.
    for (Perpetrator* perpetrator : mAll) {
        RemoveChild(perpetrator);
        delete perpetrator;
    }
    mAll.clear();
    mDiscovered.clear();
    mUndiscovered.clear();
    mOpen.clear();
    mSelected = nullptr;
    mPool.clear();
    mGiven.clear();
    mNotesText->SetText("");
}

// Does not take the perpetrator out of mUndiscovered. SetUpCase never put it there, and
// RevealUndiscoveredPerp removes it first.
void InfoPage::DiscoverPerp(Perpetrator* perpetrator) {
    if (!perpetrator) return;
    // Counted before the push, so names follow the order of discovery: with two already known, the
    // next is "Perp 3".
    perpetrator->mName = FormatString("Perp %i", int(mDiscovered.size()) + 1);
    mDiscovered.push_back(perpetrator);
    perpetrator->mDiscovered = true;
    if (perpetrator->HasCluesLeft() && !perpetrator->mIdentified) mOpen.push_back(perpetrator);
}

void InfoPage::RevealUndiscoveredPerp(Perpetrator* perpetrator) {
    // The membership test makes a second reveal of the same perpetrator harmless; it would
    // otherwise be listed and named twice.
    if (!perpetrator || std::find(mUndiscovered.begin(), mUndiscovered.end(), perpetrator) == mUndiscovered.end())
        return;
    perpetrator->mDiscovered = true;
    if (!mSelected) mSelected = perpetrator;
    Erase(mUndiscovered, perpetrator);
    DiscoverPerp(perpetrator);
    LayoutPerps();
}

// Gives slots to discovered perpetrators only, in mAll order, so undiscovered ones leave no gap
// that would betray them. Row order can therefore differ from the numbers in the names. The
// selection goes back to the first one discovered.
void InfoPage::LayoutPerps() {
    int x = kPerpRowLeft;
    for (Perpetrator* perpetrator : mAll) {
        if (perpetrator->mDiscovered) {
            perpetrator->SetVisible(true);
            perpetrator->MoveTo(x, kPerpRowTop);
            x += kPerpPitch;
        } else {
            perpetrator->SetVisible(false);
            perpetrator->MoveTo(0, 0);
        }
    }
    if (!mDiscovered.empty()) mSelected = mDiscovered.front();
}

void InfoPage::SelectPerp(Perpetrator* perpetrator) {
    if (!perpetrator) perpetrator = mDiscovered.empty() ? nullptr : mDiscovered.front();
    mSelected = perpetrator;
}

void InfoPage::AddPerp(Perpetrator* perpetrator, bool undiscovered) {
    if (!perpetrator) return;
    perpetrator->mPage = this;
    perpetrator->SetVisible(false);
    AddChild(perpetrator);
    mAll.push_back(perpetrator);
    // A perpetrator known from the start is in mAll only until DiscoverPerp lists it.
    if (undiscovered) mUndiscovered.push_back(perpetrator);
}

void InfoPage::CloseForClues(Perpetrator* perpetrator) { Erase(mOpen, perpetrator); }

// Also true when the case has no perpetrators.
bool InfoPage::AllPerpsIdentified() const {
    return std::all_of(mAll.begin(), mAll.end(), [](const Perpetrator* p) { return p->mIdentified; });
}

bool InfoPage::HasPerpInfoSupply() const { return !mOpen.empty() || !mPool.empty(); }

// Adds the pool to what the open perpetrators have left: 4 pooled clues and two perpetrators with
// 2 and 3 make 9.
int InfoPage::CountPerpClueSupply() const {
    int supply = int(mPool.size());
    for (const Perpetrator* perpetrator : mOpen) supply += perpetrator->CountCluesLeft();
    return supply;
}

int InfoPage::CountPerpsWithoutDna() const {
    int count = 0;
    for (const auto* list : {&mDiscovered, &mUndiscovered})
        for (const Perpetrator* perpetrator : *list) count += perpetrator->mDnaOnFile ? 0 : 1;
    return count;
}

Clue* InfoPage::RevealNewPerp(int flag) {
    if (mUndiscovered.empty()) return nullptr;
    Perpetrator* perpetrator = mUndiscovered[NextRandom() % mUndiscovered.size()];
    // Comes before the text is built, so the perpetrator already has its name when the template is
    // expanded.
    RevealUndiscoveredPerp(perpetrator);
    const CaseDatabase& db = Data();
    std::string text;
    // Flag 1 without accomplice texts falls through to the ordinary ones, and the built-in text
    // serves when those are missing too.
    if (flag == 1 && !db.AccompliceClues.empty())
        text = ExpandPerpTemplate(perpetrator, PickFrom(db.AccompliceClues));
    else if (!db.NewPerpClues.empty())
        text = ExpandPerpTemplate(perpetrator, PickFrom(db.NewPerpClues));
    else
        text = "(DEFAULT) New Perp " + (perpetrator->mSuspect ? perpetrator->mSuspect->FullName() : std::string());
    return new Clue(CLUE_KIND_NEW_PERP, text);
}

Clue* InfoPage::RevealPerpInfo() {
    if (!HasPerpInfoSupply()) return nullptr;
    const bool even = NextRandom() % 2 == 0;
    // With both supplies filled, each is used about half the time; with one empty, the other is
    // used whatever was drawn. Reaching the code below therefore means the pool has at least one
    // clue.
    if ((even || mPool.empty()) && !mOpen.empty()) {
        Perpetrator* perpetrator = mOpen[NextRandom() % mOpen.size()];
        Clue* clue = perpetrator->MakePerpClue(Data());
        // Keeps mOpen free of perpetrators with nothing left to tell, which HasPerpInfoSupply
        // relies on.
        if (!perpetrator->HasCluesLeft()) CloseForClues(perpetrator);
        return clue;
    }
    CRandShuffle(mPool);
    ClueDef* given = mPool.front();
    // Taken out of the pool so that it is not given twice in a case.
    mPool.erase(mPool.begin());
    mGiven.push_back(given);
    AppendNote(given->text);
    return new Clue(CLUE_KIND_PERP_INFO, given->text);
}

Clue* InfoPage::RevealDnaClue() {
    std::vector<Perpetrator*> candidates;
    // Undiscovered perpetrators count too, so DNA can be on file for someone not yet known to the
    // player.
    for (const auto* list : {&mDiscovered, &mUndiscovered})
        for (Perpetrator* perpetrator : *list)
            if (!perpetrator->mDnaOnFile) candidates.push_back(perpetrator);
    if (candidates.empty()) return nullptr;
    // Marks the perpetrator before the text is picked. The mark takes it out of later draws, so
    // each one yields at most one DNA clue here.
    candidates[NextRandom() % candidates.size()]->mDnaOnFile = true;
    const ClueDef* clue = PickFrom(Data().DnaClues);
    return new Clue(CLUE_KIND_DNA, clue ? clue->text : std::string("DNA Clue (default)."));
}

void InfoPage::SetIntroduction(const std::string& text) {
    mIntroduction = text;
    mIntroText->SetText(text);
}

void InfoPage::AppendNote(const std::string& text) {
    const std::string& notes = mNotesText->Text();
    // The new text is complete before SetText is called, which matters because notes refers to the
    // widget's own string. A blank line separates the entries, with none before the first.
    mNotesText->SetText(notes.empty() ? text : notes + "\n\n" + text);
}

const std::string& InfoPage::Notes() const { return mNotesText->Text(); }

void InfoPage::AddPoolClue(ClueDef* clue) {
    if (clue && std::find(mPool.begin(), mPool.end(), clue) == mPool.end()) mPool.push_back(clue);
}

void InfoPage::ButtonClicked(int id) {
    switch (id) {
    case WARRANT_BUTTON: WarrantClicked(); break;
    case TAB_BUTTON: TabClicked(CaseFile::TAB_PERPS); break;
    case CLOSE_BUTTON: CloseClicked(); break;
    default: break;
    }
}

void InfoPage::Update() {
    Widget::Update();
    StepSlide();
}

void InfoPage::Draw(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    if (CASE_FILE_PAGE) g->DrawImage(CASE_FILE_PAGE, 0, 0);
    if (CASE_LARGE_POSTIT) g->DrawImage(CASE_LARGE_POSTIT, 22, 24);
    // Without a discovered perpetrator there is nothing to frame or describe, so only the page and
    // its note are drawn.
    if (!mSelected) return;
    mSelectionFrame->Draw(alpha, mSelected->mX - 5, mSelected->mY - 5, g);
    g->SetTintImages(false);
    mSelected->DrawDetails(PageFont(), g, 312, 147, Color(240, 243, 25, alpha), Color(84, 247, 62, alpha),
                           Color(255, 255, 255, alpha));
}

} // namespace Sexy
