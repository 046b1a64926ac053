#pragma once
#include <type_traits>

#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Transfer/TransferFunctions.h"

namespace lighttransferdetail
{
template <class TransferFunction>
constexpr bool kWritesIntoLight =
    std::is_same_v<TransferFunction, ReadTransfer> || std::is_same_v<TransferFunction, ReadSwappedTransfer> ||
    std::is_same_v<TransferFunction, SafeReadTransfer>;
constexpr int kActiveColorSpaceLinear = 1;
} // namespace lighttransferdetail

template <class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    namespace ltd = lighttransferdetail;
    if constexpr (ltd::kWritesIntoLight<TransferFunction>)
        UnshareSharedData();
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        if (transfer.IsWritingBack())
            UnshareSharedData();
    }
    Behaviour::Transfer(transfer);
    transfer.SetFieldVersion(kFieldVersion);
    SharedLightData& d = *m_SharedData;
    constexpr bool kSafeRead = std::is_same_v<TransferFunction, SafeReadTransfer>;
    transfer.Transfer(d.m_Type, "m_Type");
    transfer.Transfer(d.m_Color, "m_Color");
    transfer.Transfer(d.m_Intensity, "m_Intensity");
    transfer.Transfer(d.m_Range, "m_Range");
    transfer.Transfer(d.m_SpotAngle, "m_SpotAngle");
    bool beforeCookieSize = false;
    bool beforeBakedIndex = false;
    bool beforeIntensityDoubling = false;
    if constexpr (kSafeRead)
    {
        beforeCookieSize = transfer.IsStoredVersionAtMost(2);
        beforeBakedIndex = transfer.IsStoredVersionAtMost(6);
        beforeIntensityDoubling = transfer.IsStoredVersionAtMost(5);
    }
    if (beforeCookieSize)
        d.m_CookieSize = d.m_SpotAngle * 2.0f;
    else
        transfer.Transfer(d.m_CookieSize, "m_CookieSize");
    transfer.Transfer(d.m_Shadows, "m_Shadows");
    transfer.Transfer(d.m_Cookie, "m_Cookie");
    transfer.Transfer(d.m_DrawHalo, "m_DrawHalo");
    transfer.Align();
    if (beforeBakedIndex)
    {
        bool lightmapped = d.m_BakedIndex >= 0;
        transfer.Transfer(lightmapped, "m_ActuallyLightmapped");
        d.m_BakedIndex = lightmapped ? -1 : -2;
    }
    else
        transfer.Transfer(d.m_BakedIndex, "m_BakedIndex", 0x800001);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(d.m_RenderMode, "m_RenderMode");
    transfer.Transfer(d.m_CullingMask, "m_CullingMask");
    transfer.Transfer(d.m_Lightmapping, "m_Lightmapping");
    transfer.Transfer(d.m_AreaSize, "m_AreaSize", 0x200000);
    transfer.Transfer(m_BounceIntensity, "m_BounceIntensity");
    if (beforeIntensityDoubling)
    {
        d.m_Intensity *= 2.0f;
        if (ActiveColorSpaceSetting() == ltd::kActiveColorSpaceLinear)
            d.m_Intensity = LinearToGammaSpace(d.m_Intensity);
    }
}
