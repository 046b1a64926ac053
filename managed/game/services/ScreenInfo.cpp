#include "managed/game/services/ScreenInfo.h"

#include <cmath>

#include "managed/engine/Screen.h"

namespace Game
{
float ScreenInfo::GetDiagonalInches()
{
    const float dpi = TessalyEngine::Screen::GetDpi();
    // A screen that reports no density (a headless player does) has no size in inches, rather than an
    // infinite one that would class it as the largest.
    if (!(dpi > 0.0f))
    {
        widthInches = heightInches = diagonalInches = 0.0f;
        return diagonalInches;
    }
    widthInches = static_cast<float>(TessalyEngine::Screen::GetWidth()) / dpi;
    heightInches = static_cast<float>(TessalyEngine::Screen::GetHeight()) / dpi;
    diagonalInches = std::sqrt(widthInches * widthInches + heightInches * heightInches);
    return diagonalInches;
}
} // namespace Game
