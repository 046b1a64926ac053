#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Rendering/SkyboxRendering.h"
#include "Runtime/Camera/tests/CameraTestSupport.h"
#include "Runtime/Camera/tests/DrawRecordingDevice.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"

namespace
{
constexpr float kPi = 3.14159265358979323846f;

// The draw-recording device that also keeps every projection and world matrix it is given.
class MatrixRecordingDevice : public DrawRecordingDevice
{
public:
    using DrawRecordingDevice::DrawRecordingDevice;
    void RecordProjectionMatrix(const Matrix4x4f& matrix) override
    {
        projections.push_back(matrix);
        DrawRecordingDevice::RecordProjectionMatrix(matrix);
    }
    void RecordWorldMatrix(const Matrix4x4f& matrix) override
    {
        worlds.push_back(matrix);
        DrawRecordingDevice::RecordWorldMatrix(matrix);
    }
    std::vector<Matrix4x4f> projections;
    std::vector<Matrix4x4f> worlds;
};

void ExpectVector(const Vector4f& v, const Vector4f& expected)
{
    EXPECT_NEAR(v.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
    EXPECT_NEAR(v.w, expected.w, 1e-5f);
}

// The test camera and the recording device as the process's device, with render settings in their slot.
class SkyboxTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        device = InstallTestDevice<MatrixRecordingDevice>(kRenderingAPIOpenGLES3, kGfxRendererOpenGLES3x);
        ASSERT_NE(device, nullptr);
        GlobalShaderState::Create();
        SetGameManagerByIndex(kRenderSettingsManager, &settings);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        for (Light* light : m_Lights)
            light->UnregisterFromManagers();
        GlobalShaderState::Destroy();
        RemoveTestDevice(kGfxRendererOpenGLES3x);
        CameraTest::TearDown();
    }

    // A registered directional light of the colour, on the camera's game object turned about y.
    Light& AddSun(const ColorRGBAf& color, float yawDegrees)
    {
        auto* light =
            static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        light->ResetToDefaults();
        m_GameObject->AttachComponent(*light);
        m_Transform->SetRotation(EulerToQuaternion(Vector3f(0.0f, yawDegrees * kPi / 180.0f, 0.0f), kOrderZXY));
        light->GetWritableSharedData().m_Type = kLightDirectional;
        light->SetColor(color);
        light->Refresh();
        light->RegisterWithManagers();
        m_Lights.push_back(light);
        return *light;
    }
    Vector4f& Builtin(const char* name)
    {
        int32_t index = -1;
        EXPECT_TRUE(FindBuiltinVectorParam(name, &index)) << name;
        return device->GetBuiltinParamValues().vectors[index];
    }
    // The values a skybox must not inherit from earlier draws.
    void Dirty()
    {
        Builtin("_LightColor0") = Vector4f(9.0f, 9.0f, 9.0f, 9.0f);
        Builtin("_WorldSpaceLightPos0") = Vector4f(9.0f, 9.0f, 9.0f, 9.0f);
        Builtin("tessaly_LightColor0") = Vector4f(9.0f, 9.0f, 9.0f, 9.0f);
        Builtin("tessaly_SHAr") = Vector4f(9.0f, 9.0f, 9.0f, 9.0f);
    }

    MatrixRecordingDevice* device = nullptr;
    RenderSettings settings{kMemBaseObject, kCreateObjectDefault};
    std::vector<Light*> m_Lights;
};

// No sun: light from behind the view axis, black, no vertex lights, and the zero ambient probe sent to
// the device.
TEST_F(SkyboxTest, WithoutASunTheSkyboxSeesABlackLightAlongMinusZ)
{
    for (bool withSettings : {true, false})
    {
        SetGameManagerByIndex(kRenderSettingsManager, withSettings ? &settings : nullptr);
        Dirty();
        device->events.clear();
        SetupSkyboxSunLight(*device);
        ExpectVector(Builtin("_WorldSpaceLightPos0"), Vector4f(0.0f, 0.0f, -1.0f, 0.0f));
        ExpectVector(Builtin("_LightColor0"), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        ExpectVector(Builtin("tessaly_LightColor0"), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        ExpectVector(Builtin("tessaly_SHAr"), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        ExpectVector(Builtin("tessaly_SHC"), Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
        EXPECT_EQ(device->CopiesOf("tessaly_SHC"), 1u);
    }
}

// The assigned sun, else the brightest directional light: its record's colour, its forward axis reversed
// by its transform.
TEST_F(SkyboxTest, TheSunGivesItsColourAndTheDirectionOfItsTransform)
{
    for (bool assigned : {true, false})
    {
        Light& sun = AddSun(ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f), 90.0f);
        settings.m_Sun.instanceID = assigned ? sun.GetInstanceID() : 0;
        Dirty();
        SetupSkyboxSunLight(*device);
        // Turned 90 degrees about y, -z becomes -x.
        ExpectVector(Builtin("_WorldSpaceLightPos0"), Vector4f(-1.0f, 0.0f, 0.0f, 0.0f));
        ExpectVector(Builtin("_LightColor0"), sun.GetSharedData().m_VertexLight.color);
        EXPECT_NEAR(Builtin("_LightColor0").y, 0.5f, 1e-5f);
        m_Lights.back()->UnregisterFromManagers();
        m_Lights.pop_back();
    }
}

// The projection at a hundredth of the near plane with its far plane at infinity, an orthographic camera's
// from the identity; the world matrix puts the unit skybox around the camera out at ten times the far
// plane; the device has its matrices back afterwards.
TEST_F(SkyboxTest, TheSkyboxProjectionPutsTheFarPlaneAtInfinity)
{
    Material* material = static_cast<Material*>(
        Object::Produce(Material::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Transform->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    m_Camera->m_NearClip = 0.5f;
    m_Camera->m_FarClip = 200.0f;
    for (bool orthographic : {true, false})
    {
        m_Camera->SetOrthographic(orthographic);
        Matrix4x4f expected;
        if (orthographic)
            expected.MakeIdentity();
        else
            expected = m_Camera->GetSkyboxProjectionMatrix(0.005f);
        expected[10] = -0.99999899f;
        expected[11] = -1.0f;
        expected[14] = -1.999999f * 0.005f;
        device->projections.clear();
        device->worlds.clear();
        const Matrix4x4f before = device->GetProjectionMatrix();

        RenderSkybox(nullptr, *m_Camera);
        EXPECT_TRUE(device->projections.empty());
        RenderSkybox(material, *m_Camera);

        ASSERT_EQ(device->projections.size(), 2u);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(device->projections[0][i], expected[i])
                << "element " << i << ", orthographic " << orthographic;
        ASSERT_FALSE(device->worlds.empty());
        const Matrix4x4f& world = device->worlds[0];
        EXPECT_FLOAT_EQ(world.Get(0, 0), 2000.0f);
        EXPECT_FLOAT_EQ(world.Get(1, 1), 2000.0f);
        EXPECT_FLOAT_EQ(world.Get(2, 2), 2000.0f);
        ExpectNear(world.GetPosition(), Vector3f(1.0f, 2.0f, 3.0f), 1e-5f);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(device->GetProjectionMatrix()[i], before[i]) << "element " << i;
    }
    Object::DestroyAndFree(material);
}
} // namespace
