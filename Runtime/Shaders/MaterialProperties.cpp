#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Shaders/Material.h"

namespace materialpropertiesdetail
{
// Texture derives from Object alone, so its Object part begins the record: the texture classes live
// above this module and are handed through as objects.
int32_t TextureInstanceID(const Texture* texture)
{
    return texture != nullptr ? reinterpret_cast<const Object*>(texture)->GetInstanceID() : 0;
}
} // namespace materialpropertiesdetail

ShaderPropertySheet& Material::SheetForWrite()
{
    BuildPropertiesIfNeeded();
    EnsureSharedData();
    UnshareSharedData();
    return m_SharedData->properties;
}

void Material::SetFloatProperty(int32_t name, float value)
{
    if (auto saved = m_SavedProperties.m_Floats.find(name); saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    SheetForWrite().SetFloatValue(name, value, kShaderPropertySetNone);
    NotifyPropertyChanged(name);
}

void Material::SetColorProperty(int32_t name, const ColorRGBAf& color)
{
    if (auto saved = m_SavedProperties.m_Colors.find(name); saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    const float value[4] = {color.r, color.g, color.b, color.a};
    SheetForWrite().SetVectorValue(name, value, kShaderPropertySetNone);
    NotifyPropertyChanged(name);
}

void Material::SetColorComponent(int32_t name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    if (auto saved = m_SavedProperties.m_Colors.find(name); saved != m_SavedProperties.m_Colors.end())
    {
        float* components[4] = {&saved->second.r, &saved->second.g, &saved->second.b, &saved->second.a};
        *components[component] = value;
    }
    const float initial[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    SheetForWrite().SetVectorComponent(name, component, initial, kShaderPropertySetNone, value);
    NotifyPropertyChanged(name);
}

void Material::SetMatrixProperty(int32_t name, const Matrix4x4f& matrix)
{
    float values[16];
    for (int i = 0; i < 16; ++i)
        values[i] = matrix[i];
    SheetForWrite().SetMatrixValue(name, values, kShaderPropertySetNone);
    NotifyPropertyChanged(name);
}

void Material::SetTextureProperty(int32_t name, Texture* texture)
{
    if (auto saved = m_SavedProperties.m_TexEnvs.find(name); saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = materialpropertiesdetail::TextureInstanceID(texture);
    // The error shader's sheet takes no textures.
    if (ShaderHasRuntime())
        SheetForWrite().SetTextureValue(name, texture);
    NotifyPropertyChanged(name);
}

void Material::SetTextureScaleAndOffset(int32_t name, const Vector2f& scale, const Vector2f& offset)
{
    if (auto saved = m_SavedProperties.m_TexEnvs.find(name); saved != m_SavedProperties.m_TexEnvs.end())
    {
        saved->second.m_Scale = scale;
        saved->second.m_Offset = offset;
    }
    const float scaleValues[2] = {scale.x, scale.y};
    const float offsetValues[2] = {offset.x, offset.y};
    SheetForWrite().SetTextureScaleOffset(name, scaleValues, offsetValues);
    NotifyPropertyChanged(name);
}

void Material::SetTextureScaleOffsetComponent(int32_t name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    if (auto saved = m_SavedProperties.m_TexEnvs.find(name); saved != m_SavedProperties.m_TexEnvs.end())
    {
        TessalyTexEnv& env = saved->second;
        float* components[4] = {&env.m_Scale.x, &env.m_Scale.y, &env.m_Offset.x, &env.m_Offset.y};
        *components[component] = value;
    }
    SheetForWrite().SetTextureScaleOffsetComponent(name, component, value);
    NotifyPropertyChanged(name);
}

float Material::GetFloatProperty(int32_t name)
{
    BuildPropertiesIfNeeded();
    if (m_SharedData == nullptr)
        return 0.0f;
    const int32_t position = m_SharedData->properties.FindPropertyIndex(name, kShaderPropFloat);
    return position >= 0 ? m_SharedData->properties.GetFloat(position) : 0.0f;
}

ColorRGBAf Material::GetColorProperty(int32_t name)
{
    BuildPropertiesIfNeeded();
    if (m_SharedData == nullptr)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const int32_t position = m_SharedData->properties.FindPropertyIndex(name, kShaderPropVector);
    if (position < 0)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const Vector4f v = m_SharedData->properties.GetVector(position);
    return ColorRGBAf(v.x, v.y, v.z, v.w);
}

Texture* Material::GetTextureProperty(int32_t name)
{
    BuildPropertiesIfNeeded();
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? ResolveSavedTexture(saved->second.m_Texture) : nullptr;
}

Vector4f Material::GetTextureScaleAndOffset(int32_t name)
{
    BuildPropertiesIfNeeded();
    if (m_SharedData != nullptr)
    {
        const ShaderPropertySheet& sheet = m_SharedData->properties;
        const int32_t position = sheet.Find(kShaderPropTexture, name);
        if (position >= 0)
        {
            const int32_t st = sheet.TexturePropertyAt(position).derived[ShaderPropertySheet::kDerivedScaleOffset];
            return st >= 0 ? sheet.GetVector(sheet.RangeBegin(kShaderPropVector) + st)
                           : Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
        }
    }
    const auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved == m_SavedProperties.m_TexEnvs.end())
        return Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    const TessalyTexEnv& env = saved->second;
    return Vector4f(env.m_Scale.x, env.m_Scale.y, env.m_Offset.x, env.m_Offset.y);
}

bool Material::HasPropertyId(int32_t name)
{
    BuildPropertiesIfNeeded();
    return m_SharedData != nullptr && m_SharedData->properties.HasProperty(name);
}
