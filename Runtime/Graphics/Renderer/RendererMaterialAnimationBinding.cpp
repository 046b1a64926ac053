#include "Runtime/Graphics/Renderer/RendererMaterialAnimationBinding.h"

#include <cstring>
#include <string>

#include "Runtime/Core/Modules/IAnimationBinding.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/Renderer/GlobalIlluminationInterface.h"
#include "Runtime/Graphics/Renderer/Renderer.h"
#include "Runtime/Shaders/Material.h"

namespace
{
constexpr const char* kPrefix = "material.";
constexpr uint32_t kFloatProperty = 0x80000000u;
constexpr uint32_t kColorLetter = 0x40000000u;
constexpr uint32_t kComponentShift = 28;
constexpr uint32_t kNameMask = 0x0FFFFFFFu;
constexpr uint32_t kFlagsMask = 0xF0000000u;
constexpr int kEmissionComponent = 2;
// Lightmap indices from here on mean the renderer has no dynamic lightmap.
constexpr uint16_t kFirstInvalidLightmap = 0xFFFE;

// The bound value: bit 31 a float property; else bits 28-29 the component (r/x 0 ... a/w 3) and bit 30 set
// for the colour letters; the low 28 bits the name's hash when bound, the property name id once resolved.
class RendererMaterialAnimationBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kValueTypeID = 100002;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;
};

struct DecodedValue
{
    int32_t name;
    int component;
    bool isFloat;
    bool isColor;
};

DecodedValue Decode(int32_t resolved)
{
    const auto value = static_cast<uint32_t>(resolved);
    return DecodedValue{int32_t(value & kNameMask), int((value >> kComponentShift) & 3), (value & kFloatProperty) != 0,
                        (value & kColorLetter) != 0};
}

// The component and colour flag a letter selects; false for any other letter.
bool DecodeLetter(char letter, uint32_t& component, bool& color)
{
    static const char kLetters[] = "rgbaxyzw";
    const char* found = letter != '\0' ? std::strchr(kLetters, letter) : nullptr;
    if (found == nullptr)
        return false;
    const auto position = uint32_t(found - kLetters);
    component = position & 3;
    color = position < 4;
    return true;
}

float ComponentOf(const Vector4f& v, int component)
{
    const float values[4] = {v.x, v.y, v.z, v.w};
    return values[component];
}
} // namespace

std::unique_ptr<IAnimationBinding> CreateRendererMaterialAnimationBinding()
{
    return std::make_unique<RendererMaterialAnimationBinding>();
}

bool RendererMaterialAnimationBinding::GenerateBinding(const char* attribute, bool isObjectReferenceCurve,
                                                       BoundCurve& bound) const
{
    const size_t prefix = std::strlen(kPrefix);
    if (isObjectReferenceCurve || std::strncmp(attribute, kPrefix, prefix) != 0)
        return false;
    const char* rest = attribute + prefix;
    const char* dot = std::strchr(rest, '.');
    FastPropertyName name;
    if (dot == nullptr)
    {
        bound.attributeHash = ShaderPropertyNameHash(rest) | kFloatProperty;
        name.AssignFromName(rest);
        return true;
    }
    uint32_t component = 0;
    bool color = false;
    if (dot[1] == '\0' || dot[2] != '\0' || !DecodeLetter(dot[1], component, color))
        return false;
    const std::string property(rest, dot);
    bound.attributeHash =
        ShaderPropertyNameHash(property.c_str()) | (component << kComponentShift) | (color ? kColorLetter : 0);
    name.AssignFromName(property.c_str());
    return true;
}

int32_t RendererMaterialAnimationBinding::GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const
{
    const int32_t id = FastPropertyName::FindByNameHash(bound.attributeHash & kNameMask);
    propertyIndex = int32_t((bound.attributeHash & kFlagsMask) | (uint32_t(id) & kNameMask));
    return kValueTypeID;
}

float RendererMaterialAnimationBinding::GetFloatValue(const BoundCurve& bound) const
{
    const Renderer& renderer = *static_cast<const Renderer*>(bound.targetObject);
    const DecodedValue v = Decode(bound.propertyIndex);
    if (const ShaderPropertySheet* sheet = renderer.GetPropertySheet())
    {
        const int32_t position = sheet->FindPropertyIndex(v.name, v.isFloat ? kShaderPropFloat : kShaderPropVector);
        if (position >= 0)
            return v.isFloat ? sheet->GetFloat(position) : ComponentOf(sheet->GetVector(position), v.component);
    }
    for (int i = 0; i < renderer.GetMaterialCount(); ++i)
    {
        Material* material = PPtr<Material>(renderer.GetMaterialID(i)).Dereference();
        if (material == nullptr || !material->HasPropertyId(v.name))
            continue;
        if (v.isFloat)
            return material->GetFloatProperty(v.name);
        const ColorRGBAf c = material->GetColorProperty(v.name);
        return ComponentOf(Vector4f(c.r, c.g, c.b, c.a), v.component);
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    Renderer& renderer = *static_cast<Renderer*>(bound.targetObject);
    const DecodedValue v = Decode(bound.propertyIndex);
    ShaderPropertySheet& sheet = *renderer.GetWritablePropertySheet();
    if (v.isFloat)
        sheet.SetFloatValue(v.name, value);
    else
    {
        const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        sheet.SetVectorComponent(v.name, v.component, none,
                                 v.isColor ? kShaderPropertySetGamma : kShaderPropertySetNone, value);
    }
    sheet.ComputeHash();

    if (v.isFloat || v.component != kEmissionComponent ||
        renderer.m_RendererData.dynamicLightmapIndex >= kFirstInvalidLightmap ||
        std::strcmp(FastPropertyName::NameOf(v.name), "_EmissionColor") != 0)
        return;
    GlobalIlluminationInterface* gi = GetGlobalIlluminationInterface();
    const int32_t position = sheet.FindPropertyIndex(v.name, kShaderPropVector);
    if (gi == nullptr || position < 0)
        return;
    const Vector4f emission = sheet.GetVector(position);
    gi->UpdateRendererEmission(renderer, ColorRGBAf(emission.x, emission.y, emission.z, emission.w));
}
