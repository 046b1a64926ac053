#include "managed/ui/controls/Slider.h"

#include <optional>

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/controls/AxisComponent.h"
#include "managed/ui/controls/AxisMoves.h"
#include "managed/ui/layout/PropertySetter.h"

using TessalyEngine::UI::Slider;
using TessalyEngine::UI::SliderValueEvent;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::SliderDirection, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "SliderDirection")
{
    c.Literal("LeftToRight", TessalyEngine::UI::SliderDirection::LeftToRight);
    c.Literal("RightToLeft", TessalyEngine::UI::SliderDirection::RightToLeft);
    c.Literal("BottomToTop", TessalyEngine::UI::SliderDirection::BottomToTop);
    c.Literal("TopToBottom", TessalyEngine::UI::SliderDirection::TopToBottom);
}
UI_CLASS(SliderValueEvent, TessalyEngine::UI::SliderValueEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(Slider, TessalyEngine::UI::Selectable)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Slider", 33);
    c.Implements<TessalyEngine::UI::DragHandler>();
    c.Implements<TessalyEngine::UI::InitDragHandler>();
    c.Implements<TessalyEngine::UI::CanvasElement>();
}

namespace TessalyEngine::UI
{
Slider::Slider() : m_OnValueChanged(pravix::NewObject<SliderValueEvent>()) {}

void Slider::SetFillRect(RectTransform* rect)
{
    if (!PropertySetter::SetReference(m_FillRect, rect))
        return;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    if (!PropertySetter::SetReference(m_HandleRect, rect))
        return;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction)
{
    if (PropertySetter::SetValue(m_Direction, direction))
        UpdateVisuals();
}

void Slider::SetMinValue(float value)
{
    if (!PropertySetter::SetValue(m_MinValue, value))
        return;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    if (!PropertySetter::SetValue(m_MaxValue, value))
        return;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    if (!PropertySetter::SetValue(m_WholeNumbers, whole))
        return;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::GetValue() const
{
    return m_WholeNumbers ? Mathf::RoundValue(m_Value) : m_Value;
}

float Slider::GetNormalizedValue() const
{
    if (Mathf::NearlyEqual(m_MinValue, m_MaxValue))
        return 0.0f;
    return Mathf::InverseInterpolate(m_MinValue, m_MaxValue, GetValue());
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(Mathf::Interpolate(m_MinValue, m_MaxValue, Mathf::ClampUnit(normalized)));
}

float Slider::ClampValue(float value) const
{
    const float clamped = Mathf::ClampRange(value, m_MinValue, m_MaxValue);
    return m_WholeNumbers ? Mathf::RoundValue(clamped) : clamped;
}

void Slider::Set(float input, bool notify)
{
    const float value = ClampValue(input);
    if (value == m_Value)
        return;
    m_Value = value;
    UpdateVisuals();
    if (notify)
        m_OnValueChanged->Invoke(value);
}

void Slider::UpdateCachedReferences()
{
    if (!Object::AreSame(m_FillRect, nullptr))
    {
        m_FillTransform = m_FillRect;
        m_FillImage = m_FillRect->GetComponent<Image>();
        if (Transform* parent = m_FillTransform->GetParent(); !Object::AreSame(parent, nullptr))
            m_FillContainerRect = parent->GetComponent<RectTransform>();
    }
    else
    {
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (!Object::AreSame(m_HandleRect, nullptr))
    {
        m_HandleTransform = m_HandleRect;
        if (Transform* parent = m_HandleTransform->GetParent(); !Object::AreSame(parent, nullptr))
            m_HandleContainerRect = parent->GetComponent<RectTransform>();
    }
    else
        m_HandleContainerRect = nullptr;
}

void Slider::UpdateVisuals()
{
    const float normalized = GetNormalizedValue();
    const int32_t axis = Axis();
    if (!Object::AreSame(m_FillContainerRect, nullptr))
    {
        Vector2 anchorMin(0.0f, 0.0f);
        Vector2 anchorMax(1.0f, 1.0f);
        if (!Object::AreSame(m_FillImage, nullptr) && m_FillImage->GetDrawMode() == ImageDrawMode::Filled)
            m_FillImage->SetFillAmount(normalized);
        else if (Reversed())
            AxisComponent(anchorMin, axis) = 1.0f - normalized;
        else
            AxisComponent(anchorMax, axis) = normalized;
        m_FillRect->SetAnchorMin(anchorMin);
        m_FillRect->SetAnchorMax(anchorMax);
    }
    if (!Object::AreSame(m_HandleContainerRect, nullptr))
    {
        Vector2 anchorMin(0.0f, 0.0f);
        Vector2 anchorMax(1.0f, 1.0f);
        AxisComponent(anchorMin, axis) = AxisComponent(anchorMax, axis) = Reversed() ? 1.0f - normalized : normalized;
        m_HandleRect->SetAnchorMin(anchorMin);
        m_HandleRect->SetAnchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(PointerEventRecord* record, Camera* camera)
{
    RectTransform* clickRect =
        !Object::AreSame(m_HandleContainerRect, nullptr) ? m_HandleContainerRect.Get() : m_FillContainerRect.Get();
    if (Object::AreSame(clickRect, nullptr))
        return;
    const int32_t axis = Axis();
    Rect rect = clickRect->GetRect();
    Vector2 size = rect.GetSize();
    if (AxisComponent(size, axis) <= 0.0f)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, record->GetScreenPosition(), camera,
                                                                  local))
        return;
    local = Vector2::Sub(Vector2::Sub(local, rect.GetPosition()), m_Offset);
    const float t = Mathf::ClampUnit(AxisComponent(local, axis) / AxisComponent(size, axis));
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

bool Slider::MayDrag(PointerEventRecord* record)
{
    return IsActive() && IsInteractable() && record->GetButton() == PointerButton::Left;
}

void Slider::HandlePointerDown(PointerEventRecord* record)
{
    if (!MayDrag(record))
        return;
    Selectable::HandlePointerDown(record);
    m_Offset = Vector2(0.0f, 0.0f);
    if (!Object::AreSame(m_HandleContainerRect, nullptr) &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, record->GetScreenPosition(),
                                                           record->GetEnterEventCamera()))
    {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, record->GetScreenPosition(),
                                                                     record->GetPressEventCamera(), local))
            m_Offset = local;
        return;
    }
    UpdateDrag(record, record->GetPressEventCamera());
}

void Slider::HandleDrag(PointerEventRecord* record)
{
    if (MayDrag(record))
        UpdateDrag(record, record->GetPressEventCamera());
}

void Slider::HandleMove(MoveEventRecord* record)
{
    if (!IsActive() || !IsInteractable())
    {
        Selectable::HandleMove(record);
        return;
    }
    const MoveDirection move = record->GetMoveDirection();
    if (move == MoveDirection::None)
        return;
    if (const std::optional<float> delta =
            AxisMoveStep(move, Axis(), Reversed(), GetStepSize(), NeighbourTowards(move) != nullptr))
        Step(*delta);
    else
        Selectable::HandleMove(record);
}

Selectable* Slider::NeighbourOnLeft()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 0)
               ? Selectable::NeighbourOnLeft()
               : nullptr;
}

Selectable* Slider::NeighbourOnRight()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 0)
               ? Selectable::NeighbourOnRight()
               : nullptr;
}

Selectable* Slider::NeighbourOnUp()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 1)
               ? Selectable::NeighbourOnUp()
               : nullptr;
}

Selectable* Slider::NeighbourOnDown()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 1)
               ? Selectable::NeighbourOnDown()
               : nullptr;
}

void Slider::SetDirectionAndLayout(SliderDirection direction, bool includeRectLayouts)
{
    const int32_t oldAxis = Axis();
    const bool oldReversed = Reversed();
    SetDirection(direction);
    if (!includeRectLayouts)
        return;
    auto* own = pravix::As<RectTransform>(GetTransform());
    if (Axis() != oldAxis)
        RectTransformUtility::FlipLayoutAxes(own, true, true);
    if (Reversed() != oldReversed)
        RectTransformUtility::FlipLayoutOnAxis(own, Axis(), true, true);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    if (IsActive())
        UpdateVisuals();
}

void Slider::OnDidApplyAnimationProperties()
{
    m_Value = ClampValue(m_Value);
    float old = GetNormalizedValue();
    const int32_t axis = Axis();
    if (!Object::AreSame(m_FillContainerRect, nullptr))
    {
        if (!Object::AreSame(m_FillImage, nullptr) && m_FillImage->GetDrawMode() == ImageDrawMode::Filled)
            old = m_FillImage->GetFillAmount();
        else
        {
            Vector2 anchorMin = m_FillRect->GetAnchorMin();
            Vector2 anchorMax = m_FillRect->GetAnchorMax();
            old = Reversed() ? 1.0f - AxisComponent(anchorMin, axis) : AxisComponent(anchorMax, axis);
        }
    }
    else if (!Object::AreSame(m_HandleContainerRect, nullptr))
    {
        Vector2 anchorMin = m_HandleRect->GetAnchorMin();
        old = Reversed() ? 1.0f - AxisComponent(anchorMin, axis) : AxisComponent(anchorMin, axis);
    }
    UpdateVisuals();
    if (old != GetNormalizedValue())
        m_OnValueChanged->Invoke(m_Value);
}
} // namespace TessalyEngine::UI
