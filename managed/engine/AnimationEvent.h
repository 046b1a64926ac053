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

    float time = 0;
    pravix::Ref<pravix::String> functionName;
    pravix::Ref<pravix::String> data;
    pravix::Ref<TessalyEngine::Object> objectReferenceParameter;
    float floatParameter = 0;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;
    int32_t source = kSourceNone;
    pravix::Ref<AnimationState> stateSender;
    AnimatorStateInfo animatorStateInfo;
    AnimatorClipInfo animatorClipInfo;
};
} // namespace TessalyEngine
