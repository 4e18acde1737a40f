#pragma once
// Runs the effects of one widget: steps them on the owner's update, fractional update and draw,
// removes the finished ones and reports their life cycle to the listener.
#include <cstddef>
#include <vector>

namespace Sexy {

class Effect;
class EffectListener;
class Graphics;
class Widget;

class EffectManager {
public:
    EffectManager(Widget* owner, EffectListener* listener);
    ~EffectManager();
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // Appends the effect and takes ownership. Effects added during a pass are reached by the same
    // pass when it has not yet passed the end of the list.
    void AddEffect(Effect* effect);
    // Deletes every effect without notification. During a pass the effects are taken out at
    // once and freed when the pass ends, so the effect being stepped stays valid until then.
    void DeleteAllEffects();
    bool IsBlocking() const { return mBlockingCount > 0; }

    void Update();
    void UpdateByFraction(float ticks);
    // Whether the owner may draw itself (true with no effects).
    bool Draw(Graphics* g);
    void DrawOnTop(Graphics* g);

    // Effects in the order added (finished ones until they are removed).
    std::vector<Effect*> Effects() const;
    int BlockingCount() const { return mBlockingCount; }
    // No effect left that still draws.
    bool IsIdle() const;

private:
    template <typename Step>
    void StepAll(Step step);
    void FirstRun(std::size_t index, Effect* effect);
    bool StillAt(std::size_t index, const Effect* effect) const {
        return index < mEffects.size() && mEffects[index] == effect;
    }
    void BeginPass() { ++mPassDepth; }
    void EndPass();

    Widget* mOwner;
    EffectListener* mListener;
    std::vector<Effect*> mEffects;   // removed entries are null until the pass ends
    std::vector<Effect*> mGraveyard; // freed when the outermost pass ends
    int mBlockingCount = 0;
    int mPassDepth = 0;
};

} // namespace Sexy
