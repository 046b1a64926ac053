#include "Runtime/GI/Enlighten/ProbeSetPositions.h"

#include <new>

#include "Platform/Enlighten/GeoMemory.h"

ProbeSetPositions* CreateProbeSetPositions()
{
    void* memory = Geo::AlignedMalloc(sizeof(ProbeSetPositions), alignof(ProbeSetPositions));
    return memory != nullptr ? new (memory) ProbeSetPositions(kMemDynamicArray) : nullptr;
}

void FreeProbeSetPositions(ProbeSetPositions* positions)
{
    if (positions == nullptr)
        return;
    positions->~ProbeSetPositions();
    Geo::AlignedFree(positions);
}
