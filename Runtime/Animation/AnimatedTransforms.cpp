#include "Runtime/Animation/AnimatedTransforms.h"

#include <algorithm>

#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformTree.h"

namespace
{
// Physics bodies follow the animated transforms too.
constexpr uint32_t kPhysicsChanged = 0x20;

uint32_t ChangeOf(int32_t kind)
{
    switch (kind)
    {
    case kBoundCurveLocalPosition:
        return kPositionChanged;
    case kBoundCurveLocalRotation:
    case kBoundCurveLocalEuler:
        return kRotationChanged;
    case kBoundCurveLocalScale:
        return kScaleChanged;
    default:
        return 0;
    }
}

// Depth first from root, without descending below an animated transform; hierarchies may be
// deeper than the stack allows recursion.
void CollectOutermost(Transform& root, const dynamic_array<const Transform*>& animated, dynamic_array<Transform*>& out)
{
    dynamic_array<Transform*> pending(kMemTempAlloc);
    pending.push_back(&root);
    while (!pending.empty())
    {
        Transform* transform = pending[pending.size() - 1];
        pending.resize(pending.size() - 1);
        if (std::binary_search(animated.begin(), animated.end(), transform))
        {
            out.push_back(transform);
            continue;
        }
        const dynamic_array<Transform*>& children = transform->GetChildren();
        for (size_t i = children.size(); i-- > 0;)
            if (!pending.push_back(children[i]))
                return;
    }
}
} // namespace

void AnimatedTransforms::Collect(Transform& root, const dynamic_array<AnimationBoundCurve>& bound)
{
    m_Transforms.clear();
    m_ChangeMask = 0;
    dynamic_array<const Transform*> animated(kMemTempAlloc);
    for (const AnimationBoundCurve& slot : bound)
    {
        const uint32_t change = ChangeOf(slot.kind);
        if (change == 0)
            continue;
        m_ChangeMask |= change;
        if (!animated.push_back(static_cast<const Transform*>(slot.target)))
            return;
    }
    std::sort(animated.begin(), animated.end());
    CollectOutermost(root, animated, m_Transforms);
}

void AnimatedTransforms::SendChanges(bool animatesPhysics) const
{
    const uint32_t flags = m_ChangeMask | (animatesPhysics ? kPhysicsChanged : 0);
    for (Transform* transform : m_Transforms)
        transform->MarkChangedAndQueue(flags);
}
