#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceBase;

// Appends the device's default streams for the channels it always binds that a draw asks for and its
// mesh lacks: one stream of kind 1 (normals, tangents) and one of kind 0 (colours, texture coordinates),
// each on the first channel that needs it, in ascending channel order; never beyond maxStreams.
void AddDefaultStreams(GfxDeviceBase& device, VertexStreamSource* streams, int32_t& streamCount, int32_t maxStreams,
                       int32_t vertexCount, uint32_t requestedChannels, uint32_t availableChannels);
