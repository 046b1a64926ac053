#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class RenderSettings;

// How the render settings reach shaders, textures and the device: the camera module, above the stored
// form, fills the slot at start-up. Without it (no rendering modules) applying the settings does nothing.
// Main thread only.
class RenderSettingsRenderingService
{
public:
    virtual ~RenderSettingsRenderingService() = default;
    // Pushes every rendering value of the settings into the global shader state and the device.
    virtual void ApplySettings(RenderSettings& settings) = 0;
    // Pushes only the fog values and keywords.
    virtual void ApplyFog(const RenderSettings& settings) = 0;
};

inline void SetRenderSettingsRenderingService(RenderSettingsRenderingService* service)
{
    ModuleServiceSlot<RenderSettingsRenderingService>::Set(service);
}
inline RenderSettingsRenderingService* GetRenderSettingsRenderingService()
{
    return ModuleServiceSlot<RenderSettingsRenderingService>::Get();
}
