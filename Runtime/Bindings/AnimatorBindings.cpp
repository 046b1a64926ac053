#include "Runtime/Bindings/AnimatorBindings.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Bindings/AnimationBindings.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace
{
using TriggerOperation = int32_t (Animator::*)(uint32_t);

void ApplyTrigger(pravix::Object* self, pravix::String* name, TriggerOperation operation)
{
    Animator& animator = *NativeObjectOrThrow<Animator>(&self);
    (animator.*operation)(static_cast<uint32_t>(AnimatorStringToHash(name)));
}
} // namespace

void AnimatorSetTriggerString(pravix::Object* self, pravix::String* name)
{
    ApplyTrigger(self, name, &Animator::SetTrigger);
}

void AnimatorResetTriggerString(pravix::Object* self, pravix::String* name)
{
    ApplyTrigger(self, name, &Animator::ResetTrigger);
}

void AnimatorGetCurrentAnimatorStateInfo(pravix::Object* self, int32_t layer, TessalyEngine::AnimatorStateInfo* info)
{
    *info = TessalyEngine::AnimatorStateInfo{};
    const AnimatorStateRecord record = NativeObjectOrThrow<Animator>(&self)->GetCurrentAnimatorStateInfo(layer);
    info->shortHash = static_cast<int32_t>(record.m_NameID);
    info->pathHash = static_cast<int32_t>(record.m_PathID);
    info->fullHash = static_cast<int32_t>(record.m_FullPathID);
    info->normalizedTime = record.m_NormalizedTime;
    info->clipLength = record.m_Length;
    info->playSpeed = record.m_Speed;
    info->speedFactor = record.m_SpeedModifier;
    info->tagHash = static_cast<int32_t>(record.m_TagID);
    info->loopFlag = record.m_Loop ? 1 : 0;
}

void AnimatorPlay(pravix::Object* self, int32_t stateHash, int32_t layer, float normalizedTime)
{
    NativeObjectOrThrow<Animator>(&self)->Play(layer, static_cast<uint32_t>(stateHash), normalizedTime);
}

void AnimatorUpdate(pravix::Object* self, float deltaTime)
{
    NativeObjectOrThrow<Animator>(&self)->ManualUpdate(deltaTime);
}

pravix::Object* AnimatorGetRuntimeAnimatorController(pravix::Object* self)
{
    RuntimeAnimatorController* controller = NativeObjectOrThrow<Animator>(&self)->GetRuntimeAnimatorController();
    return controller != nullptr ? GetOrCreateManagedWrapper(controller) : nullptr;
}
