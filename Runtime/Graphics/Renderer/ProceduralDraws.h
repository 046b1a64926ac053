#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// Draws without a mesh, counted in the device's frame statistics, for the command buffers. Each reports
// what the device cannot do, or a missing argument buffer, as an error and then draws nothing; they
// answer whether they drew.
bool DrawProcedural(GfxDevice& device, GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount);
// The draw's arguments come from the GPU buffer (0 for none) at the byte offset.
bool DrawProceduralIndirect(GfxDevice& device, GfxPrimitiveType topology, int32_t argumentBuffer, uint32_t offset);
