#include "managed/game/input/ui/HelmInputModule.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Input.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmAxis.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/input/ui/HelmUtility.h"
#include "managed/ui/dispatch/EventDispatch.h"
#include "managed/ui/system/EventSystem.h"

GAME_CLASS(HelmInputModule, TessalyEngine::UI::PointerInputModuleBase)
{
    using Game::HelmInputModule;
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Event/Helm Input Module");
}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Input;
using TessalyEngine::Time;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using namespace TessalyEngine::UI;

namespace
{
// A new hold that starts this soon after the last one keeps the fast repeat.
constexpr float kQuickReholdSeconds = 0.1f;
constexpr float kMoveDeadZone = 0.5f;
constexpr float kClickInterval = 0.3f;

float SignOf(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}
} // namespace

HelmInputModule::HelmInputModule() : m_Direction(pravix::NewObject<HelmStick>())
{
    m_Direction->SetPressThreshold(MoveThreshold);
}

void HelmInputModule::UpdateModule()
{
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = Input::GetMousePosition();
}

bool HelmInputModule::IsModuleSupported()
{
    return SupportedWithoutMouse || Input::GetMousePresent();
}

HelmDevice* HelmInputModule::GetDevice()
{
    return m_DeviceOverride.Get() != nullptr ? m_DeviceOverride.Get() : HelmInputManager::CurrentDevice();
}

HelmAxis* HelmInputModule::GetSubmitControl()
{
    return GetDevice()->ControlByType(SubmitControlType);
}

HelmAxis* HelmInputModule::GetCancelControl()
{
    return GetDevice()->ControlByType(CancelControlType);
}

void HelmInputModule::Update()
{
    m_Direction->UpdateFromStick(GetDevice()->MostRecentStick(), Time::GetDeltaTime());
}

bool HelmInputModule::HasMove() const
{
    return Vector2::NotEqual(m_Move, Vector2(0.0f, 0.0f));
}

bool HelmInputModule::MoveChanged() const
{
    return Vector2::NotEqual(m_Move, m_LastMove);
}

bool HelmInputModule::MoveDue()
{
    return HasMove() &&
           (Time::GetRealtimeSinceStartup() > m_NextMoveTime || Vector2::Equal(m_LastMove, Vector2(0.0f, 0.0f)));
}

bool HelmInputModule::MouseMoved() const
{
    return Vector3::Sub(m_MousePosition, m_LastMousePosition).GetSquaredLength() > 0.0f;
}

bool HelmInputModule::MouseButtonWentDown()
{
    return Input::GetMouseButtonDown(0);
}

void HelmInputModule::RefreshInputState()
{
    m_LastMove = m_Move;
    m_Move = Vector2(0.0f, 0.0f);
    HelmStick* direction = m_DirectionOverride.Get() != nullptr ? m_DirectionOverride.Get() : m_Direction.Get();
    pravix::Ref<HelmStick> stick(direction);
    if (HelmUtility::AbsoluteIsOverThreshold(stick->GetX(), MoveThreshold))
        m_Move.x = SignOf(stick->GetX());
    if (HelmUtility::AbsoluteIsOverThreshold(stick->GetY(), MoveThreshold))
        m_Move.y = SignOf(stick->GetY());
    if (!HasMove())
    {
        m_NextMoveTime = 0.0f;
    }
    else
    {
        if (Vector2::Equal(m_LastMove, Vector2(0.0f, 0.0f)))
        {
            const float now = Time::GetRealtimeSinceStartup();
            m_NextMoveTime = now + (now > m_LastMoveTime + kQuickReholdSeconds ? RepeatStartDelay : RepeatInterval);
        }
        m_LastMoveTime = Time::GetRealtimeSinceStartup();
    }
    m_SubmitBefore = m_SubmitNow;
    HelmAxis* submit = m_SubmitControlOverride.Get() != nullptr ? m_SubmitControlOverride.Get() : GetSubmitControl();
    m_SubmitNow = pravix::Ref<HelmAxis>(submit)->PressedNow();
    m_CancelBefore = m_CancelNow;
    HelmAxis* cancel = m_CancelControlOverride.Get() != nullptr ? m_CancelControlOverride.Get() : GetCancelControl();
    m_CancelNow = pravix::Ref<HelmAxis>(cancel)->PressedNow();
}

bool HelmInputModule::ShouldActivate()
{
    if (!PointerInputModuleBase::ShouldActivate())
        return false;
    RefreshInputState();
    const bool submit = SubmitWentDown();
    const bool cancel = CancelWentDown();
    const bool move = MoveDue();
    bool mouse = false;
    if (MouseEnabled)
    {
        const bool moved = MouseMoved();
        mouse = MouseButtonWentDown() || moved;
    }
    return submit || cancel || move || mouse;
}

void HelmInputModule::ActivateModule()
{
    PointerInputModuleBase::ActivateModule();
    m_MousePosition = Input::GetMousePosition();
    m_LastMousePosition = m_MousePosition;
    EventSystem* system = pravix::Ref<EventSystem>(GetEventSystem());
    GameObject* toSelect = system->GetCurrentSelected();
    if (TessalyEngine::Object::AreSame(toSelect, nullptr))
        toSelect = system->GetFirstSelected();
    system->SetSelected(toSelect, GetBaseEventRecord());
}

void HelmInputModule::DeactivateModule()
{
    PointerInputModuleBase::DeactivateModule();
    ClearSelection();
}

void HelmInputModule::Process()
{
    const bool used = SendUpdateSelected();
    if (pravix::Ref<EventSystem>(GetEventSystem())->GetSendNavigationEvents() && !used && !SendMoveEvent())
        SendButtonEvents();
    if (MouseEnabled)
        ProcessMouse();
}

bool HelmInputModule::SendUpdateSelected()
{
    GameObject* selected = pravix::Ref<EventSystem>(GetEventSystem())->GetCurrentSelected();
    if (TessalyEngine::Object::AreSame(selected, nullptr))
        return false;
    BaseEventRecord* record = GetBaseEventRecord();
    EventDispatch::Execute<UpdateSelectedHandler>(selected, record, EventDispatch::GetUpdateSelectedFunction());
    return record->IsUsed();
}

bool HelmInputModule::SendMoveEvent()
{
    if (!MoveDue())
        return false;
    MoveEventRecord* record = GetMoveEventRecord(m_Move.x, m_Move.y, kMoveDeadZone);
    if (record->GetMoveDirection() == MoveDirection::None)
        return record->IsUsed();
    EventSystem* system = GetEventSystem();
    if (TessalyEngine::Object::AreSame(system->GetCurrentSelected(), nullptr))
        system->SetSelected(system->GetFirstSelected(), GetBaseEventRecord());
    else
        EventDispatch::Execute<MoveHandler>(system->GetCurrentSelected(), record, EventDispatch::GetMoveFunction());
    PostponeNextMove();
    return record->IsUsed();
}

void HelmInputModule::PostponeNextMove()
{
    const float later = Time::GetRealtimeSinceStartup() + RepeatInterval;
    m_NextMoveTime = m_NextMoveTime > later ? m_NextMoveTime : later;
}

bool HelmInputModule::SendButtonEvents()
{
    EventSystem* system = GetEventSystem();
    if (TessalyEngine::Object::AreSame(system->GetCurrentSelected(), nullptr))
        return false;
    BaseEventRecord* record = GetBaseEventRecord();
    if (SubmitWentDown())
        EventDispatch::Execute<SubmitHandler>(system->GetCurrentSelected(), record, EventDispatch::GetSubmitFunction());
    if (CancelWentDown())
        EventDispatch::Execute<CancelHandler>(system->GetCurrentSelected(), record, EventDispatch::GetCancelFunction());
    return record->IsUsed();
}

bool HelmInputModule::MouseNeedsProcessing(MouseState* state, PointerEventRecord* left)
{
    return state->AnyPressesThisFrame() || state->AnyReleasesThisFrame() || left->IsMoving() || left->IsScrolling();
}

void HelmInputModule::ProcessMouse()
{
    MouseState* state = GetMousePointerState();
    MouseButtonEventData* left = state->GetButtonState(PointerButton::Left)->GetEventData();
    if (!MouseNeedsProcessing(state, left->buttonData))
        return;
    ProcessButtonPress(left);
    ProcessMove(left->buttonData);
    ProcessDrag(left->buttonData);
    for (PointerButton button : {PointerButton::Right, PointerButton::Middle})
    {
        MouseButtonEventData* data = state->GetButtonState(button)->GetEventData();
        ProcessButtonPress(data);
        ProcessDrag(data->buttonData);
    }
    PointerEventRecord* pointer = left->buttonData;
    if (HelmUtility::NotNearZero(pointer->GetScrollDelta().GetSquaredLength()))
    {
        GameObject* handler =
            EventDispatch::FindHandlerUpHierarchy<ScrollHandler>(pointer->GetCurrentRaycast().GetGameObject());
        EventDispatch::ExecuteUpHierarchy<ScrollHandler>(handler, pointer, EventDispatch::GetScrollFunction());
    }
}

void HelmInputModule::ProcessButtonPress(MouseButtonEventData* data)
{
    PointerEventRecord* record = data->buttonData;
    GameObject* under = record->GetCurrentRaycast().GetGameObject();
    if (data->PressedThisFrame())
    {
        record->SetClickEligible(true);
        record->SetMoveDelta(Vector2(0.0f, 0.0f));
        record->SetDragging(false);
        record->SetUseDragThreshold(true);
        record->SetPressPosition(record->GetScreenPosition());
        record->SetPressRaycast(record->GetCurrentRaycast());
        DeselectIfSelectionChanged(under, record);
        GameObject* pressTarget =
            EventDispatch::ExecuteUpHierarchy<PointerDownHandler>(under, record, EventDispatch::GetDownFunction());
        if (pressTarget == nullptr)
            pressTarget = EventDispatch::FindHandlerUpHierarchy<PointerClickHandler>(under);
        const float now = Time::GetUnscaledTime();
        const bool again = TessalyEngine::Object::AreSame(pressTarget, record->GetLastPressTarget()) &&
                           now - record->GetClickTime() < kClickInterval;
        record->SetClickCount(again ? record->GetClickCount() + 1 : 1);
        record->SetPressTarget(pressTarget);
        record->SetRawPressTarget(under);
        record->SetClickTime(now);
        record->SetDragTarget(EventDispatch::FindHandlerUpHierarchy<DragHandler>(under));
        if (TessalyEngine::Object::IsAlive(record->GetDragTarget()))
            EventDispatch::Execute<InitDragHandler>(record->GetDragTarget(), record,
                                                    EventDispatch::GetInitDragFunction());
    }
    if (!data->ReleasedThisFrame())
        return;
    EventDispatch::Execute<PointerUpHandler>(record->GetPressTarget(), record, EventDispatch::GetUpFunction());
    GameObject* clickHandler = EventDispatch::FindHandlerUpHierarchy<PointerClickHandler>(under);
    if (TessalyEngine::Object::AreSame(record->GetPressTarget(), clickHandler) && record->GetClickEligible())
        EventDispatch::Execute<PointerClickHandler>(record->GetPressTarget(), record,
                                                    EventDispatch::GetClickFunction());
    else if (TessalyEngine::Object::IsAlive(record->GetDragTarget()))
        // Sent whether or not a drag began.
        EventDispatch::ExecuteUpHierarchy<DropHandler>(under, record, EventDispatch::GetDropFunction());
    record->SetClickEligible(false);
    record->SetPressTarget(nullptr);
    record->SetRawPressTarget(nullptr);
    if (TessalyEngine::Object::IsAlive(record->GetDragTarget()) && record->GetDragging())
        EventDispatch::Execute<EndDragHandler>(record->GetDragTarget(), record, EventDispatch::GetEndDragFunction());
    record->SetDragging(false);
    record->SetDragTarget(nullptr);
    if (TessalyEngine::Object::AreDifferent(under, record->GetHoverTarget()))
    {
        HandlePointerExitAndEnter(record, nullptr);
        HandlePointerExitAndEnter(record, under);
    }
}

void HelmInputModule::ProcessMove(PointerEventRecord* record)
{
    GameObject* before = record->GetHoverTarget();
    PointerInputModuleBase::ProcessMove(record);
    if (SelectOnHover && TessalyEngine::Object::AreDifferent(before, record->GetHoverTarget()))
        GetEventSystem()->SetSelected(EventDispatch::FindHandlerUpHierarchy<SelectHandler>(record->GetHoverTarget()),
                                      record);
}
} // namespace Game
