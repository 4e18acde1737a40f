/*
 * Runs the effects by index over one vector that callbacks may change during the walk. In a pass,
 * removed entries become null instead of being erased, so indices hold, and StillAt is asked after
 * a callback before the effect is touched again. Passes can nest; mPassDepth counts them, and the
 * outermost EndPass closes the gaps and frees the graveyard. An effect that sets mFinished is
 * reported and deleted on the next stepping pass, whether Update or UpdateByFraction.
 */
#include "ui/EffectManager.h"

#include <algorithm>

#include "framework/widgets/Widget.h"
#include "ui/Effect.h"

namespace Sexy {

EffectManager::EffectManager(Widget* owner, EffectListener* listener)
    : mOwner(owner), mListener(listener) {}

EffectManager::~EffectManager() {
    DeleteAllEffects();
    for (Effect* effect : mGraveyard) delete effect;
}

void EffectManager::AddEffect(Effect* effect) {
    if (effect == nullptr) return;
    mEffects.push_back(effect);
    // mBlocking has to be set before this call and stay as it is, since removal reads it again to
    // lower the count.
    if (effect->mBlocking) ++mBlockingCount;
}

void EffectManager::DeleteAllEffects() {
    if (mPassDepth > 0) {
        // Inside a pass a caller further up the stack may still be using one of these effects, so
        // they only move to the graveyard.
        for (Effect*& effect : mEffects) {
            if (effect != nullptr) mGraveyard.push_back(effect);
            effect = nullptr;
        }
    } else {
        for (Effect* effect : mEffects) delete effect;
        mEffects.clear();
    }
    mBlockingCount = 0;
}

std::vector<Effect*> EffectManager::Effects() const {
    std::vector<Effect*> live;
    for (Effect* effect : mEffects)
        if (effect != nullptr) live.push_back(effect);
    return live;
}

void EffectManager::EndPass() {
    if (--mPassDepth > 0) return;
    mEffects.erase(std::remove(mEffects.begin(), mEffects.end(), nullptr), mEffects.end());
    // Swapped out first, so mGraveyard is already empty while the destructors run.
    std::vector<Effect*> dead;
    dead.swap(mGraveyard);
    for (Effect* effect : dead) delete effect;
}

// Reached from both stepping and drawing; whichever comes first starts the effect, so one drawn
// before any step starts without having moved.
void EffectManager::FirstRun(size_t index, Effect* effect) {
    if (!effect->mNotStarted) return;
    if (mListener != nullptr) mListener->OnEffectStarted(effect);
    if (!StillAt(index, effect)) return;
    effect->Start();
    effect->mNotStarted = false;
}

// The five steps every effect gets on an update or a fractional update. The list is walked by
// index so that effects appended by a callback are reached in the same pass.
template <typename Step>
void EffectManager::StepAll(Step step) {
    BeginPass();
    for (size_t i = 0; i < mEffects.size(); ++i) {
        Effect* effect = mEffects[i];
        if (effect == nullptr) continue;
        if (effect->mFinished) {
            const int id = effect->mId;
            if (mListener != nullptr) mListener->OnEffectEnded(effect);
            if (mListener != nullptr) mListener->OnEffectFinished(id);
            // A callback may have cleared the list already; then the effect is in the graveyard.
            if (StillAt(i, effect)) {
                // Only for an effect still in its slot: DeleteAllEffects has already zeroed the
                // count, and lowering it again would make it negative.
                if (effect->mBlocking) --mBlockingCount;
                mEffects[i] = nullptr;
                delete effect;
            }
            continue;
        }
        step(effect);
        if (!StillAt(i, effect)) continue;
        FirstRun(i, effect);
        if (!StillAt(i, effect)) continue;
        if (effect->mNotifyEachUpdate && mListener != nullptr) mListener->OnEffectUpdated(effect);
        if (mOwner != nullptr) mOwner->RequestRedraw();
    }
    EndPass();
}

void EffectManager::Update() {
    StepAll([](Effect* effect) { effect->Update(); });
}

void EffectManager::UpdateByFraction(float ticks) {
    StepAll([ticks](Effect* effect) { effect->UpdateByFraction(ticks); });
}

bool EffectManager::Draw(Graphics* g) {
    if (mBlockingCount > 0 && mOwner != nullptr) mOwner->RequestDrawOnTop();
    bool ownerMayDraw = true;
    BeginPass();
    for (size_t i = 0; i < mEffects.size(); ++i) {
        Effect* effect = mEffects[i];
        if (effect == nullptr || effect->mFinished) continue;
        FirstRun(i, effect);
        if (!StillAt(i, effect)) continue;
        // Every effect draws, whatever the others answered.
        if (!effect->Draw(g)) ownerMayDraw = false;
    }
    EndPass();
    return ownerMayDraw;
}

// Finished effects do not count, even though they stay in the list until the next step removes
// them.
bool EffectManager::IsIdle() const {
    for (const Effect* effect : mEffects)
        if (effect != nullptr && !effect->mFinished) return false;
    return true;
}

void EffectManager::DrawOnTop(Graphics* g) {
    BeginPass();
    for (size_t i = 0; i < mEffects.size(); ++i) {
        Effect* effect = mEffects[i];
        if (effect == nullptr || effect->mFinished) continue;
        effect->DrawOnTop(g);
    }
    EndPass();
}

} // namespace Sexy
