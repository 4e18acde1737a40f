#pragma once
// The framework clock: everything that needs the time reads GetTickCount. The game runs on the
// real clock; tests install a ManualClock and advance it themselves.
#include <cstdint>

namespace Sexy {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() = 0;   // wraps like a 32-bit tick count
};

// Milliseconds of the system's monotonic clock (since boot), so that seeds taken from it at
// start-up differ from run to run.
class RealClock : public Clock {
public:
    uint32_t Milliseconds() override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(uint32_t start = 0) : mNow(start) {}
    uint32_t Milliseconds() override { return mNow; }
    void Advance(uint32_t ms) { mNow += ms; }
    void Set(uint32_t ms) { mNow = ms; }
private:
    uint32_t mNow;
};

// Milliseconds on the installed clock (the real one unless SetClock installed another).
uint32_t GetTickCount();
// Installs a clock (not owned); nullptr restores the real clock. Returns the previous one.
Clock* SetClock(Clock* clock);
Clock& CurrentClock();

} // namespace Sexy
