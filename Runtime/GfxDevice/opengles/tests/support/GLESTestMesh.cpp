#include "Runtime/GfxDevice/opengles/tests/support/GLESTestMesh.h"

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace glestest
{
const std::vector<uint16_t> kClockwiseQuad = {0, 2, 1, 0, 3, 2};

Vertex At(float x, float y, const uint8_t (&rgba)[4], float u, float v)
{
    return Vertex{x, y, 0, rgba[0], rgba[1], rgba[2], rgba[3], u, v};
}

VertexDeclarationKey Layout(bool colored, bool textured)
{
    VertexDeclarationKey key{};
    key.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    if (colored)
        key.channels[kVertexChannelColor] = {0, 12, 2, 4};
    if (textured)
        key.channels[kVertexChannelTexCoord0] = {0, 16, 0, 2};
    return key;
}

uint32_t MaskOf(const VertexDeclarationKey& key)
{
    uint32_t mask = 0;
    for (int i = 0; i < kVertexChannelCount; ++i)
        if (key.channels[i].dimension != 0)
            mask |= 1u << i;
    return mask;
}

Mesh::Mesh(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices)
{
    GfxDeviceGLES& device = *GetGLESDevice();
    vertexBuffer = device.CreateVertexBuffer();
    device.UpdateBufferData(vertexBuffer, 0, 0, int64_t(vertices.size() * sizeof(Vertex)), vertices.data(), 0);
    indexBuffer = device.CreateIndexBuffer();
    device.UpdateBufferData(indexBuffer, 0, 0, int64_t(indices.size() * 2), indices.data(), 0);
    vertexCount = uint32_t(vertices.size());
    indexCount = uint32_t(indices.size());
}

Mesh::~Mesh()
{
    GetGLESDevice()->DeleteBuffer(vertexBuffer);
    GetGLESDevice()->DeleteBuffer(indexBuffer);
}

void Mesh::Draw(const VertexDeclarationKey& layout, GfxPrimitiveType topology)
{
    GfxDeviceGLES& device = *GetGLESDevice();
    const VertexStreamSource stream{vertexBuffer, sizeof(Vertex)};
    const DrawBuffersRange range{topology, 0, indexCount, 0, 0, vertexCount, 0, 0};
    device.DrawBuffers(indexBuffer, &stream, 1, &range, 1, device.LookupVertexDeclaration(layout), MaskOf(layout));
}
} // namespace glestest
