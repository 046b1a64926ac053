#pragma once
#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Object.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// Game.TweenPathSpline: the uniform Catmull-Rom curve of a path move through a control list (the passed
// points with one extra point at each end). Every section takes an equal share of t whatever its length.
class TweenPathSpline : public pravix::Object
{
    PRAVIX_OBJECT(TweenPathSpline, pravix::Object)
public:
    TweenPathSpline() = default;
    // Copies the control list: later changes to it do not reach the curve.
    explicit TweenPathSpline(pravix::Array<TessalyEngine::Vector3>* controlPoints);

    // 0 is the first passed point, 1 the last; past 1 the last section goes on.
    TessalyEngine::Vector3 PointAt(float t) const;
    // The same curve over any control list of at least four entries.
    static TessalyEngine::Vector3 PointAt(const TessalyEngine::Vector3* controlPoints, int32_t count, float t);

    PRAVIX_FIELD(points, pravix::kFieldPublic, pravix::Ref<pravix::Array<TessalyEngine::Vector3>>);
};
} // namespace Game
