#pragma once
#include <cstddef>
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AnimationState.h"

// The native side of TessalyEngine.Animation and TessalyEngine.AnimationState over the legacy animation
// component, and of the animator's name hash. An animation receiver that is null or destroyed raises the
// empty null-reference exception; a state whose record is gone raises "GetRef".

void AnimationSample(pravix::Object* self);
bool AnimationGetIsPlaying(pravix::Object* self);
bool AnimationIsPlaying(pravix::Object* self, pravix::String* name);
bool AnimationPlay(pravix::Object* self, pravix::String* name, int32_t mode);
// False, with the component's logged error, without a usable default clip.
bool AnimationPlayDefaultAnimation(pravix::Object* self, int32_t mode);
// The state's one managed object, made on the first request; null for no such state.
pravix::Object* AnimationGetState(pravix::Object* self, pravix::String* name);
// Raises TessalyException "Animation State out of bounds!" outside 0..count−1.
pravix::Object* AnimationGetStateAtIndex(pravix::Object* self, int32_t index);
int32_t AnimationGetStateCount(pravix::Object* self);

void AnimationStateSetWrapMode(TessalyEngine::AnimationState* self, int32_t mode);
float AnimationStateGetTime(TessalyEngine::AnimationState* self);
void AnimationStateSetTime(TessalyEngine::AnimationState* self, float time);
float AnimationStateGetSpeed(TessalyEngine::AnimationState* self);
void AnimationStateSetSpeed(TessalyEngine::AnimationState* self, float speed);
float AnimationStateGetLength(TessalyEngine::AnimationState* self);
pravix::String* AnimationStateGetName(TessalyEngine::AnimationState* self);

// The CRC-32 (IEEE 802.3) of the bytes up to the first zero byte, as a signed value.
int32_t AnimatorNameHash(const char* bytes, size_t length);
// Null and "" give 0.
int32_t AnimatorStringToHash(pravix::String* name);
