#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/GI/Enlighten/GIGuid.h"
#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Runtime/GI/EnlightenRuntimeManager.h"
#include "Runtime/GI/GILightHash.h"
#include "Runtime/GI/GISolverLight.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Graphics/Renderer/LightmapSettings.h"

namespace
{
class GISolverLightTest : public ::testing::Test
{
protected:
    GISolverLightTest() : m_PreviousAllocator(Geo::GetMemoryAllocator())
    {
        GetMessageRegistry().BuildSupportMatrix();
        Geo::SetMemoryAllocator(&m_Allocator);
    }
    ~GISolverLightTest() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        SetGameManagerByIndex(kLightmapSettingsManager, nullptr);
        if (m_Settings != nullptr)
            Object::DestroyAndFree(m_Settings);
        Geo::SetMemoryAllocator(m_PreviousAllocator);
    }

    Light* AddLight(int32_t type, int32_t lightmapping = kLightmappingBaked)
    {
        GameObject* gameObject = gitest::NewGameObject();
        m_GameObjects.push_back(gameObject);
        Light* light = gitest::AddComponent<Light>(*gameObject);
        SharedLightData& data = light->GetWritableSharedData();
        data.m_Type = type;
        data.m_Lightmapping = lightmapping;
        return light;
    }
    void ActivateSettings()
    {
        m_Settings = gitest::NewObject<LightmapSettings>();
        m_Settings->ResetToDefaults();
        // A probe set the scene wants (its data is not there) makes the manager set up its solver.
        m_Settings->GetSceneMapping().m_Probesets.push_back(Hash128{{0x77}});
        SetGameManagerByIndex(kLightmapSettingsManager, m_Settings);
    }

    Geo::AnsiAllocator m_Allocator;
    Geo::IGeoMemoryAllocator* m_PreviousAllocator;
    LightmapSettings* m_Settings = nullptr;
    std::vector<GameObject*> m_GameObjects;
};

// The lights' attenuation as the light component documents it, worked by hand for the table's points.
TEST(GILightFalloffTableTest, HoldsTheAttenuationAtTheTablesDistances)
{
    float table[kLightFalloffTableSize];
    ComputeLightFalloffTable(table);
    const float expected[kLightFalloffTableSize] = {
        0.0f,       0.0f,       0.0793201f, 0.1228070f, 0.1691843f, 0.2187500f, 0.2718447f, 0.3288590f,
        0.3902439f, 0.4565217f, 0.5283019f, 0.6062992f, 0.6913580f, 0.7844828f, 0.8868778f, 1.0f};
    for (int i = 0; i < kLightFalloffTableSize; ++i)
        EXPECT_NEAR(table[i], expected[i], 2e-6f) << i;
}

TEST_F(GISolverLightTest, LightsReachTheSolverInLinearColourWithTheirPlacementAndCone)
{
    const float falloff[kLightFalloffTableSize] = {};
    Hash128 hash;
    hash.bytes[0] = 7;
    hash.bytes[8] = 9;

    Light* spot = AddLight(kLightSpot);
    SharedLightData& data = spot->GetWritableSharedData();
    data.m_SpotAngle = 60.0f;
    data.m_Range = 12.0f;
    data.m_Color = ColorRGBAf(0.5f, 1.0f, 0.02f, 0.5f);
    data.m_Intensity = 2.0f;
    spot->SetBounceIntensity(0.75f);
    data.m_LocalToWorld.MakeIdentity();
    data.m_LocalToWorld[12] = 1.0f;
    data.m_LocalToWorld[13] = 2.0f;
    data.m_LocalToWorld[14] = 3.0f;
    Enlighten::LightRecord record;
    ASSERT_TRUE(MakeSolverLight(*spot, hash, falloff, record));
    EXPECT_EQ(record.m_Kind, Enlighten::kSpotlight);
    EXPECT_NEAR(record.m_SpotAngle, 1.0471976f, 1e-6f);
    EXPECT_NEAR(record.m_InnerAngle, 0.7866900f, 1e-6f);
    // 0.5 x 1.5 = 0.75 → ((0.75 + 0.055) / 1.055)^2.4; 1.5 → 1.5^2.2; 0.03 → 0.03 / 12.92.
    EXPECT_NEAR(record.m_Colour[0], 0.5225216f, 1e-5f);
    EXPECT_NEAR(record.m_Colour[1], 2.4400615f, 1e-5f);
    EXPECT_NEAR(record.m_Colour[2], 0.0023220f, 1e-6f);
    EXPECT_FLOAT_EQ(record.m_Colour[3], 0.75f) << "alpha stays as it is";
    EXPECT_FLOAT_EQ(record.m_Position[0], 1.0f);
    EXPECT_FLOAT_EQ(record.m_Position[2], 3.0f);
    EXPECT_FLOAT_EQ(record.m_Position[3], 1.0f);
    EXPECT_FLOAT_EQ(record.m_Direction[2], 1.0f);
    EXPECT_FLOAT_EQ(record.m_Range, 12.0f);
    EXPECT_EQ(record.m_FalloffTable, falloff);
    EXPECT_EQ(record.m_DirectionalMarker, 0);
    EXPECT_EQ(record.m_Guid, GuidFromHash(hash));

    Light* sun = AddLight(kLightDirectional);
    // A quarter turn about x: forward (0, 0, 1) points down -y.
    Matrix4x4f& placement = sun->GetWritableSharedData().m_LocalToWorld;
    placement.MakeIdentity();
    placement[5] = 0.0f;
    placement[6] = 1.0f;
    placement[9] = -1.0f;
    placement[10] = 0.0f;
    Enlighten::LightRecord directional;
    ASSERT_TRUE(MakeSolverLight(*sun, hash, falloff, directional));
    EXPECT_EQ(directional.m_Kind, Enlighten::kDirectionalLight);
    EXPECT_EQ(directional.m_DirectionalMarker, -1);
    EXPECT_FLOAT_EQ(directional.m_Direction[1], -1.0f);
    EXPECT_EQ(directional.m_FalloffTable, nullptr);

    Enlighten::LightRecord ignored;
    EXPECT_FALSE(MakeSolverLight(*AddLight(kLightArea), hash, falloff, ignored));
    Light* dark = AddLight(kLightPoint);
    dark->SetBounceIntensity(0.0f);
    EXPECT_FALSE(MakeSolverLight(*dark, hash, falloff, ignored));
}

TEST_F(GISolverLightTest, AChangedLightIsRemovedUnderItsOldHashAndAddedUnderItsNewInOneUpdate)
{
    ActivateSettings();
    Light* light = AddLight(kLightPoint);
    AddLight(kLightPoint, kLightmappingRealtime);
    Light* dark = AddLight(kLightSpot);
    dark->SetBounceIntensity(0.0f);
    EnlightenRuntimeManager manager(1);
    manager.LoadGIData("GI/Lights");
    HLRTManager* solver = manager.GetUpdateManager();
    ASSERT_NE(solver, nullptr);
    manager.Update();
    solver->FlushCommands();
    const Hash128 before = ComputeLightHash(*light);
    EXPECT_EQ(manager.GetLights().size(), 2u) << "the baked-mode lights, the one of no bounce too";
    ASSERT_EQ(solver->GetWorker().GetLights().size(), 1u) << "a light of no bounce is never sent";
    EXPECT_EQ(solver->GetWorker().GetLights()[0].m_Guid, GuidFromHash(before));

    const uint64_t commands = solver->GetCommandCount();
    manager.Update();
    solver->FlushCommands();
    EXPECT_EQ(solver->GetCommandCount(), commands + 1) << "unchanged lights: only the update";

    light->SetColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    manager.Update();
    solver->FlushCommands();
    EXPECT_EQ(solver->GetCommandCount(), commands + 4) << "one removal, one addition, the update";
    const Hash128 after = ComputeLightHash(*light);
    ASSERT_EQ(solver->GetWorker().GetLights().size(), 1u);
    EXPECT_EQ(solver->GetWorker().GetLights()[0].m_Guid, GuidFromHash(after));
    EXPECT_NE(manager.GetLights().Find(after), manager.GetLights().end());
    EXPECT_EQ(manager.GetLights().Find(before), manager.GetLights().end());
}
} // namespace
