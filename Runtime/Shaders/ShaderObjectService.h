#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/Shaders/Shader.h"

// What start-up and the player loop need of shader objects, filled by the shaders module's unit. Main
// thread only.
class ShaderObjectService
{
public:
    virtual ~ShaderObjectService() = default;

    // Finds the error shader among the built-in resources, through the resource manager's look-up, so
    // that the default runtime shader exists before any other shader loads.
    virtual void LoadBuiltinShaders(Shader::BuiltinAssetLookup findBuiltinAsset) = 0;
    // The graphics settings' always-included shaders, prepared once at graphics start-up.
    virtual void PrepareAlwaysIncludedShaders() = 0;
    // The built-in time values shaders read, from the time manager's current time.
    virtual void SetBuiltinShaderTimeValuesFromTimeManager() = 0;
    // Pending shader updates, applied at the end of the frame.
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
