#include "managed/engine/AnimationEvent.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/Debug.h"
#include "managed/engine/ValueTypeSupport.h"

ENGINE_CLASS(AnimationEvent, pravix::Object)
{
    using TessalyEngine::AnimationEvent;
    c.Field("time", &AnimationEvent::time, pravix::kFieldPrivate);
    c.Field("functionName", &AnimationEvent::functionName, pravix::kFieldPrivate);
    c.Field("data", &AnimationEvent::data, pravix::kFieldPrivate);
    c.Field("objectReferenceParameter", &AnimationEvent::objectReferenceParameter, pravix::kFieldPrivate);
    c.Field("floatParameter", &AnimationEvent::floatParameter, pravix::kFieldPrivate);
    c.Field("intParameter", &AnimationEvent::intParameter, pravix::kFieldPrivate);
    c.Field("messageOptions", &AnimationEvent::messageOptions, pravix::kFieldPrivate);
    c.Field("source", &AnimationEvent::source, pravix::kFieldPrivate);
    c.Field("stateSender", &AnimationEvent::stateSender, pravix::kFieldPrivate);
    c.Field("animatorStateInfo", &AnimationEvent::animatorStateInfo, pravix::kFieldPrivate);
    c.Field("animatorClipInfo", &AnimationEvent::animatorClipInfo, pravix::kFieldPrivate);
}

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
