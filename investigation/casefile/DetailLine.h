#pragma once
// The "Label: value" lines of the suspect and perpetrator detail blocks.
#include <string>

namespace Sexy {

class Font;
class Graphics;
struct Color;

// The text through its first ':' in the label colour, the rest right after it in the value
// colour (a line without ':' is all label). y is the baseline.
void DrawDetailLine(Graphics* g, const Font* font, const std::string& line, int x, int y, const Color& labelColor,
                    const Color& valueColor);

} // namespace Sexy
