#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Rendering/CameraClear.h"
#include "Runtime/Camera/Rendering/SkyboxRendering.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using namespace cameraglestest;

struct Axis
{
    Vector3f forward;
    Vector3f up;
    Rgba face;
};

// Perspective cameras at the origin that clear to the render settings' skybox, over a main target cleared
// to black.
class SkyboxGLES : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        SetGameManagerByIndex(kRenderSettingsManager, &m_Settings);
        const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    }
    void TearDown() override
    {
        ReleaseSkyboxMeshes();
        SetGameManagerByIndex(kRenderSettingsManager, nullptr);
        CameraGLESTest::TearDown();
    }

    void UseSkybox(const char* shaderName)
    {
        Material* material = Material::CreateFromShader(*Load(shaderName), 0);
        m_Objects.push_back(material);
        m_Settings.m_SkyboxMaterial.instanceID = material->GetInstanceID();
    }
    static void Turn(Camera& camera, const Vector3f& forward, const Vector3f& up)
    {
        Quaternionf rotation;
        ASSERT_TRUE(LookRotation(forward, up, rotation));
        static_cast<Transform*>(camera.GetGameObject().FindTransform())->SetRotation(rotation);
    }
    Camera& LookAlong(const Vector3f& forward, const Vector3f& up)
    {
        Camera& camera = *NewCamera(0.0f, kClearKindSkybox, ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
        camera.SetOrthographic(false);
        Turn(camera, forward, up);
        return camera;
    }
    static int CountOther(const std::vector<Rgba>& pixels, const Rgba& expected)
    {
        int other = 0;
        for (const Rgba& pixel : pixels)
            other += !(pixel == expected);
        return other;
    }

    RenderSettings m_Settings{kMemBaseObject, kCreateObjectDefault};
};

// Pass f colours face f of the cube: looking along an axis the whole view is that face, corners included.
TEST_F(SkyboxGLES, ASixPassSkyboxShowsEachFaceAlongItsAxis)
{
    UseSkybox("SkyboxSixFaces.shader");
    const Axis axes[] = {
        {Vector3f(0, 0, 1), Vector3f(0, 1, 0), Rgba{255, 0, 0, 255}},
        {Vector3f(0, 0, -1), Vector3f(0, 1, 0), Rgba{0, 255, 0, 255}},
        {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Rgba{0, 0, 255, 255}},
        {Vector3f(-1, 0, 0), Vector3f(0, 1, 0), Rgba{255, 255, 0, 255}},
        {Vector3f(0, 1, 0), Vector3f(0, 0, 1), Rgba{255, 0, 255, 255}},
        {Vector3f(0, -1, 0), Vector3f(0, 0, 1), Rgba{0, 255, 255, 255}},
    };
    Camera& camera = LookAlong(axes[0].forward, axes[0].up);
    for (const Axis& axis : axes)
    {
        Turn(camera, axis.forward, axis.up);
        const std::vector<Rgba> pixels = Frame();
        EXPECT_EQ(CountOther(pixels, axis.face), 0)
            << "forward (" << axis.forward.x << ", " << axis.forward.y << ", " << axis.forward.z << "), centre "
            << At(pixels, kWidth / 2, kHeight / 2) << ", corner " << At(pixels, 0, 0);
    }
}

// The sky is behind everything: an opaque quad in front keeps its colour, the rest is the sky.
TEST_F(SkyboxGLES, TheSkyboxStaysBehindOpaqueObjects)
{
    UseSkybox("SkyboxSixFaces.shader");
    LookAlong(Vector3f(0, 0, 1), Vector3f(0, 1, 0));
    // Close to the far plane, where a sky at the far plane itself would cover it.
    AddWorldQuad(*NewMaterial(*unlit, kGreen), -100.0f, -100.0f, 100.0f, 100.0f, 900.0f, 0, false);
    const std::vector<Rgba> pixels = Frame();
    EXPECT_EQ(At(pixels, kWidth / 2, kHeight / 2), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(pixels, 2, 2), (Rgba{255, 0, 0, 255}));
}

// Five passes draw the sphere with its unlit, vertex and base passes added up, the shadow caster and the
// additive light pass left out; its texture coordinate is the direction, (0, 0, 1) straight ahead.
TEST_F(SkyboxGLES, AFivePassSkyboxDrawsTheSphereWithItsUnlitAndBasePasses)
{
    UseSkybox("SkyboxFivePasses.shader");
    LookAlong(Vector3f(0, 0, 1), Vector3f(0, 1, 0));
    const std::vector<Rgba> pixels = Frame();
    const Rgba centre = At(pixels, kWidth / 2, kHeight / 2);
    // 0.25 red from the second pass, 0.25 green from the base pass, 0.5 |z| blue from the first.
    EXPECT_NEAR(centre.r, 64, 2) << centre;
    EXPECT_NEAR(centre.g, 64, 2) << centre;
    EXPECT_NEAR(centre.b, 128, 2) << centre;
}

// The buffers come back on the next draw after their release.
TEST_F(SkyboxGLES, TheSkyboxDrawsAgainAfterItsMeshesAreReleased)
{
    UseSkybox("SkyboxSixFaces.shader");
    LookAlong(Vector3f(0, 0, 1), Vector3f(0, 1, 0));
    Frame();
    ReleaseSkyboxMeshes();
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GfxDeviceInstance()->ClearTarget(kClearColor | kClearDepth, black, 1.0f, 0);
    EXPECT_EQ(CountOther(Frame(), Rgba{255, 0, 0, 255}), 0);
}
} // namespace
