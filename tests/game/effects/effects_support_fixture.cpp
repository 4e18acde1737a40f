/*
 * Gives the effect tests a widget that hosts an effect manager, two-layer tiles with generated
 * art, and a fixture that puts both the app and the stage in place. The stage receives ticks and
 * drawing as a widget and passes them to its effects. The effects' callbacks come back to the
 * stage, which turns them into log lines such as "ended 7" that a test can look up with Has.
 */
#include "tests/game/effects/EffectTestSupport.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/support/Shots.h"

using namespace Sexy;

namespace effecttest {

Stage::Stage() : effects(this, this) { Resize(0, 0, 800, 600); }

void Stage::Update() {
    Widget::Update();
    effects.Update();
}

void Stage::UpdateByFraction(float fraction) { effects.UpdateByFraction(fraction); }

void Stage::Draw(Graphics* g) {
    g->SetColor(backdrop);
    g->FillRect(0, 0, mWidth, mHeight);
    effects.Draw(g);
}

void Stage::DrawOnTop(Graphics* g) { effects.DrawOnTop(g); }
void Stage::OnEffectStarted(Effect* effect) { log.push_back("started " + std::to_string(effect->mId)); }
void Stage::OnEffectEnded(Effect* effect) {
    log.push_back("ended " + std::to_string(effect->mId));
    // The entry is already in the log when the hook runs, so a hook that reads the log finds its
    // own effect there.
    if (onEnded) onEnded(effect);
}
void Stage::OnEffectFinished(int effectId) { log.push_back("finished " + std::to_string(effectId)); }
void Stage::OnEffectUpdated(Effect* effect) {
    if (onUpdated) onUpdated(effect);
}
bool Stage::Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

namespace {
// Makes one row of flat-coloured cells. The integer division picks the cell: with cells 35 wide, x
// = 34 is still column 0 and x = 35 starts column 1.
std::unique_ptr<MemoryImage> Sheet(int cellWidth, int cellHeight, int columns, uint32_t (*colour)(int)) {
    auto image = std::make_unique<MemoryImage>();
    image->CreateBlank(cellWidth * columns, cellHeight);
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth * columns; ++x) image->SetPixel(x, y, colour(x / cellWidth));
    image->SetCells(1, columns);
    image->BitsChanged();
    return image;
}
} // namespace

PlainTile::PlainTile(int x, int y)
    : homeX(x), homeY(y), mBases(Sheet(35, 46, 4, BaseColour)), mFaces(Sheet(27, 37, 8, FaceColour)) {
    Resize(x, y, 35, 46);
    posX = x;
    posY = y;
}

// The exact position stays in posX and posY while the widget sits on whole pixels: 10.4 lands on
// 10 and 10.5 on 11.
void PlainTile::SetPosition(double x, double y) {
    posX = x;
    posY = y;
    Widget::MoveTo(int(x + 0.5), int(y + 0.5));
}

void EffectTest::SetUp() {
    app = &h.Start<ArtApp>();
    ASSERT_TRUE(app->loaded) << app->mResourceManager->ErrorText();
    stage = std::make_unique<Stage>();
    h.Widgets().AddChild(stage.get());
}

// The widget tree refers to the stage by plain pointer, so the stage is detached before it is
// destroyed.
void EffectTest::TearDown() {
    if (app) h.Widgets().RemoveAllChildren();
    stage.reset();
}

int EffectTest::Played(const std::string& sound) const {
    const auto sounds = h.PlayedSounds();
    return int(std::count(sounds.begin(), sounds.end(), sound));
}

void EffectTest::Save(const std::string& name) {
    SaveShot(h, name + ".png");
}

} // namespace effecttest
