#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"

class GfxBuffer;

namespace glestest
{
// A vertex of the test draws: a position in target pixels, an 8-bit colour and a texture coordinate.
struct Vertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

Vertex At(float x, float y, const uint8_t (&rgba)[4] = {255, 255, 255, 255}, float u = 0, float v = 0);

// The engine's front faces wind clockwise on the screen, and the device culls back faces by default:
// a quad of the corners (left, bottom), (right, bottom), (right, top), (left, top).
extern const std::vector<uint16_t> kClockwiseQuad;

// Vertex positions, with the colour and the texture coordinate where asked.
VertexDeclarationKey Layout(bool colored, bool textured);
uint32_t MaskOf(const VertexDeclarationKey& key);

// A mesh of vertices and 16-bit indices in the test device's own buffers.
struct Mesh
{
    Mesh(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    void Draw(const VertexDeclarationKey& layout, GfxPrimitiveType topology = kPrimitiveTriangles);

    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
};
} // namespace glestest
