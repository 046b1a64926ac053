#pragma once
#include <cstddef>

#include "Runtime/Animation/AnimationBoundCurve.h"
#include "Runtime/Core/Containers/DynamicArray.h"

class AnimationActiveCache;
class AnimationState;

// Writes into every bound slot the blend of the states' curves at their wrapped times. Each slot
// weighs only the states that take part and drive it, listed by layer from the highest down.
// Transforms are written without change messages; the caller sends them once for the pass.
void BlendAnimationStates(AnimationState* const* states, size_t count, const dynamic_array<AnimationBoundCurve>& bound);

// The same blend over the cache's states; weights are computed once for each run of slots that the
// same states drive.
void BlendCachedAnimationStates(const AnimationActiveCache& cache, const dynamic_array<AnimationBoundCurve>& bound);
