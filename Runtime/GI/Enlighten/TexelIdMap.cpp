#include "Runtime/GI/Enlighten/TexelIdMap.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

TexelIdMap* CreateTexelIdMap()
{
    TexelIdMap* map = static_cast<TexelIdMap*>(TESSALY_MALLOC_ALIGNED(kMemGI, sizeof(TexelIdMap), 16));
    if (map != nullptr)
        *map = TexelIdMap{nullptr, 0, 0};
    return map;
}

void FreeTexelIdMap(TexelIdMap* map)
{
    if (map == nullptr)
        return;
    TESSALY_FREE(kMemGI, map->m_Values);
    TESSALY_FREE(kMemGI, map);
}
