/*
 * Keeps the default generator and an optional replacement; NextRandom picks between them on each
 * call, while SeedRandom reaches only the default one.
 */
#include "framework/util/Random.h"

namespace Sexy {
namespace {

// Park-Miller minimal standard generator (16807 multiplier): 31-bit values, never 0.
class DefaultRandom : public RandomSource {
public:
    void Seed(uint32_t seed) {
        mState = seed % 2147483647u;
        // Zero would multiply to zero for ever, so seeds 0 and 2147483647 both become 1.
        if (mState == 0) mState = 1;
    }
    uint32_t Next() override {
        // The product can exceed 32 bits, hence the 64-bit step; state 1 gives 16807.
        mState = uint32_t((uint64_t(mState) * 16807u) % 2147483647u);
        return mState;
    }
private:
    uint32_t mState = 1;
};

DefaultRandom gDefaultRandom;
RandomSource* gRandomSource = nullptr;

} // namespace

uint32_t NextRandom() {
    return (gRandomSource ? gRandomSource->Next() : gDefaultRandom.Next()) & 0x7fffffffu;
}

void SeedRandom(uint32_t seed) { gDefaultRandom.Seed(seed); }

void SetRandomSource(RandomSource* source) { gRandomSource = source; }

void SeedCRandom(unsigned seed) { std::srand(seed); }

} // namespace Sexy
