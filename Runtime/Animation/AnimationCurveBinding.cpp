#include "Runtime/Animation/AnimationCurveBinding.h"

#include <string>
#include <string_view>

#include "Runtime/Animation/AnimationBindingKeyTable.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int32_t kGameObjectClassID = 1;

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

BoundCurveKind KindOf(const AnimationBindingKey& key)
{
    if (key.classID == kTransformCurveClassID)
        return TransformKind(key.attribute);
    if (key.classID == kGameObjectClassID && key.attribute == "m_IsActive")
        return kBoundCurveGameObjectActive;
    return kBoundCurveUnbound;
}

// Paths are relative to root; an empty one is root itself.
Transform* FindTarget(Transform& root, std::string_view path)
{
    return path.empty() ? &root : root.Find(std::string(path).c_str(), false);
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
        const BoundCurveKind kind = KindOf(key);
        Transform* transform = kind != kBoundCurveUnbound ? FindTarget(root, key.path) : nullptr;
        Object* target = transform;
        if (kind == kBoundCurveGameObjectActive && transform != nullptr)
            target = transform->GetGameObjectPtr();
        if (target == nullptr)
            continue;
        all[key.slot] = AnimationBoundCurve{kind, target, target->GetInstanceID()};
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
