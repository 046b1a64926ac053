#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"

struct alignas(16) ProbeSetPosition
{
    float x, y, z, w;
};
static_assert(sizeof(ProbeSetPosition) == 16);

// The probe positions of one probe set. The object lives in the GI kit's memory, its entries in the
// engine's.
using ProbeSetPositions = dynamic_array<ProbeSetPosition>;

// Empty; null when the kit's allocator refuses.
ProbeSetPositions* CreateProbeSetPositions();
// Frees the entries and the object; null is ignored.
void FreeProbeSetPositions(ProbeSetPositions* positions);

// A probe set of count probes from the first lies inside an output of total probes; the first and the
// count come from files.
inline bool ProbeRangeFits(size_t first, size_t count, size_t total)
{
    return first <= total && count <= total - first;
}
