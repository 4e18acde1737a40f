/*
 * Lets the player pair a revealed suspect with a discovered perpetrator, asks for a warrant and
 * plays out the result. The two selections decide, through ApplyWarrantRule, whether the issue
 * button works. A request passes through dialogs in mNested, first a confirmation and then a
 * success or failure story, whose answers arrive in OnDialogResult. Success starts a banner effect
 * that blocks clicks, and its end leads to AfterBanner, which closes the case, reveals an
 * accomplice or carries on. Suspects and perpetrators each have a parallel list of buttons,
 * matched by index.
 */
#include "investigation/dialogs/IssueWarrantDialog.h"

#include <algorithm>

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/Random.h"
#include "framework/util/StringUtil.h"
#include "investigation/CaseDatabase.h"
#include "investigation/GameBoard.h"
#include "investigation/WarrantRules.h"
#include "investigation/casefile/CaseFile.h"
#include "investigation/casefile/InfoPage.h"
#include "investigation/casefile/Perpetrator.h"
#include "investigation/casefile/Suspect.h"
#include "investigation/casefile/SuspectPage.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/KestScrollbar.h"
#include "ui/NineGridImage.h"
#include "ui/ScrollingText.h"
#include "ui/WarrantEffect.h"

namespace Sexy {

namespace {
const Color kButtonLabel(156, 248, 64);
const Color kNameColour(112, 236, 103);

int CellWidth(const Image* image) { return image ? image->CellWidth() : 0; }
int CellHeight(const Image* image) { return image ? image->CellHeight() : 0; }

Color WithAlpha(Color colour, int alpha) {
    colour.a = alpha;
    return colour;
}

KestButton* AddWideButton(KestDialog& dialog, int x, int id, const char* label, int y) {
    KestButton* button = dialog.AddImageButton(x, id, UI_BTN_GENERIC, 3, y, false);
    button->SetButtonWidth(180);
    button->mLabel = label;
    button->mLabelColor = kButtonLabel;
    return button;
}
} // namespace

IssueWarrantDialog::IssueWarrantDialog(CaseFile* caseFile, KestDialogListener* listener)
    : KestDialog(kDialogId, listener), mCaseFile(caseFile), mNested(std::make_unique<DialogManager>(this)) {
    mFont = FONT_OCRA_8;
    SetBounds(0, 0, 800, 600);

    mIssueButton = AddWideButton(*this, 372, ISSUE_BUTTON, "issue warrant", 548);
    mIssueButton->SetDisabled(true);
    mCloseButton = AddWideButton(*this, 561, CLOSE_BUTTON, "close", 548);

    const InfoPage* perps = mCaseFile ? mCaseFile->GetInfoPage() : nullptr;
    mNotesText = new ScrollingText(perps ? perps->Notes() : std::string(), mFont);
    mNotesText->mColor = Color(255, 255, 255);
    mNotesText->SetBounds(350, 37, 425, 150);
    AddChild(mNotesText);

    mScrollbar = new KestScrollbar(SUSPECT_SCROLLBAR, this);
    mScrollbar->MakeHorizontal(true);
    mScrollbar->Resize(425, 515, 275, 16);
    mScrollbar->SetHideWhenNoScroll(true);
    mScrollbar->SetRangeMax(0);
    mScrollbar->SetVisibleSpan(1);
    AddChild(mScrollbar);

    // The perpetrator's frame takes in the portrait and the description beside it.
    mPerpFrame = std::make_unique<NineGridImage>(UI_HIGHLIGHT);
    mPerpFrame->SetSize(294, 118);
    mSuspectFrame = std::make_unique<NineGridImage>(UI_HIGHLIGHT);
    // The extra 10 leaves 5 pixels on each side of the portrait, matching the offset of -5 used in
    // Draw.
    mSuspectFrame->SetSize(CellWidth(SUSPECT_PORTRAITS) + 10, CellHeight(SUSPECT_PORTRAITS) + 10);

    // This comes last because it sets the scrollbar's range, reads its value and switches the
    // issue button, so those widgets must exist.
    BuildSuspectRow();
}

IssueWarrantDialog::~IssueWarrantDialog() {
    // The dialog deletes these two widgets itself. Each is taken out of the child list first, so
    // that the list is not left with a pointer to a freed widget.
    RemoveChild(mNotesText);
    delete mNotesText;
    RemoveChild(mScrollbar);
    delete mScrollbar;
    // The nested manager was given this dialog, so it goes here, while the other members and the
    // base class are still alive.
    mNested.reset();
}

void IssueWarrantDialog::BuildSuspectRow() {
    for (KestButton* button : mSuspectButtons) RemoveButton(button);
    mSuspectButtons.clear();
    // The old selection would point at a button that has just been removed.
    mSelectedSuspect = nullptr;
    mSelectedSuspectButton = nullptr;
    const SuspectPage* page = mCaseFile ? mCaseFile->GetSuspectPage() : nullptr;
    mSuspects = page ? page->Revealed() : std::vector<Suspect*>();
    for (size_t i = 0; i < mSuspects.size(); ++i) {
        Suspect* suspect = mSuspects[i];
        // Every revealed suspect gets a button, not just those on the current page, so that button
        // index and suspect index stay equal. They start hidden off screen until LayoutSuspects
        // places them.
        KestButton* button = AddImageButton(kOffScreen, SUSPECT_BUTTON_BASE + int(i), suspect->mPortraitImage,
                                            suspect->mPortraitCell, kOffScreen, false);
        button->SetVisible(false);
        mSuspectButtons.push_back(button);
    }
    if (!mSuspects.empty()) {
        mSelectedSuspect = mSuspects.front();
        mSelectedSuspectButton = mSuspectButtons.front();
    }
    const int n = int(mSuspects.size());
    // Pages are rounded up: if a page held 4, 9 suspects would give 2 + 1 = 3 and 8 would give 2.
    mScrollbar->SetRangeMax(n / kSuspectsPerPage + (n % kSuspectsPerPage > 0 ? 1 : 0));
    // Positions come first, since PaintSuspectFaces builds its rectangles from them. The
    // perpetrator column follows because ApplyWarrantRule needs both selections.
    LayoutSuspects();
    PaintSuspectFaces();
    BuildPerpetratorColumn();
    ApplyWarrantRule();
}

void IssueWarrantDialog::LayoutSuspects() {
    // The scrollbar's value may lie between two pages; the cast drops the fraction, so 1.6 still
    // shows page 1.
    const int page = int(mScrollbar->GetValue());
    for (size_t i = 0; i < mSuspectButtons.size(); ++i) {
        KestButton* button = mSuspectButtons[i];
        // With 4 to a page and page 1 showing, suspect 5 gets slot 1 and is placed, while suspect
        // 2 gets slot -2 and is hidden.
        const int slot = int(i) - kSuspectsPerPage * page;
        if (slot >= 0 && slot < kSuspectsPerPage) {
            button->MoveTo(kSuspectRowLeft + slot * kSuspectPitch, kSuspectRowTop);
            button->SetVisible(true);
        } else {
            button->MoveTo(kOffScreen, kOffScreen);
            button->SetVisible(false);
        }
    }
}

void IssueWarrantDialog::PaintSuspectFaces() {
    const int portraitWidth = CellWidth(SUSPECT_PORTRAITS);
    const int portraitHeight = CellHeight(SUSPECT_PORTRAITS);
    const int stampWidth = CellWidth(SUSPECT_STAMPS);
    const int stampHeight = CellHeight(SUSPECT_STAMPS);
    for (size_t i = 0; i < mSuspectButtons.size() && i < mSuspects.size(); ++i) {
        KestButton* button = mSuspectButtons[i];
        const Suspect* suspect = mSuspects[i];
        Graphics* face = button->BeginCustomFace(stampWidth, stampHeight);
        suspect->DrawPortrait(face, 255, 0, 0);
        suspect->DrawStamp(face, 255, portraitWidth / 2 - stampWidth / 2, portraitHeight / 2 - stampHeight / 2);
        // The rectangle repeats the button's present position, so a repaint from AfterBanner keeps
        // the page the player has scrolled to.
        button->ApplyCustomFace(Rect(button->mX, button->mY, portraitWidth, portraitHeight));
    }
}

// Rebuilds the column from the perpetrators discovered by now. An earlier choice is not kept: the
// first one not yet identified becomes the selection, or none if all are identified.
void IssueWarrantDialog::BuildPerpetratorColumn() {
    for (KestButton* button : mPerpButtons) RemoveButton(button);
    mPerpButtons.clear();
    mSelectedPerp = nullptr;
    mSelectedPerpButton = nullptr;
    const InfoPage* page = mCaseFile ? mCaseFile->GetInfoPage() : nullptr;
    mPerpetrators = page ? page->Discovered() : std::vector<Perpetrator*>();
    for (size_t i = 0; i < mPerpetrators.size(); ++i) {
        Perpetrator* perp = mPerpetrators[i];
        // Draw uses the same formula for the description beside the button, so the two have to
        // change together.
        const int y = kPerpColumnTop + kPerpPitch * int(i);
        KestButton* button = AddListButton(PERP_BUTTON_BASE + int(i), y);
        if (perp->mIdentified) {
            // The perpetrator as the page shows it: the suspect's portrait under the charge.
            const int width = CellWidth(perp->mPortraitImage);
            const int height = CellHeight(perp->mPortraitImage);
            Graphics* face = button->BeginCustomFace(width, height);
            if (perp->mPortraitImage) face->DrawCell(perp->mPortraitImage, 0, 0, perp->mPortraitCell);
            if (SUSPECT_STAMPS)
                face->DrawCell(SUSPECT_STAMPS, width / 2 - SUSPECT_STAMPS->CellWidth() / 2,
                               height / 2 - SUSPECT_STAMPS->CellHeight() / 2, Suspect::STAMP_CHARGED);
            button->ApplyCustomFace(Rect(button->mX, y, width, height));
        } else {
            button->SetImage(perp->mPortraitCell, perp->mPortraitImage);
        }
        mPerpButtons.push_back(button);
        // Identified perpetrators are passed over as the default, but their buttons still work and
        // a click can select one; ApplyWarrantRule then decides about the issue button.
        if (!mSelectedPerp && !perp->mIdentified) {
            mSelectedPerp = perp;
            mSelectedPerpButton = button;
        }
    }
}

void IssueWarrantDialog::ApplyWarrantRule() {
    // Has to run after each change of either selection, or the button would reflect the previous
    // pair. Both pointers may be null here.
    mIssueButton->SetDisabled(!WarrantRules::CanIssue(mSelectedSuspect, mSelectedPerp));
}

void IssueWarrantDialog::Update() {
    KestDialog::Update();
    mNested->ReapClosedDialogs(mUpdateCnt);
}

void IssueWarrantDialog::ScrolledTo(int id, double value) {
    (void)value;
    // Scrolling moves the buttons and leaves the selection alone, so the chosen suspect may be on
    // a page that is not showing.
    if (id == SUSPECT_SCROLLBAR) LayoutSuspects();
}

void IssueWarrantDialog::ButtonClicked(int buttonId) {
    // While the banner is served the screen waits: closing it now would take the banner, and what
    // follows the conviction, away with it.
    if (mBannerRunning) return;
    // The ranges are tested from the top down, so SUSPECT_BUTTON_BASE must lie above
    // PERP_BUTTON_BASE, and that above the issue and close ids. The perpetrators must also fit
    // between the two bases. SUSPECT_BUTTON_BASE + 2 picks the third suspect.
    if (buttonId >= SUSPECT_BUTTON_BASE) {
        const size_t index = size_t(buttonId - SUSPECT_BUTTON_BASE);
        if (index < mSuspects.size() && index < mSuspectButtons.size()) {
            mSelectedSuspect = mSuspects[index];
            mSelectedSuspectButton = mSuspectButtons[index];
        }
        ApplyWarrantRule();
    } else if (buttonId >= PERP_BUTTON_BASE) {
        const size_t index = size_t(buttonId - PERP_BUTTON_BASE);
        if (index < mPerpetrators.size() && index < mPerpButtons.size()) {
            mSelectedPerp = mPerpetrators[index];
            mSelectedPerpButton = mPerpButtons[index];
        }
        ApplyWarrantRule();
    } else if (buttonId == ISSUE_BUTTON) {
        // Nothing is issued yet: the warrant waits for the answer that OnDialogResult receives
        // under NESTED_CONFIRM.
        if (mSelectedPerp && mSelectedSuspect)
            mNested->ShowConfirmDialog(
                FormatString(kConfirmText, mSelectedSuspect->FullName().c_str(), mSelectedPerp->mName.c_str()),
                NESTED_CONFIRM);
    } else {
        FadeOut();
    }
    if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_DEFAULT_CLICK);
}

std::string IssueWarrantDialog::ChargeText(int blobType, const char* fallback) const {
    const std::vector<BlobDef*>* blobs = mCaseFile ? mCaseFile->Data().BlobsOfType(blobType) : nullptr;
    // The fallback serves both a missing case and a case without texts of this type; it also keeps
    // the modulo below from dividing by zero.
    if (!blobs || blobs->empty()) return fallback;
    return (*blobs)[NextRandom() % blobs->size()]->text;
}

void IssueWarrantDialog::OnDialogResult(KestDialog* dialog, int buttonId) {
    if (!dialog) return;
    GameBoard* board = TheGameBoard();
    switch (dialog->GetDialogId()) {
    case NESTED_CONFIRM:
        // Button 0 is the consent; any other answer leaves the case and both selections as they
        // were.
        if (buttonId != 0) break;
        if (mCaseFile && mCaseFile->IssueWarrant(mSelectedSuspect, mSelectedPerp)) {
            // Asked after IssueWarrant, so the choice of text takes the new conviction into
            // account.
            const std::string text = mCaseFile->AllPerpsConvicted()
                                         ? ChargeText(BLOB_CHARGE_ALL_FOUND, kAllFoundDefault)
                                         : ChargeText(BLOB_CHARGE_PERPS_LEFT, kPerpsLeftDefault);
            mIssueButton->SetDisabled(true);
            mNested->ShowStoryDialog(text, NESTED_SUCCESS);
            // The perpetrator is dealt with, so his highlight goes at once and AfterBanner picks
            // the next one. The suspect stays selected because the banner started under
            // NESTED_SUCCESS needs him.
            mSelectedPerp = nullptr;
            mSelectedPerpButton = nullptr;
        } else {
            mNested->ShowStoryDialog(ChargeText(BLOB_CHARGE_FAIL, kFailDefault), NESTED_FAILURE);
        }
        break;
    case NESTED_SUCCESS:
        if (mSelectedSuspect) {
            Effects()->AddEffect(NewWarrantEffect(this, mSelectedSuspect));
            // From here ButtonClicked ignores every click until OnEffectFinished sees
            // EFFECT_ID_WARRANT and clears the flag.
            mBannerRunning = true;
        }
        if (board) board->OnWarrantSucceeded();
        // Nobody to serve the banner to: what follows the conviction still follows.
        if (!mBannerRunning) AfterBanner();
        break;
    case NESTED_FAILURE:
        // Both selections survive a failure, so the player can change one of them and try again.
        if (board) board->OnWarrantFailed();
        break;
    default:
        break;
    }
}

void IssueWarrantDialog::OnEffectFinished(int effectId) {
    KestDialog::OnEffectFinished(effectId);
    if (effectId == EFFECT_ID_FADE_IN) {
        if (GameBoard* board = TheGameBoard()) board->ShowTutorialTip(kTutorialStep, true);
    } else if (effectId == EFFECT_ID_WARRANT) {
        // Cleared before AfterBanner, so that the dialog takes clicks again when the case carries
        // on.
        mBannerRunning = false;
        AfterBanner();
    }
}

void IssueWarrantDialog::AfterBanner() {
    // The rebuild shows the new charge in the column and selects the next open perpetrator; the
    // warrant rule is applied after it because that selection has changed.
    BuildPerpetratorColumn();
    PaintSuspectFaces(); // the charged suspect now shows the charge
    ApplyWarrantRule();
    if (!mCaseFile) return;
    GameBoard* board = TheGameBoard();
    switch (WarrantRules::Next(*mCaseFile)) {
    case WarrantRules::AfterConviction::CloseCase:
        FadeOut();
        if (board) board->EndCase();
        break;
    case WarrantRules::AfterConviction::RevealAccomplice:
        // Until someone known is at large again; one reveal does it unless a perpetrator was
        // identified before anyone knew of him.
        for (int left = mCaseFile->CountPerps();
             left > 0 && WarrantRules::Next(*mCaseFile) == WarrantRules::AfterConviction::RevealAccomplice; --left) {
            Clue* clue = mCaseFile->RevealNewPerp(1);
            if (clue && board) board->ShowClueDialog(*mNested, clue, NESTED_NEW_PERP);
        }
        // The column built above predates the reveal, so it is built again to take in the new
        // perpetrator and make him selectable.
        BuildPerpetratorColumn();
        ApplyWarrantRule();
        break;
    case WarrantRules::AfterConviction::CarryOn:
        break;
    }
}

void IssueWarrantDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    if (UI_WARRANT_BACKGROUND) g->DrawImage(UI_WARRANT_BACKGROUND, 12, 12);
    if (mSelectedSuspect) {
        mSelectedSuspect->DrawPortrait(g, alpha, 359, 190);
        mSelectedSuspect->DrawDetails(mFont, g, 445, 190, Color(240, 243, 25, alpha), Color(84, 247, 62, alpha),
                                      Color(255, 255, 255, alpha));
    }
    if (mSelectedPerpButton) mPerpFrame->Draw(alpha, mSelectedPerpButton->mX - 5, mSelectedPerpButton->mY - 5, g);
    // The frame follows its button, so when the selected suspect is on another page it goes to
    // kOffScreen with it.
    if (mSelectedSuspectButton)
        mSuspectFrame->Draw(alpha, mSelectedSuspectButton->mX - 5, mSelectedSuspectButton->mY - 5, g);
    for (size_t i = 0; i < mPerpetrators.size(); ++i)
        mPerpetrators[i]->DrawDetails(mFont, g, 114, kPerpColumnTop + kPerpPitch * int(i), Color(249, 13, 57, alpha),
                                      Color(84, 247, 62, alpha), Color(255, 255, 255, alpha));
    if (!mFont) return;
    g->SetFont(mFont);
    g->SetColor(WithAlpha(kNameColour, alpha));
    const int fontHeight = mFont->Height();
    for (size_t i = 0; i < mSuspectButtons.size() && i < mSuspects.size(); ++i) {
        const KestButton* button = mSuspectButtons[i];
        // Buttons of other pages are hidden, and their names have to be left out with them.
        if (!button->IsVisible()) continue;
        const Suspect* suspect = mSuspects[i];
        const int centre = button->mX + button->mWidth / 2;
        // The two names are centred separately under the portrait. With the button's bottom at 480
        // and a font height of 10, the first name's baseline is 493 and the last name's 503.
        const int baseline = button->mY + button->mHeight + 3 + fontHeight;
        g->DrawString(suspect->mFirstName, centre - mFont->StringWidth(suspect->mFirstName) / 2, baseline);
        g->DrawString(suspect->mLastName, centre - mFont->StringWidth(suspect->mLastName) / 2, baseline + fontHeight);
    }
}

IssueWarrantDialog* ShowIssueWarrantDialog(DialogManager& manager, CaseFile* caseFile) {
    auto* dialog = new IssueWarrantDialog(caseFile, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

WarrantEffect* NewWarrantEffect(Widget* target, Suspect* suspect) {
    // A null suspect still yields an effect, with an empty name and no portrait, so the caller
    // gets an object either way.
    if (!suspect) return new WarrantEffect(target, nullptr, std::string(), nullptr, 0);
    return new WarrantEffect(target, suspect, suspect->FullName(), suspect->mPortraitImage, suspect->mPortraitCell);
}

} // namespace Sexy
