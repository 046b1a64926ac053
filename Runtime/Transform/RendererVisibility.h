#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

struct ClassTypeRecord;
namespace Tessaly
{
class Component;
}

// Which components are renderers and whether a camera sees one, for modules below the renderers that
// follow their visibility (legacy animations culled by their renderers). The renderer module fills the
// slot; without it nothing counts as a renderer. Main thread.
class RendererVisibility
{
public:
    virtual ~RendererVisibility() = default;
    virtual const ClassTypeRecord* GetRendererType() = 0;
    // renderer is of the renderer type.
    virtual bool IsVisible(Tessaly::Component& renderer) = 0;
};

inline void SetRendererVisibility(RendererVisibility* visibility)
{
    ModuleServiceSlot<RendererVisibility>::Set(visibility);
}
inline RendererVisibility* GetRendererVisibility()
{
    return ModuleServiceSlot<RendererVisibility>::Get();
}
