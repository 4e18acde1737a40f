#pragma once
#include "framework/widgets/Widget.h"

namespace Sexy {

// A full-screen opaque black backdrop.
class BlankWidget : public Widget {
public:
    void Update() override {}
    void Draw(Graphics* g) override;
};

} // namespace Sexy
