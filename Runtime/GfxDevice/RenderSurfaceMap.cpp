#include "Runtime/GfxDevice/RenderSurfaceMap.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
RenderSurfaceMap* s_RenderSurfaceMap = nullptr;
} // namespace

RenderSurfaceMap::RenderSurfaceMap()
{
    set_empty_key(EmptyKey());
    set_deleted_key(DeletedKey());
}

void RenderSurfaceMap::Create()
{
    if (s_RenderSurfaceMap != nullptr)
        return;
    void* memory =
        AllocateWithLabelOrExit(sizeof(RenderSurfaceMap), alignof(RenderSurfaceMap), kMemRenderer, __FILE__, __LINE__);
    s_RenderSurfaceMap = new (memory) RenderSurfaceMap();
}

void RenderSurfaceMap::Destroy()
{
    if (s_RenderSurfaceMap == nullptr)
        return;
    s_RenderSurfaceMap->~RenderSurfaceMap();
    FreeWithLabel(s_RenderSurfaceMap, kMemRenderer);
    s_RenderSurfaceMap = nullptr;
}

RenderSurfaceMap* RenderSurfaceMap::Instance()
{
    return s_RenderSurfaceMap;
}
