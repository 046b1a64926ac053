#include "managed/engine/QualitySettings.h"

#include "managed/engine/InternalCalls/QualitySettingsCalls.h"

namespace TessalyEngine
{
ColorSpace QualitySettings::GetActiveColorSpace()
{
    return static_cast<ColorSpace>(InternalCalls::QualitySettingsGetActiveColorSpace());
}
} // namespace TessalyEngine
