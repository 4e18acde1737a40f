#pragma once
// The game's scroll bar: two KestButton arrows, a three-slice track, a plain green thumb, and
// values that snap to a line step.
#include "framework/widgets/ScrollbarWidget.h"

namespace Sexy {

class Image;
class KestButton;

class KestScrollbar : public ScrollbarWidget {
public:
    KestScrollbar(int id, ScrollListener* listener);
    ~KestScrollbar() override;

    void MakeHorizontal(bool horizontal) override;
    void ResizeScrollbar(int x, int y, int width, int height) override;
    int GetArrowExtent() const override;
    int GetTrackSize() const override;
    int GetThumbSize() const override;
    int GetThumbPosition() const override;
    void SetThumbPosition(int position) override;
    void ClampValue() override;
    void Draw(Graphics* g) override;

    KestButton* FirstArrow() const { return mFirstArrow; }
    KestButton* SecondArrow() const { return mSecondArrow; }
    const Image* TrackImage() const { return mTrackImage; }
    int TrackLength() const { return mTrackLength; }

    double mLineStep = 1.0; // values snap to multiples of it

private:
    void DrawTrack(Graphics* g) const;

    KestButton* mFirstArrow;  // up or left, button id 0
    KestButton* mSecondArrow; // down or right, button id 1
    const Image* mTrackImage = nullptr;
    int mTrackLength = 0;     // between the arrows, less 4 pixels
};

} // namespace Sexy
