#include "managed/engine/AnimationState.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/AnimationStateCalls.h"

ENGINE_CLASS(AnimationState, TessalyEngine::NativeRecordReference) {}

namespace TessalyEngine
{
void AnimationState::SetWrapMode(WrapMode mode)
{
    InternalCalls::AnimationStateSetWrapMode(this, mode);
}

float AnimationState::GetTime()
{
    return InternalCalls::AnimationStateGetTime(this);
}

void AnimationState::SetTime(float time)
{
    InternalCalls::AnimationStateSetTime(this, time);
}

float AnimationState::GetSpeed()
{
    return InternalCalls::AnimationStateGetSpeed(this);
}

void AnimationState::SetSpeed(float speed)
{
    InternalCalls::AnimationStateSetSpeed(this, speed);
}

float AnimationState::GetLength()
{
    return InternalCalls::AnimationStateGetLength(this);
}

pravix::String* AnimationState::GetName()
{
    return InternalCalls::AnimationStateGetName(this);
}
} // namespace TessalyEngine
