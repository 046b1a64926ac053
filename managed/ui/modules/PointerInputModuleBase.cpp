#include "managed/ui/modules/PointerInputModuleBase.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Screen.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/dispatch/EventDispatch.h"
#include "managed/ui/system/EventSystem.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ButtonFrameState, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ButtonFrameState")
{
    c.Literal("Pressed", TessalyEngine::UI::ButtonFrameState::Pressed);
    c.Literal("Released", TessalyEngine::UI::ButtonFrameState::Released);
    c.Literal("PressedAndReleased", TessalyEngine::UI::ButtonFrameState::PressedAndReleased);
    c.Literal("NotChanged", TessalyEngine::UI::ButtonFrameState::NotChanged);
}
UI_CLASS(MouseButtonEventData, pravix::Object) {}
UI_CLASS(ButtonState, pravix::Object) {}
UI_CLASS(MouseState, pravix::Object) {}
UI_CLASS(PointerInputModuleBase, TessalyEngine::UI::InputModuleBase) {}

namespace TessalyEngine::UI
{
namespace
{
bool CursorLocked()
{
    return Cursor::GetLockState() == kCursorLockModeLocked;
}
} // namespace

bool MouseState::AnyPressesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->Count(); i++)
    {
        if ((*m_TrackedButtons)[i]->GetEventData()->PressedThisFrame())
            return true;
    }
    return false;
}

bool MouseState::AnyReleasesThisFrame()
{
    for (int32_t i = 0; i < m_TrackedButtons->Count(); i++)
    {
        if ((*m_TrackedButtons)[i]->GetEventData()->ReleasedThisFrame())
            return true;
    }
    return false;
}

ButtonState* MouseState::GetButtonState(PointerButton button)
{
    for (int32_t i = 0; i < m_TrackedButtons->Count(); i++)
    {
        if ((*m_TrackedButtons)[i]->GetButton() == button)
            return (*m_TrackedButtons)[i];
    }
    auto* state = pravix::NewObject<ButtonState>();
    state->SetButton(button);
    m_TrackedButtons->Add(state);
    return state;
}

void MouseState::SetButtonState(PointerButton button, ButtonFrameState state, PointerEventRecord* record)
{
    MouseButtonEventData* data = GetButtonState(button)->GetEventData();
    data->frameState = state;
    data->buttonData = record;
}

PointerInputModuleBase::PointerInputModuleBase()
    : m_PointerData(pravix::NewObject<RecordMap>()), m_MouseState(pravix::NewObject<MouseState>())
{
}

bool PointerInputModuleBase::GetPointerRecord(int32_t id, PointerEventRecord*& record, bool create)
{
    pravix::Ref<PointerEventRecord> found;
    if (m_PointerData->TryGetValue(id, found))
    {
        record = found;
        return false;
    }
    if (!create)
    {
        record = nullptr;
        return false;
    }
    record = pravix::NewObject<PointerEventRecord>(GetEventSystem());
    record->SetPointerId(id);
    m_PointerData->Add(id, record);
    return true;
}

void PointerInputModuleBase::RemovePointerRecord(PointerEventRecord* record)
{
    m_PointerData->Remove(record->GetPointerId());
}

PointerEventRecord* PointerInputModuleBase::GetTouchPointerRecord(const Touch& touch, bool& pressed, bool& released)
{
    PointerEventRecord* record = nullptr;
    const bool created = GetPointerRecord(touch.GetFingerId(), record, true);
    record->Reset();
    pressed = created || touch.GetPhase() == kTouchPhaseBegan;
    released = touch.GetPhase() == kTouchPhaseCancelled || touch.GetPhase() == kTouchPhaseEnded;
    if (created)
        record->SetScreenPosition(touch.GetPosition());
    record->SetMoveDelta(pressed ? Vector2(0.0f, 0.0f)
                                 : Vector2::Sub(touch.GetPosition(), record->GetScreenPosition()));
    record->SetScreenPosition(touch.GetPosition());
    record->SetButton(PointerButton::Left);
    GetEventSystem()->RaycastAll(record, m_RaycastResultCache);
    record->SetCurrentRaycast(FindFirstRaycast(m_RaycastResultCache));
    m_RaycastResultCache->Clear();
    return record;
}

void PointerInputModuleBase::CopyPointerState(PointerEventRecord* from, PointerEventRecord* to)
{
    to->SetScreenPosition(from->GetScreenPosition());
    to->SetMoveDelta(from->GetMoveDelta());
    to->SetScrollDelta(from->GetScrollDelta());
    to->SetCurrentRaycast(from->GetCurrentRaycast());
    to->SetHoverTarget(from->GetHoverTarget());
}

ButtonFrameState PointerInputModuleBase::StateForMouseButton(int32_t buttonIndex)
{
    const bool pressed = GetInput()->GetMouseButtonDown(buttonIndex);
    const bool released = GetInput()->GetMouseButtonUp(buttonIndex);
    if (pressed && released)
        return ButtonFrameState::PressedAndReleased;
    if (pressed)
        return ButtonFrameState::Pressed;
    if (released)
        return ButtonFrameState::Released;
    return ButtonFrameState::NotChanged;
}

MouseState* PointerInputModuleBase::GetMousePointerState(int32_t)
{
    PointerEventRecord* left = nullptr;
    const bool created = GetPointerRecord(kMouseLeftId, left, true);
    left->Reset();
    if (created)
        left->SetScreenPosition(GetInput()->GetMousePosition());
    const Vector2 position = GetInput()->GetMousePosition();
    if (CursorLocked())
    {
        left->SetScreenPosition(Vector2(-1.0f, -1.0f));
        left->SetMoveDelta(Vector2(0.0f, 0.0f));
    }
    else
    {
        left->SetMoveDelta(Vector2::Sub(position, left->GetScreenPosition()));
        left->SetScreenPosition(position);
    }
    left->SetScrollDelta(GetInput()->GetMouseScrollDelta());
    left->SetButton(PointerButton::Left);
    GetEventSystem()->RaycastAll(left, m_RaycastResultCache);
    left->SetCurrentRaycast(FindFirstRaycast(m_RaycastResultCache));
    m_RaycastResultCache->Clear();

    PointerEventRecord* right = nullptr;
    GetPointerRecord(kMouseRightId, right, true);
    CopyPointerState(left, right);
    right->SetButton(PointerButton::Right);
    PointerEventRecord* middle = nullptr;
    GetPointerRecord(kMouseMiddleId, middle, true);
    CopyPointerState(left, middle);
    middle->SetButton(PointerButton::Middle);

    m_MouseState->SetButtonState(PointerButton::Left, StateForMouseButton(0), left);
    m_MouseState->SetButtonState(PointerButton::Right, StateForMouseButton(1), right);
    m_MouseState->SetButtonState(PointerButton::Middle, StateForMouseButton(2), middle);
    return m_MouseState;
}

PointerEventRecord* PointerInputModuleBase::GetLastPointerRecord(int32_t id)
{
    PointerEventRecord* record = nullptr;
    GetPointerRecord(id, record, false);
    return record;
}

bool PointerInputModuleBase::ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold,
                                             bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    return Vector2::Sub(pressPosition, position).GetSquaredLength() >= threshold * threshold;
}

void PointerInputModuleBase::ProcessMove(PointerEventRecord* record)
{
    GameObject* target = CursorLocked() ? nullptr : record->GetCurrentRaycast().GetGameObject();
    HandlePointerExitAndEnter(record, target);
}

void PointerInputModuleBase::ProcessDrag(PointerEventRecord* record)
{
    if (!record->IsMoving() || CursorLocked() || !TessalyEngine::Object::IsAlive(record->GetDragTarget()))
        return;
    if (!record->GetDragging() &&
        ShouldStartDrag(record->GetPressPosition(), record->GetScreenPosition(),
                        static_cast<float>(GetEventSystem()->GetDragThreshold()), record->GetUseDragThreshold()))
    {
        EventDispatch::Execute<BeginDragHandler>(record->GetDragTarget(), record,
                                                 EventDispatch::GetBeginDragFunction());
        record->SetDragging(true);
    }
    if (!record->GetDragging())
        return;
    if (TessalyEngine::Object::AreDifferent(record->GetPressTarget(), record->GetDragTarget()))
    {
        EventDispatch::Execute<PointerUpHandler>(record->GetPressTarget(), record, EventDispatch::GetUpFunction());
        record->SetClickEligible(false);
        record->SetPressTarget(nullptr);
        record->SetRawPressTarget(nullptr);
    }
    EventDispatch::Execute<DragHandler>(record->GetDragTarget(), record, EventDispatch::GetDragFunction());
}

bool PointerInputModuleBase::IsPointerOverObject(int32_t pointerId)
{
    PointerEventRecord* record = GetLastPointerRecord(pointerId);
    return record != nullptr && TessalyEngine::Object::IsAlive(record->GetHoverTarget());
}

void PointerInputModuleBase::ClearSelection()
{
    BaseEventRecord* record = GetBaseEventRecord();
    m_PointerData->ForEach([this](int32_t, pravix::Ref<PointerEventRecord>& pointer)
                           { HandlePointerExitAndEnter(pointer, nullptr); });
    m_PointerData->Clear();
    GetEventSystem()->SetSelected(nullptr, record);
}

void PointerInputModuleBase::DeselectIfSelectionChanged(GameObject* underPointer, BaseEventRecord* record)
{
    GameObject* selectable = EventDispatch::FindHandlerUpHierarchy<SelectHandler>(underPointer);
    if (TessalyEngine::Object::AreDifferent(selectable, GetEventSystem()->GetCurrentSelected()))
        GetEventSystem()->SetSelected(nullptr, record);
}

pravix::String* PointerInputModuleBase::ToString()
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    text->Append(pravix::Str("<b>Pointer Input Module of type: </b>"));
    text->Append(pravix::Str(GetClass()->name));
    text->Append(pravix::Str("\n\n"));
    m_PointerData->ForEach(
        [text](int32_t id, pravix::Ref<PointerEventRecord>& record)
        {
            if (!record)
                return;
            text->Append(pravix::Str("<B>Pointer:</b> "));
            text->Append(pravix::BoxValue(id));
            text->Append(u'\n');
            text->Append(record.Get());
            text->Append(u'\n');
        });
    return text->ToString();
}
} // namespace TessalyEngine::UI
