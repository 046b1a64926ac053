#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Camera/tests/PlainRenderer.h"
#include "Runtime/Camera/tests/WillRenderTestRenderer.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"
#include "Runtime/Graphics/Renderer/RendererScene.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
using CameraCullingTest = CameraTest;

// In front of the camera at the given depth and sideways offset.
AABB BoxInFront(const Camera& camera, float depth, float side = 0.0f)
{
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f forward(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    const Vector3f right(cameraToWorld.Get(0, 0), cameraToWorld.Get(1, 0), cameraToWorld.Get(2, 0));
    return AABB(forward * depth + right * side, Vector3f(0.25f, 0.25f, 0.25f));
}

TEST_F(CameraCullingTest, LayerDistancesCullAtTheirPlaneOrDistance)
{
    m_Camera->SetFar(100.0f);
    RendererSceneItem entry;
    PlainRenderer renderer;
    entry.renderer = &renderer;
    entry.layer = 3;

    CameraCullingParameters parameters;
    m_Camera->ComputeCullingParameters(parameters);
    EXPECT_EQ(parameters.cullingPlaneCount, 6);
    EXPECT_EQ(parameters.layerCullMode, kLayerCullPlanar);
    EXPECT_TRUE(IntersectAABBPlanes(BoxInFront(*m_Camera, 99.0f), parameters.cullingPlanes, 6));
    EXPECT_FALSE(IntersectAABBPlanes(BoxInFront(*m_Camera, 101.0f), parameters.cullingPlanes, 6));
    EXPECT_FALSE(IntersectAABBPlanes(BoxInFront(*m_Camera, -2.0f), parameters.cullingPlanes, 6)) << "behind";
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 99.0f), parameters)) << "0: the far plane";
    EXPECT_FALSE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 101.0f), parameters));

    m_Camera->m_LayerCullDistances[3] = 50.0f;
    m_Camera->ComputeCullingParameters(parameters);
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 49.0f), parameters));
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 45.0f, 30.0f), parameters)) << "planar";
    EXPECT_FALSE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 51.0f), parameters));

    m_Camera->m_LayerCullSpherical = true;
    m_Camera->ComputeCullingParameters(parameters);
    EXPECT_EQ(parameters.layerCullMode, kLayerCullSpherical);
    EXPECT_TRUE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 49.0f), parameters));
    EXPECT_FALSE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 45.0f, 30.0f), parameters)) << "spherical";
    EXPECT_FALSE(IsWithinLayerCullDistance(entry, BoxInFront(*m_Camera, 51.0f), parameters));
}

TEST_F(CameraCullingTest, AnExplicitViewKeepsTheMatrixPlanes)
{
    m_Camera->SetFar(100.0f);
    Matrix4x4f view = m_Camera->GetWorldToCameraMatrix();
    m_Camera->SetWorldToCameraMatrix(view);
    Plane planes[6];
    float farBase = 0.0f;
    m_Camera->ComputeFrustumPlanes(planes, m_Camera->GetCullingMatrix(), farBase, false, 60.0f);
    EXPECT_FLOAT_EQ(farBase, 40.0f);
    EXPECT_NEAR(planes[CameraCullingParameters::kFarPlane].GetDistanceToPoint(BoxInFront(*m_Camera, 100.0f).m_Center),
                0.0f, 0.01f);
}

// Random boxes over random layers, masks, LOD groups and layer distances in two sources.
class CameraVisibilityJobsTest : public CameraTest, public testing::WithParamInterface<int>
{
};

TEST_P(CameraVisibilityJobsTest, VisibleListsEqualABruteForceLoop)
{
    const bool running = IsJobSystemRunning();
    if (!running)
        CreateWorkerJobQueue("Culling Test Jobs", "Culling Worker", GetParam());
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<float> across(-60.0f, 60.0f);
    std::uniform_real_distribution<float> extent(0.1f, 4.0f);
    std::uniform_real_distribution<float> distance(1.0f, 120.0f);
    std::uniform_int_distribution<int> small(0, 31);
    PlainRenderer renderer;
    const uint8_t levels[4] = {0, 0b01, 0b10, 0b11};
    const uint8_t* lodData[1] = {levels};

    m_Camera->SetFar(100.0f);
    m_Camera->m_CullingMask.m_Bits = static_cast<uint32_t>(random()) | 1u;
    for (float& layerDistance : m_Camera->m_LayerCullDistances)
        layerDistance = small(random) < 8 ? 0.0f : distance(random);
    m_Camera->m_LayerCullSpherical = GetParam() == 4;

    constexpr size_t kCounts[2] = {20000, 700};
    std::vector<RendererSceneItem> items[2];
    std::vector<AABB> bounds[2];
    for (int s = 0; s < 2; ++s)
        for (size_t i = 0; i < kCounts[s]; ++i)
        {
            RendererSceneItem item;
            item.renderer = small(random) == 0 ? nullptr : &renderer;
            item.layer = static_cast<uint32_t>(small(random));
            item.lodGroupIndex = static_cast<uint16_t>(small(random) & 3);
            item.lodMask = 1u << (small(random) & 1);
            items[s].push_back(item);
            bounds[s].push_back(AABB(BoxInFront(*m_Camera, across(random) + 50.0f, across(random)).m_Center,
                                     Vector3f(extent(random), extent(random), extent(random))));
        }

    CameraCullingOutput output;
    const int sources[2] = {kDynamicSceneRenderers, kCameraIntermediateRenderers};
    // Culls source s's items into the output's slot, as the cull of a camera does.
    const auto cull = [&](const int(&slotSources)[2])
    {
        m_Camera->ComputeCullingParameters(output.parameters);
        output.parameters.lodVisibility = LodVisibility{lodData, 1};
        for (int k = 0; k < 2; ++k)
        {
            const int s = slotSources[k];
            output.sources[sources[k]] = RendererSource{bounds[s].data(), items[s].data(), kCounts[s]};
        }
        ASSERT_TRUE(ScheduleVisibilityJobs(output));
        output.WaitForJobs();
    };
    const auto expectBruteForce = [&](int slot, int s)
    {
        std::vector<int32_t> expected;
        for (size_t i = 0; i < kCounts[s]; ++i)
            if (IsEntryCullable(items[s][i], output.parameters) &&
                IntersectAABBPlanes(bounds[s][i], output.parameters.cullingPlanes, 6) &&
                IsWithinLayerCullDistance(items[s][i], bounds[s][i], output.parameters))
                expected.push_back(static_cast<int32_t>(i));
        const VisibleIndexList& list = output.visibleIndices[sources[slot]];
        EXPECT_GE(list.capacity, kCounts[s]);
        EXPECT_EQ(std::vector<int32_t>(list.indices, list.indices + list.count), expected) << "source " << s;
        EXPECT_GT(expected.size(), 10u);
    };
    ASSERT_NO_FATAL_FAILURE(cull({0, 1}));
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ(output.visibleIndices[sources[s]].capacity, kCounts[s]);
        expectBruteForce(s, s);
    }
    EXPECT_EQ(output.visibleIndices[kStaticSceneRenderers].count, 0u);

    // A cleared output culls into the lists it kept: the few items in the large list must be culled by
    // their own count, the many find a list large enough.
    output.Clear();
    ASSERT_NO_FATAL_FAILURE(cull({1, 0}));
    if (!running)
        StopJobSystem();
    expectBruteForce(0, 1);
    expectBruteForce(1, 0);
}

INSTANTIATE_TEST_SUITE_P(Workers, CameraVisibilityJobsTest, testing::Values(1, 4, 16));
} // namespace

namespace
{
// What the camera's pre-cull message and the renderers' will-render message do in the tests that set them.
std::function<void(Camera&)> s_OnPreCull;
std::function<void()> s_OnWillRender;

void HandlePreCull(Object* receiver, int32_t, MessageData*)
{
    if (s_OnPreCull)
        s_OnPreCull(*static_cast<Camera*>(receiver));
}

void HandleWillRender(Object* receiver, int32_t, MessageData*)
{
    auto& renderer = *static_cast<WillRenderTestRenderer*>(receiver);
    ++renderer.willRenderCalls;
    if (GetRendererScene() == nullptr || !GetRendererScene()->IsRendering())
        ++renderer.callsOutsideRendering;
    if (s_OnWillRender)
        s_OnWillRender();
}

class CameraCullTest : public CameraTest
{
protected:
    static void SetUpTestSuite()
    {
        MessageRegistry& registry = GetMessageRegistry();
        registry.RegisterHandler(*Camera::GetStaticTypeRecord(), kOnPreCull, &HandlePreCull, nullptr);
        registry.RegisterHandler(*WillRenderTestRenderer::GetStaticTypeRecord(), kOnWillRenderObject, &HandleWillRender,
                                 nullptr);
        registry.BuildSupportMatrix();
    }
    static void TearDownTestSuite()
    {
        MessageRegistry& registry = GetMessageRegistry();
        registry.RegisterHandler(*Camera::GetStaticTypeRecord(), kOnPreCull, nullptr, nullptr);
        registry.RegisterHandler(*WillRenderTestRenderer::GetStaticTypeRecord(), kOnWillRenderObject, nullptr, nullptr);
        registry.BuildSupportMatrix();
    }
    void TearDown() override
    {
        s_OnPreCull = nullptr;
        s_OnWillRender = nullptr;
        CameraTest::TearDown();
    }
};

TEST_F(CameraCullTest, CullingTheCameraFromItsPreCullIsRefused)
{
    int calls = 0;
    s_OnPreCull = [&](Camera& camera)
    {
        ++calls;
        EXPECT_TRUE(camera.IsCulling());
        CameraCullingOutput inner;
        camera.Cull(inner, 0);
        EXPECT_FALSE(inner.isCulled);
    };
    LogCapture log;
    CameraCullingOutput output;
    m_Camera->Cull(output, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("Recursive culling with the same camera is not possible."), 1);
    EXPECT_TRUE(output.isCulled);
    EXPECT_FALSE(m_Camera->IsCulling());
}

TEST_F(CameraCullTest, ACameraDisabledInItsPreCullIsCulledOnlyWhenForced)
{
    s_OnPreCull = [](Camera& camera) { camera.SetEnabled(false); };
    CameraCullingOutput output;
    m_Camera->Cull(output, 0);
    EXPECT_FALSE(output.isCulled);
    CameraCullingOutput forced;
    m_Camera->Cull(forced, CullingRequest::kForce);
    EXPECT_TRUE(forced.isCulled);
}

// The tag names its shader tag; a missing or empty one, or no shader at all, means no replacement.
TEST_F(CameraCullTest, ACullWithReplacementCarriesItAndCullsADisabledCamera)
{
    auto* shader =
        static_cast<Shader*>(Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    const int32_t renderType = ShaderTagRegistry::GetOrRegister("RenderType");
    struct Case
    {
        Shader* shader;
        const char* tag;
        int32_t expectedTag;
    };
    const Case cases[] = {
        {shader, "RenderType", renderType}, {shader, "", -1}, {shader, nullptr, -1}, {nullptr, "RenderType", -1}};
    m_Camera->SetEnabled(false);
    for (const Case& c : cases)
    {
        CameraCullingOutput output;
        m_Camera->CullWithReplacement(c.shader, c.tag, output);
        ASSERT_TRUE(output.isCulled);
        EXPECT_EQ(output.replacementShader, c.shader);
        EXPECT_EQ(output.replacementTag, c.expectedTag);
        EXPECT_EQ(output.shadowCullData.replacementShader, c.shader) << "shadow casters draw with it too";
        EXPECT_EQ(output.shadowCullData.replacementTag, c.expectedTag);
    }
    CameraCullingOutput plain;
    m_Camera->Cull(plain, 0);
    EXPECT_FALSE(plain.isCulled);
    Object::DestroyAndFree(shader);
}

TEST_F(CameraCullTest, TheCameraCullsItsOwnIntermediateRenderers)
{
    m_Camera->SetFar(100.0f);
    for (float depth : {10.0f, 150.0f, 50.0f})
    {
        auto* renderer = new IntermediateRenderer(IntermediateRenderer::kCanvasBatchRendererType);
        const AABB box = BoxInFront(*m_Camera, depth);
        Matrix4x4f matrix = Matrix4x4f::identity;
        matrix.MakeTranslation(box.m_Center);
        renderer->Initialize(matrix, AABB(Vector3f(0, 0, 0), box.m_Extent), 0, 0, 0, false);
        m_Camera->GetIntermediateRenderers().Add(renderer);
    }
    CameraCullingOutput output;
    m_Camera->Cull(output, 0);
    ASSERT_TRUE(output.isCulled);
    const VisibleIndexList& list = output.visibleIndices[kCameraIntermediateRenderers];
    EXPECT_EQ(std::vector<int32_t>(list.indices, list.indices + list.count), (std::vector<int32_t>{0, 2}));
    m_Camera->GetIntermediateRenderers().Truncate(0);
}
} // namespace

namespace
{
// Without materials: the camera tests have no default material to stand in for one.
class UnlitIntermediateRenderer : public IntermediateRenderer
{
public:
    UnlitIntermediateRenderer() : IntermediateRenderer(kCanvasBatchRendererType) {}
    int GetMaterialCount() const override { return 0; }
};

TEST_F(CameraCullTest, TheSharedSceneIsBuiltOnceAndOutlivesTheOutput)
{
    m_Camera->SetFar(100.0f);
    auto* renderer = new UnlitIntermediateRenderer();
    const AABB box = BoxInFront(*m_Camera, 10.0f);
    Matrix4x4f matrix = Matrix4x4f::identity;
    matrix.MakeTranslation(box.m_Center);
    renderer->Initialize(matrix, AABB(Vector3f(0, 0, 0), box.m_Extent), 0, 0, 0, false);
    m_Camera->GetIntermediateRenderers().Add(renderer);

    SharedRendererScene* kept = nullptr;
    {
        CameraCullingOutput output;
        m_Camera->Cull(output, 0);
        SharedRendererScene* scene = output.GetOrCreateSharedScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->visibleNodes.GetNodeCount(), 1u);
        EXPECT_EQ(scene->visibleNodes.GetNode(0).renderer, renderer);
        EXPECT_EQ(scene->commandBufferNodes.GetNodeCount(), 0u);

        // A second call copies nothing, even with the lists changed since.
        output.visibleIndices[kCameraIntermediateRenderers].count = 0;
        EXPECT_EQ(output.GetOrCreateSharedScene(), scene);
        EXPECT_EQ(scene->visibleNodes.GetNodeCount(), 1u);
        scene->AddReference();
        kept = scene;
    }
    EXPECT_EQ(kept->GetRefCount(), 1) << "a loop's reference outlives the culling output";
    EXPECT_EQ(kept->visibleNodes.GetNode(0).layer, 0u);
    kept->DropReference(kMemTempJobAlloc);
    m_Camera->GetIntermediateRenderers().Truncate(0);
}
} // namespace

namespace
{
TEST_F(CameraCullTest, OnWillRenderObjectGoesOnceToEveryVisibleRendererThatAsksInsideTheRenderingBracket)
{
    m_Camera->SetFar(100.0f);
    CreateRendererScene();
    RendererScene& scene = *GetRendererScene();
    struct Placed
    {
        float depth;
        bool asks;
    };
    const Placed placed[] = {{10.0f, true}, {150.0f, true}, {20.0f, false}, {30.0f, true}};
    std::vector<GameObject*> objects;
    std::vector<WillRenderTestRenderer*> renderers;
    for (const Placed& p : placed)
    {
        GameObject* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        auto* renderer = static_cast<WillRenderTestRenderer*>(
            Object::Produce(WillRenderTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*renderer);
        renderer->m_RendererData.worldAABB = BoxInFront(*m_Camera, p.depth);
        renderer->transformDirty = renderer->boundsDirty = false;
        const int32_t handle = scene.AddRenderer(renderer);
        scene.SetWillRenderObject(handle, p.asks);
        objects.push_back(gameObject);
        renderers.push_back(renderer);
    }

    CameraCullingOutput output;
    m_Camera->Cull(output, 0);
    ASSERT_TRUE(output.isCulled);
    EXPECT_EQ(output.visibleIndices[kDynamicSceneRenderers].count, 3u);
    EXPECT_EQ(output.willRenderObject.size(), 2u);
    const int expected[] = {1, 0, 0, 1};
    for (size_t i = 0; i < renderers.size(); ++i)
    {
        EXPECT_EQ(renderers[i]->willRenderCalls, expected[i]) << i;
        EXPECT_EQ(renderers[i]->callsOutsideRendering, 0) << i;
    }
    EXPECT_FALSE(scene.IsRendering());

    DestroyRendererScene();
    for (GameObject* gameObject : objects)
        DestroyGameObjectHierarchy(*gameObject);
}
} // namespace

namespace
{
// OnWillRenderObject runs while the camera culls: a script that culls the camera again is refused.
TEST_F(CameraCullTest, CullingTheCameraFromOnWillRenderObjectIsRefused)
{
    m_Camera->SetFar(100.0f);
    CreateRendererScene();
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    auto* renderer = static_cast<WillRenderTestRenderer*>(
        Object::Produce(WillRenderTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*renderer);
    renderer->m_RendererData.worldAABB = BoxInFront(*m_Camera, 10.0f);
    renderer->transformDirty = renderer->boundsDirty = false;
    GetRendererScene()->SetWillRenderObject(GetRendererScene()->AddRenderer(renderer), true);

    bool innerCulled = true;
    s_OnWillRender = [&]
    {
        CameraCullingOutput inner;
        m_Camera->Cull(inner, 0);
        innerCulled = inner.isCulled;
    };
    LogCapture log;
    CameraCullingOutput output;
    m_Camera->Cull(output, 0);
    EXPECT_EQ(log.Count("Recursive culling with the same camera is not possible."), 1);
    EXPECT_FALSE(innerCulled);
    EXPECT_TRUE(output.isCulled);
    EXPECT_EQ(renderer->willRenderCalls, 1);
    EXPECT_FALSE(m_Camera->IsCulling());

    DestroyRendererScene();
    DestroyGameObjectHierarchy(*gameObject);
}
} // namespace
