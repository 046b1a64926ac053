#include "Runtime/Graphics/Renderer/SharedLightmapSettingsData.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

SharedLightmapSettingsData::SharedLightmapSettingsData(const SharedLightmapSettingsData& other)
    : ThreadSharedObject(), m_LightmapsMode(other.m_LightmapsMode), m_LightmapTextureIDs(other.m_LightmapTextureIDs),
      m_RealtimeLightmapTextureIDs(other.m_RealtimeLightmapTextureIDs)
{
}

SharedLightmapSettingsData* SharedLightmapSettingsData::Create()
{
    void* memory = AllocateWithLabelOrExit(sizeof(SharedLightmapSettingsData), alignof(SharedLightmapSettingsData),
                                           kMemDefault, __FILE__, __LINE__);
    return new (memory) SharedLightmapSettingsData();
}

SharedLightmapSettingsData* SharedLightmapSettingsData::CreateCopy(const SharedLightmapSettingsData& other)
{
    void* memory = AllocateWithLabelOrExit(sizeof(SharedLightmapSettingsData), alignof(SharedLightmapSettingsData),
                                           kMemDefault, __FILE__, __LINE__);
    return new (memory) SharedLightmapSettingsData(other);
}

const char* LightmapsModeName(int32_t mode)
{
    switch (mode)
    {
    case kNonDirectionalLightmapsMode:
        return "Non-Directional";
    case kDirectionalLightmapsMode:
        return "Directional";
    case kDirectionalSpecularLightmapsMode:
        return "Directional Specular";
    default:
        return "Unknown";
    }
}
