#include "managed/engine/AnimationEvent.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Debug.h"
#include "managed/engine/ValueTypeSupport.h"

ENGINE_CLASS(AnimationEvent, pravix::Object) {}

namespace TessalyEngine
{
AnimationEvent::AnimationEvent() : functionName(pravix::String::Empty()), data(pravix::String::Empty()) {}

AnimationState* AnimationEvent::GetStateSender()
{
    if (source != kSourceLegacy)
        Debug::WriteError(pravix::Str("AnimationEvent was not fired by a legacy Animation component."));
    return stateSender.Get();
}

AnimatorStateInfo AnimationEvent::GetAnimatorStateInfo()
{
    if (source != kSourceAnimator)
        Debug::WriteError(pravix::Str("AnimationEvent was not fired by an Animator component."));
    return animatorStateInfo;
}

AnimatorClipInfo AnimationEvent::GetAnimatorClipInfo()
{
    if (source != kSourceAnimator)
        Debug::WriteError(pravix::Str("AnimationEvent was not fired by an Animator component."));
    return animatorClipInfo;
}

int32_t AnimationEvent::GetHashCode()
{
    const uint32_t name = static_cast<uint32_t>(functionName->GetHashCode());
    return static_cast<int32_t>(name * 33u + static_cast<uint32_t>(valuetypes::FloatHash(time)));
}
} // namespace TessalyEngine
