#pragma once
#include <cstdint>

namespace TessalyEngine
{
// TessalyEngine.ColorSpace.
enum ColorSpace : int32_t
{
    kColorSpaceGamma = 0,
    kColorSpaceLinear = 1,
};

// TessalyEngine.QualitySettings: of the quality settings, scripts reach only the colour space.
class QualitySettings
{
public:
    QualitySettings() = delete;

    static ColorSpace GetActiveColorSpace();
};
} // namespace TessalyEngine
