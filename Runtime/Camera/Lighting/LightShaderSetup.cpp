#include "Runtime/Camera/Lighting/LightShaderSetup.h"

#include <cmath>
#include <iterator>

#include "Runtime/Camera/Lighting/SharedLightData.h"
#include "Runtime/Camera/Lighting/VisibleLight.h"
#include "Runtime/Camera/RenderLoops/ForwardLightsBlock.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RectToPixelRect.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace lightshadersetupdetail
{
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
constexpr float kQuadraticFalloff = 25.0f;

// Built-in names resolved once; their ids index the device's value block.
struct LightShaderNames
{
    LightShaderNames()
    {
        worldSpaceLightPos.AssignFromName("_WorldSpaceLightPos0");
        lightColor0.AssignFromName("_LightColor0");
        fourLightPosX.AssignFromName("tessaly_4LightPosX0");
        fourLightPosY.AssignFromName("tessaly_4LightPosY0");
        fourLightPosZ.AssignFromName("tessaly_4LightPosZ0");
        fourLightAtten.AssignFromName("tessaly_4LightAtten0");
        lightColors.AssignFromName("tessaly_LightColor0");
        lightPositions.AssignFromName("tessaly_LightPosition0");
        spotDirections.AssignFromName("tessaly_SpotDirection0");
        lightAttens.AssignFromName("tessaly_LightAtten0");
        vertexLightParams.AssignFromName("tessaly_VertexLightParams");
        worldToLight.AssignFromName("tessaly_WorldToLight");
        view.AssignFromName("tessaly_MatrixV");
        lightTexture.AssignFromName("_LightTexture0");
    }

    FastPropertyName worldSpaceLightPos, lightColor0;
    FastPropertyName fourLightPosX, fourLightPosY, fourLightPosZ, fourLightAtten;
    // The first of eight consecutive slots each.
    FastPropertyName lightColors, lightPositions, spotDirections, lightAttens;
    FastPropertyName vertexLightParams;
    FastPropertyName worldToLight, view;
    FastPropertyName lightTexture;
};

// Assigned during static initialisation: the property registry replays the assignments once it exists.
// The other light names are assigned here too, so that every module using them shares their ids.
struct RegisteredLightNames : LightShaderNames
{
    RegisteredLightNames()
    {
        const char* const names[] = {"_LightTextureB0",
                                     "_ShadowMapTexture",
                                     "_HaloFalloff",
                                     "_LightPos",
                                     "_LightDir",
                                     "_LightColor",
                                     "_LightAsQuad",
                                     "tessaly_Lightmap_HDR",
                                     "tessaly_DynamicLightmap_HDR"};
        for (size_t i = 0; i < std::size(names); ++i)
            others[i].AssignFromName(names[i]);
    }
    FastPropertyName others[9];
};

RegisteredLightNames s_Names;

Vector4f& Vector(BuiltinShaderParamValues& builtins, const FastPropertyName& name, int slot = 0)
{
    return builtins.vectors[name.BuiltinIndex() + slot];
}

Matrix4x4f& Matrix(BuiltinShaderParamValues& builtins, const FastPropertyName& name)
{
    return builtins.matrices[name.BuiltinIndex()];
}

Vector4f Scaled(const Vector4f& v, float f)
{
    return Vector4f(v.x * f, v.y * f, v.z * f, v.w * f);
}

// The third column of the light's matrix without scale, negated: where directional light comes from.
Vector4f TowardsLight(const SharedLightData& light)
{
    const Matrix4x4f& m = light.m_LocalToWorld;
    return Vector4f(-m.Get(0, 2), -m.Get(1, 2), -m.Get(2, 2), 0.0f);
}

Vector4f LightPosition(const SharedLightData& light)
{
    const Matrix4x4f& m = light.m_LocalToWorld;
    return Vector4f(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3), 1.0f);
}

void ClearLightKeywords(KeywordBitSet& keywords)
{
    for (int32_t bit = kKeywordSpot; bit <= kKeywordPointCookie; ++bit)
        keywords.Reset(bit);
}

void WriteWorldToLight(const SharedLightData& light, BuiltinShaderParamValues& builtins)
{
    Matrix4x4f worldToLight;
    if (ComputeWorldToLightMatrix(light, worldToLight))
        Matrix(builtins, s_Names.worldToLight) = worldToLight;
}

Vector3f Rotate(const Matrix4x4f& m, const Vector4f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z,
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z,
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z);
}
} // namespace lightshadersetupdetail

namespace lssd = lightshadersetupdetail;

void SetLightKeywords(const SharedLightData& light, KeywordBitSet& keywords)
{
    lssd::ClearLightKeywords(keywords);
    switch (light.m_Type)
    {
    case kLightSpot:
        keywords.Set(kKeywordSpot);
        break;
    case kLightDirectional:
        keywords.Set(light.m_HasCookie ? kKeywordDirectionalCookie : kKeywordDirectional);
        break;
    case kLightPoint:
        keywords.Set(light.m_HasCookie ? kKeywordPointCookie : kKeywordPoint);
        break;
    default:
        break;
    }
}

bool ComputeWorldToLightMatrix(const SharedLightData& light, Matrix4x4f& out)
{
    const float inverseRange = 1.0f / light.m_Range;
    Matrix4x4f scale;
    switch (light.m_Type)
    {
    case kLightSpot:
    {
        // Projects onto the cookie plane: w' = 2 tan(angle / 2) z.
        Matrix4x4f projection;
        projection.MakeIdentity();
        projection.Get(3, 2) = 2.0f / light.m_SpotCotangent;
        projection.Get(3, 3) = 0.0f;
        scale.MakeScale(Vector3f(inverseRange, inverseRange, inverseRange));
        out = projection;
        out.MultiplyInPlace(scale).MultiplyInPlace(light.m_WorldToLocal);
        return true;
    }
    case kLightPoint:
        scale.MakeScale(Vector3f(inverseRange, inverseRange, inverseRange));
        out = scale;
        out.MultiplyInPlace(light.m_WorldToLocal);
        return true;
    case kLightDirectional:
    {
        if (!light.m_HasCookie)
            return false;
        const float inverseSize = 1.0f / light.m_CookieSize;
        out.MakeTranslation(Vector3f(0.5f, 0.5f, 0.0f));
        scale.MakeScale(Vector3f(inverseSize, inverseSize, 0.0f));
        out.MultiplyInPlace(scale).MultiplyInPlace(light.m_WorldToLocal);
        return true;
    }
    default:
        return false;
    }
}

void SetLightColorAndTexture(const SharedLightData& light, BuiltinShaderParamValues& builtins,
                             GlobalShaderState& passState, const ShaderTextureInfo& cookie,
                             const ShaderTextureInfo& spotFallback, const ShaderTextureInfo& pointFallback, float fade)
{
    lssd::Vector(builtins, lssd::s_Names.lightColor0) = lssd::Scaled(light.m_VertexLight.color, fade);
    const ShaderTextureInfo* texture = nullptr;
    switch (light.m_Type)
    {
    case kLightSpot:
        texture = light.m_HasCookie ? &cookie : &spotFallback;
        break;
    case kLightPoint:
        texture = light.m_HasCookie ? &cookie : &pointFallback;
        break;
    case kLightDirectional:
        texture = light.m_HasCookie ? &cookie : nullptr;
        break;
    default:
        break;
    }
    if (texture != nullptr)
        passState.properties.SetTextureFromInfo(lssd::s_Names.lightTexture.index, texture);
}

void SetupForwardAddLight(const SharedLightData& light, BuiltinShaderParamValues& builtins,
                          GlobalShaderState& passState, const ShaderTextureInfo& cookie,
                          const ShaderTextureInfo& spotFallback, const ShaderTextureInfo& pointFallback, float fade)
{
    lssd::Vector(builtins, lssd::s_Names.worldSpaceLightPos) =
        light.m_Type == kLightDirectional ? lssd::TowardsLight(light) : lssd::LightPosition(light);
    lssd::WriteWorldToLight(light, builtins);
    SetLightKeywords(light, passState.keywords);
    SetLightColorAndTexture(light, builtins, passState, cookie, spotFallback, pointFallback, fade);
}

void SetupForwardBaseLights(const ForwardLightsBlock& block, BuiltinShaderParamValues& builtins,
                            GlobalShaderState& passState, const ShaderTextureInfo& spotFallback,
                            const ShaderTextureInfo& pointFallback)
{
    using lssd::s_Names;
    const int count = block.vertexCount < ForwardLightsBlock::kMaxVertexLights ? block.vertexCount
                                                                               : ForwardLightsBlock::kMaxVertexLights;
    if (count > 0)
    {
        const VisibleLight* const* vertexLights = block.GetLights() + block.additiveCount;
        float x[4] = {}, y[4] = {}, z[4] = {}, attenuation[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (int i = 0; i < ForwardLightsBlock::kMaxVertexLights; ++i)
        {
            Vector4f color(0.0f, 0.0f, 0.0f, 0.0f);
            if (i < count)
            {
                const SharedLightData& light = *vertexLights[i]->light;
                const Vector4f position = lssd::LightPosition(light);
                x[i] = position.x;
                y[i] = position.y;
                z[i] = position.z;
                const float range = light.m_Type == kLightArea ? light.m_AreaRange : light.m_Range;
                attenuation[i] = lssd::kQuadraticFalloff / (range * range);
                // The first vertex light is the additive light fading out of the pixel lights.
                float fade = 1.0f;
                if (i == 0 && block.additiveFade != 1.0f)
                    fade = 1.0f - block.additiveFade;
                else if (i == count - 1)
                    fade = block.vertexFade;
                color = lssd::Scaled(light.m_VertexLight.color, fade);
            }
            lssd::Vector(builtins, s_Names.lightColors, i) = color;
        }
        lssd::Vector(builtins, s_Names.fourLightPosX) = Vector4f(x[0], x[1], x[2], x[3]);
        lssd::Vector(builtins, s_Names.fourLightPosY) = Vector4f(y[0], y[1], y[2], y[3]);
        lssd::Vector(builtins, s_Names.fourLightPosZ) = Vector4f(z[0], z[1], z[2], z[3]);
        lssd::Vector(builtins, s_Names.fourLightAtten) =
            Vector4f(attenuation[0], attenuation[1], attenuation[2], attenuation[3]);
        passState.keywords.Set(kKeywordVertexLightOn);
    }
    else
        passState.keywords.Reset(kKeywordVertexLightOn);

    if (block.mainLight == nullptr)
    {
        lssd::Vector(builtins, s_Names.worldSpaceLightPos) = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        lssd::Vector(builtins, s_Names.lightColor0) = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const VisibleLight& main = *block.mainLight;
    const SharedLightData& light = *main.light;
    lssd::Vector(builtins, s_Names.worldSpaceLightPos) = lssd::TowardsLight(light);
    lssd::WriteWorldToLight(light, builtins);
    SetLightKeywords(light, passState.keywords);
    SetLightColorAndTexture(light, builtins, passState, main.cookieBinding, spotFallback, pointFallback,
                            block.mainLightOcclusion);
}

void SetupVertexLights(int count, const VertexLightRecord* lights, BuiltinShaderParamValues& builtins,
                       GlobalShaderState& passState)
{
    using lssd::s_Names;
    if (count > kMaxVertexLitLights)
        count = kMaxVertexLitLights;
    const Matrix4x4f& view = lssd::Matrix(builtins, s_Names.view);
    bool anySpot = false;
    bool anyLocal = false;
    for (int i = 0; i < count; ++i)
    {
        const VertexLightRecord& light = lights[i];
        lssd::Vector(builtins, s_Names.lightColors, i) = light.color;
        const Vector3f rotated = lssd::Rotate(view, light.position);
        if (light.type == kLightDirectional)
            lssd::Vector(builtins, s_Names.lightPositions, i) = Vector4f(-rotated.x, -rotated.y, -rotated.z, 0.0f);
        else
            lssd::Vector(builtins, s_Names.lightPositions, i) =
                Vector4f(rotated.x + view.Get(0, 3), rotated.y + view.Get(1, 3), rotated.z + view.Get(2, 3), 1.0f);
        const float rangeSquared = light.range * light.range;
        if (light.spotAngle > 0.0f)
        {
            const Vector3f direction = lssd::Rotate(view, light.spotDirection);
            lssd::Vector(builtins, s_Names.spotDirections, i) =
                Vector4f(-direction.x, -direction.y, -direction.z, 0.0f);
            const float angle = light.spotAngle * lssd::kDegreesToRadians;
            const float outer = std::cos(angle * 0.5f);
            const float difference = std::cos(angle * 0.25f) - outer;
            const float k = difference != 0.0f ? 1.0f / difference : 1.0f;
            lssd::Vector(builtins, s_Names.lightAttens, i) =
                Vector4f(outer, k, light.quadraticAttenuation, rangeSquared);
            anySpot = true;
        }
        else
        {
            lssd::Vector(builtins, s_Names.spotDirections, i) = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
            lssd::Vector(builtins, s_Names.lightAttens, i) =
                Vector4f(-1.0f, 1.0f, light.quadraticAttenuation, rangeSquared);
        }
        anyLocal = anyLocal || light.type != kLightDirectional;
    }
    for (int i = count < 0 ? 0 : count; i < kMaxVertexLitLights; ++i)
    {
        lssd::Vector(builtins, s_Names.lightColors, i) = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
        lssd::Vector(builtins, s_Names.lightPositions, i) = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    }
    lssd::Vector(builtins, s_Names.vertexLightParams) = Vector4f(float(count < 0 ? 0 : count), 0.0f, 1.0f, 0.0f);
    lssd::ClearLightKeywords(passState.keywords);
    if (anySpot)
        passState.keywords.Set(kKeywordSpot);
    else if (anyLocal)
        passState.keywords.Set(kKeywordPoint);
}

void SetupVertexLitPassLights(int count, const VisibleLight* const* lights, BuiltinShaderParamValues& builtins,
                              GlobalShaderState& passState)
{
    if (count > kMaxVertexLitLights)
        count = kMaxVertexLitLights;
    VertexLightRecord records[kMaxVertexLitLights];
    for (int i = 0; i < count; ++i)
    {
        records[i] = lights[i]->light->m_VertexLight;
        const float fade = lights[i]->fade;
        records[i].color =
            Vector4f(records[i].color.x * fade, records[i].color.y * fade, records[i].color.z * fade, 1.0f);
    }
    SetupVertexLights(count, records, builtins, passState);
}

void SetLightScissorRect(const Rectf& rect, const Rectf& viewport, bool absolute, GfxDevice& device)
{
    Rectf pixels(rect.x * viewport.width, rect.y * viewport.height, rect.width * viewport.width,
                 rect.height * viewport.height);
    if (!absolute)
    {
        pixels.x += viewport.x;
        pixels.y += viewport.y;
    }
    device.SetScissorRect(RectToPixelRect(pixels));
}

void RestoreScissorRect(bool wasEnabled, const RectInt& saved, GfxDevice& device)
{
    if (wasEnabled)
        device.SetScissorRect(saved);
    else
        device.DisableScissor();
}
