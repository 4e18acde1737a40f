/*
 * Presents a case's introduction over two background pictures, with a heading drawn by hand and
 * the body left to a scrolling text child. The opener makes the manager the listener, so the
 * result of "start case" goes there.
 */
#include "investigation/dialogs/NewCaseDialog.h"

#include "framework/graphics/Graphics.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/ScrollingText.h"

namespace Sexy {

namespace {
const Color kIntroColour(191, 234, 120);
const Color kHeadingColour(249, 13, 57);
} // namespace

NewCaseDialog::NewCaseDialog(const std::string& introduction, KestDialogListener* listener)
    : KestDialog(kDialogId, listener) {
    SetBounds(0, 0, 800, 600);
    mText = new ScrollingText(introduction, FONT_OCRA_10);
    mText->SetBounds(152, 105, 530, 350);
    mText->mColor = kIntroColour;
    AddChild(mText);
    mStartButton = AddTextButton(400, kStartButton, "start case", 520, true, true, 0);
}

// The text is detached before it is deleted, so the child list never holds a pointer to a freed
// widget when the base destructors run.
NewCaseDialog::~NewCaseDialog() {
    RemoveChild(mText);
    delete mText;
}

void NewCaseDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    // Either picture may be null and is then skipped. The order matters: the smaller panel goes
    // over the full background, and the heading over both.
    if (UI_BACKGROUND) g->DrawImage(UI_BACKGROUND, 0, 0);
    if (UI_END_CASE_BACKGROUND) g->DrawImage(UI_END_CASE_BACKGROUND, 87, 27);
    if (const Font* font = FONT_OCRA_12) {
        g->SetTintImages(false);
        g->SetFont(font);
        // The heading's colour is rebuilt with the current alpha so that it fades along with the
        // pictures.
        g->SetColor(Color(kHeadingColour.r, kHeadingColour.g, kHeadingColour.b, alpha));
        g->DrawString(kHeading, 152, 82);
    }
}

NewCaseDialog* ShowNewCaseDialog(DialogManager& manager, const std::string& introduction) {
    auto* dialog = new NewCaseDialog(introduction, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

} // namespace Sexy
