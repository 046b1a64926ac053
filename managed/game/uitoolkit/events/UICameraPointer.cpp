#include "managed/engine/Input.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UIPopupList.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
constexpr float kMovementSquared = 0.001f;

void Send(GameObject* target, pravix::String* message, pravix::Object* argument = nullptr)
{
    UICamera::DispatchEvent(target, message, argument);
}

pravix::Object* Boxed(Vector2 value)
{
    return pravix::BoxValue(value);
}
} // namespace

void UICamera::PollTouches()
{
    const int32_t count = touchCountQuery ? touchCountQuery->Invoke() : TessalyEngine::Input::GetTouchCount();
    for (int32_t i = 0; i < count && (i == 0 || multiTouch); i++)
    {
        int32_t pointerId = 0;
        int32_t phase = 0;
        Vector2 position;
        int32_t tapCount = 0;
        if (touchQuery)
        {
            TouchInfo* touch = touchQuery->Invoke(i);
            pointerId = touch->pointerId;
            phase = touch->phase;
            position = touch->position;
            tapCount = touch->tapCount;
        }
        else
        {
            const TessalyEngine::Touch touch = TessalyEngine::Input::GetTouch(i);
            pointerId = touch.m_FingerId;
            phase = touch.m_Phase;
            position = touch.m_Position;
            tapCount = touch.m_TapCount;
        }
        currentTouchId = multiTouch ? pointerId : 1;
        UICameraTouch* t = GetTouchPointer(currentTouchId, true);
        currentTouch = t;
        const bool pressed = phase == TouchInfo::kBegan || t->touchStarted;
        const bool released = phase == TouchInfo::kEnded || phase == TouchInfo::kCanceled;
        t->delta = Vector2::Sub(position, t->pos);
        t->pos = position;
        SetCurrentKey(kNoKey);
        RefreshPointerTarget(t);
        if (pressed)
            t->pressCamera = currentCamera;
        else if (t->pressed)
            currentCamera = t->pressCamera;
        if (tapCount > 1)
            t->clickTime = KiteUnscaledClock::GetTime();
        HandlePointer(pressed, released);
        if (released)
            RemoveTouchPointer(currentTouchId);
        t->touchStarted = false;
        t->last = nullptr;
        currentTouch = nullptr;
    }
    if (count != 0)
    {
        touchesSeen = true;
        return;
    }
    if (touchesSeen)
    {
        touchesSeen = false;
        return;
    }
    if (useMouse)
        PollMouse();
}

void UICamera::ReadMouseButtons(bool& anyDown, bool& anyHeld)
{
    for (int32_t b = 0; b < 3; b++)
    {
        if (TessalyEngine::Input::GetMouseButtonDown(b))
        {
            SetCurrentKey(kLeftMouseButton + b);
            anyDown = anyHeld = true;
        }
        else if (TessalyEngine::Input::GetMouseButton(b))
        {
            SetCurrentKey(kLeftMouseButton + b);
            anyHeld = true;
        }
    }
}

bool UICamera::MoveMousePointer(UICameraTouch* m0, bool& moved)
{
    currentTouch = m0;
    const Vector3 mouse = TessalyEngine::Input::GetMousePosition();
    const Vector2 p(mouse.x, mouse.y);
    if (m0->deltaSkipCount > 0)
    {
        m0->deltaSkipCount--;
        m0->delta = Vector2(0.0f, 0.0f);
    }
    else
    {
        m0->delta = Vector2::Sub(p, m0->pos);
    }
    const float s = m0->delta.GetSquaredLength();
    m0->pos = p;
    lastPointerPosition = p;
    if (GetCurrentScheme() == kControllerScheme)
    {
        if (s < kMovementSquared)
            return false;
        SetCurrentKey(kLeftMouseButton);
        moved = true;
    }
    else
    {
        moved = s > kMovementSquared;
    }
    return true;
}

void UICamera::StepMouseButtons(float now)
{
    for (int32_t b = 0; b < 3; b++)
    {
        const bool down = TessalyEngine::Input::GetMouseButtonDown(b);
        const bool up = TessalyEngine::Input::GetMouseButtonUp(b);
        UICameraTouch* record = GetMousePointer(b);
        currentTouch = record;
        currentTouchId = -1 - b;
        SetCurrentKey(kLeftMouseButton + b);
        if (down)
        {
            record->pressCamera = currentCamera;
            record->pressTime = now;
        }
        else if (record->pressed)
        {
            currentCamera = record->pressCamera;
        }
        HandlePointer(down, up);
    }
}

void UICamera::PollMouse()
{
    UICameraTouch* m0 = GetMousePointer(0);
    UICameraTouch* m1 = GetMousePointer(1);
    UICameraTouch* m2 = GetMousePointer(2);
    bool anyDown = false;
    bool anyHeld = false;
    ReadMouseButtons(anyDown, anyHeld);
    if (GetCurrentScheme() == kTouchScheme)
        return;
    bool moved = false;
    if (!MoveMousePointer(m0, moved))
        return;
    m1->pos = m2->pos = m0->pos;
    m1->delta = m2->delta = m0->delta;
    const float now = KiteUnscaledClock::GetTime();
    if (anyHeld || moved || nextMouseRaycastTime < now)
    {
        nextMouseRaycastTime = now + kMouseRaycastInterval;
        RefreshPointerTarget(m0);
        m1->current = m2->current = m0->current;
    }
    const bool changed = !Object::AreSame(m0->last.Get(), m0->current.Get());
    const bool wasPressed = static_cast<bool>(m0->pressed);
    if (!wasPressed)
        SetHoveredObject(m0->current.Get());
    currentTouchId = -1;
    if (changed)
        SetCurrentKey(kLeftMouseButton);
    if (!anyHeld && moved && (changed || !keepTooltipOnMove))
    {
        if (tooltipTime != 0.0f)
            tooltipTime = now + tooltipDelay;
        else if (tooltipObject)
            HideTooltip();
    }
    if (moved && onMouseMove)
    {
        onMouseMove->Invoke(m0->delta);
        currentTouch = nullptr;
    }
    if (changed && ((wasPressed && !anyHeld) || anyDown))
        SetHoveredObject(nullptr);
    StepMouseButtons(now);
    if (!anyHeld && changed)
    {
        currentTouch = m0;
        tooltipTime = now + tooltipDelay;
        currentTouchId = -1;
        SetCurrentKey(kLeftMouseButton);
        SetHoveredObject(m0->current.Get());
    }
    currentTouch = nullptr;
    m0->last = m0->current;
    m1->last = m2->last = m0->last;
}

void UICamera::PollMouseAsTouch()
{
    constexpr int32_t kMouseTouchId = 1;
    const bool down = TessalyEngine::Input::GetMouseButtonDown(0);
    const bool up = TessalyEngine::Input::GetMouseButtonUp(0);
    if (!down && !up && !TessalyEngine::Input::GetMouseButton(0))
        return;
    const float now = KiteUnscaledClock::GetTime();
    currentTouchId = kMouseTouchId;
    UICameraTouch* t = GetMousePointer(0);
    currentTouch = t;
    t->touchStarted = down;
    if (down)
    {
        t->pressTime = now;
        // Listed with its id, so the touch records and their ids stay side by side.
        activeTouches->Add(t);
        activeTouchIds->Add(kMouseTouchId);
    }
    const Vector3 mouse = TessalyEngine::Input::GetMousePosition();
    const Vector2 position(mouse.x, mouse.y);
    t->delta = Vector2::Sub(position, t->pos);
    t->pos = position;
    RefreshPointerTarget(t);
    if (down)
        t->pressCamera = currentCamera;
    else if (t->pressed)
        currentCamera = t->pressCamera;
    SetCurrentKey(kNoKey);
    HandlePointer(down, up);
    if (up)
    {
        const int32_t index = activeTouches->IndexOf(t);
        if (index >= 0)
        {
            activeTouches->RemoveAt(index);
            activeTouchIds->RemoveAt(index);
        }
    }
    t->last = nullptr;
    currentTouch = nullptr;
}

void UICamera::HandlePointer(bool pressed, bool released)
{
    UICameraTouch* t = currentTouch.Get();
    if (released)
        tooltipTime = 0.0f;
    const bool mouse = GetCurrentScheme() == kMouseScheme;
    const float drag = mouse ? mouseDragDistance : touchDragDistance;
    const float click = mouse ? mouseClickDistance : touchClickDistance;
    const float dragSquared = drag * drag;
    const float clickSquared = click * click;
    if (t->pressed)
    {
        if (released)
            HandleRelease(mouse, dragSquared);
        HandlePress(pressed, clickSquared, dragSquared);
        if (t->pressed && KiteUnscaledClock::GetTime() - t->pressTime > tooltipDelay &&
            Object::AreSame(t->pressed.Get(), t->current.Get()) && tooltipTime != 0.0f && !t->dragStarted)
        {
            tooltipTime = 0.0f;
            t->clickMode = UICameraTouch::kNoClick;
            if (holdShowsTooltip)
                ShowTooltip(t->pressed.Get());
            Send(t->current.Get(), UICameraMessages::OnLongPress());
        }
    }
    else if (mouse || pressed || released)
    {
        HandlePress(pressed, clickSquared, dragSquared);
        if (released)
            HandleRelease(mouse, dragSquared);
    }
}

void UICamera::HandlePress(bool pressed, float clickSquared, float dragSquared)
{
    UICameraTouch* t = currentTouch.Get();
    if (pressed)
    {
        if (tooltipObject)
            HideTooltip();
        tooltipTime = KiteUnscaledClock::GetTime() + tooltipDelay;
        if (onPress && Object::IsAlive(t->pressed.Get()))
            onPress->Invoke(t->pressed.Get(), false);
        Send(t->pressed.Get(), UICameraMessages::OnPress(), UICameraMessages::Flag(false));
        if (GetCurrentScheme() == kMouseScheme && GetHoveredObject() == nullptr && t->current)
            SetHoveredObject(t->current.Get());
        t->pressed = t->current;
        t->dragged = t->current;
        t->clickMode = UICameraTouch::kClickUnlessMoved;
        t->totalDelta = Vector2(0.0f, 0.0f);
        t->dragStarted = false;
        if (onPress && Object::IsAlive(t->pressed.Get()))
            onPress->Invoke(t->pressed.Get(), true);
        Send(t->pressed.Get(), UICameraMessages::OnPress(), UICameraMessages::Flag(true));
        if (!Object::AreSame(selectedObject.Get(), t->pressed.Get()))
        {
            selectionTakesText = false;
            if (GameObject* old = selectedObject.Get(); Object::IsAlive(old))
            {
                Send(old, UICameraMessages::OnSelect(), UICameraMessages::Flag(false));
                if (onSelect)
                    onSelect->Invoke(old, false);
            }
            selectedObject = t->pressed;
            GameObject* selected = selectedObject.Get();
            if (selected != nullptr && selected->GetComponent<KiteKeyNavigation>() != nullptr)
                controllerPointer->current = selected;
            if (Object::IsAlive(selected))
            {
                selectionTakesText = selected->GetActiveInHierarchy() && selected->GetComponent<UIInput>() != nullptr;
                if (onSelect)
                    onSelect->Invoke(selected, true);
                Send(selected, UICameraMessages::OnSelect(), UICameraMessages::Flag(true));
            }
        }
        return;
    }
    if (!t->pressed)
        return;
    if (t->delta.GetSquaredLength() == 0.0f && Object::AreSame(t->current.Get(), t->last.Get()))
        return;
    t->totalDelta = Vector2::Add(t->totalDelta, t->delta);
    const float g = t->totalDelta.GetSquaredLength();
    bool starting = false;
    if (!t->dragStarted && !Object::AreSame(t->last.Get(), t->current.Get()))
    {
        t->dragStarted = true;
        t->delta = t->totalDelta;
        if (onDragStart)
            onDragStart->Invoke(t->dragged.Get());
        Send(t->dragged.Get(), UICameraMessages::OnDragStart());
        if (onDragOver)
            onDragOver->Invoke(t->last.Get(), t->dragged.Get());
        Send(t->last.Get(), UICameraMessages::OnDragOver(), t->dragged.Get());
    }
    else if (!t->dragStarted && g > dragSquared)
    {
        t->dragStarted = true;
        t->delta = t->totalDelta;
        starting = true;
    }
    if (!t->dragStarted)
        return;
    if (tooltipObject)
        HideTooltip();
    const UICameraTouch::ClickMode mode = t->clickMode;
    if (starting)
    {
        if (onDragStart)
            onDragStart->Invoke(t->dragged.Get());
        Send(t->dragged.Get(), UICameraMessages::OnDragStart());
        if (onDragOver)
            onDragOver->Invoke(t->last.Get(), t->dragged.Get());
        Send(t->current.Get(), UICameraMessages::OnDragOver(), t->dragged.Get());
    }
    else if (!Object::AreSame(t->last.Get(), t->current.Get()))
    {
        if (onDragOut)
            onDragOut->Invoke(t->last.Get(), t->dragged.Get());
        Send(t->last.Get(), UICameraMessages::OnDragOut(), t->dragged.Get());
        if (onDragOver)
            onDragOver->Invoke(t->last.Get(), t->dragged.Get());
        Send(t->current.Get(), UICameraMessages::OnDragOver(), t->dragged.Get());
    }
    if (onDrag)
        onDrag->Invoke(t->dragged.Get(), t->delta);
    Send(t->dragged.Get(), UICameraMessages::OnDrag(), Boxed(t->delta));
    t->last = t->current;
    if (mode == UICameraTouch::kNoClick)
        t->clickMode = UICameraTouch::kNoClick;
    else if (g > clickSquared && t->clickMode == UICameraTouch::kClickUnlessMoved)
        t->clickMode = UICameraTouch::kNoClick;
}

void UICamera::HandleRelease(bool mouseScheme, float dragSquared)
{
    UICameraTouch* t = currentTouch.Get();
    if (t == nullptr)
        return;
    if (t->pressed)
    {
        if (t->dragStarted)
        {
            if (onDragOut)
                onDragOut->Invoke(t->last.Get(), t->dragged.Get());
            Send(t->last.Get(), UICameraMessages::OnDragOut(), t->dragged.Get());
            if (onDragEnd)
                onDragEnd->Invoke(t->dragged.Get());
            Send(t->dragged.Get(), UICameraMessages::OnDragEnd());
        }
        if (onPress)
            onPress->Invoke(t->pressed.Get(), false);
        Send(t->pressed.Get(), UICameraMessages::OnPress(), UICameraMessages::Flag(false));
        if (mouseScheme && HasEnabledCollider(t->pressed.Get()))
        {
            if (Object::AreSame(hoverObject.Get(), t->current.Get()))
            {
                if (onHover)
                    onHover->Invoke(t->current.Get(), true);
                Send(t->current.Get(), UICameraMessages::OnHover(), UICameraMessages::Flag(true));
            }
            else
            {
                SetHoveredObject(t->current.Get());
            }
        }
        bool clickTest = false;
        if (Object::AreSame(t->dragged.Get(), t->current.Get()))
            clickTest = true;
        else if (GetCurrentScheme() != kControllerScheme && t->clickMode != UICameraTouch::kNoClick &&
                 t->totalDelta.GetSquaredLength() < dragSquared)
            clickTest = true;
        else if (t->dragStarted)
        {
            if (onDrop)
                onDrop->Invoke(t->current.Get(), t->dragged.Get());
            Send(t->current.Get(), UICameraMessages::OnDrop(), t->dragged.Get());
        }
        if (clickTest && t->clickMode != UICameraTouch::kNoClick && Object::AreSame(t->pressed.Get(), t->current.Get()))
        {
            HideTooltip();
            const float now = KiteUnscaledClock::GetTime();
            if (onClick)
                onClick->Invoke(t->pressed.Get());
            Send(t->pressed.Get(), UICameraMessages::OnClick());
            if (now < t->clickTime + kDoubleClickSeconds)
            {
                if (onDoubleClick)
                    onDoubleClick->Invoke(t->pressed.Get());
                Send(t->pressed.Get(), UICameraMessages::OnDoubleClick());
            }
            t->clickTime = now;
        }
    }
    t->dragStarted = false;
    t->pressed = nullptr;
    t->dragged = nullptr;
}

void UICamera::ProcessMouseHover()
{
    GameObject* hovered = hoverObject.Get();
    if (!pravix::String::IsNullOrEmpty(scrollAxis.Get()))
    {
        const float value = axisQuery->Invoke(scrollAxis.Get());
        if (value != 0.0f)
        {
            if (onScroll)
                onScroll->Invoke(hovered, value);
            Send(hovered, UICameraMessages::OnScroll(), pravix::BoxValue(value));
        }
    }
    UICameraTouch* m0 = GetMousePointer(0);
    if (tooltipsEnabled && tooltipTime != 0.0f && !UIPopupList::IsOpen() && !m0->dragged &&
        (KiteUnscaledClock::GetTime() > tooltipTime || keyHeldQuery->Invoke(kLeftShiftKey) ||
         keyHeldQuery->Invoke(kRightShiftKey)))
    {
        currentTouch = m0;
        currentTouchId = -1;
        ShowTooltip(hoverObject.Get());
    }
}
} // namespace Game
