/*
 * Builds a full-screen options panel of sliders and buttons and applies each change at once to the
 * application or the host, with no separate confirm step for settings. Either of those may be
 * null, in which case the related settings are left alone. Nested dialogs go through a dialog
 * manager, reaped in Update, and their answers return through OnDialogResult, where a confirmed
 * exit joins the same path as an unconfirmed one.
 */
#include "ui/OptionsDialog.h"

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/util/StringUtil.h"
#include "framework/widgets/Slider.h"
#include "res/Res.h"
#include "ui/DialogManager.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"
#include "ui/OptionsHost.h"

namespace Sexy {

namespace {

const Color kTextColor(12, 244, 51);
constexpr int kButtonWidth = 131;

const char* MuteLabel(bool muted) { return muted ? "UNMUTE ALL" : "MUTE ALL"; }
// Each label names the mode the button switches to.
const char* ScreenModeLabel(bool windowed) { return windowed ? "FULL SCREEN" : "WINDOWED"; }
const char* TutorialLabel(bool shown) { return shown ? "HIDE TUTORIAL" : "SHOW TUTORIAL"; }

} // namespace

std::string OptionsDialog::SoundLabel(double volume) {
    // The cast matches %i, because a variadic call does not convert an argument to the type its
    // format expects.
    return FormatString("SOUND %i%%", int(VolumePercent(volume)));
}

std::string OptionsDialog::MusicLabel(double volume) {
    return FormatString("MUSIC %i%%", int(VolumePercent(volume)));
}

OptionsDialog::OptionsDialog(int dialogId, KestDialogListener* listener, bool mainMenuDisabled,
                             bool quitWithoutConfirmation, OptionsHost* host)
    : KestDialog(dialogId, listener), mQuitWithoutConfirmation(quitWithoutConfirmation), mHost(host) {
    const int width = DialogScreenWidth();
    const int height = DialogScreenHeight();
    SetBounds(0, 0, width, height);
    // The halves of 434 and 263 centre the box: on an 800 x 600 screen it starts at (183, 169).
    // Control offsets below are relative to that corner.
    mBox = Rect(width / 2 - 217, height / 2 - 131, 434, 263);

    SexyAppBase* app = gSexyAppBase;
    mMusicSlider = new Slider(UI_SLIDER_TRACK, UI_SLIDER_THUMB, SLIDER_MUSIC, this);
    mMusicSlider->MoveTo(mBox.x + 184, mBox.y + 90);
    mMusicSlider->SetValue(app != nullptr ? app->MusicVolume() : 0.0);
    AddChild(mMusicSlider);
    mSoundSlider = new Slider(UI_SLIDER_TRACK, UI_SLIDER_THUMB, SLIDER_SOUND, this);
    mSoundSlider->MoveTo(mBox.x + 184, mBox.y + 54);
    mSoundSlider->SetValue(app != nullptr ? app->SfxVolume() : 0.0);
    AddChild(mSoundSlider);

    auto add = [this](int id, const char* label, int x, int y) {
        KestButton* button = AddTextButton(mBox.x + x, id, label, mBox.y + y, false, false, kButtonWidth);
        button->mLabelColor = kTextColor;
        return button;
    };
    const bool muted = app != nullptr && app->IsMuted();
    mMuteButton = add(BUTTON_MUTE, MuteLabel(muted), 46, 122);
    mMuteButton->SetAlpha(muted ? 128 : 255);
    // With no application the label is chosen as if the game ran in a window.
    mScreenModeButton = add(BUTTON_SCREEN_MODE, ScreenModeLabel(app == nullptr || app->mIsWindowed), 46, 175);
    // Without a current profile there is no tutorial button, which is why ButtonClicked tests the
    // pointer.
    if (mHost != nullptr && mHost->HasCurrentProfile())
        mTutorialButton = add(BUTTON_TUTORIAL, TutorialLabel(mHost->ShowsTutorial()), 46, 208);
    KestButton* mainMenu = add(BUTTON_MAIN_MENU, "MAIN MENU", 253, 142);
    if (mainMenuDisabled) mainMenu->SetDisabled(true);
    add(BUTTON_CREDITS, "CREDITS", 253, 175);
    add(BUTTON_CLOSE, "CLOSE", 253, 208);

    mDialogs = std::make_unique<DialogManager>(this);
    SetFrame(UI_OPTIONS_BACKGROUND, mBox);
}

OptionsDialog::~OptionsDialog() {
    // Own dialogs first: they may still be in the tree above this one.
    mDialogs.reset();
    // The sliders are deleted here, each after leaving the child list, so the base destructor does
    // not meet a dangling child.
    for (Slider* slider : {mMusicSlider, mSoundSlider}) {
        RemoveChild(slider);
        delete slider;
    }
}

// Returns null when no button has the id, as for the tutorial button when it was not created.
KestButton* OptionsDialog::FindButton(int buttonId) const {
    for (KestButton* button : Buttons())
        if (button->Id() == buttonId) return button;
    return nullptr;
}

void OptionsDialog::Update() {
    KestDialog::Update();
    mDialogs->ReapClosedDialogs(mUpdateCnt);
}

void OptionsDialog::Draw(Graphics* g) {
    const int alpha = EffectiveAlpha();
    {
        // The inner block ends this guard before the base class draws, so the shade's colour does
        // not carry over into the frame and buttons.
        g->SaveState();
        RestoreGraphicsState guard(g);
        // Multiplies before dividing, since 240 / 255 alone is 0 in integers: alpha 255 gives 240
        // and 128 gives 120.
        g->SetColor(Color(0, 0, 50, alpha * 240 / 255));
        // The frame paints over its opaque middle: the shade is not needed there.
        FillAround(g, OpaqueFrameArea());
    }
    KestDialog::Draw(g);
    if (FONT_OCRA_12 == nullptr) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    g->Translate(mBox.x, mBox.y);
    g->SetColor(Color(kTextColor.r, kTextColor.g, kTextColor.b, alpha));
    g->SetFont(FONT_OCRA_12);
    SexyAppBase* app = gSexyAppBase;
    // Both labels are built from the current volumes on every draw, so a slider move needs only
    // the redraw that SliderMoved requests.
    g->DrawStringWithCodes(SoundLabel(app != nullptr ? app->SfxVolume() : 0.0), 46, 76);
    g->DrawStringWithCodes(MusicLabel(app != nullptr ? app->MusicVolume() : 0.0), 46, 109);
}

void OptionsDialog::ExitToMenu() {
    FadeOut();
    if (mHost != nullptr) mHost->ExitToMenu();
}

void OptionsDialog::ButtonClicked(int buttonId) {
    SexyAppBase* app = gSexyAppBase;
    switch (buttonId) {
    case BUTTON_MUTE:
        if (app != nullptr) {
            if (app->IsMuted())
                app->Unmute();
            else
                app->Mute();
            // Reads the state back after the switch, so the label shows what the application
            // reports.
            mMuteButton->mLabel = MuteLabel(app->IsMuted());
        }
        RequestRedraw();
        break;
    case BUTTON_SCREEN_MODE:
        if (app != nullptr) {
            app->ChangeScreenMode(!app->mIsWindowed, app->UsesHardware3D(), false);
            // The label follows the mode actually in force: a switch that failed changes nothing.
            mScreenModeButton->mLabel = ScreenModeLabel(app->mIsWindowed);
        }
        RequestRedraw();
        break;
    case BUTTON_TUTORIAL:
        if (mTutorialButton != nullptr && mHost != nullptr) {
            // The label itself holds the state, so this text must match TutorialLabel exactly.
            // "SHOW TUTORIAL" makes show true and the label becomes "HIDE TUTORIAL"; rewording
            // only one of the two places would stop the toggle from working.
            const bool show = mTutorialButton->mLabel == "SHOW TUTORIAL";
            mTutorialButton->mLabel = TutorialLabel(show);
            mHost->SetShowTutorial(show);
        }
        break;
    case BUTTON_MAIN_MENU:
        // The confirmation only opens here; leaving waits for its result in OnDialogResult.
        if (mQuitWithoutConfirmation)
            ExitToMenu();
        else
            mDialogs->ShowConfirmDialog("Are you sure you want to exit this game?\nYour case progress will be saved, "
                                        "but your progress at this location will be lost.",
                                        DIALOG_CONFIRM_EXIT);
        break;
    case BUTTON_CREDITS: mDialogs->ShowCreditsDialog(DIALOG_CREDITS); break;
    case BUTTON_CLOSE: FadeOut(); break;
    default: break;
    }
    // Every case breaks rather than returns, so each click reaches this sound; a new case that
    // returned early would be silent.
    if (app != nullptr) app->PlaySound(SOUND_DEFAULT_CLICK);
}

void OptionsDialog::SliderMoved(int sliderId, double fraction) {
    SexyAppBase* app = gSexyAppBase;
    if (app == nullptr) return;
    if (sliderId == SLIDER_MUSIC)
        app->SetMusicVolume(fraction);
    else if (sliderId == SLIDER_SOUND)
        app->SetSfxVolume(fraction);
    // Needed because the percentages are painted by this dialog's Draw, not by the slider.
    RequestRedraw();
}

void OptionsDialog::OnDialogResult(KestDialog* dialog, int buttonId) {
    // Only button 0 of the exit confirmation leaves the game screen; other answers, and results
    // from other dialogs, keep the options open.
    if (dialog->GetDialogId() == DIALOG_CONFIRM_EXIT && buttonId == 0) ExitToMenu();
}

} // namespace Sexy
