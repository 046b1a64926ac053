#pragma once
#include <cstdint>

// The identifiers of a system's texels, row by row, compared only for equality: dilation stays inside
// texels of one identifier. Engine memory under the GI label.
struct TexelIdMap
{
    int32_t* m_Values;
    int32_t m_Width;
    int32_t m_Height;
};

// Empty (0 x 0, no values); null when the allocator refuses.
TexelIdMap* CreateTexelIdMap();
// Frees the values and the record; null is ignored.
void FreeTexelIdMap(TexelIdMap* map);
