#pragma once
// Restores a Graphics state saved on entry to a drawing routine, on every way out:
//     g->SaveState();
//     RestoreGraphicsState guard(g);
// so colours, fonts, draw modes, translations, scales and clips never leak to the next widget.

namespace Sexy {

class Graphics;

class RestoreGraphicsState {
public:
    explicit RestoreGraphicsState(Graphics* g) : mGraphics(g) {}
    ~RestoreGraphicsState();
    RestoreGraphicsState(const RestoreGraphicsState&) = delete;
    RestoreGraphicsState& operator=(const RestoreGraphicsState&) = delete;

private:
    Graphics* mGraphics;
};

// Images drawn from here on fade with a widget whose alpha is below 255: tinted white at that
// alpha. At 255 nothing changes. Inside a saved state, so that the tint ends with the routine.
void FadeImagesByAlpha(Graphics* g, int alpha);

} // namespace Sexy
