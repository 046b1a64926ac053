#include "managed/engine/Animator.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/AnimatorCalls.h"
#include "managed/engine/RuntimeAnimatorController.h"

ENGINE_CLASS(Animator, TessalyEngine::Behaviour) {}
ENGINE_VALUE_TYPE(AnimatorStateInfo)
{
    using TessalyEngine::AnimatorStateInfo;
    c.Field("shortHash", &AnimatorStateInfo::shortHash, pravix::kFieldPrivate);
    c.Field("pathHash", &AnimatorStateInfo::pathHash, pravix::kFieldPrivate);
    c.Field("fullHash", &AnimatorStateInfo::fullHash, pravix::kFieldPrivate);
    c.Field("normalizedTime", &AnimatorStateInfo::normalizedTime, pravix::kFieldPrivate);
    c.Field("clipLength", &AnimatorStateInfo::clipLength, pravix::kFieldPrivate);
    c.Field("playSpeed", &AnimatorStateInfo::playSpeed, pravix::kFieldPrivate);
    c.Field("speedFactor", &AnimatorStateInfo::speedFactor, pravix::kFieldPrivate);
    c.Field("tagHash", &AnimatorStateInfo::tagHash, pravix::kFieldPrivate);
    c.Field("loopFlag", &AnimatorStateInfo::loopFlag, pravix::kFieldPrivate);
}
ENGINE_VALUE_TYPE(AnimatorTransitionInfo)
{
    using TessalyEngine::AnimatorTransitionInfo;
    c.Field("fullHash", &AnimatorTransitionInfo::fullHash, pravix::kFieldPrivate);
    c.Field("userNameHash", &AnimatorTransitionInfo::userNameHash, pravix::kFieldPrivate);
    c.Field("nameHash", &AnimatorTransitionInfo::nameHash, pravix::kFieldPrivate);
    c.Field("normalizedTime", &AnimatorTransitionInfo::normalizedTime, pravix::kFieldPrivate);
    c.Field("fromAnyState", &AnimatorTransitionInfo::fromAnyState, pravix::kFieldPrivate);
    c.Field("transitionKind", &AnimatorTransitionInfo::transitionKind, pravix::kFieldPrivate);
}
ENGINE_CLASS(AnimatorControllerParameter, pravix::Object) {}
ENGINE_VALUE_TYPE(AnimatorClipInfo)
{
    c.Field("clipInstanceID", &TessalyEngine::AnimatorClipInfo::clipInstanceID, pravix::kFieldPrivate);
    c.Field("weight", &TessalyEngine::AnimatorClipInfo::weight, pravix::kFieldPrivate);
}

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
