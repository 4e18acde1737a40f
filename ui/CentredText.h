#pragma once
#include <string>

namespace Sexy {

class Graphics;

// Draws text (with its colour codes) in the current font, centred on x, with its baseline at y.
void DrawStringCentred(Graphics* g, const std::string& text, int x, int y);

} // namespace Sexy
