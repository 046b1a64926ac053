#include "Runtime/Camera/RenderLoops/PerObjectConstants.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/PerObjectConstantNames.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"

namespace perobjectconstantsdetail
{
int32_t BuiltinIndex(int32_t name)
{
    return int32_t(uint32_t(name) & ~FastPropertyName::kBuiltinTagMask);
}

int FadeSign(float fade)
{
    return fade < 0.0f ? -1 : (fade > 0.0f ? 1 : 0);
}

void SetBuiltinMatrixPerDraw(const DeviceBinding& binding, ShaderPropertySheet& sheet, int32_t name,
                             const Matrix4x4f& value)
{
    binding.builtins->matrices[BuiltinIndex(name)] = value;
    sheet.SetMatrixValue(name, value.GetPtr());
}

void SetBuiltinTexture(const DeviceBinding& binding, ShaderPropertySheet* sheet, int32_t name, TextureID texture,
                       int32_t dimension)
{
    AssignTextureBinding(binding.builtins->textures[BuiltinIndex(name)], texture, dimension, 0, name);
    if (sheet != nullptr)
        sheet->SetTextureIdValue(name, texture, dimension, 0);
}

void SetBuiltinVector(const DeviceBinding& binding, ShaderPropertySheet* sheet, int32_t name, const Vector4f& value)
{
    if (sheet != nullptr)
        SetBuiltinVectorPerDraw(binding, *sheet, name, value);
    else
        binding.builtins->vectors[BuiltinIndex(name)] = value;
}

// The probe volume's constants; sheet null writes the device built-ins alone.
void BindProbeVolume(const DeviceBinding& binding, ShaderPropertySheet* sheet, const ProbeVolumeRecord& record,
                     const Vector3f& inverseSize, bool enabled)
{
    const PerObjectConstantNames& names = GetPerObjectConstantNames();
    const Vector3f min = record.boxCenter - record.boxExtents;
    SetBuiltinVector(binding, sheet, names.probeVolumeMin.index, Vector4f(min.x, min.y, min.z, 0.0f));
    SetBuiltinVector(binding, sheet, names.probeVolumeSizeInv.index,
                     Vector4f(inverseSize.x, inverseSize.y, inverseSize.z, 0.0f));
    if (sheet != nullptr)
        SetBuiltinMatrixPerDraw(binding, *sheet, names.probeVolumeWorldToObject.index, record.worldToLocal);
    else
        binding.builtins->matrices[BuiltinIndex(names.probeVolumeWorldToObject.index)] = record.worldToLocal;
    SetBuiltinVector(binding, sheet, names.probeVolumeParams.index,
                     Vector4f(enabled ? 1.0f : 0.0f, record.isLocal ? 1.0f : 0.0f, record.texelSizeX, 0.0f));
    SetBuiltinTexture(binding, sheet, names.probeVolumeSH.index, record.textureId, kTexDim3D);
}
} // namespace perobjectconstantsdetail

using namespace perobjectconstantsdetail;

void SetBuiltinVectorPerDraw(const DeviceBinding& binding, ShaderPropertySheet& sheet, int32_t name,
                             const Vector4f& value)
{
    binding.builtins->vectors[BuiltinIndex(name)] = value;
    sheet.SetVectorValue(name, &value.x);
}

void ApplyBuiltinVectorChange(DrawBatcher& batcher, int32_t name, const Vector4f& value)
{
    batcher.Flush();
    SetBuiltinVectorPerDraw(batcher.binding, batcher.sheet, name, value);
}

Vector4f LODFadeValue(float fade)
{
    const float magnitude = std::fabs(fade);
    const float sixteenths = std::fmin(std::floor(16.0f * magnitude), 15.0f);
    return Vector4f(magnitude, sixteenths * 0.0625f, 0.0f, 0.0f);
}

void SetLODFadeKeywords(KeywordBitSet& keywords, int mode)
{
    if (mode == -1)
    {
        keywords.Set(kKeywordLODFadePercentage);
        keywords.Reset(kKeywordLODFadeCrossfade);
    }
    else if (mode == 1)
    {
        keywords.Set(kKeywordLODFadeCrossfade);
        keywords.Reset(kKeywordLODFadePercentage);
    }
    else
    {
        keywords.Reset(kKeywordLODFadePercentage);
        keywords.Reset(kKeywordLODFadeCrossfade);
    }
}

void LODFadeTracker::Begin(DrawBatcher& batcher)
{
    m_Batcher = &batcher;
    m_LastFade = 0.0f;
    batcher.binding.builtins->vectors[BuiltinIndex(GetPerObjectConstantNames().lodFade.index)] = Vector4f(0, 0, 0, 0);
}

void LODFadeTracker::Update(float fade)
{
    const int sign = FadeSign(fade);
    if (sign == FadeSign(m_LastFade))
    {
        // Positive fades are compared in sixteenths, the steps the shaders dither in, so that small
        // changes do not break batches.
        if (sign == 0 || (sign < 0 && std::fabs(m_LastFade - fade) <= 1e-6f) ||
            (sign > 0 && std::floor(16.0f * m_LastFade) == std::floor(16.0f * fade)))
            return;
    }
    ApplyBuiltinVectorChange(*m_Batcher, GetPerObjectConstantNames().lodFade.index, LODFadeValue(fade));
    m_LastFade = fade;
}

void LightmapSTTracker::Update(const RenderNode& node)
{
    const PerObjectConstantNames& names = GetPerObjectConstantNames();
    const bool unlit = node.lightmapIndex >= 0xFFFE && node.dynamicLightmapIndex >= 0xFFFE;
    if (unlit || node.staticBatchSubMeshCount != 0)
    {
        if (m_DefaultsSet)
            return;
        m_DefaultsSet = true;
        const Vector4f identity(1.0f, 1.0f, 0.0f, 0.0f);
        ApplyBuiltinVectorChange(*m_Batcher, names.lightmapST.index, identity);
        ApplyBuiltinVectorChange(*m_Batcher, names.dynamicLightmapST.index, identity);
        return;
    }
    m_DefaultsSet = false;
    ApplyBuiltinVectorChange(*m_Batcher, names.lightmapST.index, node.lightmapST);
    ApplyBuiltinVectorChange(*m_Batcher, names.dynamicLightmapST.index, node.dynamicLightmapST);
}

ProbeVolumeRecord DefaultProbeVolumeRecord()
{
    ProbeVolumeRecord record;
    record.textureId = GetDefaultTextureId(kTexDim3D);
    const float infinity = std::numeric_limits<float>::infinity();
    record.boxExtents = Vector3f(infinity, infinity, infinity);
    return record;
}

void ProbeVolumeTracker::Begin(DrawBatcher& batcher)
{
    m_Batcher = &batcher;
    m_LastIndex = -1;
    BindProbeVolume(batcher.binding, nullptr, DefaultProbeVolumeRecord(), Vector3f(1.0f, 1.0f, 1.0f), false);
}

void ProbeVolumeTracker::Update(const ProbeVolumeRecord* records, int32_t recordCount, int16_t proxyVolumeIndex)
{
    if (proxyVolumeIndex == m_LastIndex)
        return;
    m_LastIndex = proxyVolumeIndex;
    // An index the scene has no record for binds the default volume, disabled.
    const bool known = proxyVolumeIndex >= 0 && proxyVolumeIndex < recordCount;
    Set(*m_Batcher, known ? records[proxyVolumeIndex] : DefaultProbeVolumeRecord(), known);
}

void ProbeVolumeTracker::Set(DrawBatcher& batcher, const ProbeVolumeRecord& record, bool enabled)
{
    batcher.Flush();
    const Vector3f& e = record.boxExtents;
    const bool sized = enabled && e.x * e.x + e.y * e.y + e.z * e.z > 1e-10f;
    const Vector3f inverseSize = sized ? Vector3f(0.5f / e.x, 0.5f / e.y, 0.5f / e.z) : Vector3f(1.0f, 1.0f, 1.0f);
    BindProbeVolume(batcher.binding, &batcher.sheet, record, inverseSize, enabled);
}

void SetSHConstants(const DeviceBinding& binding, ShaderPropertySheet* sheet, const SphericalHarmonicsL2& sh)
{
    const PerObjectConstantNames& names = GetPerObjectConstantNames();
    const FastPropertyName* const a[3] = {&names.shAr, &names.shAg, &names.shAb};
    const FastPropertyName* const b[3] = {&names.shBr, &names.shBg, &names.shBb};
    for (int c = 0; c < 3; ++c)
    {
        const float* l = sh.sh + 9 * c;
        SetBuiltinVector(binding, sheet, a[c]->index, Vector4f(l[3], l[1], l[2], l[0] - l[6]));
        SetBuiltinVector(binding, sheet, b[c]->index, Vector4f(l[4], l[5], 3.0f * l[6], l[7]));
    }
    SetBuiltinVector(binding, sheet, names.shC.index, Vector4f(sh.sh[8], sh.sh[17], sh.sh[26], 1.0f));
}

void SetSHConstantsFlushed(DrawBatcher& batcher, const SphericalHarmonicsL2& sh)
{
    batcher.Flush();
    SetSHConstants(batcher.binding, &batcher.sheet, sh);
}

void SHConstantsTracker::Begin(DrawBatcher& batcher)
{
    m_Batcher = &batcher;
    m_Current = SphericalHarmonicsL2{};
    SetSHConstants(batcher.binding, nullptr, m_Current);
}

void SHConstantsTracker::Update(const SphericalHarmonicsL2& sh)
{
    if (std::memcmp(sh.sh, m_Current.sh, sizeof(sh.sh)) == 0)
        return;
    m_Current = sh;
    SetSHConstantsFlushed(*m_Batcher, sh);
}
