#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/GfxDevice/ShaderTextureInfo.h"

class Texture;

// Which id and size a sheet takes from a texture: the id the texture was made with and the size of
// its data, or the id and size it gives the device.
enum class SheetTextureIdMode
{
    kOwnId,
    kDeviceId,
};

// What the modules below the texture classes ask of texture objects: the quality level's texture
// settings and a texture's facts for shader properties. Main thread only.
class TextureObjectService
{
public:
    virtual ~TextureObjectService() = default;

    // The project-wide anisotropic filtering mode, applied to every loaded texture when it changes.
    virtual void SetAnisotropicFilteringMode(int32_t mode) = 0;
    // The number of top mip levels 2D textures skip; reloadTextures reloads them when it changes.
    virtual void SetMasterTextureLimit(int32_t limit, bool reloadTextures) = 0;
    virtual ShaderTextureInfo DescribeForShader(const Texture& texture, SheetTextureIdMode mode) = 0;
};

// Filled by the graphics module's unit, which owns the texture classes.
inline void SetTextureObjectService(TextureObjectService* service)
{
    ModuleServiceSlot<TextureObjectService>::Set(service);
}
inline TextureObjectService* GetTextureObjectService()
{
    return ModuleServiceSlot<TextureObjectService>::Get();
}
