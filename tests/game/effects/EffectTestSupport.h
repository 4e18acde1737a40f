#pragma once
// The effect tests' stage: a full-screen widget that runs an EffectManager as the boards do,
// inside the real application with the game's art and sounds, and a tile made in the test for
// the effects that move and draw tiles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/SexyAppBase.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Widget.h"
#include "tests/support/GameArtApp.h"
#include "tests/support/Harness.h"
#include "ui/Effect.h"
#include "ui/EffectManager.h"
#include "ui/EffectTile.h"

namespace effecttest {

using ArtApp = Sexy::GameArtApp;

// Forwards its update, frames and draws to its effect manager and writes down what the manager
// reports ("started 2", "ended 2", "finished 2"; updates go to onUpdated).
class Stage : public Sexy::Widget, public Sexy::EffectListener {
public:
    Stage();
    Sexy::EffectManager effects;
    std::vector<std::string> log;
    std::function<void(Sexy::Effect*)> onUpdated;
    std::function<void(Sexy::Effect*)> onEnded;
    Sexy::Color backdrop = Sexy::Color::Black();

    void Update() override;
    void UpdateByFraction(float fraction) override;
    void Draw(Sexy::Graphics* g) override;
    void DrawOnTop(Sexy::Graphics* g) override;
    void OnEffectStarted(Sexy::Effect* effect) override;
    void OnEffectEnded(Sexy::Effect* effect) override;
    void OnEffectFinished(int effectId) override;
    void OnEffectUpdated(Sexy::Effect* effect) override;
    bool Has(const std::string& entry) const;
};

// A tile of plain cells: a base sheet of four 35 x 46 cells, a face sheet of 27 x 37 cells, each
// cell its own colour.
class PlainTile : public Sexy::Widget, public Sexy::EffectTile {
public:
    static uint32_t BaseColour(int cell) { return 0xff000000u | uint32_t(0x30 + 0x30 * cell) << 16 | 0x2020u; }
    static uint32_t FaceColour(int cell) { return 0xff000000u | uint32_t(0x20 + 0x10 * cell) << 8 | 0xe0u; }

    PlainTile(int homeX, int homeY);
    int homeX, homeY;
    int flownHome = 0;
    double posX = 0, posY = 0;
    float spin = 0;
    int baseCell = 2;
    int face = 3;

    Sexy::Widget* GetWidget() override { return this; }
    int GetHomeX() const override { return homeX; }
    int GetHomeY() const override { return homeY; }
    void SetPosition(double x, double y) override;
    void SetSpinAngle(float radians) override { spin = radians; }
    void FlyToGrid() override { ++flownHome; }
    Sexy::Image* GetBaseSheet() const override { return mBases.get(); }
    int GetShownBaseCell() const override { return baseCell; }
    Sexy::Image* GetDrawnFaceSheet() const override { return mFaces.get(); }
    int GetFace() const override { return face; }

private:
    std::unique_ptr<Sexy::MemoryImage> mBases, mFaces;
};

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    int Played(const std::string& sound) const;
    void Save(const std::string& name);

    // A display at 100 Hz: every frame stands for exactly one tick.
    static Sexy::Harness::Options OneTickFrames() {
        Sexy::Harness::Options options;
        options.refreshRate = 100;
        return options;
    }

    Sexy::Harness h{OneTickFrames()};
    ArtApp* app = nullptr;
    std::unique_ptr<Stage> stage;
};

} // namespace effecttest
