#pragma once
#include <cmath>
#include <string>

namespace ios
{
// Points of the screen's coordinate space, origin at the top left. Views, touches and keyboard frames
// all measure in them.
struct Point
{
    double x = 0.0;
    double y = 0.0;
};

struct Size
{
    double width = 0.0;
    double height = 0.0;
};

struct Rect
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool IsZero() const { return x == 0.0 && y == 0.0 && width == 0.0 && height == 0.0; }
};

// The smallest rectangle holding both; an empty rectangle adds nothing.
Rect RectUnion(const Rect& a, const Rect& b);

// The text form notifications carry rectangles in: "{{x, y}, {width, height}}".
std::string RectToString(const Rect& rect);
// False, with the rectangle untouched, for any other text.
bool RectFromString(const std::string& text, Rect& rect);

inline bool SameSize(const Size& a, const Size& b)
{
    return a.width == b.width && a.height == b.height;
}

inline Rect MakeRect(double x, double y, double width, double height)
{
    return Rect{x, y, width, height};
}

// A 2D affine transform in the platform's row-vector form: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform
{
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static AffineTransform Identity() { return {}; }
    static AffineTransform Zero() { return {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}; }
    static AffineTransform Rotation(double radians)
    {
        const double s = std::sin(radians);
        const double k = std::cos(radians);
        return {k, s, -s, k, 0.0, 0.0};
    }

    // This transform followed by other.
    AffineTransform Concat(const AffineTransform& o) const
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }

    // A singular transform answers itself unchanged, as the platform does.
    AffineTransform Inverted() const
    {
        const double det = a * d - b * c;
        if (det == 0.0)
            return *this;
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    bool operator==(const AffineTransform&) const = default;
};
} // namespace ios
