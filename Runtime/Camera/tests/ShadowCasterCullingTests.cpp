#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/FrustumPlanes.h"
#include "Runtime/Camera/Culling/SceneCulling.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"
#include "Runtime/Camera/Shadows/ShadowCasterFilter.h"
#include "Runtime/Camera/Shadows/ShadowCasterPlanes.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Camera/tests/PlainRenderer.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/PlaneCulling.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Graphics/Renderer/IntermediateRenderer.h"

using namespace objecttransfertests;

namespace
{
using P = CameraCullingParameters;

// An orthographic box view: x and y within ±10, depth 1 to 100 along -z.
struct BoxView
{
    BoxView()
    {
        worldToClip.MakeOrthographic(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f);
        ExtractFrustumPlanes(worldToClip, planes);
        Matrix4x4f::InvertGeneral(worldToClip, clipToWorld);
    }
    int Build(ShadowCasterLightKind kind, const Vector3f& light, Plane (&out)[kMaxShadowCasterPlanes]) const
    {
        const bool noExclusions[6] = {};
        return BuildShadowCasterPlanes(true, planes, clipToWorld, Vector3f(0.0f, 0.0f, 0.0f), kind, light, out,
                                       noExclusions, 1.0f, 1.0f);
    }

    Matrix4x4f worldToClip;
    Matrix4x4f clipToWorld;
    Plane planes[6];
};

bool HasPlane(const Plane* planes, int count, const Plane& plane)
{
    for (int i = 0; i < count; ++i)
        if (SqrMagnitude(planes[i].m_Normal - plane.m_Normal) < 1e-10f &&
            std::fabs(planes[i].m_Distance - plane.m_Distance) < 1e-5f)
            return true;
    return false;
}

TEST(ShadowCasterPlanesTest, AnEdgeAlongTheLightMakesNoSilhouettePlane)
{
    // Tilted a little towards -x and +y: the left and top planes face the light, the others do not, so
    // the left-bottom and right-top edges (along z) are silhouettes.
    const BoxView view;
    struct Case
    {
        float tilt;
        int planes;
    };
    // Three planes face the light; the near and far caps make four edge planes with the sides; the two
    // side edges only when the light is not along them.
    for (const Case c : {Case{0.0004f, 7}, Case{0.01f, 9}})
    {
        Plane planes[kMaxShadowCasterPlanes];
        const int count = view.Build(kDirectionalCasterLight, Normalize(Vector3f(-c.tilt, c.tilt, -1.0f)), planes);
        EXPECT_EQ(count, c.planes) << c.tilt;
    }
}

TEST(ShadowCasterPlanesTest, APositionalLightNearAPlaneKeepsOrDropsIt)
{
    const BoxView view;
    const Plane& left = view.planes[P::kLeftPlane];
    struct Case
    {
        const char* name;
        float inFront;
        bool leftKept;
        int planes;
    };
    // The light sits at depth 0, behind the near plane, so the near plane is dropped and each usable side
    // plane that faces the light meets it in a silhouette edge; with the left plane dropped too, its edges
    // with its two neighbours and with the far plane are silhouettes instead.
    const Case cases[] = {
        {"well in front", 1.0f, true, 5 + 4},
        {"0.005 in front: kept, unusable", 0.005f, true, 5 + 3},
        {"0.005 behind: moved through the light, unusable", -0.005f, true, 5 + 3},
        {"0.02 behind: dropped", -0.02f, false, 4 + 2 + 3 + 1},
    };
    for (const Case& c : cases)
    {
        const Vector3f light(-10.0f + c.inFront, 0.0f, 0.0f);
        Plane planes[kMaxShadowCasterPlanes];
        const int count = view.Build(kPositionalCasterLight, light, planes);
        EXPECT_EQ(count, c.planes) << c.name;
        bool leftFound = false;
        for (int i = 0; i < count; ++i)
            if (SqrMagnitude(planes[i].m_Normal - left.m_Normal) < 1e-10f)
            {
                leftFound = true;
                EXPECT_GE(planes[i].GetDistanceToPoint(light), -1e-6f) << c.name;
            }
        EXPECT_EQ(leftFound, c.leftKept) << c.name;
        if (c.inFront > 0.0f)
        {
            EXPECT_TRUE(HasPlane(planes, count, left)) << c.name << ": unmoved";
        }
    }
}

// Whatever the light, the part of the view shadows reach lies inside every caster plane, and a positional
// light lies inside them too: a caster plane never cuts off a receiver or the light itself.
TEST(ShadowCasterPlanesTest, TheViewAndThePositionalLightLieInsideEveryPlane)
{
    Matrix4x4f worldToClip;
    worldToClip.MakePerspective(60.0f, 1.5f, 0.5f, 100.0f);
    Plane frustum[6];
    ExtractFrustumPlanes(worldToClip, frustum);
    // The far plane and the far ends of the edges at the shadow distance, 40.
    const float farFactor = 0.4f;
    frustum[P::kFarPlane].m_Distance = 40.0f;
    Matrix4x4f clipToWorld;
    Matrix4x4f::InvertGeneral(worldToClip, clipToWorld);
    Vector3f corners[kFrustumCornerCount];
    GetFrustumCorners(clipToWorld, corners);
    for (int i = 4; i < 8; ++i)
        corners[i] = corners[i] * farFactor;
    const bool noExclusions[6] = {};

    std::mt19937 random(11u);
    std::uniform_real_distribution<float> across(-80.0f, 80.0f);
    for (int trial = 0; trial < 400; ++trial)
    {
        const ShadowCasterLightKind kind = trial % 2 == 0 ? kDirectionalCasterLight : kPositionalCasterLight;
        Vector3f light(across(random), across(random), across(random) - 40.0f);
        if (kind == kDirectionalCasterLight)
            light = Normalize(light);
        Plane planes[kMaxShadowCasterPlanes];
        const int count = BuildShadowCasterPlanes(false, frustum, clipToWorld, Vector3f(0.0f, 0.0f, 0.0f), kind, light,
                                                  planes, noExclusions, 1.0f, farFactor);
        ASSERT_GT(count, 0);
        for (int p = 0; p < count; ++p)
        {
            for (const Vector3f& corner : corners)
                EXPECT_GE(planes[p].GetDistanceToPoint(corner), -1e-3f * Magnitude(corner)) << trial << " " << p;
            if (kind == kPositionalCasterLight)
            {
                EXPECT_GE(planes[p].GetDistanceToPoint(light), -1e-3f * Magnitude(light)) << trial << " " << p;
            }
        }
    }
}

// Shadow data of a camera at the origin looking along -z, shadows reaching 40.
ShadowCullingData ShadowDataAlongMinusZ()
{
    ShadowCullingData data;
    data.position = Vector3f(0.0f, 0.0f, 0.0f);
    data.shadowPlanes[P::kFarPlane] = Plane(Vector3f(0.0f, 0.0f, 1.0f), 40.0f);
    data.nearDistance = 0.0f;
    return data;
}

TEST(ShadowCasterFilterTest, CandidatesCastShadowsOnCasterLayersWithinTheirDistance)
{
    ShadowCullingData data = ShadowDataAlongMinusZ();
    data.layerCullDistances[3] = 20.0f;
    PlainRenderer renderer;
    RendererSceneItem entry;
    entry.renderer = &renderer;
    const AABB near(Vector3f(0.0f, 0.0f, -10.0f), Vector3f(1.0f, 1.0f, 1.0f));
    const AABB far(Vector3f(15.0f, 0.0f, -25.0f), Vector3f(1.0f, 1.0f, 1.0f));
    ShadowCasterFilter filter{&data, false, ~0u};
    EXPECT_TRUE(IsShadowCasterCandidate(filter, entry, near));

    uint16_t& flags = renderer.m_RendererData.rendererFlags;
    const uint16_t castShadows = flags;
    flags = static_cast<uint16_t>(flags & ~RendererData::kCastShadowsMask);
    EXPECT_FALSE(IsShadowCasterCandidate(filter, entry, near)) << "cast-shadows mode 0";
    flags = static_cast<uint16_t>((flags & ~RendererData::kCastShadowsMask) | (3 << RendererData::kCastShadowsShift));
    EXPECT_TRUE(IsShadowCasterCandidate(filter, entry, near)) << "shadows only";
    flags = castShadows;

    renderer.m_RendererData.lightmapIndex = 2;
    EXPECT_TRUE(IsShadowCasterCandidate(filter, entry, near));
    filter.excludeLightmapped = true;
    EXPECT_FALSE(IsShadowCasterCandidate(filter, entry, near)) << "lightmapped, excluded";
    renderer.m_RendererData.lightmapIndex = RendererData::kNoLightmap;
    EXPECT_TRUE(IsShadowCasterCandidate(filter, entry, near));

    entry.layer = 3;
    filter.casterLayerMask = ~(1u << 3);
    EXPECT_FALSE(IsShadowCasterCandidate(filter, entry, near)) << "layer not a caster layer";
    filter.casterLayerMask = ~0u;
    EXPECT_TRUE(IsShadowCasterCandidate(filter, entry, near));
    EXPECT_FALSE(IsShadowCasterCandidate(filter, entry, far)) << "behind the layer's plane at 20";
    data.sphericalLayerCulling = true;
    EXPECT_FALSE(IsShadowCasterCandidate(filter, entry, far)) << "beyond 20 from the camera";
    EXPECT_TRUE(IsShadowCasterCandidate(filter, entry, AABB(Vector3f(15.0f, 0.0f, -12.0f), Vector3f(1, 1, 1))));
    data.layerCullDistances[3] = 0.0f;
    EXPECT_TRUE(IsShadowCasterCandidate(filter, entry, AABB(Vector3f(0.0f, 0.0f, -900.0f), Vector3f(1, 1, 1))))
        << "distance 0 keeps the layer";
    entry.renderer = nullptr;
    EXPECT_FALSE(IsShadowCasterCandidate(filter, entry, near));
}

TEST(ShadowCasterFilterTest, TheShadowRangeIsTheStableSphereOrTheFarPlane)
{
    ShadowCullingData data = ShadowDataAlongMinusZ();
    const Vector3f extent(1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(IsWithinShadowRange(data, AABB(Vector3f(30.0f, 0.0f, -40.5f), extent)));
    EXPECT_FALSE(IsWithinShadowRange(data, AABB(Vector3f(0.0f, 0.0f, -41.5f), extent)));
    data.stableSphereValid = 1;
    data.stableSphereCenter = Vector3f(0.0f, 0.0f, -16.0f);
    data.stableSphereRadius = 24.0f;
    data.stableSphereRadiusSquared = 24.0f * 24.0f;
    EXPECT_FALSE(IsWithinShadowRange(data, AABB(Vector3f(30.0f, 0.0f, -40.5f), extent)));
    EXPECT_TRUE(IsWithinShadowRange(data, AABB(Vector3f(0.0f, 24.5f, -16.0f), extent))) << "box meets the sphere";
    EXPECT_FALSE(IsWithinShadowRange(data, AABB(Vector3f(0.0f, 0.0f, -41.5f), extent)));
}

// The list forms keep the candidates in their order; here every entry casts but the one that does not.
std::vector<int32_t> Kept(VisibleIndexList& list)
{
    return std::vector<int32_t>(list.indices, list.indices + list.count);
}

TEST(ShadowCasterFilterTest, PointLightCastersMeetTheLightsSphere)
{
    ShadowCullingData data = ShadowDataAlongMinusZ();
    PlainRenderer casting;
    PlainRenderer notCasting;
    notCasting.m_RendererData.rendererFlags =
        static_cast<uint16_t>(notCasting.m_RendererData.rendererFlags & ~RendererData::kCastShadowsMask);
    const Vector3f extent(1.0f, 1.0f, 1.0f);
    // Squared distances from the light at (0, 0, -20) to the boxes: 1, 25, 6.25, 0 against a range of 5.
    RendererSceneItem entries[4];
    const AABB bounds[4] = {AABB(Vector3f(0.0f, 0.0f, -22.0f), extent), AABB(Vector3f(0.0f, 0.0f, -26.0f), extent),
                            AABB(Vector3f(0.0f, 3.5f, -20.0f), extent), AABB(Vector3f(0.0f, 0.0f, -20.0f), extent)};
    for (int i = 0; i < 4; ++i)
        entries[i].renderer = i == 3 ? &notCasting : &casting;
    int32_t indices[4] = {0, 1, 2, 3};
    VisibleIndexList list{indices, 4, 4};
    CullPointLightCasters(list, entries, bounds, ShadowCasterFilter{&data, false, ~0u}, Vector3f(0.0f, 0.0f, -20.0f),
                          5.0f);
    EXPECT_EQ(Kept(list), (std::vector<int32_t>{0, 2})) << "a box touching the sphere's surface is out";
}

// A spot light at the origin looking along -z with a 60-degree cone: a rod lying just outside the
// cone's right side has a world box that crosses the cone, so only its own box in its own space keeps
// it out.
TEST(ShadowCasterFilterTest, SpotLightCastersMeetTheConeWithTheirOwnBoxes)
{
    ShadowCullingData data = ShadowDataAlongMinusZ();
    SpotCasterVolume volume;
    volume.view = Matrix4x4f::identity;
    volume.projection.MakePerspective(60.0f, 1.0f, 0.1f, 50.0f);
    ExtractFrustumPlanes(volume.projection, volume.planes);

    PlainRenderer inside;
    inside.m_RendererData.localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    inside.m_RendererData.worldMatrix.MakeTranslation(Vector3f(0.0f, 0.0f, -10.0f));

    // The rod runs along the cone's right edge (0.5, 0, -0.866), one unit outside it at depth 20.
    PlainRenderer rod;
    rod.m_RendererData.localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(10.0f, 0.1f, 0.1f));
    Matrix4x4f& m = rod.m_RendererData.worldMatrix;
    m = Matrix4x4f::identity;
    const float c = std::sqrt(3.0f) * 0.5f;
    m.Get(0, 0) = 0.5f;
    m.Get(2, 0) = -c;
    m.Get(0, 2) = c;
    m.Get(2, 2) = 0.5f;
    m.Get(0, 3) = 20.0f / std::sqrt(3.0f) + c;
    m.Get(2, 3) = -19.5f;
    const Vector3f rodCenter(m.Get(0, 3), 0.0f, m.Get(2, 3));
    const Vector3f rodExtent(10.0f * 0.5f + 0.1f * c, 0.1f, 10.0f * c + 0.1f * 0.5f);

    RendererSceneItem entries[3];
    entries[0].renderer = &inside;
    entries[1].renderer = &rod;
    entries[2].renderer = &inside;
    const AABB bounds[3] = {AABB(Vector3f(0.0f, 0.0f, -10.0f), Vector3f(1.0f, 1.0f, 1.0f)), AABB(rodCenter, rodExtent),
                            AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(1.0f, 1.0f, 1.0f))};
    ASSERT_TRUE(IntersectAABBPlanes(bounds[1], volume.planes, 6)) << "the rod's world box crosses the cone";
    int32_t indices[3] = {0, 1, 2};
    VisibleIndexList list{indices, 3, 3};
    CullSpotLightCasters(list, entries, bounds, ShadowCasterFilter{&data, false, ~0u}, volume);
    EXPECT_EQ(Kept(list), (std::vector<int32_t>{0})) << "the third box is behind the light";
}

// A light that casts shadows, in the orientation and at the place given.
Matrix4x4f LightMatrix(const Vector3f& position, const Vector3f& forward)
{
    const Vector3f z = Normalize(forward);
    const Vector3f helper = std::fabs(z.y) < 0.9f ? Vector3f(0.0f, 1.0f, 0.0f) : Vector3f(1.0f, 0.0f, 0.0f);
    const Vector3f x = Normalize(Cross(helper, z));
    Matrix4x4f m;
    m.MakeBasisAndPosition(position, x, Cross(z, x), z);
    return m;
}

// The output's list takes the light's only reference.
SharedLightData& AddVisibleLight(CameraCullingOutput& output, LightType type, const Vector3f& position,
                                 const Vector3f& forward, int32_t shadowType = 1)
{
    void* memory = TESSALY_MALLOC(kMemDefault, sizeof(SharedLightData));
    SharedLightData& light = *new (memory) SharedLightData(kMemDefault);
    light.m_Type = type;
    light.m_Shadows.m_Type = shadowType;
    light.m_LocalToWorld = LightMatrix(position, forward);
    Matrix4x4f::InvertAffine(light.m_LocalToWorld, light.m_WorldToLocal);
    VisibleLight record;
    record.light = &light;
    record.lightType = type;
    record.isVisible = true;
    record.castsShadows = true;
    output.visibleLights.lights.push_back(record);
    return light;
}

TEST(ShadowIndicesTest, VisibleShadowCastingLightsWithAShadowTypeGetRecordsInOrder)
{
    CameraCullingOutput output;
    struct Case
    {
        bool visible;
        bool castsShadows;
        int32_t shadowType;
        int32_t index;
    };
    const Case cases[] = {
        {true, true, 1, 0}, {true, true, 0, -1}, {false, true, 2, -1}, {true, false, 1, -1}, {true, true, 2, 1}};
    for (const Case& c : cases)
    {
        AddVisibleLight(output, kLightPoint, Vector3f(0, 0, 0), Vector3f(0, 0, 1), c.shadowType);
        output.visibleLights.lights.back().isVisible = c.visible;
        output.visibleLights.lights.back().castsShadows = c.castsShadows;
        output.visibleLights.lights.back().shadowIndex = 7;
    }
    EXPECT_EQ(AssignShadowIndices(output, 0, 3), 1u);
    EXPECT_EQ(AssignShadowIndices(output, 3, 99), 1u) << "the end is clamped to the list";
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(output.visibleLights.lights[i].shadowIndex, cases[i].index) << i;
    ASSERT_EQ(output.shadowedLights.size(), 2u);
    EXPECT_EQ(output.shadowedLights[0].visibleLightIndex, 0);
    EXPECT_EQ(output.shadowedLights[1].visibleLightIndex, 4);
    EXPECT_TRUE(output.shadowedLights[1].casterCullingFence.IsEmpty());
    EXPECT_EQ(output.shadowedLights[1].casters[0].indices, nullptr);
}

// Runs the tests on a queue with the parameter's workers unless the job system already runs.
class WorkerQueueScope
{
public:
    explicit WorkerQueueScope(int workers) : m_Started(!IsJobSystemRunning())
    {
        if (m_Started)
            CreateWorkerJobQueue("Caster Test Jobs", "Caster Worker", workers);
    }
    ~WorkerQueueScope()
    {
        if (m_Started)
            StopJobSystem();
    }
    WorkerQueueScope(const WorkerQueueScope&) = delete;
    WorkerQueueScope& operator=(const WorkerQueueScope&) = delete;

private:
    bool m_Started;
};

// Renderers in random boxes around a camera at the origin, each with its own local box and matrix.
class ShadowCasterCullingTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_Camera->SetFar(100.0f);
        const Matrix4x4f cameraToWorld = m_Camera->GetCameraToWorldMatrix();
        m_Forward = Vector3f(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
    }

    void AddRenderers(std::mt19937& random, int source, size_t count)
    {
        std::uniform_real_distribution<float> across(-60.0f, 60.0f);
        std::uniform_real_distribution<float> extent(0.1f, 3.0f);
        std::uniform_int_distribution<int> small(0, 31);
        for (size_t i = 0; i < count; ++i)
        {
            auto renderer = std::make_unique<PlainRenderer>();
            RendererData& data = renderer->m_RendererData;
            const Vector3f center(across(random), across(random), across(random));
            data.localAABB = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(extent(random), extent(random), extent(random)));
            data.worldMatrix.MakeTranslation(center);
            if (small(random) < 4)
                data.rendererFlags = static_cast<uint16_t>(data.rendererFlags & ~RendererData::kCastShadowsMask);
            if (small(random) < 4)
                data.lightmapIndex = 1;
            RendererSceneItem item;
            item.renderer = small(random) == 0 ? nullptr : renderer.get();
            item.layer = static_cast<uint32_t>(small(random));
            m_Items[source].push_back(item);
            m_Bounds[source].push_back(AABB(center, data.localAABB.m_Extent));
            m_Renderers.push_back(std::move(renderer));
        }
        m_Output.sources[source] = RendererSource{m_Bounds[source].data(), m_Items[source].data(), count};
    }

    void Prepare()
    {
        m_Camera->ComputeCullingParameters(m_Output.parameters);
        m_Output.parameters.rendererSources = m_Output.sources;
        SetupShadowCullData(*m_Camera, nullptr, -1, m_Output.parameters, m_Output.shadowCullData);
    }

    // Every renderer of the source through the same tests, one at a time.
    std::vector<int32_t> BruteForceCasters(const ShadowedLightRecord& record, int source) const
    {
        const SharedLightData& light = *m_Output.visibleLights.lights[size_t(record.visibleLightIndex)].light;
        const CameraCullingParameters& camera = m_Output.parameters;
        const CameraCullingParameters& caster = record.casterParameters;
        const ShadowCasterFilter filter{&m_Output.shadowCullData,
                                        light.m_BakedIndex >= 0 && light.m_Lightmapping == kLightmappingRealtime &&
                                            camera.lightmappedScene,
                                        light.m_CullingMask.m_Bits & m_Camera->m_CullingMask.m_Bits};
        Matrix4x4f spot;
        spot.MakePerspectiveCotan(light.m_SpotCotangent, 1e-4f, light.m_Range);
        Matrix4x4f flip;
        flip.MakeScale(Vector3f(1.0f, 1.0f, -1.0f));
        spot.MultiplyInPlace(flip).MultiplyInPlace(light.m_WorldToLocal);
        Plane spotPlanes[6];
        ExtractFrustumPlanes(spot, spotPlanes);
        std::vector<int32_t> expected;
        for (size_t i = 0; i < m_Items[source].size(); ++i)
        {
            const RendererSceneItem& item = m_Items[source][i];
            const AABB& box = m_Bounds[source][i];
            if (!IntersectAABBPlanes(box, caster.cullingPlanes, caster.cullingPlaneCount) ||
                !IsEntryCullable(item, camera) || !IsWithinLayerCullDistance(item, box, camera) ||
                !IsShadowCasterCandidate(filter, item, box))
                continue;
            if (light.m_Type == kLightPoint &&
                SqrDistancePointAABB(light.m_LocalToWorld.GetPosition(), box) >= light.m_Range * light.m_Range)
                continue;
            if (light.m_Type == kLightSpot)
            {
                Matrix4x4f local = spot;
                local.MultiplyInPlace(item.renderer->m_RendererData.worldMatrix);
                Plane localPlanes[6];
                ExtractFrustumPlanes(local, localPlanes);
                if (!IntersectAABBPlanes(box, spotPlanes, 6) ||
                    !IntersectAABBPlanes(item.renderer->m_RendererData.localAABB, localPlanes, 6))
                    continue;
            }
            expected.push_back(static_cast<int32_t>(i));
        }
        return expected;
    }

    Vector3f m_Forward;
    CameraCullingOutput m_Output;
    std::vector<std::unique_ptr<PlainRenderer>> m_Renderers;
    std::vector<RendererSceneItem> m_Items[kRendererSourceCount];
    std::vector<AABB> m_Bounds[kRendererSourceCount];
};

class ShadowCasterJobsTest : public ShadowCasterCullingTest, public testing::WithParamInterface<int>
{
};

TEST_P(ShadowCasterJobsTest, CasterListsEqualABruteForceLoop)
{
    WorkerQueueScope queue(GetParam());
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    AddRenderers(random, kDynamicSceneRenderers, 20000);
    AddRenderers(random, kCameraIntermediateRenderers, 700);
    m_Camera->m_CullingMask.m_Bits = ~(1u << 7);
    m_Camera->m_LayerCullDistances[4] = 30.0f;
    Prepare();
    m_Output.parameters.lightmappedScene = true;

    const Vector3f up(0.0f, 1.0f, 0.0f);
    SharedLightData& sun = AddVisibleLight(m_Output, kLightDirectional, Vector3f(0, 0, 0), Vector3f(0.3f, -1.0f, 0.2f));
    sun.m_BakedIndex = 0;
    sun.m_Lightmapping = kLightmappingRealtime;
    AddVisibleLight(m_Output, kLightDirectional, Vector3f(0, 0, 0), Vector3f(-1.0f, -0.2f, 0.5f), 2)
        .m_CullingMask.m_Bits = 0x0000FFFFu;
    struct Local
    {
        LightType type;
        Vector3f position;
        Vector3f forward;
        float range;
    };
    const Local locals[] = {
        {kLightSpot, m_Forward * 20.0f + up * 5.0f, -up, 15.0f},
        {kLightSpot, m_Forward * -15.0f + up * 5.0f, m_Forward, 40.0f},
        {kLightPoint, m_Forward * 10.0f, m_Forward, 8.0f},
        {kLightPoint, m_Forward * 10.0f + up * 40.0f, m_Forward, 45.0f},
    };
    for (const Local& l : locals)
    {
        SharedLightData& light = AddVisibleLight(m_Output, l.type, l.position, l.forward);
        light.m_Range = l.range;
        light.m_SpotCotangent = 1.7320508f;
    }
    m_Output.visibleLights.directionalCount = 2;

    ASSERT_EQ(AssignShadowIndices(m_Output, 0, 2), 2u);
    ScheduleShadowCasterCulling(2, m_Output);
    ASSERT_EQ(AssignShadowIndices(m_Output, 2, 6), 4u);
    ScheduleLocalShadowCasterCulling(2, 6, m_Output);
    m_Output.WaitForJobs();

    const char* names[] = {"sun", "second sun", "spot in view", "spot behind", "point in view", "point above"};
    for (size_t r = 0; r < m_Output.shadowedLights.size(); ++r)
    {
        const ShadowedLightRecord& record = m_Output.shadowedLights[r];
        size_t outsideTheView = 0;
        for (int k = 0; k < kRendererSourceCount; ++k)
        {
            const VisibleIndexList& list = record.casters[k];
            const std::vector<int32_t> actual(list.indices, list.indices + list.count);
            EXPECT_EQ(actual, BruteForceCasters(record, k)) << names[r] << " source " << k;
            for (int32_t i : actual)
                if (!IntersectAABBPlanes(m_Bounds[k][size_t(i)], m_Output.parameters.cullingPlanes, 6))
                    ++outsideTheView;
        }
        EXPECT_GT(record.casters[kDynamicSceneRenderers].count, 0u) << names[r];
        EXPECT_LT(record.casters[kDynamicSceneRenderers].count, 20000u / 2) << names[r];
        if (r < 2)
        {
            EXPECT_GT(outsideTheView, 0u) << names[r] << ": casters outside the view throw shadows into it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, ShadowCasterJobsTest, testing::Values(1, 4, 16));

TEST_F(ShadowCasterCullingTest, ALightWithoutRenderersGetsNoJobGroup)
{
    WorkerQueueScope queue(4);
    Prepare();
    AddVisibleLight(m_Output, kLightDirectional, Vector3f(0, 0, 0), Vector3f(0.0f, -1.0f, 0.2f));
    m_Output.visibleLights.directionalCount = 1;
    ASSERT_EQ(AssignShadowIndices(m_Output, 0, 1), 1u);
    ScheduleShadowCasterCulling(1, m_Output);
    EXPECT_TRUE(m_Output.shadowedLights[0].casterCullingFence.IsEmpty());
    for (const VisibleIndexList& list : m_Output.shadowedLights[0].casters)
        EXPECT_EQ(list.indices, nullptr);

    std::mt19937 random(3u);
    AddRenderers(random, kStaticSceneRenderers, 50);
    ScheduleShadowCasterCulling(1, m_Output);
    EXPECT_FALSE(m_Output.shadowedLights[0].casterCullingFence.IsEmpty()) << "one group for the light";
}

TEST_F(ShadowCasterCullingTest, CountsBeyondTheRecordsAndThePathWithoutShadowsScheduleNothingMore)
{
    std::mt19937 random(5u);
    AddRenderers(random, kStaticSceneRenderers, 500);
    Prepare();
    AddVisibleLight(m_Output, kLightDirectional, Vector3f(0, 0, 0), Vector3f(0.0f, -1.0f, 0.2f));
    ASSERT_EQ(AssignShadowIndices(m_Output, 0, 1), 1u);
    m_Output.renderingPath = kRenderPathVertexLit;
    ScheduleShadowCasterCulling(1, m_Output);
    EXPECT_EQ(m_Output.shadowedLights[0].casters[kStaticSceneRenderers].indices, nullptr) << "vertex-lit";
    m_Output.renderingPath = kRenderPathForward;
    ScheduleShadowCasterCulling(5, m_Output);
    ScheduleLocalShadowCasterCulling(3, 9, m_Output);
    m_Output.WaitForJobs();
    EXPECT_NE(m_Output.shadowedLights[0].casters[kStaticSceneRenderers].indices, nullptr);
}

TEST_F(ShadowCasterCullingTest, SetupFollowsTheCamera)
{
    Prepare();
    const ShadowCullingData& data = m_Output.shadowCullData;
    ExpectNear(data.viewDirection, m_Forward, 1e-5f);
    EXPECT_FLOAT_EQ(data.shadowDistance, m_Camera->GetShadowDistance().shadowDistance);
    EXPECT_NEAR(data.projectionNear, m_Camera->GetNear(), 1e-3f);
    EXPECT_NEAR(data.projectionFar, 100.0f, 0.1f);
    EXPECT_TRUE(data.shadowWorldToClip.ApproximatelyEqual(data.worldToClip, 1e-6f)) << "a plain frustum";
    EXPECT_EQ(data.sceneCullingData, &m_Output.parameters);
    const Plane& far = data.shadowPlanes[P::kFarPlane];
    EXPECT_NEAR(far.GetDistanceToPoint(m_Forward * data.shadowDistance), 0.0f, 1e-3f);
    EXPECT_NEAR(data.viewPlanes[P::kFarPlane].GetDistanceToPoint(m_Forward * 100.0f), 0.0f, 1e-3f);
    if (data.stableSphereValid != 0)
    {
        // 60 degrees: c = 0.4 × 2/3.
        const float c = 0.4f * (1.0f - 60.0f / 180.0f);
        ExpectNear(data.stableSphereCenter, m_Forward * (c * data.shadowDistance), 1e-4f);
        EXPECT_NEAR(data.stableSphereRadius, (1.0f - c) * data.shadowDistance, 1e-4f);
    }

    // An oblique projection set by script is not a plain frustum: shadows use the standard one.
    Matrix4x4f oblique = m_Camera->GetProjectionMatrix();
    oblique.Get(2, 0) = 0.3f;
    m_Camera->SetProjectionMatrix(oblique);
    Prepare();
    EXPECT_FALSE(data.shadowWorldToClip.ApproximatelyEqual(data.worldToClip, 1e-3f));
    Matrix4x4f standard = m_Camera->CalculateProjectionWithClipPlanes(
        m_Camera->GetNear(), m_Camera->GetFar(), m_Camera->GetFieldOfView(), m_Camera->GetAspect());
    standard.MultiplyInPlace(m_Camera->GetWorldToCameraMatrix());
    EXPECT_TRUE(data.shadowWorldToClip.ApproximatelyEqual(standard, 1e-5f));
}

std::vector<BaseRenderer*> s_CallbackRenderers;
Matrix4x4f s_CallbackMatrix;
int s_CallbackCalls = 0;

void RecordCasterCallback(BaseRenderer* const* renderers, size_t count, Camera*, const Matrix4x4f& matrix)
{
    ++s_CallbackCalls;
    s_CallbackRenderers.assign(renderers, renderers + count);
    s_CallbackMatrix = matrix;
}

TEST(ShadowCasterCallbacksTest, EachTypeWithCallbacksGetsItsCastersOnceWithTheLightMatrix)
{
    PlainRenderer renderers[3];
    RendererSceneItem items[3];
    AABB bounds[3] = {};
    for (int i = 0; i < 3; ++i)
        items[i].renderer = &renderers[i];
    CameraCullingParameters parameters;
    RendererSource sources[kRendererSourceCount];
    sources[kStaticSceneRenderers] = RendererSource{bounds, items, 2};
    sources[kDynamicSceneRenderers] = RendererSource{bounds + 2, items + 2, 1};
    parameters.rendererSources = sources;
    ShadowCullingData data;
    data.sceneCullingData = &parameters;
    int32_t staticCasters[] = {1};
    int32_t dynamicCasters[] = {0};
    VisibleIndexList casters[kRendererSourceCount];
    casters[kStaticSceneRenderers] = VisibleIndexList{staticCasters, 1, 1};
    casters[kDynamicSceneRenderers] = VisibleIndexList{dynamicCasters, 1, 1};
    SharedLightData light(kMemDefault);
    light.m_WorldToLocal.MakeTranslation(Vector3f(1.0f, 2.0f, 3.0f));

    s_CallbackCalls = 0;
    InvokeShadowCasterCallbacks(casters, data, light);
    EXPECT_EQ(s_CallbackCalls, 0);
    VisibleRenderersCallbackList& list = EngineCallbacks::Get().visibleRenderersOfType[renderers[0].GetRendererType()];
    list.Register(&RecordCasterCallback);
    InvokeShadowCasterCallbacks(casters, data, light);
    list.Unregister(&RecordCasterCallback);
    EXPECT_EQ(s_CallbackCalls, 1);
    EXPECT_EQ(s_CallbackRenderers, (std::vector<BaseRenderer*>{&renderers[1], &renderers[2]}));
    EXPECT_TRUE(s_CallbackMatrix.ApproximatelyEqual(light.m_WorldToLocal, 0.0f));
}

using CameraShadowCullingTest = ShadowCasterCullingTest;

TEST_F(CameraShadowCullingTest, CullingTheCameraCullsItsShadowedLightsCasters)
{
    Light& component = *ProduceNew<Light>();
    component.ResetToDefaults();
    component.RegisterWithManagers();
    SharedLightData& d = component.GetWritableSharedData();
    d.m_Type = kLightDirectional;
    d.m_Shadows.m_Type = 1;
    d.m_LocalToWorld = LightMatrix(Vector3f(0, 0, 0), Vector3f(0.2f, -1.0f, 0.1f));
    component.Refresh();
    auto* renderer = new IntermediateRenderer(IntermediateRenderer::kCanvasBatchRendererType);
    Matrix4x4f matrix;
    matrix.MakeTranslation(m_Forward * 10.0f);
    renderer->Initialize(matrix, AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0, 0, 1, true);
    m_Camera->GetIntermediateRenderers().Add(renderer);
    {
        CameraCullingOutput output;
        m_Camera->Cull(output, 0);
        ASSERT_TRUE(output.isCulled);
        ASSERT_EQ(output.visibleLights.lights.size(), 1u);
        EXPECT_EQ(output.visibleLights.lights[0].shadowIndex, 0);
        ASSERT_EQ(output.shadowedLights.size(), 1u);
        output.WaitForJobs();
        EXPECT_EQ(output.shadowedLights[0].casters[kCameraIntermediateRenderers].count, 1u);
        EXPECT_EQ(output.shadowCullData.sceneCullingData, &output.parameters);
    }
    m_Camera->GetIntermediateRenderers().Truncate(0);
    component.UnregisterFromManagers();
    Object::DestroyAndFree(&component);
}
} // namespace
