#pragma once
#include <string>

namespace ios
{
// Points of the screen's coordinate space, origin at the top left.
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
} // namespace ios
