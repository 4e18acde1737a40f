/*
 * Shows one clue in a fixed-size box centred on the screen and keeps it readable after its owner
 * deletes it. Both constructors end in Build, which lays out the box and enters the dialog in a
 * shared list; the destructor takes it out again. ClueGoing walks that list and makes the dialogs
 * that borrow the dying clue switch to a copy. Once the fade-in ends, the clue's type picks the
 * tutorial tip.
 */
#include "investigation/dialogs/ClueDialog.h"

#include <algorithm>
#include <vector>

#include "boards/GameHost.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "investigation/casefile/Clue.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"
#include "ui/EffectIds.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {

namespace {
// Every clue dialog alive, for ClueGoing.
std::vector<ClueDialog*>& LiveClueDialogs() {
    static std::vector<ClueDialog*> dialogs;
    return dialogs;
}
} // namespace

ClueDialog::ClueDialog(int dialogId, Clue* clue, KestDialogListener* listener)
    : KestDialog(dialogId, listener), mClue(clue) {
    Build();
}

// mClue takes the raw pointer before the move empties the parameter. This rests on mClue being
// declared ahead of mOwnClue, since members are initialised in declaration order.
ClueDialog::ClueDialog(int dialogId, std::unique_ptr<Clue> clue, KestDialogListener* listener)
    : KestDialog(dialogId, listener), mClue(clue.get()), mOwnClue(std::move(clue)) {
    Build();
}

void ClueDialog::Build() {
    const int width = DialogScreenWidth();
    const int height = DialogScreenHeight();
    SetBounds(0, 0, width, height);
    mBox = Rect(width / 2 - kBoxWidth / 2, height / 2 - kBoxHeight / 2, kBoxWidth, kBoxHeight);
    mOkButton = AddTextButton(mBox.x + mBox.width / 2, kOkButton, "Ok", mBox.y + mBox.height - 45, true, false, 0);
    SetFrame(UI_DIALOG_NOHEADER, mBox);
    LiveClueDialogs().push_back(this);
}

ClueDialog::~ClueDialog() {
    auto& live = LiveClueDialogs();
    // Left in the list, a dead dialog would still be visited by the next ClueGoing.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int ClueDialog::TipForClueType(int type) {
    switch (type) {
    case CLUE_KIND_NEW_SUSPECT: return 4;
    case CLUE_KIND_PERP_INFO: return 7;
    case CLUE_KIND_SUSPECT_INFO: return 5;
    case CLUE_KIND_ALIBI: return 3;
    case CLUE_KIND_NEW_PERP: return 6;
    case CLUE_KIND_DNA: return 8;
    case CLUE_KIND_LAB_PENDING: return 9;
    default: return -1;
    }
}

void ClueDialog::ClueGoing(const Clue* clue) {
    if (!clue) return;
    for (ClueDialog* dialog : LiveClueDialogs())
        if (dialog->mClue == clue) dialog->Detach();
}

void ClueDialog::Detach() {
    if (mOwnClue || !mClue) return;
    // Type and text are read from the old clue, so ClueGoing has to be called while that clue is
    // still intact.
    mOwnClue = std::make_unique<Clue>(mClue->Type(), mClue->Text());
    mClue = mOwnClue.get();
}

Rect ClueDialog::IconRect() const {
    if (!mClue) return Rect();
    // The icon's bottom edge sits on the box's middle line. For a box at (200, 175) and a 100 x 80
    // clue, x is 200 + 400 - 100 - 20 = 480 and y is 175 + 125 - 80 = 220.
    return Rect(mBox.x + mBox.width - mClue->mWidth - kMargin, mBox.y + mBox.height / 2 - mClue->mHeight,
                mClue->mWidth, mClue->mHeight);
}

Rect ClueDialog::TextRect() const {
    const int iconWidth = UI_CLUE_ICON ? UI_CLUE_ICON->Width() : 0;
    const int width = mBox.width - iconWidth - 45;
    const int height = mFont && mClue ? Graphics::WrappedStringHeight(mFont, mClue->Text(), width, mFont->LineSpacing()) : 0;
    // The extra 30 is added below the text and left out of the centring: a 60 high text starts 30
    // above the middle in a rectangle 90 high.
    return Rect(mBox.x + kMargin, mBox.y + mBox.height / 2 - height / 2, width, height + 30);
}

void ClueDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    if (!mClue) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    const Rect icon = IconRect();
    mClue->DrawIcon(g, alpha, icon.x, icon.y);
    if (!mFont) return;
    g->SetTintImages(false);
    g->SetFont(mFont);
    g->SetColor(Color(255, 255, 255, alpha));
    g->DrawWrappedString(mClue->Text(), TextRect(), mFont->LineSpacing(), -1);
}

void ClueDialog::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_IN && mClue) {
        const int step = TipForClueType(mClue->Type());
        if (step >= 0)
            if (GameHost* host = TheGameHost()) host->ShowTutorialTip(step, true);
    }
    KestDialog::OnEffectFinished(effectId);
}

ClueDialog* ShowClueDialog(DialogManager& manager, Clue* clue, int dialogId) {
    auto* dialog = new ClueDialog(dialogId, clue, &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

ClueDialog* ShowClueDialog(DialogManager& manager, std::unique_ptr<Clue> clue, int dialogId) {
    auto* dialog = new ClueDialog(dialogId, std::move(clue), &manager);
    manager.AddDialog(dialog, DIALOG_MODAL_NO_MOUSE);
    return dialog;
}

} // namespace Sexy
