#include "Runtime/Camera/Lighting/VisibleLight.h"

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Graphics/Texture.h"

void VisibleLightList::Clear()
{
    for (VisibleLight& record : lights)
        record.light->Release();
    lights.clear();
    hasMainLight = false;
    anyDirectionalShadows = false;
    directionalCount = spotCount = pointCount = offscreenSpotCount = offscreenPointCount = 0;
}

void VisibleLightList::CopyFrom(const VisibleLightList& other)
{
    Clear();
    lights.assign(other.lights.begin(), other.lights.end());
    for (VisibleLight& record : lights)
        record.light->AddReference();
    hasMainLight = other.hasMainLight;
    anyDirectionalShadows = other.anyDirectionalShadows;
    directionalCount = other.directionalCount;
    spotCount = other.spotCount;
    pointCount = other.pointCount;
    offscreenSpotCount = other.offscreenSpotCount;
    offscreenPointCount = other.offscreenPointCount;
}

ShaderTextureInfo FillTextureBinding(const Texture* texture, SheetTextureIdMode mode)
{
    ShaderTextureInfo binding;
    TextureObjectService* service = GetTextureObjectService();
    if (texture != nullptr && service != nullptr)
        binding = service->DescribeForShader(*texture, mode);
    return binding;
}
