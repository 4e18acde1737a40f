/*
 * Takes a dialog from hidden through fade-in, one result and fade-out to done, and puts off
 * deletion while a handler may still be running. Events of its controls enter through a relay that
 * raises a shared call depth and passes them to the dialog's virtual handlers. A click by default
 * leads to CloseWithResult, which tells the listener and starts the fade-out; the end of that fade
 * returns through OnEffectFinished, marks the dialog done and tells the listener again. Dispose
 * and FreeDisposed read the same depth to choose between deleting now and later.
 */
#include "ui/KestDialog.h"

#include <algorithm>

#include "res/Res.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/NineGridImage.h"

namespace Sexy {

namespace {
// A count, since calls nest: a click makes it 1 in the relay, OnDialogResult inside that click
// makes it 2, and deletion stays barred until both have returned.
int gListenerCallDepth = 0;

// Dialogs whose deletion waits for the next reaping; any left at exit go with the program.
struct DisposedList {
    std::vector<KestDialog*> dialogs;
    ~DisposedList() {
        for (KestDialog* dialog : dialogs) delete dialog;
    }
};

std::vector<KestDialog*>& DisposedDialogs() {
    static DisposedList disposed;
    return disposed.dialogs;
}
} // namespace

// Raises the depth for its scope, early returns included. Not copyable, because a copy would lower
// the depth twice for one raise.
class KestDialog::ListenerCall {
public:
    ListenerCall() { ++gListenerCallDepth; }
    ~ListenerCall() { --gListenerCallDepth; }
    ListenerCall(const ListenerCall&) = delete;
    ListenerCall& operator=(const ListenerCall&) = delete;
};

// The controls get this as their listener instead of the dialog. Its calls are virtual, so a
// subclass's override also runs with the depth raised.
class KestDialog::ControlRelay : public ButtonListener, public CheckboxListener, public EditListener {
public:
    explicit ControlRelay(KestDialog* dialog) : mDialog(dialog) {}
    void ButtonClicked(int id) override {
        ListenerCall call;
        mDialog->ButtonClicked(id);
    }
    void ButtonPressedWithClicks(int id, int clickCount) override {
        ListenerCall call;
        mDialog->ButtonPressedWithClicks(id, clickCount);
    }
    void ButtonHeld(int id) override {
        ListenerCall call;
        mDialog->ButtonHeld(id);
    }
    void ButtonHovered(int id) override {
        ListenerCall call;
        mDialog->ButtonHovered(id);
    }
    void ButtonUnhovered(int id) override {
        ListenerCall call;
        mDialog->ButtonUnhovered(id);
    }
    void ButtonHoverMoved(int id, int x, int y) override {
        ListenerCall call;
        mDialog->ButtonHoverMoved(id, x, y);
    }
    void TickChanged(int id, bool checked) override {
        ListenerCall call;
        mDialog->TickChanged(id, checked);
    }
    void EditTextEntered(int id, const std::string& text) override {
        ListenerCall call;
        mDialog->EditTextEntered(id, text);
    }
    void EditTextChanged(int id, const std::string& text) override {
        ListenerCall call;
        mDialog->EditTextChanged(id, text);
    }
    bool AllowChar(int id, char c) override {
        ListenerCall call;
        return mDialog->AllowChar(id, c);
    }

private:
    KestDialog* mDialog;
};

// The depth covers all dialogs, so a handler of one also delays the deletion of another. Pass a
// dialog once: the queue does not look for duplicates.
void KestDialog::Dispose(KestDialog* dialog) {
    if (dialog == nullptr) return;
    if (gListenerCallDepth > 0) {
        DisposedDialogs().push_back(dialog);
        return;
    }
    delete dialog;
}

void KestDialog::FreeDisposed() {
    if (gListenerCallDepth > 0) return;
    std::vector<KestDialog*> dead;
    // The loop walks a private list, so a dialog queued while another is being deleted waits in
    // the shared one for the next call.
    dead.swap(DisposedDialogs());
    for (KestDialog* dialog : dead) delete dialog;
}

KestDialog::KestDialog(int dialogId, KestDialogListener* listener)
    : mFont(FONT_OCRA_10),
      mDialogId(dialogId),
      mListener(listener),
      mEffects(std::make_unique<EffectManager>(this, this)),
      mRelay(std::make_unique<ControlRelay>(this)) {
    SetVisible(false);
}

// The dialog owns its controls and takes them out of the tree before deleting them; retired
// buttons left it in RemoveButton. The relay, a member, is destroyed after this body and so
// outlives the controls that point to it.
KestDialog::~KestDialog() {
    // The effects go first: a fade refers to the dialog as its target.
    mEffects->DeleteAllEffects();
    for (KestButton* button : mButtons) {
        RemoveChild(button);
        delete button;
    }
    for (Checkbox* checkbox : mCheckboxes) {
        RemoveChild(checkbox);
        delete checkbox;
    }
    for (EditWidget* edit : mEditWidgets) {
        RemoveChild(edit);
        delete edit;
    }
    for (KestButton* button : mRetiredButtons) delete button;
}

void KestDialog::FadeIn() {
    if (IsVisible()) return;
    SetVisible(true);
    SetDisabled(false);
    mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_IN, true, this, kFadeDurationMs));
}

// Both ways end in FinishFadeOut: a visible dialog gets there when its effect reports
// EFFECT_ID_FADE_OUT, a hidden one directly.
void KestDialog::FadeOut() {
    if (mFadingOut || mDone) return;
    mFadingOut = true;
    if (IsVisible()) {
        mEffects->AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, this, kFadeDurationMs));
    } else {
        // Nothing to fade: without this it would never be done, and its modal entry and memory
        // would stay for good.
        FinishFadeOut();
    }
}

void KestDialog::CloseWithResult(int buttonId) {
    if (mResultGiven || mFadingOut || mDone) return;
    // Set before the listener runs, so a listener that calls back in here gets no second result.
    // If it calls FadeOut or Dispose itself, the FadeOut below does nothing more, and the dialog
    // is still there to run it.
    mResultGiven = true;
    if (mListener != nullptr) {
        ListenerCall call;
        mListener->OnDialogResult(this, buttonId);
    }
    FadeOut();
}

void KestDialog::FinishFadeOut() {
    SetVisible(false);
    SetDisabled(true);
    mFadingOut = false;
    // The state is final before the listener hears of it, so OnDialogClosed sees IsDone() true and
    // may dispose of the dialog.
    mDone = true;
    if (mListener != nullptr) {
        ListenerCall call;
        mListener->OnDialogClosed(this);
    }
}

void KestDialog::SetFrame(Image* frameImage, const Rect& frameRect) {
    if (!mFrame)
        mFrame = std::make_unique<NineGridImage>(frameImage);
    else
        mFrame->SetImage(frameImage);
    mFrame->SetSize(frameRect.width, frameRect.height);
    mFrameImage = frameImage;
    mFrameRect = frameRect;
    RequestRedraw();
}

KestButton* KestDialog::PlaceButton(KestButton* button, int x, int y, bool centred) {
    // With `centred`, x is the middle: a button 81 wide at x 200 starts at 160. The button must
    // therefore have its final width before it comes here.
    if (centred) x -= button->mWidth / 2;
    button->MoveTo(x, y);
    AddChild(button);
    mButtons.push_back(button);
    return button;
}

KestButton* KestDialog::AddTextButton(int x, int buttonId, const std::string& label, int y, bool centred,
                                      bool autoSize, int width) {
    auto* button = new KestButton(UI_BTN_GENERIC, 0, buttonId, mRelay.get());
    // The label comes before SizeToLabel, which measures it. `autoSize` wins over `width`, and a
    // width of 0 or less keeps the size from the constructor.
    button->mLabel = label;
    if (autoSize)
        button->SizeToLabel();
    else if (width > 0)
        button->SetButtonWidth(width);
    button->mGlowOn = true;
    button->SetGlowMap(0);
    return PlaceButton(button, x, y, centred);
}

KestButton* KestDialog::AddImageButton(int x, int buttonId, Image* image, int cel, int y, bool centred) {
    auto* button = new KestButton(buttonId, mRelay.get());
    button->SetImage(cel, image);
    button->mGlowOn = true;
    return PlaceButton(button, x, y, centred);
}

KestButton* KestDialog::AddListButton(int buttonId, int y) {
    auto* button = new KestButton(buttonId, mRelay.get());
    button->mGlowOn = true;
    // Not centred, as without a face there is no width to centre by yet.
    return PlaceButton(button, 30, y, false);
}

void KestDialog::RemoveButton(KestButton* button) {
    auto found = std::find(mButtons.begin(), mButtons.end(), button);
    if (found == mButtons.end()) return;
    mButtons.erase(found);
    RemoveChild(button);
    // The button may still be inside its own click; from here on it no longer points to the relay.
    button->SetListener(nullptr);
    mRetiredButtons.push_back(button);
}

void KestDialog::FreeRetiredButtons() {
    std::vector<KestButton*> retired;
    retired.swap(mRetiredButtons);
    for (KestButton* button : retired) delete button;
}

Checkbox* KestDialog::AddCheckbox(int checkboxId, int x, int y) {
    Image* image = UI_CHK_GREEN;
    const int width = image != nullptr ? image->Width() : 0;
    const int height = image != nullptr ? image->Height() : 0;
    auto* checkbox = new Checkbox(image, image, checkboxId, mRelay.get());
    // The image holds the unchecked box on the left and the checked one on the right: 40 by 18
    // gives two cells of 20 by 18. Without an image the checkbox has no size.
    checkbox->mUncheckedRect = Rect(0, 0, width / 2, height);
    checkbox->mCheckedRect = Rect(width / 2, 0, width / 2, height);
    checkbox->SetBounds(x, y, width / 2, height);
    AddChild(checkbox);
    mCheckboxes.push_back(checkbox);
    return checkbox;
}

EditWidget* KestDialog::AddEditWidget(int x, int y, int width, int height) {
    // Every field gets id 0, so the id in the edit events does not tell two fields apart.
    auto* edit = new EditWidget(0, mRelay.get());
    edit->SetBounds(x, y, width, height);
    edit->SetMaxChars(10);
    edit->SetFont(mFont);
    AddChild(edit);
    mEditWidgets.push_back(edit);
    return edit;
}

void KestDialog::Update() {
    Widget::Update();
    FreeRetiredButtons();
    mEffects->Update();
}

void KestDialog::UpdateByFraction(float fraction) {
    mEffects->UpdateByFraction(fraction);
}

void KestDialog::Draw(Graphics* g) {
    if (!mEffects->Draw(g)) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    if (mDim) {
        // The grey follows the fade: alpha 255 gives 128, alpha 127 gives 63, alpha 0 gives 0.
        const int shade = static_cast<int>(alpha / 255.0 * 128);
        g->SetBlendMode(BLEND_DARKEN);
        g->SetColor(Color(shade, shade, shade));
        // The frame's opaque centre can be left out because the frame is painted over it right
        // afterwards.
        FillAround(g, OpaqueFrameArea());
        g->SetBlendMode(BLEND_NORMAL);
    }
    if (mFrame) mFrame->Draw(alpha, mFrameRect.x, mFrameRect.y, g);
}

// Moves the frame's centre into dialog coordinates and clips it to the dialog: a centre at (10,
// 12) in a frame at (100, 80) lands at (110, 92). Draw leaves this area undimmed, so it must stay
// empty whenever something could show through.
Rect KestDialog::OpaqueFrameArea() const {
    if (!mFrame || EffectiveAlpha() < 255 || !mEffects->IsIdle()) return Rect();
    const Rect centre = mFrame->OpaqueCentre();
    if (centre.IsEmpty()) return Rect();
    return Rect(mFrameRect.x + centre.x, mFrameRect.y + centre.y, centre.width, centre.height)
        .Intersection(Rect(0, 0, mWidth, mHeight));
}

// The rectangles do not overlap, so no pixel is blended twice. In an 800 by 600 dialog a hole at
// (110, 92) of 300 by 200 leaves 92 rows above, 308 below, and sides 110 and 390 wide.
void KestDialog::FillAround(Graphics* g, const Rect& hole) const {
    if (hole.IsEmpty()) {
        g->FillRect(0, 0, mWidth, mHeight);
        return;
    }
    // Above, below, then the two sides of the band the hole is in.
    const int holeBottom = hole.y + hole.height;
    const int holeRight = hole.x + hole.width;
    if (hole.y > 0) g->FillRect(0, 0, mWidth, hole.y);
    if (holeBottom < mHeight) g->FillRect(0, holeBottom, mWidth, mHeight - holeBottom);
    if (hole.x > 0) g->FillRect(0, hole.y, hole.x, hole.height);
    if (holeRight < mWidth) g->FillRect(holeRight, hole.y, mWidth - holeRight, hole.height);
}

void KestDialog::DrawOnTop(Graphics* g) {
    mEffects->DrawOnTop(g);
}

void KestDialog::MouseDown(int x, int y, int clickCount) {
    (void)x;
    (void)y;
    (void)clickCount;
}

void KestDialog::OnEffectFinished(int effectId) {
    if (effectId == EFFECT_ID_FADE_OUT) FinishFadeOut();
}

// By default any button closes the dialog with its id; a subclass whose button should leave it
// open overrides this.
void KestDialog::ButtonClicked(int buttonId) {
    if (gSexyAppBase != nullptr) gSexyAppBase->PlaySound(SOUND_DEFAULT_CLICK);
    CloseWithResult(buttonId);
}

void KestDialog::ButtonPressedWithClicks(int buttonId, int clickCount) {
    (void)clickCount;
    ButtonPressed(buttonId);
}

void KestDialog::TickChanged(int checkboxId, bool checked) {
    (void)checkboxId;
    (void)checked;
}

void KestDialog::EditTextEntered(int editId, const std::string& text) {
    (void)editId;
    (void)text;
}

} // namespace Sexy
