#pragma once
// Clues that reach the player later, by telephone: lab results the controller queued instead of
// telling them at once, and unsolicited calls that detectives of standing receive. A clue that
// falls due enables and rings the heads-up phone until the player answers; answering reveals a
// clue of the queued kind as any other reveal does. Every time here is case-elapsed time of the
// case clock, which stands still while the clock is paused.
#include <cstdint>
#include <deque>
#include <memory>

namespace Sexy {

class GameBoard;

struct DelayedClueEvent {
    int32_t dueTime = 0; // case-elapsed ms at which it may be answered
    int32_t clueKind = 0; // a kind of GameBoard::RevealClue
    bool delivered = false;
    bool ready = false;
};

class DelayedClueQueue {
public:
    static constexpr int32_t kLabDelayMs = 45000;
    static constexpr uint32_t kLabSpreadMs = 75000;
    static constexpr int32_t kReminderMs = 10000; // the phone rings again after more than this
    static constexpr int kRingUpdates = 300;
    static constexpr int kTipClueReady = 20;

    explicit DelayedClueQueue(GameBoard* owner);
    ~DelayedClueQueue();
    DelayedClueQueue(const DelayedClueQueue&) = delete;
    DelayedClueQueue& operator=(const DelayedClueQueue&) = delete;

    // Drops every event and plan, and silences the phone.
    void Reset();
    // A lab result of the kind, due 45 to 120 seconds of case time from now.
    void AddDelayedClue(int kind);
    // The next call, one delay after the planned one (or after now, when that plan has passed
    // unused), bringing a clue of the kind; a negative kind plans nothing.
    void SchedulePhoneCall(int kind);
    // The queue's periodic step: due events become ready, the phone rings, calls are planned.
    void Tick();
    // The phone button: the oldest ready clue is told.
    void AnswerPhone();

    // Every event still held, in rotation order.
    std::deque<const DelayedClueEvent*> Pending() const;
    size_t ReadyCount() const { return mReady.size(); }
    int32_t LastReminder() const { return mLastReminder; }
    int32_t NextPhoneCall() const { return mNextPhoneCall; }

private:
    // False without a clock or a profile: then nothing is queued.
    bool CanQueue() const;
    int32_t Elapsed() const;

    GameBoard* mOwner;
    std::deque<std::unique_ptr<DelayedClueEvent>> mPending;
    std::deque<DelayedClueEvent*> mReady; // oldest first; owned by mPending
    int32_t mLastReminder = 0;
    int32_t mNextPhoneCall = 0; // 0 or less: none planned yet
};

} // namespace Sexy
