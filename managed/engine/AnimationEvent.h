#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/AnimationState.h"
#include "managed/engine/Animator.h"
#include "managed/engine/Object.h"

namespace TessalyEngine
{
// TessalyEngine.AnimationEvent: what an animation event hands to the function it calls.
class AnimationEvent : public pravix::Object
{
    PRAVIX_OBJECT(AnimationEvent, pravix::Object)
public:
    enum Source : int32_t
    {
        kSourceNone = 0,
        kSourceLegacy = 1,
        kSourceAnimator = 2,
    };

    AnimationEvent();

    float GetTime() { return time; }
    void SetTime(float value) { time = value; }
    pravix::String* GetFunctionName() { return functionName.Get(); }
    void SetFunctionName(pravix::String* value) { functionName = value; }
    pravix::String* GetData() { return data.Get(); }
    void SetData(pravix::String* value) { data = value; }
    // The same field as data.
    pravix::String* GetTextParameter() { return data.Get(); }
    void SetTextParameter(pravix::String* value) { data = value; }
    TessalyEngine::Object* GetObjectReferenceParameter() { return objectReferenceParameter.Get(); }
    void SetObjectReferenceParameter(TessalyEngine::Object* value) { objectReferenceParameter = value; }
    float GetFloatParameter() { return floatParameter; }
    void SetFloatParameter(float value) { floatParameter = value; }
    int32_t GetIntParameter() { return intParameter; }
    void SetIntParameter(int32_t value) { intParameter = value; }
    int32_t GetMessageOptions() { return messageOptions; }
    void SetMessageOptions(int32_t value) { messageOptions = value; }
    bool IsFromLegacyAnimation() { return source == kSourceLegacy; }
    bool IsFromAnimator() { return source == kSourceAnimator; }
    // Each logs an error when the event came from elsewhere, and returns the field all the same.
    AnimationState* GetStateSender();
    AnimatorStateInfo GetAnimatorStateInfo();
    AnimatorClipInfo GetAnimatorClipInfo();
    int32_t GetHashCode() override;

    PRAVIX_FIELD(time, pravix::kFieldPrivate, float) = 0;
    PRAVIX_FIELD(functionName, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(data, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(objectReferenceParameter, pravix::kFieldPrivate, pravix::Ref<TessalyEngine::Object>);
    PRAVIX_FIELD(floatParameter, pravix::kFieldPrivate, float) = 0;
    PRAVIX_FIELD(intParameter, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(messageOptions, pravix::kFieldPrivate, int32_t) = 0;
    PRAVIX_FIELD(source, pravix::kFieldPrivate, int32_t) = kSourceNone;
    PRAVIX_FIELD(stateSender, pravix::kFieldPrivate, pravix::Ref<AnimationState>);
    PRAVIX_FIELD(animatorStateInfo, pravix::kFieldPrivate, AnimatorStateInfo);
    PRAVIX_FIELD(animatorClipInfo, pravix::kFieldPrivate, AnimatorClipInfo);
};
} // namespace TessalyEngine
