#include <gtest/gtest.h>

#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/GI/GIEnvironmentHash.h"
#include "Runtime/GI/GIHash.h"
#include "Runtime/GI/GIMaterialHash.h"
#include "Runtime/GI/tests/GIObjects.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/Material.h"

namespace
{
class GISkyboxHashTest : public ::testing::Test
{
protected:
    GISkyboxHashTest()
    {
        GetMessageRegistry().BuildSupportMatrix();
        m_Material = Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
        m_Settings.m_SkyboxMaterial.instanceID = m_Material->GetInstanceID();
    }
    ~GISkyboxHashTest() override
    {
        if (m_Sun != nullptr)
            DestroyGameObjectHierarchy(*m_Sun);
        Object::DestroyAndFree(m_Material);
    }

    Transform& AddSun()
    {
        m_Sun = gitest::NewGameObject();
        Light* light = gitest::AddComponent<Light>(*m_Sun);
        m_Settings.m_Sun.instanceID = light->GetInstanceID();
        return *static_cast<Transform*>(m_Sun->FindTransform());
    }

    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
    Material* m_Material = nullptr;
    GameObject* m_Sun = nullptr;
};

TEST_F(GISkyboxHashTest, WithoutASunTheSkyboxLooksDownMinusZ)
{
    GIHashChain direction;
    // In thousandths, half a thousandth added and truncated toward zero: -1 becomes -999.
    const int32_t back[3] = {0, 0, -999};
    direction.Add(back);
    GIHashChain expected(ComputeMaterialHash(m_Material));
    expected.Add(direction.Get());
    expected.Add(1.0f);
    EXPECT_EQ(ComputeSkyboxHash(m_Settings), expected.Get());

    GIHashChain environment(expected.Get());
    environment.Add(0.0f);
    environment.Add(uint32_t(0x0C02D526u));
    EXPECT_EQ(ComputeEnvironmentHash(m_Settings), environment.Get()) << "skybox mode with a material";
}

TEST_F(GISkyboxHashTest, TurningTheSunOrTheIntensityChangesTheHash)
{
    Transform& sun = AddSun();
    const Hash128 unturned = ComputeSkyboxHash(m_Settings);
    sun.SetPosition(Vector3f(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(ComputeSkyboxHash(m_Settings), unturned) << "the sun's position does not count";
    // A quarter turn about the vertical axis.
    sun.SetRotation(Quaternionf(0.0f, 0.70710678f, 0.0f, 0.70710678f));
    const Hash128 turned = ComputeSkyboxHash(m_Settings);
    EXPECT_NE(turned, unturned);
    m_Settings.m_AmbientIntensity = 2.0f;
    EXPECT_NE(ComputeSkyboxHash(m_Settings), turned);
}
} // namespace
