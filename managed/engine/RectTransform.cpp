#include "managed/engine/RectTransform.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/String.h"
#include "managed/engine/Debug.h"
#include "managed/engine/InternalCalls/RectTransformCalls.h"

ENGINE_CLASS(RectTransform, TessalyEngine::Transform)
{
    using TessalyEngine::RectTransform;
    c.StaticField("reapplyDrivenProperties", &RectTransform::reapplyDrivenProperties, pravix::kFieldPrivate);
}
ENGINE_CLASS_NAMED(TessalyEngine::RectTransform::ReapplyDrivenProperties, TessalyEngine::RectTransformReapplyDelegate,
                   "TessalyEngine", "ReapplyDrivenProperties")
{
    c.DeclaringClass<TessalyEngine::RectTransform>();
}
ENGINE_VALUE_TYPE(DrivenRectRecord) {}

namespace TessalyEngine
{
namespace
{
bool HasFourCorners(pravix::Array<Vector3>* corners, const char* message)
{
    if (corners != nullptr && corners->Length() >= 4)
        return true;
    Debug::WriteError(pravix::Str(message));
    return false;
}

void WriteLocalCorners(RectTransform& rectTransform, pravix::Array<Vector3>* corners)
{
    const Rect rect = rectTransform.GetRect();
    const float right = rect.x + rect.width;
    const float top = rect.y + rect.height;
    (*corners)[0] = Vector3(rect.x, rect.y, 0.0f);
    (*corners)[1] = Vector3(rect.x, top, 0.0f);
    (*corners)[2] = Vector3(right, top, 0.0f);
    (*corners)[3] = Vector3(right, rect.y, 0.0f);
}
} // namespace

Rect RectTransform::GetRect()
{
    Rect result;
    InternalCalls::RectTransformGetRect(this, &result);
    return result;
}

Vector2 RectTransform::GetAnchorMin()
{
    Vector2 result;
    InternalCalls::RectTransformGetAnchorMin(this, &result);
    return result;
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    InternalCalls::RectTransformSetAnchorMin(this, &value);
}

Vector2 RectTransform::GetAnchorMax()
{
    Vector2 result;
    InternalCalls::RectTransformGetAnchorMax(this, &result);
    return result;
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    InternalCalls::RectTransformSetAnchorMax(this, &value);
}

Vector2 RectTransform::GetAnchoredPosition()
{
    Vector2 result;
    InternalCalls::RectTransformGetAnchoredPosition(this, &result);
    return result;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    InternalCalls::RectTransformSetAnchoredPosition(this, &value);
}

Vector2 RectTransform::GetSizeDelta()
{
    Vector2 result;
    InternalCalls::RectTransformGetSizeDelta(this, &result);
    return result;
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    InternalCalls::RectTransformSetSizeDelta(this, &value);
}

Vector2 RectTransform::GetPivot()
{
    Vector2 result;
    InternalCalls::RectTransformGetPivot(this, &result);
    return result;
}

void RectTransform::SetPivot(Vector2 value)
{
    InternalCalls::RectTransformSetPivot(this, &value);
}

void RectTransform::GetLocalCorners(pravix::Array<Vector3>* corners)
{
    if (HasFourCorners(corners, "Calling GetLocalCorners with an array that is null or has less than 4 elements."))
        WriteLocalCorners(*this, corners);
}

void RectTransform::GetWorldCorners(pravix::Array<Vector3>* corners)
{
    if (!HasFourCorners(corners, "Calling GetWorldCorners with an array that is null or has less than 4 elements."))
        return;
    WriteLocalCorners(*this, corners);
    Transform* transform = GetTransform();
    for (int32_t i = 0; i < 4; i++)
        (*corners)[i] = transform->TransformPoint((*corners)[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectTransformEdge edge, float inset, float size)
{
    const int32_t axis = edge == kRectTransformEdgeTop || edge == kRectTransformEdgeBottom ? 1 : 0;
    const bool far = edge == kRectTransformEdgeRight || edge == kRectTransformEdgeTop;
    const float anchor = far ? 1.0f : 0.0f;

    Vector2 anchorMin = GetAnchorMin();
    anchorMin.SetComponent(axis, anchor);
    SetAnchorMin(anchorMin);
    Vector2 anchorMax = GetAnchorMax();
    anchorMax.SetComponent(axis, anchor);
    SetAnchorMax(anchorMax);

    Vector2 sizeDelta = GetSizeDelta();
    sizeDelta.SetComponent(axis, size);
    SetSizeDelta(sizeDelta);

    Vector2 position = GetAnchoredPosition();
    const float pivot = GetPivot().GetComponent(axis);
    position.SetComponent(axis, far ? -inset - (1.0f - pivot) * size : inset + pivot * size);
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(RectTransformAxis axis, float size)
{
    Vector2 sizeDelta = GetSizeDelta();
    const Vector2 parentSize = GetParentSize();
    const Vector2 anchorMax = GetAnchorMax();
    const Vector2 anchorMin = GetAnchorMin();
    sizeDelta.SetComponent(axis, size - parentSize.GetComponent(axis) *
                                            (anchorMax.GetComponent(axis) - anchorMin.GetComponent(axis)));
    SetSizeDelta(sizeDelta);
}

Vector2 RectTransform::GetParentSize()
{
    Transform* parent = GetParent();
    if (parent == nullptr || parent->GetClass() != StaticClass() || !Object::IsAlive(parent))
        return Vector2(0.0f, 0.0f);
    const Rect rect = static_cast<RectTransform*>(parent)->GetRect();
    return Vector2(rect.width, rect.height);
}

void RectTransform::AddReapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    CombineEventHandler(reapplyDrivenProperties, handler, false);
}

void RectTransform::RemoveReapplyDrivenProperties(ReapplyDrivenProperties* handler)
{
    CombineEventHandler(reapplyDrivenProperties, handler, true);
}

void RectTransform::SendReapplyDrivenProperties(RectTransform* driven)
{
    if (ReapplyDrivenProperties* handler = pravix::AtomicRead(reapplyDrivenProperties))
        handler->Invoke(driven);
}
} // namespace TessalyEngine
