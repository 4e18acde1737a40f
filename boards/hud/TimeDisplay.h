#pragma once
// The case clock's read-out on a heads-up display.
#include "framework/widgets/Widget.h"

namespace Sexy {

class CaseTimer;
class Graphics;

class TimeDisplay : public Widget {
public:
    // The timer is the controller's at the time the display is made; it outlives every display.
    explicit TimeDisplay(CaseTimer* timer);

    void Update() override;
    void Draw(Graphics* g) override;

    CaseTimer* Timer() const { return mTimer; }

private:
    CaseTimer* mTimer;
};

} // namespace Sexy
