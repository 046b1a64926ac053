#include "Runtime/Bindings/AnimationCurveBindings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Pravix/ManagedExceptions.h"

namespace
{
AnimationCurve* CurveOf(TessalyEngine::AnimationCurve* self)
{
    if (self == nullptr || self->m_Ptr == 0)
        RaiseManagedNullReferenceException("GetRef");
    return reinterpret_cast<AnimationCurve*>(self->m_Ptr);
}
} // namespace

void AnimationCurveInit(TessalyEngine::AnimationCurve* self, pravix::Array<TessalyEngine::Keyframe>* keys)
{
    auto* curve = new AnimationCurve();
    self->m_Ptr = reinterpret_cast<intptr_t>(curve);
    if (keys == nullptr)
        return;
    std::vector<Keyframe> copied;
    copied.reserve(static_cast<size_t>(keys->Length()));
    for (const TessalyEngine::Keyframe& key : *keys)
    {
        if (std::isfinite(key.time) && std::isfinite(key.value))
            copied.emplace_back(key.time, key.value, key.inTangent, key.outTangent);
    }
    std::stable_sort(copied.begin(), copied.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curve->Assign(copied.data(), copied.data() + copied.size());
    curve->ResetEvaluationCaches();
}

void AnimationCurveCleanup(TessalyEngine::AnimationCurve* self)
{
    if (self == nullptr || self->m_Ptr == 0)
        return;
    delete reinterpret_cast<AnimationCurve*>(self->m_Ptr);
    // The object is being finalised; clearing the address keeps a second Cleanup from freeing twice.
    self->m_Ptr = 0;
}

float AnimationCurveEvaluate(TessalyEngine::AnimationCurve* self, float time)
{
    return CurveOf(self)->EvaluateCurve(time);
}
