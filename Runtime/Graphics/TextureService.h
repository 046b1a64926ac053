#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the player loop needs of the textures module beyond the temporary render-texture pool: the
// texture update pass before rendering. Without one registered that step does nothing. Main thread only.
class TextureService
{
public:
    virtual ~TextureService() = default;

    virtual void UpdateTextures() = 0;
};

// Filled by the graphics module's unit once its textures have this pass; they do not yet.
inline void SetTextureService(TextureService* service)
{
    ModuleServiceSlot<TextureService>::Set(service);
}
inline TextureService* GetTextureService()
{
    return ModuleServiceSlot<TextureService>::Get();
}
