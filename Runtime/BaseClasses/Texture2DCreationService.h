#pragma once
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Texture2D;

// How the modules below the texture classes (lightmap settings, materials, the global illumination
// glue) have a 2D texture made from code: allocated under the label, constructed, registered, reset
// and awoken with the mode. Main thread only.
class Texture2DCreationService
{
public:
    virtual ~Texture2DCreationService() = default;
    virtual Texture2D* CreateTexture2DObject(AwakeMode mode, MemLabel label) = 0;
};

// Filled by the graphics module at start-up.
inline void SetTexture2DCreationService(Texture2DCreationService* service)
{
    ModuleServiceSlot<Texture2DCreationService>::Set(service);
}
inline Texture2DCreationService* GetTexture2DCreationService()
{
    return ModuleServiceSlot<Texture2DCreationService>::Get();
}

// Null while no module makes 2D textures.
inline Texture2D* CreateTexture2DObject(AwakeMode mode, MemLabel label)
{
    Texture2DCreationService* service = GetTexture2DCreationService();
    return service != nullptr ? service->CreateTexture2DObject(mode, label) : nullptr;
}
