#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

// TessalyEngine.LayerMask.NameToLayer: the index of the layer with that name, -1 when none has it or
// no tag manager is loaded; a null name is looked up as the empty name.
int32_t LayerMaskNameToLayer(pravix::String* name);
