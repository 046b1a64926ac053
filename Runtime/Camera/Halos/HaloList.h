#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3.h"

// One light's glow. The camera pass writes the view position into its own copy before the geometry job
// reads it.
struct HaloRecord
{
    Vector3f worldPosition;
    Vector3f viewPosition;
    ColorRGBA32 color;
    // Half the width of the glow square, in world units.
    float size;
    // Stable handle, above 0.
    int32_t id;
    uint32_t layerMask;
};

// The halos the lights keep, in the order they were added. Main thread only; jobs read copies.
class HaloList
{
public:
    // One past the last record's id, 1 for an empty list: removing the last record lets its id be reused.
    int32_t AddHalo();
    // The first record of the id; nothing when there is none.
    void RemoveHalo(int32_t id);
    // Null when no record has the id.
    HaloRecord* FindHalo(int32_t id);

    size_t GetCount() const { return m_Halos.size(); }
    const HaloRecord* GetHalos() const { return m_Halos.data(); }

private:
    dynamic_array<HaloRecord> m_Halos{kMemRenderer};
};

// The process's list: made and destroyed with the camera list, null outside that time.
HaloList* HaloListInstance();
void CreateHaloList();
void DestroyHaloList();
