#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Halos/HaloList.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"

namespace
{
// A light on the test camera's game object, with render settings in their slot. Start-up made the halo list
// with the graphics settings class.
class LightHaloTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        ASSERT_NE(HaloListInstance(), nullptr);
        ASSERT_EQ(HaloListInstance()->GetCount(), 0u);
        SetGameManagerByIndex(kRenderSettingsManager, &settings);
        light =
            static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        light->ResetToDefaults();
        m_GameObject->AttachComponent(*light);
        m_GameObject->SetLayer(5);
        m_Transform->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
        light->GetWritableSharedData().m_DrawHalo = true;
    }
    void TearDown() override
    {
        if (light != nullptr)
            light->UnregisterFromManagers();
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        CameraTest::TearDown();
    }
    const HaloRecord* Record() const
    {
        return light->GetHaloHandle() != 0 ? HaloListInstance()->FindHalo(light->GetHaloHandle()) : nullptr;
    }

    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
    Light* light = nullptr;
};

TEST_F(LightHaloTest, AHaloTakesTheLightsPositionLayerAndColourScaledByTheHaloStrength)
{
    light->SetColor(ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
    light->RegisterWithManagers();
    const HaloRecord* halo = Record();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->id, 1);
    // Strength 0.5: half the range, and the colour times the gamma value of 0.5, 0.7354.
    EXPECT_FLOAT_EQ(halo->size, 5.0f);
    EXPECT_EQ(halo->color, ColorRGBA32(188, 94, 47, 188));
    EXPECT_EQ(halo->worldPosition.x, 1.0f);
    EXPECT_EQ(halo->worldPosition.z, 3.0f);
    EXPECT_EQ(halo->layerMask, 1u << 5);

    // An area light's glow spans its larger side; strength 0 leaves a black point.
    light->GetWritableSharedData().m_Type = kLightArea;
    light->GetWritableSharedData().m_AreaSize = Vector2f(2.0f, 6.0f);
    light->Refresh();
    EXPECT_FLOAT_EQ(Record()->size, 3.0f);
    settings.m_HaloStrength = 0.0f;
    light->Refresh();
    EXPECT_EQ(Record()->size, 0.0f);
    EXPECT_EQ(Record()->color, ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(HaloListInstance()->GetCount(), 1u);
}

TEST_F(LightHaloTest, TheHaloLeavesWhenItIsTurnedOffOrTheLightIsUnregistered)
{
    light->RegisterWithManagers();
    ASSERT_EQ(light->GetHaloHandle(), 1);
    light->GetWritableSharedData().m_DrawHalo = false;
    light->Refresh();
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_EQ(HaloListInstance()->GetCount(), 0u);

    light->GetWritableSharedData().m_DrawHalo = true;
    light->Refresh();
    EXPECT_EQ(light->GetHaloHandle(), 1);
    light->UnregisterFromManagers();
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_EQ(HaloListInstance()->GetCount(), 0u);
}

} // namespace
