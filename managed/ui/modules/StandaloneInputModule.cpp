#include "managed/ui/modules/StandaloneInputModule.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Time.h"
#include "managed/ui/UiImage.h"
#include "managed/ui/dispatch/EventDispatch.h"
#include "managed/ui/system/EventSystem.h"

UI_CLASS(StandaloneInputModule, TessalyEngine::UI::PointerInputModuleBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Standalone Input Module");
}
UI_CLASS(TouchInputModule, TessalyEngine::UI::PointerInputModuleBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Touch Input Module");
}

namespace TessalyEngine::UI
{
namespace
{
constexpr float kClickInterval = 0.3f;

bool NearlyZero(float value)
{
    return Mathf::NearlyEqual(value, 0.0f);
}
} // namespace

void ProcessPointerPress(PointerInputModuleBase& module, PointerEventRecord* record, bool pressed, bool released,
                         bool touch)
{
    GameObject* under = record->GetCurrentRaycast().GetGameObject();
    if (pressed)
    {
        record->SetClickEligible(true);
        record->SetMoveDelta(Vector2(0.0f, 0.0f));
        record->SetDragging(false);
        record->SetUseDragThreshold(true);
        record->SetPressPosition(record->GetScreenPosition());
        record->SetPressRaycast(record->GetCurrentRaycast());
        module.DeselectIfSelectionChanged(under, record);
        if (touch && TessalyEngine::Object::AreDifferent(record->GetHoverTarget(), under))
        {
            module.HandlePointerExitAndEnter(record, under);
            record->SetHoverTarget(under);
        }
        GameObject* pressTarget =
            EventDispatch::ExecuteUpHierarchy<PointerDownHandler>(under, record, EventDispatch::GetDownFunction());
        if (pressTarget == nullptr)
            pressTarget = EventDispatch::FindHandlerUpHierarchy<PointerClickHandler>(under);
        const float now = Time::GetUnscaledTime();
        if (TessalyEngine::Object::AreSame(pressTarget, record->GetLastPressTarget()))
        {
            const bool quick = now - record->GetClickTime() < kClickInterval;
            record->SetClickCount(quick ? record->GetClickCount() + 1 : 1);
        }
        else
        {
            record->SetClickCount(1);
        }
        record->SetPressTarget(pressTarget);
        record->SetRawPressTarget(under);
        record->SetClickTime(now);
        record->SetDragTarget(EventDispatch::FindHandlerUpHierarchy<DragHandler>(under));
        if (TessalyEngine::Object::IsAlive(record->GetDragTarget()))
            EventDispatch::Execute<InitDragHandler>(record->GetDragTarget(), record,
                                                    EventDispatch::GetInitDragFunction());
    }
    if (released)
    {
        EventDispatch::Execute<PointerUpHandler>(record->GetPressTarget(), record, EventDispatch::GetUpFunction());
        GameObject* clickHandler = EventDispatch::FindHandlerUpHierarchy<PointerClickHandler>(under);
        const bool dragging = TessalyEngine::Object::IsAlive(record->GetDragTarget()) && record->GetDragging();
        if (TessalyEngine::Object::AreSame(record->GetPressTarget(), clickHandler) && record->GetClickEligible())
            EventDispatch::Execute<PointerClickHandler>(record->GetPressTarget(), record,
                                                        EventDispatch::GetClickFunction());
        else if (dragging)
            EventDispatch::ExecuteUpHierarchy<DropHandler>(under, record, EventDispatch::GetDropFunction());
        record->SetClickEligible(false);
        record->SetPressTarget(nullptr);
        record->SetRawPressTarget(nullptr);
        if (dragging)
            EventDispatch::Execute<EndDragHandler>(record->GetDragTarget(), record,
                                                   EventDispatch::GetEndDragFunction());
        record->SetDragging(false);
        record->SetDragTarget(nullptr);
        if (touch)
        {
            EventDispatch::ExecuteUpHierarchy<PointerExitHandler>(record->GetHoverTarget(), record,
                                                                  EventDispatch::GetExitFunction());
            record->SetHoverTarget(nullptr);
        }
        else if (TessalyEngine::Object::AreDifferent(under, record->GetHoverTarget()))
        {
            module.HandlePointerExitAndEnter(record, nullptr);
            module.HandlePointerExitAndEnter(record, under);
        }
    }
}

StandaloneInputModule::StandaloneInputModule()
    : m_HorizontalAxis(pravix::Str("Horizontal")), m_VerticalAxis(pravix::Str("Vertical")),
      m_SubmitButton(pravix::Str("Submit")), m_CancelButton(pravix::Str("Cancel"))
{
}

void StandaloneInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = GetInput()->GetMousePosition();
}

bool StandaloneInputModule::IsModuleSupported()
{
    return m_ForceModuleActive || GetInput()->IsMousePresent() || GetInput()->IsTouchSupported();
}

bool StandaloneInputModule::ShouldActivate()
{
    if (!PointerInputModuleBase::ShouldActivate())
        return false;
    UiInputSource* input = GetInput();
    return m_ForceModuleActive || input->GetButtonDown(m_SubmitButton) || input->GetButtonDown(m_CancelButton) ||
           !NearlyZero(input->GetAxisRaw(m_HorizontalAxis)) || !NearlyZero(input->GetAxisRaw(m_VerticalAxis)) ||
           Vector2::Sub(m_MousePosition, m_LastMousePosition).GetSquaredLength() > 0.0f ||
           input->GetMouseButtonDown(0) || input->GetTouchCount() > 0;
}

void StandaloneInputModule::ActivateModule()
{
    PointerInputModuleBase::ActivateModule();
    m_MousePosition = GetInput()->GetMousePosition();
    m_LastMousePosition = m_MousePosition;
    GameObject* toSelect = GetEventSystem()->GetCurrentSelected();
    if (TessalyEngine::Object::AreSame(toSelect, nullptr))
        toSelect = GetEventSystem()->GetFirstSelected();
    GetEventSystem()->SetSelected(toSelect, GetBaseEventRecord());
}

void StandaloneInputModule::DeactivateModule()
{
    PointerInputModuleBase::DeactivateModule();
    ClearSelection();
}

void StandaloneInputModule::Process()
{
    bool used = SendUpdateToSelected();
    if (GetEventSystem()->GetSendNavigationEvents())
    {
        if (!used)
            used = SendMoveToSelected();
        if (!used)
            SendSubmitToSelected();
    }
    if (!ProcessTouchEvents() && GetInput()->IsMousePresent())
        ProcessMouseEvent(0);
}

bool StandaloneInputModule::SendUpdateToSelected()
{
    GameObject* selected = GetEventSystem()->GetCurrentSelected();
    if (TessalyEngine::Object::AreSame(selected, nullptr))
        return false;
    BaseEventRecord* record = GetBaseEventRecord();
    EventDispatch::Execute<UpdateSelectedHandler>(selected, record, EventDispatch::GetUpdateSelectedFunction());
    return record->IsUsed();
}

Vector2 StandaloneInputModule::GetRawMoveVector()
{
    UiInputSource* input = GetInput();
    Vector2 move(input->GetAxisRaw(m_HorizontalAxis), input->GetAxisRaw(m_VerticalAxis));
    if (input->GetButtonDown(m_HorizontalAxis))
        move.x = move.x < 0.0f ? -1.0f : (move.x > 0.0f ? 1.0f : 0.0f);
    if (input->GetButtonDown(m_VerticalAxis))
        move.y = move.y < 0.0f ? -1.0f : (move.y > 0.0f ? 1.0f : 0.0f);
    return move;
}

bool StandaloneInputModule::SendMoveToSelected()
{
    const float now = Time::GetUnscaledTime();
    const Vector2 move = GetRawMoveVector();
    if (NearlyZero(move.x) && NearlyZero(move.y))
    {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    bool allow = GetInput()->GetButtonDown(m_HorizontalAxis) || GetInput()->GetButtonDown(m_VerticalAxis);
    const bool similar = Vector2::DotProduct(move, m_LastMoveVector) > 0.0f;
    if (!allow)
    {
        if (similar && m_ConsecutiveMoveCount == 1)
            allow = now > m_PrevActionTime + m_RepeatDelay;
        else
            allow = now > m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
    }
    if (!allow)
        return false;
    MoveEventRecord* record = GetMoveEventRecord(move.x, move.y, kDefaultDeadZone);
    if (record->GetMoveDirection() == MoveDirection::None)
    {
        m_ConsecutiveMoveCount = 0;
    }
    else
    {
        EventDispatch::Execute<MoveHandler>(GetEventSystem()->GetCurrentSelected(), record,
                                            EventDispatch::GetMoveFunction());
        m_ConsecutiveMoveCount = similar ? m_ConsecutiveMoveCount + 1 : 1;
        m_PrevActionTime = now;
        m_LastMoveVector = move;
    }
    return record->IsUsed();
}

bool StandaloneInputModule::SendSubmitToSelected()
{
    if (TessalyEngine::Object::AreSame(GetEventSystem()->GetCurrentSelected(), nullptr))
        return false;
    BaseEventRecord* record = GetBaseEventRecord();
    if (GetInput()->GetButtonDown(m_SubmitButton))
        EventDispatch::Execute<SubmitHandler>(GetEventSystem()->GetCurrentSelected(), record,
                                              EventDispatch::GetSubmitFunction());
    if (GetInput()->GetButtonDown(m_CancelButton))
        EventDispatch::Execute<CancelHandler>(GetEventSystem()->GetCurrentSelected(), record,
                                              EventDispatch::GetCancelFunction());
    return record->IsUsed();
}

bool StandaloneInputModule::ProcessTouchEvents()
{
    UiInputSource* input = GetInput();
    for (int32_t i = 0; i < input->GetTouchCount(); i++)
    {
        const Touch touch = input->GetTouch(i);
        if (touch.GetType() == kTouchTypeIndirect)
            continue;
        bool pressed = false;
        bool released = false;
        PointerEventRecord* record = GetTouchPointerRecord(touch, pressed, released);
        ProcessTouchPress(record, pressed, released);
        if (!released)
        {
            ProcessMove(record);
            ProcessDrag(record);
        }
        else
        {
            RemovePointerRecord(record);
        }
    }
    return input->GetTouchCount() > 0;
}

void StandaloneInputModule::ProcessTouchPress(PointerEventRecord* record, bool pressed, bool released)
{
    ProcessPointerPress(*this, record, pressed, released, true);
}

void StandaloneInputModule::ProcessMousePress(MouseButtonEventData* data)
{
    ProcessPointerPress(*this, data->buttonData, data->PressedThisFrame(), data->ReleasedThisFrame(), false);
}

void StandaloneInputModule::ProcessMouseEvent(int32_t id)
{
    MouseState* state = GetMousePointerState(id);
    MouseButtonEventData* left = state->GetButtonState(PointerButton::Left)->GetEventData();
    m_CurrentFocusedGameObject = left->buttonData->GetCurrentRaycast().GetGameObject();
    ProcessMousePress(left);
    ProcessMove(left->buttonData);
    ProcessDrag(left->buttonData);
    for (PointerButton button : {PointerButton::Right, PointerButton::Middle})
    {
        MouseButtonEventData* data = state->GetButtonState(button)->GetEventData();
        ProcessMousePress(data);
        ProcessDrag(data->buttonData);
    }
    if (!NearlyZero(left->buttonData->GetScrollDelta().GetSquaredLength()))
    {
        GameObject* scrollHandler =
            EventDispatch::FindHandlerUpHierarchy<ScrollHandler>(left->buttonData->GetCurrentRaycast().GetGameObject());
        EventDispatch::ExecuteUpHierarchy<ScrollHandler>(scrollHandler, left->buttonData,
                                                         EventDispatch::GetScrollFunction());
    }
}

void TouchInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = GetInput()->GetMousePosition();
}

bool TouchInputModule::IsModuleSupported()
{
    return m_ForceModuleActive || GetInput()->IsTouchSupported();
}

bool TouchInputModule::UseFakeInput()
{
    return !GetInput()->IsTouchSupported();
}

bool TouchInputModule::ShouldActivate()
{
    if (!PointerInputModuleBase::ShouldActivate())
        return false;
    if (m_ForceModuleActive)
        return true;
    if (UseFakeInput())
        return GetInput()->GetMouseButtonDown(0) ||
               Vector2::Sub(m_MousePosition, m_LastMousePosition).GetSquaredLength() > 0.0f;
    return GetInput()->GetTouchCount() > 0;
}

void TouchInputModule::DeactivateModule()
{
    PointerInputModuleBase::DeactivateModule();
    ClearSelection();
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::FakeTouches()
{
    MouseButtonEventData* data = GetMousePointerState(0)->GetButtonState(PointerButton::Left)->GetEventData();
    if (data->PressedThisFrame())
        data->buttonData->SetMoveDelta(Vector2(0.0f, 0.0f));
    ProcessTouchPress(data->buttonData, data->PressedThisFrame(), data->ReleasedThisFrame());
    if (GetInput()->GetMouseButton(0))
    {
        ProcessMove(data->buttonData);
        ProcessDrag(data->buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents()
{
    UiInputSource* input = GetInput();
    for (int32_t i = 0; i < input->GetTouchCount(); i++)
    {
        const Touch touch = input->GetTouch(i);
        if (touch.GetType() == kTouchTypeIndirect)
            continue;
        bool pressed = false;
        bool released = false;
        PointerEventRecord* record = GetTouchPointerRecord(touch, pressed, released);
        ProcessTouchPress(record, pressed, released);
        if (!released)
        {
            ProcessMove(record);
            ProcessDrag(record);
        }
        else
        {
            RemovePointerRecord(record);
        }
    }
}

void TouchInputModule::ProcessTouchPress(PointerEventRecord* record, bool pressed, bool released)
{
    ProcessPointerPress(*this, record, pressed, released, true);
}

pravix::String* TouchInputModule::ToString()
{
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    text->Append(pravix::Str(UseFakeInput() ? "Input: Faked" : "Input: Touch"));
    text->Append(u'\n');
    if (UseFakeInput())
    {
        if (PointerEventRecord* mouse = GetLastPointerRecord(kMouseLeftId))
            text->Append(mouse);
        else
            text->Append(pravix::Str("No mouse pointer"));
    }
    else
    {
        m_PointerData->ForEach(
            [text](int32_t id, pravix::Ref<PointerEventRecord>& record)
            {
                text->Append(pravix::BoxValue(id));
                text->Append(u'\n');
                text->Append(record.Get());
                text->Append(u'\n');
            });
    }
    return text->ToString();
}
} // namespace TessalyEngine::UI
