#pragma once
// The heads-up display every playing screen carries: the bars with the caption, the reputation or
// classic score and the case clock, the magnifier, the evidence-bag panel, a scene background, and
// eight buttons whose clicks go to the controller and its location board.
#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"
#include "ui/Effect.h"

namespace Sexy {

class EffectManager;
class GameHost;
class Graphics;
class Image;
class KestButton;
class MemoryImage;
class TessaryTile;
class TimeDisplay;

// Button ids are bits, so that a mask selects several.
enum GameUIButton {
    HUD_BUTTON_OPTIONS = 1,
    HUD_BUTTON_CASE_FILE = 2,
    HUD_BUTTON_PHONE = 4,
    HUD_BUTTON_MAP = 8,
    HUD_BUTTON_BREAKTHROUGH = 16,
    HUD_BUTTON_UNDO = 32,
    HUD_BUTTON_SHUFFLE = 64,
    HUD_BUTTON_HINT = 128,
    HUD_BUTTONS_ALL = 255,
};

enum GameUIMode {
    HUD_MODE_CITY_MAP = 0,
    HUD_MODE_LOCATION = 1,
    HUD_MODE_RECONSTRUCTION = 2,
    HUD_MODE_INTERROGATION = 3,
    HUD_MODE_PURSUIT = 4,
    HUD_MODE_CLASSIC = 5,
};

// The scene image's name for a location index; anything outside 0..19 is the bar.
std::string SceneImagePath(int index);

class GameUI : public Widget, public ButtonListener, public EffectListener {
public:
    explicit GameUI(GameHost* owner);
    ~GameUI() override;
    GameUI(const GameUI&) = delete;
    GameUI& operator=(const GameUI&) = delete;

    void BuildButtons();
    KestButton* FindButton(int id) const;
    // Clicks the button as the player would (its listener runs).
    void ClickButton(int id);
    // A negative count pulses until the button is clicked.
    void PulseButton(int id, int count);
    void SetButtonsDisabled(int mask, bool disabled);
    void ShowButtons(int mask, bool shown);
    // Parts a mode switches on stay on through later modes.
    void SetMode(int mode);
    void SetSceneBackground(int index);
    void SetCaption(const std::string& caption) { mCaption = caption; }
    // Leaving a tile clears the magnifier only when that tile is the one shown.
    void SetMagnifiedTile(TessaryTile* tile, bool on);

    // --- Widget
    void Update() override;
    void UpdateByFraction(float fraction) override;
    void Draw(Graphics* g) override;

    // --- ButtonListener
    void ButtonClicked(int id) override;

    // --- EffectListener
    void OnEffectFinished(int effectId) override;

    GameHost* Owner() const { return mOwner; }
    int Mode() const { return mMode; }
    const std::vector<KestButton*>& Buttons() const { return mButtons; }
    TimeDisplay* GetTimeDisplay() const { return mTimeDisplay; }
    bool ShowsTopBar() const { return mTopBar; }
    bool ShowsBottomBar() const { return mBottomBar; }
    bool ShowsMagnifier() const { return mMagnifier; }
    bool ShowsEvidenceBag() const { return mEvidenceBag; }
    bool ShowsMapPaper() const { return mMapPaper; }
    TessaryTile* MagnifiedTile() const { return mMagnifiedTile; }
    Image* Background() const { return mBackground; }
    MemoryImage* SceneImage() const { return mSceneImage.get(); }
    const std::string& Caption() const { return mCaption; }
    EffectManager* GetEffectManager() const { return mEffects.get(); }

private:
    void ShowTopBar();
    void ShowBottomBar();
    void PlayClick() const;

    GameHost* mOwner;
    int mMode = HUD_MODE_CLASSIC;
    std::vector<KestButton*> mButtons; // owned, in creation order
    TimeDisplay* mTimeDisplay = nullptr; // owned
    bool mTopBar = true;
    bool mBottomBar = true;
    bool mMagnifier = false;
    bool mEvidenceBag = false;
    bool mMapPaper = false;
    TessaryTile* mMagnifiedTile = nullptr;
    Image* mBackground = nullptr;
    std::unique_ptr<MemoryImage> mSceneImage;
    std::string mCaption;
    std::unique_ptr<EffectManager> mEffects;
};

} // namespace Sexy
