#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/ChannelInfo.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceBase;
class GLWrapperGLES;

// Where a vertex channel comes from: the layout a vertex declaration gives each channel.
struct VertexChannelGLES
{
    uint8_t stream;
    uint8_t offset;
    uint8_t format;    // 0 float, 1 half, 2 unsigned byte, 3 signed byte, 4 unsigned 32-bit
    uint8_t dimension; // 0: the channel is absent
};

// Binds one GL vertex attribute per channel of the mask, at the channel's rank among the mask's bits,
// from the OpenGL ES vertex buffers of the streams; a stream index equal to the stream count takes the
// device's default channel data for `vertexCount` vertices. Attributes above 0 that were not bound are
// disabled.
void SetVertexAttributesGLES(GLWrapperGLES& gl, GfxDeviceBase& device, uint32_t channelMask,
                             const VertexChannelGLES (&channels)[kVertexChannelCount],
                             const VertexStreamSource* streams, int baseVertex, int streamCount, int vertexCount);
