/*
 * Holds each waiting clue in one owning list and, once it falls due, also in a second list of
 * plain pointers. Tick makes due events ready, rings the phone and plans calls; AnswerPhone takes
 * the oldest ready event, marks it and has the owner reveal its clue. A marked event is left for a
 * later Tick to free. Reset empties both lists together, since the pointers must not outlive the
 * events.
 */
#include "investigation/DelayedClueQueue.h"

#include <algorithm>

#include "boards/LocationBoard.h"
#include "framework/app/SexyAppBase.h"
#include "framework/util/Random.h"
#include "investigation/GameBoard.h"
#include "investigation/casefile/CaseFile.h"
#include "model/CaseTimer.h"
#include "model/PlayerProfile.h"
#include "res/Res.h"

namespace Sexy {

DelayedClueQueue::DelayedClueQueue(GameBoard* owner) : mOwner(owner) {}

DelayedClueQueue::~DelayedClueQueue() = default;

bool DelayedClueQueue::CanQueue() const { return mOwner && mOwner->Timer() && mOwner->Profile(); }

int32_t DelayedClueQueue::Elapsed() const {
    const CaseTimer* timer = mOwner ? mOwner->Timer() : nullptr;
    return timer ? timer->Elapsed() : 0;
}

void DelayedClueQueue::Reset() {
    mReady.clear();
    mPending.clear();
    mLastReminder = 0;
    mNextPhoneCall = 0;
    if (!mOwner) return;
    mOwner->SetPhoneButtonDisabled(true);
    mOwner->PulsePhoneButton(0);
}

void DelayedClueQueue::AddDelayedClue(int kind) {
    if (!CanQueue()) return;
    auto event = std::make_unique<DelayedClueEvent>();
    event->dueTime = Elapsed() + kLabDelayMs + int32_t(NextRandom() % kLabSpreadMs);
    event->clueKind = kind;
    mPending.push_back(std::move(event));
}

void DelayedClueQueue::SchedulePhoneCall(int kind) {
    // A refused kind leaves the plan where it was, so Tick asks again at its next step.
    if (!CanQueue() || kind < 0) return;
    // A plan that passed while there was nothing to tell is not caught up on call by call.
    mNextPhoneCall = std::max(mNextPhoneCall, Elapsed()) + mOwner->Profile()->PhoneCallDelay();
    auto event = std::make_unique<DelayedClueEvent>();
    // With a plan of 60000, a clock at 60500 and a delay of 30000, the call falls due at 90500,
    // which is also the next planning time.
    event->dueTime = mNextPhoneCall;
    event->clueKind = kind;
    mPending.push_back(std::move(event));
}

void DelayedClueQueue::Tick() {
    const int32_t now = Elapsed();
    // A rotation: each event comes off the front and goes back at the end, unless it was
    // delivered since the last step.
    for (size_t n = mPending.size(); n > 0 && !mPending.empty(); --n) {
        std::unique_ptr<DelayedClueEvent> event = std::move(mPending.front());
        mPending.pop_front();
        if (event->delivered) continue;
        const bool falls = !event->ready && event->dueTime <= now;
        if (falls) {
            event->ready = true;
            mReady.push_back(event.get());
        }
        // Back in the list before the tip is shown, so the call into the owner finds the queue
        // whole; the pointer in mReady stays good because only the unique_ptr moves.
        mPending.push_back(std::move(event));
        if (falls && mOwner) mOwner->ShowTutorialTip(kTipClueReady, true);
    }

    if (mOwner && mOwner->GetLocationBoard() && !mReady.empty() && now - mLastReminder > kReminderMs) {
        mLastReminder = now;
        mOwner->PulsePhoneButton(kRingUpdates);
        mOwner->SetPhoneButtonDisabled(false);
        if (gSexyAppBase) gSexyAppBase->PlaySound(SOUND_PHONE_AVAILABLE);
    }

    PlayerProfile* profile = mOwner ? mOwner->Profile() : nullptr;
    if (!profile || !profile->ReputationAtLeast1000()) return;
    if (mNextPhoneCall <= 0) {
        // Only the time is set here; the first call is queued once it has passed, and falls due a
        // further delay after that.
        mNextPhoneCall = now + profile->PhoneCallDelay();
    } else if (now > mNextPhoneCall) {
        CaseFile* caseFile = mOwner->GetCaseFile();
        SchedulePhoneCall(caseFile ? caseFile->PickClueCategory() : CaseFile::CATEGORY_NONE);
    }
}

void DelayedClueQueue::AnswerPhone() {
    if (mReady.empty()) return;
    DelayedClueEvent* event = mReady.front();
    mReady.pop_front();
    // Marked first: the reveal opens a dialog, and whatever follows must not see it again.
    event->delivered = true;
    const int kind = event->clueKind;
    if (mOwner) mOwner->RevealClue(kind);
    if (mReady.empty() && mOwner) {
        mOwner->PulsePhoneButton(0);
        mOwner->SetPhoneButtonDisabled(true);
    }
}

// Borrowed pointers, good until the next Tick or Reset; an answered event still shows here until
// Tick drops it.
std::deque<const DelayedClueEvent*> DelayedClueQueue::Pending() const {
    std::deque<const DelayedClueEvent*> events;
    for (const auto& event : mPending) events.push_back(event.get());
    return events;
}

} // namespace Sexy
