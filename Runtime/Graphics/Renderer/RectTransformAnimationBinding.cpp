#include "Runtime/Graphics/Renderer/RectTransformAnimationBinding.h"

#include <cstring>

#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Transform/RectTransform.h"

namespace
{
// The float curve "m_LocalPosition.z" of rect transforms: the only part of their position that the rect
// layout leaves to animation. Targets that are not rect transforms read 0 and ignore writes. Main thread.
class RectTransformPropertyBinding : public IAnimationBinding
{
public:
    static constexpr int32_t kFloatTypeID = 100002;

    float GetFloatValue(const BoundCurve& bound) const override;
    // Writes and updates the rect only when z changes.
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    // The float type for the bound path, -1 for any other record; nothing is resolved.
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;
};

constexpr const char* kBoundPath = "m_LocalPosition.z";
// The awake mode of values written by animation.
constexpr AwakeMode kAnimatedAwakeMode = static_cast<AwakeMode>(16);

RectTransformPropertyBinding* s_Binding = nullptr;

uint32_t BoundPathHash()
{
    static const uint32_t hash = ~UpdateCRC32(0xFFFFFFFFu, kBoundPath, std::strlen(kBoundPath));
    return hash;
}

UI::RectTransform* RectTransformOf(const BoundCurve& bound)
{
    Object* target = bound.targetObject;
    if (target == nullptr || !target->IsDerivedFrom(*UI::RectTransform::GetStaticTypeRecord()))
        return nullptr;
    return static_cast<UI::RectTransform*>(target);
}
} // namespace

float RectTransformPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    const UI::RectTransform* target = RectTransformOf(bound);
    return target != nullptr ? target->GetLocalPosition().z : 0.0f;
}

void RectTransformPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    UI::RectTransform* target = RectTransformOf(bound);
    if (target == nullptr)
        return;
    Vector3f position = target->GetLocalPosition();
    if (position.z == value)
        return;
    position.z = value;
    target->SetLocalPositionNoNotify(position);
    target->AwakeAfterLoad(kAnimatedAwakeMode);
}

bool RectTransformPropertyBinding::GenerateBinding(const char* attribute, bool isObjectReferenceCurve,
                                                   BoundCurve& bound) const
{
    if (isObjectReferenceCurve || std::strcmp(attribute, kBoundPath) != 0)
        return false;
    bound.attributeHash = BoundPathHash();
    return true;
}

int32_t RectTransformPropertyBinding::GetPPtrClassID(const BoundCurve& bound, int32_t&) const
{
    return bound.attributeHash == BoundPathHash() ? kFloatTypeID : -1;
}

void RegisterRectTransformAnimationBinding()
{
    IAnimation* animation = GetAnimationInterface();
    if (animation == nullptr || s_Binding != nullptr)
        return;
    s_Binding = new RectTransformPropertyBinding;
    animation->RegisterAnimationBinding(UI::RectTransform::kClassID, kRectTransformPositionBinding, s_Binding);
}

void UnregisterRectTransformAnimationBinding()
{
    delete s_Binding;
    s_Binding = nullptr;
}
