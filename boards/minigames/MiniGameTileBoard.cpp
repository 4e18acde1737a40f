/*
 * Builds and draws the frame around a tile mini-game from the values in its Look. The constructor
 * sizes the board first, since CreateControls lays out the display and the button from mWidth and
 * mHeight. Draw paints the scene and then hands over to the derived class through DrawOverScene.
 */
#include "boards/minigames/MiniGameTileBoard.h"

#include "boards/GameHost.h"
#include "boards/hud/GameUI.h"
#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "res/Res.h"
#include "ui/EffectManager.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/KestButton.h"

namespace Sexy {

MiniGameTileBoard::MiniGameTileBoard(GameHost* host, const Look& look) : mHost(host), mLook(look) {
    Resize(0, 0, host ? host->HostWidth() : 800, host ? host->HostHeight() : 600);
    SetVisible(false);
    if (gSexyAppBase) mScene.reset(gSexyAppBase->LoadImageFile(mLook.scenePath));
    // Qualified because a virtual call made during construction cannot reach a derived override.
    MiniGameTileBoard::BuildLayouts();
    MiniGameTileBoard::CreateControls();
}

MiniGameTileBoard::~MiniGameTileBoard() {
    // The children are detached before the unique_ptr members free them.
    if (mButton && HasChild(mButton.get())) RemoveChild(mButton.get());
    if (mUI && HasChild(mUI.get())) RemoveChild(mUI.get());
}

void MiniGameTileBoard::BuildLayouts() {
    mLayouts.clear();
    for (const LayoutEntry& layout : mLook.layouts)
        mLayouts.emplace_back(layout.text, layout.pairs, layout.minLevel, layout.maxLevel, layout.id);
}

void MiniGameTileBoard::CreateControls() {
    mUI = std::make_unique<GameUI>(mHost);
    mUI->Resize(0, 0, mWidth, mHeight);
    mUI->SetMode(mLook.hudMode);
    AddChild(mUI.get());

    mButton = std::make_unique<KestButton>(UI_BTN_GENERIC, 2, mLook.buttonId, this);
    mButton->mLabel = mLook.buttonLabel;
    mButton->SizeToLabel();
    mButton->mPressShift = true;
    // Needs the width SizeToLabel has just set: a button 120 wide on an 800-pixel board gets x =
    // 400 - 60 = 340.
    mButton->MoveTo(mWidth / 2 - mButton->mWidth / 2, mHeight - 5 - mButton->mHeight);
    AddChild(mButton.get());
}

void MiniGameTileBoard::Draw(Graphics* g) {
    if (!mEffectManager->Draw(g)) return;
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    FadeImagesByAlpha(g, alpha);
    g->DrawImage(mScene.get(), 0, 0);
    DrawOverScene(g, alpha);
}

} // namespace Sexy
