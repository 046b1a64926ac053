#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What start-up and the player loop need of shader objects and materials. They are not built yet, so
// no unit fills the slot and the calls that reach it are skipped. Main thread only.
class ShaderObjectService
{
public:
    virtual ~ShaderObjectService() = default;

    virtual void LoadBuiltinShaders() = 0;
    // The graphics settings' always-included shaders, prepared once at graphics start-up.
    virtual void PrepareAlwaysIncludedShaders() = 0;
    // The built-in time values shaders read, from the time manager's current time.
    virtual void SetBuiltinShaderTimeValuesFromTimeManager() = 0;
    // Pending shader and material updates, applied at the end of the frame.
    virtual void ApplyPendingUpdates() = 0;
};

inline void SetShaderObjectService(ShaderObjectService* service)
{
    ModuleServiceSlot<ShaderObjectService>::Set(service);
}
inline ShaderObjectService* GetShaderObjectService()
{
    return ModuleServiceSlot<ShaderObjectService>::Get();
}
