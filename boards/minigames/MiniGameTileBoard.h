#pragma once
// What the two tile mini-games (the interrogation and the pursuit) share: the controller, a
// heads-up display in the game's mode over the whole board, the scene picture behind the tiles,
// one labelled button centred at the bottom, and their own table of layouts dealt by rank.
#include <memory>
#include <span>
#include <string>

#include "boards/TessaryBoard.h"
#include "framework/widgets/Listeners.h"

namespace Sexy {

class GameHost;
class GameUI;
class Graphics;
class KestButton;
class MemoryImage;

class MiniGameTileBoard : public TessaryBoard, public ButtonListener {
public:
    // One entry of a mini-game's layout table.
    struct LayoutEntry {
        const char* text;
        int pairs, minLevel, maxLevel, id;
    };
    // What tells one mini-game from the other here.
    struct Look {
        const char* scenePath; // loaded through the application, when there is one
        int hudMode;
        int buttonId;
        const char* buttonLabel;
        std::span<const LayoutEntry> layouts;
    };

    // Hidden, the host's size (800 x 600 without a host), with its layouts and controls.
    MiniGameTileBoard(GameHost* host, const Look& look);
    ~MiniGameTileBoard() override;

    // --- TessaryBoard
    void BuildLayouts() override;
    void CreateControls() override;
    // The scene, faded with the board, then the game's own pictures over it (the tiles are
    // widgets of their own).
    void Draw(Graphics* g) override;

    GameUI* GetUI() const { return mUI.get(); }
    MemoryImage* Scene() const { return mScene.get(); }

protected:
    // Over the scene, with images already faded by `alpha`.
    virtual void DrawOverScene(Graphics* g, int alpha) = 0;

    GameHost* mHost;
    std::unique_ptr<GameUI> mUI;
    std::unique_ptr<MemoryImage> mScene;
    std::unique_ptr<KestButton> mButton;

private:
    Look mLook;
};

} // namespace Sexy
