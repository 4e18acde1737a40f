/*
 * Splits a line at its first colon and draws the two parts side by side.
 */
#include "investigation/casefile/DetailLine.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"

namespace Sexy {

void DrawDetailLine(Graphics* g, const Font* font, const std::string& line, int x, int y, const Color& labelColor,
                    const Color& valueColor) {
    const size_t colon = line.find(':');
    const std::string label = colon == std::string::npos ? line : line.substr(0, colon + 1);
    g->SetColor(labelColor);
    g->DrawString(label, x, y);
    if (colon == std::string::npos) return;
    g->SetColor(valueColor);
    // The font only measures here, so g must already have the same one set. "Height: 5:10" gives
    // the value " 5:10", with its leading space.
    g->DrawString(line.substr(colon + 1), x + font->StringWidth(label), y);
}

} // namespace Sexy
