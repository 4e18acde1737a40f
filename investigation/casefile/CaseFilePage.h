#pragma once
// What the three pages of the case file share: the owning case file, the glide toward the page's
// slot in the stack, and the buttons every page carries (its tab, "close", "issue warrant").
#include <string>

#include "framework/widgets/Widget.h"

namespace Sexy {

class ButtonListener;
class CaseDatabase;
class CaseFile;
class Font;
class KestButton;

class CaseFilePage : public Widget {
public:
    // Pixels per update tick on each axis while a page glides to its slot.
    static constexpr double kSlideStep = 1.75;

    // Sized like CASE_FILE_PAGE and centred in the case file; not clipped, so the tab above the
    // top edge is drawn.
    explicit CaseFilePage(CaseFile* caseFile);
    ~CaseFilePage() override;

    CaseFile* GetCaseFile() const { return mCaseFile; }
    // The case data of the case file (the program-wide store without one).
    CaseDatabase& Data() const;
    // The case file's font (FONT_OCRA_8 without one).
    const Font* PageFont() const;

    // Placed at once: current and target position both.
    void SetPagePosition(double x, double y);
    void SetTargetPosition(double x, double y);
    double CurrentX() const { return mCurrentX; }
    double CurrentY() const { return mCurrentY; }
    double TargetX() const { return mTargetX; }
    double TargetY() const { return mTargetY; }

    KestButton* TabButton() const { return mTabButton; }
    KestButton* CloseButton() const { return mCloseButton; }
    KestButton* WarrantButton() const { return mWarrantButton; }

protected:
    // One tick of the glide; moves the widget when its truncated position changed.
    void StepSlide();
    // A glowing tab button: cel `cel` of CASE_FILE_TABS at (x, y), sized to the cell.
    KestButton* MakeTabButton(int id, int cel, int x, int y, ButtonListener* listener);
    // A glowing UI_BTN_GENERIC cel-2 button 136 wide with a green label.
    KestButton* MakeTextButton(int id, const std::string& label, int x, int y, ButtonListener* listener);

    // Through the application, when there is one.
    static void PlayPageSound(int sound);
    // What the buttons every page carries do when clicked; `tab` is the CaseFile::Tab this
    // page's tab brings to the top.
    void TabClicked(int tab);
    void CloseClicked();
    void WarrantClicked();

    CaseFile* mCaseFile;
    // Made, added and deleted by each page, which gives them its own ids and places.
    KestButton* mTabButton = nullptr;
    KestButton* mCloseButton = nullptr;
    KestButton* mWarrantButton = nullptr;

private:
    double mCurrentX = 0, mCurrentY = 0;
    double mTargetX = 0, mTargetY = 0;
};

} // namespace Sexy
