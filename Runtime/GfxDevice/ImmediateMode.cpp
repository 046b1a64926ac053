#include "Runtime/GfxDevice/ImmediateMode.h"

#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
constexpr uint32_t kImmediateStride = sizeof(ImmediateVertexData);
constexpr uint32_t kLayoutChannelMask = ImmediateModeData::kDefaultChannelMask;

void ResetVertex(ImmediateVertexData& vertex)
{
    std::memset(&vertex, 0, sizeof(vertex));
    for (float& channel : vertex.color)
        channel = 1.0f;
}
} // namespace

int32_t PrimitiveCount(GfxPrimitiveType topology, int32_t count)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
        return count / 3;
    case kPrimitiveTriangleStrip:
        return count - 2;
    case kPrimitiveQuads:
        return count / 4;
    case kPrimitiveLines:
        return count / 2;
    case kPrimitiveLineStrip:
        return count - 1;
    case kPrimitivePoints:
        return count;
    default:
        return 0;
    }
}

ImmediateModeData::ImmediateModeData(GfxDevice& device)
    : m_Device(device), m_Layout{}, m_Gathered(size_t(kChunkVertices))
{
    const uint8_t dimensions[7] = {3, 3, 4, 3, 3, 3, 3};
    uint8_t offset = 0;
    for (int channel = 0; channel < 7; ++channel)
    {
        m_Layout.channels[channel] = ChannelInfo{0, offset, 0, dimensions[channel]};
        offset = uint8_t(offset + 4 * dimensions[channel]);
    }
    ResetVertex(m_Current);
    ResetVertex(m_Saved);
}

void ImmediateModeData::ResetCurrentVertex()
{
    ResetVertex(m_Current);
}

void ImmediateModeData::Begin(GfxPrimitiveType topology, const uint32_t* channels)
{
    if (IsOpen())
        return;
    m_ChannelMask = channels != nullptr ? *channels : kDefaultChannelMask;
    m_Topology = topology;
    m_Open = true;
    m_Count = 0;
    ResetVertex(m_Current);
}

void ImmediateModeData::Vertex(float x, float y, float z)
{
    if (!IsOpen())
        return;
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    m_Gathered[size_t(m_Count)] = m_Current;
    ++m_Count;
    if (m_Count < kChunkVertices - 1)
        return;
    // A full chunk holds an even number of strip triangles, so a strip continued from its last two vertices
    // keeps its winding.
    if (m_Count == kChunkVertices - 1)
    {
        if (m_Topology == kPrimitiveTriangleStrip)
            m_Saved = m_Current;
        return;
    }
    Flush();
    if (m_Topology == kPrimitiveTriangleStrip)
    {
        m_Gathered[0] = m_Saved;
        m_Gathered[1] = m_Current;
        m_Count = 2;
    }
}

void ImmediateModeData::Flush()
{
    const int32_t count = m_Count;
    m_Count = 0;
    const int32_t primitives = PrimitiveCount(m_Topology, count);
    DynamicVBO* buffer = primitives > 0 ? AcquireDynamicVertexBuffer(m_Device) : nullptr;
    m_Chunk.vertices = nullptr;
    m_Chunk.indices = nullptr;
    m_Chunk.sequence = -1;
    if (buffer == nullptr || !buffer->GetChunk(kImmediateStride, uint32_t(count), 0, m_Topology, m_Chunk))
        return;
    std::memcpy(m_Chunk.vertices, m_Gathered.data(), size_t(count) * kImmediateStride);
    VertexDeclarationKey declared = m_Layout;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
        if ((m_ChannelMask & (1u << channel)) == 0)
            declared.channels[channel] = ChannelInfo{};
    VertexDeclaration* declaration = m_Device.LookupVertexDeclaration(declared);
    buffer->ReleaseChunk(m_Chunk, uint32_t(count), 0);
    buffer->DrawChunk(m_Chunk, &m_ChannelMask, kLayoutChannelMask, declaration, nullptr, 0);
    m_Chunk = DynamicVBOChunkHandle{};
}

void ImmediateModeData::End()
{
    if (!IsOpen())
        return;
    Flush();
    m_Open = false;
}
