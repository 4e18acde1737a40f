/*
 * Keeps a time in milliseconds that Tick moves by the real time since the previous call, then
 * notes whether the whole second on show changed. Reset loads a time and leaves the clock stopped,
 * so Start has to follow it. Start also takes a new base tick, which keeps the stopped time out of
 * the first delta.
 */
#include "model/CaseTimer.h"

#include "res/Res.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/Clock.h"
#include "framework/util/StringUtil.h"

namespace Sexy {
namespace {

// A field of the read-out: "0" before values below 10, which is also how a negative field shows
// ("0-3").
std::string Field(int value) {
    return FormatString(value < 10 ? "0%i" : "%i", value);
}

const Color kLabelColor(112, 236, 103);

} // namespace

CaseTimer::CaseTimer(CaseTimerOwner* owner) : mOwner(owner), mFont(FONT_OCRA_10) {}

void CaseTimer::Start(bool countDown) {
    mRunning = true;
    mCountingDown = countDown;
    mLastTick = GetTickCount();
}

void CaseTimer::Reset(int32_t ms) {
    mRemaining = ms;
    mInitial = ms;
    mElapsed = 0;
    mRunning = false;
}

void CaseTimer::Tick() {
    if (!mRunning) return;
    int32_t delta = static_cast<int32_t>(GetTickCount() - mLastTick);
    if (delta > 1000) delta = 0;

    if (mCountingDown) {
        // A delta equal to the time left gives 0 and keeps running; the time-out comes with the
        // next tick that has a delta above 0.
        if (mRemaining - delta < 0) {
            mRemaining = 0;
            mRunning = false;
            // Tick goes on writing members after this call, so the owner must not destroy the
            // timer in it.
            if (mOwner) mOwner->OnTimeOut();
        } else {
            mRemaining -= delta;
        }
    } else {
        mRemaining += delta;
    }
    mElapsed += delta;
    mLastTick = GetTickCount();

    int32_t whole = mRemaining - mRemaining % 1000;
    mDisplayChanged = whole != mLastShown;
    mLastShown = whole;
}

std::string CaseTimer::FormatTime() const {
    const int32_t r = mRemaining;
    // 3725000 ms gives 1, 2 and 5, shown as "01:02:05"; below one hour the hours field is left
    // out.
    int hours = r / 3600000, minutes = (r / 60000) % 60, seconds = (r / 1000) % 60;
    std::string text;
    if (hours > 0) text += Field(hours) + ":";
    text += Field(minutes) + ":";
    text += Field(seconds);
    return text;
}

void CaseTimer::Draw(Graphics* g, int alpha) const {
    if (!mFont) return;
    g->SaveState();
    g->SetFont(mFont);
    // Centred over a width of -1 on the origin, as the read-out has always been placed.
    auto draw = [&](const std::string& text, const Color& color, int y) {
        g->SetColor(Color(color.r, color.g, color.b, alpha));
        g->DrawString(text, (-1 - mFont->StringWidth(text)) / 2, y);
    };
    draw("time:", kLabelColor, 0);
    draw(FormatTime(), Color::White(), mFont->LineSpacing());
    g->RestoreState();
}

} // namespace Sexy
