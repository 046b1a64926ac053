#pragma once
#include <cstddef>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceGLES;

// Render surfaces whose mip maps are generated when the device next begins a pass or activates a
// context, so a surface rendered in several passes gets its mip maps once.
class PendingMipmapListGLES
{
public:
    void Add(RenderSurfaceBase* surface) { m_Surfaces.push_back(surface); }
    // Every occurrence: a destroyed surface must not be reached later.
    void Remove(const RenderSurfaceBase* surface);
    // In order, then the list is emptied and its storage freed.
    void Generate(GfxDeviceGLES& device);
    bool Contains(const RenderSurfaceBase* surface) const;
    size_t Count() const { return m_Surfaces.size(); }

private:
    std::vector<RenderSurfaceBase*> m_Surfaces;
};
