#pragma once
// A horizontal slider: a thumb moved along a track, its value the fraction 0..1 of the way from
// the left end to the right. Dragging reports SliderMoved as the thumb moves and once more on
// release; a press on the track away from the thumb moves the thumb there first.
#include "framework/widgets/Listeners.h"
#include "framework/widgets/Widget.h"

namespace Sexy {

class Image;

class Slider : public Widget {
public:
    // Sized to the track image when there is one.
    Slider(const Image* trackImage, const Image* thumbImage, int id, SliderListener* listener);

    int mId;
    SliderListener* mListener;
    const Image* mTrackImage;
    const Image* mThumbImage;
    double mVal = 0.0;

    // Clamped to 0..1; tells nobody.
    void SetValue(double fraction);
    double GetValue() const { return mVal; }
    bool IsDragging() const { return mDragging; }

    int ThumbWidth() const;
    int ThumbHeight() const;
    int ThumbX() const; // left edge of the thumb

    void Draw(Graphics* g) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDrag(int x, int y) override;
    void MouseRelease(int x, int y) override;

private:
    void MoveThumbTo(int thumbLeft);

    bool mDragging = false;
    int mDragOffset = 0;
};

} // namespace Sexy
