#pragma once
#include <cstdint>

#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/controls/Selectable.h"

namespace TessalyEngine::UI
{
// The axis is horizontal for the first two, vertical for the others; the second of each pair runs
// reversed.
enum class SliderDirection : int32_t
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

using SliderValueEventBase = ScriptEvent<float>;

// The event a slider raises with its new value.
class SliderValueEvent : public SliderValueEventBase
{
    PRAVIX_OBJECT(SliderValueEvent, SliderValueEventBase)
public:
    SliderValueEvent() = default;
};

// Chooses a value between a minimum and a maximum by dragging a handle or pressing the track, shown by
// the anchors of a fill and a handle rectangle, or by a filled image's amount.
class Slider : public Selectable, public DragHandler, public InitDragHandler, public CanvasElement
{
    PRAVIX_OBJECT(Slider, Selectable)
public:
    Slider();

    RectTransform* GetFillRect() const { return m_FillRect; }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return m_HandleRect; }
    void SetHandleRect(RectTransform* rect);
    SliderDirection GetDirection() const { return m_Direction; }
    void SetDirection(SliderDirection direction);
    float GetMinValue() const { return m_MinValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return m_MaxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderValueEvent* GetOnValueChanged() const { return m_OnValueChanged; }
    void SetOnValueChanged(SliderValueEvent* event) { m_OnValueChanged = event; }

    // Rounded halves to even with whole numbers.
    float GetValue() const;
    void SetValue(float value) { Set(value, true); }
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);
    float GetStepSize() const { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }
    virtual void Set(float input, bool notify);
    float ClampValue(float value) const;
    void SetDirectionAndLayout(SliderDirection direction, bool includeRectLayouts);

    Selectable* NeighbourOnLeft() override;
    Selectable* NeighbourOnRight() override;
    Selectable* NeighbourOnUp() override;
    Selectable* NeighbourOnDown() override;

    void HandlePointerDown(PointerEventRecord* record) override;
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
    PRAVIX_MESSAGE(void, OnDidApplyAnimationProperties) override;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    int32_t Axis() const
    {
        return m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    bool Reversed() const
    {
        return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    }
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(PointerEventRecord* record, Camera* camera);
    bool MayDrag(PointerEventRecord* record);
    void Step(float delta) { Set(GetValue() + delta, true); }

    SERIALIZED_FIELD(m_FillRect, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD(m_HandleRect, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    SERIALIZED_FIELD(m_Direction, pravix::kFieldPrivate, SliderDirection) = SliderDirection::LeftToRight;
    SERIALIZED_FIELD(m_MinValue, pravix::kFieldPrivate, float) = 0.0f;
    SERIALIZED_FIELD(m_MaxValue, pravix::kFieldPrivate, float) = 1.0f;
    SERIALIZED_FIELD(m_WholeNumbers, pravix::kFieldPrivate, bool) = false;
    SERIALIZED_FIELD(m_Value, pravix::kFieldPrivate, float) = 0.0f;
    SERIALIZED_FIELD(m_OnValueChanged, pravix::kFieldPrivate, pravix::Ref<SliderValueEvent>);
    pravix::Ref<Image> m_FillImage;
    pravix::Ref<Transform> m_FillTransform;
    pravix::Ref<RectTransform> m_FillContainerRect;
    pravix::Ref<Transform> m_HandleTransform;
    pravix::Ref<RectTransform> m_HandleContainerRect;
    Vector2 m_Offset{0.0f, 0.0f};
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::SliderDirection)
