#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/GI/GIObjectLookup.h"
#include "Runtime/GI/GIRealtimeLights.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"

namespace
{
class GIRealtimeLightsTest : public ::testing::Test
{
protected:
    GIRealtimeLightsTest() { GetMessageRegistry().BuildSupportMatrix(); }
    ~GIRealtimeLightsTest() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
    }

    Light* AddLight(int32_t type, int32_t lightmapping)
    {
        GameObject* gameObject = gitest::NewGameObject();
        m_GameObjects.push_back(gameObject);
        Light* light = gitest::AddComponent<Light>(*gameObject);
        SharedLightData& data = light->GetWritableSharedData();
        data.m_Type = type;
        data.m_Lightmapping = lightmapping;
        return light;
    }

    dynamic_array<Light*> Collect(int32_t mask)
    {
        dynamic_array<Light*> lights;
        const int appended = CollectRealtimeGILights(lights, mask);
        EXPECT_EQ(appended, int(lights.size()));
        return lights;
    }

    std::vector<GameObject*> m_GameObjects;
};

TEST_F(GIRealtimeLightsTest, LightsWhoseModeLiesInTheMaskAreCollectedInListOrder)
{
    Light* baked = AddLight(kLightPoint, kLightmappingBaked);
    AddLight(kLightPoint, kLightmappingMixed);
    AddLight(kLightSpot, kLightmappingRealtime);
    Light* area = AddLight(kLightArea, kLightmappingRealtime);
    dynamic_array<Light*> lights = Collect(kLightmappingBaked);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0], baked);

    lights = Collect(kLightmappingBaked | kLightmappingMixed);
    ASSERT_EQ(lights.size(), 3u) << "an area light counts as mixed";
    EXPECT_EQ(lights[2], area);
    EXPECT_EQ(Collect(kLightmappingRealtime).size(), 1u);
}

TEST_F(GIRealtimeLightsTest, DisabledInactiveAndAssetLightsAreNeverCollected)
{
    AddLight(kLightPoint, kLightmappingRealtime)->SetEnabled(false);
    AddLight(kLightPoint, kLightmappingRealtime)->GetGameObject().SetActive(false);
    Light* asset = AddLight(kLightPoint, kLightmappingRealtime);
    Object::SetIsPersistent(asset, true);
    EXPECT_TRUE(Collect(kLightmappingRealtime | kLightmappingMixed | kLightmappingBaked).empty());
    Object::SetIsPersistent(asset, false);
}

TEST_F(GIRealtimeLightsTest, LookupsMatchTheExactClassOnly)
{
    Light* light = AddLight(kLightPoint, kLightmappingRealtime);
    MeshRenderer* renderer = gitest::AddComponent<MeshRenderer>(light->GetGameObject());
    // Skinned renderers are not built as components here: another renderer class stands for them.
    GameObject* sprite = gitest::NewGameObject();
    m_GameObjects.push_back(sprite);
    SpriteRenderer* spriteRenderer = gitest::AddComponent<SpriteRenderer>(*sprite);

    EXPECT_EQ(FindLightForGI(light->GetInstanceID()), light);
    EXPECT_EQ(FindRendererForGI(renderer->GetInstanceID()), renderer);
    EXPECT_EQ(FindRendererForGI(spriteRenderer->GetInstanceID()), nullptr) << "another renderer class";
    EXPECT_EQ(FindLightForGI(renderer->GetInstanceID()), nullptr);
    EXPECT_EQ(FindRendererForGI(123456789), nullptr);
}
} // namespace
