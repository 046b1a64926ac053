#include "managed/engine/Animator.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/AnimatorCalls.h"
#include "managed/engine/RuntimeAnimatorController.h"

ENGINE_CLASS(Animator, TessalyEngine::Behaviour) {}
ENGINE_VALUE_TYPE(AnimatorStateInfo) {}
ENGINE_VALUE_TYPE(AnimatorTransitionInfo) {}
ENGINE_CLASS(AnimatorControllerParameter, pravix::Object) {}
ENGINE_VALUE_TYPE(AnimatorClipInfo) {}

namespace TessalyEngine
{
int32_t Animator::StringToHash(pravix::String* name)
{
    return InternalCalls::AnimatorStringToHash(name);
}

void Animator::SetTrigger(pravix::String* name)
{
    InternalCalls::AnimatorSetTriggerString(this, name);
}

void Animator::ResetTrigger(pravix::String* name)
{
    InternalCalls::AnimatorResetTriggerString(this, name);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer)
{
    AnimatorStateInfo info;
    InternalCalls::AnimatorGetCurrentAnimatorStateInfo(this, layer, &info);
    return info;
}

void Animator::Play(pravix::String* stateName, int32_t layer, float normalizedTime)
{
    InternalCalls::AnimatorPlay(this, StringToHash(stateName), layer, normalizedTime);
}

void Animator::ManualUpdate(float deltaTime)
{
    InternalCalls::AnimatorUpdate(this, deltaTime);
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController()
{
    return static_cast<RuntimeAnimatorController*>(InternalCalls::AnimatorGetRuntimeAnimatorController(this));
}

bool AnimatorStateInfo::MatchesName(pravix::String* name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == fullHash || hash == shortHash || hash == pathHash;
}

bool AnimatorStateInfo::MatchesTag(pravix::String* tag) const
{
    return Animator::StringToHash(tag) == tagHash;
}

bool AnimatorTransitionInfo::MatchesName(pravix::String* name) const
{
    return Animator::StringToHash(name) == nameHash || Animator::StringToHash(name) == fullHash;
}

bool AnimatorTransitionInfo::MatchesUserName(pravix::String* name) const
{
    return Animator::StringToHash(name) == userNameHash;
}
} // namespace TessalyEngine
