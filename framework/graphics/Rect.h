/*
 * Integer rectangles are half-open, so the left and top edges belong to them while x + width and y
 * + height do not, and Intersects asks Intersection for an empty result so that both follow one
 * rule.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace Sexy {

struct Point {
    int x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(int rx, int ry, int w, int h) : x(rx), y(ry), width(w), height(h) {}
    constexpr bool Contains(int px, int py) const {
        return px >= x && py >= y && int64_t(px) < int64_t(x) + width && int64_t(py) < int64_t(y) + height;
    }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Ends are computed in 64 bits, so huge widths cannot overflow.
    constexpr Rect Intersection(const Rect& o) const {
        int x1 = std::max(x, o.x), y1 = std::max(y, o.y);
        int64_t x2 = std::min(int64_t(x) + width, int64_t(o.x) + o.width);
        int64_t y2 = std::min(int64_t(y) + height, int64_t(o.y) + o.height);
        // Edges that only touch do not overlap: 0..10 against 10..20 gives x1 = 10 and x2 = 10, so
        // the result has zero size.
        if (x2 <= x1 || y2 <= y1) return Rect(x1, y1, 0, 0);
        return Rect(x1, y1, int(std::min<int64_t>(x2 - x1, INT32_MAX)), int(std::min<int64_t>(y2 - y1, INT32_MAX)));
    }
    constexpr bool Intersects(const Rect& o) const { return !Intersection(o).IsEmpty(); }
    constexpr bool operator==(const Rect&) const = default;
};

struct FRect {
    double x = 0, y = 0, width = 0, height = 0;
};

} // namespace Sexy
