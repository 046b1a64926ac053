#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the player loop needs of the textures module beyond the temporary render-texture pool: the
// procedural materials' queue and the texture update pass before rendering.
// Without one registered those steps do nothing. Main thread only.
class TextureService
{
public:
    virtual ~TextureService() = default;

    // False while the procedural-material system does not exist.
    virtual bool HasProceduralMaterials() = 0;
    virtual void UpdateProceduralMaterialQueue() = 0;
    virtual void UpdateTextures() = 0;
};

// Filled by the graphics module's unit once its textures have these passes; they do not yet.
inline void SetTextureService(TextureService* service)
{
    ModuleServiceSlot<TextureService>::Set(service);
}
inline TextureService* GetTextureService()
{
    return ModuleServiceSlot<TextureService>::Get();
}
