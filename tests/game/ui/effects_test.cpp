/*
 * Checks how alpha fades ramp and how the effect manager steps, starts, draws, reports and removes
 * effects. Scripted effects and a recording listener write to one shared string log, so a single
 * comparison fixes the order of calls across both. Effects are handed to the manager with new and
 * deleted by it; as their destructor also writes, the log has to be declared before the manager.
 * The fade tests read the target widget's alpha instead, stepping a fade by hand or through a
 * manager.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "ui/AlphaFadeEffect.h"
#include "ui/Effect.h"
#include "ui/EffectIds.h"
#include "ui/EffectManager.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace Sexy;

namespace {

// Records every step it gets, and can finish itself at a chosen step.
class ScriptedEffect : public Effect {
public:
    // With the default of -1 the effect never finishes by itself, because the step counter starts
    // at 0 and is raised before it is compared.
    ScriptedEffect(int id, std::vector<std::string>* log, int finishAfterUpdates = -1)
        : Effect(id, nullptr), mLog(log), mFinishAfter(finishAfterUpdates) {}
    ~ScriptedEffect() override { mLog->push_back("deleted " + std::to_string(mId)); }
    void Start() override { mLog->push_back("start " + std::to_string(mId)); }
    void Update() override {
        mLog->push_back("update " + std::to_string(mId));
        // Only the flag is set here; the effect stays in the manager's list until a later pass
        // removes it.
        if (++mUpdates == mFinishAfter) mFinished = true;
    }
    // Leaves mUpdates alone, so fractional steps never bring the effect nearer to its finish.
    void UpdateByFraction(float) override { mLog->push_back("fraction " + std::to_string(mId)); }
    bool Draw(Graphics*) override {
        mLog->push_back("draw " + std::to_string(mId));
        return mOwnerMayDraw;
    }
    void DrawOnTop(Graphics*) override { mLog->push_back("ontop " + std::to_string(mId)); }

private:
    std::vector<std::string>* mLog;
    int mFinishAfter;
    int mUpdates = 0;
};

class RecordingListener : public EffectListener {
public:
    explicit RecordingListener(std::vector<std::string>* log) : mLog(log) {}
    void OnEffectStarted(Effect* e) override { mLog->push_back("started " + std::to_string(e->mId)); }
    // The id is logged before the hook runs, so whatever the hook causes, such as the deletion of
    // other effects, comes after the finished entry.
    void OnEffectFinished(int id) override {
        mLog->push_back("finished " + std::to_string(id));
        if (onFinished) onFinished(id);
    }
    void OnEffectEnded(Effect* e) override { mLog->push_back("ended " + std::to_string(e->mId)); }
    void OnEffectUpdated(Effect* e) override { mLog->push_back("updated " + std::to_string(e->mId)); }
    // Empty unless a test sets it. It runs while the manager is removing an effect, which lets a
    // test change the list in the middle of a pass.
    std::function<void(int)> onFinished;

private:
    std::vector<std::string>* mLog;
};

// Steps a fade without a manager and returns the alpha after every step, so index 0 holds step 1.
// The steps argument caps a fade that never reports itself finished.
std::vector<int> FadeAlphas(bool fadeIn, int steps) {
    Widget target;
    AlphaFadeEffect fade(fadeIn ? EFFECT_ID_FADE_IN : EFFECT_ID_FADE_OUT, fadeIn, &target, kFadeDurationMs);
    std::vector<int> alphas;
    for (int i = 0; i < steps && !fade.mFinished; ++i) {
        fade.Update();
        alphas.push_back(target.Alpha());
    }
    return alphas;
}

} // namespace

TEST(AlphaFade, SetsTheStartingAlphaAtConstruction) {
    Widget in, out;
    in.SetAlpha(255);
    out.SetAlpha(0);
    AlphaFadeEffect fadeIn(EFFECT_ID_FADE_IN, true, &in, kFadeDurationMs);
    AlphaFadeEffect fadeOut(EFFECT_ID_FADE_OUT, false, &out, kFadeDurationMs);
    EXPECT_EQ(in.Alpha(), 0);
    EXPECT_EQ(out.Alpha(), 255);
}

TEST(AlphaFade, FollowsTheRampStepByStepAndFinishesOnStep51) {
    struct Case {
        bool fadeIn;
        std::vector<std::pair<int, int>> stepAlpha; // 1-based step, alpha after it
        int lastAlpha;
    };
    // At the listed steps before 50 the two ramps add up to 254, not 255, as at step 6 with 4 and
    // 250. The fade out therefore needs its own table and can't be checked as 255 minus the fade
    // in.
    const Case cases[] = {
        {true, {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 4}, {7, 5}, {8, 7}, {9, 8}, {10, 10},
                {47, 225}, {48, 235}, {49, 244}, {50, 255}}, 255},
        {false, {{1, 254}, {2, 254}, {3, 253}, {4, 253}, {5, 252}, {6, 250}, {47, 29}, {48, 19},
                 {49, 10}, {50, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeIn ? "fade in" : "fade out");
        // The cap lies well above 51, so a fade that never finished would return 100 values and
        // fail the size check before any value is looked up.
        const std::vector<int> alphas = FadeAlphas(c.fadeIn, 100);
        // Fifty steps inside the range, then the step that leaves it clamps and finishes.
        ASSERT_EQ(alphas.size(), 51u);
        for (auto [step, alpha] : c.stepAlpha) EXPECT_EQ(alphas[size_t(step - 1)], alpha) << "step " << step;
        EXPECT_EQ(alphas.back(), c.lastAlpha);
        // Covers the steps missing from the tables, such as 11 to 46, where the alpha may stand
        // still but must not turn back.
        for (size_t i = 1; i < alphas.size(); ++i) {
            if (c.fadeIn) EXPECT_GE(alphas[i], alphas[i - 1]);
            else EXPECT_LE(alphas[i], alphas[i - 1]);
        }
    }
}

TEST(AlphaFade, IsNotFinishedBeforeItsLastStep) {
    Widget target;
    AlphaFadeEffect fade(EFFECT_ID_FADE_IN, true, &target, kFadeDurationMs);
    for (int i = 0; i < 50; ++i) fade.Update();
    EXPECT_FALSE(fade.mFinished);
    // The alpha has reached its end value while the fade is still unfinished, so the flag, not the
    // alpha, tells when it is over.
    EXPECT_EQ(target.Alpha(), 255);
    fade.Update();
    EXPECT_TRUE(fade.mFinished);
}

TEST(EffectManager, StepsReportsAndRemovesInOrder) {
    std::vector<std::string> log;
    RecordingListener listener(&log);
    EffectManager manager(nullptr, &listener);
    auto* effect = new ScriptedEffect(7, &log, 2);
    // Turns on the updated entries; effects in the other tests leave it unset and produce none.
    effect->mNotifyEachUpdate = true;
    manager.AddEffect(effect);

    manager.Update();
    // Reported like a full step but not counted by the effect, so its finish at count 2 comes with
    // the third call on the manager.
    manager.UpdateByFraction(1.0f);
    manager.Update(); // sets finished
    manager.Update(); // removes
    manager.Update(); // nothing left
    const std::vector<std::string> expected = {
        "update 7", "started 7", "start 7", "updated 7", // first step comes before Start
        "fraction 7", "updated 7",
        "update 7", "updated 7",
        "ended 7", "finished 7", "deleted 7",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(manager.Effects().empty());
}

TEST(EffectManager, FinishedEffectGetsNoFurtherStepsAndIsRemovedByAFractionalUpdate) {
    std::vector<std::string> log;
    RecordingListener listener(&log);
    EffectManager manager(nullptr, &listener);
    auto* effect = new ScriptedEffect(3, &log, 1);
    manager.AddEffect(effect);
    manager.Update();
    log.clear();
    uitest::Frame frame;
    // A finished effect that waits for removal is skipped by both draw calls, and Draw answers
    // true, as it does for an empty list.
    EXPECT_TRUE(manager.Draw(frame.g.get()));
    manager.DrawOnTop(frame.g.get());
    manager.UpdateByFraction(1.0f);
    const std::vector<std::string> expected = {"ended 3", "finished 3", "deleted 3"};
    EXPECT_EQ(log, expected);
}

TEST(EffectManager, EffectsAddedDuringAPassAreSteppedInTheSamePass) {
    std::vector<std::string> log;
    RecordingListener listener(&log);
    EffectManager manager(nullptr, &listener);
    manager.AddEffect(new ScriptedEffect(1, &log, 1));
    listener.onFinished = [&](int id) {
        if (id == 1) manager.AddEffect(new ScriptedEffect(2, &log));
    };
    manager.Update();
    log.clear();
    manager.Update(); // removes 1; the callback appends 2, which this pass then reaches
    const std::vector<std::string> expected = {"ended 1", "finished 1", "deleted 1", "update 2", "started 2",
                                               "start 2"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(manager.Effects().size(), 1u);
    EXPECT_EQ(manager.Effects()[0]->mId, 2);
}

TEST(EffectManager, DeleteAllFromACallbackIsSafeAndSilent) {
    std::vector<std::string> log;
    RecordingListener listener(&log);
    EffectManager manager(nullptr, &listener);
    auto* blocking = new ScriptedEffect(4, &log);
    blocking->mBlocking = true;
    manager.AddEffect(new ScriptedEffect(1, &log, 1));
    manager.AddEffect(blocking);
    EXPECT_TRUE(manager.IsBlocking());
    manager.Update();
    // Empties the list from within the removal of effect 1. That effect must not be deleted a
    // second time, which the single "deleted 1" entry below checks.
    listener.onFinished = [&](int) { manager.DeleteAllEffects(); };
    log.clear();
    manager.Update();
    EXPECT_TRUE(manager.Effects().empty());
    EXPECT_FALSE(manager.IsBlocking());
    // Effect 4 is deleted without a word and without another step.
    const std::vector<std::string> expected = {"ended 1", "finished 1", "deleted 1", "deleted 4"};
    EXPECT_EQ(log, expected);
}

TEST(EffectManager, DeleteAllSendsNothingAndClearsTheBlockingCount) {
    std::vector<std::string> log;
    RecordingListener listener(&log);
    EffectManager manager(nullptr, &listener);
    for (int id = 0; id < 3; ++id) {
        auto* e = new ScriptedEffect(id, &log);
        e->mBlocking = true;
        manager.AddEffect(e);
    }
    EXPECT_EQ(manager.BlockingCount(), 3);
    manager.DeleteAllEffects();
    EXPECT_EQ(manager.BlockingCount(), 0);
    const std::vector<std::string> expected = {"deleted 0", "deleted 1", "deleted 2"};
    EXPECT_EQ(log, expected);
}

TEST(EffectManager, DrawRunsTheFirstRunAndAndsTheAnswers) {
    std::vector<std::string> log;
    RecordingListener listener(&log);
    EffectManager manager(nullptr, &listener);
    uitest::Frame frame;
    EXPECT_TRUE(manager.Draw(frame.g.get())); // empty list
    auto* refusing = new ScriptedEffect(1, &log);
    refusing->mOwnerMayDraw = false;
    manager.AddEffect(refusing);
    manager.AddEffect(new ScriptedEffect(2, &log));
    // Neither effect has been stepped, so Draw starts each one itself, just before drawing it.
    // Update does it the other way round, with the first step ahead of Start.
    EXPECT_FALSE(manager.Draw(frame.g.get()));
    // Both effects drew although the first answered false; each was started first.
    const std::vector<std::string> expected = {"started 1", "start 1", "draw 1", "started 2", "start 2", "draw 2"};
    EXPECT_EQ(log, expected);
}

namespace {
// A widget that runs a manager the way every owner in the game does.
class EffectOwner : public Widget, public EffectListener {
public:
    // Both bases are complete before the member manager is built, so the two pointers already
    // refer to constructed objects.
    EffectOwner() : manager(this, this) {}
    void Update() override {
        Widget::Update();
        manager.Update();
    }
    void Draw(Graphics* g) override { manager.Draw(g); }
    void DrawOnTop(Graphics* g) override {
        ++onTopCalls;
        manager.DrawOnTop(g);
    }
    EffectManager manager;
    int onTopCalls = 0;
};
} // namespace

TEST(EffectManager, OverlayIsDrawnOnlyWhileABlockingEffectRuns) {
    std::vector<std::string> log; // outlives the effects, which write to it when deleted
    WidgetManager widgets(800, 600);
    EffectOwner owner;
    owner.Resize(0, 0, 100, 100);
    widgets.AddChild(&owner);
    uitest::Frame frame;
    widgets.DrawScreen(frame.g.get());
    EXPECT_EQ(owner.onTopCalls, 0);

    // This effect never finishes and stays in the list to the end, so the later counts show that a
    // running effect alone does not bring the overlay pass.
    owner.manager.AddEffect(new ScriptedEffect(5, &log));
    widgets.DrawScreen(frame.g.get());
    EXPECT_EQ(owner.onTopCalls, 0);

    auto* blocking = new ScriptedEffect(6, &log, 1);
    blocking->mBlocking = true;
    owner.manager.AddEffect(blocking);
    widgets.DrawScreen(frame.g.get());
    EXPECT_EQ(owner.onTopCalls, 1);

    widgets.UpdateTick(); // the blocking effect finishes
    widgets.UpdateTick(); // and is removed
    widgets.DrawScreen(frame.g.get());
    EXPECT_EQ(owner.onTopCalls, 1);
    // The owner is declared after the widget manager and so destroyed before it; taking it out
    // first keeps the manager from holding a pointer to a dead widget.
    widgets.RemoveChild(&owner);
}

TEST(EffectManager, FadeThroughAnOwnerTakes51Ticks) {
    std::vector<int> finishedIds;
    struct Listener : EffectListener {
        // A local struct can't use the test's own local variables, so it reaches the vector
        // through a pointer, which has to be set before the first update.
        std::vector<int>* ids;
        void OnEffectFinished(int id) override { ids->push_back(id); }
    } listener;
    listener.ids = &finishedIds;
    Widget target;
    EffectManager manager(&target, &listener);
    manager.AddEffect(new AlphaFadeEffect(EFFECT_ID_FADE_OUT, false, &target, kFadeDurationMs));
    int ticks = 0;
    // Ends with the update that reports the finish. The cap of 200 turns a fade that never ends
    // into a failed count instead of a hang.
    while (finishedIds.empty() && ticks < 200) {
        manager.Update();
        ++ticks;
    }
    // 51 steps, and the removal on the 52nd update.
    EXPECT_EQ(ticks, 52);
    EXPECT_EQ(target.Alpha(), 0);
    EXPECT_EQ(finishedIds, std::vector<int>{EFFECT_ID_FADE_OUT});
}
