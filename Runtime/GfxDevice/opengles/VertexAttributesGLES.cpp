#include "Runtime/GfxDevice/opengles/VertexAttributesGLES.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
constexpr int kNormalChannel = 1;
constexpr int kTangentChannel = 7;
constexpr uint8_t kFormatUnsignedByte = 2;
constexpr uint8_t kFormatUnsigned32 = 4;
// The default channel data has 8-byte vertices.
constexpr uint32_t kDefaultChannelStride = 8;
} // namespace

void SetVertexAttributesGLES(GLWrapperGLES& gl, GfxDeviceBase& device, uint32_t channelMask,
                             const VertexChannelGLES (&channels)[kVertexChannelCount],
                             const VertexStreamSource* streams, int baseVertex, int streamCount, int vertexCount)
{
    const int maxAttributes = GetGraphicsCapsGLES().maxVertexAttributes;
    uint32_t bound = 0;
    int attribute = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        const int index = attribute++;
        const VertexChannelGLES& layout = channels[channel];
        if (layout.dimension == 0 || layout.stream > streamCount)
            continue;
        GfxBuffer* buffer = nullptr;
        uint32_t stride = 0;
        if (layout.stream == streamCount)
        {
            if (vertexCount == 0)
                continue;
            const int kind = channel == kNormalChannel || channel == kTangentChannel ? 1 : 0;
            buffer = device.GetDefaultVertexChannelBuffer(kind, vertexCount);
            stride = kDefaultChannelStride;
        }
        else
        {
            buffer = streams[layout.stream].buffer;
            stride = streams[layout.stream].stride;
        }
        if (!buffer)
            continue;
        if (index >= maxAttributes)
        {
            PrintToConsole("OpenGL warning: Trying to bind too many vertex attributes (got %i max is %i).\n", index,
                           maxAttributes);
            continue;
        }
        // A buffer never written has no GL buffer; bound as 0 its offset would read client memory.
        const DataBufferGLES* data = static_cast<VertexBufferGLES*>(buffer)->Data();
        if (!data || data->Name() == 0)
            continue;
        const GLVertexAttribKind kind = layout.format == kFormatUnsignedByte ? kGLAttribNormalized
                                        : layout.format == kFormatUnsigned32 ? kGLAttribInteger
                                                                             : kGLAttribFloat;
        const int components = layout.format == kFormatUnsignedByte ? 4 : layout.dimension;
        const uintptr_t offset = layout.offset + static_cast<uintptr_t>(baseVertex) * static_cast<uintptr_t>(stride);
        gl.VertexAttribPointer(index, data->Name(), kind, components, layout.format, static_cast<int>(stride), offset);
        bound |= 1u << index;
    }
    for (int index = 1; index < maxAttributes; ++index)
    {
        if ((bound & (1u << index)) == 0)
            gl.DisableVertexAttrib(index);
    }
}
