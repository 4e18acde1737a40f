#include "ui/GraphicsStateGuard.h"

#include "framework/graphics/Graphics.h"

namespace Sexy {

RestoreGraphicsState::~RestoreGraphicsState() {
    if (mGraphics != nullptr) mGraphics->RestoreState();
}

} // namespace Sexy
