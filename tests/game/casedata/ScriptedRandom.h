#pragma once
// Feeds NextRandom a fixed script for the life of the object, and records how many draws were
// taken, so tests can check both the values used and the order of the draws.
#include <cstdint>
#include <vector>

#include "framework/util/Random.h"

class ScriptedRandom : public Sexy::RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> script = {}) : mScript(std::move(script)) {
        Sexy::SetRandomSource(this);
    }
    ~ScriptedRandom() override { Sexy::SetRandomSource(nullptr); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Past the end of the script every draw is 0.
    uint32_t Next() override {
        ++mDraws;
        return mDraws <= mScript.size() ? mScript[mDraws - 1] : 0;
    }
    size_t Draws() const { return mDraws; }

private:
    std::vector<uint32_t> mScript;
    size_t mDraws = 0;
};
