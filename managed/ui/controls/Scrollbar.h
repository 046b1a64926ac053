#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/controls/Selectable.h"

namespace TessalyEngine::UI
{
// The axis is horizontal for the first two, vertical for the others; the second of each pair runs
// reversed.
enum class ScrollbarDirection : int32_t
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

using ScrollbarValueEventBase = ScriptEvent<float>;

// The event a scrollbar raises with its stepped value.
class ScrollbarValueEvent : public ScrollbarValueEventBase
{
    PRAVIX_OBJECT(ScrollbarValueEvent, ScrollbarValueEventBase)
public:
    ScrollbarValueEvent() = default;
};

// A handle of adjustable size moving along its track for a value from 0 to 1, dragged, stepped by keys,
// or paged by the handle's size once a frame while the track is held.
class Scrollbar : public Selectable,
                  public BeginDragHandler,
                  public DragHandler,
                  public InitDragHandler,
                  public CanvasElement
{
    PRAVIX_OBJECT(Scrollbar, Selectable)
public:
    Scrollbar();

    RectTransform* GetHandleRect() const { return m_HandleRect; }
    void SetHandleRect(RectTransform* rect);
    ScrollbarDirection GetDirection() const { return m_Direction; }
    void SetDirection(ScrollbarDirection direction);
    float GetSize() const { return m_Size; }
    // Kept within [0, 1].
    void SetSize(float size);
    int32_t GetNumberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int32_t steps);
    ScrollbarValueEvent* GetOnValueChanged() const { return m_OnValueChanged; }
    void SetOnValueChanged(ScrollbarValueEvent* event) { m_OnValueChanged = event; }

    // The stored value on the nearest step, halves to even, with more than one step.
    float GetValue() const;
    void SetValue(float value) { Set(value, true); }
    float GetStepSize() const { return m_NumberOfSteps > 1 ? 1.0f / static_cast<float>(m_NumberOfSteps - 1) : 0.1f; }
    void Set(float input, bool notify);
    void SetDirectionAndLayout(ScrollbarDirection direction, bool includeRectLayouts);

    Selectable* NeighbourOnLeft() override;
    Selectable* NeighbourOnRight() override;
    Selectable* NeighbourOnUp() override;
    Selectable* NeighbourOnDown() override;

    void HandlePointerDown(PointerEventRecord* record) override;
    void HandlePointerUp(PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleBeginDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleDrag, PointerEventRecord* record) override;
    PRAVIX_VIRTUAL_MESSAGE(void, HandleInitDrag, PointerEventRecord* record) override
    {
        record->SetUseDragThreshold(false);
    }
    void HandleMove(MoveEventRecord* record) override;

    void Rebuild(CanvasUpdateStage) override {}
    Transform* GetTransform() override { return Component::GetTransform(); }
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    bool IsDestroyed() override { return UiBehaviourBase::IsDestroyed(); }

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnRectTransformDimensionsChange) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    int32_t Axis() const
    {
        return m_Direction == ScrollbarDirection::LeftToRight || m_Direction == ScrollbarDirection::RightToLeft ? 0 : 1;
    }
    bool Reversed() const
    {
        return m_Direction == ScrollbarDirection::RightToLeft || m_Direction == ScrollbarDirection::TopToBottom;
    }
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(PointerEventRecord* record);
    bool MayDrag(PointerEventRecord* record);
    void Step(float delta) { Set(GetValue() + delta, true); }
    pravix::Routine ClickRepeat(pravix::Ref<PointerEventRecord> record);

    SERIALIZED_FIELD(m_HandleRect, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD(m_Direction, pravix::kFieldPrivate, ScrollbarDirection) = ScrollbarDirection::LeftToRight;
    SERIALIZED_FIELD(m_Value, pravix::kFieldPrivate, float) = 0.0f;
    SERIALIZED_FIELD(m_Size, pravix::kFieldPrivate, float) = 0.2f;
    SERIALIZED_FIELD(m_NumberOfSteps, pravix::kFieldPrivate, int32_t) = 0;
    SERIALIZED_FIELD(m_OnValueChanged, pravix::kFieldPrivate, pravix::Ref<ScrollbarValueEvent>);
    pravix::Ref<RectTransform> m_ContainerRect;
    Vector2 m_Offset{0.0f, 0.0f};
    pravix::Ref<pravix::Enumerator> m_PointerDownRepeat;
    bool m_IsPointerDownAndNotDragging = false;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ScrollbarDirection)
