#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;

// The render-wide registries that the graphics settings class creates at start-up and destroys at
// clean-up, kept by the rendering modules above the settings. Without one registered the class hooks
// create nothing. Main thread only.
class RenderRegistriesService
{
public:
    virtual ~RenderRegistriesService() = default;

    virtual void CreateRegistries() = 0;
    virtual void DestroyRegistries() = 0;
};

// Filled by the camera module's unit, which keeps the camera list.
inline void SetRenderRegistriesService(RenderRegistriesService* service)
{
    ModuleServiceSlot<RenderRegistriesService>::Set(service);
}
inline RenderRegistriesService* GetRenderRegistriesService()
{
    return ModuleServiceSlot<RenderRegistriesService>::Get();
}

// Warms up a preloaded shader variant collection, so that its device programs exist before play.
// Objects of any other class are left alone. Main thread only.
class ShaderPreloadService
{
public:
    virtual ~ShaderPreloadService() = default;

    virtual void WarmUp(Object& collection) = 0;
};

// Filled by the shader module's unit once variant collections are objects that load with the settings;
// their stored form is not built yet, so preloading warms nothing.
inline void SetShaderPreloadService(ShaderPreloadService* service)
{
    ModuleServiceSlot<ShaderPreloadService>::Set(service);
}
inline ShaderPreloadService* GetShaderPreloadService()
{
    return ModuleServiceSlot<ShaderPreloadService>::Get();
}
