/*
 * Combines, applies and inverts 2-D affine maps whose implied bottom row is 0 0 1. Translate,
 * Scale and Rotate act after whatever the matrix already does, so the order of calls matters.
 */
#include "framework/util/AffineMatrix.h"

#include <cmath>

namespace Sexy {

void AffineMatrix::Identity() { *this = AffineMatrix(); }

// The right operand acts first: (a * b) applied to v equals a applied to the result of b on v.
AffineMatrix AffineMatrix::operator*(const AffineMatrix& o) const {
    AffineMatrix r;
    for (int row = 0; row < 2; ++row) {
        r.m[row][0] = m[row][0] * o.m[0][0] + m[row][1] * o.m[1][0];
        r.m[row][1] = m[row][0] * o.m[0][1] + m[row][1] * o.m[1][1];
        r.m[row][2] = m[row][0] * o.m[0][2] + m[row][1] * o.m[1][2] + m[row][2];
    }
    return r;
}

void AffineMatrix::Translate(double dx, double dy) {
    m[0][2] += dx;
    m[1][2] += dy;
}

// The stored offset is scaled too: Translate(10, 0) then Scale(2, 2) sends the origin to (20, 0).
void AffineMatrix::Scale(double sx, double sy) {
    AffineMatrix s;
    s.m[0][0] = sx;
    s.m[1][1] = sy;
    *this = s * *this;
}

void AffineMatrix::Rotate(double radians) {
    // On a y-down screen, a counter-clockwise turn maps (1, 0) to (cos, -sin).
    double c = std::cos(radians), s = std::sin(radians);
    AffineMatrix r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    *this = r * *this;
}

Vector2 AffineMatrix::MultiplyVector(const Vector2& v) const {
    return Vector2{m[0][0] * v.x + m[0][1] * v.y + m[0][2], m[1][0] * v.x + m[1][1] * v.y + m[1][2]};
}

AffineMatrix AffineMatrix::Inverse() const {
    double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    AffineMatrix r;
    // A matrix that flattens the plane has no inverse; the caller gets the identity.
    if (det == 0) return r;
    double inv = 1.0 / det;
    r.m[0][0] = m[1][1] * inv;
    r.m[0][1] = -m[0][1] * inv;
    r.m[1][0] = -m[1][0] * inv;
    r.m[1][1] = m[0][0] * inv;
    // Needs the inverted 2x2 part from above: the old offset goes through it and is negated.
    r.m[0][2] = -(r.m[0][0] * m[0][2] + r.m[0][1] * m[1][2]);
    r.m[1][2] = -(r.m[1][0] * m[0][2] + r.m[1][1] * m[1][2]);
    return r;
}

} // namespace Sexy
