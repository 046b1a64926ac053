#include "Runtime/Graphics/GLTextureSettings.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureSamplingDesc.h"

namespace
{
int32_t s_UserMinAniso = 1;
int32_t s_UserMaxAniso = 16;

constexpr int32_t kFullNonPowerOfTwoSupport = 2;
} // namespace

void SetAnisoLimits(int32_t minimum, int32_t maximum)
{
    // Kept out of range, a limit would reach the device as an anisotropy it cannot take.
    if (minimum < 1)
        ErrorString("gUserMinAniso < 1");
    if (maximum > 16)
        ErrorString("gUserMaxAniso > 16");
    s_UserMinAniso = std::clamp(minimum, 1, 16);
    s_UserMaxAniso = std::clamp(maximum, 1, 16);
}

void GetAnisoLimits(int32_t* minimum, int32_t* maximum)
{
    *minimum = s_UserMinAniso;
    *maximum = s_UserMaxAniso;
}

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

void GLTextureSettings::ApplyFormatFilterLimits(int32_t textureFormat)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const bool half = textureFormat >= 15 && textureFormat <= 17;
    const bool single =
        textureFormat == 6 || textureFormat == 18 || textureFormat == 19 || textureFormat == 20 || textureFormat == 23;
    if ((half && !caps.hasHalfFloatFiltering) || (single && !caps.hasFloatFiltering))
        m_FilterMode = 0;
}

void GLTextureSettings::ApplyRenderTextureFilterLimits(int32_t renderTextureFormat)
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const int32_t f = renderTextureFormat;
    const bool needsHalf = f == 1 || f == 2 || f == 3 || f == 13 || f == 15;
    const bool needsFloat = f == 11 || f == 12 || f == 14;
    if ((needsHalf && !caps.hasHalfFloatFiltering) || (needsFloat && !caps.hasFloatFiltering) ||
        (f == 1 && !caps.hasDepthTextureFiltering))
        m_FilterMode = 0;
}

void GLTextureSettings::Apply(TextureID texture, TextureDimension dimension, bool hasMipMap, int32_t depthCompareMode,
                              bool nonPowerOfTwo) const
{
    if (HasGfxDevice())
        ApplyOn(*GfxDeviceInstance(), texture, dimension, hasMipMap, depthCompareMode, nonPowerOfTwo);
}

void GLTextureSettings::ApplyOn(GfxDevice& device, TextureID texture, TextureDimension dimension, bool hasMipMap,
                                int32_t depthCompareMode, bool nonPowerOfTwo) const
{
    TextureSamplingDesc sampling;
    sampling.dimension = dimension;
    sampling.filter = static_cast<TextureFilterMode>(m_FilterMode);
    sampling.wrap = m_WrapMode;
    if (nonPowerOfTwo && GraphicsCapsInstance()->npotTextureLevel < kFullNonPowerOfTwoSupport && dimension == kTexDim2D)
        sampling.wrap = 1;
    if (m_FilterMode == 0 || m_Aniso == 0)
        sampling.anisotropy = 1;
    else
        sampling.anisotropy = m_Aniso < s_UserMinAniso ? s_UserMinAniso : std::min(s_UserMaxAniso, m_Aniso);
    sampling.mipBias = m_MipBias;
    sampling.hasMipMaps = hasMipMap;
    sampling.compareMode = depthCompareMode;
    device.SetTextureSamplingParams(texture, sampling);
}
