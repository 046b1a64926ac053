#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Keyframe.h"

namespace TessalyEngine
{
// TessalyEngine.AnimationCurve: a managed handle on a native keyframed curve, created with the object and
// released by its finaliser. Outside its keys the curve holds its first and last values.
class AnimationCurve : public pravix::Object
{
    PRAVIX_OBJECT(AnimationCurve, pravix::Object)
public:
    // A curve without keys; it evaluates to 0.
    AnimationCurve();
    // The keys are copied, those of infinite or NaN time or value dropped, the rest sorted by time.
    explicit AnimationCurve(pravix::Array<Keyframe>* keys);
    void Finalize() override;

    float Evaluate(float time);
    // A straight line between two keys, their outer slopes flat.
    static AnimationCurve* Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // The native curve's address, zero when there is none.
    PRAVIX_FIELD(m_Ptr, pravix::kFieldPublic, intptr_t) = 0;

private:
    void Init(pravix::Array<Keyframe>* keys);
    void Cleanup();
};
} // namespace TessalyEngine
