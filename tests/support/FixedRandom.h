#pragma once
// A generator that draws the same value every time, for tests that pin what a board deals.
#include <cstdint>

#include "framework/util/Random.h"

namespace Sexy {

class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(uint32_t value) : mValue(value) {}
    uint32_t Next() override { return mValue; }

private:
    uint32_t mValue;
};

} // namespace Sexy
