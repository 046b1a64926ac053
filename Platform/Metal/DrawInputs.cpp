#include "Platform/Metal/DrawInputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mtl
{
// Reads components of one vertex attribute as floats; false when the attribute or its buffer is absent.
bool ReadAttribute(const DrawCommand& draw, int attribute, std::uint32_t vertex, float out[4])
{
    const VertexDescriptor& vd = draw.pipeline->Descriptor().vertexDescriptor;
    const VertexAttribute& a = vd.attributes[attribute];
    if (a.format == VertexFormat::kInvalid || a.bufferIndex >= std::uint32_t(kMaxBufferBindings))
        return false;
    const BufferBinding& binding = draw.vertexBuffers[a.bufferIndex];
    const VertexBufferLayout& layout = vd.layouts[a.bufferIndex];
    if (!binding.buffer)
        return false;
    const std::size_t stride = layout.stepFunction == VertexStepFunction::kConstant ? 0 : layout.stride;
    const std::size_t at = binding.offset + stride * vertex + a.offset;
    std::size_t count = 0, size = 0;
    switch (a.format)
    {
    case VertexFormat::kFloat:
        count = 1, size = 4;
        break;
    case VertexFormat::kFloat2:
        count = 2, size = 4;
        break;
    case VertexFormat::kFloat3:
        count = 3, size = 4;
        break;
    case VertexFormat::kFloat4:
        count = 4, size = 4;
        break;
    case VertexFormat::kUChar4Normalized:
        count = 4, size = 1;
        break;
    default:
        return false;
    }
    if (at + count * size > binding.buffer->Length())
        return false;
    out[0] = out[1] = out[2] = 0.0f;
    out[3] = 1.0f;
    const std::uint8_t* p = binding.buffer->Contents() + at;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (size == 4)
            std::memcpy(&out[i], p + i * 4, 4);
        else
            out[i] = p[i] / 255.0f;
    }
    return true;
}

// The vertex the n-th index of a draw names: from its index buffer, or counted from its first vertex;
// false past the index buffer.
bool VertexAt(const DrawCommand& draw, std::uint32_t n, std::uint32_t& vertex)
{
    if (!draw.indexed || !draw.indexBuffer)
    {
        vertex = draw.vertexStart + n;
        return true;
    }
    const std::size_t bytes = draw.indexType == IndexType::kUInt16 ? 2 : 4;
    const std::size_t at = draw.indexBufferOffset + std::size_t(n) * bytes;
    if (at + bytes > draw.indexBuffer->Length())
        return false;
    if (bytes == 2)
    {
        std::uint16_t small = 0;
        std::memcpy(&small, draw.indexBuffer->Contents() + at, 2);
        vertex = small;
    }
    else
        std::memcpy(&vertex, draw.indexBuffer->Contents() + at, 4);
    return true;
}

// The first vertex drawn: index 0 of the index buffer, or the first vertex.
std::uint32_t FirstVertex(const DrawCommand& draw)
{
    std::uint32_t vertex = 0;
    return VertexAt(draw, 0, vertex) ? vertex : 0;
}

// The matrix at the start of a bound buffer; false when the binding does not hold one.
bool ReadMatrix(const BufferBinding& binding, float m[16])
{
    if (!binding.buffer || binding.offset + 64 > binding.buffer->Length())
        return false;
    std::memcpy(m, binding.buffer->Contents() + binding.offset, 64);
    return true;
}

Covered CoveredRegion(const DrawCommand& draw, std::uint32_t width, std::uint32_t height)
{
    double left = std::max(0.0, draw.viewport.originX), top = std::max(0.0, draw.viewport.originY);
    double right = std::min<double>(width, draw.viewport.originX + draw.viewport.width);
    double bottom = std::min<double>(height, draw.viewport.originY + draw.viewport.height);
    if (draw.scissorSet)
    {
        left = std::max<double>(left, draw.scissor.x);
        top = std::max<double>(top, draw.scissor.y);
        right = std::min<double>(right, double(draw.scissor.x) + draw.scissor.width);
        bottom = std::min<double>(bottom, double(draw.scissor.y) + draw.scissor.height);
    }
    Covered c;
    if (right <= left || bottom <= top)
        return c;
    c = {std::uint32_t(std::lround(left)), std::uint32_t(std::lround(top)), std::uint32_t(std::lround(right)),
         std::uint32_t(std::lround(bottom))};
    return c;
}

std::uint8_t ApplyStencilOperation(StencilOperation op, std::uint8_t value, std::uint8_t reference)
{
    switch (op)
    {
    case StencilOperation::kZero:
        return 0;
    case StencilOperation::kReplace:
        return reference;
    case StencilOperation::kIncrementClamp:
        return value == 255 ? 255 : value + 1;
    case StencilOperation::kDecrementClamp:
        return value == 0 ? 0 : value - 1;
    case StencilOperation::kInvert:
        return static_cast<std::uint8_t>(~value);
    case StencilOperation::kIncrementWrap:
        return static_cast<std::uint8_t>(value + 1);
    case StencilOperation::kDecrementWrap:
        return static_cast<std::uint8_t>(value - 1);
    default:
        return value;
    }
}
} // namespace mtl
