/*
 * Fills its whole area with black and leaves the graphics state unchanged.
 */
#include "app/BlankWidget.h"

#include "framework/graphics/Graphics.h"

namespace Sexy {

void BlankWidget::Draw(Graphics* g) {
    g->SaveState();
    g->SetColor(Color::Black());
    g->FillRect(0, 0, mWidth, mHeight);
    g->RestoreState();
}

} // namespace Sexy
