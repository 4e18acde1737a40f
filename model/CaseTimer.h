#pragma once
// The case clock: real milliseconds from the framework clock, counting down in a case (and
// telling its owner when time runs out) or up in classic mode. A gap of more than a second
// between two ticks is dropped, so time spent frozen under a dialog or in a stall is not charged.
#include <cstdint>
#include <string>

namespace Sexy {

class Font;
class Graphics;

// What the clock tells its owner (the game controller).
class CaseTimerOwner {
public:
    virtual ~CaseTimerOwner() = default;
    virtual void OnTimeOut() = 0;
};

class CaseTimer {
public:
    explicit CaseTimer(CaseTimerOwner* owner);
    virtual ~CaseTimer() = default;

    void Start(bool countDown);
    void Stop() { mRunning = false; }
    void Reset(int32_t ms);
    void AddMinutes(int32_t minutes) { mRemaining += minutes * 60000; }
    void AddSeconds(int32_t seconds) { mRemaining += seconds * 1000; }
    int32_t ElapsedMinutes() const { return mElapsed / 60000; }
    std::string FormatTime() const;
    void Tick();
    // "time:" and the time, both centred on x = 0; the first baseline at y = 0.
    void Draw(Graphics* g, int alpha) const;

    int32_t Remaining() const { return mRemaining; }
    int32_t Initial() const { return mInitial; }
    int32_t Elapsed() const { return mElapsed; }
    bool IsRunning() const { return mRunning; }
    bool IsCountingDown() const { return mCountingDown; }
    bool DisplayChanged() const { return mDisplayChanged; }
    void SetFont(const Font* font) { mFont = font; }

private:
    CaseTimerOwner* mOwner;
    int32_t mRemaining = 600000;
    uint32_t mLastTick = 0;
    int32_t mInitial = 600000;
    int32_t mElapsed = 0;
    bool mRunning = false;
    bool mCountingDown = true;
    bool mDisplayChanged = true;
    int32_t mLastShown = 0;
    const Font* mFont;
};

} // namespace Sexy
