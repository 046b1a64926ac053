#include "Runtime/Graphics/Renderer/RendererAnimationBindings.h"

#include <cstring>
#include <memory>

#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Graphics/Renderer/RendererMaterialAnimationBinding.h"
#include "Runtime/Graphics/Renderer/SpriteRenderer.h"
#include "Runtime/Scenes/GenericPropertyBinding.h"

namespace
{
constexpr const char* kMaterialSlotPrefix = "m_Materials.Array.data[";
constexpr int32_t kReceiveShadowsPropertyID = 100001;
constexpr float kReceiveShadowsThreshold = 0.001f;

// A binding of object-reference curves only: it has no float value to set or read.
class ObjectReferenceBinding : public IAnimationBinding
{
public:
    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
};

// Object-reference curves "m_Materials.Array.data[<slot>]" on a renderer's material slots; slots past the
// renderer's list are neither set nor read.
class RendererAnimationBinding : public ObjectReferenceBinding
{
public:
    static constexpr int32_t kMaterialClassID = 21;

    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    // The slot is read as an unsigned decimal number: a sign is refused.
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;
};

// The object-reference curve "m_Sprite" of sprite renderers.
class SpriteRendererAnimationBinding : public ObjectReferenceBinding
{
public:
    static constexpr int32_t kSpriteClassID = 213;

    void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(const BoundCurve& bound) const override;
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;
};

struct RendererBindings
{
    RendererAnimationBinding materialSlots;
    std::unique_ptr<IAnimationBinding> materialProperties = CreateRendererMaterialAnimationBinding();
    GenericPropertyBinding receiveShadows;
    SpriteRendererAnimationBinding sprite;
};
RendererBindings* s_Bindings = nullptr;

Renderer& RendererOf(const BoundCurve& bound)
{
    return *static_cast<Renderer*>(bound.targetObject);
}

// The slot, when it is one of the renderer's.
bool IsSlotOf(const Renderer& renderer, int32_t slot)
{
    return static_cast<uint32_t>(slot) < static_cast<uint32_t>(renderer.GetMaterialCount());
}
} // namespace

void RendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const
{
    Renderer& renderer = RendererOf(bound);
    if (IsSlotOf(renderer, bound.propertyIndex))
        renderer.SetMaterialID(instanceID, bound.propertyIndex);
}

int32_t RendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    const Renderer& renderer = RendererOf(bound);
    return IsSlotOf(renderer, bound.propertyIndex) ? renderer.GetMaterialID(bound.propertyIndex) : 0;
}

bool RendererAnimationBinding::GenerateBinding(const char* attribute, bool isObjectReferenceCurve,
                                               BoundCurve& bound) const
{
    const size_t prefix = std::strlen(kMaterialSlotPrefix);
    if (!isObjectReferenceCurve || std::strncmp(attribute, kMaterialSlotPrefix, prefix) != 0 ||
        std::strchr(attribute, ']') == nullptr)
        return false;
    // Unsigned, so that no negative slot gets past the count test.
    uint64_t slot = 0;
    const char* digit = attribute + prefix;
    if (*digit < '0' || *digit > '9')
        return false;
    for (; *digit >= '0' && *digit <= '9'; ++digit)
    {
        slot = slot * 10 + uint64_t(*digit - '0');
        if (slot > uint64_t(INT32_MAX))
            return false;
    }
    bound.attributeHash = static_cast<uint32_t>(slot);
    return true;
}

int32_t RendererAnimationBinding::GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const
{
    propertyIndex = static_cast<int32_t>(bound.attributeHash);
    return kMaterialClassID;
}

void SpriteRendererAnimationBinding::SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const
{
    static_cast<SpriteRenderer*>(bound.targetObject)->SetSprite(instanceID);
}

int32_t SpriteRendererAnimationBinding::GetPPtrValue(const BoundCurve& bound) const
{
    return static_cast<const SpriteRenderer*>(bound.targetObject)->GetSpriteID();
}

bool SpriteRendererAnimationBinding::GenerateBinding(const char* attribute, bool isObjectReferenceCurve,
                                                     BoundCurve& bound) const
{
    if (!isObjectReferenceCurve || std::strcmp(attribute, "m_Sprite") != 0)
        return false;
    bound.attributeHash = 0;
    return true;
}

int32_t SpriteRendererAnimationBinding::GetPPtrClassID(const BoundCurve&, int32_t&) const
{
    return kSpriteClassID;
}

float RendererReceiveShadowsGetter(Object* renderer)
{
    const uint16_t flags = static_cast<Renderer*>(renderer)->m_RendererData.rendererFlags;
    return (flags & RendererData::kReceiveShadows) != 0 ? 1.0f : 0.0f;
}

void RendererReceiveShadowsSetter(Object* renderer, float value)
{
    uint16_t& flags = static_cast<Renderer*>(renderer)->m_RendererData.rendererFlags;
    const bool receive = value < -kReceiveShadowsThreshold || value > kReceiveShadowsThreshold;
    flags =
        static_cast<uint16_t>(receive ? flags | RendererData::kReceiveShadows : flags & ~RendererData::kReceiveShadows);
}

void RegisterRendererAnimationBindings()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr || s_Bindings != nullptr)
        return;
    s_Bindings = new RendererBindings;
    s_Bindings->receiveShadows.RegisterProperty("m_ReceiveShadows", kReceiveShadowsPropertyID,
                                                &RendererReceiveShadowsGetter, &RendererReceiveShadowsSetter);
    animation->RegisterAnimationBinding(Renderer::kClassID, kRendererMaterialSlotBinding, &s_Bindings->materialSlots);
    animation->RegisterAnimationBinding(Renderer::kClassID, kRendererMaterialPropertyBinding,
                                        s_Bindings->materialProperties.get());
    animation->RegisterAnimationBinding(Renderer::kClassID, kRendererReceiveShadowsBinding,
                                        &s_Bindings->receiveShadows);
    animation->RegisterAnimationBinding(SpriteRenderer::kClassID, kSpriteRendererSpriteBinding, &s_Bindings->sprite);
}

void UnregisterRendererAnimationBindings()
{
    delete s_Bindings;
    s_Bindings = nullptr;
}
