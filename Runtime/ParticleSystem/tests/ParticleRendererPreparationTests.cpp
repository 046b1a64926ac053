#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderNode.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRendererPreparation.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystem/Renderer/ParticleVertexStreams.h"
#include "Runtime/ParticleSystem/tests/ParticleSystemTestSupport.h"

using namespace particletests;

namespace
{
class ChunkRecordingDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;
    DynamicVBO* CreateDynamicVertexBuffer() override { return new RecordingDynamicVBO; }
    RecordingDynamicVBO& Dynamic() { return *static_cast<RecordingDynamicVBO*>(AcquireDynamicVertexBuffer(*this)); }
};

constexpr uint32_t kStride = 36;

template <class T> T* AddComponent(GameObject& gameObject)
{
    auto* component =
        static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    component->ResetToDefaults();
    gameObject.AttachComponent(*component);
    return component;
}

// A camera at the origin looking down +z, and billboard renderers on particle systems whose particles sit
// 10 units in front of it.
class ParticleRendererPreparation : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        device = InstallTestDevice<ChunkRecordingDevice>(kRenderingAPIMetal, kGfxRendererMetal);
        ASSERT_NE(device, nullptr);
        GraphicsCapsInstance()->hasNativeQuads = false;
        cameraSystem = NewParticleSystem();
        camera = AddComponent<Camera>(*cameraSystem->GetGameObjectPtr());
    }
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyParticleSystem(system);
        DestroyParticleSystem(cameraSystem);
        RemoveTestDevice(kGfxRendererMetal);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    // Particles i = 0 … count − 1 at (i, 0, 10) with age 10 i percent.
    ParticleSystemRenderer* AddRenderer(size_t count)
    {
        ParticleSystem* system = NewParticleSystem();
        systems.push_back(system);
        ParticleBuffer& particles = system->GetParticles();
        AddParticles(particles, count, 1);
        for (size_t i = 0; i < count; ++i)
        {
            particles.position.x[i] = float(i);
            particles.position.z[i] = 10;
            particles.agePercent[i] = float(10 * i);
        }
        ParticleSystemRenderer* renderer = AddComponent<ParticleSystemRenderer>(*system->GetGameObjectPtr());
        renderers.push_back(renderer);
        return renderer;
    }
    void Prepare()
    {
        PrepareParticleRenderers(renderers.data(), renderers.size(), camera, camera->GetWorldToCameraMatrix());
    }
    // The centre of a prepared quad from its first and third corners.
    Vector3f QuadCenter(const ParticleSystemRenderer& renderer, size_t quad) const
    {
        const uint8_t* chunk = device->Dynamic().vertexStorage.data();
        const uint32_t first = renderer.GetGeometry().firstVertexByte + uint32_t(quad) * 4 * kStride;
        Vector3f a, c;
        std::memcpy(&a, chunk + first, sizeof(a));
        std::memcpy(&c, chunk + first + 2 * kStride, sizeof(c));
        return (a + c) * 0.5f;
    }

    ChunkRecordingDevice* device = nullptr;
    ParticleSystem* cameraSystem = nullptr;
    Camera* camera = nullptr;
    std::vector<ParticleSystem*> systems;
    std::vector<BaseRenderer*> renderers;
};

TEST_F(ParticleRendererPreparation, RenderersShareOneChunkEachAtItsStrideWithOneQuadIndexListForAll)
{
    ParticleSystemRenderer* a = AddRenderer(5);
    ParticleSystemRenderer* b = AddRenderer(9);
    ParticleSystemRenderer* c = AddRenderer(2);
    Prepare();

    RecordingDynamicVBO& vbo = device->Dynamic();
    ASSERT_EQ(vbo.requests.size(), 1u);
    EXPECT_EQ(vbo.requests[0].stride, kStride);
    EXPECT_EQ(vbo.requests[0].maxVertices, 32u + 48u + 16u);
    EXPECT_EQ(vbo.requests[0].maxIndices, 6u * 12u);
    EXPECT_EQ(vbo.requests[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(a->GetGeometry().firstVertexByte, 0u);
    EXPECT_EQ(b->GetGeometry().firstVertexByte, 32u * kStride);
    EXPECT_EQ(c->GetGeometry().firstVertexByte, 80u * kStride);
    EXPECT_EQ(b->GetGeometry().particleCount, 9u);
    const uint16_t expected[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_TRUE(std::equal(expected, expected + 12, vbo.indexStorage.data()));
    EXPECT_EQ(vbo.indexStorage[71], 47);
    // Each renderer's quads where its own particles are.
    for (size_t i = 0; i < 9; ++i)
    {
        const Vector3f center = QuadCenter(*b, i);
        EXPECT_NEAR(center.x, float(i), 1e-4f);
        EXPECT_NEAR(center.z, 10.0f, 1e-4f);
    }
    EXPECT_NEAR(QuadCenter(*c, 1).x, 1.0f, 1e-4f);
    EXPECT_EQ(systems[0]->GetParticles().sharedReferenceCount.load(), 1);
}

TEST_F(ParticleRendererPreparation, ADeviceWithQuadsGetsAQuadChunkWithoutIndices)
{
    GraphicsCapsInstance()->hasNativeQuads = true;
    AddRenderer(5);
    Prepare();
    RecordingDynamicVBO& vbo = device->Dynamic();
    ASSERT_EQ(vbo.requests.size(), 1u);
    EXPECT_EQ(vbo.requests[0].maxVertices, 32u);
    EXPECT_EQ(vbo.requests[0].maxIndices, 0u);
    EXPECT_EQ(vbo.requests[0].topology, kPrimitiveQuads);
}

TEST_F(ParticleRendererPreparation, ARendererIsPreparedOncePerCameraViewAndFrame)
{
    ParticleSystemRenderer* renderer = AddRenderer(3);
    Prepare();
    Prepare();
    RecordingDynamicVBO& vbo = device->Dynamic();
    EXPECT_EQ(vbo.requests.size(), 1u);

    // Another view of the same camera, and the next frame, prepare it again.
    Matrix4x4f moved = camera->GetWorldToCameraMatrix();
    moved.Translate(Vector3f(0, 1, 0));
    PrepareParticleRenderers(renderers.data(), 1, camera, moved);
    EXPECT_EQ(vbo.requests.size(), 2u);
    DynamicVBO::NextMainFrame();
    PrepareParticleRenderers(renderers.data(), 1, camera, moved);
    EXPECT_EQ(vbo.requests.size(), 3u);
    EXPECT_EQ(renderer->GetGeometry().particleCount, 3u);
}

TEST_F(ParticleRendererPreparation, ASystemWithoutParticlesSchedulesNothingAndHoldsNoBuffer)
{
    ParticleSystemRenderer* renderer = AddRenderer(0);
    Prepare();
    EXPECT_TRUE(device->Dynamic().requests.empty());
    EXPECT_EQ(renderer->GetGeometry().particleCount, 0u);
    EXPECT_EQ(systems[0]->GetParticles().sharedReferenceCount.load(), 1);

    // Nor does a mesh renderer, whose particles are not drawn yet.
    AddRenderer(4)->m_RenderMode = kParticleRenderMesh;
    Prepare();
    EXPECT_TRUE(device->Dynamic().requests.empty());
}

TEST_F(ParticleRendererPreparation, SortedRenderersWriteTheirQuadsInDrawingOrder)
{
    // Ages 0, 10, 20, 30: oldest first draws particle 3 first; youngest first particle 0.
    ParticleSystemRenderer* oldest = AddRenderer(4);
    oldest->m_SortMode = kParticleSortOldestFirst;
    ParticleSystemRenderer* youngest = AddRenderer(4);
    youngest->m_SortMode = kParticleSortYoungestFirst;
    ParticleSystemRenderer* farthest = AddRenderer(3);
    farthest->m_SortMode = kParticleSortByDistance;
    ParticleBuffer& far = systems[2]->GetParticles();
    far.position.z[0] = 5;
    far.position.z[1] = 20;
    // Behind the camera: its key is the nearest there is, so it draws last.
    far.position.z[2] = -3;
    Prepare();
    for (size_t q = 0; q < 4; ++q)
    {
        EXPECT_NEAR(QuadCenter(*oldest, q).x, float(3 - q), 1e-4f) << q;
        EXPECT_NEAR(QuadCenter(*youngest, q).x, float(q), 1e-4f) << q;
    }
    EXPECT_NEAR(QuadCenter(*farthest, 0).z, 20.0f, 1e-4f);
    EXPECT_NEAR(QuadCenter(*farthest, 1).z, 5.0f, 1e-4f);
    EXPECT_NEAR(QuadCenter(*farthest, 2).z, -3.0f, 1e-4f);
}
TEST_F(ParticleRendererPreparation, NodesCopyThePreparedGeometryAndBatchByStreamMask)
{
    AddRenderer(5);
    ParticleSystemRenderer* custom = AddRenderer(2);
    custom->m_UseCustomVertexStreams = true;
    custom->m_VertexStreamMask = 0x19;
    ParticleSystemRenderer* mesh = AddRenderer(0);
    mesh->m_RenderMode = kParticleRenderMesh;
    Prepare();

    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize(3, true));
    PageBumpAllocator allocator(queue.pages);
    for (uint32_t i = 0; i < 3; ++i)
    {
        queue.GetNode(i) = RenderNode{};
        ASSERT_TRUE(
            InstallParticleNodeData(queue.GetNode(i), allocator, *static_cast<ParticleSystemRenderer*>(renderers[i])));
    }
    EXPECT_EQ(queue.GetNode(0).batchFlags, 1u + (27u << 16));
    EXPECT_EQ(queue.GetNode(1).batchFlags, 1u + (0x19u << 16));
    EXPECT_EQ(queue.GetNode(2).batchFlags, 1u);
    const auto* data = static_cast<const ParticleNodeData*>(queue.GetNode(1).customData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->geometry.particleCount, 2u);
    EXPECT_EQ(data->geometry.stride, 24u);
    EXPECT_EQ(data->geometry.firstVertexByte, custom->GetGeometry().firstVertexByte);
    // The node keeps what it was filled with when the renderer is prepared again.
    custom->GetGeometry().particleCount = 0;
    EXPECT_EQ(data->geometry.particleCount, 2u);
    EXPECT_EQ(queue.GetNode(0).renderCallback, &DrawParticleNode);
    EXPECT_EQ(queue.GetNode(0).renderBatchCallback, &DrawParticleNodeBatch);
}
TEST_F(ParticleRendererPreparation, ABatchDrawsEveryNodeOfOneChunkAtOnceAndNoTrailEntries)
{
    GraphicsCapsInstance()->hasNativeQuads = true;
    AddRenderer(5);
    AddRenderer(3);
    Prepare();
    // Prepared on its own, the third renderer's quads are in a chunk of their own.
    AddRenderer(2);
    PrepareParticleRenderers(renderers.data() + 2, 1, camera, camera->GetWorldToCameraMatrix());

    RenderNodeQueue queue(kMemTempAlloc);
    ASSERT_TRUE(queue.nodes.resize(3, true));
    PageBumpAllocator allocator(queue.pages);
    std::vector<BatchEntry> entries;
    for (uint32_t i = 0; i < 3; ++i)
    {
        queue.GetNode(i) = RenderNode{};
        ASSERT_TRUE(
            InstallParticleNodeData(queue.GetNode(i), allocator, *static_cast<ParticleSystemRenderer*>(renderers[i])));
        entries.push_back(BatchEntry{i, 0});
        entries.push_back(BatchEntry{i, 1});
    }
    const uint32_t channels = (1u << kVertexChannelPosition) | (1u << kVertexChannelColor);
    RecordingDynamicVBO& vbo = device->Dynamic();
    DrawParticleNodes(*device, queue.GetNodes(), entries.data(), uint32_t(entries.size()), &channels);
    ASSERT_EQ(vbo.draws.size(), 2u);
    EXPECT_TRUE(vbo.draws[0].ranged);
    EXPECT_EQ(vbo.draws[0].vertexCount, 20u);
    EXPECT_EQ(vbo.draws[0].indexCount, 30u);
    EXPECT_EQ(vbo.draws[0].topology, kPrimitiveQuads);
    EXPECT_EQ(vbo.draws[1].vertexCount, 8u);
    EXPECT_EQ(vbo.draws[1].record, channels);
}
} // namespace
