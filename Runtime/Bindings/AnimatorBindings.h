#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Animator.h"

// The native side of TessalyEngine.Animator over the animator component; a receiver that is null or
// destroyed raises the empty null-reference exception.

// A failed trigger (unknown name, another type, a curve's parameter, no controller) does nothing and says
// nothing: scripts fire triggers that a controller may not have.
void AnimatorSetTriggerString(pravix::Object* self, pravix::String* name);
void AnimatorResetTriggerString(pravix::Object* self, pravix::String* name);
// Zeros when the animator plays no controller, or the layer is not one of it.
void AnimatorGetCurrentAnimatorStateInfo(pravix::Object* self, int32_t layer, TessalyEngine::AnimatorStateInfo* info);
void AnimatorPlay(pravix::Object* self, int32_t stateHash, int32_t layer, float normalizedTime);
void AnimatorUpdate(pravix::Object* self, float deltaTime);
// The controller's managed object, or null.
pravix::Object* AnimatorGetRuntimeAnimatorController(pravix::Object* self);
