#pragma once
#include <cstdint>

#include "Runtime/Animation/AnimationPropertyBindingCache.h"
#include "Runtime/Animation/BoundCurveKind.h"

class Object;

// What one bound slot of a legacy Animation component writes: the kind of value, where it goes and
// the object that takes it. The instance id tells a destroyed or replaced target from the one that was bound.
struct AnimationBoundCurve
{
    int32_t kind = kBoundCurveUnbound;
    Object* target = nullptr;
    int32_t targetInstanceID = 0;
    // The field written, for float and bool fields.
    void* value = nullptr;
    // The renderer's material, for material properties.
    int32_t materialIndex = 0;
    // What the binding object was bound to, for a custom binding.
    BoundProperty custom{};
};
