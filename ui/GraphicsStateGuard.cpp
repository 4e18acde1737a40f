/*
 * Restores the state saved by the caller when the guard leaves scope, and tints only below full
 * alpha.
 */
#include "ui/GraphicsStateGuard.h"

#include "framework/graphics/Graphics.h"

namespace Sexy {

RestoreGraphicsState::~RestoreGraphicsState() {
    if (mGraphics != nullptr) mGraphics->RestoreState();
}

void FadeImagesByAlpha(Graphics* g, int alpha) {
    if (alpha >= 255) return;
    g->SetColor(Color(255, 255, 255, alpha));
    g->SetTintImages(true);
}

} // namespace Sexy
