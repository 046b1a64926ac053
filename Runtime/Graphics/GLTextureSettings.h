#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// The sampling settings every texture stores as "m_TextureSettings": four 32-bit fields, no padding.
struct GLTextureSettings
{
    int32_t m_FilterMode = 1; // 0 point, 1 bilinear, 2 trilinear
    int32_t m_Aniso = 1;      // 0 means none
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = 0; // 0 repeat, 1 clamp

    void Reset() { *this = GLTextureSettings(); }

    // Filter and wrap modes read from data are clamped into their ranges.
    void CheckConsistency();

    // Point filtering for float and half-float formats the device cannot filter.
    void ApplyFormatFilterLimits(int32_t textureFormat);
    void ApplyRenderTextureFilterLimits(int32_t renderTextureFormat);

    // Sends the settings to the device for the texture id, with the user anisotropy limits applied; a
    // non-power-of-two 2D texture on a device without full support for such sizes is clamped. The
    // device's sampling call carries no colour space, so none is passed.
    void Apply(TextureID texture, TextureDimension dimension, bool hasMipMap, int32_t depthCompareMode,
               bool nonPowerOfTwo) const;
    // The same on the given device: the thread that executes the device applies streamed uploads.
    void ApplyOn(GfxDevice& device, TextureID texture, TextureDimension dimension, bool hasMipMap,
                 int32_t depthCompareMode, bool nonPowerOfTwo) const;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

// The user anisotropy limits applied when settings reach the device (1 and 16 at start). A value
// outside 1-16 is reported and stored clamped. Main thread.
void SetAnisoLimits(int32_t minimum, int32_t maximum);
void GetAnisoLimits(int32_t* minimum, int32_t* maximum);
