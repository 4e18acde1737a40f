/*
 * Keeps the clues in one list and lays that list out as a grid of cards. Adding, sorting and
 * scrolling all end in Repaginate, which works out from list position and scroll bar value which
 * cards show and where. Hovering a card selects it, and Draw then frames it and writes its text.
 * The page deletes its clues and controls itself, taking each out of the widget tree first.
 */
#include "investigation/casefile/CluePage.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/Clue.h"
#include "res/Res.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"
#include "ui/NineGridImage.h"

namespace Sexy {

CluePage::CluePage(CaseFile* caseFile) : CaseFilePage(caseFile) {
    mSelectionFrame = std::make_unique<NineGridImage>(UI_HIGHLIGHT);
    mSelectionFrame->SetSize(74, 74);
    BuildButtons();
}

CluePage::~CluePage() {
    Clear();
    for (Widget* control : std::initializer_list<Widget*>{mTabButton, mCloseButton, mWarrantButton, mSortByTypeButton,
                                                         mSortByNumberButton, mScrollbar}) {
        RemoveChild(control);
        delete control;
    }
}

void CluePage::BuildButtons() {
    mTabButton = MakeTabButton(TAB_BUTTON, 1, 174, -23, this);
    mCloseButton = MakeTextButton(CLOSE_BUTTON, "close", 34, 416, this);
    mWarrantButton = MakeTextButton(WARRANT_BUTTON, "issue warrant", 191, 416, this);
    mSortByTypeButton = MakeTextButton(SORT_BY_TYPE_BUTTON, "sort by type", 348, 416, this);
    mSortByNumberButton = MakeTextButton(SORT_BY_NUMBER_BUTTON, "sort by number", 504, 416, this);
    mScrollbar = new KestScrollbar(SCROLL_BAR, this);
    mScrollbar->MakeHorizontal(true);
    mScrollbar->Resize(320, 390, 300, 16);
    mScrollbar->SetHideWhenNoScroll(true);
    mScrollbar->SetRangeMax(0);
    mScrollbar->SetVisibleSpan(1);
    AddChild(mScrollbar);
}

void CluePage::AddClue(Clue* clue) {
    if (!clue) return;
    mClues.push_back(clue);
    // Taken after the push, so the first clue gets 1. A clue added after a sort by kind still gets
    // the highest number and stands at the end of the list until the next sort.
    clue->mNumber = int32_t(mClues.size());
    AddChild(clue);
    clue->mPage = this;
    Repaginate();
}

void CluePage::Clear() {
    for (Clue* clue : mClues) {
        RemoveChild(clue);
        delete clue;
    }
    mClues.clear();
    // Draw reads through mSelected, so it must not outlive the deleted clues.
    mSelected = nullptr;
    mPageBegin = mPageEnd = 0;
}

void CluePage::SelectClue(Clue* clue) {
    if (!clue && !mClues.empty()) clue = mClues.front();
    mSelected = clue;
}

// A scroll value between two grid pages is cut down: 1.9 still shows page 1.
int CluePage::ShownGridPage() const { return mScrollbar ? int(mScrollbar->GetValue()) : 0; }

void CluePage::Repaginate() {
    const int n = int(mClues.size());
    // Rounds up: 50 clues make 2 grid pages, 51 make 3, and none make 0.
    const int pages = n / kCluesPerPage + (n % kCluesPerPage > 0 ? 1 : 0);
    mScrollbar->SetRangeMax(pages);
    const int shown = ShownGridPage();
    mPageBegin = mPageEnd = 0;
    for (int i = 0; i < n; ++i) {
        Clue* clue = mClues[i];
        if (i / kCluesPerPage == shown) {
            const int slot = i % kCluesPerPage;
            // Clue index 32 on grid page 1 has slot 7, so column 2 and row 1: x = 287 + 2 * 75 =
            // 437, y = 30 + 70 = 100.
            clue->MoveTo(kGridLeft + (slot % kColumns) * kColumnPitch, kGridTop + (slot / kColumns) * kRowPitch);
            clue->SetVisible(true);
            if (slot == 0) mPageBegin = size_t(i);
            // Ends as one past the last shown clue: with 30 clues and page 1 shown the range is 25
            // to 30.
            mPageEnd = size_t(i) + 1;
        } else {
            clue->SetVisible(false);
            clue->MoveTo(kOffPage, kOffPage);
        }
    }
}

void CluePage::SortByType() {
    std::stable_sort(mClues.begin(), mClues.end(), CompareCluesByType);
    Repaginate();
}

void CluePage::SortByNumber() {
    // Numbers are unique within a case, so this brings back the order of arrival whatever sort
    // came before.
    std::stable_sort(mClues.begin(), mClues.end(), CompareCluesByNumber);
    Repaginate();
}

void CluePage::ButtonClicked(int id) {
    switch (id) {
    case TAB_BUTTON: TabClicked(CaseFile::TAB_CLUES); break;
    case CLOSE_BUTTON: CloseClicked(); break;
    case SORT_BY_NUMBER_BUTTON:
        PlayPageSound(SOUND_DEFAULT_CLICK);
        SortByNumber();
        break;
    case SORT_BY_TYPE_BUTTON:
        PlayPageSound(SOUND_DEFAULT_CLICK);
        SortByType();
        break;
    case WARRANT_BUTTON: WarrantClicked(); break;
    default: break;
    }
}

void CluePage::ScrolledTo(int id, double value) {
    (void)value;
    // The value is not needed here, as Repaginate reads it from the scroll bar.
    if (id == SCROLL_BAR) Repaginate();
}

void CluePage::Update() {
    Widget::Update();
    StepSlide();
}

void CluePage::Draw(Graphics* g) {
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    if (CASE_FILE_PAGE) g->DrawImage(CASE_FILE_PAGE, 0, 0);
    if (!mSelected) return;
    // A selected clue on another grid page waits at -200, so its 74 pixel frame falls outside the
    // page while its text stays readable.
    mSelectionFrame->Draw(alpha, mSelected->mX - 2, mSelected->mY - 2, g);
    if (FONT_OCRA_10) {
        g->SetTintImages(false);
        g->SetFont(FONT_OCRA_10);
        g->SetColor(Color(255, 255, 255, alpha));
        g->DrawWrappedString(mSelected->Text(), Rect(25, 35, 257, mHeight - 100));
    }
}

} // namespace Sexy
