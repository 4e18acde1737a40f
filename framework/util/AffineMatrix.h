#pragma once
// 2-D affine transforms for points on the y-down screen. A positive rotation angle turns
// counter-clockwise as the player sees it (x right, y down), which is the convention of every
// rotated draw in the game.
namespace Sexy {

struct Vector2 {
    double x = 0, y = 0;
};

class AffineMatrix {
public:
    // Row-major 2x3: [m00 m01 m02; m10 m11 m12].
    double m[2][3] = {{1, 0, 0}, {0, 1, 0}};

    void Identity();
    void Translate(double dx, double dy);        // this = T * this
    void Scale(double sx, double sy);            // this = S * this
    void Rotate(double radians);                 // this = R * this; counter-clockwise on screen
    AffineMatrix operator*(const AffineMatrix& other) const;
    Vector2 MultiplyVector(const Vector2& v) const;
    Vector2 MultiplyVector(double x, double y) const { return MultiplyVector(Vector2{x, y}); }
    AffineMatrix Inverse() const;
};

} // namespace Sexy
