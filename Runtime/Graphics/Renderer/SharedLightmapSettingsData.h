#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The device textures of one baked lightmap.
struct LightmapTextureIDs
{
    TextureID lightmap = 0;
    TextureID indirectLightmap = 0;
};

// The device textures of one realtime lightmap, as the realtime global illumination makes them.
struct RealtimeLightmapTextureIDs
{
    TextureID textures[3] = {};
};

enum LightmapsMode : int32_t
{
    kNonDirectionalLightmapsMode = 0,
    kDirectionalLightmapsMode = 1,
    kDirectionalSpecularLightmapsMode = 2,
};

// The part of the lightmap settings the render loops bind: the lightmaps mode and the lightmaps' device
// textures. A frame may hold it on the render thread while the main thread goes on, so the owner never
// changes one that others hold: it replaces it by a copy first. Allocated under kMemDefault.
class SharedLightmapSettingsData : public ThreadSharedObject
{
public:
    SharedLightmapSettingsData() = default;
    // Copies both texture lists; the copy starts with one reference.
    SharedLightmapSettingsData(const SharedLightmapSettingsData& other);

    static SharedLightmapSettingsData* Create();
    static SharedLightmapSettingsData* CreateCopy(const SharedLightmapSettingsData& other);

    int32_t m_LightmapsMode = kDirectionalLightmapsMode;
    // One pair per lightmap of the settings, in the same order.
    dynamic_array<LightmapTextureIDs> m_LightmapTextureIDs{kMemDefault};
    dynamic_array<RealtimeLightmapTextureIDs> m_RealtimeLightmapTextureIDs{kMemDefault};
};

// "Non-Directional", "Directional" or "Directional Specular".
const char* LightmapsModeName(int32_t mode);
