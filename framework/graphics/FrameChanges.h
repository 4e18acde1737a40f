#pragma once
// What changed between the frame on the screen and the next one, so that only that much travels
// to the window.
#include <vector>
#include "framework/graphics/Image.h"
#include "framework/graphics/Rect.h"

namespace Sexy {

class FrameChanges {
public:
    static constexpr int kBandRows = 16;

    // Compares `frame` with `shown` (the copy of what the window shows), copies what differs into
    // `shown` and lists it in `changed` as rectangles (none when nothing changed). A `shown` of
    // another size is replaced whole and listed as one rectangle. `changed`'s storage is reused.
    static void Bring(const MemoryImage& frame, MemoryImage& shown, std::vector<Rect>& changed);
};

} // namespace Sexy
