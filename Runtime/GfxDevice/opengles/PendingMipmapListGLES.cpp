#include "Runtime/GfxDevice/opengles/PendingMipmapListGLES.h"

#include <algorithm>

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

void PendingMipmapListGLES::Remove(const RenderSurfaceBase* surface)
{
    m_Surfaces.erase(std::remove(m_Surfaces.begin(), m_Surfaces.end(), surface), m_Surfaces.end());
}

void PendingMipmapListGLES::Generate(GfxDeviceGLES& device)
{
    for (RenderSurfaceBase* surface : m_Surfaces)
    {
        if (const TextureRecordGLES* record = device.FindTextureRecord(surface->textureId); record && record->name)
            device.GL().GenerateMipmap(record->name, surface->dimension);
    }
    std::vector<RenderSurfaceBase*>().swap(m_Surfaces);
}

bool PendingMipmapListGLES::Contains(const RenderSurfaceBase* surface) const
{
    return std::find(m_Surfaces.begin(), m_Surfaces.end(), surface) != m_Surfaces.end();
}
