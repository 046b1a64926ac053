#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/CameraCalls.h"
#include "managed/engine/InternalCalls/RectTransformUtilityCalls.h"
#include "managed/engine/PlaneEquation.h"

ENGINE_CLASS(RectTransformUtility, pravix::Object)
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}

namespace TessalyEngine
{
namespace
{
// Without a camera, screen rays start this far in front of the screen plane.
constexpr float kCameraLessRayStart = -100.0f;

RectTransform* AsRectTransformChild(Transform* child)
{
    return child != nullptr && child->GetClass() == RectTransform::StaticClass() ? static_cast<RectTransform*>(child)
                                                                                 : nullptr;
}

template <class Flip> void FlipChildrenFirst(RectTransform* rect, bool recursive, Flip flip)
{
    if (!recursive)
        return;
    for (int32_t i = 0; i < rect->GetChildCount(); i++)
        if (RectTransform* child = AsRectTransformChild(rect->GetChild(i)))
            flip(child);
}
} // namespace

Ray RectTransformUtility::ScreenPointToRay(TessalyEngine::Object* camera, Vector2 screenPoint)
{
    if (TessalyEngine::Object::IsAlive(camera))
    {
        Vector3 point(screenPoint.x, screenPoint.y, 0.0f);
        Ray ray;
        InternalCalls::CameraScreenPointToRay(camera, &point, &ray);
        return ray;
    }
    return Ray(Vector3(screenPoint.x, screenPoint.y, kCameraLessRayStart), Vector3::ForwardAxis());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              TessalyEngine::Object* camera, Vector3& worldPoint)
{
    worldPoint = Vector3::ZeroVector();
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Vector3 normal =
        Quaternion::RotateVector(pravix::Ref<RectTransform>(rect)->GetRotation(), Vector3::BackAxis());
    const PlaneEquation plane(normal, rect->GetPosition());
    float distance = 0.0f;
    if (!plane.IntersectRay(ray, distance))
        return false;
    worldPoint = ray.PointAt(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screenPoint,
                                                              TessalyEngine::Object* camera, Vector2& localPoint)
{
    localPoint = Vector2(0.0f, 0.0f);
    Vector3 worldPoint;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, worldPoint))
        return false;
    const Vector3 local = rect->InverseTransformPoint(worldPoint);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint,
                                                        TessalyEngine::Object* camera)
{
    return InternalCalls::RectTransformUtilityRectangleContainsScreenPoint(rect, &screenPoint, camera);
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    Vector2 result;
    InternalCalls::RectTransformUtilityPixelAdjustPoint(&point, elementTransform, canvas, &result);
    return result;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    Rect result;
    InternalCalls::RectTransformUtilityPixelAdjustRect(rectTransform, canvas, &result);
    return result;
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive)
{
    if (!TessalyEngine::Object::IsAlive(rect))
        return;
    FlipChildrenFirst(rect, recursive, [axis](RectTransform* child) { FlipLayoutOnAxis(child, axis, false, true); });

    Vector2 pivot = rect->GetPivot();
    pivot.SetComponent(axis, 1.0f - pivot.GetComponent(axis));
    rect->SetPivot(pivot);
    if (keepPositioning)
        return;

    Vector2 position = rect->GetAnchoredPosition();
    position.SetComponent(axis, -position.GetComponent(axis));
    rect->SetAnchoredPosition(position);
    Vector2 anchorMin = rect->GetAnchorMin();
    Vector2 anchorMax = rect->GetAnchorMax();
    const float oldMin = anchorMin.GetComponent(axis);
    anchorMin.SetComponent(axis, 1.0f - anchorMax.GetComponent(axis));
    anchorMax.SetComponent(axis, 1.0f - oldMin);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
}

void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive)
{
    if (!TessalyEngine::Object::IsAlive(rect))
        return;
    FlipChildrenFirst(rect, recursive, [](RectTransform* child) { FlipLayoutAxes(child, false, true); });

    rect->SetPivot(GetTransposed(rect->GetPivot()));
    rect->SetSizeDelta(GetTransposed(rect->GetSizeDelta()));
    if (keepPositioning)
        return;
    rect->SetAnchoredPosition(GetTransposed(rect->GetAnchoredPosition()));
    rect->SetAnchorMin(GetTransposed(rect->GetAnchorMin()));
    rect->SetAnchorMax(GetTransposed(rect->GetAnchorMax()));
}
} // namespace TessalyEngine
