#pragma once
#include "Runtime/Animation/AnimationBoundCurve.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class AnimationBindingKeyTable;
class Transform;

// Resolves every key of the table to a slot of bound, below the transform their path names under
// root: the position, rotation, Euler and scale keys to that transform, "m_IsActive" to its game
// object (except root's own), material attributes to the first renderer's materials, other attributes
// to float and bool fields of the transform, the game object, the first component of the key's class
// there or the managed instance of the key's script. Unbound slots are dropped and the table's keys
// renumbered to the slots that remain.
void BindAnimationCurves(Transform& root, AnimationBindingKeyTable& table, dynamic_array<AnimationBoundCurve>& bound);

// False when a slot's target was destroyed or replaced since it was bound: the slots must be bound again.
bool BoundTargetsAreAlive(const dynamic_array<AnimationBoundCurve>& bound);
