#pragma once
// Process-wide random sources. The game draws most choices from NextRandom; every shuffle uses the
// C library's rand, as the game's rules expect (both are seeded at start-up, and by tests).
#include <cstdint>
#include <vector>
#include <cstdlib>
#include <utility>

namespace Sexy {

// Next value of the process-wide 31-bit generator (0 .. 2^31 - 1). Main thread only.
uint32_t NextRandom();
void SeedRandom(uint32_t seed);

// Tests may replace the generator with a scripted one; pass nullptr to restore the default.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual uint32_t Next() = 0;
};
void SetRandomSource(RandomSource* source);

// Seeds the C library's rand.
void SeedCRandom(unsigned seed);

// Fisher-Yates shuffle drawing from the C library's rand: i from the back, j = rand() % (i + 1).
template <typename T>
void CRandShuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
        size_t j = static_cast<size_t>(std::rand()) % i;
        std::swap(items[i - 1], items[j]);
    }
}

} // namespace Sexy
