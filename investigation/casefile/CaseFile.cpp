/*
 * Runs the case file screen: three pages stacked in a cycle, a fade for opening and closing, and
 * the logic that hands out clues and settles charges. SetUpNewCase has the generator choose a
 * crime and its scene, then lets the pages set themselves up. A reveal asks a page for a clue and
 * records it on the clue page; when there is none, a random reveal, a repeated clue or the empty
 * clue stands in. Show, Hide and OnEffectFinished share mFading, which turns away a new fade until
 * the current one ends.
 */
#include "investigation/casefile/CaseFile.h"

#include <array>
#include <functional>

#include "boards/GameHost.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "investigation/GameBoard.h"
#include "investigation/CaseDatabase.h"
#include "investigation/CaseGenerator.h"
#include "investigation/casefile/Clue.h"
#include "investigation/casefile/CluePage.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"

namespace Sexy {

namespace {

// Does not own the object. It is null until SetTheCaseFile is called, and again once the
// registered case file is destroyed.
CaseFile* gCaseFile = nullptr;

constexpr int kScreenWidth = 800, kScreenHeight = 600;

} // namespace

CaseFile* TheCaseFile() { return gCaseFile; }

void SetTheCaseFile(CaseFile* caseFile) { gCaseFile = caseFile; }

CaseFile::CaseFile(GameBoard* board, CaseDatabase* data)
    : mBoard(board),
      mData(data ? data : &CaseData()),
      mFont(FONT_OCRA_8),
      mEmptyClue(std::make_unique<Clue>(CLUE_KIND_SUSPECT_INFO, "Empty Clue - Unable to find a unique clue.")),
      mEffects(std::make_unique<EffectManager>(this, this)) {
    Resize(0, 0, kScreenWidth, kScreenHeight);
    SetClip(false);
    BuildPages();
    SelectTab(TAB_PERPS);
}

CaseFile::~CaseFile() {
    // Effects hold a pointer to this widget, so they go first. Reset still uses the pages, and
    // each page leaves the child list before it is deleted.
    mEffects->DeleteAllEffects();
    Reset();
    for (Widget* page : std::initializer_list<Widget*>{mInfoPage, mCluePage, mSuspectPage}) {
        RemoveChild(page);
        delete page;
    }
    if (gCaseFile == this) gCaseFile = nullptr;
}

void CaseFile::BuildPages() {
    mInfoPage = new InfoPage(this);
    mInfoPage->SetPagePosition(kFrontX, kFrontY);
    AddChild(mInfoPage);
    mCluePage = new CluePage(this);
    mCluePage->SetPagePosition(kMiddleX, kMiddleY);
    AddChild(mCluePage);
    mSuspectPage = new SuspectPage(this);
    mSuspectPage->SetPagePosition(kBackX, kBackY);
    AddChild(mSuspectPage);
}

void CaseFile::Show() {
    // A call during a fade is dropped, not queued: Show while fading out does nothing.
    if (mFading) return;
    mFading = true;
    SetVisible(true);
    SetDisabled(false);
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_IN, true, this, kFadeDurationMs));
}

void CaseFile::Hide() {
    if (mFading) return;
    mFading = true;
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
}

void CaseFile::SelectTab(int tab) {
    if (tab < TAB_PERPS || tab > TAB_SUSPECTS) return;
    mCurrentTab = tab;
    // The cycle perpetrators -> clues -> suspects: the chosen page in front, the next behind it.
    const std::array<CaseFilePage*, 3> cycle{mInfoPage, mCluePage, mSuspectPage};
    CaseFilePage* front = cycle[size_t(tab)];
    // With tab 1 the clue page is in front, (1 + 1) % 3 = 2 puts the suspects in the middle and (1
    // + 2) % 3 = 0 the perpetrators at the back.
    CaseFilePage* middle = cycle[size_t(tab + 1) % 3];
    CaseFilePage* back = cycle[size_t(tab + 2) % 3];
    front->SetTargetPosition(kFrontX, kFrontY);
    middle->SetTargetPosition(kMiddleX, kMiddleY);
    back->SetTargetPosition(kBackX, kBackY);
    RaiseChild(front);
    // Raising the front page and sinking the back one leaves the middle page between them. The
    // check avoids placing a page below itself when it is already the lowest.
    if (!mChildren.empty() && mChildren.front() != back) PlaceChildBelow(back, mChildren.front());
    if (tab == TAB_CLUES) ShowTip(kTipCluesTab);
    if (tab == TAB_SUSPECTS) ShowTip(kTipSuspectsTab);
}

void CaseFile::ShowTip(int step) {
    if (GameHost* host = TheGameHost()) host->ShowTutorialTip(step, true);
}

void CaseFile::Close() {
    if (mBoard) mBoard->CloseCaseFile();
}

void CaseFile::OpenWarrantScreen() {
    if (mBoard) mBoard->OpenWarrantScreen();
}

// mLastCrimeSerial survives, so the next SetUpNewCase can still tell the generator which crime
// came last.
void CaseFile::Reset() {
    mSuspectPage->Clear();
    mInfoPage->Clear();
    mCluePage->Clear();
    SelectTab(TAB_PERPS);
    mCrime = nullptr;
    mCrimeLocation = nullptr;
}

void CaseFile::SetUpNewCase(PlayerProfile* profile) {
    if (!profile) return;
    Reset();
    const CaseGenerator generator(*mData);
    mCrime = generator.ChooseCrime(*profile, mLastCrimeSerial);
    if (mCrime) mLastCrimeSerial = mCrime->serial;
    mCrimeLocation = generator.ChooseCrimeScene(mCrime);
    // The crime and its scene are stored before the pages set themselves up. Keep the order:
    // suspects, then perpetrators, and alibi candidates once both are in place.
    mSuspectPage->SetUpCase(*profile);
    mInfoPage->SetUpCase(*profile);
    mSuspectPage->BuildAlibiCandidates();
}

std::string CaseFile::IntroText() const { return mInfoPage ? mInfoPage->Introduction() : std::string(); }

std::string CaseFile::SummaryText() const { return mInfoPage ? mInfoPage->Summary() : std::string(); }

Clue* CaseFile::Keep(Clue* clue) {
    mCluePage->AddClue(clue);
    return clue;
}

// The result is not null, as RevealRandomClue ends in mEmptyClue. That method records a new clue
// itself, so its result does not go through Keep again.
Clue* CaseFile::KeepOrFallBack(Clue* clue) { return clue ? Keep(clue) : RevealRandomClue(); }

Clue* CaseFile::RevealNewSuspect() { return KeepOrFallBack(mSuspectPage->RevealNewSuspect()); }

Clue* CaseFile::RevealPerpInfo() { return KeepOrFallBack(mInfoPage->RevealPerpInfo()); }

Clue* CaseFile::RevealSuspectInfo() { return KeepOrFallBack(mSuspectPage->RevealSuspectInfo(nullptr)); }

Clue* CaseFile::RevealAlibi() { return KeepOrFallBack(mSuspectPage->RevealAlibi()); }

Clue* CaseFile::RevealNewPerp(int flag) { return KeepOrFallBack(mInfoPage->RevealNewPerp(flag)); }

Clue* CaseFile::RevealDnaClue() {
    Clue* clue = mInfoPage->RevealDnaClue();
    // Tested before the fallback, so another clue standing in for a missing DNA clue does not make
    // DNA available.
    if (clue) mSuspectPage->SetDnaAvailable(true);
    return KeepOrFallBack(clue);
}

// A category with something left enters once, whatever its amount: with five hidden suspects, one
// undiscovered perpetrator and the others at 0, the draw is between two candidates. Alibis come up
// only when the other four are used up.
int CaseFile::PickClueCategory() {
    std::vector<int> candidates;
    if (mSuspectPage->CountHiddenSuspects() > 0) candidates.push_back(CATEGORY_NEW_SUSPECT);
    if (mInfoPage->CountPerpClueSupply() > 0) candidates.push_back(CATEGORY_PERP_INFO);
    if (mSuspectPage->CountSuspectInfoLeft() > 0) candidates.push_back(CATEGORY_SUSPECT_INFO);
    if (mInfoPage->CountUndiscoveredPerps() > 0) candidates.push_back(CATEGORY_NEW_PERP);
    if (!candidates.empty()) return candidates[NextRandom() % candidates.size()];
    return mSuspectPage->CountAlibiCandidates() > 0 ? CATEGORY_ALIBI : CATEGORY_NONE;
}

Clue* CaseFile::RevealRandomClue() {
    const int category = PickClueCategory();
    // The reveals in their fixed order; each category starts the chain at its own.
    const std::array<std::function<Clue*()>, 5> chain{
        [this] { return mInfoPage->RevealNewPerp(0); },
        [this] { return mSuspectPage->RevealAlibi(); },
        [this] { return mInfoPage->RevealPerpInfo(); },
        [this] { return mSuspectPage->RevealNewSuspect(); },
        [this] { return mSuspectPage->RevealSuspectInfo(nullptr); },
    };
    int start = -1;
    switch (category) {
    case CATEGORY_NEW_PERP: start = 0; break;
    case CATEGORY_ALIBI: start = 1; break;
    case CATEGORY_PERP_INFO: start = 2; break;
    case CATEGORY_NEW_SUSPECT: start = 3; break;
    case CATEGORY_SUSPECT_INFO: start = 4; break;
    default: break;
    }
    // The chain runs to its end without wrapping round: CATEGORY_PERP_INFO starts at 2, then tries
    // a new suspect and suspect info, but not entries 0 and 1. CATEGORY_NONE leaves start at -1
    // and skips it.
    if (start >= 0)
        for (size_t i = size_t(start); i < chain.size(); ++i)
            if (Clue* clue = chain[i]()) return Keep(clue);

    // Nothing new to tell: an older perpetrator or suspect clue again.
    std::vector<Clue*> told;
    for (Clue* clue : mCluePage->Clues())
        if (clue->Type() == CLUE_KIND_PERP_INFO || clue->Type() == CLUE_KIND_SUSPECT_INFO) told.push_back(clue);
    // Returned without Keep, as the clue is on the page already.
    if (!told.empty()) return told[NextRandom() % told.size()];
    // Still owned by this case file and not put on the clue page.
    return mEmptyClue.get();
}

bool CaseFile::IssueWarrant(Suspect* suspect, Perpetrator* perpetrator) {
    return perpetrator && perpetrator->TryIdentify(suspect);
}

bool CaseFile::IdentifyByDna(Suspect* suspect) {
    if (!suspect) return false;
    for (Perpetrator* perpetrator : mInfoPage->All()) {
        if (!perpetrator->mDnaOnFile || perpetrator->mSuspect != suspect) continue;
        // A sample taken before its perpetrator was known: the match makes it known first, so it
        // is numbered and shown like every other perpetrator.
        if (!perpetrator->mDiscovered) mInfoPage->RevealUndiscoveredPerp(perpetrator);
        // A refusal moves on to the next perpetrator; the first success ends the search, so one
        // call convicts at most one.
        if (perpetrator->TryIdentify(suspect)) return true;
    }
    return false;
}

bool CaseFile::AllPerpsConvicted() const { return mInfoPage->AllPerpsIdentified(); }

int CaseFile::CountConvictedPerps() const {
    if (!mInfoPage) return 0;
    int count = 0;
    for (const Perpetrator* perpetrator : mInfoPage->All()) count += perpetrator->mIdentified ? 1 : 0;
    return count;
}

int CaseFile::CountKnownPerps() const { return mInfoPage ? int(mInfoPage->Discovered().size()) : 0; }

int CaseFile::CountPerps() const { return mInfoPage ? int(mInfoPage->All().size()) : 0; }

void CaseFile::Update() {
    Widget::Update();
    mEffects->Update();
}

void CaseFile::Draw(Graphics* g) {
    if (!mEffects->Draw(g)) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    // Multiplies the screen below by 1 - g/255: about 61 % left at full opacity.
    const int shade = int(EffectiveAlpha() / 255.0 * 100);
    // The shade follows the fade: at alpha 128 it is 50, which leaves about 80 % of the screen
    // below.
    g->SetColor(Color(shade, shade, shade));
    g->SetBlendMode(BLEND_DARKEN);
    g->FillRect(0, 0, mWidth, mHeight);
}

void CaseFile::DrawOnTop(Graphics* g) { mEffects->DrawOnTop(g); }

// Clearing mFading lets Show and Hide work again. The widget stays visible and enabled through the
// whole fade-out and is switched off here.
void CaseFile::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_IN) {
        mFading = false;
        ShowTip(kTipOpened);
    } else if (effectId == EFFECT_ID_FADE_OUT) {
        mFading = false;
        SetVisible(false);
        SetDisabled(true);
    }
}

} // namespace Sexy
