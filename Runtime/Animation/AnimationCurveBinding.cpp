#include "Runtime/Animation/AnimationCurveBinding.h"

#include <string>
#include <string_view>

#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/MaterialPropertyAttribute.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/RendererMaterialWriter.h"
#include "Runtime/Transform/RendererVisibility.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int32_t kGameObjectClassID = 1;
constexpr int32_t kMaterialClassID = 21;

BoundCurveKind TransformKind(std::string_view attribute)
{
    if (attribute == "m_LocalPosition")
        return kBoundCurveLocalPosition;
    if (attribute == "m_LocalRotation")
        return kBoundCurveLocalRotation;
    if (attribute == "m_LocalScale")
        return kBoundCurveLocalScale;
    if (attribute == "m_LocalEuler")
        return kBoundCurveLocalEuler;
    return kBoundCurveUnbound;
}

// Paths are relative to root; an empty one is root itself.
Transform* FindTarget(Transform& root, std::string_view path)
{
    return path.empty() ? &root : root.Find(std::string(path).c_str(), false);
}

// A float or bool field of the object as the slot's target.
AnimationBoundCurve FieldOf(Object& object, std::string_view attribute)
{
    BoundProperty property;
    if (GetAnimationPropertyBindingCache().BindInTable(object, AnimationBindingHash(attribute), property) < 0)
        return AnimationBoundCurve{};
    const int32_t kind = property.type == kBoundPropertyBool ? kBoundCurveBoolField : kBoundCurveFloatField;
    return AnimationBoundCurve{kind, &object, object.GetInstanceID(), property.target};
}

// A property of the first renderer's material the attribute names.
AnimationBoundCurve MaterialPropertyOf(GameObject& gameObject, std::string_view attribute)
{
    RendererVisibility* renderers = GetRendererVisibility();
    RendererMaterialWriter* writer = GetRendererMaterialWriter();
    const MaterialPropertyAttribute parsed = ParseMaterialPropertyAttribute(attribute);
    if (renderers == nullptr || writer == nullptr || parsed.kind == kBoundCurveUnbound)
        return AnimationBoundCurve{};
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Tessaly::Component& renderer = gameObject.GetComponentAtIndex(i);
        if (!IsDerivedFrom(*renderer.GetTypeRecord(), *renderers->GetRendererType()))
            continue;
        const int32_t id = writer->GetPropertyID(std::string(parsed.propertyName).c_str());
        AnimationBoundCurve slot{PackMaterialPropertyKind(parsed.kind, id, parsed.component), &renderer,
                                 renderer.GetInstanceID()};
        slot.materialIndex = parsed.materialIndex;
        return slot;
    }
    return AnimationBoundCurve{};
}

AnimationBoundCurve Bind(const AnimationBindingKey& key, Transform& transform)
{
    if (key.classID == kTransformCurveClassID)
    {
        const BoundCurveKind kind = TransformKind(key.attribute);
        if (kind == kBoundCurveUnbound)
            return FieldOf(transform, key.attribute);
        return AnimationBoundCurve{kind, &transform, transform.GetInstanceID()};
    }
    GameObject& gameObject = transform.GetGameObject();
    if (key.classID == kGameObjectClassID)
    {
        if (key.attribute != "m_IsActive")
            return FieldOf(gameObject, key.attribute);
        // The animated root's own game object is never switched off by its animation.
        if (key.path.empty())
            return AnimationBoundCurve{};
        return AnimationBoundCurve{kBoundCurveGameObjectActive, &gameObject, gameObject.GetInstanceID()};
    }
    if (key.classID == kMaterialClassID)
        return MaterialPropertyOf(gameObject, key.attribute);
    BoundProperty property;
    AnimationPropertyBindingCache& cache = GetAnimationPropertyBindingCache();
    const GenericBinding binding = cache.MakeGenericBinding(key.path, key.classID, key.script, key.attribute, false);
    // An animator curve answers without a property: nothing a legacy slot could write.
    if (cache.BindFloatCurve(binding, transform, property) < 0 || property.type == kBoundPropertyUnbound)
        return AnimationBoundCurve{};
    if (property.customBinding != nullptr)
    {
        AnimationBoundCurve slot{kBoundCurveCustomBinding, property.targetObject,
                                 property.targetObject->GetInstanceID()};
        slot.custom = property;
        return slot;
    }
    const int32_t kind = property.type == kBoundPropertyBool ? kBoundCurveBoolField : kBoundCurveFloatField;
    return AnimationBoundCurve{kind, property.targetObject, property.targetObject->GetInstanceID(), property.target};
}
} // namespace

void BindAnimationCurves(Transform& root, AnimationBindingKeyTable& table, dynamic_array<AnimationBoundCurve>& bound)
{
    dynamic_array<AnimationBoundCurve> all(kMemTempAlloc);
    dynamic_array<bool> isBound(kMemTempAlloc);
    bound.clear();
    if (!all.resize_fill(table.GetKeyCount(), AnimationBoundCurve{}) ||
        !isBound.resize_fill(table.GetKeyCount(), false))
    {
        isBound.clear();
        table.DropUnboundSlots(isBound);
        return;
    }
    for (size_t i = 0; i < table.GetKeyCount(); ++i)
    {
        const AnimationBindingKey& key = table.GetKey(i);
        if (key.slot < 0)
            continue;
        Transform* transform = FindTarget(root, key.path);
        if (transform == nullptr)
            continue;
        all[key.slot] = Bind(key, *transform);
        if (all[key.slot].kind == kBoundCurveUnbound)
            continue;
        isBound[key.slot] = true;
    }
    for (size_t slot = 0; slot < all.size(); ++slot)
        if (isBound[slot])
            bound.push_back(all[slot]);
    table.DropUnboundSlots(isBound);
}

bool BoundTargetsAreAlive(const dynamic_array<AnimationBoundCurve>& bound)
{
    for (const AnimationBoundCurve& slot : bound)
        if (InstanceIDToObjectThreadSafe(slot.targetInstanceID, 0) != slot.target)
            return false;
    return true;
}
