// The camera's depth and depth-normals textures, drawn before its loops and read back by a probe shader
// that the camera's own opaque pass draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/tests/gles/CameraGLESFixture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Shaders/Material.h"

namespace cameraglestest
{
namespace
{

class CameraDepthTexturesGLESTest : public CameraGLESTest
{
protected:
    void SetUp() override
    {
        CameraGLESTest::SetUp();
        if (TemporaryRenderTexturePoolInstance() == nullptr)
            CreateTemporaryRenderTexturePool();
        probe = Load("DepthProbe.shader");
        depthNormals = Load("Internal-DepthNormalsTexture.shader");
        m_Graphics.m_DepthNormals.m_Shader.instanceID = depthNormals->GetInstanceID();
        SetGameManagerByIndex(kGraphicsSettingsManager, &m_Graphics);
    }
    void TearDown() override
    {
        SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
        CameraGLESTest::TearDown();
    }

    Material* ProbeMaterial(float mode)
    {
        Material* material = NewMaterial(*probe, kRed);
        FastPropertyName name;
        name.AssignFromName("_Mode");
        material->SetColorProperty(name.index, ColorRGBAf(mode, 0.0f, 0.0f, 0.0f));
        return material;
    }
    static float Unpack(const Rgba& c)
    {
        return c.r / 255.0f + c.g / (255.0f * 255.0f) + c.b / (255.0f * 255.0f * 255.0f) +
               c.a / (255.0f * 255.0f * 255.0f * 255.0f);
    }

    Shader* probe = nullptr;
    Shader* depthNormals = nullptr;
    GraphicsSettings m_Graphics{kMemBaseObject, kCreateObjectDefault};
};

// A plane facing the camera at distance 10: every pixel reads its depth back as 10.
TEST_F(CameraDepthTexturesGLESTest, TheDepthTextureLinearisesToThePlanesDistance)
{
    NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepth);
    AddWorldQuad(*ProbeMaterial(0.0f), -40.0f, -60.0f, 40.0f, 60.0f, 10.0f, 0, false);
    const std::vector<Rgba> pixels = Frame();
    for (int y = 5; y < kHeight; y += 20)
        for (int x = 5; x < kWidth; x += 15)
            EXPECT_NEAR(Unpack(At(pixels, x, y)) * 64.0f, 10.0f, 10.0f * 1e-3f) << "at (" << x << ", " << y << ")";
}

// A plane through (0, 0, 10) turned 30° towards the floor: the view-space normal (0, −sin 30°, cos 30°)
// and, at the centre, the depth 10 over the far plane.
TEST_F(CameraDepthTexturesGLESTest, TheDepthNormalsTextureHoldsTheSurfacesNormalAndDepth)
{
    NewPerspectiveCamera(kRenderPathForward, kDepthTextureModeDepthNormals);
    const float angle = 30.0f * 3.14159265f / 180.0f;
    const Vector3f along(0.0f, std::cos(angle), -std::sin(angle));
    std::vector<glestest::Vertex> vertices;
    for (float s : {-30.0f, 30.0f})
        for (float x : {-40.0f, 40.0f})
        {
            glestest::Vertex v = glestest::At(x, s * along.y);
            v.z = 10.0f + s * along.z;
            vertices.push_back(v);
        }
    AddMesh(*ProbeMaterial(1.0f), vertices, {0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1},
            AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(40.0f, 30.0f, 20.0f)));
    const std::vector<Rgba> pixels = Frame();

    const Rgba c = At(pixels, kWidth / 2, kHeight / 2);
    const float scale = 1.7777f;
    const float ex = (c.r / 255.0f) * 2.0f * scale - scale;
    const float ey = (c.g / 255.0f) * 2.0f * scale - scale;
    const float m = 2.0f / (ex * ex + ey * ey + 1.0f);
    const Vector3f normal(m * ex, m * ey, m - 1.0f);
    EXPECT_NEAR(normal.x, 0.0f, 0.02f);
    EXPECT_NEAR(normal.y, -std::sin(angle), 0.02f);
    EXPECT_NEAR(normal.z, std::cos(angle), 0.02f);
    EXPECT_NEAR(c.b / 255.0f + c.a / (255.0f * 255.0f), 10.0f / kPerspectiveFar, 2e-3f);
}

// Without a mode nothing is drawn into the textures and they stay unbound.
TEST_F(CameraDepthTexturesGLESTest, ACameraThatAsksForNoTextureLeavesTheTemporaryPoolAlone)
{
    NewPerspectiveCamera(kRenderPathForward);
    AddWorldQuad(*NewMaterial(*unlit, kGreen), -40.0f, -60.0f, 40.0f, 60.0f, 10.0f, 0, false);
    const size_t released = TemporaryRenderTexturePoolInstance()->GetReleased().size();
    Frame();
    EXPECT_EQ(TemporaryRenderTexturePoolInstance()->GetReleased().size(), released);
    EXPECT_TRUE(TemporaryRenderTexturePoolInstance()->GetLent().empty());
}
} // namespace
} // namespace cameraglestest
