#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"

class Light;

// Appends, in the light list's order, every enabled scene light on an active game object whose
// lightmapping mode (an area light counts as mixed) lies inside the mask; returns how many it appended.
int CollectRealtimeGILights(dynamic_array<Light*>& lights, int32_t lightmappingMask);
