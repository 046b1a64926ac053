#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/NamedDelegate.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.RectTransform/Edge, the parent edge SetInsetAndSizeFromParentEdge anchors to.
enum RectTransformEdge : int32_t
{
    kRectTransformEdgeLeft = 0,
    kRectTransformEdgeRight = 1,
    kRectTransformEdgeTop = 2,
    kRectTransformEdgeBottom = 3,
};

// TessalyEngine.RectTransform/Axis.
enum RectTransformAxis : int32_t
{
    kRectTransformAxisHorizontal = 0,
    kRectTransformAxisVertical = 1,
};

// TessalyEngine.RectTransform: a transform that lays its rectangle out in its parent's. The layout vectors
// and the rectangle are internal calls; corners and parent-relative sizing are worked out here.
class RectTransform : public Transform
{
    PRAVIX_OBJECT(RectTransform, Transform)
public:
    class ReapplyDrivenProperties;

    RectTransform() = default;

    Rect GetRect();
    Vector2 GetAnchorMin();
    void SetAnchorMin(Vector2 value);
    Vector2 GetAnchorMax();
    void SetAnchorMax(Vector2 value);
    Vector2 GetAnchoredPosition();
    void SetAnchoredPosition(Vector2 value);
    Vector2 GetSizeDelta();
    void SetSizeDelta(Vector2 value);
    Vector2 GetPivot();
    void SetPivot(Vector2 value);

    // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. A null array or one of fewer than 4
    // elements is reported in the log and left alone; elements past 3 keep their values.
    void GetLocalCorners(pravix::Array<Vector3>* corners);
    void GetWorldCorners(pravix::Array<Vector3>* corners);
    void SetInsetAndSizeFromParentEdge(RectTransformEdge edge, float inset, float size);
    // An axis other than 0 or 1 raises IndexOutOfRangeException.
    void SetSizeWithCurrentAnchors(RectTransformAxis axis, float size);
    // (0, 0) unless the parent is a rect transform.
    Vector2 GetParentSize();

    // Process-wide; the engine calls SendReapplyDrivenProperties by name when a rect transform awakes.
    static void AddReapplyDrivenProperties(ReapplyDrivenProperties* handler);
    static void RemoveReapplyDrivenProperties(ReapplyDrivenProperties* handler);
    PRAVIX_STATIC_MESSAGE(void, SendReapplyDrivenProperties, RectTransform* driven);

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    static inline pravix::Ref<ReapplyDrivenProperties> reapplyDrivenProperties;
};

using RectTransformReapplyDelegate = NamedDelegate<RectTransform::ReapplyDrivenProperties, void, RectTransform*>;

// TessalyEngine.RectTransform/ReapplyDrivenProperties.
class RectTransform::ReapplyDrivenProperties : public RectTransformReapplyDelegate
{
    PRAVIX_OBJECT(ReapplyDrivenProperties, RectTransformReapplyDelegate)
public:
    ReapplyDrivenProperties() = default;
};

// TessalyEngine.DrivenRectRecord: which rect transform properties a layout component drives. This player
// records nothing.
struct DrivenRectRecord
{
    PRAVIX_VALUE_TYPE(DrivenRectRecord)

    void Note(Object* driver, RectTransform* target, int32_t properties)
    {
        (void)driver;
        (void)target;
        (void)properties;
    }
    void Reset() {}
};
} // namespace TessalyEngine
