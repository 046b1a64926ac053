#pragma once
#include "Runtime/Animation/AnimationBoundCurve.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class AnimationBindingKeyTable;
class Transform;

// Resolves every key of the table to a slot of bound: the position, rotation, Euler and scale keys to
// the transform their path names below root. Keys of other classes stay unbound until their targets
// can be bound. Unbound slots are dropped and the table's keys renumbered to the slots that remain.
void BindTransformCurves(Transform& root, AnimationBindingKeyTable& table, dynamic_array<AnimationBoundCurve>& bound);

// False when a slot's target was destroyed or replaced since it was bound: the slots must be bound again.
bool BoundTargetsAreAlive(const dynamic_array<AnimationBoundCurve>& bound);
