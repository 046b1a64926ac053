#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/ModuleServiceSlot.h"

namespace Tessaly
{
class Component;
}

// How modules below the renderers write material properties of a renderer's own material instances
// (legacy animation curves on materials). The renderer module fills the slot; without it those curves
// stay unbound. Main thread.
class RendererMaterialWriter
{
public:
    virtual ~RendererMaterialWriter() = default;
    // The shader property ID of the name.
    virtual int32_t GetPropertyID(const char* name) = 0;
    virtual int32_t GetMaterialCount(Tessaly::Component& renderer) = 0;
    // Each writes to the renderer's own instance of its material at index, made on first use.
    virtual void SetFloat(Tessaly::Component& renderer, int32_t index, int32_t propertyID, float value) = 0;
    // Component 0-3 of a vector or colour property.
    virtual void SetVectorComponent(Tessaly::Component& renderer, int32_t index, int32_t propertyID, int32_t component,
                                    float value) = 0;
    // Components 0, 1 of a texture's scale, 2, 3 of its offset.
    virtual void SetScaleOffsetComponent(Tessaly::Component& renderer, int32_t index, int32_t propertyID,
                                         int32_t component, float value) = 0;
};

inline void SetRendererMaterialWriter(RendererMaterialWriter* writer)
{
    ModuleServiceSlot<RendererMaterialWriter>::Set(writer);
}
inline RendererMaterialWriter* GetRendererMaterialWriter()
{
    return ModuleServiceSlot<RendererMaterialWriter>::Get();
}
