#include "managed/engine/AnimationCurve.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/AnimationCurveCalls.h"

ENGINE_CLASS(AnimationCurve, pravix::Object) {}

namespace TessalyEngine
{
AnimationCurve::AnimationCurve()
{
    Init(nullptr);
}

AnimationCurve::AnimationCurve(pravix::Array<Keyframe>* keys)
{
    Init(keys);
}

void AnimationCurve::Init(pravix::Array<Keyframe>* keys)
{
    InternalCalls::AnimationCurveInit(this, keys);
}

void AnimationCurve::Cleanup()
{
    InternalCalls::AnimationCurveCleanup(this);
}

float AnimationCurve::Evaluate(float time)
{
    return InternalCalls::AnimationCurveEvaluate(this, time);
}

AnimationCurve* AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    auto* keys = pravix::Array<Keyframe>::From(
        {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
    return pravix::New<AnimationCurve>(keys);
}

void AnimationCurve::Finalize()
{
    // The base finaliser runs whether or not Cleanup raised; the exception then goes on.
    try
    {
        Cleanup();
    }
    catch (...)
    {
        pravix::Object::Finalize();
        throw;
    }
    pravix::Object::Finalize();
}
} // namespace TessalyEngine
