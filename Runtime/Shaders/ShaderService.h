#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What the graphics start-up and shut-down need of the shaders module. Main thread only.
class ShaderService
{
public:
    virtual ~ShaderService() = default;

    // The global keyword set and property sheet, from the graphics start-up to its shut-down.
    virtual void CreateGlobalShaderState() = 0;
    virtual void DestroyGlobalShaderState() = 0;
};

// Filled by the shaders module's unit.
inline void SetShaderService(ShaderService* service)
{
    ModuleServiceSlot<ShaderService>::Set(service);
}
inline ShaderService* GetShaderService()
{
    return ModuleServiceSlot<ShaderService>::Get();
}
