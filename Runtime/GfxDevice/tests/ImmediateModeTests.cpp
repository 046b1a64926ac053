#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "Runtime/GfxDevice/ImmediateMode.h"

#include "Runtime/GfxDevice/tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Testing/LogCapture.h"

#include "Runtime/Core/Allocator/AllocatorRegistry.h"

namespace
{
using RecordingVBO = RecordingDynamicVBO;

const ImmediateVertexData* VerticesOf(const RecordingVBO::Draw& draw)
{
    return reinterpret_cast<const ImmediateVertexData*>(draw.vertices);
}

class ImmediateDevice : public TestGfxDevice
{
public:
    DynamicVBO* CreateDynamicVertexBuffer() override { return vbo = new RecordingVBO; }
    VertexDeclaration* LookupVertexDeclaration(const VertexDeclarationKey& layout) override
    {
        declared.push_back(layout);
        return nullptr;
    }
    RecordingVBO& Buffer() { return *static_cast<RecordingVBO*>(AcquireDynamicVertexBuffer(*this)); }

    RecordingVBO* vbo = nullptr;
    std::vector<VertexDeclarationKey> declared;
};

std::vector<uint32_t> DrawSizes(const RecordingVBO& vbo)
{
    std::vector<uint32_t> sizes;
    for (const RecordingVBO::Draw& draw : vbo.draws)
        sizes.push_back(draw.vertexCount);
    return sizes;
}

std::vector<uint32_t> RequestSizes(const RecordingVBO& vbo)
{
    std::vector<uint32_t> sizes;
    for (const RecordingVBO::Request& request : vbo.requests)
        sizes.push_back(request.maxVertices);
    return sizes;
}
} // namespace

TEST(ImmediateModeTest, FullChunksAreDrawnAndStripsContinue)
{
    struct Case
    {
        GfxPrimitiveType topology;
        int vertices;
        std::vector<uint32_t> draws;
    };
    const Case cases[] = {
        {kPrimitiveTriangles, 3, {3}},
        {kPrimitiveTriangles, 2, {}},
        // A blit's quad asks the device for its four vertices only.
        {kPrimitiveQuads, 4, {4}},
        // The 768th vertex draws; the End then has nothing left to draw.
        {kPrimitiveTriangles, 768, {768}},
        {kPrimitiveTriangleStrip, 1000, {768, 234}},
        {kPrimitiveLineStrip, 1000, {768, 232}},
        {kPrimitiveQuads, 800, {768, 32}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "topology " << c.topology << ", " << c.vertices << " vertices");
        ImmediateDevice device;
        device.ImmediateBegin(c.topology, nullptr);
        for (int i = 0; i < c.vertices; ++i)
            device.ImmediateVertex(float(i), 0.0f, 0.0f);
        device.ImmediateEnd();
        RecordingVBO& vbo = device.Buffer();
        EXPECT_EQ(DrawSizes(vbo), c.draws);
        EXPECT_EQ(RequestSizes(vbo), c.draws) << "each chunk is asked for with the vertices it holds";
        for (const RecordingVBO::Draw& draw : vbo.draws)
        {
            EXPECT_EQ(draw.topology, c.topology);
            EXPECT_FALSE(draw.ranged);
            EXPECT_EQ(draw.record, 0x7Fu);
            EXPECT_EQ(draw.value, 0x7Fu);
        }
        if (c.topology == kPrimitiveTriangleStrip)
        {
            // The second chunk starts with the 767th and 768th vertices.
            const ImmediateVertexData* second = VerticesOf(vbo.draws[1]);
            EXPECT_EQ(second[0].position[0], 766.0f);
            EXPECT_EQ(second[1].position[0], 767.0f);
            EXPECT_EQ(second[2].position[0], 768.0f);
            EXPECT_EQ(second[233].position[0], 999.0f);
        }
        if (c.topology == kPrimitiveLineStrip)
        {
            EXPECT_EQ(VerticesOf(vbo.draws[1])[0].position[0], 768.0f);
        }
    }
}

TEST(ImmediateModeTest, VerticesCarryTheCurrentAttributes)
{
    ImmediateDevice device;
    device.ImmediateColor(0.5f, 0.5f, 0.5f, 0.5f); // lost: Begin resets the current vertex
    const uint32_t positionAndColor = 0x5;
    device.ImmediateBegin(kPrimitiveTriangles, &positionAndColor);
    device.ImmediateVertex(1, 2, 3);
    device.ImmediateColor(0.25f, 0.5f, 0.75f, 1.0f);
    device.ImmediateNormal(0, 1, 0);
    device.ImmediateTexCoordAll(7, 8, 9);
    device.ImmediateTexCoord(2, 4, 5, 6);
    device.ImmediateTexCoord(4, -1, -1, -1);
    device.ImmediateTexCoord(-1, -1, -1, -1);
    device.ImmediateVertex(4, 5, 6);
    device.ResetCachedState();
    device.ImmediateVertex(7, 8, 9);
    device.ImmediateBegin(kPrimitiveLines, nullptr); // ignored: the batch stays a triangle list
    device.ImmediateEnd();
    device.ImmediateEnd(); // nothing open any more

    RecordingVBO& vbo = device.Buffer();
    ASSERT_EQ(vbo.draws.size(), 1u);
    const RecordingVBO::Draw& draw = vbo.draws[0];
    EXPECT_EQ(draw.topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.record, positionAndColor);
    const ImmediateVertexData* v = VerticesOf(draw);
    EXPECT_EQ(std::vector<float>(v[0].color, v[0].color + 4), std::vector<float>({1, 1, 1, 1}));
    EXPECT_EQ(v[0].position[2], 3.0f);
    EXPECT_EQ(std::vector<float>(v[1].color, v[1].color + 4), std::vector<float>({0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(v[1].normal[1], 1.0f);
    EXPECT_EQ(v[1].texCoords[0][0], 7.0f);
    EXPECT_EQ(v[1].texCoords[2][0], 4.0f);
    EXPECT_EQ(v[1].texCoords[3][2], 9.0f);
    EXPECT_EQ(v[2].color[0], 1.0f);
    EXPECT_EQ(v[2].normal[1], 0.0f);
    EXPECT_EQ(v[2].texCoords[0][0], 0.0f);

    // Only position and colour are declared; the vertices keep their 88-byte stride.
    ASSERT_EQ(device.declared.size(), 1u);
    EXPECT_EQ(device.declared[0].channels[kVertexChannelPosition].dimension, 3);
    EXPECT_EQ(device.declared[0].channels[kVertexChannelColor].offset, 24);
    EXPECT_EQ(device.declared[0].channels[kVertexChannelNormal].dimension, 0);
    EXPECT_EQ(device.declared[0].channels[kVertexChannelTexCoord0].dimension, 0);

    device.AdvanceDynamicBufferFrame(12);
    EXPECT_EQ(vbo.lastFrame, 12);
}

TEST(ImmediateModeTest, WithoutAChunkVerticesAreDropped)
{
    ImmediateDevice device;
    device.Buffer().failChunks = true;
    device.ImmediateBegin(kPrimitiveTriangles, nullptr);
    for (int i = 0; i < 6; ++i)
        device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    EXPECT_TRUE(device.Buffer().draws.empty());
}

TEST(ImmediateModeTest, ShapesEmitTheirCorners)
{
    ImmediateDevice device;
    device.DrawImmediateShape(kImmediateShapeCube, 0, 0, 0, 1);
    device.DrawImmediateShape(kImmediateShapeSphere, 1, 2, 3, 1);
    RecordingVBO& vbo = device.Buffer();
    ASSERT_EQ(vbo.draws.size(), 2u);

    const RecordingVBO::Draw& cube = vbo.draws[0];
    EXPECT_EQ(cube.topology, kPrimitiveQuads);
    ASSERT_EQ(cube.vertexCount, 24u);
    const float firstFace[4][3] = {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}};
    for (int i = 0; i < 24; ++i)
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_EQ(std::fabs(VerticesOf(cube)[i].position[axis]), 1.0f);
            if (i < 4)
            {
                EXPECT_EQ(VerticesOf(cube)[i].position[axis], firstFace[i][axis]);
            }
        }

    const RecordingVBO::Draw& sphere = vbo.draws[1];
    EXPECT_EQ(sphere.topology, kPrimitiveTriangles);
    ASSERT_EQ(sphere.vertexCount, 108u);
    std::set<std::tuple<float, float, float>> distinct;
    for (uint32_t i = 0; i < sphere.vertexCount; ++i)
    {
        const float* p = VerticesOf(sphere)[i].position;
        distinct.emplace(p[0], p[1], p[2]);
        const float dx = p[0] - 1, dy = p[1] - 2, dz = p[2] - 3;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 1.2584f, 0.001f);
        EXPECT_EQ(VerticesOf(sphere)[i].normal[2], 0.0f);
    }
    EXPECT_EQ(distinct.size(), 20u);
    // Each fan of the first face is wound counter-clockwise seen from above (+z).
    const float* a = VerticesOf(sphere)[0].position;
    const float* b = VerticesOf(sphere)[1].position;
    const float* c = VerticesOf(sphere)[2].position;
    EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0.0f);

    LogCapture log;
    device.DrawImmediateShape(ImmediateShape(2), 0, 0, 0, 1);
    EXPECT_TRUE(log.Contains("Unknown ImmediateShape"));
    EXPECT_EQ(vbo.draws.size(), 2u);
}

TEST(ImmediateModeTest, NoAllocationPerVertexOrBatch)
{
    ImmediateDevice device;
    device.ImmediateBegin(kPrimitiveTriangleStrip, nullptr);
    device.ImmediateVertex(0, 0, 0);
    device.ImmediateEnd();
    device.Buffer().draws.clear();
    device.declared.reserve(16);

    const uint64_t before = AllocatorRegistryInstance().GetTotalAllocationCount();
    device.ImmediateBegin(kPrimitiveTriangleStrip, nullptr);
    for (int i = 0; i < 1000; ++i)
    {
        device.ImmediateColor(1, 0, 0, 1);
        device.ImmediateVertex(float(i), 0, 0);
    }
    device.ImmediateEnd();
    EXPECT_EQ(AllocatorRegistryInstance().GetTotalAllocationCount(), before);
    EXPECT_EQ(device.Buffer().draws.size(), 2u);
}
