#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Animator.h"

// The native side of TessalyEngine.Animator over the animator component; a receiver that is null or
// destroyed raises the empty null-reference exception.

// A status other than success is logged as the animator's warning when it names one failure.
void AnimatorSetTriggerString(pravix::Object* self, pravix::String* name);
void AnimatorResetTriggerString(pravix::Object* self, pravix::String* name);
// Zeros when the animator plays no controller, or the layer is not one of it.
void AnimatorGetCurrentAnimatorStateInfo(pravix::Object* self, int32_t layer, TessalyEngine::AnimatorStateInfo* info);
void AnimatorPlay(pravix::Object* self, int32_t stateHash, int32_t layer, float normalizedTime);
void AnimatorUpdate(pravix::Object* self, float deltaTime);
