#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culling/CameraCullingOutput.h"
#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/Culling/SharedRendererScene.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/LightAttenuation.h"
#include "Runtime/Camera/Lighting/LightCulling.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"

using namespace objecttransfertests;

namespace
{
constexpr float kHalfSize = 10.0f;

// A box-shaped view: x and y within ±10, z from -20 (the camera) to 80, seen orthographically along +z.
class LightCullingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const Plane planes[6] = {
            Plane(Vector3f(1.0f, 0.0f, 0.0f), kHalfSize),    Plane(Vector3f(-1.0f, 0.0f, 0.0f), kHalfSize),
            Plane(Vector3f(0.0f, 1.0f, 0.0f), kHalfSize),    Plane(Vector3f(0.0f, -1.0f, 0.0f), kHalfSize),
            Plane(Vector3f(0.0f, 0.0f, 1.0f), 20.0f - 0.3f), Plane(Vector3f(0.0f, 0.0f, -1.0f), 80.0f),
        };
        m_Parameters.SetCullingPlanes(planes, 6);
        m_Camera.position = Vector3f(0.0f, 0.0f, -20.0f);
        m_Camera.farClip = 100.0f;
        m_Camera.shadowDistance = 50.0f;
        Matrix4x4f& m = m_Camera.worldToClip;
        m.MakeIdentity();
        m.Get(0, 0) = 1.0f / kHalfSize;
        m.Get(1, 1) = 1.0f / kHalfSize;
        m.Get(2, 2) = 0.01f;
    }
    void TearDown() override
    {
        m_List.Clear();
        for (Light* light : m_Lights)
        {
            light->UnregisterFromManagers();
            Object::DestroyAndFree(light);
        }
    }

    // An unregistered light stays out of the registry: only a provider lists it.
    Light& AddLight(LightType type, const Vector3f& position, float range = 1.0f, bool registered = true)
    {
        Light& light = *ProduceNew<Light>();
        m_Lights.push_back(&light);
        light.ResetToDefaults();
        if (registered)
            light.RegisterWithManagers();
        SharedLightData& d = light.GetWritableSharedData();
        d.m_Type = type;
        d.m_Range = range;
        d.m_LocalToWorld.MakeIdentity();
        d.m_LocalToWorld.Get(0, 3) = position.x;
        d.m_LocalToWorld.Get(1, 3) = position.y;
        d.m_LocalToWorld.Get(2, 3) = position.z;
        light.Refresh();
        return light;
    }

    void Cull(int workers = 1) { CullLights(m_Output, m_Camera, workers); }

    CameraCullingOutput m_Output;
    CameraCullingParameters& m_Parameters = m_Output.parameters;
    LightCullingCamera m_Camera;
    VisibleLightList& m_List = m_Output.visibleLights;
    std::vector<Light*> m_Lights;
};

TEST_F(LightCullingTest, LightsNearTheViewAreListedOffScreenWithAFade)
{
    struct Case
    {
        float outside;
        bool listed;
        bool offscreen;
        float fade;
    };
    // Distances of the centre beyond the right plane, in radii.
    const Case cases[] = {{0.5f, true, false, 1.0f}, {1.5f, true, true, 0.5f}, {2.0f, false, false, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.outside);
        AddLight(kLightPoint, Vector3f(kHalfSize + 2.0f * c.outside, 0.0f, 0.0f), 2.0f);
        Cull();
        ASSERT_EQ(m_List.lights.size(), c.listed ? 1u : 0u);
        if (c.listed)
        {
            EXPECT_EQ(m_List.lights[0].isOffscreen, c.offscreen);
            EXPECT_FLOAT_EQ(m_List.lights[0].fade, c.fade);
            EXPECT_EQ(m_List.offscreenPointCount, c.offscreen ? 1u : 0u);
            EXPECT_EQ(m_List.pointCount, c.offscreen ? 0u : 1u);
        }
        TearDown();
        m_Lights.clear();
    }
}

TEST_F(LightCullingTest, DimAndBakedLightsAreNeverListed)
{
    AddLight(kLightPoint, Vector3f(0.0f, 0.0f, 0.0f)).SetIntensity(0.0005f);
    SharedLightData& baked = AddLight(kLightPoint, Vector3f(1.0f, 0.0f, 0.0f)).GetWritableSharedData();
    baked.m_BakedIndex = 0;
    AddLight(kLightArea, Vector3f(2.0f, 0.0f, 0.0f));
    Cull();
    EXPECT_TRUE(m_List.lights.empty());
    EXPECT_FALSE(m_List.hasMainLight);
}

TEST_F(LightCullingTest, TheMainDirectionalLightLeadsAndTiesKeepRegistrationOrder)
{
    Light& first = AddLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f));
    Light& second = AddLight(kLightDirectional, Vector3f(0.0f, 0.0f, 0.0f));
    Light& point = AddLight(kLightPoint, Vector3f(0.0f, 0.0f, 0.0f));
    Cull();
    ASSERT_EQ(m_List.lights.size(), 3u);
    EXPECT_TRUE(m_List.hasMainLight);
    EXPECT_EQ(m_List.directionalCount, 2u);
    EXPECT_EQ(m_List.lights[0].light, first.GetSharedDataPtr());
    EXPECT_EQ(m_List.lights[1].light, second.GetSharedDataPtr());
    EXPECT_EQ(m_List.lights[2].light, point.GetSharedDataPtr());
    EXPECT_EQ(m_List.lights[0].screenRects[0], Rectf(0.0f, 0.0f, 1.0f, 1.0f));

    second.SetIntensity(2.0f);
    Cull();
    EXPECT_EQ(m_List.lights[0].light, second.GetSharedDataPtr());

    for (Light* light : {&first, &second})
        light->GetWritableSharedData().m_RenderMode = 2;
    Cull();
    EXPECT_FALSE(m_List.hasMainLight);
    EXPECT_EQ(m_List.directionalCount, 2u);
}

TEST_F(LightCullingTest, ListedRecordsKeepTheirLightDataAlive)
{
    Light& light = AddLight(kLightPoint, Vector3f(0.0f, 0.0f, 0.0f));
    Cull();
    SharedLightData* held = light.GetSharedDataPtr();
    EXPECT_EQ(held->GetRefCount(), 2);
    light.SetColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_NE(light.GetSharedDataPtr(), held);
    EXPECT_EQ(m_List.lights[0].light->m_Color, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(LightCullingTest, ScreenRectanglesCoverTheProjectedVolume)
{
    Light& light = AddLight(kLightPoint, Vector3f(5.0f, 0.0f, 0.0f), 2.0f);
    Rectf rects[2];
    EXPECT_EQ(ComputeLightScreenRects(m_Camera, light.GetSharedData(), rects), 1);
    // x from 3 to 7 and y from -2 to 2 of ±10.
    EXPECT_NEAR(rects[0].x, 0.65f, 1e-5f);
    EXPECT_NEAR(rects[0].y, 0.4f, 1e-5f);
    EXPECT_NEAR(rects[0].width, 0.2f, 1e-5f);
    EXPECT_NEAR(rects[0].height, 0.2f, 1e-5f);

    // Wholly behind the camera's near plane: visible to the sphere test only through its radius.
    Light& behind = AddLight(kLightPoint, Vector3f(0.0f, 0.0f, -30.0f), 1.0f);
    EXPECT_EQ(ComputeLightScreenRects(m_Camera, behind.GetSharedData(), rects), 0);
    EXPECT_EQ(rects[0], Rectf(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(LightCullingTest, AVisibleVolumeWithoutPixelsListsOffScreenAtFullFade)
{
    // Behind the camera and facing away: the sphere reaches into the view, the cone does not.
    Light& spot = AddLight(kLightSpot, Vector3f(0.0f, 0.0f, -21.0f), 2.0f);
    Matrix4x4f& m = spot.GetWritableSharedData().m_LocalToWorld;
    m.Get(0, 0) = -1.0f;
    m.Get(2, 2) = -1.0f;
    Cull();
    ASSERT_EQ(m_List.lights.size(), 1u);
    EXPECT_TRUE(m_List.lights[0].isOffscreen);
    EXPECT_EQ(m_List.lights[0].fade, 1.0f);
}

// A provider listing its lights of the group's type through AddProvidedLight, and what it was called with.
struct TestLightProvider
{
    std::vector<SharedLightData*> lights;
    std::vector<int32_t> calls;
    CameraCullingOutput* output = nullptr;

    static void Provide(void* self, const LightCullingView& view, CameraCullingOutput& output, VisibleLightList& list,
                        uint64_t* count, int32_t type)
    {
        auto& provider = *static_cast<TestLightProvider*>(self);
        provider.calls.push_back(type);
        provider.output = &output;
        for (SharedLightData* light : provider.lights)
            if (light->m_Type == type && AddProvidedLight(view, *light, list))
                ++*count;
    }
};

class LightProviderTest : public LightCullingTest
{
protected:
    void SetUp() override
    {
        LightCullingTest::SetUp();
        EngineCallbacks::Get().extraLightProviders.Register(nullptr, &TestLightProvider::Provide, &m_Provider);
    }
    void TearDown() override
    {
        EngineCallbacks::Get().extraLightProviders.Unregister(&TestLightProvider::Provide, &m_Provider);
        LightCullingTest::TearDown();
    }
    SharedLightData* Provided(LightType type, const Vector3f& position, float range = 1.0f)
    {
        SharedLightData* light = AddLight(type, position, range, false).GetSharedDataPtr();
        m_Provider.lights.push_back(light);
        return light;
    }

    TestLightProvider m_Provider;
};

TEST_F(LightProviderTest, ProvidedLightsFollowTheRegistrysInTheirOnScreenGroup)
{
    const SharedLightData* spot = AddLight(kLightSpot, Vector3f(0.0f, 0.0f, 0.0f)).GetSharedDataPtr();
    const SharedLightData* point = AddLight(kLightPoint, Vector3f(1.0f, 0.0f, 0.0f)).GetSharedDataPtr();
    const SharedLightData* offscreen = AddLight(kLightPoint, Vector3f(kHalfSize + 1.5f, 0.0f, 0.0f)).GetSharedDataPtr();
    const SharedLightData* providedPoint = Provided(kLightPoint, Vector3f(2.0f, 0.0f, 0.0f));
    const SharedLightData* providedSpot = Provided(kLightSpot, Vector3f(3.0f, 0.0f, 0.0f));
    Cull();
    EXPECT_EQ(m_Provider.calls, (std::vector<int32_t>{kLightSpot, kLightPoint}));
    EXPECT_EQ(m_Provider.output, &m_Output);
    const SharedLightData* expected[] = {spot, providedSpot, point, providedPoint, offscreen};
    ASSERT_EQ(m_List.lights.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(m_List.lights[i].light, expected[i]) << i;
    EXPECT_EQ(m_List.spotCount, 2u);
    EXPECT_EQ(m_List.pointCount, 2u);
    EXPECT_EQ(m_List.offscreenPointCount, 1u);
    const VisibleLight& record = m_List.lights[3];
    EXPECT_TRUE(record.isVisible);
    EXPECT_FALSE(record.isOffscreen);
    EXPECT_EQ(record.fade, 1.0f);
    EXPECT_EQ(record.position, Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(record.boundingSphere[3], 1.0f);
    EXPECT_GT(record.screenRects[0].width, 0.0f);
    // The record holds its light until the list goes.
    EXPECT_EQ(providedPoint->GetRefCount(), 2);
}

TEST_F(LightProviderTest, ProvidersRunWithoutRegisteredLightsAndListOnlyWhatCoversPixels)
{
    Provided(kLightPoint, Vector3f(0.0f, 0.0f, 0.0f));
    // Beyond the right plane by more than its radius; a spot whose sphere reaches into the view from behind
    // the camera while its cone faces away.
    Provided(kLightPoint, Vector3f(kHalfSize + 1.5f, 0.0f, 0.0f));
    Matrix4x4f& away = Provided(kLightSpot, Vector3f(0.0f, 0.0f, -21.0f), 2.0f)->m_LocalToWorld;
    away.Get(0, 0) = -1.0f;
    away.Get(2, 2) = -1.0f;
    Cull();
    EXPECT_EQ(m_Provider.calls.size(), 2u);
    ASSERT_EQ(m_List.lights.size(), 1u);
    EXPECT_EQ(m_List.lights[0].light, m_Provider.lights[0]);
    EXPECT_EQ(m_List.pointCount, 1u);
    EXPECT_EQ(m_List.offscreenPointCount, 0u);

    EngineCallbacks::Get().extraLightProviders.Unregister(&TestLightProvider::Provide, &m_Provider);
    m_Provider.calls.clear();
    Cull();
    EXPECT_TRUE(m_Provider.calls.empty());
    EXPECT_TRUE(m_List.lights.empty());
}

class LightCullingJobsTest : public LightCullingTest, public testing::WithParamInterface<int>
{
};

TEST_P(LightCullingJobsTest, ListsEqualABruteForceLoop)
{
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> across(-25.0f, 25.0f);
    std::uniform_real_distribution<float> ranges(0.5f, 6.0f);
    for (int i = 0; i < 300; ++i)
        AddLight(i % 3 == 0 ? kLightSpot : kLightPoint, Vector3f(across(random), across(random), across(random)),
                 ranges(random));
    Cull(GetParam());

    // Brute force: every light through the sphere test, grouped by type and in registration order.
    struct Expected
    {
        const SharedLightData* light;
        float fade;
    };
    std::vector<Expected> onscreen[2], offscreen[2];
    for (Light* light : m_Lights)
    {
        const SharedLightData& d = light->GetSharedData();
        const float radius = d.m_Type == kLightSpot ? d.m_Range * d.m_SpotInverseCosine : d.m_Range;
        const Vector3f center = d.m_LocalToWorld.GetPosition();
        float outside = 0.0f;
        for (int p = 0; p < m_Parameters.cullingPlaneCount; ++p)
        {
            const float distance = m_Parameters.cullingPlanes[p].GetDistanceToPoint(center);
            if (distance < 0.0f && (outside == 0.0f || -distance < outside))
                outside = -distance;
        }
        const int group = d.m_Type == kLightSpot ? 0 : 1;
        Rectf rects[2];
        if (outside < radius && ComputeLightScreenRects(m_Camera, d, rects) != 0)
            onscreen[group].push_back({&d, 1.0f});
        else if (outside < radius)
            offscreen[group].push_back({&d, 1.0f});
        else if (outside < 2.0f * radius)
            offscreen[group].push_back({&d, 1.0f - (outside - radius) / radius});
    }
    std::vector<Expected> expected;
    for (auto* group : {&onscreen[0], &onscreen[1]})
        expected.insert(expected.end(), group->begin(), group->end());
    // Volumes without pixels follow the sphere's off-screen lights of their type.
    for (int g = 0; g < 2; ++g)
    {
        std::stable_partition(offscreen[g].begin(), offscreen[g].end(),
                              [](const Expected& e) { return e.fade != 1.0f; });
        expected.insert(expected.end(), offscreen[g].begin(), offscreen[g].end());
    }
    ASSERT_EQ(m_List.lights.size(), expected.size());
    EXPECT_EQ(m_List.spotCount, onscreen[0].size());
    EXPECT_EQ(m_List.pointCount, onscreen[1].size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(m_List.lights[i].light, expected[i].light) << i;
        EXPECT_FLOAT_EQ(m_List.lights[i].fade, expected[i].fade) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, LightCullingJobsTest, testing::Values(1, 4, 16));

using CameraLightCullingTest = CameraTest;

TEST_F(CameraLightCullingTest, ACameraCullFillsTheVisibleLightsAndItsSnapshotSharesThem)
{
    Light& light = *ProduceNew<Light>();
    light.ResetToDefaults();
    light.RegisterWithManagers();
    light.GetWritableSharedData().m_LocalToWorld.Get(2, 3) = 5.0f;
    {
        CameraCullingOutput output;
        m_Camera->Cull(output, 0);
        ASSERT_EQ(output.visibleLights.pointCount, 1u);
        SharedRendererScene* scene = output.GetOrCreateSharedScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->visibleLights.lights.size(), 1u);
        EXPECT_EQ(scene->visibleLights.lights[0].light, light.GetSharedDataPtr());
        EXPECT_EQ(light.GetSharedDataPtr()->GetRefCount(), 3);
    }
    EXPECT_EQ(light.GetSharedDataPtr()->GetRefCount(), 1);
    light.UnregisterFromManagers();
    Object::DestroyAndFree(&light);
}

TEST(LightAttenuationTest, FallsOffQuadraticallyAndFadesToZeroAtTheRange)
{
    for (auto [x, expected] : {std::pair{0.0f, 1.0f}, {0.64f, 1.0f / 17.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}})
        EXPECT_FLOAT_EQ(LightAttenuation(x), expected) << x;
    EXPECT_EQ(LightRenderModeBias(1), 1000.0f);
    EXPECT_EQ(LightRenderModeBias(2), -1000.0f);
}
} // namespace
