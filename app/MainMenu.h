#pragma once
// The title screen: loads the group "Title" behind itself, then shows the title picture, a
// greeting for the current player and the six buttons that lead into the game. It runs its own
// fades and its own dialogs (profiles, options, the start-over question).
#include <array>
#include <memory>
#include <string>

#include "app/LoadManager.h"
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"
#include "ui/KestDialog.h"

namespace Sexy {

class DialogManager;
class EffectManager;
class KestButton;
class TessaryApp;

class MainMenu : public Widget,
                 public ButtonListener,
                 public LoaderListener,
                 public EffectListener,
                 public KestDialogListener {
public:
    enum ButtonId {
        BUTTON_NEW_INVESTIGATION = 0,
        BUTTON_CONTINUE = 1,
        BUTTON_QUIT = 2,
        BUTTON_CHANGE_PLAYER = 3,
        BUTTON_OPTIONS = 4,
        BUTTON_CLASSIC = 5,
    };
    enum MenuDialogId {
        DIALOG_OPTIONS = 6,
        DIALOG_PROFILE = 7,         // change player, or continue without a profile
        DIALOG_PROFILE_FOR_NEW = 8, // "new investigation" without a profile
        DIALOG_CONFIRM_NEW = 9,
    };
    static constexpr const char* kConfirmNewText = "Are you sure you want to start over again as Detective?";
    static constexpr int kButtonX = 536;
    static constexpr int kButtonWidth = 180;
    static constexpr int kBubbleX = 60;
    static constexpr int kBubbleY = 40;
    static constexpr int kGreetingBaseline = 58;

    // One row of the button table, in the order the buttons are made.
    struct ButtonSpec {
        int id;
        const char* label;
        int y;
        int glowPasses;
    };
    static const std::array<ButtonSpec, 6> kButtons;

    // Where the greeting's bubble goes for a text of width w, with cells c wide: the left cell
    // at x, then `middles` whole middle cells, then the left `partial` pixels of one more, then
    // the right cell at rightX; the text is centred on textCentreX.
    struct BubbleLayout {
        int cellWidth = 0;
        int middles = 0;
        int partial = 0;
        int rightX = 0;
        int textCentreX = 0;
    };
    static BubbleLayout LayoutBubble(int textWidth, int cellWidth);

    explicit MainMenu(TessaryApp* app);
    ~MainMenu() override;
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // Loads "Title" behind the hidden menu.
    void StartLoading();
    void CreateButtons();
    // Shown and faded in; a fade-out still running is called off.
    void FadeIn();
    // Faded out and then hidden; a fade-in still running is called off.
    void FadeOut();
    // "continue case" is offered to a profile that has started a case and may go on with it.
    void RefreshContinueButton();
    // "Welcome Back, <rank> <name>", or empty without a profile.
    std::string GreetingText() const;

    bool IsLoaded() const { return mLoaded; }
    bool IsFadingIn() const { return mFade == Fade::In; }
    bool IsFadingOut() const { return mFade == Fade::Out; }
    KestButton* FindButton(int id) const;
    LoadManager* Loader() { return &mLoader; }
    DialogManager* Dialogs() const { return mDialogs.get(); }
    EffectManager* Effects() const { return mEffects.get(); }

    // --- Widget
    void Update() override;
    void Draw(Graphics* g) override;
    void DrawOnTop(Graphics* g) override;
    // --- ButtonListener
    void ButtonClicked(int id) override;
    // --- LoaderListener
    void OnLoadingComplete() override;
    // --- EffectListener
    void OnEffectFinished(int effectId) override;
    // --- KestDialogListener
    void OnDialogResult(KestDialog* dialog, int buttonId) override;

private:
    enum class Fade { None, In, Out };
    void StartNewOrAsk();
    void DrawGreeting(Graphics* g, int alpha);

    TessaryApp* mApp;
    std::array<KestButton*, 6> mButtons{};
    LoadManager mLoader;
    std::unique_ptr<EffectManager> mEffects;
    std::unique_ptr<DialogManager> mDialogs;
    bool mLoaded = false;
    Fade mFade = Fade::None;
};

} // namespace Sexy
