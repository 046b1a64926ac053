#include "Runtime/Camera/tests/gles/ShadowSceneFixture.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Rendering/RenderSettingsRendering.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transform/Transform.h"

namespace cameraglestest
{
namespace shadowscene
{
Vector3f ForwardOf(float xDegrees, float yDegrees)
{
    const float x = xDegrees * kDegrees;
    const float y = yDegrees * kDegrees;
    return Vector3f(std::sin(y) * std::cos(x), -std::sin(x), std::cos(y) * std::cos(x));
}

Vector3f RayOf(int px, int py)
{
    const Vector3f forward = Normalize(-kCameraPosition);
    const Vector3f right = Normalize(Cross(Vector3f(0.0f, 1.0f, 0.0f), forward));
    const Vector3f up = Cross(forward, right);
    const float t = std::tan(kPerspectiveFieldOfView / 2.0f * kDegrees);
    const float nx = (float(px) + 0.5f) / kWidth * 2.0f - 1.0f;
    const float ny = (float(py) + 0.5f) / kHeight * 2.0f - 1.0f;
    return forward + right * (nx * t * kWidth / kHeight) + up * (ny * t);
}

bool HitsCube(const Vector3f& origin, const Vector3f& ray, float maxT)
{
    float enter = 0.0f;
    float leave = maxT;
    const float lo[3] = {-kCubeHalfSize, 0.0f, -kCubeHalfSize};
    const float hi[3] = {kCubeHalfSize, 2.0f * kCubeHalfSize, kCubeHalfSize};
    const float o[3] = {origin.x, origin.y, origin.z};
    const float r[3] = {ray.x, ray.y, ray.z};
    for (int a = 0; a < 3; ++a)
    {
        const float t0 = (lo[a] - o[a]) / r[a];
        const float t1 = (hi[a] - o[a]) / r[a];
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
    }
    return enter <= leave;
}
} // namespace shadowscene

void ShadowSceneGLESTest::SetUp()
{
    CameraGLESTest::SetUp();
    InitBuiltinTextures();
    if (TemporaryRenderTexturePoolInstance() == nullptr)
        CreateTemporaryRenderTexturePool();
    lit = Load("ForwardLit.shader");
    SetGameManagerByIndex(kGraphicsSettingsManager, &m_Graphics);

    QualitySetting level;
    level.shadows = 1;
    level.shadowDistance = 20.0f;
    level.shadowProjection = 0;
    level.shadowCascades = 1;
    level.pixelLightCount = 4;
    m_Quality.m_QualitySettings = {level};
    m_Quality.m_CurrentQuality = 0;
    SetGameManagerByIndex(kQualitySettingsManager, &m_Quality);
    // Local lights cast shadows only in a build that says so.
    SetGameManagerByIndex(kBuildSettingsManager, &m_Build);

    SetGameManagerByIndex(kRenderSettingsManager, &m_Settings);
    m_Settings.m_AmbientMode = kAmbientModeFlat;
    const float ambient = shadowscene::kAmbient;
    m_Settings.m_AmbientSkyColor = ColorRGBAf(ambient, ambient, ambient, 1.0f);
    RenderSettingsRendering().ApplySettings(m_Settings);
}

void ShadowSceneGLESTest::TearDown()
{
    SetGameManagerByIndex(kRenderSettingsManager, nullptr);
    SetGameManagerByIndex(kBuildSettingsManager, nullptr);
    SetGameManagerByIndex(kQualitySettingsManager, nullptr);
    SetGameManagerByIndex(kGraphicsSettingsManager, nullptr);
    RemoveLights();
    CameraGLESTest::TearDown();
}

Material* ShadowSceneGLESTest::AddScene(bool groundReceives, uint32_t groundCasts)
{
    using namespace shadowscene;
    NewPerspectiveCamera(kRenderPathForward);
    Quaternionf rotation;
    EXPECT_TRUE(LookRotation(-kCameraPosition, Vector3f(0.0f, 1.0f, 0.0f), rotation));
    auto* transform =
        static_cast<Transform*>(m_GameObjects.back()->GetComponentOfType(*Transform::GetStaticTypeRecord()));
    transform->SetPositionAndRotation(kCameraPosition, rotation);

    Material* ground = NewMaterial(*lit, ColorRGBAf(kAlbedo[0], kAlbedo[1], kAlbedo[2], 1.0f));
    SetNormal(*ground, Vector4f(0.0f, 1.0f, 0.0f, 0.0f));
    const float g = kGroundHalfSize;
    std::vector<glestest::Vertex> plane;
    for (const auto& [x, z] : {std::pair{-g, -g}, std::pair{g, -g}, std::pair{g, g}, std::pair{-g, g}})
        plane.push_back(Corner(x, 0.0f, z));
    AddMesh(*ground, plane, BothWindings({0, 1, 2, 0, 2, 3}), AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(g, 0.01f, g)),
            0, false, groundCasts, groundReceives);

    Material* cube = NewMaterial(*lit, ColorRGBAf(0.2f, 0.4f, 0.9f, 1.0f));
    const float h = kCubeHalfSize;
    SetNormal(*cube, Vector4f(0.0f, h, 0.0f, 1.0f));
    std::vector<glestest::Vertex> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(Corner((i & 1) != 0 ? h : -h, (i & 2) != 0 ? 2.0f * h : 0.0f, (i & 4) != 0 ? h : -h));
    const std::vector<uint16_t> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    AddMesh(*cube, corners, BothWindings(faces), AABB(Vector3f(0.0f, h, 0.0f), Vector3f(h, h, h)), 0, false, 1, false);
    return ground;
}

SharedLightData& ShadowSceneGLESTest::NewLight()
{
    Light* light =
        static_cast<Light*>(Object::Produce(Light::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    m_Lights.push_back(light);
    light->ResetToDefaults();
    light->RegisterWithManagers();
    SharedLightData& d = light->GetWritableSharedData();
    d.m_Lightmapping = kLightmappingRealtime;
    d.m_RenderMode = 1;
    return d;
}

void ShadowSceneGLESTest::Place(SharedLightData& d, const Vector3f& position, const Vector3f& forward)
{
    const Vector3f z = Normalize(forward);
    const Vector3f helper = std::fabs(z.y) < 0.9f ? Vector3f(0.0f, 1.0f, 0.0f) : Vector3f(1.0f, 0.0f, 0.0f);
    const Vector3f x = Normalize(Cross(helper, z));
    d.m_LocalToWorld.MakeBasisAndPosition(position, x, Cross(z, x), z);
    Matrix4x4f::InvertAffine(d.m_LocalToWorld, d.m_WorldToLocal);
    m_Lights.back()->Refresh();
}

void ShadowSceneGLESTest::RemoveLights()
{
    for (Light* light : m_Lights)
    {
        light->UnregisterFromManagers();
        Object::DestroyAndFree(light);
    }
    m_Lights.clear();
}

void ShadowSceneGLESTest::UseCascadedTier()
{
    for (TierGraphicsSettings* tier :
         {&m_Graphics.m_TierSettings_Tier1, &m_Graphics.m_TierSettings_Tier2, &m_Graphics.m_TierSettings_Tier3})
        tier->useCascadedShadowMaps = true;
}

glestest::Vertex ShadowSceneGLESTest::Corner(float x, float y, float z)
{
    glestest::Vertex v = glestest::At(x, y);
    v.z = z;
    return v;
}

std::vector<uint16_t> ShadowSceneGLESTest::BothWindings(std::vector<uint16_t> indices)
{
    const size_t count = indices.size();
    for (size_t i = 0; i < count; i += 3)
        for (size_t k : {i, i + 2, i + 1})
            indices.push_back(indices[k]);
    return indices;
}

void ShadowSceneGLESTest::SetNormal(Material& material, const Vector4f& surface)
{
    FastPropertyName normal;
    normal.AssignFromName("_Normal");
    material.SetColorProperty(normal.index, ColorRGBAf(surface.x, surface.y, surface.z, surface.w));
}
} // namespace cameraglestest
