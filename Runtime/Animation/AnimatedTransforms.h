#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimationBoundCurve.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class Transform;

// The transforms a legacy animation's slots write, outermost first: one below another animated
// transform is left out, since telling the outer one of a change covers its subtree. The mask says
// what the slots change (position, rotation, scale). Kept from one rebind to the next. Main thread.
class AnimatedTransforms
{
public:
    void Collect(Transform& root, const dynamic_array<AnimationBoundCurve>& bound);
    // Tells every listed transform's subtree what changed, after the values were written silently.
    void SendChanges(bool animatesPhysics) const;

    const dynamic_array<Transform*>& GetTransforms() const { return m_Transforms; }
    uint32_t GetChangeMask() const { return m_ChangeMask; }

private:
    dynamic_array<Transform*> m_Transforms{kMemAnimation};
    uint32_t m_ChangeMask = 0;
};
