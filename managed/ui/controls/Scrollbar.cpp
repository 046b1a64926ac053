#include "managed/ui/controls/Scrollbar.h"

#include <optional>

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectTransformUtility.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/controls/AxisComponent.h"
#include "managed/ui/controls/AxisMoves.h"
#include "managed/ui/layout/PropertySetter.h"

using TessalyEngine::UI::Scrollbar;
using TessalyEngine::UI::ScrollbarValueEvent;

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ScrollbarDirection, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ScrollbarDirection")
{
    c.Literal("LeftToRight", TessalyEngine::UI::ScrollbarDirection::LeftToRight);
    c.Literal("RightToLeft", TessalyEngine::UI::ScrollbarDirection::RightToLeft);
    c.Literal("BottomToTop", TessalyEngine::UI::ScrollbarDirection::BottomToTop);
    c.Literal("TopToBottom", TessalyEngine::UI::ScrollbarDirection::TopToBottom);
}
UI_CLASS(ScrollbarValueEvent, TessalyEngine::UI::ScrollbarValueEventBase)
{
    c.Flags(pravix::kTypeSerializable);
}
UI_CLASS(Scrollbar, TessalyEngine::UI::Selectable)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("UI/Scrollbar", 34);
    c.Implements<TessalyEngine::UI::BeginDragHandler>();
    c.Implements<TessalyEngine::UI::DragHandler>();
    c.Implements<TessalyEngine::UI::InitDragHandler>();
    c.Implements<TessalyEngine::UI::CanvasElement>();
}

namespace TessalyEngine::UI
{
Scrollbar::Scrollbar() : m_OnValueChanged(pravix::NewObject<ScrollbarValueEvent>()) {}

void Scrollbar::SetHandleRect(RectTransform* rect)
{
    if (!PropertySetter::SetReference(m_HandleRect, rect))
        return;
    UpdateCachedReferences();
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection direction)
{
    if (PropertySetter::SetValue(m_Direction, direction))
        UpdateVisuals();
}

void Scrollbar::SetSize(float size)
{
    if (PropertySetter::SetValue(m_Size, Mathf::ClampUnit(size)))
        UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int32_t steps)
{
    if (!PropertySetter::SetValue(m_NumberOfSteps, steps))
        return;
    Set(m_Value, true);
    UpdateVisuals();
}

float Scrollbar::GetValue() const
{
    if (m_NumberOfSteps <= 1)
        return m_Value;
    const float last = static_cast<float>(m_NumberOfSteps - 1);
    return Mathf::RoundValue(m_Value * last) / last;
}

void Scrollbar::Set(float input, bool notify)
{
    const float previous = m_Value;
    m_Value = Mathf::ClampUnit(input);
    // Stored against stepped: an input between two steps notifies each time it is set.
    if (previous == GetValue())
        return;
    UpdateVisuals();
    if (notify)
        m_OnValueChanged->Invoke(GetValue());
}

void Scrollbar::UpdateCachedReferences()
{
    m_ContainerRect = nullptr;
    if (Object::AreSame(m_HandleRect, nullptr))
        return;
    if (Transform* parent = m_HandleRect->GetParent(); !Object::AreSame(parent, nullptr))
        m_ContainerRect = parent->GetComponent<RectTransform>();
}

void Scrollbar::UpdateVisuals()
{
    if (Object::AreSame(m_ContainerRect, nullptr))
        return;
    const int32_t axis = Axis();
    Vector2 anchorMin(0.0f, 0.0f);
    Vector2 anchorMax(1.0f, 1.0f);
    const float movement = GetValue() * (1.0f - m_Size);
    if (Reversed())
    {
        AxisComponent(anchorMin, axis) = 1.0f - movement - m_Size;
        AxisComponent(anchorMax, axis) = 1.0f - movement;
    }
    else
    {
        AxisComponent(anchorMin, axis) = movement;
        AxisComponent(anchorMax, axis) = movement + m_Size;
    }
    m_HandleRect->SetAnchorMin(anchorMin);
    m_HandleRect->SetAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(PointerEventRecord* record)
{
    return IsActive() && IsInteractable() && record->GetButton() == PointerButton::Left;
}

void Scrollbar::UpdateDrag(PointerEventRecord* record)
{
    if (record->GetButton() != PointerButton::Left || Object::AreSame(m_ContainerRect, nullptr))
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_ContainerRect, record->GetScreenPosition(),
                                                                  record->GetPressEventCamera(), local))
        return;
    const Rect container = m_ContainerRect->GetRect();
    const Vector2 centre = Vector2::Sub(Vector2::Sub(local, m_Offset), container.GetPosition());
    const Vector2 handleExtent =
        Vector2::MulScalar(Vector2::Sub(m_HandleRect->GetRect().GetSize(), m_HandleRect->GetSizeDelta()), 0.5f);
    const Vector2 corner = Vector2::Sub(centre, handleExtent);
    const float track = Axis() == 0 ? container.width : container.height;
    const float remaining = track * (1.0f - m_Size);
    if (remaining <= 0.0f)
        return;
    switch (m_Direction)
    {
    case ScrollbarDirection::LeftToRight:
        Set(corner.x / remaining, true);
        break;
    case ScrollbarDirection::RightToLeft:
        Set(1.0f - corner.x / remaining, true);
        break;
    case ScrollbarDirection::BottomToTop:
        Set(corner.y / remaining, true);
        break;
    case ScrollbarDirection::TopToBottom:
        Set(1.0f - corner.y / remaining, true);
        break;
    }
}

void Scrollbar::HandleBeginDrag(PointerEventRecord* record)
{
    m_IsPointerDownAndNotDragging = false;
    if (!MayDrag(record) || Object::AreSame(m_ContainerRect, nullptr))
        return;
    m_Offset = Vector2(0.0f, 0.0f);
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, record->GetScreenPosition(),
                                                           record->GetEnterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, record->GetScreenPosition(),
                                                                 record->GetPressEventCamera(), local))
        m_Offset = Vector2::Sub(local, m_HandleRect->GetRect().GetCenter());
}

void Scrollbar::HandleDrag(PointerEventRecord* record)
{
    if (MayDrag(record) && !Object::AreSame(m_ContainerRect, nullptr))
        UpdateDrag(record);
}

void Scrollbar::HandlePointerDown(PointerEventRecord* record)
{
    if (!MayDrag(record))
        return;
    Selectable::HandlePointerDown(record);
    m_IsPointerDownAndNotDragging = true;
    // A repeat of an earlier press that has not yet seen its release would page as well.
    if (m_PointerDownRepeat)
        StopCoroutine(m_PointerDownRepeat.Get());
    pravix::Routine repeat = ClickRepeat(record);
    m_PointerDownRepeat = repeat.Get();
    StartCoroutine(repeat.Get());
}

void Scrollbar::HandlePointerUp(PointerEventRecord* record)
{
    Selectable::HandlePointerUp(record);
    m_IsPointerDownAndNotDragging = false;
}

pravix::Routine Scrollbar::ClickRepeat(pravix::Ref<PointerEventRecord> record)
{
    while (m_IsPointerDownAndNotDragging)
    {
        Vector2 local;
        if (!RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, record->GetScreenPosition(),
                                                                record->GetEnterEventCamera()) &&
            RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, record->GetScreenPosition(),
                                                                     record->GetPressEventCamera(), local))
        {
            const float c = Axis() == 0 ? local.x : local.y;
            // On a reversed bar a larger value moves the handle the other way, so the page goes towards the
            // pointer there too.
            const bool lower = (c < 0.0f) != Reversed();
            SetValue(lower ? GetValue() - m_Size : GetValue() + m_Size);
        }
        co_yield pravix::NewObject<WaitForEndOfFrame>();
    }
    m_PointerDownRepeat = nullptr;
}

void Scrollbar::HandleMove(MoveEventRecord* record)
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

Selectable* Scrollbar::NeighbourOnLeft()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 0)
               ? Selectable::NeighbourOnLeft()
               : nullptr;
}

Selectable* Scrollbar::NeighbourOnRight()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 0)
               ? Selectable::NeighbourOnRight()
               : nullptr;
}

Selectable* Scrollbar::NeighbourOnUp()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 1)
               ? Selectable::NeighbourOnUp()
               : nullptr;
}

Selectable* Scrollbar::NeighbourOnDown()
{
    return KeepsNeighbourOnAxis(m_Navigation.m_Mode == NavigationMode::Automatic, Axis(), 1)
               ? Selectable::NeighbourOnDown()
               : nullptr;
}

void Scrollbar::SetDirectionAndLayout(ScrollbarDirection direction, bool includeRectLayouts)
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

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    if (IsActive())
        UpdateVisuals();
}
} // namespace TessalyEngine::UI
