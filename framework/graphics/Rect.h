#pragma once
#include <algorithm>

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
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    constexpr Rect Intersection(const Rect& o) const {
        int x1 = std::max(x, o.x), y1 = std::max(y, o.y);
        int x2 = std::min(x + width, o.x + o.width), y2 = std::min(y + height, o.y + o.height);
        if (x2 <= x1 || y2 <= y1) return Rect(x1, y1, 0, 0);
        return Rect(x1, y1, x2 - x1, y2 - y1);
    }
    constexpr bool Intersects(const Rect& o) const { return !Intersection(o).IsEmpty(); }
    constexpr bool operator==(const Rect&) const = default;
};

struct FRect {
    double x = 0, y = 0, width = 0, height = 0;
};

} // namespace Sexy
