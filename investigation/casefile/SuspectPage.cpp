/*
 * Deals out the suspects of a case, sorts them into lists by what the player may still learn, and
 * draws clues at random from those lists. mAll owns the suspects and its order is the grid order;
 * the other lists hold plain pointers into it, so a change to a suspect's flags has to go together
 * with a change to the lists. SetUpCase comes first, BuildAlibiCandidates once the perpetrators
 * are marked, then the reveals. Changes that affect the grid end in Repaginate, which places the
 * portraits that Draw frames.
 */
#include "investigation/casefile/SuspectPage.h"

#include <algorithm>
#include <numeric>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "investigation/CaseDatabase.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/Suspect.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"
#include "ui/NineGridImage.h"

namespace Sexy {

namespace {

SuspectDialogOpener gSuspectDialogOpener = nullptr;

// Takes out every occurrence and does nothing when the suspect is absent, so callers need not
// check first. The suspect itself is not deleted.
void Erase(std::vector<Suspect*>& list, const Suspect* suspect) {
    list.erase(std::remove(list.begin(), list.end(), suspect), list.end());
}

bool IsListed(const std::vector<Suspect*>& list, const Suspect* suspect) {
    return std::find(list.begin(), list.end(), suspect) != list.end();
}

ClueDef* PickFrom(const std::vector<ClueDef*>& clues) {
    return clues.empty() ? nullptr : clues[NextRandom() % clues.size()];
}

} // namespace

void SetSuspectDialogOpener(SuspectDialogOpener opener) { gSuspectDialogOpener = opener; }

SuspectDialogOpener GetSuspectDialogOpener() { return gSuspectDialogOpener; }

SuspectPage::SuspectPage(CaseFile* caseFile)
    : CaseFilePage(caseFile), mDialogs(std::make_unique<DialogManager>(this)) {
    mSelectionFrame = std::make_unique<NineGridImage>(UI_HIGHLIGHT);
    // Ten pixels larger than a portrait cell, which leaves a border of five on each side; Draw
    // offsets the frame by the same five.
    if (SUSPECT_PORTRAITS)
        mSelectionFrame->SetSize(SUSPECT_PORTRAITS->CellWidth() + 10, SUSPECT_PORTRAITS->CellHeight() + 10);
    BuildButtons();
}

SuspectPage::~SuspectPage() {
    // Clear uses mDialogs, so the dialog manager has to outlive this call and is released last.
    Clear();
    for (Widget* control : std::initializer_list<Widget*>{mTabButton, mWarrantButton, mCloseButton, mScrollbar}) {
        RemoveChild(control);
        delete control;
    }
    mDialogs->DeleteAll();
    mDialogs.reset();
}

void SuspectPage::BuildButtons() {
    mTabButton = MakeTabButton(TAB_BUTTON, 0, 466, -23, this);
    mWarrantButton = MakeTextButton(WARRANT_BUTTON, "issue warrant", 191, 416, this);
    mCloseButton = MakeTextButton(CLOSE_BUTTON, "close", 34, 416, this);
    mScrollbar = new KestScrollbar(SCROLL_BAR, this);
    mScrollbar->MakeHorizontal(true);
    mScrollbar->Resize(330, 350, 275, 16);
    mScrollbar->SetHideWhenNoScroll(true);
    mScrollbar->SetRangeMax(0);
    mScrollbar->SetVisibleSpan(1);
    AddChild(mScrollbar);
}

void SuspectPage::SetUpCase(const PlayerProfile& profile) {
    Clear();
    std::vector<int> numbers(Suspect::kPortraitCount);
    std::iota(numbers.begin(), numbers.end(), 0);
    // Shuffling the numbers 0 to 49 and taking them from the front gives each suspect a different
    // portrait; this is why the count is capped at kPortraitCount.
    CRandShuffle(numbers);
    const int count = std::min(profile.SuspectCount(), Suspect::kPortraitCount);
    int toReveal = profile.RevealedSuspectCount(profile.SuspectCount());

    std::vector<Suspect*> made;
    for (int j = 0; j < count; ++j) {
        auto* suspect = new Suspect(this);
        BuildSuspect(profile, suspect, numbers[size_t(j)], Data());
        suspect->PickName(Data());
        // The first draw was made above, so at most 99 more follow. The suspect joins the list
        // only afterwards and is never compared with itself.
        for (int draw = 1; draw < kMaxNameDraws && IsNameTaken(suspect->FullName(), made); ++draw)
            suspect->PickName(Data());
        made.push_back(suspect);
        suspect->SetVisible(false);
        AddChild(suspect);
    }
    CRandShuffle(made);
    mAll = made;
    // The first toReveal suspects of the shuffled list start revealed and the rest hidden. The
    // alibi lists stay empty here, since they depend on mIsPerpetrator; BuildAlibiCandidates fills
    // them later.
    for (Suspect* suspect : mAll) {
        if (toReveal > 0) {
            suspect->mRevealed = true;
            mRevealed.push_back(suspect);
            --toReveal;
            if (suspect->HasInfoLeft()) mWithInfo.push_back(suspect);
        } else {
            mHidden.push_back(suspect);
        }
    }
    Repaginate();
}

// Rebuilds both lists from the revealed suspects without looking at mAlibi, so it belongs at the
// start of a case, before any alibi has been told.
void SuspectPage::BuildAlibiCandidates() {
    mAlibiCandidates.clear();
    mRevealedPerps.clear();
    for (Suspect* suspect : mRevealed) (suspect->mIsPerpetrator ? mRevealedPerps : mAlibiCandidates).push_back(suspect);
}

void SuspectPage::Clear() {
    // A suspect's menu still open (or fading) would draw and act on a suspect deleted here.
    mDialogs->DeleteAll();
    mDnaAvailable = false;
    for (Suspect* suspect : mAll) {
        // Detached before deletion so that the page keeps no child pointer to a dead widget.
        RemoveChild(suspect);
        delete suspect;
    }
    mAll.clear();
    mRevealed.clear();
    mWithInfo.clear();
    mHidden.clear();
    mAlibiCandidates.clear();
    mRevealedPerps.clear();
    // With no selection left, the next Repaginate picks the first revealed suspect of the new
    // case.
    mSelected = nullptr;
}

// The flags and attribute values must be complete before this call, because they decide the lists.
// The suspect stays invisible until Repaginate runs.
void SuspectPage::AdoptSuspect(Suspect* suspect) {
    if (!suspect) return;
    suspect->mPage = this;
    suspect->SetVisible(false);
    AddChild(suspect);
    mAll.push_back(suspect);
    if (!suspect->mRevealed) {
        mHidden.push_back(suspect);
        return;
    }
    mRevealed.push_back(suspect);
    // A suspect with an alibi stays out of this list even with values unknown, just as RevealAlibi
    // leaves it.
    if (suspect->HasInfoLeft() && !suspect->mAlibi) mWithInfo.push_back(suspect);
    if (!suspect->mAlibi) (suspect->mIsPerpetrator ? mRevealedPerps : mAlibiCandidates).push_back(suspect);
}

int SuspectPage::ShownGridPage() const { return mScrollbar ? int(mScrollbar->GetValue()) : 0; }

void SuspectPage::Repaginate() {
    const int n = int(mRevealed.size());
    // Pages rounded up: 9 revealed suspects give 9 / 8 = 1, plus 1 for the remainder, so 2.
    mScrollbar->SetRangeMax(n / kSuspectsPerPage + (n % kSuspectsPerPage > 0 ? 1 : 0));
    const int shown = ShownGridPage();
    int i = 0;
    for (Suspect* suspect : mAll) {
        // Here i counts only the revealed suspects passed so far, so hidden ones leave no gaps.
        // With i = 13 the suspect is on page 1 in slot 5, which is column 1, row 1, at x = 280 +
        // 95 = 375 and y = 45 + 145 = 190.
        if (suspect->mRevealed && i / kSuspectsPerPage == shown) {
            const int slot = i % kSuspectsPerPage;
            suspect->SetVisible(true);
            suspect->MoveTo(kGridLeft + (slot % kColumns) * kColumnPitch, kGridTop + (slot / kColumns) * kRowPitch);
        } else {
            // Moved away as well as hidden, because Draw places the selection frame by the
            // selected suspect's position even when that suspect is on another grid page.
            suspect->MoveTo(kOffPage, kOffPage);
            suspect->SetVisible(false);
        }
        if (suspect->mRevealed) ++i;
    }
    if (!mSelected && !mRevealed.empty()) mSelected = mRevealed.front();
}

void SuspectPage::SelectSuspect(Suspect* suspect) {
    if (!suspect && !mRevealed.empty()) suspect = mRevealed.front();
    mSelected = suspect;
}

void SuspectPage::ExcludeSuspect(Suspect* suspect) {
    if (!suspect) return;
    suspect->mExcluded = true;
    if (IsListed(mAll, suspect)) {
        // Going to the end of mAll puts the suspect behind all others in the grid.
        Erase(mAll, suspect);
        mAll.push_back(suspect);
    }
    Repaginate();
}

void SuspectPage::IncludeSuspect(Suspect* suspect) {
    if (!suspect) return;
    suspect->mExcluded = false;
    if (IsListed(mRevealed, suspect)) {
        Erase(mRevealed, suspect);
        mRevealed.insert(mRevealed.begin(), suspect);
    }
    Repaginate();
}

void SuspectPage::OpenSuspectDialog(Suspect* suspect) {
    if (suspect && gSuspectDialogOpener) gSuspectDialogOpener(*mDialogs, suspect, mDnaAvailable, kSuspectDialogId);
}

Suspect* SuspectPage::FindSuspectBySerial(int32_t serial) const {
    // Each suspect is in exactly one of these two lists, so together they cover the whole case.
    for (const auto* list : {&mRevealed, &mHidden})
        for (Suspect* suspect : *list)
            if (suspect->mSerial == serial) return suspect;
    return nullptr;
}

bool SuspectPage::IsNameTaken(const std::string& fullName, const std::vector<Suspect*>& suspects) {
    return std::any_of(suspects.begin(), suspects.end(), [&](const Suspect* s) { return s->FullName() == fullName; });
}

// The caller must already have taken the suspect out of mHidden. mIsPerpetrator must be final, as
// it decides whether the suspect can ever be drawn for an alibi.
void SuspectPage::MarkRevealed(Suspect* suspect) {
    suspect->mRevealed = true;
    mRevealed.insert(mRevealed.begin(), suspect);
    (suspect->mIsPerpetrator ? mRevealedPerps : mAlibiCandidates).push_back(suspect);
    if (suspect->HasInfoLeft()) mWithInfo.insert(mWithInfo.begin(), suspect);
    Repaginate();
}

Clue* SuspectPage::RevealNewSuspect() {
    if (mHidden.empty()) return nullptr;
    const size_t index = NextRandom() % mHidden.size();
    Suspect* suspect = mHidden[index];
    mHidden.erase(mHidden.begin() + std::ptrdiff_t(index));
    MarkRevealed(suspect);
    const CaseDatabase& db = Data();
    const std::string text = db.NewSuspectClues.empty()
                                 ? "(DEFAULT)New Suspect " + suspect->FullName() + " revealed."
                                 : ExpandSuspectTemplate(suspect, PickFrom(db.NewSuspectClues));
    return new Clue(CLUE_KIND_NEW_SUSPECT, text);
}

// Draws only from mAlibiCandidates, which perpetrators never enter, so none of them can be cleared
// by an alibi clue. Leaving that list also means a suspect gets an alibi once at most.
Clue* SuspectPage::RevealAlibi() {
    if (mAlibiCandidates.empty()) return nullptr;
    const size_t index = NextRandom() % mAlibiCandidates.size();
    Suspect* suspect = mAlibiCandidates[index];
    mAlibiCandidates.erase(mAlibiCandidates.begin() + std::ptrdiff_t(index));
    Erase(mRevealed, suspect);
    mRevealed.push_back(suspect);
    suspect->mAlibi = true;
    // Random information clues should no longer be spent on this suspect; RevealSuspectInfo can
    // still tell its values when it is named directly.
    Erase(mWithInfo, suspect);
    Repaginate();
    const CaseDatabase& db = Data();
    const std::string text = db.AlibiClues.empty() ? "(DEFAULT) Suspect " + suspect->FullName() + " has an alibi."
                                                   : ExpandSuspectTemplate(suspect, PickFrom(db.AlibiClues));
    return new Clue(CLUE_KIND_ALIBI, text);
}

Clue* SuspectPage::RevealSuspectInfo(Suspect* suspect) {
    if (!suspect) {
        if (mWithInfo.empty()) return nullptr;
        suspect = mWithInfo[NextRandom() % mWithInfo.size()];
    } else if (!suspect->HasInfoLeft()) {
        return nullptr;
    }
    Clue* clue = suspect->MakeInfoClue();
    // Keeps mWithInfo to suspects with something left to tell, so that a random draw from it does
    // not come up empty.
    if (!suspect->HasInfoLeft()) Erase(mWithInfo, suspect);
    return clue;
}

// Values of hidden suspects and of those with an alibi are not counted, as neither are in
// mWithInfo.
int SuspectPage::CountSuspectInfoLeft() const {
    int count = 0;
    for (const Suspect* suspect : mWithInfo) count += suspect->CountUnknownValues();
    return count;
}

void SuspectPage::ButtonClicked(int id) {
    switch (id) {
    case WARRANT_BUTTON: WarrantClicked(); break;
    case TAB_BUTTON: TabClicked(CaseFile::TAB_SUSPECTS); break;
    case CLOSE_BUTTON: CloseClicked(); break;
    default: break;
    }
}

void SuspectPage::ScrolledTo(int id, double value) {
    (void)value;
    // The grid page is read from the scrollbar, so laying out again is all that scrolling needs.
    if (id == SCROLL_BAR) Repaginate();
}

void SuspectPage::Update() {
    Widget::Update();
    mDialogs->ReapClosedDialogs(UpdateCount());
    StepSlide();
}

void SuspectPage::Draw(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    if (CASE_FILE_PAGE) g->DrawImage(CASE_FILE_PAGE, 0, 0);
    const Suspect* s = mSelected;
    if (!s) return;
    s->DrawPortrait(g, alpha, 30, 45);
    // Centres the stamp on the large portrait: a portrait 80 wide and a stamp 60 wide give x = 30
    // + 40 - 30 = 40.
    if (SUSPECT_STAMPS)
        s->DrawStamp(g, alpha, 30 + s->mWidth / 2 - SUSPECT_STAMPS->CellWidth() / 2,
                     45 + s->mHeight / 2 - SUSPECT_STAMPS->CellHeight() / 2);
    g->SetTintImages(false);
    s->DrawDetails(PageFont(), g, 30, 45 + s->mHeight, Color(240, 243, 25, alpha), Color(84, 247, 62, alpha),
                   Color(255, 255, 255, alpha));
    mSelectionFrame->Draw(alpha, s->mX - 5, s->mY - 5, g);
}

} // namespace Sexy
