/*
 * Runs dialogs over a plain screen inside the started application and records what they answer.
 * The fixture waits for the title menu, loads both art groups and then adds the screen to the
 * widget manager. From there the harness's steps drive the screen's Update, which counts itself
 * and reaps closed dialogs, while results come back through the listener call.
 */
#pragma once
// The real application with its art loaded (the logos left out, so it goes straight to its
// screens), and a screen that opens dialogs and records what they report.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/TessaryApp.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/PakInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "res/Res.h"
#include "tests/game/app/StartupFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/Shots.h"
#include "ui/DialogManager.h"

namespace Sexy::dialogtest {

class OwnerScreen : public Widget, public KestDialogListener {
public:
    OwnerScreen() : dialogs(this) { Resize(0, 0, 800, 600); }
    void Update() override {
        Widget::Update();
        ++updates;
        // Closed dialogs go away here, so a test must step the application before it expects the
        // manager to be empty.
        dialogs.ReapClosedDialogs(UpdateCount());
    }
    void Draw(Graphics* g) override {
        g->SetColor(Color(40, 60, 90));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    void OnDialogResult(KestDialog* dialog, int buttonId) override {
        results.emplace_back(dialog->GetDialogId(), buttonId);
    }
    DialogManager dialogs;
    std::vector<std::pair<int, int>> results; // dialog id, button id
    int updates = 0;
};

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &harness.Start<TessaryApp>();
        ASSERT_TRUE(test::WaitForTitleMenu(harness, *app));
        ResourceManager* resources = app->mResourceManager;
        ASSERT_TRUE(resources->LoadGroup("Title") && BindTitleResources(resources)) << resources->ErrorText();
        ASSERT_TRUE(resources->LoadGroup("Game") && BindGameResources(resources)) << resources->ErrorText();
        harness.Widgets().AddChild(&screen);
    }
    void TearDown() override {
        // The dialogs are deleted while their screen is still among the widgets.
        screen.dialogs.DeleteAll();
        harness.Widgets().RemoveChild(&screen);
        Paks().Clear();
    }
    int Clicks() const {
        int n = 0;
        for (const std::string& sound : harness.PlayedSounds()) n += sound == "SOUND_DEFAULT_CLICK";
        return n;
    }
    std::string Shot(const std::string& name) const { return SaveShot(harness, name); }

    // Declared before the harness, whose initialiser takes its options from this folder; members
    // are built in declaration order.
    test::DataFolder data{{"data/logos/corvane", "data/logos/korvell"}};
    Harness harness{data.HarnessOptions()};
    TessaryApp* app = nullptr;
    OwnerScreen screen;
};

} // namespace Sexy::dialogtest
