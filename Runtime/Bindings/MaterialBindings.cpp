#include "Runtime/Bindings/MaterialBindings.h"

#include <vector>

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Bindings/ShaderBindings.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
Material& MaterialReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Material>(&self);
}

pravix::Object* ManagedWrapper(Object* object)
{
    return static_cast<pravix::Object*>(GetOrCreateManagedWrapper(object));
}
} // namespace

void MaterialInternalCreateWithShader(pravix::Object* self, pravix::Object* shader)
{
    Shader& source = *NativeObjectOrThrow<Shader>(&shader);
    BindManagedObject(self, Material::CreateFromShader(source, 0));
}

void MaterialInternalCreateWithMaterial(pravix::Object* self, pravix::Object* source)
{
    Material& original = *NativeObjectOrThrow<Material>(&source);
    BindManagedObject(self, Material::CreateFromMaterial(original, 0));
}

pravix::Object* MaterialGetShader(pravix::Object* self)
{
    return ManagedWrapper(MaterialReceiver(self).GetShaderOrDefault());
}

void MaterialSetShader(pravix::Object* self, pravix::Object* shader)
{
    Material& material = MaterialReceiver(self);
    material.SetShader(NativeOrNull<Shader>(shader));
}

void MaterialSetColor(pravix::Object* self, int32_t name, TessalyEngine::Color* color)
{
    MaterialReceiver(self).SetColorProperty(name, ColorRGBAf(color->r, color->g, color->b, color->a));
}

void MaterialGetColor(pravix::Object* self, int32_t name, TessalyEngine::Color* result)
{
    const ColorRGBAf color = MaterialReceiver(self).GetColorProperty(name);
    *result = TessalyEngine::Color(color.r, color.g, color.b, color.a);
}

void MaterialSetTexture(pravix::Object* self, int32_t name, pravix::Object* texture)
{
    Material& material = MaterialReceiver(self);
    material.SetTextureProperty(name, NativeOrNull<Texture>(texture));
}

pravix::Object* MaterialGetTexture(pravix::Object* self, int32_t name)
{
    return ManagedWrapper(MaterialReceiver(self).GetTextureProperty(name));
}

void MaterialSetTextureOffset(pravix::Object* self, pravix::String* name, TessalyEngine::Vector2* offset)
{
    Material& material = MaterialReceiver(self);
    const int32_t id = ShaderPropertyToID(name);
    const Vector4f old = material.GetTextureScaleAndOffset(id);
    material.SetTextureScaleAndOffset(id, Vector2f(old.x, old.y), Vector2f(offset->x, offset->y));
}

void MaterialSetTextureScale(pravix::Object* self, pravix::String* name, TessalyEngine::Vector2* scale)
{
    Material& material = MaterialReceiver(self);
    const int32_t id = ShaderPropertyToID(name);
    const Vector4f old = material.GetTextureScaleAndOffset(id);
    material.SetTextureScaleAndOffset(id, Vector2f(scale->x, scale->y), Vector2f(old.z, old.w));
}

void MaterialSetFloat(pravix::Object* self, int32_t name, float value)
{
    MaterialReceiver(self).SetFloatProperty(name, value);
}

bool MaterialHasProperty(pravix::Object* self, int32_t name)
{
    return MaterialReceiver(self).HasPropertyId(name);
}

int32_t MaterialGetRenderQueue(pravix::Object* self)
{
    return MaterialReceiver(self).GetRenderQueue();
}

void MaterialSetRenderQueue(pravix::Object* self, int32_t queue)
{
    MaterialReceiver(self).SetCustomRenderQueue(queue);
}

void MaterialCopyPropertiesFromMaterial(pravix::Object* self, pravix::Object* source)
{
    Material& material = MaterialReceiver(self);
    Material* original = NativeOrNull<Material>(source);
    if (original == nullptr)
    {
        ErrorString("Trying to copy properties from null material.");
        return;
    }
    material.CopyPropertiesFromMaterial(*original);
}

void MaterialEnableKeyword(pravix::Object* self, pravix::String* keyword)
{
    Material& material = MaterialReceiver(self);
    material.EnableKeyword(StringArgumentToUTF8(keyword).c_str());
}

void MaterialDisableKeyword(pravix::Object* self, pravix::String* keyword)
{
    Material& material = MaterialReceiver(self);
    material.DisableKeyword(StringArgumentToUTF8(keyword).c_str());
}

pravix::Array<pravix::Ref<pravix::String>>* MaterialGetShaderKeywords(pravix::Object* self)
{
    const std::vector<EngineString> names = MaterialReceiver(self).GetShaderKeywords();
    auto* result = pravix::Array<pravix::Ref<pravix::String>>::New(static_cast<int64_t>(names.size()));
    for (size_t i = 0; i < names.size(); i++)
        result->Data()[i] = static_cast<pravix::String*>(ManagedStringNewLength(names[i].c_str(), names[i].size()));
    return result;
}
