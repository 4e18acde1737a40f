/*
 * Scrolls the split credit lines upwards through a clipped window inside the framed box.
 * UpdateByFraction moves mScrollPosition, the y of the first line, and asks for redraws; Draw
 * places each line from its index, fades it near the window's edges and rewinds the position once
 * the text has gone by. The rewind therefore happens only while the dialog is drawn with a font.
 */
#include "ui/CreditsDialog.h"

#include <algorithm>

#include "res/Res.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "ui/CentredText.h"
#include "ui/DialogScreen.h"
#include "ui/GraphicsStateGuard.h"
#include "ui/StringSplit.h"

namespace Sexy {

namespace {
// Lines fade in and out over this many pixels at the bottom and the top of the window.
constexpr double kFadeBand = 50.0;
} // namespace

const char* CreditsDialog::CreditsText() {
    return "Created by KORVELL\n"
           "\n"
           "^f0f319^Game Design\n"
           "^ffffff^The Korvell Design Team\n"
           "\n"
           "^f0f319^Programming\n"
           "^ffffff^Korvell Engineering\n"
           "Korvell Tools Group\n"
           "\n"
           "^f0f319^Art\n"
           "^ffffff^The Korvell Art Studio\n"
           "\n"
           "^f0f319^Sound and Music\n"
           "^ffffff^Korvell Audio\n"
           "\n"
           "^f0f319^Case Writing\n"
           "^ffffff^The Korvell Story Room\n"
           "\n"
           "^f0f319^Quality Assurance\n"
           "^ffffff^The Korvell Test Lab\n"
           "\n"
           "^f0f319^Published by\n"
           "^ffffff^Corvane\n"
           "\n"
           "^f0f319^Thanks for playing\n"
           "^ffffff^Pellorin";
}

CreditsDialog::CreditsDialog(int dialogId, KestDialogListener* listener) : KestDialog(dialogId, listener) {
    const int screenWidth = DialogScreenWidth();
    const int screenHeight = DialogScreenHeight();
    SetBounds(0, 0, screenWidth, screenHeight);
    SplitString(CreditsText(), "\n", mLines, true);

    // Without the background image the box has no size and sits at the middle of the screen.
    Image* background = UI_END_CASE_BACKGROUND;
    const int boxWidth = background != nullptr ? background->Width() : 0;
    const int boxHeight = background != nullptr ? background->Height() : 0;
    mBox = Rect(screenWidth / 2 - boxWidth / 2, screenHeight / 2 - boxHeight / 2, boxWidth, boxHeight);
    SetFrame(background, mBox);
    AddTextButton(mBox.x + mBox.width / 2, 3, "Close", mBox.y + mBox.height - 35, true, true, 0);
    // The first line starts at the box's bottom edge, 45 pixels below the window's, so at 0.4
    // pixels a frame it comes into view after 113 frames.
    mScrollPosition = mBox.y + mBox.height;
}

CreditsDialog::~CreditsDialog() = default;

Rect CreditsDialog::TextClip() const {
    return Rect(mBox.x + 20, mBox.y + 135, mBox.width - 40, mBox.height - 180);
}

void CreditsDialog::UpdateByFraction(float fraction) {
    KestDialog::UpdateByFraction(fraction);
    const int before = static_cast<int>(mScrollPosition);
    // A fixed step per drawn frame: the speed follows the frame rate.
    mScrollPosition -= 0.4;
    // Text lands on whole pixels, so a step from 99.6 to 99.2 moves no line and asks for no
    // redraw.
    if (static_cast<int>(mScrollPosition) != before) RequestRedraw();
}

void CreditsDialog::Draw(Graphics* g) {
    KestDialog::Draw(g);
    g->SaveState();
    RestoreGraphicsState guard(g);
    const int alpha = EffectiveAlpha();
    if (mFont != nullptr) g->SetFont(mFont);
    FadeImagesByAlpha(g, alpha);
    if (const Image* logo = UI_CREDITS_LOGO)
        g->DrawImage(logo, mBox.x + mBox.width / 2 - logo->Width() / 2, mBox.y + 35);
    // The guard still restores the saved state on this early return.
    if (mFont == nullptr) return;

    const Rect clip = TextClip();
    g->SetClip(clip);
    const double top = clip.y;
    const double bottom = top + clip.height;
    const int lineSpacing = mFont->LineSpacing();
    const int centreX = DialogScreenWidth() / 2;
    for (size_t i = 0; i < mLines.size(); ++i) {
        const std::string& line = mLines[i];
        // An empty line draws nothing but keeps its row, because y comes from the index.
        if (line.empty()) continue;
        const double y = static_cast<double>(i) * lineSpacing + mScrollPosition;
        if (!(top < y + mFont->Height() && y < bottom)) continue;
        double fade = 1.0;
        if (y > bottom - kFadeBand)
            fade = (bottom - y) / kFadeBand;
        else if (y < top + kFadeBand)
            fade = (y - top) / kFadeBand;
        // A line whose y is already above the window's top gets a negative fade, which is raised
        // to 0 here; one 10 pixels above the bottom gets 10 / 50 = 0.2.
        fade = std::clamp(fade, 0.0, 1.0);
        g->SetColor(Color(255, 255, 255, static_cast<int>(fade * alpha)));
        DrawStringCentred(g, line, centreX, static_cast<int>(y));
    }
    // Once the whole text has passed above the window, the credits run again from the bottom.
    if (top > mScrollPosition + static_cast<double>(mLines.size()) * lineSpacing)
        mScrollPosition = mBox.y + mBox.height;
}

} // namespace Sexy
