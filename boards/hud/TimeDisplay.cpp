#include "boards/hud/TimeDisplay.h"

#include "model/CaseTimer.h"

namespace Sexy {

TimeDisplay::TimeDisplay(CaseTimer* timer) : mTimer(timer) {
    // The read-out is centred on the widget's origin and reaches to both sides of it.
    SetClip(false);
}

void TimeDisplay::Update() {
    Widget::Update();
    if (mTimer && mTimer->DisplayChanged()) RequestRedraw();
}

void TimeDisplay::Draw(Graphics* g) {
    if (mTimer) mTimer->Draw(g, EffectiveAlpha());
}

} // namespace Sexy
