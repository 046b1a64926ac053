#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Archive/Procedural/ProceduralCacheTypes.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The procedural-material system of the texture layer, as the procedural texture cache uses it: the
// allocator of decoded pixel data, its image map, and the texture size rule. The texture layer
// registers it at start-up; without one the procedural cache stays off.
class ProceduralMaterialService
{
public:
    virtual ~ProceduralMaterialService() = default;
    // Null when the memory is not there.
    virtual void* AllocateOutputPixels(size_t size) = 0;
    virtual void FreeOutputPixels(void* pixels) = 0;
    // Takes the images (and the ownership of their pixels) in place of the system's current map.
    virtual void ReplaceOutputImages(ProceduralOutputImageMap&& images) = 0;
    // Bytes of texture data for the size, engine texture format and mipmap count.
    virtual uint64_t ComputeTextureSize(int width, int height, int textureFormat, int mipmapCount) const = 0;
};

inline void SetProceduralMaterialService(ProceduralMaterialService* service)
{
    ModuleServiceSlot<ProceduralMaterialService>::Set(service);
}
inline ProceduralMaterialService* GetProceduralMaterialService()
{
    return ModuleServiceSlot<ProceduralMaterialService>::Get();
}
