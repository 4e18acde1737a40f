#pragma once
// The options: music and sound volumes, mute, window or full screen, the player's tutorial tips,
// the credits and the way back to the main menu. It never reports a result; its opener only hears
// that it has closed.
#include <memory>

#include "framework/graphics/Rect.h"
#include "framework/widgets/Listeners.h"
#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class OptionsHost;
class Slider;

class OptionsDialog : public KestDialog, public SliderListener, public KestDialogListener {
public:
    enum ButtonId {
        BUTTON_MUTE = 2,
        BUTTON_MAIN_MENU = 3,
        BUTTON_SCREEN_MODE = 4,
        BUTTON_CLOSE = 5,
        BUTTON_CREDITS = 6,
        BUTTON_TUTORIAL = 7,
    };
    enum SliderId { SLIDER_MUSIC = 5, SLIDER_SOUND = 6 };
    enum OwnDialogId { DIALOG_CONFIRM_EXIT = 7, DIALOG_CREDITS = 8 };

    // host: the game controller, or null (then no tutorial button and "MAIN MENU" does nothing).
    OptionsDialog(int dialogId, KestDialogListener* listener, bool mainMenuDisabled, bool quitWithoutConfirmation,
                  OptionsHost* host);
    ~OptionsDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;
    // Draw paints the frame over its whole opaque middle.
    Rect OpaqueArea() const override { return OpaqueFrameArea(); }
    void ButtonClicked(int buttonId) override;
    void SliderMoved(int sliderId, double fraction) override;
    void OnDialogResult(KestDialog* dialog, int buttonId) override;

    const Rect& Box() const { return mBox; }
    Slider* MusicSlider() const { return mMusicSlider; }
    Slider* SoundSlider() const { return mSoundSlider; }
    KestButton* FindButton(int buttonId) const;
    DialogManager* OwnDialogs() const { return mDialogs.get(); }

    // "SOUND 85%" and "MUSIC 58%" as drawn, with the percentages the settings store.
    static std::string SoundLabel(double volume);
    static std::string MusicLabel(double volume);

private:
    void ExitToMenu();

    Slider* mMusicSlider = nullptr;
    Slider* mSoundSlider = nullptr;
    KestButton* mScreenModeButton = nullptr;
    KestButton* mMuteButton = nullptr;
    KestButton* mTutorialButton = nullptr;
    Rect mBox;
    std::unique_ptr<DialogManager> mDialogs;
    bool mQuitWithoutConfirmation;
    OptionsHost* mHost;
};

} // namespace Sexy
