/*
 * Measures the text without its colour codes and starts it half that width left of x.
 */
#include "ui/CentredText.h"

#include "framework/graphics/Graphics.h"

namespace Sexy {

void DrawStringCentred(Graphics* g, const std::string& text, int x, int y) {
    const Font* font = g->GetFont();
    const int width = font ? Graphics::StringWidthWithoutCodes(font, text) : 0;
    g->DrawStringWithCodes(text, x - width / 2, y);
}

} // namespace Sexy
