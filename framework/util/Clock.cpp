/*
 * Serves the time from one replaceable clock pointer, falling back to the real clock while that
 * pointer is null.
 */
#include "framework/util/Clock.h"

#include <chrono>

namespace Sexy {
namespace {

int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

Clock* gClock = nullptr;

} // namespace

// Divides in 64 bits and narrows last, so the count wraps to 0 after 2^32 ms, about 49.7 days.
uint32_t RealClock::Milliseconds() { return static_cast<uint32_t>(SteadyNanoseconds() / 1000000); }

Clock& CurrentClock() {
    static RealClock realClock;
    return gClock ? *gClock : realClock;
}

uint32_t GetTickCount() { return CurrentClock().Milliseconds(); }

Clock* SetClock(Clock* clock) {
    Clock* previous = gClock;
    gClock = clock;
    return previous;
}

} // namespace Sexy
