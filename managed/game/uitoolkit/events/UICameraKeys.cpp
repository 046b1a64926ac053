#include "Platform/Pravix/Box.h"
#include "managed/engine/Input.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/events/UICameraMessages.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/widgets/UIPopupList.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

bool UICamera::DefaultKeyDown(int32_t key)
{
    if (key >= kFirstJoystickButton && controllerIgnored)
        return false;
    return TessalyEngine::Input::GetKeyDownInt(key);
}

bool UICamera::DefaultKeyUp(int32_t key)
{
    if (key >= kFirstJoystickButton && controllerIgnored)
        return false;
    return TessalyEngine::Input::GetKeyUpInt(key);
}

bool UICamera::DefaultKeyHeld(int32_t key)
{
    if (key >= kFirstJoystickButton && controllerIgnored)
        return false;
    return TessalyEngine::Input::GetKeyInt(key);
}

float UICamera::DefaultAxis(pravix::String* axisName)
{
    return controllerIgnored ? 0.0f : TessalyEngine::Input::GetAxis(axisName);
}

bool UICamera::IsKeyInputPaused()
{
    return keyInputPausedFlag && !UIPopupList::IsOpen();
}

Vector2 UICamera::GetLastEventPosition()
{
    if (GetCurrentScheme() != kControllerScheme)
        return lastPointerPosition;
    GameObject* hovered = GetHoveredObject();
    if (hovered == nullptr)
        return lastPointerPosition;
    const TessalyEngine::Bounds bounds = KiteMath::AbsoluteWidgetBounds(hovered->GetTransform());
    TessalyEngine::Camera* camera = KiteTools::CameraForLayer(hovered->GetLayer());
    // An object no camera draws has no screen point; the pointer's last one stands for it.
    if (camera == nullptr)
        return lastPointerPosition;
    const Vector3 screen = camera->WorldToScreenPoint(bounds.GetCenter());
    return Vector2(screen.x, screen.y);
}

int32_t UICamera::GetAxisDirection(pravix::String* axisName)
{
    const float now = KiteUnscaledClock::GetTime();
    if (now <= nextAxisTime || pravix::String::IsNullOrEmpty(axisName))
        return 0;
    const float value = axisQuery->Invoke(axisName);
    const int32_t direction = value > kAxisStepThreshold ? 1 : (value < -kAxisStepThreshold ? -1 : 0);
    if (direction == 0)
        return 0;
    SetCurrentKey(kFirstJoystickButton);
    nextAxisTime = now + kAxisRepeatSeconds;
    return direction;
}

int32_t UICamera::GetKeyDirection(int32_t up, int32_t down)
{
    return GetKeyDirection(up, kNoKey, down, kNoKey);
}

int32_t UICamera::GetKeyDirection(int32_t up, int32_t up2, int32_t down, int32_t down2)
{
    const int32_t keys[] = {up, up2, down, down2};
    for (int32_t i = 0; i < 4; i++)
    {
        if (keys[i] != kNoKey && keyDownQuery->Invoke(keys[i]))
        {
            SetCurrentKey(keys[i]);
            return i < 2 ? 1 : -1;
        }
    }
    return 0;
}

bool UICamera::TestSubmit(KeyQuery* query)
{
    if (submitKey != kNoKey && query->Invoke(submitKey))
    {
        SetCurrentKey(submitKey);
        return true;
    }
    if (altSubmitKey != kNoKey && query->Invoke(altSubmitKey))
    {
        SetCurrentKey(altSubmitKey);
        return true;
    }
    // Keypad Enter stands for the first submit key, also when only the second one is Return.
    if ((submitKey == kReturnKey || altSubmitKey == kReturnKey) && query->Invoke(kKeypadEnterKey))
    {
        SetCurrentKey(submitKey);
        return true;
    }
    return false;
}

GameObject* UICamera::TakeControllerFocus()
{
    UICameraTouch* c = controllerPointer.Get();
    HideTooltip();
    SetCurrentScheme(kControllerScheme);
    c->current = GetControllerObject();
    return c->current.Get();
}

int32_t UICamera::Navigate(pravix::String* axisName, int32_t positiveKey, int32_t negativeKey)
{
    if (pravix::String::IsNullOrEmpty(axisName))
        return kNoKey;
    const int32_t direction = GetAxisDirection(axisName);
    if (direction == 0)
        return kNoKey;
    GameObject* target = TakeControllerFocus();
    if (target == nullptr)
        return kNoKey;
    const int32_t key = direction > 0 ? positiveKey : negativeKey;
    if (onNavigate)
        onNavigate->Invoke(target, key);
    DispatchEvent(target, UICameraMessages::OnNavigate(), pravix::BoxValue(key));
    return key;
}

void UICamera::Pan()
{
    const float x =
        pravix::String::IsNullOrEmpty(horizontalPanAxis.Get()) ? 0.0f : axisQuery->Invoke(horizontalPanAxis.Get());
    const float y =
        pravix::String::IsNullOrEmpty(verticalPanAxis.Get()) ? 0.0f : axisQuery->Invoke(verticalPanAxis.Get());
    if (x == 0.0f && y == 0.0f)
        return;
    GameObject* target = TakeControllerFocus();
    if (target == nullptr)
        return;
    const Vector2 delta = Vector2::MulScalar(Vector2(x, y), KiteUnscaledClock::GetDeltaTime());
    if (onPan)
        onPan->Invoke(target, delta);
    DispatchEvent(target, UICameraMessages::OnPan(), pravix::BoxValue(delta));
}

void UICamera::SendKeyEvents(int32_t navigationKey)
{
    const bool anyDown = anyKeyDownQuery ? anyKeyDownQuery->Invoke() : TessalyEngine::Input::GetAnyKeyDown();
    if (!anyDown)
        return;
    for (int32_t key : KiteTools::AllKeyCodes)
    {
        if (key == navigationKey || !keyDownQuery->Invoke(key))
            continue;
        if (key < kLeftMouseButton && !useKeyboard)
            continue;
        if (key >= kFirstJoystickButton && (!useController || controllerIgnored))
            continue;
        // Key events are sent only while the mouse is used.
        if (!useMouse)
            continue;
        SetCurrentKey(key);
        GameObject* target = controllerPointer->current.Get();
        if (onKey)
            onKey->Invoke(target, key);
        DispatchEvent(target, UICameraMessages::OnKey(), pravix::BoxValue(key));
    }
}

void UICamera::PollKeysAndController()
{
    UICameraTouch* c = controllerPointer.Get();
    currentTouchId = kControllerPointerId;
    currentTouch = c;
    const bool down = TestSubmit(keyDownQuery.Get());
    const bool up = TestSubmit(keyUpQuery.Get());
    if (down)
        c->pressTime = KiteUnscaledClock::GetTime();
    // In the mouse scheme a submit key is only a key event.
    if ((down || up) && GetCurrentScheme() == kControllerScheme)
    {
        c->current = GetControllerObject();
        HandlePointer(down, up);
        c->last = c->current;
    }
    int32_t navigationKey = kNoKey;
    if (useController && !controllerIgnored)
    {
        if (!IsKeyInputPaused() && GetCurrentScheme() == kControllerScheme && !KiteTools::GetActive(c->current.Get()))
            c->current = GetControllerObject();
        if (const int32_t key = Navigate(verticalNavAxis.Get(), kUpArrowKey, kDownArrowKey); key != kNoKey)
            navigationKey = key;
        if (const int32_t key = Navigate(horizontalNavAxis.Get(), kRightArrowKey, kLeftArrowKey); key != kNoKey)
            navigationKey = key;
        Pan();
    }
    SendKeyEvents(navigationKey);
    currentTouch = nullptr;
}
} // namespace Game
