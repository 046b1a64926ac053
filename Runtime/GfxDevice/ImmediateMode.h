#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"

class GfxDevice;

// One vertex of immediate geometry: position, normal, colour and four 3-component texture coordinates.
struct ImmediateVertexData
{
    float position[3];
    float normal[3];
    float color[4];
    float texCoords[4][3];
};
static_assert(sizeof(ImmediateVertexData) == 88);

// Geometry sent one vertex at a time, written straight into chunks of the device's dynamic buffer; a full
// chunk is drawn and the batch goes on in a fresh one. One per device, used only by the thread that drives it.
class ImmediateModeData
{
public:
    static constexpr uint32_t kDefaultChannelMask = 0x7F;
    static constexpr int32_t kChunkVertices = 768;

    explicit ImmediateModeData(GfxDevice& device);

    void Begin(GfxPrimitiveType topology, const uint32_t* channels);
    void Vertex(float x, float y, float z);
    void End();
    void ResetCurrentVertex();

    bool IsOpen() const { return m_Write != nullptr; }
    ImmediateVertexData& CurrentVertex() { return m_Current; }
    // The immediate vertex layout: one stream of 88-byte vertices, channels 0-6.
    const VertexDeclarationKey& Layout() const { return m_Layout; }

private:
    void AcquireChunk();

    GfxDevice& m_Device;
    uint32_t m_ChannelMask = 0;
    VertexDeclarationKey m_Layout;
    uint8_t* m_Write = nullptr;
    DynamicVBOChunkHandle m_Chunk;
    ImmediateVertexData m_Current;
    ImmediateVertexData m_Saved;
    GfxPrimitiveType m_Topology = kPrimitiveTriangles;
    int32_t m_Count = 0;
};

// Primitives a vertex (or index) count makes in a topology; 0 for an unknown code.
int32_t PrimitiveCount(GfxPrimitiveType topology, int32_t count);
