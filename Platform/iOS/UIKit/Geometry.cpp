#include "Platform/iOS/UIKit/Geometry.h"

#include <algorithm>
#include <cstdio>

namespace ios
{
Rect RectUnion(const Rect& a, const Rect& b)
{
    if (a.width == 0.0 && a.height == 0.0)
        return b;
    if (b.width == 0.0 && b.height == 0.0)
        return a;
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double right = std::max(a.x + a.width, b.x + b.width);
    const double bottom = std::max(a.y + a.height, b.y + b.height);
    return Rect{left, top, right - left, bottom - top};
}

std::string RectToString(const Rect& rect)
{
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), "{{%g, %g}, {%g, %g}}", rect.x, rect.y, rect.width, rect.height);
    return buffer;
}

bool RectFromString(const std::string& text, Rect& rect)
{
    Rect parsed;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "{{%lf, %lf}, {%lf, %lf}}%n", &parsed.x, &parsed.y, &parsed.width, &parsed.height,
                    &consumed) != 4 ||
        static_cast<size_t>(consumed) != text.size())
        return false;
    rect = parsed;
    return true;
}
} // namespace ios
