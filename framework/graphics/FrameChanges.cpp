/*
 * Compares two frames row by row and reduces their differences to a short list of rectangles. Rows
 * are taken in bands, and one open rectangle grows downwards until a band is unchanged or joining
 * it would cover too much extra area. Copying into the shown frame waits until the list is
 * complete.
 */
#include "framework/graphics/FrameChanges.h"

#include <algorithm>
#include <cstring>

namespace Sexy {

void FrameChanges::Bring(const MemoryImage& frame, MemoryImage& shown, std::vector<Rect>& changed) {
    changed.clear();
    const int width = frame.Width(), height = frame.Height();
    if (shown.Width() != width || shown.Height() != height) {
        shown = frame;
        if (width > 0 && height > 0) changed.push_back(Rect(0, 0, width, height));
        return;
    }
    if (width <= 0 || height <= 0) return;
    const uint32_t* now = frame.Bits();
    uint32_t* was = shown.Bits();
    const size_t rowBytes = size_t(width) * sizeof(uint32_t);
    // Bands of rows, each with the columns that changed in it; neighbouring bands join when the
    // joined rectangle wastes little, so a moving sprite is one rectangle and two far-apart
    // buttons are two.
    Rect open;
    for (int top = 0; top < height; top += kBandRows) {
        const int bottom = std::min(height, top + kBandRows);
        int first = width, last = -1;
        for (int y = top; y < bottom; ++y) {
            const uint32_t* a = now + size_t(y) * width;
            const uint32_t* b = was + size_t(y) * width;
            // Equal rows are passed over quickly; a differing row has at least one unequal pixel,
            // which stops both scans below without a bounds check.
            if (std::memcmp(a, b, rowBytes) == 0) continue;
            int x0 = 0;
            while (a[x0] == b[x0]) ++x0;
            int x1 = width - 1;
            while (a[x1] == b[x1]) --x1;
            first = std::min(first, x0);
            last = std::max(last, x1);
        }
        // An unchanged band closes the open rectangle, so rectangles never span one.
        if (last < 0) {
            if (!open.IsEmpty()) changed.push_back(open);
            open = Rect();
            continue;
        }
        const Rect band(first, top, last - first + 1, bottom - top);
        if (!open.IsEmpty() && open.y + open.height == top) {
            const int x0 = std::min(open.x, band.x), x1 = std::max(open.x + open.width, band.x + band.width);
            const Rect joined(x0, open.y, x1 - x0, open.height + band.height);
            const long long sum = 1LL * open.width * open.height + 1LL * band.width * band.height;
            // Joins when the combined area is at most 1.5 times the two areas summed. Two 10x16
            // bands offset by 5 columns join (480 against 320); offset by 6 they stay apart (512).
            if (1LL * joined.width * joined.height * 2 <= sum * 3) {
                open = joined;
                continue;
            }
            changed.push_back(open);
        }
        open = band;
    }
    if (!open.IsEmpty()) changed.push_back(open);
    // Unchanged pixels inside a rectangle are copied too, which is harmless as they are already
    // equal.
    for (const Rect& r : changed)
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(was + size_t(y) * width + r.x, now + size_t(y) * width + r.x, size_t(r.width) * sizeof(uint32_t));
    if (!changed.empty()) shown.BitsChanged();
}

} // namespace Sexy
