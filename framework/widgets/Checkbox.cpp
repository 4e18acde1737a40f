/*
 * Draws a box in one of two states and flips it on a press. The constructor settles the source
 * rectangles and the size, Draw picks image and rectangle by state, and clicks go through
 * SetChecked, which redraws and reports.
 */
#include "framework/widgets/Checkbox.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"

namespace Sexy {

Checkbox::Checkbox(const Image* uncheckedImage, const Image* checkedImage, int id, CheckboxListener* listener)
    : mId(id), mListener(listener), mUncheckedImage(uncheckedImage), mCheckedImage(checkedImage) {
    if (uncheckedImage && uncheckedImage == checkedImage) {
        // A shared 64x32 image gives rectangles at x 0 and x 32, each 32 wide, and a 32x32 widget.
        const int half = uncheckedImage->Width() / 2;
        mUncheckedRect = Rect(0, 0, half, uncheckedImage->Height());
        mCheckedRect = Rect(half, 0, half, uncheckedImage->Height());
        Resize(0, 0, half, uncheckedImage->Height());
    } else if (uncheckedImage) {
        Resize(0, 0, uncheckedImage->Width(), uncheckedImage->Height());
    }
}

void Checkbox::SetChecked(bool checked, bool tellListener) {
    mChecked = checked;
    RequestRedraw();
    // The new state is stored before the call, so a listener that asks IsChecked sees it.
    if (tellListener && mListener) mListener->TickChanged(mId, mChecked);
}

void Checkbox::MouseDown(int x, int y, int clickCount) {
    (void)x;
    (void)y;
    if (clickCount <= 0 || clickCount >= 3) return; // left button only
    SetChecked(!mChecked, true);
}

void Checkbox::Draw(Graphics* g) {
    const Image* image = mChecked ? mCheckedImage : mUncheckedImage;
    const Rect& rect = mChecked ? mCheckedRect : mUncheckedRect;
    const int alpha = EffectiveAlpha();
    g->SaveState();
    if (image) {
        // Tinting is switched on only for a faded box; RestoreState undoes it.
        if (alpha < 255) {
            g->SetColor(Color(255, 255, 255, alpha));
            g->SetTintImages(true);
        }
        // Separate images leave both rectangles empty, which selects the whole image.
        if (rect.IsEmpty()) g->DrawImage(image, 0, 0);
        else g->DrawImage(image, 0, 0, rect);
    } else {
        // No skin: an outlined box, filled inside when ticked.
        g->SetColor(Color(230, 230, 230, alpha));
        g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
        if (mChecked) g->FillRect(3, 3, mWidth - 6, mHeight - 6);
    }
    g->RestoreState();
}

} // namespace Sexy
