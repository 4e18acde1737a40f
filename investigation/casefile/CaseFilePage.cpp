/*
 * Centres a page in its case file, glides it toward a target position and builds the buttons the
 * pages have in common. Positions are kept as doubles and only truncated when the widget is moved.
 * A derived page has to call StepSlide from its own Update, or a new target has no effect. Clicks
 * come back through the page's ButtonClicked into the helpers at the end, which hand them to the
 * case file if there is one.
 */
#include "investigation/casefile/CaseFilePage.h"

#include <cmath>

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Image.h"
#include "investigation/CaseDatabase.h"
#include "investigation/casefile/CaseFile.h"
#include "res/Res.h"
#include "ui/KestButton.h"

namespace Sexy {

namespace {

const Color kButtonLabelColor(84, 247, 62);

// One step of at most `step` from `current` toward `target`, never past it.
double Approach(double current, double target, double step) {
    if (current < target) return std::min(current + step, target);
    if (current > target) return std::max(current - step, target);
    return current;
}

} // namespace

CaseFilePage::CaseFilePage(CaseFile* caseFile) : mCaseFile(caseFile) {
    const int width = CASE_FILE_PAGE ? CASE_FILE_PAGE->Width() : 0;
    const int height = CASE_FILE_PAGE ? CASE_FILE_PAGE->Height() : 0;
    // Halves are integers: an 800 wide case file and a 640 wide page give x = 400 - 320 = 80.
    const int x = caseFile ? caseFile->mWidth / 2 - width / 2 : 0;
    const int y = caseFile ? caseFile->mHeight / 2 - height / 2 : 0;
    Resize(x, y, width, height);
    SetClip(false);
}

CaseFilePage::~CaseFilePage() = default;

CaseDatabase& CaseFilePage::Data() const { return mCaseFile ? mCaseFile->Data() : CaseData(); }

const Font* CaseFilePage::PageFont() const { return mCaseFile ? mCaseFile->PageFont() : FONT_OCRA_8; }

void CaseFilePage::SetPagePosition(double x, double y) {
    // The target moves along with the current position; otherwise the next StepSlide would pull
    // the page back to its old target.
    mCurrentX = mTargetX = x;
    mCurrentY = mTargetY = y;
    MoveTo(int(x), int(y));
}

void CaseFilePage::SetTargetPosition(double x, double y) {
    mTargetX = x;
    mTargetY = y;
}

void CaseFilePage::StepSlide() {
    // From 46.5 to 61.5, eight ticks of 1.75 reach 60.5 and the ninth is cut short at 61.5. Each
    // axis runs on its own, so the shorter way ends first.
    mCurrentX = Approach(mCurrentX, mTargetX, kSlideStep);
    mCurrentY = Approach(mCurrentY, mTargetY, kSlideStep);
    const int x = int(mCurrentX), y = int(mCurrentY);
    if (x != mX || y != mY) MoveTo(x, y);
}

KestButton* CaseFilePage::MakeTabButton(int id, int cel, int x, int y, ButtonListener* listener) {
    auto* button = new KestButton(id, listener);
    if (CASE_FILE_TABS) button->SetImage(cel, CASE_FILE_TABS);
    button->mGlowOn = true;
    button->MoveTo(x, y);
    AddChild(button);
    return button;
}

KestButton* CaseFilePage::MakeTextButton(int id, const std::string& label, int x, int y, ButtonListener* listener) {
    auto* button = new KestButton(UI_BTN_GENERIC, 2, id, listener);
    button->mLabel = label;
    button->SetButtonWidth(136);
    button->mGlowOn = true;
    button->SetGlowMap(0);
    button->mLabelColor = kButtonLabelColor;
    button->MoveTo(x, y);
    AddChild(button);
    return button;
}

void CaseFilePage::PlayPageSound(int sound) {
    if (gSexyAppBase) gSexyAppBase->PlaySound(sound);
}

void CaseFilePage::TabClicked(int tab) {
    PlayPageSound(SOUND_CASEFILE_TABS);
    if (mCaseFile) mCaseFile->SelectTab(tab);
}

void CaseFilePage::CloseClicked() {
    if (mCaseFile) mCaseFile->Close();
}

void CaseFilePage::WarrantClicked() {
    PlayPageSound(SOUND_DEFAULT_CLICK);
    if (mCaseFile) mCaseFile->OpenWarrantScreen();
}

} // namespace Sexy
