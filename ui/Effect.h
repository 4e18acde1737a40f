#pragma once
// Base of every timed visual effect, and the interface through which an EffectManager reports an
// effect's life to the widget that runs it.

namespace Sexy {

class Graphics;
class Widget;

class Effect {
public:
    Effect(int id, Widget* target);
    virtual ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Called once, at the effect's first run (after its first step).
    virtual void Start() {}
    // One update tick.
    virtual void Update() {}
    // Once per drawn frame; the argument is the number of ticks the frame stands for.
    virtual void UpdateByFraction(float ticks) { (void)ticks; }
    // Overlay above every widget; only called while a blocking effect runs in the same manager.
    virtual void DrawOnTop(Graphics* g) { (void)g; }
    // Returns whether the owner may draw itself.
    virtual bool Draw(Graphics* g);

    Widget* mTarget;                // acted on and measured; not owned
    int mId;                        // told to the listener when the effect ends
    bool mFinished = false;         // removed by the manager at its next update
    bool mNotStarted = true;        // cleared at the first run
    bool mFinishAfterStep = false;  // turned into mFinished by the effect at the end of a step
    bool mBlocking = false;         // keeps the owner's on-top drawing going
    bool mOwnerMayDraw = true;      // answer of the default Draw
    bool mNotifyEachUpdate = false; // OnEffectUpdated after every step
};

class EffectListener {
public:
    virtual ~EffectListener() = default;
    virtual void OnEffectStarted(Effect* effect) { (void)effect; }
    // After OnEffectEnded, when the effect is already gone.
    virtual void OnEffectFinished(int effectId) { (void)effectId; }
    // The effect is still valid during this call only.
    virtual void OnEffectEnded(Effect* effect) { (void)effect; }
    virtual void OnEffectUpdated(Effect* effect) { (void)effect; }
};

} // namespace Sexy
