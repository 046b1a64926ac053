#include "Runtime/Shaders/TessalyPropertySheet.h"

#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"

namespace tessalypropertysheetdetail
{
template <class Value> std::vector<std::pair<int32_t, Value>> SortedByName(const std::map<int32_t, Value>& map)
{
    std::vector<std::pair<int32_t, Value>> entries(map.begin(), map.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b)
              { return std::strcmp(FastPropertyName::NameOf(a.first), FastPropertyName::NameOf(b.first)) < 0; });
    return entries;
}
} // namespace tessalypropertysheetdetail

Texture* ResolveSavedTexture(int32_t instanceID)
{
    // The texture classes live above this module: they are known by their registered name.
    static const ClassTypeRecord* s_TextureType = nullptr;
    if (s_TextureType == nullptr)
        s_TextureType = FindTypeByName("Texture");
    Object* object = instanceID != 0 ? DereferencePPtr(instanceID) : nullptr;
    if (object == nullptr || s_TextureType == nullptr || !object->IsDerivedFrom(*s_TextureType))
        return nullptr;
    return reinterpret_cast<Texture*>(object);
}

void TessalyPropertySheet::ApplyToSheet(ShaderPropertySheet& sheet) const
{
    for (const auto& [name, value] : m_Floats)
        if (sheet.Find(kShaderPropFloat, name) >= 0)
            sheet.SetFloatValue(name, value, kShaderPropertySetNone);
    for (const auto& [name, color] : m_Colors)
        if (sheet.Find(kShaderPropVector, name) >= 0)
        {
            const float value[4] = {color.r, color.g, color.b, color.a};
            sheet.SetVectorValue(name, value, kShaderPropertySetNone);
        }
    for (const auto& [name, env] : m_TexEnvs)
        if (sheet.Find(kShaderPropTexture, name) >= 0)
        {
            const float scale[2] = {env.m_Scale.x, env.m_Scale.y};
            const float offset[2] = {env.m_Offset.x, env.m_Offset.y};
            sheet.SetTextureValueScaleOffset(name, ResolveSavedTexture(env.m_Texture), scale, offset);
        }
}

bool TessalyPropertySheet::AddMissingFromSheet(const ShaderPropertySheet& sheet)
{
    bool added = false;
    const int32_t floats = sheet.RangeBegin(kShaderPropFloat);
    for (int32_t i = 0; i < sheet.Count(kShaderPropFloat); ++i)
        added |= m_Floats.emplace(sheet.NameAt(kShaderPropFloat, i), sheet.GetFloat(floats + i)).second;

    const int32_t vectors = sheet.RangeBegin(kShaderPropVector);
    for (int32_t i = 0; i < sheet.Count(kShaderPropVector); ++i)
    {
        // Derived vectors ("_ST", "_TexelSize", "_HDR") belong to their textures.
        if ((sheet.DescriptorAt(vectors + i) & ShaderPropertySheet::kDerivedFlag) != 0)
            continue;
        const Vector4f v = sheet.GetVector(vectors + i);
        added |= m_Colors.emplace(sheet.NameAt(kShaderPropVector, i), ColorRGBAf(v.x, v.y, v.z, v.w)).second;
    }

    for (int32_t i = 0; i < sheet.Count(kShaderPropTexture); ++i)
    {
        const int32_t name = sheet.NameAt(kShaderPropTexture, i);
        if (m_TexEnvs.count(name) != 0)
            continue;
        TessalyTexEnv env;
        const int32_t st = sheet.TexturePropertyAt(i).derived[ShaderPropertySheet::kDerivedScaleOffset];
        if (st >= 0)
        {
            const Vector4f v = sheet.GetVector(vectors + st);
            env.m_Scale = Vector2f(v.x, v.y);
            env.m_Offset = Vector2f(v.z, v.w);
        }
        m_TexEnvs.emplace(name, env);
        added = true;
    }
    return added;
}

void TessalyPropertySheet::AddMissingFrom(const TessalyPropertySheet& other)
{
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
}

void TessalyPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}

std::vector<std::pair<int32_t, TessalyTexEnv>> TessalyPropertySheet::GetSortedTexEnvs() const
{
    return tessalypropertysheetdetail::SortedByName(m_TexEnvs);
}

std::vector<std::pair<int32_t, float>> TessalyPropertySheet::GetSortedFloats() const
{
    return tessalypropertysheetdetail::SortedByName(m_Floats);
}

std::vector<std::pair<int32_t, ColorRGBAf>> TessalyPropertySheet::GetSortedColors() const
{
    return tessalypropertysheetdetail::SortedByName(m_Colors);
}
