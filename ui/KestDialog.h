#pragma once
// Base of every dialog: a full-screen widget that fades in and out, owns its buttons, checkboxes
// and edit fields, may draw a nine-grid frame and darken the screen behind it, and reports the
// button that closed it and the end of its fade-out to its listener.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Rect.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"

namespace Sexy {

class Checkbox;
class EditWidget;
class EffectManager;
class Font;
class Graphics;
class Image;
class KestButton;
class KestDialog;
class NineGridImage;

class KestDialogListener {
public:
    virtual ~KestDialogListener() = default;
    // A spare notification; no dialog raises it.
    virtual void OnDialogNotify(int a, int b, int c) { (void)a; (void)b; (void)c; }
    // Closed by a button (or a subclass's result code); still open, about to fade out.
    virtual void OnDialogResult(KestDialog* dialog, int buttonId) { (void)dialog; (void)buttonId; }
    // The fade-out has ended; the dialog is hidden and disabled and is deleted at the owner's
    // next reaping.
    virtual void OnDialogClosed(KestDialog* dialog) { (void)dialog; }
};

// Bits that a dialog takes from the widgets below it while it is the base modal widget.
enum DialogModalFlags {
    DIALOG_MODAL_NO_MOUSE = 16, // the screen below keeps running but gets no mouse
    DIALOG_MODAL_FREEZE = 17,   // the screen below also stops updating
};

class KestDialog : public Widget,
                   public EffectListener,
                   public ButtonListener,
                   public CheckboxListener,
                   public EditListener {
public:
    // Starts hidden; subclasses set the bounds.
    KestDialog(int dialogId, KestDialogListener* listener);
    ~KestDialog() override;

    // Shows, enables and fades in; nothing if already visible.
    void FadeIn();
    // Once only. A dialog that is not visible has nothing to fade and finishes at once.
    void FadeOut();
    // Reports the result once, then fades out; nothing once the dialog is closing or closed.
    void CloseWithResult(int buttonId);
    void SetFrame(Image* frameImage, const Rect& frameRect);

    KestButton* AddTextButton(int x, int buttonId, const std::string& label, int y, bool centred, bool autoSize,
                              int width);
    KestButton* AddImageButton(int x, int buttonId, Image* image, int cel, int y, bool centred);
    // A button without a face image, for the caller to give a custom face.
    KestButton* AddListButton(int buttonId, int y);
    // Takes the button away at once; it is freed at the dialog's next update, so a button may be
    // removed from inside its own click.
    void RemoveButton(KestButton* button);
    Checkbox* AddCheckbox(int checkboxId, int x, int y);
    EditWidget* AddEditWidget(int x, int y, int width, int height);

    int GetDialogId() const { return mDialogId; }
    bool IsDone() const { return mDone; }
    bool IsFadingOut() const { return mFadingOut; }
    bool IsModal() const { return mModal; }
    bool ResultGiven() const { return mResultGiven; }
    const std::vector<KestButton*>& Buttons() const { return mButtons; }
    const std::vector<Checkbox*>& Checkboxes() const { return mCheckboxes; }
    const std::vector<EditWidget*>& EditWidgets() const { return mEditWidgets; }
    EffectManager* Effects() const { return mEffects.get(); }
    const Rect& FrameRect() const { return mFrameRect; }
    // The part of the dialog that the next Draw paints with opaque pixels: what lies below it
    // there does not show. Empty while the dialog fades or an effect runs.
    Rect OpaqueFrameArea() const;
    KestDialogListener* Listener() const { return mListener; }

    void Update() override;
    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;
    void DrawOnTop(Graphics* g) override;
    using Widget::MouseDown;
    // Swallows clicks on the dialog's empty area.
    void MouseDown(int x, int y, int clickCount) override;

    void OnEffectFinished(int effectId) override;
    void ButtonClicked(int buttonId) override;
    void ButtonPressedWithClicks(int buttonId, int clickCount) override;
    // A mouse button went down on one of the dialog's buttons.
    virtual void ButtonPressed(int buttonId) { (void)buttonId; }
    void TickChanged(int checkboxId, bool checked) override;
    void EditTextEntered(int editId, const std::string& text) override;

    // Deletes a dialog the caller has taken out of the widget tree. Inside a dialog's call to its
    // listener the dialog may still be running, so it is freed at the next reaping instead.
    static void Dispose(KestDialog* dialog);
    // Frees the dialogs that Dispose had to keep, when no dialog callback is running.
    static void FreeDisposed();

protected:
    // Fills the dialog's whole area with the current colour, but for `hole` (may be empty).
    void FillAround(Graphics* g, const Rect& hole) const;

    const Font* mFont;
    bool mDim = false;

private:
    friend class DialogManager;
    // Marks a call from a dialog to its listener, during which dialogs are not deleted.
    class ListenerCall;
    // Hands the dialog's controls' events to the dialog inside a ListenerCall, so that whatever
    // a handler deletes stays valid until the handler has returned.
    class ControlRelay;
    void FinishFadeOut();
    KestButton* PlaceButton(KestButton* button, int x, int y, bool centred);
    void FreeRetiredButtons();

    int mDialogId;
    KestDialogListener* mListener;
    bool mDone = false;
    bool mFadingOut = false;
    bool mModal = false;
    bool mResultGiven = false;
    std::vector<KestButton*> mButtons;
    std::vector<Checkbox*> mCheckboxes;
    std::vector<EditWidget*> mEditWidgets;
    std::unique_ptr<EffectManager> mEffects;
    Image* mFrameImage = nullptr;
    Rect mFrameRect;
    std::unique_ptr<NineGridImage> mFrame;
    std::vector<KestButton*> mRetiredButtons;
    std::unique_ptr<ControlRelay> mRelay;
};

} // namespace Sexy
