#include "managed/engine/Material.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/MaterialCalls.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Texture.h"

ENGINE_CLASS(Material, TessalyEngine::Object) {}

namespace TessalyEngine
{
namespace
{
// Made once: the main texture is asked for every frame.
constexpr pravix::TextConstant<"_Color"> MainColorName{};

constexpr pravix::TextConstant<"_MainTex"> MainTextureName{};

int32_t IdOf(pravix::String* name)
{
    return Shader::PropertyToID(name);
}
} // namespace

Material::Material(Shader* shader)
{
    InternalCalls::MaterialInternalCreateWithShader(this, shader);
}

Material::Material(Material* source)
{
    InternalCalls::MaterialInternalCreateWithMaterial(this, source);
}

Shader* Material::GetShader()
{
    return pravix::Cast<Shader>(InternalCalls::MaterialGetShader(this));
}

void Material::SetShader(Shader* shader)
{
    InternalCalls::MaterialSetShader(this, shader);
}

Color Material::GetColor(int32_t nameID)
{
    Color result;
    InternalCalls::MaterialGetColor(this, nameID, &result);
    return result;
}

Color Material::GetColor(pravix::String* name)
{
    return GetColor(IdOf(name));
}

void Material::SetColor(int32_t nameID, Color color)
{
    InternalCalls::MaterialSetColor(this, nameID, &color);
}

void Material::SetColor(pravix::String* name, Color color)
{
    SetColor(IdOf(name), color);
}

void Material::SetVector(int32_t nameID, Vector4 vector)
{
    SetColor(nameID, Color(vector.x, vector.y, vector.z, vector.w));
}

void Material::SetVector(pravix::String* name, Vector4 vector)
{
    SetVector(IdOf(name), vector);
}

void Material::SetFloat(int32_t nameID, float value)
{
    InternalCalls::MaterialSetFloat(this, nameID, value);
}

void Material::SetFloat(pravix::String* name, float value)
{
    SetFloat(IdOf(name), value);
}

void Material::SetInt(pravix::String* name, int32_t value)
{
    SetFloat(IdOf(name), static_cast<float>(value));
}

Texture* Material::GetTexture(int32_t nameID)
{
    return pravix::Cast<Texture>(InternalCalls::MaterialGetTexture(this, nameID));
}

Texture* Material::GetTexture(pravix::String* name)
{
    return GetTexture(IdOf(name));
}

void Material::SetTexture(int32_t nameID, Texture* texture)
{
    InternalCalls::MaterialSetTexture(this, nameID, texture);
}

void Material::SetTexture(pravix::String* name, Texture* texture)
{
    SetTexture(IdOf(name), texture);
}

void Material::SetTextureOffset(pravix::String* name, Vector2 offset)
{
    InternalCalls::MaterialSetTextureOffset(this, name, &offset);
}

void Material::SetTextureScale(pravix::String* name, Vector2 scale)
{
    InternalCalls::MaterialSetTextureScale(this, name, &scale);
}

bool Material::HasProperty(int32_t nameID)
{
    return InternalCalls::MaterialHasProperty(this, nameID);
}

bool Material::HasProperty(pravix::String* name)
{
    return HasProperty(IdOf(name));
}

Color Material::GetMainColor()
{
    return GetColor(MainColorName());
}

void Material::SetMainColor(Color color)
{
    SetColor(MainColorName(), color);
}

Texture* Material::GetMainTexture()
{
    return GetTexture(MainTextureName());
}

void Material::SetMainTexture(Texture* texture)
{
    SetTexture(MainTextureName(), texture);
}

void Material::SetMainTextureOffset(Vector2 offset)
{
    SetTextureOffset(MainTextureName(), offset);
}

void Material::SetMainTextureScale(Vector2 scale)
{
    SetTextureScale(MainTextureName(), scale);
}

int32_t Material::GetRenderQueue()
{
    return InternalCalls::MaterialGetRenderQueue(this);
}

void Material::SetRenderQueue(int32_t queue)
{
    InternalCalls::MaterialSetRenderQueue(this, queue);
}

void Material::CopyPropertiesFromMaterial(Material* source)
{
    InternalCalls::MaterialCopyPropertiesFromMaterial(this, source);
}

void Material::EnableKeyword(pravix::String* keyword)
{
    InternalCalls::MaterialEnableKeyword(this, keyword);
}

void Material::DisableKeyword(pravix::String* keyword)
{
    InternalCalls::MaterialDisableKeyword(this, keyword);
}

pravix::Array<pravix::Ref<pravix::String>>* Material::GetShaderKeywords()
{
    return InternalCalls::MaterialGetShaderKeywords(this);
}
} // namespace TessalyEngine
