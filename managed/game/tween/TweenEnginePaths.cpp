#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Gizmos.h"
#include "managed/engine/Mathf.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::Color;
using TessalyEngine::Mathf;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;
using Points = pravix::Array<Vector3>;
using TransformPoints = pravix::Array<pravix::Ref<Transform>>;

// Twenty straight steps per path point.
constexpr int32_t kStepsPerPoint = 20;

// Extends the points straight past both ends into `out` (count + 2 entries), or wraps them when the first
// and last meet, so that a closed path passes its joint smoothly.
void ExtendEnds(const Vector3* points, int32_t count, Vector3* out)
{
    for (int32_t i = 0; i < count; i++)
        out[i + 1] = points[i];
    if (Vector3::Equal(points[0], points[count - 1]))
    {
        out[0] = points[count - 2];
        out[count + 1] = points[1];
        return;
    }
    out[0] = Vector3::Add(points[0], Vector3::Sub(points[0], points[1]));
    out[count + 1] = Vector3::Add(points[count - 1], Vector3::Sub(points[count - 1], points[count - 2]));
}

Points* PositionsOf(TransformPoints* transforms)
{
    return TweenEngine::ReadPathPoints(transforms);
}

Points* RequireTwoPoints(Points* points)
{
    if (points->Length() < 2)
        pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str("A path needs at least two points.")));
    return points;
}
} // namespace

Points* TweenEngine::CopyPathPoints(pravix::Object* path)
{
    if (auto* points = dynamic_cast<Points*>(path))
    {
        Points* copy = Points::New(points->Length());
        for (int32_t i = 0; i < points->Length(); i++)
            copy->Data()[i] = points->Data()[i];
        return copy;
    }
    auto* transforms = pravix::Cast<TransformPoints>(path);
    Points* copy = Points::New(transforms->Length());
    for (int32_t i = 0; i < transforms->Length(); i++)
    {
        Transform* transform = transforms->Data()[i].Get();
        if (!TessalyEngine::Object::IsAlive(transform))
            return nullptr;
        copy->Data()[i] = transform->GetPosition();
    }
    return copy;
}

Points* TweenEngine::ReadPathPoints(pravix::Object* path)
{
    Points* points = CopyPathPoints(path);
    if (points == nullptr)
        pravix::ThrowNullReference();
    return points;
}

Points* TweenEngine::BuildPathControlPoints(Points* points)
{
    RequireTwoPoints(points);
    Points* control = Points::New(points->Length() + 2);
    ExtendEnds(points->Data(), points->Length(), control->Data());
    return control;
}

Vector3 TweenEngine::InterpolatePath(Points* controlPoints, float t)
{
    if (controlPoints->Length() < 4)
        pravix::Throw(
            pravix::NewObject<pravix::ArgumentException>(pravix::Str("A path's control points number at least four.")));
    return TweenPathSpline::PointAt(controlPoints->Data(), controlPoints->Length(), t);
}

Vector3 TweenEngine::PointOnPath(Points* points, float t)
{
    return InterpolatePath(BuildPathControlPoints(points), t);
}

Vector3 TweenEngine::PointOnPath(TransformPoints* points, float t)
{
    return PointOnPath(PositionsOf(points), t);
}

void TweenEngine::PlaceOnPath(TessalyEngine::GameObject* target, Points* points, float t)
{
    target->GetTransform()->SetPosition(PointOnPath(points, t));
}

void TweenEngine::PlaceOnPath(TessalyEngine::GameObject* target, TransformPoints* points, float t)
{
    target->GetTransform()->SetPosition(PointOnPath(points, t));
}

void TweenEngine::PlaceOnPath(Transform* target, Points* points, float t)
{
    target->SetPosition(PointOnPath(points, t));
}

void TweenEngine::PlaceOnPath(Transform* target, TransformPoints* points, float t)
{
    target->SetPosition(PointOnPath(points, t));
}

float TweenEngine::MeasurePathLength(Points* points)
{
    // A single point has no way to extend and no length.
    const int32_t count = points->Length();
    if (count < 2)
        return 0.0f;
    Points* control = Points::New(count + 2);
    ExtendEnds(points->Data(), count, control->Data());
    const int32_t steps = kStepsPerPoint * count;
    float length = 0.0f;
    Vector3 previous = TweenPathSpline::PointAt(control->Data(), control->Length(), 0.0f);
    for (int32_t i = 1; i <= steps; i++)
    {
        const Vector3 next = TweenPathSpline::PointAt(control->Data(), control->Length(),
                                                      static_cast<float>(i) / static_cast<float>(steps));
        length += Vector3::DistanceBetween(previous, next);
        previous = next;
    }
    return length;
}

float TweenEngine::MeasurePathLength(TransformPoints* points)
{
    return MeasurePathLength(PositionsOf(points));
}

void TweenEngine::SketchPolyline(Points* points, Color colour, pravix::String* method)
{
    const bool draws = method->View() == TweenText::DrawGizmos()->View();
    const bool logs = method->View() == TweenText::DrawHandles()->View();
    if (!draws && !logs)
        return;
    if (draws)
        TessalyEngine::Gizmos::SetColor(colour);
    for (int32_t i = 0; i + 1 < points->Length(); i++)
    {
        if (draws)
            TessalyEngine::Gizmos::DrawLine(points->Data()[i], points->Data()[i + 1]);
        else
            TessalyEngine::Debug::WriteError(TweenMessage::LineHandlesUnsupported());
    }
}

void TweenEngine::SketchCurve(Points* points, Color colour, pravix::String* method)
{
    const bool draws = method->View() == TweenText::DrawGizmos()->View();
    const bool logs = method->View() == TweenText::DrawHandles()->View();
    if ((!draws && !logs) || points->Length() < 2)
        return;
    Points* control = BuildPathControlPoints(points);
    if (draws)
        TessalyEngine::Gizmos::SetColor(colour);
    const int32_t steps = kStepsPerPoint * points->Length();
    Vector3 previous = InterpolatePath(control, 0.0f);
    for (int32_t i = 1; i <= steps; i++)
    {
        const Vector3 next = InterpolatePath(control, static_cast<float>(i) / static_cast<float>(steps));
        if (draws)
            TessalyEngine::Gizmos::DrawLine(next, previous);
        else
            TessalyEngine::Debug::WriteError(TweenMessage::PathHandlesUnsupported());
        previous = next;
    }
}

#define TWEEN_SKETCH_FORMS(Name, Step, Method)                                                                         \
    void TweenEngine::Name(Points* points)                                                                             \
    {                                                                                                                  \
        Step(points, TweenDefaults::color, Method());                                                                  \
    }                                                                                                                  \
    void TweenEngine::Name(Points* points, Color colour)                                                               \
    {                                                                                                                  \
        Step(points, colour, Method());                                                                                \
    }                                                                                                                  \
    void TweenEngine::Name(TransformPoints* points)                                                                    \
    {                                                                                                                  \
        Step(PositionsOf(points), TweenDefaults::color, Method());                                                     \
    }                                                                                                                  \
    void TweenEngine::Name(TransformPoints* points, Color colour)                                                      \
    {                                                                                                                  \
        Step(PositionsOf(points), colour, Method());                                                                   \
    }

TWEEN_SKETCH_FORMS(SketchLine, SketchPolyline, TweenText::DrawGizmos)
TWEEN_SKETCH_FORMS(SketchLineWithGizmos, SketchPolyline, TweenText::DrawGizmos)
TWEEN_SKETCH_FORMS(SketchLineWithHandles, SketchPolyline, TweenText::DrawHandles)
TWEEN_SKETCH_FORMS(SketchPath, SketchCurve, TweenText::DrawGizmos)
TWEEN_SKETCH_FORMS(SketchPathWithGizmos, SketchCurve, TweenText::DrawGizmos)
TWEEN_SKETCH_FORMS(SketchPathWithHandles, SketchCurve, TweenText::DrawHandles)
#undef TWEEN_SKETCH_FORMS

void TweenEngine::CaptureMoveAlongPath()
{
    Points* given = CopyPathPoints(args->GetItem(TweenText::Path()));
    if (given == nullptr || given->Length() < 2)
    {
        // No points, one, or a transform gone: nothing to travel.
        TessalyEngine::Debug::WriteError(given == nullptr ? TweenMessage::PathMissingPoint()
                                                          : TweenMessage::PathTooShort());
        Remove();
        return;
    }
    const Vector3 current = useLocal ? cachedTransform->GetLocalPosition() : cachedTransform->GetPosition();
    pravix::Object* join = args->GetItem(TweenText::JoinPathFromCurrent());
    const bool joins = join == nullptr || pravix::Unbox<bool>(join);
    Points* passed = given;
    if (joins && Vector3::NotEqual(current, given->Data()[0]))
    {
        passed = Points::New(given->Length() + 1);
        passed->Data()[0] = current;
        for (int32_t i = 0; i < given->Length(); i++)
            passed->Data()[i + 1] = given->Data()[i];
    }
    vec3Work = BuildPathControlPoints(passed);
    pathSpline = pravix::NewObject<TweenPathSpline>(vec3Work.Get());
    // Only the sections the object travels count, not the extrapolated ends.
    ApplySpeed(MeasurePathLength(passed));
}

void TweenEngine::ApplyMoveAlongPath()
{
    BeginPositionHandOff();
    const TweenEaseFunction ease = easeFunction != nullptr ? easeFunction : &TweenEngine::EaseLinear;
    // Curves that overshoot wait at the ends instead of leaving the path.
    const Vector3 position = pathSpline->PointAt(Mathf::ClampUnit(ease(0.0f, 1.0f, progress)));
    if (useLocal)
        cachedTransform->SetLocalPosition(position);
    else
        cachedTransform->SetPosition(position);
    pravix::Object* faces = args->GetItem(TweenText::FaceAlongPath());
    if (faces != nullptr && pravix::Unbox<bool>(faces))
    {
        pravix::Object* ahead = args->GetItem(TweenText::PathLookAhead());
        const float lead = ahead != nullptr ? pravix::Unbox<float>(ahead) : TweenDefaults::pathLookAhead;
        const float e = ease(0.0f, 1.0f, Mathf::MinOf(progress + lead, 1.0f));
        args->SetItem(TweenText::LookTarget(), pravix::BoxValue(pathSpline->PointAt(Mathf::ClampUnit(e))));
    }
    EndPositionHandOff();
}
} // namespace Game
