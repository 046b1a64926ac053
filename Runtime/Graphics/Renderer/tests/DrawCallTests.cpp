#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Renderer/MeshDraws.h"
#include "Runtime/Graphics/Renderer/ProceduralDraws.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
// Records each draw with its range, channels and the world matrix it was drawn at.
class DrawRecordingDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;

    struct Draw
    {
        DrawBuffersRange range;
        uint32_t channels;
        Matrix4x4f world;
    };
    void DrawBuffers(GfxBuffer*, const VertexStreamSource*, int, const DrawBuffersRange* ranges, int rangeCount,
                     VertexDeclaration*, uint32_t channels) override
    {
        for (int i = 0; i < rangeCount; i++)
            draws.push_back(Draw{ranges[i], channels, GetWorldMatrix()});
    }
    void DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount) override
    {
        procedural.push_back("procedural " + std::to_string(int(topology)) + " " + std::to_string(vertexCount) + " " +
                             std::to_string(instanceCount));
    }
    void DrawProceduralIndirect(GfxPrimitiveType topology, int32_t buffer, uint32_t offset) override
    {
        procedural.push_back("indirect " + std::to_string(int(topology)) + " " + std::to_string(buffer) + " " +
                             std::to_string(offset));
    }

    std::vector<Draw> draws;
    std::vector<std::string> procedural;
};

constexpr uint32_t kPositions = 1u << kVertexChannelPosition;

Matrix4x4f Translation(float x)
{
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.m_Data[12] = x;
    return matrix;
}

// The recording device as the process's device.
class DrawCallTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        m_Device = InstallTestDevice<DrawRecordingDevice>(kRenderingAPIMetal, kGfxRendererMetal);
        ASSERT_NE(m_Device, nullptr);
    }
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            Object::DestroyAndFree(mesh);
        RemoveTestDevice(kGfxRendererMetal);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    // Eight positions; sub-mesh i holds the triangle (i, i + 1, i + 2), an empty one none. Awoken, so uploaded.
    Mesh* NewMesh(int subMeshes, int emptySubMesh = -1)
    {
        Mesh* mesh = NewTestObject<Mesh>();
        m_Meshes.push_back(mesh);
        std::vector<Vector3f> positions;
        for (int i = 0; i < 8; i++)
            positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
        EXPECT_TRUE(mesh->SetVertices(positions.data(), positions.size()));
        mesh->SetSubMeshCount(size_t(subMeshes), false);
        for (int i = 0; i < subMeshes; i++)
        {
            const int32_t triangle[] = {i, i + 1, i + 2};
            EXPECT_TRUE(mesh->SetIndices(triangle, i == emptySubMesh ? 0 : 3, size_t(i), kPrimitiveTriangles, 0));
        }
        mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return mesh;
    }

    DrawRecordingDevice* m_Device = nullptr;
    std::vector<Mesh*> m_Meshes;
};

TEST_F(DrawCallTest, ASubMeshPastTheLastDrawsTheLast)
{
    Mesh* mesh = NewMesh(2);
    EXPECT_TRUE(DrawMesh(*m_Device, kPositions, *mesh, 5, nullptr));
    EXPECT_TRUE(DrawMeshFirstSubMesh(*m_Device, kPositions, *mesh));
    ASSERT_EQ(m_Device->draws.size(), 2u);
    const DrawBuffersRange last = mesh->GetSubMeshDrawRange(1, false);
    EXPECT_EQ(m_Device->draws[0].range.firstIndexByte, last.firstIndexByte);
    EXPECT_EQ(m_Device->draws[0].range.indexCount, 3u);
    EXPECT_EQ(m_Device->draws[0].channels, kPositions);
    EXPECT_EQ(m_Device->draws[1].range.firstIndexByte, mesh->GetSubMeshDrawRange(0, false).firstIndexByte);
}

TEST_F(DrawCallTest, EverySubMeshAtTheMatrixThenTheWorldMatrixAsItWas)
{
    Mesh* mesh = NewMesh(3);
    m_Device->SetWorldMatrixWithCullFlip(Translation(1.0f), 0);
    EXPECT_TRUE(DrawMeshWithMatrix(*m_Device, kPositions, *mesh, Translation(5.0f), kAllSubMeshes, kDrawMatrixNoFlags));
    ASSERT_EQ(m_Device->draws.size(), 3u);
    for (size_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(m_Device->draws[i].world.m_Data[12], 5.0f) << i;
        EXPECT_EQ(m_Device->draws[i].range.firstIndexByte, mesh->GetSubMeshDrawRange(i, false).firstIndexByte) << i;
    }
    EXPECT_EQ(m_Device->GetWorldMatrix().m_Data[12], 1.0f);

    TestGfxDevice::Calls().clear();
    EXPECT_TRUE(DrawMeshWithMatrixFlipped(*m_Device, kPositions, *mesh, Translation(6.0f), 1));
    EXPECT_EQ(m_Device->draws.size(), 4u);
    EXPECT_EQ(TestGfxDevice::Calls(), (std::vector<std::string>{"CullFlip", "NoCullFlip"}));
    EXPECT_EQ(m_Device->GetWorldMatrix().m_Data[12], 1.0f);
}

TEST_F(DrawCallTest, AnEmptySubMeshOrAMeshWithoutGeometryDrawsNothing)
{
    Mesh* mesh = NewMesh(2, 1);
    EXPECT_FALSE(DrawMesh(*m_Device, kPositions, *mesh, 1, nullptr));
    Mesh* bare = NewTestObject<Mesh>();
    m_Meshes.push_back(bare);
    EXPECT_FALSE(DrawMesh(*m_Device, kPositions, *bare, 0, nullptr));
    EXPECT_TRUE(m_Device->draws.empty());
}

TEST_F(DrawCallTest, ProceduralDrawsCheckTheCapsAndCountThemselves)
{
    struct Case
    {
        int32_t instances;
        bool instancing;
        bool draws;
    };
    for (const Case& c : {Case{1, false, true}, Case{2, false, false}, Case{2, true, true}})
    {
        GraphicsCapsInstance()->hasInstancing = c.instancing;
        const GfxDeviceStats before = m_Device->GetFrameStats();
        LogCapture log;
        EXPECT_EQ(DrawProcedural(*m_Device, kPrimitiveTriangles, 6, c.instances), c.draws);
        EXPECT_EQ(log.Contains("Can't do instanced Graphics.DrawProcedural"), !c.draws);
        const GfxDeviceStats& after = m_Device->GetFrameStats();
        const int32_t counted = c.draws ? 1 : 0;
        EXPECT_EQ(after.drawCalls - before.drawCalls, counted);
        EXPECT_EQ(after.drawRanges - before.drawRanges, counted);
        EXPECT_EQ(after.primitives - before.primitives, counted * 6 * c.instances);
        EXPECT_EQ(after.primitivesCopy - before.primitivesCopy, counted * 6 * c.instances);
        EXPECT_EQ(after.vertices - before.vertices, counted * 6 * c.instances);
    }
    EXPECT_EQ(m_Device->procedural, (std::vector<std::string>{"procedural 0 6 1", "procedural 0 6 2"}));
}

TEST_F(DrawCallTest, IndirectProceduralDrawsNeedTheCapsAndABuffer)
{
    struct Case
    {
        bool instancing;
        bool indirect;
        int32_t buffer;
        const char* message;
    };
    const Case cases[] = {
        {false, true, 7, "Can't do indirect Graphics.DrawProcedural"},
        {true, false, 7, "Can't do indirect Graphics.DrawProcedural"},
        {true, true, 0, "Graphics.DrawProcedural with invalid buffer"},
        {true, true, 7, nullptr},
    };
    for (const Case& c : cases)
    {
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.hasInstancing = c.instancing;
        caps.hasIndirectArguments = c.indirect;
        const GfxDeviceStats before = m_Device->GetFrameStats();
        LogCapture log;
        EXPECT_EQ(DrawProceduralIndirect(*m_Device, kPrimitiveLines, c.buffer, 16), c.message == nullptr);
        if (c.message != nullptr)
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        else
            EXPECT_TRUE(log.Entries().empty());
        const int32_t counted = c.message == nullptr ? 1 : 0;
        const GfxDeviceStats& after = m_Device->GetFrameStats();
        EXPECT_EQ(after.drawCalls - before.drawCalls, counted);
        EXPECT_EQ(after.primitives - before.primitives, counted);
        EXPECT_EQ(after.vertices - before.vertices, counted);
    }
    EXPECT_EQ(m_Device->procedural, std::vector<std::string>{"indirect 3 7 16"});
}
} // namespace
