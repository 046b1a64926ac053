#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Renderer;

// What the renderers tell the real-time global illumination module. Main thread.
class GlobalIlluminationInterface
{
public:
    virtual ~GlobalIlluminationInterface() = default;

    // The renderer's emission colour changed.
    virtual void UpdateRendererEmission(Renderer& renderer, const ColorRGBAf& emission) = 0;
    // A scene finished loading and the lightmap settings took in its lightmaps and realtime systems.
    virtual void SceneLoaded(int32_t sceneHandle) = 0;
    // An unloaded scene's realtime systems left the scene mapping.
    virtual void RealtimeSystemsChanged() = 0;
    // Every realtime system's update is complete (probes that render once on awake wait for it).
    virtual bool AreSystemsUpToDate() const = 0;
    // The GI visualiser draws after a camera rendered, in the camera's matrices.
    virtual bool HasGIVisualiser() const { return false; }
    virtual void UpdateGIVisualiser() {}
};

// Filled by the global illumination module's unit, which is not built yet: without it no emission is told.
inline void SetGlobalIlluminationInterface(GlobalIlluminationInterface* module)
{
    ModuleServiceSlot<GlobalIlluminationInterface>::Set(module);
}
inline GlobalIlluminationInterface* GetGlobalIlluminationInterface()
{
    return ModuleServiceSlot<GlobalIlluminationInterface>::Get();
}

// An optional rendering module told by the GI update that realtime GI output changed (an output texture
// was uploaded or a probe set's coefficients were rewritten). Null while no such module is present.
class RealtimeGIOutputListener
{
public:
    virtual ~RealtimeGIOutputListener() = default;
    virtual void RealtimeGIOutputChanged() = 0;
};

inline void SetRealtimeGIOutputListener(RealtimeGIOutputListener* listener)
{
    ModuleServiceSlot<RealtimeGIOutputListener>::Set(listener);
}
inline RealtimeGIOutputListener* GetRealtimeGIOutputListener()
{
    return ModuleServiceSlot<RealtimeGIOutputListener>::Get();
}
