#include "managed/game/services/ScreenInfo.h"

#include <cmath>

#include "managed/engine/Screen.h"

namespace Game
{
float ScreenInfo::GetDiagonalInches()
{
    return Measure(TessalyEngine::Screen::GetWidth(), TessalyEngine::Screen::GetHeight(),
                   TessalyEngine::Screen::GetDpi());
}

int32_t ScreenInfo::GetFormClass()
{
    return FormClassOf(TessalyEngine::Screen::GetWidth(), TessalyEngine::Screen::GetHeight(),
                       TessalyEngine::Screen::GetDpi());
}

float ScreenInfo::Measure(int32_t width, int32_t height, float dpi)
{
    // A screen that reports no density (a headless player does) has no size in inches, rather than an
    // infinite one.
    if (!(dpi > 0.0f))
    {
        widthInches = heightInches = diagonalInches = 0.0f;
        return diagonalInches;
    }
    widthInches = static_cast<float>(width) / dpi;
    heightInches = static_cast<float>(height) / dpi;
    diagonalInches = std::sqrt(widthInches * widthInches + heightInches * heightInches);
    return diagonalInches;
}

int32_t ScreenInfo::FormClassOf(int32_t width, int32_t height, float dpi)
{
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    if (ratio <= 1.4f)
        return 1;
    const float diagonal = Measure(width, height, dpi);
    return !(dpi > 0.0f) || diagonal >= 20.0f ? 2 : 0;
}
} // namespace Game
