#pragma once
// The clue page of the case file: every clue of the case as a grid of cards, 25 to a grid page
// with a horizontal scroll bar over the grid pages, the text of the clue last hovered, and sorting
// by kind or back into the order of arrival.
#include <memory>
#include <vector>

#include "framework/widgets/Listeners.h"
#include "investigation/casefile/CaseFilePage.h"

namespace Sexy {

class Clue;
class Graphics;
class KestButton;
class KestScrollbar;
class NineGridImage;

class CluePage : public CaseFilePage, public ButtonListener, public ScrollListener {
public:
    enum ControlId {
        TAB_BUTTON = 0,
        CLOSE_BUTTON = 1,
        SORT_BY_NUMBER_BUTTON = 2,
        SORT_BY_TYPE_BUTTON = 3,
        WARRANT_BUTTON = 4,
        SCROLL_BAR = 5,
    };
    static constexpr int kCluesPerPage = 25;
    static constexpr int kColumns = 5;
    static constexpr int kGridLeft = 287, kGridTop = 30;
    static constexpr int kColumnPitch = 75, kRowPitch = 70;
    // Where clues of other grid pages wait.
    static constexpr int kOffPage = -200;

    explicit CluePage(CaseFile* caseFile);
    ~CluePage() override;

    // Takes the clue (the page owns it from now on) and numbers it by its arrival: 1, 2, 3...
    void AddClue(Clue* clue);
    // Deletes every clue; nothing selected.
    void Clear();
    // Null selects the first clue in list order (none on an empty page).
    void SelectClue(Clue* clue);
    void Repaginate();
    // Stable sorts; numbers never change.
    void SortByType();
    void SortByNumber();

    const std::vector<Clue*>& Clues() const { return mClues; }
    Clue* SelectedClue() const { return mSelected; }
    // The grid page shown, from 0.
    int ShownGridPage() const;
    KestButton* SortByTypeButton() const { return mSortByTypeButton; }
    KestButton* SortByNumberButton() const { return mSortByNumberButton; }
    KestScrollbar* Scrollbar() const { return mScrollbar; }

    void ButtonClicked(int id) override;
    void ScrolledTo(int id, double value) override;
    void Update() override;
    void Draw(Graphics* g) override;

private:
    void BuildButtons();

    std::vector<Clue*> mClues;
    // Positions in mClues of the first clue of the shown grid page and of the one after its last.
    size_t mPageBegin = 0, mPageEnd = 0;
    Clue* mSelected = nullptr;
    KestButton* mSortByTypeButton = nullptr;
    KestButton* mSortByNumberButton = nullptr;
    KestScrollbar* mScrollbar = nullptr;
    std::unique_ptr<NineGridImage> mSelectionFrame;
};

} // namespace Sexy
