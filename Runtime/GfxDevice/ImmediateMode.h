#pragma once
#include <cstdint>
#include <vector>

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

// Geometry sent one vertex at a time, gathered in a chunk's worth of memory of its own and copied into the
// device's dynamic buffer at the end, into a chunk of just the vertices written: a blit's quad asks the device
// for its 352 bytes, not for a whole chunk's room. A full chunk is drawn and the batch goes on in a fresh one.
// One per device, used only by the thread that drives it.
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

    bool IsOpen() const { return m_Open; }
    ImmediateVertexData& CurrentVertex() { return m_Current; }
    // The immediate vertex layout: one stream of 88-byte vertices, channels 0-6.
    const VertexDeclarationKey& Layout() const { return m_Layout; }

private:
    // Draws what was gathered, if it makes a primitive, and starts the gathering again.
    void Flush();

    GfxDevice& m_Device;
    uint32_t m_ChannelMask = 0;
    VertexDeclarationKey m_Layout;
    std::vector<ImmediateVertexData> m_Gathered;
    bool m_Open = false;
    DynamicVBOChunkHandle m_Chunk;
    ImmediateVertexData m_Current;
    ImmediateVertexData m_Saved;
    GfxPrimitiveType m_Topology = kPrimitiveTriangles;
    int32_t m_Count = 0;
};

// Primitives a vertex (or index) count makes in a topology; 0 for an unknown code.
int32_t PrimitiveCount(GfxPrimitiveType topology, int32_t count);
