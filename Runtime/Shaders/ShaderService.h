#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What start-up and the player loop need of the shaders and materials module. While none is
// registered there are no shaders: the calls that reach it are skipped. Main thread only.
class ShaderService
{
public:
    virtual ~ShaderService() = default;

    // The global keyword set and property sheet, from the graphics start-up to its shut-down.
    virtual void CreateGlobalShaderState() = 0;
    virtual void DestroyGlobalShaderState() = 0;
    virtual void LoadBuiltinShaders() = 0;
    // The graphics settings' always-included shaders, prepared once at graphics start-up.
    virtual void PrepareAlwaysIncludedShaders() = 0;
    // The built-in time values shaders read, from the time manager's current time.
    virtual void SetBuiltinShaderTimeValuesFromTimeManager() = 0;
    // Pending shader and material updates, applied at the end of the frame.
    virtual void ApplyPendingUpdates() = 0;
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
