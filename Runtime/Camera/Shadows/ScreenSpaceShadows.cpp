#include "Runtime/Camera/Shadows/ScreenSpaceShadows.h"

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraEvent.h"
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/Rendering/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Shadows/ShadowSupport.h"
#include "Runtime/Core/Geometry/GeometryMath.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceBase.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/UnitOrthoProjection.h"
#include "Runtime/Graphics/Renderer/ClearActiveTarget.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/GraphicsSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/EngineShaderKeywords.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/Glintwork/SubProgram.h"
#include "Runtime/Shaders/Glintwork/SubShader.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"

namespace screenspaceshadowsdetail
{
constexpr int32_t kSoftShadows = 2;
constexpr float kQuadDepth = 0.1f;

Material* s_Material = nullptr;

// The collection material of the graphics settings' shader, or null without one.
Material* CollectionMaterial()
{
    const GraphicsSettings* graphics = GetGraphicsSettings();
    if (graphics == nullptr)
        return nullptr;
    const BuiltinShaderSettings& setting = graphics->GetBuiltinShaderSettings(GraphicsSettings::kScreenSpaceShadows);
    const PPtr<Shader> shader(setting.m_Mode != 0 ? setting.m_Shader.instanceID : 0);
    if (shader.Dereference() == nullptr)
        return nullptr;
    GetBuiltinShaderMaterial(shader, s_Material, 1);
    return s_Material;
}

int32_t PassWithFilter(const Glintwork::SubShader& subShader, const char* filter)
{
    const int32_t tag = ShaderTagRegistry::GetOrRegister("ShadowmapFilter");
    const int32_t value = ShaderTagRegistry::GetOrRegister(filter);
    for (int32_t i = 0; i < subShader.GetPassCount(); ++i)
    {
        const auto& tags = subShader.GetPass(i)->GetTags();
        const auto found = tags.find(tag);
        if (found != tags.end() && found->second == value)
            return i;
    }
    return -1;
}

bool SoftCollection(int32_t shadowType)
{
    const BuildSettings* build = GetBuildSettings();
    const QualitySettings* quality = GetQualitySettings();
    const GraphicsCaps* caps = GraphicsCapsInstance();
    if (shadowType != kSoftShadows || quality == nullptr || caps == nullptr || caps->shaderLevel < 30)
        return false;
    return SoftShadowsAllowed(build == nullptr || build->hasShadows, build == nullptr || build->hasSoftShadows,
                              quality->GetCurrent().shadows, quality->GetCurrent().shadowDistance);
}

void SetBuiltinVector(BuiltinShaderParamValues& values, const char* name, const Vector4f& value)
{
    FastPropertyName property;
    property.AssignFromName(name);
    if (property.BuiltinTag() == FastPropertyName::kBuiltinVectorTag)
        values.vectors[property.BuiltinIndex()] = value;
}

void SetBuiltinMatrix(BuiltinShaderParamValues& values, const char* name, const Matrix4x4f& value)
{
    FastPropertyName property;
    property.AssignFromName(name);
    if (property.BuiltinTag() == FastPropertyName::kBuiltinMatrixTag)
        values.matrices[property.BuiltinIndex()] = value;
}

void ReleaseToPool(RenderTexture* texture)
{
    if (texture != nullptr)
        if (TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance())
            pool->Release(texture);
}
} // namespace screenspaceshadowsdetail

namespace sssd = screenspaceshadowsdetail;

int32_t ScreenSpaceShadowPass(const Shader& shader, bool soft, bool forceInverseProjection)
{
    const Glintwork::IntShader* runtime = shader.GetRuntimeShader();
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return 0;
    const Glintwork::SubShader& subShader = runtime->GetSubShader(runtime->GetActiveSubShaderIndex());
    int32_t pass = -1;
    if (soft)
    {
        if (forceInverseProjection)
            pass = sssd::PassWithFilter(subShader, "PCF_5x5_FORCE_INV_PROJECTION_IN_PS");
        if (pass < 0)
            pass = sssd::PassWithFilter(subShader, "PCF_5x5");
    }
    else if (forceInverseProjection)
    {
        pass = sssd::PassWithFilter(subShader, "HardShadow_FORCE_INV_PROJECTION_IN_PS");
    }
    return pass < 0 ? 0 : pass;
}

bool ScreenSpaceShadowsForceInverseProjection(const Camera& camera)
{
    if ((camera.GetImplicitBits() & Camera::kImplicitProjection) != 0)
        return false;
    const Matrix4x4f& m = camera.GetProjectionMatrix();
    return m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f;
}

void SetCascadedShadowShaderParams(const Matrix4x4f (&worldToShadow)[4], int32_t cascadeCount,
                                   const float (&splitDistances)[5], const Vector4f (&splitSpheres)[4],
                                   GlobalShaderState& passState)
{
    BuiltinShaderParamValues& values = static_cast<GfxDeviceBase&>(*GfxDeviceInstance()).GetBuiltinParamValues();
    const char* const matrixNames[] = {"tessaly_WorldToShadow1", "tessaly_WorldToShadow2", "tessaly_WorldToShadow3"};
    for (int k = 1; k < 4; ++k)
        sssd::SetBuiltinMatrix(values, matrixNames[k - 1], worldToShadow[k]);
    const float* d = splitDistances;
    sssd::SetBuiltinVector(values, "_LightSplitsNear", Vector4f(d[0], d[1], d[2], d[3]));
    sssd::SetBuiltinVector(values, "_LightSplitsFar", Vector4f(d[1], d[2], d[3], d[4]));
    const char* const sphereNames[] = {"tessaly_ShadowSplitSpheres0", "tessaly_ShadowSplitSpheres1",
                                       "tessaly_ShadowSplitSpheres2", "tessaly_ShadowSplitSpheres3"};
    for (int k = 0; k < 4; ++k)
        sssd::SetBuiltinVector(values, sphereNames[k], splitSpheres[k]);
    sssd::SetBuiltinVector(values, "tessaly_ShadowSplitSqRadii",
                           Vector4f(splitSpheres[0].w, splitSpheres[1].w, splitSpheres[2].w, splitSpheres[3].w));
    // How much larger a texel of cascade k is than one of the first, from the matrices' x scale.
    const auto columnLength = [&](int k)
    {
        const Matrix4x4f& m = worldToShadow[k];
        return std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
    };
    float scales[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 1; k < 4; ++k)
        scales[k] = (columnLength(0) + 1e-6f) / (columnLength(k) + 1e-6f);
    sssd::SetBuiltinVector(values, "tessaly_ShadowCascadeScales", Vector4f(scales[0], scales[1], scales[2], scales[3]));
    if (cascadeCount < 2)
        passState.keywords.Set(kKeywordShadowsSingleCascade);
    else
        passState.keywords.Reset(kKeywordShadowsSingleCascade);
}

RenderTexture* RenderScreenSpaceShadows(Camera& camera, RenderTexture* shadowMap, int32_t shadowType,
                                        ShadowProjection projection, CommandBufferEventLists& lightCommandBuffers,
                                        GlobalShaderState& passState)
{
    Material* material = sssd::CollectionMaterial();
    if (material == nullptr)
    {
        static bool s_Warned = false;
        if (!s_Warned)
            WarningString("Screenspace cascaded shadow map support is disabled in graphics settings");
        s_Warned = true;
        sssd::ReleaseToPool(shadowMap);
        return nullptr;
    }
    SetShadowKeywords(passState.keywords, kLightDirectional, shadowType, projection, false, false);

    TemporaryRenderTexturePool* pool = TemporaryRenderTexturePoolInstance();
    RenderTexture* texture = pool != nullptr ? pool->Acquire(-1, -1, 0, 0, 0, 1, 0, 1) : nullptr;
    if (texture == nullptr)
    {
        sssd::ReleaseToPool(shadowMap);
        return nullptr;
    }
    texture->SetName("Screenspace ShadowMap");
    RenderTexture::SetActiveTarget(texture);
    ClearActiveTarget(kClearColor, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 0, passState, 1.0f);
    GfxDevice& device = *GfxDeviceInstance();
    UnitOrthoProjection::Load(device);
    FastPropertyName shadowMapName;
    shadowMapName.AssignFromName("_ShadowMapTexture");
    material->SetTextureProperty(shadowMapName.index, shadowMap);
    lightCommandBuffers.RunEvent(kLightEventBeforeScreenspaceMask, passState);

    const bool soft = sssd::SoftCollection(shadowType);
    Shader* shader = material->GetShaderOrDefault();
    const int32_t pass =
        shader != nullptr ? ScreenSpaceShadowPass(*shader, soft, ScreenSpaceShadowsForceInverseProjection(camera)) : 0;
    const Glintwork::SubProgram* vertex =
        material->ApplyPass(pass, passState, shader != nullptr ? shader->GetActiveSubShaderIndex() : 0);
    if (vertex != nullptr)
    {
        Matrix4x4f toView;
        toView.MakeScale(Vector3f(1.0f, 1.0f, -1.0f));
        toView.MultiplyInPlace(camera.GetWorldToCameraMatrix());
        const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
        const uint32_t channels = vertex->GetChannelMask();
        device.ImmediateBegin(kPrimitiveQuads, &channels);
        for (const auto& corner : corners)
        {
            const Vector3f ray = geometrymath::MultiplyPoint3(
                toView, camera.ViewportToWorldPoint(Vector3f(corner[0], corner[1], camera.m_FarClip)));
            device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
            device.ImmediateNormal(ray.x, ray.y, ray.z);
            device.ImmediateVertex(corner[0], corner[1], sssd::kQuadDepth);
        }
        device.ImmediateEnd();
    }
    sssd::ReleaseToPool(shadowMap);
    SetShadowKeywords(passState.keywords, kLightDirectional, shadowType, projection, true, true);
    lightCommandBuffers.RunEvent(kLightEventAfterScreenspaceMask, passState);
    return texture;
}

void ClearScreenSpaceShadowMaterial()
{
    using namespace screenspaceshadowsdetail;
    s_Material = nullptr;
}
